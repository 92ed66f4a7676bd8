// A layout's return load: a file of N paid detail lines, each matched with its payment item
// in the database, loaded into the host's return window through the export, on the
// embedded database on disk and, when a server is named (bench_database.h), on PostgreSQL
// in the same run: BM_Retorno/ENGINE/LAYOUT/N, one per engine and row of RetornoLayouts()
// (layouts.h). The counter round_trips_per_line is the server requests the load makes per
// line (0 on the embedded engine); KELTO_BENCH_STATEMENTS=1 prints the statements the
// server ran most often. The targets below are the embedded engine's. Setting up
// (items inserted in one transaction, the file written) is not timed. Targets for
// CNAB240: 100,000 lines in under 0.5 s, 1,000,000 in under 4 s; each run's label gives
// the export's own wall time and whether it met its target. Run one size at a time (the
// trailing "/" keeps 100000 from also matching 1000000) under /usr/bin/time -v for its
// peak memory:
//   retorno_bench --benchmark_filter='/(cnab240|itau)/100000/'
//   scripts/with-postgres build/bench/retorno_bench --benchmark_filter='/cnab240/'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
#include "bench/bench_database.h"
#include "bench/layouts.h"

namespace {

using kelto::bench::Engine;

// The wall time a load of `lines` lines must stay under.
std::chrono::milliseconds Target(std::int64_t lines) {
  return std::chrono::milliseconds(lines <= 100000 ? 500 : 4000);
}

void Retorno(benchmark::State& state, Engine engine, const kelto::bench::RetornoBench& leiaute) {
  const std::int64_t lines = state.range(0);
  kelto::bench::BenchDatabase database(engine);
  std::unique_ptr<platform::db::Connection> db = database.Open();
  host::HostSession session(*db, host::kDemoEmpresa);
  const std::string path = (database.files() / "retorno.ret").string();
  leiaute.prepara(*db, path, lines);
  kelto::bench::UpdateStatistics(*db);
  // The library must not outlive the connection it is handed, also when a step throws.
  struct Library {
    Library() { kelto::StartUpLibrary(); }
    ~Library() { kelto::TearDownLibrary(); }
  } library;
  DBSync(nullptr, db.get(), nullptr);

  int loaded = 0;
  std::chrono::steady_clock::duration slowest{};
  std::int64_t round_trips = 0;
  const bool listar = std::getenv("KELTO_BENCH_STATEMENTS") != nullptr;
  const std::map<std::string, std::int64_t> executadas =
      listar ? kelto::bench::StatementRuns(*db) : std::map<std::string, std::int64_t>{};
  for (auto _ : state) {
    std::unique_ptr<TF_Processar_Retorno> window = host::CreateReturnWindow(*db, nullptr);
    window->Edit2.SetText(path);
    TF_Processar_Retorno* F_Processar_Retorno = window.get();
    const std::int64_t before = db->RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    leiaute.exporta(&F_Processar_Retorno);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    round_trips += db->RoundTrips() - before;
    loaded = window->Q_Retorno.RecordCount();
  }
  if (loaded != lines) state.SkipWithError("not every line was loaded");
  state.counters["rows"] = loaded;
  if (state.iterations() > 0) {
    state.counters["round_trips_per_line"] =
        static_cast<double>(round_trips) / static_cast<double>(state.iterations() * lines);
  }
  if (listar) {
    std::fprintf(stderr, "%s/%s, %jd lines:\n%s", kelto::bench::EngineName(engine), leiaute.leiaute,
                 static_cast<std::intmax_t>(lines),
                 kelto::bench::MostRun(executadas, kelto::bench::StatementRuns(*db)).c_str());
  }
  // The export's own wall time; the benchmark's time also counts freeing the window.
  const auto load_ms = std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count();
  state.SetLabel("load " + std::to_string(load_ms) + " ms, " + (slowest < Target(lines) ? "within" : "over") +
                 " target of " + std::to_string(Target(lines).count()) + " ms");
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_Retorno(benchmark::State& state, Engine engine, const kelto::bench::RetornoBench& leiaute) {
  try {
    Retorno(state, engine, leiaute);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
}  // namespace

int main(int argc, char** argv) {
  for (Engine engine : kelto::bench::BenchEngines()) {
    for (const kelto::bench::RetornoBench& leiaute : kelto::bench::RetornoLayouts()) {
      const std::string nome = std::string("BM_Retorno/") + kelto::bench::EngineName(engine) + "/" + leiaute.leiaute;
      benchmark::RegisterBenchmark(nome.c_str(), BM_Retorno, engine, leiaute)
          ->Arg(100000)
          ->Arg(1000000)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
