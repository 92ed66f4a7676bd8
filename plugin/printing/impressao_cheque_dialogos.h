// The dialogs of the cheque printing workspace: adding cheques to the print list, changing
// a listed cheque's nominal, and the first copy number of the copy listing.
#pragma once

#include <cstdint>

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "plugin/forms/detail_grid.h"
#include "plugin/forms/filter.h"
#include "plugin/forms/form_bases.h"

namespace kelto {

// "Adicionar Cheques": the account's cheques not in the print list, either the unnumbered
// ones ("Não Impressos") or the numbered ones of a period ("Impressos"). OK (or a double
// click on a row) puts the current row in the print list and shows the lists again, so
// that the clerk can add the next one; B_Sair closes.
class TF_Impressao_Cheque_Adiciona_Solveri : public TF_Single_Form {
 public:
  TF_Impressao_Cheque_Adiciona_Solveri(platform::ui::Component* owner, std::int64_t seq_conta);

  platform::ui::TRadioButton RadioButton1;  // "Não Impressos"
  platform::ui::TRadioButton RadioButton2;  // "Impressos"
  platform::ui::TLabel Label1;              // "Período"
  platform::ui::TDateEdit DateEdit1;        // from
  platform::ui::TDateEdit DateEdit2;        // to
  platform::ui::TButton B_Pesquisa;
  platform::ui::TDBGrid DBGrid1;
  platform::ui::TSpeedButton B_OK;

  platform::db::Query Q_Nao_Impresso;
  platform::db::Query Q_Impresso;

  // Enables the period for "Impressos" only, and shows the list of the choice.
  void RadioButtonClick();
  // Shows the chosen list again. "Impressos" needs both dates ("Período inicial e/ou final
  // não pode ficar em branco !") in order ("Período inicial não pode ser maior que o final !").
  void B_PesquisaClick();
  // The current row into the print list: refused with "Este registro já existe !" when it
  // is there already; back into it (imprime 1) when it left it; otherwise copied in.
  void B_OKClick();

 private:
  platform::db::Query& Lista();
  std::int64_t seq_conta_;
};

// "Modificar Cheque": the nominal of the current row of the print list (DBEdit2); the
// value and the number are shown, not edited. OK writes the nominal into the row.
class TF_Impressao_Cheque_Modifica_Solveri : public TF_Detail_Grid {
 public:
  explicit TF_Impressao_Cheque_Modifica_Solveri(platform::ui::Component* owner);

  platform::ui::TLabel Label1;  // "Nominal"
  platform::ui::TEdit DBEdit2;
  platform::ui::TLabel Label2;  // "Valor"
  platform::ui::TEdit DBEdit3;

 protected:
  void DoActivate() override;
};

// "Informe o número da cópia cheque...": the first copy number (AdrockSpinEdit1, from 1).
class TF_Impressao_Cheque_Solveri_Numero : public TFilter {
 public:
  explicit TF_Impressao_Cheque_Solveri_Numero(platform::ui::Component* owner);

  platform::ui::TLabel Label1;
  platform::ui::TSpinEdit AdrockSpinEdit1;
};

}  // namespace kelto
