// The record dialog: activation by mode, OK and Cancel.
#include "plugin/forms/detail_grid.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "plugin/forms/form_bases.h"

namespace kelto {

using platform::ui::ModalResult;

// Runs the query again by closing and reopening it, then returns to the same position. Datasets
// that are not queries, closed queries and queries with pending updates are left as they are.
void AtualizarDataset(platform::db::Dataset& dataset) {
  auto* query = dynamic_cast<platform::db::Query*>(&dataset);
  if (query == nullptr || !query->Active() || query->UpdatesPending()) return;
  // Read before Close, while the position still exists. It is a row number, not a key, so after
  // the reopen another record may stand there; it is capped at the new count, so row 10 of a
  // result now 8 long becomes 8.
  const int registro = query->RecNo();
  query->Close();
  query->Open();
  if (registro > 0 && !query->IsEmpty()) query->SetRecNo(std::min(registro, query->RecordCount()));
}

TF_Detail_Grid::TF_Detail_Grid(platform::ui::Component* owner, std::string name)
    : Form(owner, std::move(name), "Inserir o nome"),
      ToolBar1(this, "ToolBar1"),
      B_OK(this, "B_OK", "&OK"),
      B_Cancela(this, "B_Cancela", "&Cancela") {
  MontarDialogo(*this, ToolBar1, B_OK, B_Cancela);
  B_OK.OnClick = [this] { B_OKClick(); };
  B_Cancela.OnClick = [this] { B_CancelaClick(); };
}

ModalResult TF_Detail_Grid::NovoRegistro(platform::db::Dataset* CurrentTable) { return Ativar('N', CurrentTable); }
ModalResult TF_Detail_Grid::AlteraRegistro(platform::db::Dataset* CurrentTable) { return Ativar('A', CurrentTable); }
ModalResult TF_Detail_Grid::ConsultaRegistro(platform::db::Dataset* CurrentTable) { return Ativar('C', CurrentTable); }

ModalResult TF_Detail_Grid::Ativar(char operacao, platform::db::Dataset* tabela) {
  // Both members must be set before ShowModal, because DoActivate and the button handlers choose
  // their action from them.
  operation = operacao;
  MainTable = tabela;
  return ShowModal();
}

void TF_Detail_Grid::FocarPrimeiroCampo() {
  if (FirstTabField != nullptr) FirstTabField->SetFocus();
}

void TF_Detail_Grid::DoActivate() {
  Form::DoActivate();
  press_ok = false;
  if (MainTable == nullptr) {
    platform::ui::Application& app = OwningApplication();
    app.MessageError(kMensagemAtivacaoInvalida);
    app.Terminate();
    // Without this return the switch below would use the null MainTable.
    return;
  }
  switch (operation) {
    case 'A':
      MainTable->Edit();
      FocarPrimeiroCampo();
      break;
    case 'N':
      MainTable->Append();
      FocarPrimeiroCampo();
      break;
    case 'C':
      for (platform::ui::Control* controle : TabOrderList()) {
        if (controle->TabStop()) controle->SetEnabled(false);
      }
      // Comes after the loop, which disables the tab stops and may include this button; OK must
      // remain usable to leave the consultation.
      B_OK.SetEnabled(true);
      break;
    default:
      break;
  }
}

// In 'A' the record is posted and the dialog ends; in 'N' it stays open on a fresh record, so
// several can be entered in a row, and no modal result is set. If Post throws, the later steps are
// skipped and the dialog is not ended.
void TF_Detail_Grid::B_OKClick() {
  press_ok = true;
  switch (operation) {
    case 'A':
      MainTable->Post();
      AtualizarDataset(*MainTable);
      SetModalResult(ModalResult::kOk);
      break;
    case 'C':
      SetModalResult(ModalResult::kOk);
      break;
    case 'N':
      MainTable->Post();
      AtualizarDataset(*MainTable);
      // Appended after the refresh, since AtualizarDataset closes the query and moves to an
      // existing row.
      MainTable->Append();
      FocarPrimeiroCampo();
      break;
    default:
      break;
  }
}

// Drops only the record being edited; those already posted by OK in 'N' mode stay.
void TF_Detail_Grid::B_CancelaClick() {
  if (MainTable != nullptr && MainTable->Active()) MainTable->Cancel();
  SetModalResult(ModalResult::kCancel);
}

// Covers closing the dialog without the buttons: an edit or insert still open is cancelled before
// the base class closes the form.
void TF_Detail_Grid::DoClose() {
  if (MainTable != nullptr && MainTable->Active() &&
      (MainTable->State() == platform::db::DatasetState::kEdit ||
       MainTable->State() == platform::db::DatasetState::kInsert)) {
    MainTable->Cancel();
  }
  Form::DoClose();
}

void TF_Detail_Grid::KeyDown(platform::ui::Key& key, platform::ui::Shift shift) {
  MoverComEnter(*this, key, true);
  // MoverComEnter takes `key` first and may clear it to kNone; a cleared key is not passed on to
  // the base form.
  if (key != platform::ui::Key::kNone) Form::KeyDown(key, shift);
}

}  // namespace kelto
