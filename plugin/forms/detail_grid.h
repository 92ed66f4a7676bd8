// TF_Detail_Grid: the dialog that edits one record of a dataset in one of three modes:
// new ("N", several records in a row), alter ("A") and consult ("C", everything read-only).
#pragma once

#include <string>

#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace kelto {

// A fixed-size dialog centred on the screen, caption "Inserir o nome", keyboard preview on,
// B_OK ("&OK") and B_Cancela ("&Cancela") on ToolBar1. Derived dialogs add the fields and
// set FirstTabField. MainTable is borrowed from the caller and must outlive the dialog's run.
class TF_Detail_Grid : public platform::ui::Form {
 public:
  static constexpr char kMensagemAtivacaoInvalida[] = "Procedimento inválido de ativação do formulário.";

  explicit TF_Detail_Grid(platform::ui::Component* owner, std::string name = "F_Detail_Grid");

  // Set `operation` to "N", "A" or "C", MainTable to `CurrentTable`, and show the dialog
  // modally; return its modal result (kOk after OK in "A" and "C").
  platform::ui::ModalResult NovoRegistro(platform::db::Dataset* CurrentTable);
  platform::ui::ModalResult AlteraRegistro(platform::db::Dataset* CurrentTable);
  platform::ui::ModalResult ConsultaRegistro(platform::db::Dataset* CurrentTable);

  platform::ui::TToolBar ToolBar1;
  platform::ui::TSpeedButton B_OK;
  platform::ui::TSpeedButton B_Cancela;

  platform::db::Dataset* MainTable = nullptr;
  char operation = 'C';
  bool press_ok = false;  // OK was pressed at least once in this run
  platform::ui::Control* FirstTabField = nullptr;

 protected:
  // Activation: press_ok := false. Without MainTable: the error "Procedimento inválido de
  // ativação do formulário." and the application is terminated. "A": MainTable in edit
  // mode, focus on FirstTabField. "N": a new record appended, focus on FirstTabField.
  // "C": every control of the tab order that is a tab stop is disabled, then B_OK enabled.
  void DoActivate() override;
  // Closing without OK acts as B_Cancela: a pending change of MainTable is cancelled.
  void DoClose() override;
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;

 private:
  platform::ui::ModalResult Ativar(char operacao, platform::db::Dataset* tabela);
  void B_OKClick();
  void B_CancelaClick();
  void FocarPrimeiroCampo();
};

// After a post: a query re-reads its rows, keeping the cursor on the same record number,
// unless it holds cached changes not yet applied (re-reading would drop them); a dataset
// without SQL has nothing to re-read.
void AtualizarDataset(platform::db::Dataset& dataset);

}  // namespace kelto
