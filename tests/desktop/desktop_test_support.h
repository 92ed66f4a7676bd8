// What the desktop tests share: the Qt application (offscreen unless a display is
// given), the check that a window shows every control its form declares as the form
// says, waiting for a viewer to draw, and the screenshots of the windows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "frontends/qt/form_window.h"
#include "frontends/qt/qt_frontend.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"

namespace frontends::qt::testing {

inline QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// The QApplication of the tests; without a display they draw offscreen.
inline void EnsureQt() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QtFrontend::EnsureApplication();
}

// Every control of the window's form has its widget, showing what the model holds.
inline void ExpectRendersEveryControl(const FormWindow& window) {
  namespace ui = platform::ui;
  const ui::Form& form = window.form();
  EXPECT_EQ(window.windowTitle(), Q(form.Caption()));
  EXPECT_EQ(window.MenuBar() != nullptr, form.PopupMenu() != nullptr) << form.Name();
  for (ui::Control* c : form.Controls()) {
    QWidget* w = window.WidgetOf(*c);
    const std::string where = form.Name() + "." + c->Name();
    if (w == nullptr) {
      ADD_FAILURE() << where << " has no widget";
      continue;
    }
    EXPECT_EQ(w->objectName(), Q(c->Name())) << where;
    EXPECT_EQ(w->isVisible(), c->Showing()) << where;
    EXPECT_EQ(w->isEnabled(), c->EffectivelyEnabled()) << where;
    EXPECT_EQ(w->toolTip(), Q(c->Hint())) << where;
    if (auto* label = dynamic_cast<ui::TLabel*>(c)) {
      QString caption = Q(label->Caption());
      caption.replace("&&", "\x01").remove('&').replace("\x01", "&");  // the accelerator mark is not shown
      EXPECT_EQ(static_cast<QLabel*>(w)->text(), caption) << where;
    } else if (auto* button = dynamic_cast<ui::TButton*>(c)) {
      // A button without a caption shows its hint or "…" (designed_layout_test holds which).
      if (button->Caption().empty()) {
        EXPECT_FALSE(static_cast<QAbstractButton*>(w)->text().isEmpty()) << where;
      } else {
        EXPECT_EQ(static_cast<QAbstractButton*>(w)->text(), Q(button->Caption())) << where;
      }
    } else if (auto* check = dynamic_cast<ui::TButtonControl*>(c)) {
      EXPECT_EQ(static_cast<QAbstractButton*>(w)->text(), Q(check->Caption())) << where;
      EXPECT_EQ(static_cast<QAbstractButton*>(w)->isChecked(), check->Checked()) << where;
    } else if (auto* edit = dynamic_cast<ui::TEdit*>(c); edit != nullptr && dynamic_cast<ui::TSpinEdit*>(c) == nullptr) {
      EXPECT_EQ(static_cast<QLineEdit*>(w)->text(), Q(edit->DisplayText())) << where;
    } else if (auto* memo = dynamic_cast<ui::TMemo*>(c)) {
      EXPECT_EQ(static_cast<QPlainTextEdit*>(w)->toPlainText().split('\n').size(),
                std::max<qsizetype>(1, static_cast<qsizetype>(memo->Lines().size())))
          << where;
    } else if (auto* combo = dynamic_cast<ui::TComboBox*>(c)) {
      EXPECT_EQ(static_cast<QComboBox*>(w)->count(), static_cast<int>(combo->Items().size())) << where;
      EXPECT_EQ(static_cast<QComboBox*>(w)->currentIndex(), combo->ItemIndex()) << where;
    } else if (auto* grid = dynamic_cast<ui::TDBGrid*>(c)) {
      auto* table = static_cast<QTableWidget*>(w);
      EXPECT_EQ(table->columnCount(), grid->ColumnCount()) << where;
      EXPECT_EQ(table->rowCount(), static_cast<int>(grid->RowsText().size())) << where;
    }
  }
}

// Waits until `widget` shows something dark enough to be text (a viewer that draws its
// pages a moment after it shows), at most `ms` milliseconds. True when it does.
inline bool WaitForInk(QWidget& widget, int ms = 5000) {
  return QTest::qWaitFor(
      [&] {
        const QImage image = widget.grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
          for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 64) return true;
          }
        }
        return false;
      },
      ms);
}

// Writes a PNG of the window to the tests' screenshot folder as NAME.png.
inline void SaveScreenshot(QWidget& window, const QString& name) {
  const QString dir = QString::fromUtf8(KELTO_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  const QString path = dir + "/" + name + ".png";
  EXPECT_TRUE(window.grab().save(path, "PNG")) << path.toStdString();
}

}  // namespace frontends::qt::testing
