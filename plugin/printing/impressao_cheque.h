// TF_Impressao_Cheque_Solveri: the workspace in which a clerk prints an account's cheques.
// The clerk chooses the bank, agency and account, shows the account's cheques waiting in
// the work table, removes those not to print, gives the numbering range and prints the
// faces; the cheques printed get their numbers in their bank movements, and the backs may
// follow. The work table is the window's own (cheque.h).
//
// Not built yet: the bank, agency and account searches, adding cheques from the account's
// movements and modifying one, the copy listing and the receipts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/query.h"
#include "platform/print/rdprint.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "plugin/forms/form_bases.h"
#include "plugin/printing/cheque.h"

namespace kelto {

// Captioned "Impressão dos Cheques". Every query runs on "Data_Base"; the window is built
// after DBSync. Refusals show the system's message and end the handler with a silent abort.
class TF_Impressao_Cheque_Solveri : public TF_Single_Form {
 public:
  explicit TF_Impressao_Cheque_Solveri(platform::ui::Component* owner);
  ~TF_Impressao_Cheque_Solveri() override;

  // ---- account ----
  platform::ui::TLabel Label1;
  platform::ui::TSpinEdit AdrockSpinEdit1;  // bank code
  platform::ui::TEdit Edit2;                // bank name
  platform::ui::TLabel Label2;
  platform::ui::TEdit Edit1;                // agency code
  platform::ui::TEdit Edit3;                // agency name
  platform::ui::TLabel Label3;
  platform::ui::TSpinEdit AdrockSpinEdit2;  // account number
  platform::ui::TEdit Edit4;                // account name
  platform::ui::TSpeedButton b_executa;

  // ---- numbering "Numeração de Cheques" ----
  platform::ui::TLabel Label4;
  platform::ui::TSpinEdit AdrockSpinEdit3;  // "Inicial"
  platform::ui::TLabel Label5;
  platform::ui::TSpinEdit AdrockSpinEdit4;  // "Final"

  // ---- tool bar ----
  platform::ui::TSpeedButton B_Print;
  platform::ui::TSpeedButton b_verso;
  platform::ui::TSpeedButton b_relacao;
  platform::ui::TSpeedButton B_selecionar;

  // ---- list ----
  platform::ui::TDBGrid DBGrid1;
  platform::ui::TLabel Label6;
  platform::ui::TEdit DBEdit1;  // "Valor Total"
  platform::ui::TButton b_exclui;

  // The window's printer.
  platform::print::TRDprint RDprint1;

  platform::db::Query TB_Work_Cheque;

  std::int64_t seq_conta = 0;
  std::int64_t sequencial_agencia = 0;
  // The movements of the last faces printed, in print order: the backs offered after the
  // faces and the list of issued cheques (b_relacao) are theirs.
  std::vector<std::int64_t> movimentos_impressos;

  void AdrockSpinEdit1Exit();
  void Edit1Exit();
  void AdrockSpinEdit2Exit();
  void b_executaClick();
  void B_PrintClick();
  void b_versoClick();
  void b_relacaoClick();
  void b_excluiClick();
  void B_selecionarClick();

 private:
  void Refiltrar();
  void AtualizarBotoes();
  void MostrarTotal();
  [[noreturn]] void Recusar(const char* mensagem, platform::ui::Control& foco);

  cheques::TrabalhoCheques trabalho_;
};

// Creates the workspace (owner: the application object) and shows it through the library's
// show operation.
void AbrirImpressaoCheque(bool modal);

}  // namespace kelto
