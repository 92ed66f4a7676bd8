// The window bases the library's windows derive from: the top tool bar frame
// (TF_Global_Form, TF_Global_Form5) and the single windows with their exit button and Esc
// (TF_Single_Form, TF_Single_Form5). Their keyboard preview turns Enter into "next field".
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace kelto {

// The Enter key of the windows with keyboard preview: in a data grid it selects the next
// column (the first after the last); in a memo it is left to the memo when
// `memo_recebe_enter`; anywhere else it is swallowed and the focus moves to the next
// control in tab order. Any other key is left alone.
void MoverComEnter(platform::ui::Form& janela, platform::ui::Key& key, bool memo_recebe_enter);

// The frame of the small OK/Cancel dialogs (TFilter, TF_Detail_Grid): fixed size, centred
// on the screen, keyboard preview on, `ok` and `cancela` on `barra`.
void MontarDialogo(platform::ui::Form& janela, platform::ui::TToolBar& barra, platform::ui::TSpeedButton& ok,
                   platform::ui::TSpeedButton& cancela);

// A fixed-size window centred on the screen, captioned "<Inserir um Título>", with the top
// tool bar area: Panel_ToolBar holding Bevel_Panel and Panel_TopToolBar, which holds ToolBar1.
class TF_Global_Form : public platform::ui::Form {
 public:
  explicit TF_Global_Form(platform::ui::Component* owner, std::string name = "F_Global_Form");

  platform::ui::TPanel Panel_ToolBar;
  platform::ui::TBevel Bevel_Panel;
  platform::ui::TPanel Panel_TopToolBar;
  platform::ui::TToolBar ToolBar1;
};

// The same frame in the look of the newer windows.
class TF_Global_Form5 : public TF_Global_Form {
 public:
  explicit TF_Global_Form5(platform::ui::Component* owner, std::string name = "F_Global_Form5")
      : TF_Global_Form(owner, std::move(name)) {}
};

// A resizable window with keyboard preview, the exit button B_Sair ("&Sair", hint "Cerra la
// pantalla") on ToolBar1 and the pop-up menu PopupMenu3 whose item Sair1 ("&Salir", Esc)
// clicks B_Sair. B_Sair closes the window. Enter moves to the next field, in a memo too.
class TF_Single_Form : public TF_Global_Form {
 public:
  explicit TF_Single_Form(platform::ui::Component* owner, std::string name = "F_Single_Form");

  platform::ui::TSpeedButton B_Sair;
  platform::ui::TPopupMenu PopupMenu3;
  platform::ui::TMenuItem Sair1;

 protected:
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;
};

// As TF_Single_Form, with the hint "Fechar a tela" and the menu caption "&Sair"; Enter in
// a memo makes a new line.
class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(platform::ui::Component* owner, std::string name = "F_Single_Form5");

  platform::ui::TSpeedButton B_Sair;
  platform::ui::TPopupMenu PopupMenu3;
  platform::ui::TMenuItem Sair1;

 protected:
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;
};

}  // namespace kelto
