// A person's actions on a window, by control name, dispatched as an event loop would.
#include "platform/ui/form_driver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/internal/names.h"
#include "platform/ui/menus.h"

namespace platform::ui {
namespace {

// Turns a scripted person's actions into calls on a form and its controls. An action that names a
// control first looks it up and checks that it is showing and enabled, and a failure there throws
// std::logic_error straight to the script. The work itself then runs in Dispatch, which lets logic
// errors through and hands other standard exceptions to the form's application. Most control
// actions set the focus inside that same work, so an exception from the previous control's exit
// event skips the rest of the action.
Component* FindDeep(const Component& owner, std::string_view name) {
  // The whole level is compared before any descent, so a direct member wins over a deeper one of
  // the same name.
  for (Component* member : owner.Components()) {
    if (internal::SameName(member->Name(), name)) return member;
  }
  for (Component* member : owner.Components()) {
    // An owned form can itself be matched above, but its members belong to another window and are
    // not searched.
    if (dynamic_cast<Form*>(member) != nullptr) continue;
    if (Component* found = FindDeep(*member, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string FormDriver::Describe(std::string_view name) const {
  return "\"" + std::string(name) + "\" of \"" + form_.Name() + "\"";
}

Control& FormDriver::Find(std::string_view name) const {
  for (Control* control : form_.Controls()) {
    if (internal::SameName(control->Name(), name)) return *control;
  }
  throw std::logic_error("No control " + Describe(name));
}

Control& FormDriver::Usable(std::string_view name) const {
  Control& control = Find(name);
  if (!control.Showing()) throw std::logic_error(Describe(name) + " is not showing");
  if (!control.EffectivelyEnabled()) throw std::logic_error(Describe(name) + " is disabled");
  return control;
}

TDBGrid& FormDriver::Grid(std::string_view name) const {
  Usable(name);
  return Get<TDBGrid>(name);
}

TMenuItem* FormDriver::FindMenuItem(std::string_view name) const {
  // The cast gives null both when the name is not found and when it belongs to something other
  // than a menu item.
  return dynamic_cast<TMenuItem*>(FindDeep(form_, name));
}

template <class Work>
void FormDriver::Dispatch(Work&& work) {
  try {
    work();
  } catch (const std::logic_error&) {
    throw;  // a broken script or program, not a failure of the window's work
  } catch (const std::exception& error) {
    form_.OwningApplication().HandleException(error);
  }
}

void FormDriver::Focus(std::string_view name) {
  Control& control = Usable(name);
  if (!control.IsWindowed()) throw std::logic_error(Describe(name) + " cannot take the focus");
  Dispatch([&] { control.SetFocus(); });
}

void FormDriver::Type(std::string_view name, std::string_view text) {
  Control& control = Usable(name);
  Dispatch([&] {
    control.SetFocus();
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
      edit->Type(text);
    } else if (auto* memo = dynamic_cast<TMemo*>(&control)) {
      memo->Type(text);
    } else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
      combo->Type(text);
    } else {
      // Thrown inside Dispatch, yet it still reaches the script because it is a logic error. The
      // focus has already moved by then.
      throw std::logic_error("Nobody can type into " + Describe(name));
    }
  });
}

void FormDriver::Click(std::string_view name) {
  Control* control = nullptr;
  for (Control* c : form_.Controls()) {
    if (internal::SameName(c->Name(), name)) control = c;
  }
  // Menu items are considered only when no control has the name, and clicking one leaves the focus
  // where it is.
  if (control == nullptr) {
    TMenuItem* item = FindMenuItem(name);
    if (item == nullptr) throw std::logic_error("No control or menu item " + Describe(name));
    if (!item->Enabled() || !item->Visible()) throw std::logic_error("Menu item " + Describe(name) + " is disabled");
    Dispatch([&] { item->Click(); });
    return;
  }
  Usable(name);
  Dispatch([&] {
    // A control that is not windowed cannot hold the focus, so the click leaves it with the
    // control that has it.
    if (control->IsWindowed()) control->SetFocus();
    if (auto* button = dynamic_cast<TButton*>(control)) {
      button->Click();
    } else if (auto* check = dynamic_cast<TCheckBox*>(control)) {
      check->Click();
    } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      radio->Click();
    } else {
      throw std::logic_error("Nothing happens when clicking " + Describe(name));
    }
  });
}

void FormDriver::Press(Key key, Shift shift) {
  Dispatch([&] { form_.PressKey(key, shift); });
}

void FormDriver::PressIn(std::string_view name, Key key, Shift shift) {
  Focus(name);
  Press(key, shift);
}

void FormDriver::Choose(std::string_view name, std::string_view item) {
  auto& combo = Get<TComboBox>(name);
  Usable(name);
  const auto& items = combo.Items();
  // Items are compared exactly, case included, unlike control names. Checking before Dispatch
  // means a missing item leaves the focus unmoved.
  if (std::find(items.begin(), items.end(), item) == items.end()) {
    throw std::logic_error(Describe(name) + " has no item \"" + std::string(item) + "\"");
  }
  Dispatch([&] {
    combo.SetFocus();
    combo.Choose(item);
  });
}

void FormDriver::ClickRow(std::string_view grid, int recno, Shift shift) {
  TDBGrid& g = Grid(grid);
  Dispatch([&] {
    g.SetFocus();
    g.ClickRow(recno, shift);
  });
}

void FormDriver::SelectRows(std::string_view grid, std::initializer_list<int> rows) {
  // Each row is a separate dispatch: when one click's exception goes to the application, the
  // remaining rows are still clicked. An empty list does nothing, not even look up the grid.
  for (int recno : rows) ClickRow(grid, recno, kCtrl);
}

void FormDriver::SelectAll(std::string_view grid) {
  TDBGrid& g = Grid(grid);
  Dispatch([&] {
    g.SetFocus();
    g.SelectAll();
  });
}

void FormDriver::ClickTitle(std::string_view grid, std::string_view column) {
  TDBGrid& g = Grid(grid);
  const std::vector<TColumn> shown = g.ShownColumns();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A column without a title is known by its field name.
    const std::string& title = shown[i].Title.empty() ? shown[i].FieldName : shown[i].Title;
    if (internal::SameName(title, column) || internal::SameName(shown[i].FieldName, column)) {
      // The index counts shown columns only: with Code and Name shown in that order, "name" clicks
      // title 1. The first match wins.
      Dispatch([&] { g.ClickTitle(static_cast<int>(i)); });
      return;
    }
  }
  throw std::logic_error(Describe(grid) + " shows no column \"" + std::string(column) + "\"");
}

void FormDriver::DoubleClickRow(std::string_view grid, int recno) {
  TDBGrid& g = Grid(grid);
  // One dispatch covers both steps, so if the row click throws, the double click does not follow.
  Dispatch([&] {
    g.SetFocus();
    g.ClickRow(recno);
    g.DoubleClick();
  });
}

void FormDriver::Close() {
  // For a non-modal form, an OnClose exception is handled here. A modal form only gets its result
  // set, and its OnClose runs later, in ShowModalOn, outside this dispatch.
  Dispatch([&] { form_.Close(); });
}

}  // namespace platform::ui
