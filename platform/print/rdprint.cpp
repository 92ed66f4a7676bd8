// The character-grid printer component and where its jobs go.
#include "platform/print/rdprint.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/print/escp_output.h"
#include "platform/print/pdf_output.h"
#include "platform/print/print_server.h"
#include "platform/print/text_output.h"
#include "platform/sys/errors.h"
#include "platform/ui/frontend.h"

namespace platform::print {
namespace {

// Composes a job cell by cell and sends it to a preview, a file or a print queue. Abrir copies the
// grid settings into job_ and adds the first page; Imp and ImpF add cells to the last page, and
// Novapagina appends another. Setup stores the destination in choice_, and Fechar closes the job
// before handing it to Deliver, which picks the renderer. Setup belongs between Abrir and Fechar,
// because Abrir clears an earlier choice. Changes to the grid properties after Abrir do not touch
// the open job.
Pitch PitchOf(TFonteTamanho tamanho) {
  switch (tamanho) {
    case S10cpp:
      return Pitch::kCpi10;
    case S12cpp:
      return Pitch::kCpi12;
    case S17cpp:
      return Pitch::kCpi17;
    case S20cpp:
      return Pitch::kCpi20;
  }
  return Pitch::kCpi10;
}

CellStyle StyleOf(unsigned estilos) {
  CellStyle style;
  style.bold = (estilos & negrito) != 0;
  // Without a comp flag the pitch stays unset, and the PDF drawing falls back to the grid's.
  // negrito | comp12 is 3: bold at 12 cpi.
  if (estilos & comp12) {
    style.pitch = Pitch::kCpi12;
  } else if (estilos & comp17) {
    style.pitch = Pitch::kCpi17;
  } else if (estilos & comp20) {
    style.pitch = Pitch::kCpi20;
  }
  return style;
}

// `end` must be given in lower case: only the text's ASCII capitals are folded, so "FORM.PDF"
// matches ".pdf".
bool EndsWith(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != end[i]) return false;
  }
  return true;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw FileError(path, "create", std::strerror(errno));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test so that an error in flushing the buffer is reported too.
  file.close();
  if (!file) throw FileError(path, "write", std::strerror(errno));
}

}  // namespace

TRDprint::TRDprint(ui::Component* owner, std::string name, ui::Application* app)
    : Component(owner, std::move(name)), app_(app) {}

// Looked up at each use, so a component built without an application does not need one until it
// shows something or delivers.
ui::Application& TRDprint::App() const { return app_ != nullptr ? *app_ : ui::GetApplication(); }

void TRDprint::RequireOpen(const char* operation) const {
  if (!open_) throw std::logic_error(std::string("TRDprint.") + operation + ": no job open (Abrir first)");
}

void TRDprint::Abrir() {
  if (open_) throw std::logic_error("TRDprint.Abrir: a job is already open");
  // Both checks come before any change, so a refused Abrir leaves the earlier job and its flags as
  // they were.
  if (TamanhoQteColunas < 1 || TamanhoQteLinhas < 1) {
    throw std::invalid_argument("TRDprint.Abrir: the grid needs rows and columns");
  }
  job_ = Job{};
  job_.title = Titulo;
  job_.grid = PageGrid{.columns = TamanhoQteColunas,
                       .rows = TamanhoQteLinhas,
                       .pitch = PitchOf(FonteTamanhoPadrao),
                       .lines_per_inch = TamanhoQteLPP == Oito ? 8 : 6};
  job_.pages.emplace_back();
  open_ = true;
  cancelled_ = false;
  delivered_ = false;
  choice_.reset();
}

void TRDprint::Imp(int linha, int coluna, std::string_view texto) { ImpF(linha, coluna, texto, 0); }

void TRDprint::ImpF(int linha, int coluna, std::string_view texto, unsigned estilos) {
  RequireOpen("Imp");
  // Only the starting cell is checked. PageLines relies on this: it uses linha - 1 as an index
  // into exactly grid.rows lines.
  if (linha < 1 || linha > job_.grid.rows || coluna < 1 || coluna > job_.grid.columns) {
    throw std::out_of_range("TRDprint.Imp: row " + std::to_string(linha) + ", column " + std::to_string(coluna) +
                            " lies outside the grid of " + std::to_string(job_.grid.rows) + " rows and " +
                            std::to_string(job_.grid.columns) + " columns");
  }
  job_.pages.back().cells.push_back(Cell{linha, coluna, std::string(texto), StyleOf(estilos)});
}

void TRDprint::Novapagina() {
  RequireOpen("Novapagina");
  job_.pages.emplace_back();
}

bool TRDprint::Setup() {
  // Setup also works without an open job and then announces 0 pages.
  const int pages = open_ ? static_cast<int>(job_.pages.size()) : 0;
  choice_ = App().SetupPrinter(ui::PrinterSetupRequest{.title = Titulo, .pages = pages});
  cancelled_ = !choice_.has_value();
  return !cancelled_;
}

void TRDprint::Fechar() {
  RequireOpen("Fechar");
  // Cleared before delivery, so an exception from Deliver leaves the job closed and Entregue
  // false, and a new Abrir is possible.
  open_ = false;
  delivered_ = false;
  // A job nothing was printed on has no page at all.
  if (job_.pages.size() == 1 && job_.pages[0].cells.empty()) job_.pages.clear();
  if (cancelled_) return;
  delivered_ = Deliver(job_, choice_.value_or(ui::PrinterChoice{}), App());
}

// The pages stay readable through Trabalho, and the answer of the last Setup stays in Cancelado,
// until the next Abrir.
void TRDprint::Descartar() noexcept {
  open_ = false;
  delivered_ = false;
}

bool Deliver(const Job& job, const ui::PrinterChoice& choice, ui::Application& app) {
  switch (choice.kind) {
    case ui::PrinterChoice::Kind::kPreview: {
      std::string text;
      for (std::size_t i = 0; i < job.pages.size(); ++i) {
        // The rule stands before every page but the first and names the page below it: at i = 1 it
        // says 2.
        if (i > 0) text += PageRule(job.grid, static_cast<int>(i) + 1) + "\n";
        for (const std::string& line : PageLines(job.grid, job.pages[i])) text += line + "\n";
      }
      // The print callback holds the job and application by reference, so both must live as long
      // as it can be called. It drops Deliver's result: printing from the preview does not make
      // this call return true.
      app.PreviewReport(ui::ReportPreview{.title = job.title,
                                          .text = text,
                                          .pdf = RenderPdf(job),
                                          .print = [&job, &app](const ui::PrinterChoice& where) {
                                            Deliver(job, where, app);
                                          }});
      return false;
    }
    case ui::PrinterChoice::Kind::kFile:
      // The ending is settled before anything is opened, so an unknown one creates no file.
      if (EndsWith(choice.target, ".pdf")) {
        WritePdf(job, choice.target);
      } else if (EndsWith(choice.target, ".prn")) {
        WriteBytes(choice.target, RenderEscP(job));
      } else if (EndsWith(choice.target, ".txt")) {
        WriteBytes(choice.target, RenderText(job, kFormFeedSeparator));
      } else {
        throw std::invalid_argument("Arquivo de impressão " + choice.target + ": use .pdf, .prn ou .txt");
      }
      return true;
    case ui::PrinterChoice::Kind::kQueue:
      PrintOnQueue(choice.target, job);
      return true;
  }
  return false;
}

}  // namespace platform::print
