// TF_Impressao_Cheque_Solveri: the workspace in which a clerk prints an account's cheques.
// The clerk chooses the bank, agency and account (typed or searched), shows the account's
// cheques waiting in the work table, adds, changes or removes cheques, gives the numbering
// range and prints the faces; the cheques printed get their numbers in their bank
// movements, and their backs, copies and the list of issued cheques may follow. Receipts
// are printed for the rows selected. The work table is the window's own (cheque.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/print/rdprint.h"
#include "platform/sys/variant.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "plugin/forms/form_bases.h"
#include "plugin/printing/cheque.h"
#include "plugin/printing/impressao_cheque_dialogos.h"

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
  platform::ui::TSpeedButton b_conta;       // bank search
  platform::ui::TEdit Edit2;                // bank name
  platform::ui::TLabel Label2;
  platform::ui::TEdit Edit1;                // agency code
  platform::ui::TSpeedButton SpeedButton3;  // agency search
  platform::ui::TEdit Edit3;                // agency name
  platform::ui::TLabel Label3;
  platform::ui::TSpinEdit AdrockSpinEdit2;  // account number
  platform::ui::TSpeedButton SpeedButton4;  // account search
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
  platform::ui::TSpeedButton SpeedButton1;  // copies
  platform::ui::TSpeedButton b_relacao;
  platform::ui::TSpeedButton SpeedButton2;  // receipts
  platform::ui::TSpeedButton B_selecionar;

  // ---- list ----
  platform::ui::TDBGrid DBGrid1;
  platform::ui::TLabel Label6;
  platform::ui::TEdit DBEdit1;  // "Valor Total"
  platform::ui::TButton b_adiciona;
  platform::ui::TButton b_modifica;
  platform::ui::TButton b_exclui;

  // The window's printer.
  platform::print::TRDprint RDprint1;

  platform::db::Query TB_Work_Cheque;
  platform::db::UpdateSql Upd_Work_Cheque;  // the nominal changed in "Modificar Cheque"

  // The folder of the copy listing "Cheque.txt": the current directory when the window
  // is created.
  std::filesystem::path diretorio_copia;

  std::int64_t seq_conta = 0;
  std::int64_t sequencial_agencia = 0;
  // The movements of the last faces printed, in print order: the backs offered after the
  // faces and the list of issued cheques (b_relacao) are theirs.
  std::vector<std::int64_t> movimentos_impressos;

  void AdrockSpinEdit1Exit();
  void Edit1Exit();
  void AdrockSpinEdit2Exit();
  void b_contaClick();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void b_executaClick();
  void B_PrintClick();
  void b_versoClick();
  // The copy listing of the cheques in the list: the first copy number is asked ("Cópia"
  // dialog, Cancel ends); the file "Cheque.txt" is written and then sent to the printer.
  void SpeedButton1Click();
  void b_relacaoClick();
  // The receipts of the selected rows, through "Impressão de Recibos"; with no row
  // selected the clerk is told to select them.
  void SpeedButton2Click();
  void b_adicionaClick();
  void b_modificaClick();
  void b_excluiClick();
  void B_selecionarClick();

 protected:
  // On the console: the account chosen and the cheques waiting in the print list of every
  // account (number, account, nominal, value); the window then closes.
  bool RunOnConsole(platform::ui::ConsoleFrontend& console) override;

 private:
  // Places every control of the window where its design puts it.
  void Desenhar();
  void Refiltrar();
  std::vector<std::int64_t> MovimentosDaLista();
  void ImprimirCopias(const std::vector<std::int64_t>& movimentos);
  // The search dialog on `sql` (which holds :wordsearch), word search on, column 1
  // returned; null when cancelled.
  platform::sys::Variant Pesquisar(const std::vector<std::string>& sql,
                                   const std::vector<std::pair<std::string, platform::sys::Variant>>& parametros);
  void AtualizarBotoes();
  void MostrarTotal();
  [[noreturn]] void Recusar(const char* mensagem, platform::ui::Control& foco);

  cheques::TrabalhoCheques trabalho_;
  std::unique_ptr<TF_Impressao_Cheque_Modifica_Solveri> modifica_;
};

// Creates the workspace (owner: the application object) and shows it through the library's
// show operation.
void AbrirImpressaoCheque(bool modal);

}  // namespace kelto
