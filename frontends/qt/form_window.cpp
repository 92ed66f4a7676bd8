/*
 * Shows a form of the UI model as a Qt dialog. The constructor builds the widgets once, and
 * widgets_ and controls_ link them to their controls in both directions. Input reaches the model
 * through Dispatch, whether it came from a widget's signal, the event filter or a change of focus.
 * Dispatch then calls Refresh, which copies the model's state back to the widgets while syncing_
 * is raised, so that the signals this causes are not taken for input. Refresh ends in EndIfDone,
 * which finishes the window once the model is done. A window shown without waiting must ask
 * FormAlive before it touches form_ or a control.
 */
#include "frontends/qt/form_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <stdexcept>

#include "frontends/qt/designed_layout.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/menus.h"

namespace frontends::qt {
namespace ui = platform::ui;
namespace {

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The model's key for a Qt key, kNone for keys the model leaves to the widget.
ui::Key ModelKey(int key) {
  // Counts from the first function key, so the model's kF1 to kF12 must be consecutive: Key_F3 is
  // Key_F1 + 2 and becomes kF1 + 2.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<ui::Key>(static_cast<int>(ui::Key::kF1) + (key - Qt::Key_F1));
  // Qt's codes for these keys are the ASCII upper-case letters and digits. They are cast
  // unchanged, and RouteKey compares them with 'A' to 'Z' and '0' to '9' again.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<ui::Key>(key);
  switch (key) {
    // Qt reports Shift+Tab as a key of its own, Backtab. Both become kTab here, and RouteKey
    // restores the Shift.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ui::Key::kTab;
    case Qt::Key_Return:
    // Key_Enter is the one on the numeric keypad.
    case Qt::Key_Enter: return ui::Key::kEnter;
    case Qt::Key_Escape: return ui::Key::kEscape;
    case Qt::Key_Space: return ui::Key::kSpace;
    case Qt::Key_Backspace: return ui::Key::kBackspace;
    case Qt::Key_PageUp: return ui::Key::kPageUp;
    case Qt::Key_PageDown: return ui::Key::kPageDown;
    case Qt::Key_Home: return ui::Key::kHome;
    case Qt::Key_End: return ui::Key::kEnd;
    case Qt::Key_Left: return ui::Key::kLeft;
    case Qt::Key_Up: return ui::Key::kUp;
    case Qt::Key_Right: return ui::Key::kRight;
    case Qt::Key_Down: return ui::Key::kDown;
    case Qt::Key_Insert: return ui::Key::kInsert;
    case Qt::Key_Delete: return ui::Key::kDelete;
    default: return ui::Key::kNone;
  }
}

// True when `c` or a control inside it is a grid or a memo.
bool Grows(const ui::Control& c) {
  if (dynamic_cast<const ui::TDBGrid*>(&c) != nullptr || dynamic_cast<const ui::TMemo*>(&c) != nullptr) return true;
  // A container grows as soon as something at any depth inside it does.
  for (const ui::Control* child : c.Children()) {
    if (Grows(*child)) return true;
  }
  return false;
}

// True when every control of `controls` (at least one) has a designed place.
bool AllDesigned(const std::vector<ui::Control*>& controls) {
  // all_of is true for an empty list, hence the separate test: a container without controls is
  // laid out by BuildChildren, not as a designed one.
  return !controls.empty() && std::all_of(controls.begin(), controls.end(), [](const ui::Control* c) { return c->IsDesigned(); });
}

// The line height of the font the forms were designed with, in pixels at 96 per inch.
constexpr double kDesignFontHeight = 13.0;

bool IsEditLike(const ui::Control* c) {
  return dynamic_cast<const ui::TEdit*>(c) || dynamic_cast<const ui::TMemo*>(c) || dynamic_cast<const ui::TComboBox*>(c);
}

// A label's caption as a person reads it: "&" marks the accelerator and is not shown,
// "&&" shows one "&".
QString LabelText(const std::string& caption) {
  QString shown;
  const QString text = Q(caption);
  for (int i = 0; i < text.size(); ++i) {
    // The character after "&" is taken as it is: "&Name" shows "Name" and "A&&B" shows "A&B". A
    // single "&" at the very end has nothing to mark and stays visible.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// What a button shows. Some of the library's buttons have no caption (a picture stood there
// in the original design): such a button shows its hint, broken into lines to fit its
// designed width (`room`, in pixels; 0 when it has none), or "…" without a hint, so that a
// person sees there is something to press.
QString ButtonText(const ui::TButton& button, const QFontMetrics& metrics, int room) {
  if (!button.Caption().empty()) return Q(button.Caption());
  if (button.Hint().empty()) return QStringLiteral("…");
  QString text;
  QString line;
  // The hint's "&" is doubled because a Qt button would take a single one for an accelerator mark.
  // Splitting drops empty parts, so runs of spaces count as one.
  for (const QString& word : Q(button.Hint()).replace('&', "&&").split(' ', Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    // Breaks before the word that would overflow. With room 50 and widths "Open" 30, "Open the" 54
    // and "the file" 46, the result is "Open", then "the file". A word wider than the room gets a
    // line of its own and is not split.
    if (room > 0 && !line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
      text += line + '\n';
      line = word;
    } else {
      line = longer;
    }
  }
  return text + line;
}

// A mask's literal characters, as far as the cursor needs them: what is neither a letter,
// a digit nor the blank.
bool MaskLiteral(QChar c, QChar blank) { return !c.isLetterOrNumber() && c != blank; }

// Where the cursor goes in a masked edit's new display after a person typed `edited` with
// the cursor at `cursor`: after as many filled places as were typed before it.
int MaskCursor(const QString& edited, int cursor, const QString& display, QChar blank) {
  // Counts the filled places before the cursor, neither literals nor blanks. With blank '_',
  // typing 2 into "(1_) __" gives "(12_) __" with the cursor at 3, so two places are filled.
  int filled = 0;
  for (int i = 0; i < cursor && i < edited.size(); ++i) {
    if (!MaskLiteral(edited[i], blank) && edited[i] != blank) ++filled;
  }
  // Walks the new display until as many filled places are passed, then over the literals that
  // follow. In "(12) __" that is position 3 after the 2, then 5 after ")" and the space, where the
  // next character goes. If the display kept fewer places than were typed, the cursor ends up at
  // its end.
  int pos = 0;
  while (filled > 0 && pos < display.size()) {
    if (!MaskLiteral(display[pos], blank) && display[pos] != blank) --filled;
    ++pos;
  }
  while (pos < display.size() && MaskLiteral(display[pos], blank)) ++pos;
  return pos;
}

QChar MaskBlank(const ui::TMaskEdit& edit) {
  // The blank is the character after the last ';', but only if the mask has at least two of them:
  // "00/00;1;*" gives '*', while "00/00;1" and "00/00;1;" give '_'.
  const std::string& mask = edit.EditMask();
  const std::size_t last = mask.rfind(';');
  if (last != std::string::npos && mask.find(';') != last && last + 1 < mask.size()) return QChar(mask[last + 1]);
  return QChar('_');
}

}  // namespace

FormWindow::FormWindow(ui::Form& form, QWidget* parent)
    : QDialog(parent), form_(form), app_(form.OwningApplication()), modeless_check_(false) {
  setObjectName(Q(form.Name()));
  // Closing only hides the window, so the object is still there for code that runs after close().
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* root = new QVBoxLayout(this);
  if (ui::TPopupMenu* popup = form.PopupMenu()) {
    menu_bar_ = new QMenuBar(this);
    QMenu* menu = menu_bar_->addMenu(tr("&Menu"));
    menu->setObjectName(Q(popup->Name()));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      // The menu is filled anew each time it opens, so it shows the captions, visibility and
      // enabled state the items have at that moment.
      menu->clear();
      if (FormAlive() && form_.PopupMenu() != nullptr) FillMenu(*menu, *form_.PopupMenu());
    });
    root->setMenuBar(menu_bar_);
  }
  // The scale follows the font in use: a line height of 20 gives 20 / 13, about 1.54, so a
  // designed length of 100 takes about 154 pixels. A font smaller than the design's leaves the
  // scale at 1.
  scale_ = std::max(1.0, QFontMetrics(font()).height() / kDesignFontHeight);
  std::vector<ui::Control*> top;
  for (ui::Control* c : form.Controls()) {
    // Only controls without a parent are taken here; the others are built from the Children() of
    // their container, and would get a second widget if they were added too.
    if (c->Parent() == nullptr) top.push_back(c);
  }
  // The window filters its own events as well, for keys that no child widget has consumed.
  installEventFilter(this);
  if (AllDesigned(top)) {
    // A designed window: its client area as large as the design, every control in place.
    root->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    BuildDesigned(top, client, QSize(form.ClientWidth(), form.ClientHeight()));
    root->addWidget(client, 1);
    resize(sizeHint());
  } else {
    BuildChildren(top, this, false);
    // If nothing inside wants the spare height, an empty stretch takes it, which keeps the
    // controls together at the top.
    if (std::none_of(top.begin(), top.end(), [](const ui::Control* c) { return Grows(*c); })) root->addStretch(1);
    if (form.ClientWidth() > 0 && form.ClientHeight() > 0) {
      const QSize wanted(form.ClientWidth(), form.ClientHeight());
      // At least the designed client size, but larger where the layout needs more room.
      resize(wanted.expandedTo(sizeHint()));
    } else {
      resize(sizeHint().expandedTo(QSize(640, 0)));  // a window designed without a size: wide enough for its grids
    }
  }
  if (!form.Modal()) {
    // A window shown without waiting may outlive its form: it checks the form is still
    // among the application's before touching it.
    const std::function<bool(const ui::Component&)> held = [&](const ui::Component& owner) {
      for (const ui::Component* c : owner.Components()) {
        if (c == &form_ || (dynamic_cast<const ui::Form*>(c) != nullptr && held(*c))) return true;
      }
      return false;
    };
    // A form the application does not hold could never be found, so the check stays off for it and
    // FormAlive answers true.
    modeless_check_ = held(app_);
  }
  // Qt announces focus changes for the whole application; FocusChanged picks out those that
  // concern this window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

FormWindow::~FormWindow() {
  // The widgets go after this body, telling the application of the focus they lose: this
  // window, no longer whole by then, must not hear of it.
  ending_ = true;
  disconnect(qApp, nullptr, this, nullptr);
  removeEventFilter(this);
  // Each object the filter was put on in Build has an entry in controls_, inner line edits and
  // grid viewports included. A new one must be entered there too, or it would keep calling the
  // filter while the window is torn down.
  for (const auto& [object, control] : controls_) const_cast<QObject*>(object)->removeEventFilter(this);
}

bool FormWindow::FormAlive() const {
  if (!modeless_check_) return true;
  const std::function<bool(const ui::Component&)> held = [&](const ui::Component& owner) {
    for (const ui::Component* c : owner.Components()) {
      // Only addresses are compared, and form_ is not read, so the search also works when the form
      // no longer exists. Forms can own forms, hence the recursion.
      if (c == &form_) return true;
      if (const auto* f = dynamic_cast<const ui::Form*>(c); f != nullptr && held(*f)) return true;
    }
    return false;
  };
  return held(app_);
}

void FormWindow::BuildChildren(const std::vector<ui::Control*>& controls, QWidget* container, bool horizontal) {
  QBoxLayout* layout = qobject_cast<QBoxLayout*>(container->layout());
  // A container that already has a box layout is extended: the window's own layout, or a panel's
  // that already holds the caption. Only a container without one gets a new layout.
  if (layout == nullptr) {
    layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(container)) : new QVBoxLayout(container);
    layout->setContentsMargins(4, 4, 4, 4);
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    ui::Control* c = controls[i];
    // A label followed by what it names share a row, as on a designed form.
    // A button right after them (a "..." that fills the edit) joins the row too.
    if (!horizontal && dynamic_cast<ui::TLabel*>(c) != nullptr && i + 1 < controls.size() && IsEditLike(controls[i + 1])) {
      auto* row = new QHBoxLayout;
      row->addWidget(Build(*c, container));
      // The stretch of 1 gives the edit the width the row has to spare; the label and the button
      // keep their own.
      row->addWidget(Build(*controls[i + 1], container), 1);
      ++i;
      if (i + 1 < controls.size() && dynamic_cast<ui::TButton*>(controls[i + 1]) != nullptr) {
        row->addWidget(Build(*controls[i + 1], container));
        ++i;
      }
      layout->addLayout(row);
      continue;
    }
    // Grids and memos take the height the window has to spare.
    const bool grows = dynamic_cast<ui::TDBGrid*>(c) != nullptr || dynamic_cast<ui::TMemo*>(c) != nullptr ||
                       (c->IsContainer() && !horizontal && Grows(*c));
    layout->addWidget(Build(*c, container), grows ? 1 : 0);
  }
  // The stretch at the end keeps the tools of a bar side by side at the left.
  if (horizontal) layout->addStretch(1);
}

DesignedLayout* FormWindow::BuildDesigned(const std::vector<ui::Control*>& controls, QWidget* container, QSize designed,
                                          QWidget* background) {
  auto* layout = new DesignedLayout(container, scale_, designed);
  if (background != nullptr) layout->AddBackground(background);
  // Build is called for the children of nested containers in turn, so a whole branch of the
  // control tree exists when this returns.
  for (ui::Control* c : controls) layout->AddControl(Build(*c, container), *c);
  return layout;
}

// The first matching kind decides, so a kind that is also one of a more general kind must be
// tested before it, as TMaskEdit before TEdit. RefreshControl casts the widget without a check to
// the class chosen here, so the two chains must be changed together.
QWidget* FormWindow::Build(ui::Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  const QSize own(c.Width(), c.Height());
  if (auto* bar = dynamic_cast<ui::TToolBar*>(&c)) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    if (AllDesigned(bar->Children())) BuildDesigned(bar->Children(), frame, own);
    else BuildChildren(bar->Children(), frame, true);
    w = frame;
  } else if (auto* panel = dynamic_cast<ui::TPanel*>(&c)) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    // Created before the panel's controls, because Qt stacks later siblings above earlier ones.
    auto* caption = new QLabel(frame);
    caption->setObjectName("caption");
    if (AllDesigned(panel->Children())) {
      // A designed panel with a caption is a group: its title at the top left, its aligned
      // controls below it.
      const bool group = !panel->Caption().empty();
      caption->setAlignment(group ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignCenter);
      caption->setIndent(group ? 6 : -1);
      DesignedLayout* layout = BuildDesigned(panel->Children(), frame, own, caption);
      // The title's line height plus 6 pixels: a 16-pixel font starts the aligned controls 22
      // pixels down. This is settled when the panel is built, so a caption set later does not move
      // them.
      if (group) layout->SetTopInset(caption->fontMetrics().height() + 6);
    } else {
      auto* layout = new QVBoxLayout(frame);
      layout->setContentsMargins(4, 4, 4, 4);
      layout->addWidget(caption);
      BuildChildren(panel->Children(), frame, false);
    }
    w = frame;
  } else if (dynamic_cast<ui::TLabel*>(&c) != nullptr) {
    w = new QLabel(parent);
  } else if (dynamic_cast<ui::TBevel*>(&c) != nullptr) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    w = line;
  } else if (auto* speed = dynamic_cast<ui::TSpeedButton*>(&c)) {
    auto* button = new QToolButton(parent);
    // Pressing it leaves the focus where it was, which is why its click handler, unlike the other
    // buttons', does not set the focus either.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, speed] { Dispatch([speed] { speed->Click(); }); });
    w = button;
  } else if (auto* push = dynamic_cast<ui::TButton*>(&c)) {
    auto* button = new QPushButton(parent);
    // Otherwise QDialog could press this button on Enter by itself; RouteKey decides what Enter
    // does.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, push] {
      Dispatch([push] {
        // The focus moves first, so that Click runs with this button as the model's active control
        // even where Qt does not focus a clicked button.
        if (push->CanFocus() && !push->Focused()) push->SetFocus();
        push->Click();
      });
    });
    w = button;
  } else if (auto* check = dynamic_cast<ui::TCheckBox*>(&c)) {
    auto* box = new QCheckBox(parent);
    // clicked comes only from the user, not from setChecked, so RefreshControl can set the box
    // without a guard. The box has already toggled itself by now; the Refresh after Click puts it
    // to what the model holds.
    connect(box, &QCheckBox::clicked, this, [this, check] {
      Dispatch([check] {
        if (check->CanFocus() && !check->Focused()) check->SetFocus();
        check->Click();
      });
    });
    w = box;
  } else if (auto* radio = dynamic_cast<ui::TRadioButton*>(&c)) {
    auto* button = new QRadioButton(parent);
    button->setAutoExclusive(false);  // the model unchecks the others of its group
    connect(button, &QRadioButton::clicked, this, [this, radio] {
      Dispatch([radio] {
        if (radio->CanFocus() && !radio->Focused()) radio->SetFocus();
        radio->Click();
      });
    });
    w = button;
  } else if (auto* spin = dynamic_cast<ui::TSpinEdit*>(&c)) {
    auto* box = new QSpinBox(parent);
    connect(box, &QSpinBox::valueChanged, this, [this, spin](int value) {
      // valueChanged is also emitted when RefreshControl sets the range or the value. Without the
      // test on syncing_, the model would receive its own value as typing.
      if (syncing_ == 0) Dispatch([spin, value] { spin->Type(std::to_string(value)); });
    });
    w = box;
  } else if (auto* masked = dynamic_cast<ui::TMaskEdit*>(&c)) {
    auto* line = new QLineEdit(parent);
    // textEdited, unlike textChanged, is not emitted by setText, so no test of syncing_ is needed.
    connect(line, &QLineEdit::textEdited, this, [this, masked, line](const QString& text) {
      // Read before Dispatch, because the Refresh inside it may replace the text and move the
      // cursor.
      const int cursor = line->cursorPosition();
      Dispatch([&] {
        if (masked->EditMask().empty()) {
          masked->Type(S(text));
          return;
        }
        const QChar blank = MaskBlank(*masked);
        QString typed = text;
        // The blanks only stand for empty places. They are taken out, so "(12_) __" reaches the
        // model as "(12) ".
        typed.remove(blank);
        masked->Type(S(typed));
      });
      // By now the line holds the model's new display, so the position is worked out against that
      // and not against what was typed.
      if (!masked->EditMask().empty()) line->setCursorPosition(MaskCursor(text, cursor, line->text(), MaskBlank(*masked)));
      else line->setCursorPosition(std::min(cursor, static_cast<int>(line->text().size())));
    });
    w = line;
  } else if (auto* edit = dynamic_cast<ui::TEdit*>(&c)) {
    auto* line = new QLineEdit(parent);
    connect(line, &QLineEdit::textEdited, this, [this, edit, line](const QString& text) {
      const int cursor = line->cursorPosition();
      Dispatch([&] { edit->Type(S(text)); });
      // The model may have shortened the text: a cursor at 5 in a text cut to 3 characters goes to
      // 3.
      line->setCursorPosition(std::min(cursor, static_cast<int>(line->text().size())));
    });
    w = line;
  } else if (auto* memo = dynamic_cast<ui::TMemo*>(&c)) {
    auto* text = new QPlainTextEdit(parent);
    connect(text, &QPlainTextEdit::textChanged, this, [this, memo, text] {
      // setPlainText emits textChanged too, so changes made by Refresh are told apart by syncing_.
      if (syncing_ == 0) Dispatch([&] { memo->Type(S(text->toPlainText())); });
    });
    w = text;
  } else if (auto* combo = dynamic_cast<ui::TComboBox*>(&c)) {
    auto* box = new QComboBox(parent);
    box->setEditable(combo->ComboStyle() == ui::TComboBox::Style::kDropDown);
    connect(box, &QComboBox::activated, this, [this, combo](int index) {
      if (index < 0 || index >= static_cast<int>(combo->Items().size())) return;
      // A copy of the text, not the index: the focus change below comes before Choose and may
      // alter the list.
      const std::string item = combo->Items()[static_cast<std::size_t>(index)];
      Dispatch([combo, item] {
        if (combo->CanFocus() && !combo->Focused()) combo->SetFocus();
        combo->Choose(item);
      });
    });
    if (QLineEdit* line = box->lineEdit()) {
      connect(line, &QLineEdit::textEdited, this, [this, combo](const QString& text) {
        Dispatch([&] { combo->Type(S(text)); });
      });
      // The inner line edit gets the filter and an entry in controls_, so that the destructor
      // takes the filter off it again.
      line->installEventFilter(this);
      controls_[line] = &c;
    }
    w = box;
  } else if (auto* grid = dynamic_cast<ui::TDBGrid*>(&c)) {
    auto* table = new QTableWidget(parent);
    // The table only displays: cells are not edited in it, and MultiSelection lets RefreshGrid
    // mark several rows one after another.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setDefaultSectionSize(22);
    // Mouse presses on the cells go to the viewport and not to the table, so the filter has to sit
    // there for eventFilter to see them.
    table->viewport()->installEventFilter(this);
    controls_[table->viewport()] = &c;
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int column) {
      Dispatch([grid, column] { grid->ClickTitle(column); });
    });
    table->setMinimumHeight(160);
    w = table;
  } else {
    w = new QWidget(parent);  // a control kind this window does not know: a placeholder keeps its place
  }
  w->setObjectName(Q(c.Name()));
  w->installEventFilter(this);
  if (c.PopupMenu() != nullptr) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, &c, w](const QPoint& at) {
      // Both are checked at the moment of the click, since the form may be gone or the menu taken
      // away after the widget was built.
      if (!FormAlive() || c.PopupMenu() == nullptr) return;
      QMenu menu(w);
      FillMenu(menu, *c.PopupMenu());
      menu.exec(w->mapToGlobal(at));
    });
  }
  // From here on Refresh keeps the widget in line with its control, and ControlOf finds the
  // control from the widget or from anything inside it.
  widgets_[&c] = w;
  controls_[w] = &c;
  return w;
}

void FormWindow::FillMenu(QMenu& menu, ui::TPopupMenu& popup) {
  for (ui::TMenuItem* item : popup.Items()) {
    if (!item->Visible()) continue;
    QString text = Q(item->Caption());
    const std::string shortcut = ui::ShortCutToText(item->GetShortCut());
    // Qt shows what follows a tab in the menu's shortcut column without registering it as a
    // shortcut.
    if (!shortcut.empty()) text += "\t" + Q(shortcut);
    QAction* action = menu.addAction(text);
    action->setObjectName(Q(item->Name()));
    action->setEnabled(item->Enabled());
    // The shortcut itself reaches the item through the model's key dispatch.
    connect(action, &QAction::triggered, this, [this, item] { Dispatch([item] { item->Click(); }); });
  }
}

ui::Control* FormWindow::ControlOf(const QObject* object) const {
  // Climbs from the object towards the window, so a part that Qt made itself, such as the line
  // edit in a spin box, leads to its control. The window itself, and areas that belong to no
  // control, give null.
  for (; object != nullptr && object != this; object = object->parent()) {
    const auto found = controls_.find(object);
    if (found != controls_.end()) return found->second;
  }
  return nullptr;
}

QWidget* FormWindow::WidgetOf(const ui::Control& control) const {
  const auto found = widgets_.find(&control);
  return found == widgets_.end() ? nullptr : found->second;
}

QWidget* FormWindow::WidgetNamed(const QString& name) const {
  // Goes through the built widgets one by one, ignoring case; null when no control has that name.
  for (const auto& [control, widget] : widgets_) {
    if (Q(control->Name()).compare(name, Qt::CaseInsensitive) == 0) return widget;
  }
  return nullptr;
}

void FormWindow::Dispatch(const std::function<void()>& work) {
  if (!FormAlive()) {
    // The form is gone: closeEvent then accepts without reading form_.
    close();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The first matching handler wins, so logic_error, itself an exception, must be caught before
    // the general case. The outer try covers the handlers too, since HandleException may throw.
    try {
      work();
    } catch (const std::logic_error& error) {
      // A program error, not the window's work failing: said as it is.
      QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
      app_.HandleException(error);
    }
  } catch (const std::exception& error) {
    // The handler itself failed; nothing may cross the event loop.
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
  }
  // Reached after a caught exception as well. Qt keeps override cursors on a stack, so nested
  // Dispatch calls each take back their own.
  QApplication::restoreOverrideCursor();
  // A handler may change any window (a dialog filling its caller's fields, closing a
  // window shown without waiting): every window of the screen is brought in line.
  QPointer<FormWindow> self(this);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Hidden windows are passed over. Each Refresh may also end its window through EndIfDone,
    // which is how a form closed by another window's handler disappears.
    if (auto* other = dynamic_cast<FormWindow*>(top); other != nullptr && other != this && other->isVisible()) other->Refresh();
  }
  // The pointer turns null if refreshing another window deleted this one.
  if (self) Refresh();
}

void FormWindow::EndIfDone() {
  if (ending_) return;
  if (form_.Modal()) {
    // When the application is ending, a modal form without an answer counts as cancelled, which
    // lets its window finish.
    if (app_.Terminated() && form_.ModalResult() == ui::ModalResult::kNone) form_.SetModalResult(ui::ModalResult::kCancel);
    if (form_.ModalResult() != ui::ModalResult::kNone) {
      // Set before done, because hiding moves the focus and sends events that the window must no
      // longer pass to the model.
      ending_ = true;
      // The code is Accepted whatever was chosen; the actual answer is in the form's ModalResult.
      done(QDialog::Accepted);
    }
  } else if (!form_.Visible() && isVisible()) {
    ending_ = true;
    hide();
  }
}

void FormWindow::Refresh() {
  if (!FormAlive()) {
    ending_ = true;
    hide();
    return;
  }
  // A counter and not a flag, so that an inner Refresh does not lift the guard of an outer one.
  ++syncing_;
  setWindowTitle(Q(form_.Caption()));
  for (const auto& [control, widget] : widgets_) RefreshControl(const_cast<ui::Control&>(*control), widget);
  if (ui::Control* active = form_.ActiveControl()) {
    // Done after the controls are refreshed, because Qt gives no focus to a disabled widget, and
    // while syncing_ is raised, so that FocusChanged does not answer it.
    if (QWidget* w = WidgetOf(*active); w != nullptr && !w->hasFocus() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
  }
  --syncing_;
  EndIfDone();
}

void FormWindow::RefreshControl(ui::Control& c, QWidget* w) {
  w->setEnabled(c.Enabled());
  w->setVisible(c.Visible());
  w->setToolTip(Q(c.Hint()));
  switch (c.Cursor()) {
    case ui::Cursor::kHourGlass: w->setCursor(Qt::WaitCursor); break;
    case ui::Cursor::kHandPoint: w->setCursor(Qt::PointingHandCursor); break;
    case ui::Cursor::kDefault: w->unsetCursor(); break;
  }
  if (auto* panel = dynamic_cast<ui::TPanel*>(&c)) {
    // Only direct children are searched: a panel inside this one has a label with the same object
    // name.
    if (auto* caption = w->findChild<QLabel*>("caption", Qt::FindDirectChildrenOnly)) {
      caption->setText(Q(panel->Caption()));
      caption->setVisible(!panel->Caption().empty());
    }
  } else if (auto* label = dynamic_cast<ui::TLabel*>(&c)) {
    static_cast<QLabel*>(w)->setText(LabelText(label->Caption()));
  } else if (auto* button = dynamic_cast<ui::TButton*>(&c)) {
    // Ten pixels are left for the button's edges: width 80 at scale 1.5 gives 120 - 10 = 110.
    // Without bounds the room is 0, which means no line breaks.
    const int room = button->HasBounds() ? static_cast<int>(button->Width() * scale_) - 10 : 0;
    static_cast<QAbstractButton*>(w)->setText(ButtonText(*button, w->fontMetrics(), room));
  } else if (auto* check = dynamic_cast<ui::TButtonControl*>(&c)) {
    auto* box = static_cast<QAbstractButton*>(w);
    box->setText(Q(check->Caption()));
    box->setChecked(check->Checked());
  } else if (auto* spin = dynamic_cast<ui::TSpinEdit*>(&c)) {
    auto* box = static_cast<QSpinBox*>(w);
    // Both limits at 0 mean no limit, and the whole int range is allowed. Limits outside int are
    // cut to it. The range is set before the value, because QSpinBox forces a value into its
    // current range.
    const bool limited = spin->MinValue() != 0 || spin->MaxValue() != 0;
    box->setRange(limited ? static_cast<int>(std::max<std::int64_t>(spin->MinValue(), INT_MIN)) : INT_MIN,
                  limited ? static_cast<int>(std::min<std::int64_t>(spin->MaxValue(), INT_MAX)) : INT_MAX);
    box->setSingleStep(static_cast<int>(spin->Increment()));
    box->setReadOnly(spin->ReadOnly());
    if (box->value() != spin->Value()) box->setValue(static_cast<int>(spin->Value()));
  } else if (auto* edit = dynamic_cast<ui::TEdit*>(&c)) {
    auto* line = static_cast<QLineEdit*>(w);
    const QString shown = Q(edit->DisplayText());
    // Written only when it differs, since setText moves the cursor and drops the undo history even
    // for equal text.
    if (line->text() != shown) {
      const int cursor = line->cursorPosition();
      line->setText(shown);
      line->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
    }
    line->setReadOnly(edit->ReadOnly());
    auto* masked = dynamic_cast<ui::TMaskEdit*>(&c);
    // A masked display is already full of literals and blanks, which would count against the limit
    // and leave no room to type, so such an edit gets Qt's default of 32767.
    line->setMaxLength(edit->MaxLength() > 0 && (masked == nullptr || masked->EditMask().empty()) ? edit->MaxLength() : 32767);
  } else if (auto* memo = dynamic_cast<ui::TMemo*>(&c)) {
    auto* text = static_cast<QPlainTextEdit*>(w);
    QString wanted;
    for (std::size_t i = 0; i < memo->Lines().size(); ++i) wanted += (i ? "\n" : "") + Q(memo->Lines()[i]);
    // Replacing the text would throw the cursor to another place, so a memo that already shows
    // what the model holds is not touched.
    if (text->toPlainText() != wanted) {
      text->setPlainText(wanted);
      text->moveCursor(QTextCursor::End);
    }
    text->setReadOnly(memo->ReadOnly());
  } else if (auto* combo = dynamic_cast<ui::TComboBox*>(&c)) {
    auto* box = static_cast<QComboBox*>(w);
    QStringList items;
    for (const std::string& item : combo->Items()) items << Q(item);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    // Rebuilt only when the items differ; the index and text that clear() loses are set again
    // below.
    if (shown != items) {
      box->clear();
      box->addItems(items);
    }
    // The index goes first: in an editable box, choosing an item rewrites the text, and the next
    // line then restores text that is not in the list.
    box->setCurrentIndex(combo->ItemIndex());
    if (box->isEditable() && box->currentText() != Q(combo->Text())) box->setEditText(Q(combo->Text()));
  } else if (auto* grid = dynamic_cast<ui::TDBGrid*>(&c)) {
    RefreshGrid(*grid, static_cast<QTableWidget*>(w));
  }
}

void FormWindow::RefreshGrid(ui::TDBGrid& grid, QTableWidget* table) {
  const std::vector<ui::TColumn> columns = grid.ShownColumns();
  QStringList titles;
  for (const ui::TColumn& column : columns) titles << Q(column.Title.empty() ? column.FieldName : column.Title);
  if (table->columnCount() != titles.size()) table->setColumnCount(static_cast<int>(titles.size()));
  table->setHorizontalHeaderLabels(titles);
  const std::vector<std::vector<std::string>> rows = grid.RowsText();
  // Only a change in the number of rows counts as a reload. Changed texts alone leave the column
  // widths as they are, including those a person has dragged.
  const bool reloaded = table->rowCount() != static_cast<int>(rows.size());
  if (reloaded) table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    for (int col = 0; col < static_cast<int>(row.size()) && col < table->columnCount(); ++col) {
      const QString text = Q(row[static_cast<std::size_t>(col)]);
      QTableWidgetItem* item = table->item(r, col);
      // Cells are created the first time they are needed and reused afterwards.
      if (item == nullptr) {
        table->setItem(r, col, new QTableWidgetItem(text));
      } else if (item->text() != text) {
        item->setText(text);
      }
    }
  }
  if (reloaded) table->resizeColumnsToContents();
  // The cursor row carries the indicator, as the row header of a data grid does.
  const int cursor = grid.Row() - 1;
  QStringList marks;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) marks << (r == cursor ? QString::fromUtf8("\u25B6") : QString());
  table->setVerticalHeaderLabels(marks);
  // The selection is rebuilt from the model on each refresh, so whatever the table had selected by
  // itself does not last.
  table->clearSelection();
  QItemSelectionModel* selection = table->selectionModel();
  std::vector<int> selected = grid.MultiSelect() ? grid.SelectedRows() : std::vector<int>{};
  // With nothing selected, the cursor's row is highlighted. It goes in counted from 1, like the
  // other entries, because the loop below subtracts 1.
  if (selected.empty() && cursor >= 0) selected.push_back(cursor + 1);
  for (int recno : selected) {
    if (recno - 1 < table->rowCount()) {
      selection->select(table->model()->index(recno - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  if (cursor >= 0 && cursor < table->rowCount() && grid.SelectedIndex() < table->columnCount()) {
    // NoUpdate moves the current cell without changing the rows just selected.
    selection->setCurrentIndex(table->model()->index(cursor, grid.SelectedIndex()), QItemSelectionModel::NoUpdate);
    table->scrollTo(table->model()->index(cursor, grid.SelectedIndex()));
  }
}

void FormWindow::FocusChanged(QWidget* now) {
  // Ignored are the focus Refresh sets itself, a window that is ending, the focus leaving the
  // application (null) and widgets of other windows.
  if (syncing_ != 0 || ending_ || now == nullptr || now->window() != this || !FormAlive()) return;
  ui::Control* c = ControlOf(now);
  if (c == nullptr || c == form_.ActiveControl() || !c->CanFocus()) return;
  Dispatch([c] { c->SetFocus(); });
}

// Decides whether a key belongs to the model or to the widget. True means the model has had it and
// Qt must not process it further; false leaves it to the widget.
bool FormWindow::RouteKey(QKeyEvent& event, ui::Control* control) {
  const ui::Key key = ModelKey(event.key());
  if (key == ui::Key::kNone) return false;
  const Qt::KeyboardModifiers mods = event.modifiers();
  const ui::Shift shift{.shift = (mods & Qt::ShiftModifier) != 0 || event.key() == Qt::Key_Backtab,
                        .ctrl = (mods & Qt::ControlModifier) != 0,
                        .alt = (mods & Qt::AltModifier) != 0};
  if (shift.alt) return false;  // Alt+letter is the captions' accelerator, the widgets' own
  const int code = static_cast<int>(key);
  const bool typed = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || key == ui::Key::kBackspace;
  const bool pressable = dynamic_cast<ui::TButton*>(control) != nullptr;
  bool routed = false;
  // Tested before typing, so that with Ctrl held a letter goes to the model: Ctrl+A would also
  // count as typed.
  if (key == ui::Key::kTab || key == ui::Key::kEscape || (key >= ui::Key::kF1 && key <= ui::Key::kF12) || shift.ctrl) {
    routed = true;  // focus moves, closing keys and the menus' shortcuts are the model's
  } else if (typed) {
    routed = false;  // typing belongs to the widget, which tells the model what it now holds
  } else if (key == ui::Key::kEnter) {
    // Enter presses a focused button, unless the window's key preview takes it (it moves on).
    if (pressable && !form_.KeyPreview()) {
      auto* button = static_cast<ui::TButton*>(control);
      Dispatch([button] { button->Click(); });
      return true;
    }
    routed = true;
  } else if (pressable || dynamic_cast<ui::TButtonControl*>(control) != nullptr) {
    routed = false;  // Space presses it, as the widget does
  } else if (dynamic_cast<ui::TDBGrid*>(control) != nullptr) {
    routed = true;  // the cursor keys, Space and Insert/Delete of a grid
  } else if (key == ui::Key::kUp || key == ui::Key::kDown) {
    // In a combo box or spin box these keys go to the model; in other controls, such as a memo,
    // the widget moves its own cursor.
    routed = dynamic_cast<ui::TComboBox*>(control) != nullptr || dynamic_cast<ui::TSpinEdit*>(control) != nullptr;
  } else if (key == ui::Key::kInsert || key == ui::Key::kDelete) {
    // In an edit these keys change the text, so the model gets them only when no control is
    // concerned.
    routed = control == nullptr;
  }
  if (!routed) return false;
  Dispatch([&] {
    // The model's focus is brought to the control the key was pressed in before the key is
    // handled.
    if (control != nullptr && control != form_.ActiveControl() && control->CanFocus()) control->SetFocus();
    form_.PressKey(key, shift);
  });
  return true;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (ending_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (!FormAlive()) break;
      auto* key = static_cast<QKeyEvent*>(event);
      // Qt hands a key that a widget ignores on to its parent, so one may arrive at the window
      // itself, which has no control. The form's active control stands in.
      ui::Control* control = watched == this ? form_.ActiveControl() : ControlOf(watched);
      if (RouteKey(*key, control)) return true;
      break;
    }
    case QEvent::ShortcutOverride: {
      // Keys the model answers must reach the filter as key presses, not as the widgets'
      // own shortcuts (a line edit's Ctrl+... or the dialog's Esc).
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape || (key->modifiers() & Qt::ControlModifier) != 0) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (!FormAlive()) break;
      auto* grid = dynamic_cast<ui::TDBGrid*>(ControlOf(watched));
      auto* table = grid == nullptr ? nullptr : qobject_cast<QTableWidget*>(WidgetOf(*grid));
      // The table widget is filtered as well and leads to the same grid, but only presses on its
      // viewport have coordinates that indexAt understands.
      if (table == nullptr || watched != table->viewport()) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      const QModelIndex at = table->indexAt(mouse->position().toPoint());
      table->setFocus(Qt::MouseFocusReason);
      // A press below the last row only gives the grid the focus; it is kept from the table, which
      // would otherwise change its selection.
      if (!at.isValid()) return true;
      const Qt::KeyboardModifiers mods = mouse->modifiers();
      const ui::Shift shift{.shift = (mods & Qt::ShiftModifier) != 0, .ctrl = (mods & Qt::ControlModifier) != 0};
      const bool twice = event->type() == QEvent::MouseButtonDblClick;
      Dispatch([&] {
        if (!grid->Focused() && grid->CanFocus()) grid->SetFocus();
        if (at.column() < grid->ColumnCount()) grid->SetSelectedIndex(at.column());
        if (twice) {
          // Table rows count from 0 and the model's from 1. Qt has sent an ordinary press before
          // the double click, so the row has been clicked once already; this click carries no
          // modifiers.
          grid->ClickRow(at.row() + 1);
          grid->DoubleClick();
        } else {
          grid->ClickRow(at.row() + 1, shift);
        }
      });
      // Keeps the press from the table's own selection; RefreshGrid has already shown the model's.
      return true;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // When EndIfDone is already closing the window, or the form is gone or hidden, there is nothing
  // to ask and the event is simply accepted.
  if (!ending_ && FormAlive() && form_.Visible()) {
    Dispatch([this] { form_.Close(); });
    // The window goes in any case, so a modal form that Close left without a result is given
    // kCancel and whoever waits for it gets an answer.
    if (form_.Modal() && form_.ModalResult() == ui::ModalResult::kNone) form_.SetModalResult(ui::ModalResult::kCancel);
    EndIfDone();
  }
  event->accept();
}

// QDialog's own reject would finish the dialog directly; going through close() lets closeEvent ask
// the form and settle its modal result first.
void FormWindow::reject() {
  // Esc reaches the model as a key; what is left here is the window manager closing it.
  close();
}

}  // namespace frontends::qt
