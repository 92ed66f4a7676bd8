// The library as a run meets it in a test: started afresh, attached to the test's
// connection, with the test's application (its scripted frontend) as the process's. One at
// a time: it installs both for the whole process, and puts them back when it goes.
#pragma once

#include "platform/db/connection.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_module.h"
#include "plugin/library/library.h"

namespace kelto::remessa::testing {

class BibliotecaLigada {
 public:
  BibliotecaLigada(platform::db::Connection& db, platform::ui::Application& app) {
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(db);
    previous_ = platform::ui::SetApplication(&app);
  }
  ~BibliotecaLigada() {
    platform::ui::SetApplication(previous_);
    // A fresh library, so that no data module outlives the connection.
    TearDownLibrary();
    StartUpLibrary();
  }
  BibliotecaLigada(const BibliotecaLigada&) = delete;
  BibliotecaLigada& operator=(const BibliotecaLigada&) = delete;

 private:
  platform::ui::Application* previous_ = nullptr;
};

}  // namespace kelto::remessa::testing
