// A layout's return load: a file of N paid detail lines, each matched with its payment item
// in the embedded database on disk, loaded into the host's return window through the
// export: BM_Retorno/LAYOUT/N, one per row of RetornoLayouts() (layouts.h). Setting up
// (items inserted in one transaction, the file written) is not timed. Targets for
// CNAB240: 100,000 lines in under 0.5 s, 1,000,000 in under 4 s; each run's label gives
// the export's own wall time and whether it met its target. Run one size at a time (the
// trailing "/" keeps 100000 from also matching 1000000) under /usr/bin/time -v for its
// peak memory:
//   retorno_bench --benchmark_filter='/(cnab240|itau)/100000/'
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
#include "bench/layouts.h"

namespace {

using kelto::testing::TempDirectory;

// The wall time a load of `lines` lines must stay under.
std::chrono::milliseconds Target(std::int64_t lines) {
  return std::chrono::milliseconds(lines <= 100000 ? 500 : 4000);
}

void BM_Retorno(benchmark::State& state, const kelto::bench::RetornoBench& leiaute) {
  const std::int64_t lines = state.range(0);
  TempDirectory folder;
  std::unique_ptr<platform::db::Connection> db = platform::db::OpenSqlite(folder.path() / "db");
  host::CreateSchema(*db);
  host::HostSession session(*db, host::kDemoEmpresa);
  const std::string path = (folder.path() / "retorno.ret").string();
  leiaute.prepara(*db, path, lines);
  kelto::StartUpLibrary();
  DBSync(nullptr, db.get(), nullptr);

  int loaded = 0;
  std::chrono::steady_clock::duration slowest{};
  for (auto _ : state) {
    std::unique_ptr<TF_Processar_Retorno> window = host::CreateReturnWindow(*db, nullptr);
    window->Edit2.SetText(path);
    TF_Processar_Retorno* F_Processar_Retorno = window.get();
    const auto start = std::chrono::steady_clock::now();
    leiaute.exporta(&F_Processar_Retorno);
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
}  // namespace

int main(int argc, char** argv) {
  for (const kelto::bench::RetornoBench& leiaute : kelto::bench::RetornoLayouts()) {
    benchmark::RegisterBenchmark((std::string("BM_Retorno/") + leiaute.leiaute).c_str(), BM_Retorno, leiaute)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
