// 10,000 boletos of one invoice printed with the Banco do Brasil form to each output: the
// preview (text through a frontend), a .txt, an ESC/P .prn, a PDF, and a raw queue of a
// print server started for the run (skipped when cupsd is not installed). Timed: composing
// the pages from the query, sending the job, and stamping the titles. BM_PdfRender times
// the PDF alone, from a job already composed. Setting up the database is not timed. Rates
// are pages per second of wall-clock time.
//   boletos_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/host_database.h"
#include "host/invoice_printing.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/print/pdf_output.h"
#include "platform/sys/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/printing/boleto.h"
#include "tests/support/cups_daemon.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_directory.h"

namespace {

// Measures printing through one shared fixture, so the printing benchmarks differ only in where
// the job goes. The fixture fills a temporary SQLite database, starts the library on it and
// installs an application driven by a scripted frontend; Print() then composes the whole set and
// sends it to the chosen output. A preview also leaves its job in the fixture, which BM_PdfRender
// renders without composing it again. The benchmarks share one connection and one application, so
// they have to run one after another.
constexpr std::int64_t kBoletos = 10000;

using platform::ui::PrinterChoice;

// The demo company, and invoice 1 with kBoletos titles.
class Fixture {
 public:
  Fixture() {
    db_ = platform::db::OpenSqlite((dir_.path() / "db").string());
    host::CreateSchema(*db_);
    host::CreateDemoData(*db_, dir_.path() / "db");
    platform::db::Transaction tx(*db_);
    // Clearing the table leaves exactly kBoletos titles to print and keeps the keys 1 to kBoletos
    // free for the inserts below.
    platform::db::Query apaga(*db_, "DELETE FROM kelto_fin.titulo_receber");
    apaga.ExecSQL();
    platform::db::Query insere(*db_,
                               "INSERT INTO kelto_fin.titulo_receber (sequencial_titulo_receber, numero_nota, "
                               "numero_titulo, data_emissao, data_vencimento, valor, valor_desconto, data_desconto, "
                               "mora_diaria, situacao) VALUES (:seq, 1, :numero, :emissao, :vencimento, :valor, 0, "
                               ":vencimento, 0.41, 'A')");
    for (std::int64_t i = 1; i <= kBoletos; ++i) {
      insere.ParamByName("seq").AsInteger(i);
      insere.ParamByName("numero").AsString("000123/" + std::to_string(i));
      insere.ParamByName("emissao").AsDateTime(platform::sys::EncodeDate(2026, 12, 15));
      // Due dates add a number of days to 14 January 2027 and wrap every 300 titles: i = 1 gives
      // 15 January, i = 299 gives 9 November and i = 300 is back on 14 January. The one binding
      // fills both the due date and the discount date.
      insere.ParamByName("vencimento").AsDateTime(platform::sys::EncodeDate(2027, 1, 14) + static_cast<double>(i % 300));
      insere.ParamByName("valor").AsFloat(100.0 + static_cast<double>(i) * 1.37);
      insere.ExecSQL();
    }
    tx.Commit();
    session_ = std::make_unique<host::HostSession>(*db_, host::kDemoEmpresa);
    kelto::StartUpLibrary();
    DBSync(nullptr, db_.get(), nullptr);
    previous_ = platform::ui::SetApplication(&app_);
  }
  ~Fixture() {
    // This body runs before the members are destroyed, so the application pointer stops naming
    // app_ and the library is torn down while the connection still exists.
    platform::ui::SetApplication(previous_);
    kelto::TearDownLibrary();
  }

  void Print(const PrinterChoice& choice) {
    auto janela = host::CreateInvoicePrintingWindow(*db_, nullptr, host::kDemoNota);
    // The answer has to be in place before printing starts, as nobody is there to choose a
    // printer.
    frontend_.AnswerPrinterSetup(choice);
    kelto::boletos::ImprimirBoletos(janela->Q_Impressao_Boleto, janela->RDprint, kelto::boletos::LeiauteBancoDoBrasil());
    // Only a preview's job is kept, for BM_PdfRender; the other outputs leave the last one
    // untouched.
    if (choice.kind == PrinterChoice::Kind::kPreview) last_job_ = janela->RDprint.Trabalho();
  }

  const std::filesystem::path& Dir() const { return dir_.path(); }
  const platform::print::Job& LastJob() const { return last_job_; }

 private:
  // Members are destroyed in reverse order: app_ goes before the frontend it refers to, the
  // session before its connection, and the directory last, after the database file in it is
  // closed.
  kelto::testing::TempDirectory dir_;
  std::unique_ptr<platform::db::Connection> db_;
  std::unique_ptr<host::HostSession> session_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  platform::print::Job last_job_;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Report(benchmark::State& state) {
  // kIsRate divides the total by the elapsed time, so one iteration lasting 4 s reports 10,000 / 4
  // = 2,500 pages/s. It counts one page per boleto.
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(kBoletos) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Preview(benchmark::State& state) {
  for (auto _ : state) Shared().Print(PrinterChoice{});
  Report(state);
}

void BM_File(benchmark::State& state, const char* name) {
  // The registrations of this benchmark differ only in the file name, so its extension is what
  // tells the formats apart.
  const std::string path = (Shared().Dir() / name).string();
  for (auto _ : state) Shared().Print(PrinterChoice{PrinterChoice::Kind::kFile, path});
  Report(state);
}

void BM_Queue(benchmark::State& state) {
  if (!kelto::testing::CupsDaemon::Installed()) {
    state.SkipWithError("cupsd is not installed");
    return;
  }
  // The server and its queue are set up ahead of the loop, which keeps their start-up out of the
  // figure. CUPS_SERVER is restored before the daemon is destroyed, since it is declared after it.
  kelto::testing::CupsDaemon daemon;
  kelto::testing::ScopedEnv server("CUPS_SERVER", daemon.Server().c_str());
  daemon.AddQueue("matricial");
  for (auto _ : state) Shared().Print(PrinterChoice{PrinterChoice::Kind::kQueue, "matricial"});
  Report(state);
}

void BM_PdfRender(benchmark::State& state) {
  // With a filter that selects this benchmark alone no preview has run yet, so one is printed
  // here, outside the timed loop.
  if (Shared().LastJob().pages.empty()) Shared().Print(PrinterChoice{});
  const platform::print::Job job = Shared().LastJob();
  for (auto _ : state) benchmark::DoNotOptimize(platform::print::RenderPdf(job));
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(job.pages.size()) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// One iteration already prints the whole set; repetitions give the spread. Real time matters
// because waiting for files or the print server uses little CPU time of this process.
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_File, txt, "boletos.txt")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_File, prn, "boletos.prn")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_File, pdf, "boletos.pdf")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Queue)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PdfRender)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
