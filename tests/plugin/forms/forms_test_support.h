// The fixture of the window tests: a scripted screen installed as the process's
// application, a library started again so that its shared windows belong to that
// application, and the host's database on the case's engine (instantiate with kEngines)
// handed over with DBSync. Six banks, with
// upper-case names, give the searches something to find.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/host_database.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/form_driver.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/plugin/frame/frame_test_support.h"

namespace kelto::testing {

using platform::ui::FormDriver;
using platform::ui::ModalResult;

class FormsTest : public ::testing::TestWithParam<Engine> {
 protected:
  static constexpr std::int64_t kEmpresa = 1;

  FormsTest() {
    TearDownLibrary();
    StartUpLibrary();
    DBSync(nullptr, db_.get(), nullptr);
    Exec(*db_, "INSERT INTO kelto_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Kelto Demonstração Ltda')");
    for (const auto& [codigo, nome] : std::initializer_list<std::pair<int, const char*>>{
             {1, "BANCO DO BRASIL"}, {21, "BANESTES"}, {33, "BANCO SANTANDER"},
             {237, "BRADESCO"}, {341, "ITAU UNIBANCO"}, {745, "CITIBANK"}}) {
      Exec(*db_, "INSERT INTO kelto_fin.banco (codigo_banco, nome) VALUES (:p1, :p2)", {codigo, nome});
    }
  }
  // Before the connection and the application go.
  ~FormsTest() override { TearDownLibrary(); }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }

  // The names of the windows shown, in order.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const auto& shown : ui_.ShownForms()) names.push_back(shown.name);
    return names;
  }

  platform::sys::ScopedClock clock_{platform::sys::EncodeDate(2025, 2, 22) + platform::sys::EncodeTime(10, 0, 0)};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::testing::ScopedApplication installed_{app_};
  HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, kEmpresa};
};

}  // namespace kelto::testing
