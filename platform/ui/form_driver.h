// Plays a person working in a window: finds its controls by name and clicks, types, presses
// keys, picks grid rows and titles, the way a clerk would. Used by scripted frontends, so
// that a test reads like a clerk's session:
//
//   ui.OnModal("F_PesquisaGlobal", [](Form& janela) {
//     FormDriver clerk(janela);
//     clerk.Click("RadioButton2");
//     clerk.Type("Word_Search", "ban");
//     clerk.Click("B_Pesquisa");
//     clerk.ClickRow("DBGrid1", 2);
//     clerk.Click("B_OK");
//   });
//
// Like the event loop of a screen, the driver hands an exception that escapes an event
// handler to the window's application (Application::HandleException: the library's error
// window), and the window stays open. std::logic_error, which means a broken script or
// program, goes through to the caller instead.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace platform::ui {

class TComboBox;
class TMenuItem;

// Borrows the form, which must outlive the driver. A person cannot work in what is not
// there: every action on a control that is disabled or not showing throws std::logic_error
// naming the control and the form, and so does a name the form does not have.
class FormDriver {
 public:
  explicit FormDriver(Form& form) : form_(form) {}

  Form& form() const { return form_; }

  // The control named `name` (without case) among the form's controls.
  Control& Find(std::string_view name) const;
  // The same, as a T. Throws std::logic_error when it is not one.
  template <class T>
  T& Get(std::string_view name) const {
    auto* found = dynamic_cast<T*>(&Find(name));
    if (found == nullptr) throw std::logic_error(Describe(name) + " is not of the kind the script expects");
    return *found;
  }

  // Clicks into control `name`: the focus moves there (exit and enter events run).
  void Focus(std::string_view name);
  // Clicks into `name` and types `text` over what it holds (an edit, masked, date or spin
  // edit, a memo, an editable combo box).
  void Type(std::string_view name, std::string_view text);
  // Clicks button, check box or radio button `name` (a windowed one takes the focus
  // first), or menu item `name`.
  void Click(std::string_view name);
  // Presses a key in the window (the focused control receives it).
  void Press(Key key, Shift shift = {});
  // Clicks into `name`, then presses the key.
  void PressIn(std::string_view name, Key key, Shift shift = {});
  // Chooses item `item` of combo box `name`; throws std::logic_error when it has no such item.
  void Choose(std::string_view name, std::string_view item);

  // Grids: clicks row `recno` (see TDBGrid::ClickRow), Ctrl+clicks each of `rows`, selects
  // every row, clicks the title of the column shown with title or field name `column`,
  // double-clicks row `recno`.
  void ClickRow(std::string_view grid, int recno, Shift shift = {});
  void SelectRows(std::string_view grid, std::initializer_list<int> rows);
  void SelectAll(std::string_view grid);
  void ClickTitle(std::string_view grid, std::string_view column);
  void DoubleClickRow(std::string_view grid, int recno);

  // The window's close button: Form::Close.
  void Close();

 private:
  std::string Describe(std::string_view name) const;
  Control& Usable(std::string_view name) const;
  TDBGrid& Grid(std::string_view name) const;
  TMenuItem* FindMenuItem(std::string_view name) const;
  // Runs `work` as the event loop runs an event handler.
  template <class Work>
  void Dispatch(Work&& work);

  Form& form_;
};

}  // namespace platform::ui
