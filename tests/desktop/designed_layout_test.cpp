// Windows laid out by their design: a control with designed bounds sits at them (times the
// window's scale), aligned controls stack along their edges and close up when one hides,
// and a window whose controls are not all designed keeps the flowing layout.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <cmath>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "tests/desktop/desktop_test_support.h"

namespace frontends::qt {
namespace {

namespace ui = platform::ui;

// A 400 x 300 window: a tool bar (30 high) and a panel (40 high) along the top, a memo
// filling the rest, and a label placed on its own at the bottom right.
class Desenhada : public ui::Form {
 public:
  explicit Desenhada(ui::Component* owner)
      : Form(owner, "F_Desenhada", "Desenhada"),
        ToolBar1(this, "ToolBar1"),
        B_OK(this, "B_OK", "&OK"),
        Panel1(this, "Panel1"),
        Label1(this, "Label1", "Nome:"),
        Edit1(this, "Edit1"),
        Memo1(this, "Memo1"),
        Label_Total(this, "Label_Total", "Total") {
    SetClientSize(400, 300);
    ToolBar1.SetAlign(ui::Align::kTop);
    ToolBar1.SetBounds(0, 0, 400, 30);
    B_OK.SetParent(&ToolBar1);
    B_OK.SetBounds(4, 3, 75, 24);
    B_OK.SetModalResult(ui::ModalResult::kOk);
    Panel1.SetAlign(ui::Align::kTop);
    Panel1.SetBounds(0, 30, 400, 40);
    Label1.SetParent(&Panel1);
    Label1.SetBounds(8, 12, 40, 17);
    Edit1.SetParent(&Panel1);
    Edit1.SetBounds(52, 8, 200, 23);
    Memo1.SetAlign(ui::Align::kClient);
    Label_Total.SetBounds(340, 276, 52, 17);
  }

  ui::TToolBar ToolBar1;
  ui::TButton B_OK;
  ui::TPanel Panel1;
  ui::TLabel Label1;
  ui::TEdit Edit1;
  ui::TMemo Memo1;
  ui::TLabel Label_Total;
};

class DesignedLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQt(); }

  // A designed length on screen: `pixels` times the window's scale, rounded.
  static int On(const FormWindow& window, int pixels) {
    return static_cast<int>(std::lround(pixels * window.DesignScale()));
  }
  static QRect On(const FormWindow& window, int left, int top, int width, int height) {
    return QRect(On(window, left), On(window, top), On(window, width), On(window, height));
  }

  ui::ModalResult Run(ui::Form& form, const std::function<void(FormWindow&)>& clerk) {
    frontend_.OnWindowShown = [&](FormWindow& window) {
      clerk(window);
      if (window.isVisible()) window.close();
    };
    return form.ShowModal();
  }

  QtFrontend frontend_;
  ui::Application app_{frontend_};
};

TEST_F(DesignedLayoutTest, ControlsSitAtTheirDesignedPlacesTimesTheScale) {
  Desenhada form(&app_);
  Run(form, [&](FormWindow& window) {
    testing::ExpectRendersEveryControl(window);
    EXPECT_GE(window.DesignScale(), 1.0);
    QWidget* client = window.findChild<QWidget*>("ClientArea");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), On(window, 0, 0, 400, 300).size());
    struct Case {
      const char* control;
      QRect designed;  // in its container, unscaled
    };
    const Case cases[] = {
        {"ToolBar1", QRect(0, 0, 400, 30)},     // along the top, the window's whole width
        {"B_OK", QRect(4, 3, 75, 24)},          // in the tool bar
        {"Panel1", QRect(0, 30, 400, 40)},      // under the tool bar
        {"Label1", QRect(8, 12, 40, 17)},       // in the panel
        {"Edit1", QRect(52, 8, 200, 23)},       // in the panel, right of its label
        {"Memo1", QRect(0, 70, 400, 230)},      // what the two leave
        {"Label_Total", QRect(340, 276, 52, 17)},  // on its own
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.control);
      QWidget* w = window.WidgetNamed(c.control);
      ASSERT_NE(w, nullptr);
      const QRect want = On(window, c.designed.x(), c.designed.y(), c.designed.width(), c.designed.height());
      // Rounding each edge apart may leave the filled control one pixel off the sum.
      EXPECT_EQ(w->geometry().topLeft(), want.topLeft());
      EXPECT_NEAR(w->width(), want.width(), 1);
      EXPECT_NEAR(w->height(), want.height(), 1);
    }
  });
}

TEST_F(DesignedLayoutTest, AlignedControlsCloseUpWhenOneHidesAndFollowTheWindowsSize) {
  Desenhada form(&app_);
  Run(form, [&](FormWindow& window) {
    QWidget* memo = window.WidgetNamed("Memo1");
    QWidget* client = window.findChild<QWidget*>("ClientArea");
    form.Panel1.SetVisible(false);
    window.Refresh();
    client->layout()->activate();
    EXPECT_EQ(memo->y(), On(window, 30));  // straight under the tool bar
    EXPECT_NEAR(memo->height(), client->height() - On(window, 30), 1);

    window.resize(window.width() + 100, window.height() + 50);
    client->layout()->activate();
    EXPECT_EQ(window.WidgetNamed("ToolBar1")->width(), client->width());
    EXPECT_EQ(memo->width(), client->width());
    EXPECT_NEAR(memo->height(), client->height() - On(window, 30), 1);
    // A control placed on its own keeps its place.
    EXPECT_EQ(window.WidgetNamed("Label_Total")->pos(), On(window, 340, 276, 1, 1).topLeft());
  });
}

TEST_F(DesignedLayoutTest, AGroupKeepsItsTitleAboveItsAlignedControls) {
  ui::Form form(&app_, "F_Grupo", "Grupo");
  form.SetClientSize(300, 200);
  ui::TPanel GroupBox1(&form, "GroupBox1", "Títulos");
  ui::TMemo Memo1(&form, "Memo1");
  Memo1.SetParent(&GroupBox1);
  GroupBox1.SetAlign(ui::Align::kClient);
  Memo1.SetAlign(ui::Align::kClient);
  Run(form, [&](FormWindow& window) {
    testing::ExpectRendersEveryControl(window);
    auto* title = window.WidgetNamed("GroupBox1")->findChild<QLabel*>("caption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString::fromUtf8("Títulos"));
    EXPECT_TRUE(title->alignment() & Qt::AlignTop);
    // The memo starts under the title's line and fills the rest of the group.
    QWidget* memo = window.WidgetNamed("Memo1");
    EXPECT_GE(memo->y(), title->fontMetrics().height());
    EXPECT_EQ(memo->y() + memo->height(), window.WidgetNamed("GroupBox1")->height());
  });
}

TEST_F(DesignedLayoutTest, AWindowWithAnUndesignedControlFlowsAsBefore) {
  Desenhada form(&app_);
  ui::TCheckBox solta(&form, "Check_Solta", "Sem lugar");  // no bounds, no alignment
  Run(form, [&](FormWindow& window) {
    EXPECT_EQ(window.findChild<QWidget*>("ClientArea"), nullptr);
    testing::ExpectRendersEveryControl(window);
    // The panel's own controls are all designed: inside it they still sit at their places.
    EXPECT_EQ(window.WidgetNamed("Edit1")->pos(), On(window, 52, 8, 1, 1).topLeft());
  });
}

// Buttons the library leaves without a caption (a search button beside a code, the cheque
// window's query button) must still show something to press: the hint, in lines that fit
// the button, or "…" without one.
TEST_F(DesignedLayoutTest, AButtonWithoutACaptionShowsItsHintOrAnEllipsis) {
  ui::Form form(&app_, "F_Botoes", "Botões");
  form.SetClientSize(300, 120);
  ui::TSpeedButton b_conta(&form, "b_conta", "");
  ui::TButton b_executa(&form, "b_executa", "");
  ui::TButton b_largo(&form, "b_largo", "");
  ui::TButton b_sair(&form, "b_sair", "&Sair");
  b_conta.SetBounds(8, 8, 23, 23);
  b_executa.SetBounds(40, 8, 78, 79);
  b_executa.SetHint("Executa a consulta");
  b_largo.SetBounds(130, 8, 160, 25);
  b_largo.SetHint("Executa a consulta");
  b_sair.SetBounds(130, 40, 80, 25);
  Run(form, [&](FormWindow& window) {
    auto text = [&](const char* name) { return qobject_cast<QAbstractButton*>(window.WidgetNamed(name))->text(); };
    EXPECT_EQ(text("b_conta"), QString::fromUtf8("…"));
    EXPECT_EQ(text("b_sair"), "&Sair");  // a caption is shown as given
    EXPECT_EQ(text("b_largo"), "Executa a consulta");  // room for the hint on one line
    // Too narrow for one line: the hint's words, broken into lines that each fit.
    const QString executa = text("b_executa");
    EXPECT_TRUE(executa.contains('\n')) << executa.toStdString();
    EXPECT_EQ(QString(executa).replace('\n', ' '), "Executa a consulta");
    QWidget* w = window.WidgetNamed("b_executa");
    for (const QString& line : executa.split('\n')) {
      EXPECT_LE(w->fontMetrics().horizontalAdvance(line), w->width()) << line.toStdString();
    }
  });
}

}  // namespace
}  // namespace frontends::qt
