// The tool bar frame, the exit button and menu, and Enter as "next field".
#include "plugin/forms/form_bases.h"

#include "platform/ui/db_grid.h"

namespace kelto {

using platform::ui::Key;

// Setting `key` to kNone tells the calling KeyDown that Enter has been used up; a key left
// unchanged continues to Form::KeyDown.
void MoverComEnter(platform::ui::Form& janela, Key& key, bool memo_recebe_enter) {
  if (key != Key::kEnter) return;
  platform::ui::Control* ativo = janela.ActiveControl();
  if (auto* grade = dynamic_cast<platform::ui::TDBGrid*>(ativo)) {
    grade->SelectNextColumn();
    key = Key::kNone;
    return;
  }
  // Returns with the key still kEnter, so the memo can receive it and the focus stays where it is.
  if (memo_recebe_enter && dynamic_cast<platform::ui::TMemo*>(ativo) != nullptr) return;
  key = Key::kNone;
  janela.SelectNext(ativo, true);
}

void MontarDialogo(platform::ui::Form& janela, platform::ui::TToolBar& barra, platform::ui::TSpeedButton& ok,
                   platform::ui::TSpeedButton& cancela) {
  janela.SetBorderStyle(platform::ui::BorderStyle::kDialog);
  janela.SetPosition(platform::ui::Position::kScreenCenter);
  // Without the preview the focused control would take Enter and the dialog's KeyDown could not
  // move the focus.
  janela.SetKeyPreview(true);
  ok.SetParent(&barra);
  cancela.SetParent(&barra);
}

TF_Global_Form::TF_Global_Form(platform::ui::Component* owner, std::string name)
    : Form(owner, std::move(name), "<Inserir um Título>"),
      Panel_ToolBar(this, "Panel_ToolBar"),
      Bevel_Panel(this, "Bevel_Panel"),
      Panel_TopToolBar(this, "Panel_TopToolBar"),
      ToolBar1(this, "ToolBar1") {
  SetBorderStyle(platform::ui::BorderStyle::kSingle);
  SetPosition(platform::ui::Position::kScreenCenter);
  // The nesting must match the alignments below, since each control is laid out inside its parent.
  Bevel_Panel.SetParent(&Panel_ToolBar);
  Panel_TopToolBar.SetParent(&Panel_ToolBar);
  ToolBar1.SetParent(&Panel_TopToolBar);
  // The design: the tool bar area along the top of the window, a rule over the tool bar.
  Panel_ToolBar.SetAlign(platform::ui::Align::kTop);
  // Of the 38 units of height the bevel takes the top 2, which leaves 36 for Panel_TopToolBar and
  // the tool bar that fills it.
  Panel_ToolBar.SetBounds(0, 0, 0, 38);
  Bevel_Panel.SetAlign(platform::ui::Align::kTop);
  Bevel_Panel.SetBounds(0, 0, 0, 2);
  Panel_TopToolBar.SetAlign(platform::ui::Align::kClient);
  ToolBar1.SetAlign(platform::ui::Align::kClient);
}

namespace {

// B_Sair closes the window; Sair1 (Esc) clicks B_Sair.
template <class Janela>
void MontarSaida(Janela& janela, const char* dica) {
  // Replaces the fixed border set by the TF_Global_Form constructor, which has already run. This
  // is a template because the two window classes each declare their own B_Sair, PopupMenu3 and
  // Sair1, with no common base that holds them.
  janela.SetBorderStyle(platform::ui::BorderStyle::kSizeable);
  janela.SetKeyPreview(true);
  janela.B_Sair.SetParent(&janela.ToolBar1);
  janela.B_Sair.SetHint(dica);
  janela.B_Sair.OnClick = [&janela] { janela.Close(); };
  // Goes through the button rather than calling Close, so a window that replaces B_Sair.OnClick
  // changes Esc as well.
  janela.Sair1.OnClick = [&janela] { janela.B_Sair.Click(); };
  janela.SetPopupMenu(&janela.PopupMenu3);
}

}  // namespace

TF_Single_Form::TF_Single_Form(platform::ui::Component* owner, std::string name)
    : TF_Global_Form(owner, std::move(name)),
      B_Sair(this, "B_Sair", "&Sair"),
      PopupMenu3(this, "PopupMenu3"),
      Sair1(PopupMenu3, "Sair1", "&Salir", {Key::kEscape}) {
  MontarSaida(*this, "Cerra la pantalla");
}

void TF_Single_Form::KeyDown(Key& key, platform::ui::Shift shift) {
  // With false, Enter leaves a memo as it leaves other fields.
  MoverComEnter(*this, key, false);
  if (key != Key::kNone) Form::KeyDown(key, shift);
}

TF_Single_Form5::TF_Single_Form5(platform::ui::Component* owner, std::string name)
    : TF_Global_Form5(owner, std::move(name)),
      B_Sair(this, "B_Sair", "&Sair"),
      PopupMenu3(this, "PopupMenu3"),
      Sair1(PopupMenu3, "Sair1", "&Sair", {Key::kEscape}) {
  MontarSaida(*this, "Fechar a tela");
}

void TF_Single_Form5::KeyDown(Key& key, platform::ui::Shift shift) {
  // With true, Enter in a memo stays kEnter and is passed to Form::KeyDown below.
  MoverComEnter(*this, key, true);
  if (key != Key::kNone) Form::KeyDown(key, shift);
}

}  // namespace kelto
