// TF_Print_Form: the base of the windows that preview or print a report. A click on
// B_Visualiza or B_Imprime while a report is still being built (a second click of a
// double click) is ignored.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/print_dialog.h"

namespace kelto {

// A fixed-size window centred on the screen, caption "Relatorio", keyboard preview on,
// with B_Visualiza ("&Visualiza", hint "Exibe o relatório no vídeo"), B_Imprime
// ("&Imprime", hint "Imprime o relatório") and B_Sair ("&Sair", hint "Fecha a tela") on
// ToolBar1, and a pop-up menu with Visualiza1 (Ctrl+L), Imprime1 (Ctrl+P) and Sair1 (Esc)
// that click the matching buttons. Enter moves to the next field, in a memo too.
//
// A derived window puts its report actions in EventoVisualizaFilho and EventoImprimeFilho;
// the buttons run them through the guard: the focused control first loses the focus (so
// that a pending edit is finished); then, while BotaoClicado is set, the click ends
// silently; otherwise BotaoClicado is set, the action runs, and BotaoClicado is cleared
// afterwards, also when the action fails.
class TF_Print_Form : public platform::ui::Form {
 public:
  explicit TF_Print_Form(platform::ui::Component* owner, std::string name = "F_Print_Form");

  platform::ui::TToolBar ToolBar1;
  platform::ui::TSpeedButton B_Visualiza;
  platform::ui::TSpeedButton B_Imprime;
  platform::ui::TSpeedButton B_Sair;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Visualiza1;
  platform::ui::TMenuItem Imprime1;
  platform::ui::TMenuItem Sair1;
  platform::ui::TPrintDialog PrintDialog1;  // page numbers allowed

  std::function<void()> EventoVisualizaFilho;
  std::function<void()> EventoImprimeFilho;
  bool BotaoClicado = false;  // a button action is running

 protected:
  // Both buttons are enabled when the window is shown.
  void DoShow() override;
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;

 private:
  void Guarda(std::function<void()> evento);
};

}  // namespace kelto
