// The base of every control a window holds: a named component placed on its form or inside
// a container (a panel, a tool bar), with the properties the library reads and writes
// (enabled, visible, hint, tab order, pop-up menu) and the events of focus and keys.
// Nothing here draws: a frontend shows the model.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/keys.h"

namespace platform::ui {

class Form;
class TPopupMenu;

// The mouse cursor of a control or of the whole screen.
enum class Cursor { kDefault, kHourGlass, kHandPoint };

// How a control follows its container's size: kNone keeps its designed bounds; kTop and
// kBottom take the container's whole width at their designed height, kLeft and kRight its
// whole height at their designed width, kClient what the others leave.
enum class Align { kNone, kTop, kBottom, kLeft, kRight, kClient };

// Not thread-safe: controls live on the user-interface thread. A control joins its owner
// by name like any component; its form is found through its parent, else up the owner
// chain. Freed before its form, it tells the form (which then has no focused control if
// it was the one); freed before its children, it leaves them on the form itself.
class Control : public Component {
 public:
  using Event = std::function<void()>;
  // A key handler may consume the key by setting it to Key::kNone.
  using KeyEvent = std::function<void(Key& key, Shift shift)>;

  Control(Component* owner, std::string name);
  ~Control() override;

  // The container the control sits in, or null when it sits on the form itself.
  Control* Parent() const { return parent_; }
  // Moves the control into `parent` (null: onto the form). Throws std::logic_error when
  // `parent` is not a container, or is this control or one inside it; nothing changes then.
  void SetParent(Control* parent);
  // The controls inside this one, in the order they were put there.
  const std::vector<Control*>& Children() const { return children_; }
  // True for controls that hold others (panels, tool bars).
  virtual bool IsContainer() const { return false; }
  // True for controls that can hold the focus; false for labels, bevels and speed buttons.
  virtual bool IsWindowed() const { return true; }

  // The form of the control: its parent's form, else the first Form up the owner chain;
  // null when there is none.
  Form* GetParentForm() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Enabled (visible) together with every container it sits in.
  bool EffectivelyEnabled() const;
  bool Showing() const;

  // The designed bounds, in pixels of the design (96 per inch): left and top from the
  // client area of the container (or form) the control sits in. 0 until set.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Places the control. Throws std::invalid_argument when `width` or `height` is negative;
  // nothing changes then.
  void SetBounds(int left, int top, int width, int height);
  // True once the control has a designed size (width and height above 0).
  bool HasBounds() const { return width_ > 0 && height_ > 0; }
  ui::Align Align() const { return align_; }
  void SetAlign(ui::Align align) { align_ = align; }
  // True when a frontend can place the control as designed: it has bounds or an alignment.
  bool IsDesigned() const { return HasBounds() || align_ != ui::Align::kNone; }

  // The tip a person sees over the control.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }

  // Position in the tab order among the controls of the same container: lower first,
  // equal numbers in the order the controls joined the form. 0 by default.
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }
  // Whether Enter and Tab stop at this control. True by default, false for containers.
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool stop) { tab_stop_ = stop; }

  ui::Cursor Cursor() const { return cursor_; }
  void SetCursor(ui::Cursor cursor) { cursor_ = cursor; }
  // A number the window keeps for its own use; 0 until set.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // The pop-up menu whose shortcuts work while the focus is in this control (or in one
  // inside it). Borrowed: it must outlive its use here. Null for none.
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu) { popup_menu_ = menu; }

  // Windowed, enabled and showing.
  bool CanFocus() const;
  // The focused control of its form.
  bool Focused() const;
  // Makes this the focused control of its form; see Form::FocusControl. Throws
  // platform::Error "Cannot focus a disabled or invisible window" when !CanFocus(), and
  // std::logic_error when the control belongs to no form.
  void SetFocus();

  // Run when the control gets the focus and when it loses it, whether a person or code
  // moved the focus.
  Event OnEnter;
  Event OnExit;
  // Run for a key pressed while the control has the focus, after the form's key preview.
  KeyEvent OnKeyDown;

  // What a person reads on the control (an edit's text, a caption); "" when nothing.
  virtual std::string DisplayText() const { return {}; }

 protected:
  // The control's own answer to a key that nobody consumed (a memo starts a new line, a
  // grid moves its cursor). The default does nothing.
  virtual void DefaultKeyDown(Key& /*key*/, Shift /*shift*/) {}

 private:
  friend class Form;

  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
  int tab_order_ = 0;
  bool tab_stop_ = true;
  ui::Cursor cursor_ = ui::Cursor::kDefault;
  int tag_ = 0;
  TPopupMenu* popup_menu_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  ui::Align align_ = ui::Align::kNone;
};

// One row of a window's design: a control and where it goes.
struct ControlBounds {
  Control& control;
  int left, top, width, height;
};
// Places every control of a design table, in its order (SetBounds for each).
void PlaceControls(std::initializer_list<ControlBounds> design);

}  // namespace platform::ui
