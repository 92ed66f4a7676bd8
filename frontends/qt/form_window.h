// One window of the form model on screen: a Qt dialog holding a widget for every control
// of the form, kept in step with the model both ways. A person's clicks, keys and typing
// become the model's own actions (the same ones the form driver plays), and after each of
// them every widget is brought back in line with what the model now says.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/form.h"

class QMenu;
class QMenuBar;
class QTableWidget;

namespace platform::ui {
class Application;
class Control;
class TDBGrid;
class TPopupMenu;
}  // namespace platform::ui

namespace frontends::qt {

class DesignedLayout;

class FormWindow : public QDialog {
 public:
  // Builds the widgets of `form`. The form must outlive the window, or be one the
  // application owns (the window then closes when it notices the form is gone).
  explicit FormWindow(platform::ui::Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  platform::ui::Form& form() const { return form_; }

  // Brings every widget in line with the model: texts, captions, checks, items, grid rows,
  // enabled, visible, hints, cursors and the focused control. Closes the window when the
  // model has ended its modal run.
  void Refresh();

  // The widget showing `control`, or null for a control the window does not show.
  QWidget* WidgetOf(const platform::ui::Control& control) const;
  // The same, by the control's name (without case).
  QWidget* WidgetNamed(const QString& name) const;
  // Every control of the form with the widget that shows it.
  const std::map<const platform::ui::Control*, QWidget*>& Widgets() const { return widgets_; }
  // How many screen pixels one pixel of the design takes: the height of this window's font
  // over the 13 pixels of the font the forms were designed with, never below 1.
  double DesignScale() const { return scale_; }
  // The menu bar holding the form's pop-up menu, or null when the form has none.
  QMenuBar* MenuBar() const { return menu_bar_; }

  // Runs `work` as the event loop of the model's windows does: an exception that escapes
  // is handed to the application (the library's error window), the hourglass shows while
  // it runs, and the widgets are refreshed afterwards.
  void Dispatch(const std::function<void()>& work);

  // True while the form is still alive (see the constructor).
  bool FormAlive() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QWidget* Build(platform::ui::Control& control, QWidget* parent);
  void BuildChildren(const std::vector<platform::ui::Control*>& controls, QWidget* container, bool horizontal);
  // Builds `controls` into `container` at their designed places (see DesignedLayout);
  // `background`, when given, fills the container under them.
  DesignedLayout* BuildDesigned(const std::vector<platform::ui::Control*>& controls, QWidget* container, QSize designed,
                                QWidget* background = nullptr);
  void RefreshControl(platform::ui::Control& control, QWidget* widget);
  void RefreshGrid(platform::ui::TDBGrid& grid, QTableWidget* table);
  void FillMenu(QMenu& menu, platform::ui::TPopupMenu& popup);
  void FocusChanged(QWidget* now);
  platform::ui::Control* ControlOf(const QObject* widget) const;
  bool RouteKey(QKeyEvent& event, platform::ui::Control* control);
  void EndIfDone();

  platform::ui::Form& form_;
  platform::ui::Application& app_;
  bool modeless_check_;
  double scale_ = 1.0;
  std::map<const platform::ui::Control*, QWidget*> widgets_;
  std::map<const QObject*, platform::ui::Control*> controls_;
  QMenuBar* menu_bar_ = nullptr;
  int syncing_ = 0;  // >0 while the window writes to its widgets: their signals are not the person's
  bool ending_ = false;
};

}  // namespace frontends::qt
