// The whole remittance export of a layout (item query, checks, writing, file check, final
// updates) for one payment batch of N items on the embedded database kept in files, as the
// host runs it: BM_Remessa/LAYOUT/N, one per row of RemessaLayouts() (layouts.h). Each
// layout's batch spreads its items over its modalities and every item passes the checks,
// so each iteration writes the whole file. Between iterations, outside the timing, the
// batch goes back to waiting and the file is deleted. The file's size and a hash of its
// bytes are printed once per layout and N, so that two builds can be compared for
// identical output. Compare a layout with CNAB240 in one run:
//   remessa_bench --benchmark_filter='/(cnab240|itau)/100000/'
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
#include "tests/support/temp_directory.h"
#include "bench/layouts.h"

namespace {

using kelto::testing::TempDirectory;

using kelto::bench::RemessaBench;
using platform::db::Connection;
using platform::db::Query;

constexpr std::int64_t kLote = 99;  // the demo's own batches are 1 to 11

// One database with the demo data and the layout's batch kLote of N items, and the library
// attached to it. Built once per layout and N and kept for the process, since 100,000
// items take a while.
class Fixture {
 public:
  Fixture(const RemessaBench& leiaute, int itens) : conexao_(platform::db::OpenSqlite(dir_.path())) {
    host::CreateSchema(*conexao_);
    host::CreateDemoData(*conexao_, dir_.path());
    leiaute.insere_lote(*conexao_, kLote, leiaute.conta, itens);
    remessa_dir_ = dir_.path() / "remessa";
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
  TempDirectory dir_;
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

void BM_Remessa(benchmark::State& state, const RemessaBench& leiaute) {
  const int itens = static_cast<int>(state.range(0));
  // Today's date and time go into the file's header and name: fixed, so files compare.
  platform::sys::ScopedClock relogio(platform::sys::ParseClockArgument("2026-12-14 09:30:00"));
  platform::ui::ScriptedFrontend frontend;  // answers the closing message box (OK)
  platform::ui::Application app(frontend);
  platform::ui::Application* anterior = platform::ui::SetApplication(&app);

  static std::map<std::pair<std::string, int>, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture>& fixture = fixtures[{leiaute.leiaute, itens}];
  if (!fixture) fixture = std::make_unique<Fixture>(leiaute, itens);
  fixture->Attach();
  fixture->Reset();

  std::uintmax_t tamanho = 0;
  std::string arquivo;
  for (auto _ : state) {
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
  static std::set<std::pair<std::string, int>> printed;
  if (!arquivo.empty() && printed.insert({leiaute.leiaute, itens}).second) {
    // KELTO_BENCH_KEEP=FILE keeps the file written, to compare two builds byte for byte.
    if (const char* keep = std::getenv("KELTO_BENCH_KEEP")) std::ofstream(keep, std::ios::binary) << arquivo;
    std::fprintf(stderr, "%s, %d items: file of %ju bytes, FNV-1a %016jx\n", leiaute.leiaute, itens, tamanho,
                 static_cast<std::uintmax_t>(HashOf(arquivo)));
  }
}
}  // namespace

int main(int argc, char** argv) {
  for (const RemessaBench& leiaute : kelto::bench::RemessaLayouts()) {
    benchmark::RegisterBenchmark((std::string("BM_Remessa/") + leiaute.leiaute).c_str(), BM_Remessa, leiaute)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
