// What the two search dialogs share: centred on the screen, OK and Cancel on the tool bar
// ending the dialog, the pop-up menu's items clicking the buttons, and a double click on a
// grid row choosing it.
#pragma once

#include "platform/ui/form.h"

namespace kelto {

// `Janela` has the members DBGrid1, Panel1, B_Pesquisa, ToolBar1, B_OK, B_Cancela, PopupMenu1,
// Pesquisar1, OK1 and Cancela1 of both search dialogs.
template <class Janela>
void MontarBarraPesquisa(Janela& janela) {
  janela.SetPosition(platform::ui::Position::kScreenCenter);
  janela.SetPopupMenu(&janela.PopupMenu1);
  janela.SetClientSize(600, 420);
  janela.B_OK.SetParent(&janela.ToolBar1);
  janela.B_Cancela.SetParent(&janela.ToolBar1);
  // The design: the tool bar and the search panel along the top, the grid below them.
  janela.ToolBar1.SetAlign(platform::ui::Align::kTop);
  janela.ToolBar1.SetBounds(0, 0, 600, 30);
  janela.B_OK.SetBounds(4, 3, 75, 24);
  janela.B_Cancela.SetBounds(79, 3, 75, 24);
  janela.Panel1.SetAlign(platform::ui::Align::kTop);
  janela.Panel1.SetBounds(0, 30, 600, 64);
  janela.DBGrid1.SetAlign(platform::ui::Align::kClient);
  janela.DBGrid1.SetRowSelect(true);
  janela.B_OK.SetModalResult(platform::ui::ModalResult::kOk);
  janela.B_Cancela.SetModalResult(platform::ui::ModalResult::kCancel);
  janela.Pesquisar1.OnClick = [&janela] { janela.B_Pesquisa.Click(); };
  janela.OK1.OnClick = [&janela] { janela.B_OK.Click(); };
  janela.Cancela1.OnClick = [&janela] { janela.B_Cancela.Click(); };
  janela.DBGrid1.OnDblClick = [&janela] { janela.B_OK.Click(); };
}

}  // namespace kelto
