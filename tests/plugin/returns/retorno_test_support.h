// The fixture of the return tests: the host's in-memory database with a few payment items,
// the host's return window, and a return file to load through the export.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/return_window.h"
#include "include/kelto/exports.h"
#include "platform/sys/text_file.h"
#include "platform/sys/variant.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/plugin/returns/cnab240_return_lines.h"

namespace kelto::retorno::testing {

using platform::sys::Variant;

// The host's in-memory database synchronized with the library, payment items 1 to 5 not yet
// confirmed (item n: title 1000 + n, modality 500 + n), the host's return window, and an
// application whose frontend records every message.
class ReturnTest : public kelto::testing::HostDatabaseTest {
 protected:
  ReturnTest() {
    Sync();
    for (std::int64_t n = 1; n <= 5; ++n) InsertItem(n);
  }
  ~ReturnTest() override { platform::ui::SetApplication(previous_); }

  void InsertItem(std::int64_t n, const Variant& retorno = Variant()) {
    kelto::testing::Exec(*db_,
                         "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                         "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) "
                         "VALUES (:p1, 1, :p2, :p3, :p4)",
                         {n, 1000 + n, 500 + n, retorno});
  }

  // Writes `lines` (Windows-1252, CR LF) as the return file named by Edit2.
  std::string Write(const std::vector<std::string>& lines, const std::string& name = "retorno.ret") {
    const std::string path = (dir_.path() / name).string();
    platform::sys::TextFileWriter file(path, platform::sys::kCreateOrTruncate);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
    return path;
  }

  // Runs the export on the file at `path`, as the host's window calls it.
  void LoadPath(const std::string& path) {
    window_->Edit2.SetText(path);
    TF_Processar_Retorno* F_Processar_Retorno = window_.get();
    ex_processar_retorno_cnab240(&F_Processar_Retorno);
  }
  void Load(const std::vector<std::string>& lines) { LoadPath(Write(lines)); }

  platform::db::Query& Rows() { return window_->Q_Retorno; }

  // The column `column` of the row with ID `id` as its text ("" for null); "no row" when
  // there is none.
  std::string At(int id, const char* column) {
    if (!Rows().Locate("ID", Variant(id))) return "no row";
    return Rows().FieldByName(column).AsString();
  }

  // The IDs of the loaded rows, in dataset order.
  std::vector<std::int64_t> Ids() {
    std::vector<std::int64_t> ids;
    for (Rows().First(); !Rows().Eof(); Rows().Next()) ids.push_back(Rows().FieldByName("ID").AsInteger());
    return ids;
  }

  platform::db::testing::TempDirectory dir_;
  std::unique_ptr<TF_Processar_Retorno> window_ = host::CreateReturnWindow(*db_, nullptr);
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = platform::ui::SetApplication(&app_);
};

}  // namespace kelto::retorno::testing
