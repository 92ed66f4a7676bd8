// TF_Instrucao_Titulo_Detalhe: the dialog that asks for the complement, the date and the
// observation of the instruction being added to the workspace's pending list.
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "plugin/forms/filter.h"

namespace kelto {

// Captioned "Detalhes Instrução". Its edits stand for the current row of the pending list
// they are bound to (Vincular): showing the dialog reads COMPLEMENTO and OBSERVACAO from
// that row, OK writes the complement, the date and the observation back into it (the row
// stays in insert state for the workspace to post). Insert is OK, Esc is Cancel.
class TF_Instrucao_Titulo_Detalhe : public TFilter {
 public:
  // The most characters of the observation.
  static constexpr int kTamanhoObservacao = 1024;

  explicit TF_Instrucao_Titulo_Detalhe(platform::ui::Component* owner);

  // Binds the edits to the current row of `lista`, which must outlive the dialog's use of it.
  void Vincular(platform::db::Dataset& lista) { lista_ = &lista; }
  // How many titles the instruction is added to; with two or more the complement typed is
  // copied into the row on OK.
  void SetQuantidadeTitulos(int quantidade) { quantidade_titulos_ = quantidade; }

  // OK: reads the instruction's tipo_complemento; "N" refuses a complement that is not a
  // number (ConversionError) or is negative ("Não são permitidos valores negativos!"); "D"
  // refuses a complement that is no valid date ("Data inválida. Por favor, verifique!").
  // A refusal focuses the complement and aborts silently: the dialog stays open.
  void B_OKClick();

  platform::ui::TLabel Label1;
  platform::ui::TMaskEdit DBEdit1;
  platform::ui::TLabel Label2;
  platform::ui::TDateEdit AdrockDBDateTimeEdit1;
  platform::ui::TLabel Label3;
  platform::ui::TMemo DBMemo1;

 protected:
  // Focuses the complement, shows the server's date and disables the date edit.
  void DoShow() override;
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;

 private:
  platform::db::Dataset& Lista() const;

  platform::db::Dataset* lista_ = nullptr;
  int quantidade_titulos_ = 1;
};

}  // namespace kelto
