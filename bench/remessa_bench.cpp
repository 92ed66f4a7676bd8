// The whole remittance export of a layout (item query, checks, writing, file check, final
// updates) for one payment batch of N items, as the host runs it, on the embedded database
// kept in files and, when a server is named (bench_database.h), on PostgreSQL in the same
// run: BM_Remessa/ENGINE/LAYOUT/N, one per engine and row of RemessaLayouts() (layouts.h).
// The counter round_trips_per_item is the server requests the export makes per item (0 on
// the embedded engine); KELTO_BENCH_STATEMENTS=1 prints, once per layout and N on the
// server, the statements run most often. Each
// layout's batch spreads its items over its modalities and every item passes the checks,
// so each iteration writes the whole file. Between iterations, outside the timing, the
// batch goes back to waiting and the file is deleted. The file's size and a hash of its
// bytes are printed once per layout and N, so that two builds can be compared for
// identical output. Compare a layout with CNAB240 in one run:
//   remessa_bench --benchmark_filter='/(cnab240|itau)/100000/'
// and one layout on both engines:
//   scripts/with-postgres build/bench/remessa_bench --benchmark_filter='/cnab240/100000/'
// (the trailing "/" keeps 100000 from matching more).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "include/kelto/exports.h"
#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "bench/bench_database.h"
#include "bench/layouts.h"

namespace {

using kelto::bench::BenchDatabase;
using kelto::bench::Engine;
using kelto::bench::RemessaBench;
using platform::db::Connection;
using platform::db::Query;

constexpr std::int64_t kLote = 99;  // the demo's own batches are 1 to 11

// One database with the demo data and the layout's batch kLote of N items, and the library
// attached to it. Built once per engine, layout and N and kept for the process, since
// 100,000 items take a while.
class Fixture {
 public:
  Fixture(Engine engine, const RemessaBench& leiaute, int itens) : db_(engine), conexao_(db_.Open()) {
    host::CreateDemoData(*conexao_, db_.files());
    leiaute.insere_lote(*conexao_, kLote, leiaute.conta, itens);
    kelto::bench::UpdateStatistics(*conexao_);
    remessa_dir_ = db_.files() / "remessa";
  }
  ~Fixture() {
    // The data module must not outlive the connection it was handed.
    kelto::TearDownLibrary();
  }

  Connection& conexao() { return *conexao_; }
  const std::filesystem::path& remessa_dir() const { return remessa_dir_; }

  // Attaches the library's data module and the host's session to this database.
  void Attach() {
    kelto::TearDownLibrary();
    kelto::StartUpLibrary();
    kelto::DataModule_Library()->Database1.AttachHandle(*conexao_);
    session_ = std::make_unique<host::HostSession>(*conexao_, host::kDemoEmpresa);
  }

  // The batch waiting again, the account counter back to 0, the remittance folder empty.
  void Reset() {
    Query lote(*conexao_,
               "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL "
               "WHERE sequencial_pagamento = :seq");
    lote.ParamByName("seq").AsInteger(kLote);
    lote.ExecSQL();
    Query contador(*conexao_, "UPDATE kelto_fin.parametro_pagamento_eletronico SET sequencial_paga_eletronico = 0");
    contador.ExecSQL();
    for (const auto& entry : std::filesystem::directory_iterator(remessa_dir_)) std::filesystem::remove(entry.path());
  }

 private:
  BenchDatabase db_;
  std::unique_ptr<Connection> conexao_;
  std::unique_ptr<host::HostSession> session_;
  std::filesystem::path remessa_dir_;
};

// FNV-1a over the file's bytes, to tell two builds' files apart without keeping them.
std::uint64_t HashOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

void BM_Remessa(benchmark::State& state, Engine engine, const RemessaBench& leiaute) {
  const int itens = static_cast<int>(state.range(0));
  // Today's date and time go into the file's header and name: fixed, so files compare.
  platform::sys::ScopedClock relogio(platform::sys::ParseClockArgument("2026-12-14 09:30:00"));
  platform::ui::ScriptedFrontend frontend;  // answers the closing message box (OK)
  platform::ui::Application app(frontend);
  platform::ui::Application* anterior = platform::ui::SetApplication(&app);

  const std::string chave = std::string(kelto::bench::EngineName(engine)) + "/" + leiaute.leiaute;
  static std::map<std::pair<std::string, int>, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture>& fixture = fixtures[{chave, itens}];
  try {
    if (!fixture) fixture = std::make_unique<Fixture>(engine, leiaute, itens);
    fixture->Attach();
    fixture->Reset();
  } catch (const std::exception& e) {
    platform::ui::SetApplication(anterior);
    state.SkipWithError((std::string("setting up: ") + e.what()).c_str());
    return;
  }

  std::uintmax_t tamanho = 0;
  std::string arquivo;
  std::int64_t round_trips = 0;
  const bool listar = std::getenv("KELTO_BENCH_STATEMENTS") != nullptr;
  const std::map<std::string, std::int64_t> executadas =
      listar ? kelto::bench::StatementRuns(fixture->conexao()) : std::map<std::string, std::int64_t>{};
  for (auto _ : state) {
    const std::int64_t antes = fixture->conexao().RoundTrips();
    try {
      std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(fixture->conexao(), nullptr, kLote);
      std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
      TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
      leiaute.exporta(&F_Enviar_Pagamento_Banco, senha.get());
    } catch (const platform::SilentAbort&) {
      const std::string mensagem = frontend.Messages().empty() ? "" : frontend.Messages().back().text;
      state.SkipWithError(("the run was refused: " + mensagem).c_str());
      break;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    round_trips += fixture->conexao().RoundTrips() - antes;
    std::filesystem::directory_iterator files(fixture->remessa_dir());
    if (files == std::filesystem::directory_iterator()) {
      state.SkipWithError("no file was written");
      break;
    }
    if (arquivo.empty()) {
      std::ifstream in(files->path(), std::ios::binary);
      arquivo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      tamanho = files->file_size();
    }
    fixture->Reset();
    state.ResumeTiming();
  }

  platform::ui::SetApplication(anterior);
  state.SetItemsProcessed(state.iterations() * itens);
  state.counters["file_bytes"] = static_cast<double>(tamanho);
  if (state.iterations() > 0) {
    state.counters["round_trips_per_item"] =
        static_cast<double>(round_trips) / static_cast<double>(state.iterations() * itens);
  }
  static std::set<std::pair<std::string, int>> printed;
  if (!arquivo.empty() && printed.insert({chave, itens}).second) {
    // KELTO_BENCH_KEEP=FILE keeps the file written, to compare two builds byte for byte.
    if (const char* keep = std::getenv("KELTO_BENCH_KEEP")) std::ofstream(keep, std::ios::binary) << arquivo;
    std::fprintf(stderr, "%s, %d items: file of %ju bytes, FNV-1a %016jx\n", chave.c_str(), itens, tamanho,
                 static_cast<std::uintmax_t>(HashOf(arquivo)));
    if (listar) {
      const std::string mais = kelto::bench::MostRun(executadas, kelto::bench::StatementRuns(fixture->conexao()));
      std::fprintf(stderr, "%s", mais.c_str());
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  for (Engine engine : kelto::bench::BenchEngines()) {
    for (const RemessaBench& leiaute : kelto::bench::RemessaLayouts()) {
      const std::string nome = std::string("BM_Remessa/") + kelto::bench::EngineName(engine) + "/" + leiaute.leiaute;
      benchmark::RegisterBenchmark(nome.c_str(), BM_Remessa, engine, leiaute)
          ->Arg(1000)
          ->Arg(10000)
          ->Arg(100000)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
