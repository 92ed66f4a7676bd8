// The CNAB240 return load: a file of N paid segment-A lines, each matched with its payment
// item in the embedded database on disk, loaded into the host's return window through the
// export. Setting up (items inserted in one transaction, the file written) is not timed.
// Targets: 100,000 lines in under 0.5 s, 1,000,000 in under 4 s; each run's label gives
// the export's own wall time and whether it met its target. Run one size at a time (the
// trailing "/" keeps 100000 from also matching 1000000) under /usr/bin/time -v for its
// peak memory:
//   retorno_cnab240_bench --benchmark_filter=BM_RetornoCnab240/100000/
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/host_database.h"
#include "host/return_window.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/text_file.h"
#include "plugin/library/library.h"
#include "tests/support/temp_directory.h"

namespace {

using kelto::testing::TempDirectory;

// `text` written over `line` from 1-based position `pos`.
void Put(std::string& line, int pos, const std::string& text) { line.replace(static_cast<std::size_t>(pos - 1), text.size(), text); }

std::string Blank() { return std::string(240, ' '); }

// Items 1..n of batch 1, not yet confirmed, in one transaction.
void InsertItems(platform::db::Connection& db, std::int64_t n) {
  platform::db::Transaction tx(db);
  platform::db::Query insert(db,
                             "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                             "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) "
                             "VALUES (:item, 1, :titulo, :item)");
  for (std::int64_t item = 1; item <= n; ++item) {
    insert.ParamByName("item").AsInteger(item);
    insert.ParamByName("titulo").AsInteger(1000000 + item);
    insert.ExecSQL();
  }
  tx.Commit();
}

// File header, batch header, n paid segment-A lines keyed "D1".."Dn", trailers.
void WriteReturn(const std::string& path, std::int64_t n) {
  platform::sys::TextFileWriter file(path, platform::sys::kCreateNew);
  std::string header = Blank();
  Put(header, 1, "00100000");
  file.WriteLine(header);
  std::string batch = Blank();
  Put(batch, 1, "00100011C2001045");
  file.WriteLine(batch);
  // Every detail is one template around its key: the payee's name carries accented letters,
  // so fields are found by character, not by byte, as in real files.
  std::string detail = Blank();
  Put(detail, 1, "00100013");
  Put(detail, 14, "A000");
  Put(detail, 18, "000");
  Put(detail, 21, "341");
  Put(detail, 24, "00912");
  Put(detail, 29, "0");
  Put(detail, 30, "000000045678");
  Put(detail, 42, "7");
  Put(detail, 94, "18122026BRL");
  Put(detail, 155, "15122026000000000012345");
  Put(detail, 231, "00");
  const std::string before_key = detail.substr(0, 43) + "DISTRIBUIDORA IRMÃOS GONÇALVES";
  const std::string after_key = detail.substr(93);
  for (std::int64_t item = 1; item <= n; ++item) {
    std::string key = "D" + std::to_string(item);
    key.resize(20, ' ');
    file.WriteLine(before_key + key + after_key);
  }
  std::string trailer = Blank();
  Put(trailer, 1, "00100015");
  file.WriteLine(trailer);
  Put(trailer, 1, "00199999");
  file.WriteLine(trailer);
  file.Close();
}

// The wall time a load of `lines` lines must stay under.
std::chrono::milliseconds Target(std::int64_t lines) {
  return std::chrono::milliseconds(lines <= 100000 ? 500 : 4000);
}

void BM_RetornoCnab240(benchmark::State& state) {
  const std::int64_t lines = state.range(0);
  TempDirectory folder;
  std::unique_ptr<platform::db::Connection> db = platform::db::OpenSqlite(folder.path() / "db");
  host::CreateSchema(*db);
  host::HostSession session(*db, host::kDemoEmpresa);
  InsertItems(*db, lines);
  const std::string path = (folder.path() / "retorno.ret").string();
  WriteReturn(path, lines);
  kelto::StartUpLibrary();
  DBSync(nullptr, db.get(), nullptr);

  int loaded = 0;
  std::chrono::steady_clock::duration slowest{};
  for (auto _ : state) {
    std::unique_ptr<TF_Processar_Retorno> window = host::CreateReturnWindow(*db, nullptr);
    window->Edit2.SetText(path);
    TF_Processar_Retorno* F_Processar_Retorno = window.get();
    const auto start = std::chrono::steady_clock::now();
    ex_processar_retorno_cnab240(&F_Processar_Retorno);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    loaded = window->Q_Retorno.RecordCount();
  }
  if (loaded != lines) state.SkipWithError("not every line was loaded");
  state.counters["rows"] = loaded;
  // The export's own wall time; the benchmark's time also counts freeing the window.
  const auto load_ms = std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count();
  state.SetLabel("load " + std::to_string(load_ms) + " ms, " + (slowest < Target(lines) ? "within" : "over") +
                 " target of " + std::to_string(Target(lines).count()) + " ms");
  state.SetItemsProcessed(state.iterations() * lines);
  kelto::TearDownLibrary();
}
BENCHMARK(BM_RetornoCnab240)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
