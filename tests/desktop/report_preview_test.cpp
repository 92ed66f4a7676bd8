// The report preview of the desktop: a report opens as its PDF pages, a person pages
// through them, zooms, prints them through the program's printer set-up, and closes.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "frontends/qt/report_preview.h"
#include "platform/db/dataset.h"
#include "platform/report/pdf_renderer.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "tests/desktop/desktop_test_support.h"
#include "tests/platform/report/report_test_support.h"
#include "tests/support/pdf_words.h"
#include "tests/support/temp_directory.h"

namespace frontends::qt {
namespace {

namespace ui = platform::ui;
namespace db = platform::db;
namespace report = platform::report;

// A report of 25 suppliers, 10 lines a page: a header line, 8 details, a footer line with
// the page number; 4 pages (8 + 8 + 8 + 1).
class ReportPreviewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQt(); }

  ReportPreviewTest() {
    std::vector<std::vector<platform::sys::Variant>> rows;
    for (int i = 1; i <= 25; ++i) rows.push_back({platform::sys::Variant("Fornecedor" + std::to_string(i))});
    report::testing::Fill(dados_, {{"NOME", db::FieldType::kText}}, rows);
    relatorio_.SetPageWidth(60);
    relatorio_.SetPageLength(10);
    relatorio_.SetReportTitle("Cheques emitidos");
    relatorio_.SetDataSet(&dados_);
    relatorio_.PageHeader().AddLabel("Titulo", "Cheques emitidos", {.line = 0, .left = 0, .width = 30});
    relatorio_.Detail().AddDataField("Nome", "NOME", {.line = 0, .left = 2, .width = 30});
    relatorio_.PageFooter().AddSystemData("Pagina", report::SystemData::Data::kPageNumber,
                                          {.line = 0, .left = 50, .width = 10});
  }

  // Previews the report; `person` works in the preview window once it is on screen.
  void Preview(const std::function<void(ReportPreviewWindow&)>& person) {
    bool shown = false;
    frontend_.OnDialogShown = [&](QDialog& dialog) {
      if (dialog.objectName() == "PrinterSetup") {
        printer_setup_(dialog);
        return;
      }
      auto* window = dynamic_cast<ReportPreviewWindow*>(&dialog);
      ASSERT_NE(window, nullptr) << dialog.objectName().toStdString();
      shown = true;
      window->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000));
      person(*window);
      if (window->isVisible()) window->reject();
    };
    EXPECT_TRUE(report::PreviewReport(relatorio_, app_));
    EXPECT_TRUE(shown);
  }

  static QToolButton* Button(ReportPreviewWindow& window, const char* name) {
    auto* b = window.findChild<QToolButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  static QString PageLabel(ReportPreviewWindow& window) { return window.findChild<QLabel*>("Pagina")->text(); }

  QtFrontend frontend_;
  ui::Application app_{frontend_};
  db::Dataset dados_;
  report::Report relatorio_{nullptr, "Relatorio"};
  std::function<void(QDialog&)> printer_setup_ = [](QDialog& dialog) { dialog.reject(); };
};

TEST_F(ReportPreviewTest, OpensOnTheFirstOfTheReportsPagesWithItsWords) {
  Preview([&](ReportPreviewWindow& window) {
    EXPECT_EQ(window.windowTitle(), "Cheques emitidos");
    EXPECT_NE(window.findChild<QPdfView*>("Pages"), nullptr);
    ASSERT_EQ(window.PageCount(), 4);
    EXPECT_EQ(window.CurrentPage(), 0);
    EXPECT_EQ(PageLabel(window), QString::fromUtf8("Página 1 de 4"));
    const QString first = window.PageText(0);
    for (const char* word : {"Cheques emitidos", "Fornecedor1", "Fornecedor8"}) EXPECT_TRUE(first.contains(word)) << word;
    EXPECT_FALSE(first.contains("Fornecedor9"));
    EXPECT_TRUE(window.PageText(3).contains("Fornecedor25"));
    EXPECT_TRUE(window.PageText(3).contains("4"));  // its page number in the footer
    // The viewer draws the page a moment later: its text shows as dark pixels.
    EXPECT_TRUE(testing::WaitForInk(*window.findChild<QPdfView*>("Pages")));
    testing::SaveScreenshot(window, "visualizacao_relatorio");
  });
}

TEST_F(ReportPreviewTest, PagesGoForwardAndBackWithinTheDocument) {
  Preview([&](ReportPreviewWindow& window) {
    struct Step {
      const char* button;
      int page;  // from 0, after the click
    };
    const Step steps[] = {
        {"Proxima", 1}, {"Proxima", 2}, {"Ultima", 3},
        {"Anterior", 2}, {"Primeira", 0},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.button);
      QTest::mouseClick(Button(window, step.button), Qt::LeftButton);
      EXPECT_EQ(window.CurrentPage(), step.page);
      EXPECT_EQ(PageLabel(window), QString::fromUtf8("Página %1 de 4").arg(step.page + 1));
    }
    // At either end the buttons that lead out of the document are off, and going past stays.
    EXPECT_FALSE(Button(window, "Anterior")->isEnabled());
    EXPECT_FALSE(Button(window, "Primeira")->isEnabled());
    window.GoToPage(-3);
    EXPECT_EQ(window.CurrentPage(), 0);
    window.GoToPage(99);
    EXPECT_EQ(window.CurrentPage(), 3);
    EXPECT_FALSE(Button(window, "Proxima")->isEnabled());
    EXPECT_FALSE(Button(window, "Ultima")->isEnabled());
    // Page Down is the next page, as on the button's shortcut.
    window.GoToPage(1);
    QTest::keyClick(&window, Qt::Key_PageDown);
    // A button's shortcut presses it as a click would show it: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.CurrentPage() == 2; }, 2000));
  });
}

TEST_F(ReportPreviewTest, ZoomsInStepsWithinItsLimitsAndFitsTheWidth) {
  Preview([&](ReportPreviewWindow& window) {
    auto* zoom = window.findChild<QLabel*>("Zoom");
    window.SetZoom(1.0);
    EXPECT_EQ(zoom->text(), "100%");
    QTest::mouseClick(Button(window, "Aumentar"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.25);
    EXPECT_EQ(zoom->text(), "125%");
    QTest::mouseClick(Button(window, "Diminuir"), Qt::LeftButton);
    QTest::mouseClick(Button(window, "Diminuir"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window.Zoom(), 0.8);
    window.SetZoom(100.0);
    EXPECT_DOUBLE_EQ(window.Zoom(), 4.0);  // the largest zoom
    window.SetZoom(0.0);
    EXPECT_DOUBLE_EQ(window.Zoom(), 0.25);  // the smallest
    // Fitted to the width, then the whole page in view: this page is wider than it is tall
    // in proportion to the viewer, so the whole page is no larger than the width's fit.
    auto* view = window.findChild<QPdfView*>("Pages");
    QTest::mouseClick(Button(window, "Largura"), Qt::LeftButton);
    EXPECT_EQ(view->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    const double across = window.Zoom();
    EXPECT_EQ(zoom->text(), QString::number(qRound(across * 100)) + "%");
    QTest::mouseClick(Button(window, "PaginaInteira"), Qt::LeftButton);
    EXPECT_EQ(view->zoomMode(), QPdfView::ZoomMode::FitInView);
    EXPECT_LE(window.Zoom(), across);
  });
}

TEST_F(ReportPreviewTest, PrintsThroughThePrinterSetUpAndStaysOpen) {
  kelto::testing::TempDirectory dir;
  const std::string pdf = (dir.path() / "cheques.pdf").string();
  int asked = 0;
  printer_setup_ = [&](QDialog& dialog) {
    ++asked;
    bool pages_told = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) pages_told |= label->text() == QString::fromUtf8("4 página(s)");
    EXPECT_TRUE(pages_told);
    auto* file = dialog.findChild<QRadioButton*>("File");
    QTest::mouseClick(file, Qt::LeftButton, {}, QPoint(6, file->height() / 2));
    QTest::keyClicks(dialog.findChild<QLineEdit*>("FileName"), QString::fromStdString(pdf));
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
  const auto answer_file = printer_setup_;
  // Cancelled first (Ctrl+P), the set-up prints nothing; then printed into a file.
  printer_setup_ = [&](QDialog& dialog) {
    ++asked;
    dialog.reject();
  };
  Preview([&](ReportPreviewWindow& window) {
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 2000));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    printer_setup_ = answer_file;
    QTest::mouseClick(Button(window, "Imprimir"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_EQ(asked, 2);
  const kelto::testing::PdfText printed = kelto::testing::ReadPdfWords(pdf);
  EXPECT_EQ(printed.page_sizes.size(), 4u);
  int fornecedores = 0;
  for (const auto& word : printed.words) fornecedores += word.text.rfind("Fornecedor", 0) == 0 ? 1 : 0;
  EXPECT_EQ(fornecedores, 25);
}

TEST_F(ReportPreviewTest, AReportWithoutAPdfShowsItsText) {
  QString pages;
  frontend_.OnDialogShown = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "ReportPreview");
    pages = dialog.findChild<QPlainTextEdit*>("Pages")->toPlainText();
    dialog.reject();
  };
  app_.PreviewReport(ui::ReportPreview{.title = "Log", .text = "linha 1\nlinha 2", .pdf = "", .print = nullptr});
  EXPECT_EQ(pages, "linha 1\nlinha 2");
}

}  // namespace
}  // namespace frontends::qt
