// TRDprint: the character-grid printer component for pre-printed forms. A job is opened,
// texts are placed at rows and columns (from 1) page by page, the set-up dialog says where
// the job goes, and closing sends it there: a preview through the application's frontend,
// a file (PDF, ESC/P printer bytes or text) or a queue of the print server.
//
//   TRDprint& rd = janela.RDprint;
//   rd.FonteTamanhoPadrao = platform::print::S12cpp;
//   rd.Abrir();
//   rd.ImpF(2, 67, "15/01/2027", platform::print::negrito | platform::print::comp12);
//   rd.Novapagina();
//   if (rd.Setup()) ...;  // false: cancelled, Fechar discards the job
//   rd.Fechar();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/print/job.h"
#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/dialogs.h"

namespace platform::print {

// The grid's pitch in characters per inch.
enum TFonteTamanho { S10cpp, S12cpp, S17cpp, S20cpp };
// Lines per inch.
enum TLinhasPorPolegada { Seis, Oito };
// Styles of ImpF, combined with "|": bold, and the pitch of the text (12, 17 or 20 cpi).
enum TEstiloFonte : unsigned { negrito = 1u, comp12 = 2u, comp17 = 4u, comp20 = 8u };

// A component: it joins its owner (the window that holds it) by name. Not thread-safe.
class TRDprint : public ui::Component {
 public:
  // The frontend of `app` (default: the process's application object at each use) shows the
  // set-up dialog and the preview. REQUIRES: `app`, when given, outlives the component.
  explicit TRDprint(ui::Component* owner = nullptr, std::string name = "RDprint", ui::Application* app = nullptr);

  // The page grid, read when a job is opened.
  TFonteTamanho FonteTamanhoPadrao = S10cpp;
  int TamanhoQteColunas = 80;
  int TamanhoQteLinhas = 66;
  TLinhasPorPolegada TamanhoQteLPP = Seis;
  // Names the job in the preview and on the print server.
  std::string Titulo = "Impressão";

  // Starts a job with the grid above and its first page. Throws std::logic_error when a job
  // is open, std::invalid_argument for a grid without rows or columns. Forgets the answer of
  // an earlier Setup.
  void Abrir();
  // Places the UTF-8 `texto` at `linha`, `coluna` (from 1) of the current page in the grid's
  // pitch (Imp) or with `estilos` (ImpF; the lowest of comp12, comp17, comp20 wins when
  // several are given). Throws std::logic_error without an open job, std::out_of_range for
  // a row or column outside the grid (the text itself may run past the last column).
  void Imp(int linha, int coluna, std::string_view texto);
  void ImpF(int linha, int coluna, std::string_view texto, unsigned estilos);
  // Starts the next page. Throws std::logic_error without an open job.
  void Novapagina();
  // The printer set-up dialog through the frontend: says where the job goes. Returns false
  // when the person cancels; Fechar then discards the job. Throws what the frontend throws.
  bool Setup();
  // Ends the job and sends it where Setup said (the preview when Setup was not called);
  // a cancelled job goes nowhere. The job is closed also when sending fails. Throws
  // std::logic_error without an open job; FileError when a file cannot be written
  // (std::invalid_argument for a file name whose ending is none of .pdf, .prn, .txt);
  // platform::Error when the print server refuses the job.
  void Fechar();

  // Ends the open job without sending it anywhere (a run that failed half-way); does nothing
  // when no job is open. Never throws.
  void Descartar() noexcept;

  // True between Abrir and Fechar.
  bool Aberto() const { return open_; }
  // True when the last Setup was cancelled.
  bool Cancelado() const { return cancelled_; }
  // True when the last Fechar handed the job to a file or a print-server queue (not a preview,
  // not a cancelled job): the pages left this program.
  bool Entregue() const { return delivered_; }
  // The job being composed, or the last one closed.
  const Job& Trabalho() const { return job_; }

 private:
  void RequireOpen(const char* operation) const;
  ui::Application& App() const;

  ui::Application* app_;
  Job job_;
  bool open_ = false;
  bool cancelled_ = false;
  bool delivered_ = false;
  std::optional<ui::PrinterChoice> choice_;
};

// The job goes to `choice`: the preview shows it through `app`, a file is written by its
// ending, a queue gets it through the print server. Returns true when the job left the
// program (file or queue). Throws as TRDprint::Fechar.
bool Deliver(const Job& job, const ui::PrinterChoice& choice, ui::Application& app);

}  // namespace platform::print
