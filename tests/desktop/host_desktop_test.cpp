// keltohost's desktop: its main window and every screen behind it open on screen and show
// every control their forms declare, a clerk sends demo batch 1, loads the bank's return of
// it and selects rows, and boletos open in the report preview, all through real widget
// events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/qt/report_preview.h"
#include "host/desktop_windows.h"
#include "host/host_program.h"
#include "platform/ui/db_grid.h"
#include "tests/desktop/desktop_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_directory.h"

namespace frontends::qt {
namespace {

namespace ui = platform::ui;
using testing::EnsureQt;

class HostDesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQt(); }

  HostDesktopTest() {
    host::SetDesktopFrontendFactory([this](const std::optional<ui::PrinterChoice>& printer) {
      auto frontend = std::make_unique<QtFrontend>();
      frontend->SetPrinter(printer);
      frontend->OnWindowShown = [this](FormWindow& window) { Shown(window); };
      frontend->OnDialogShown = [this](QDialog& dialog) { Answer(dialog); };
      return frontend;
    });
    EXPECT_EQ(Host({"init", "--demo"}), 0) << err_;
  }
  ~HostDesktopTest() override { host::SetDesktopFrontendFactory(nullptr); }

  int Host(std::vector<std::string> args) {
    args.insert(args.begin(), {"--db", db_.string(), "--clock", "2026-12-14 09:00:00"});
    std::ostringstream out;
    std::ostringstream err;
    const int status = host::RunHost(args, out, err);
    err_ = err.str();
    return status;
  }

  // Every window is checked against its form as soon as it is on screen, then worked in by
  // the clerk's steps for it; a window nobody expected fails the test and is closed.
  void Shown(FormWindow& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
    const std::string name = window.form().Name();
    shown_.push_back(name);
    testing::ExpectRendersEveryControl(window);
    const auto step = clerk_.find(name);
    if (step != clerk_.end()) {
      step->second(window);
    } else {
      ADD_FAILURE() << "unexpected window " << name;
    }
    if (window.isVisible()) window.close();
  }

  // Message boxes: the text is kept and the first button (Yes, or OK) pressed. Other
  // dialogs go to `dialogs_` when a test expects them.
  void Answer(QDialog& dialog) {
    if (dialogs_ && dialogs_(dialog)) return;
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      messages_.push_back(box->text().toStdString());
      QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
    dialog.reject();
  }

  static void Press(FormWindow& window, const char* button) {
    auto* b = qobject_cast<QAbstractButton*>(window.WidgetNamed(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The texts of a table's column, top to bottom.
  static std::vector<std::string> Column(QTableWidget& table, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < table.rowCount(); ++r) texts.push_back(table.item(r, column)->text().toStdString());
    return texts;
  }

  static void ClickRow(QTableWidget& table, int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, mods, table.visualRect(table.model()->index(row, 0)).center());
  }

  kelto::testing::TempDirectory dir_;
  std::filesystem::path db_ = dir_.path() / "db";
  std::string err_;
  std::map<std::string, std::function<void(FormWindow&)>> clerk_;
  std::vector<std::string> shown_;
  std::vector<std::string> messages_;
  std::function<bool(QDialog&)> dialogs_;  // true when it answered the dialog
};

TEST_F(HostDesktopTest, EveryScreenOfTheMainWindowOpensAndShowsItsControls) {
  // (the payment send and the return are pictured with their data by the clerk's test)
  const auto close_with_screenshot = [](const char* png) {
    return [png](FormWindow& window) {
      if (png != nullptr) testing::SaveScreenshot(window, png);
      Press(window, "B_Sair");
    };
  };
  clerk_["F_Envio_Pagamento"] = close_with_screenshot(nullptr);
  clerk_["F_Retorno_Host"] = close_with_screenshot(nullptr);
  clerk_["F_Boletos_Host"] = close_with_screenshot("boletos");
  clerk_["F_Duplicatas_Host"] = close_with_screenshot("duplicatas");
  // The library's own workspaces, opened from the same menu.
  clerk_["F_Impressao_Cheque_Solveri"] = close_with_screenshot("cheques");
  clerk_["F_Instrucao_Titulo"] = close_with_screenshot("instrucao");
  clerk_["F_Principal"] = [&](FormWindow& window) {
    testing::SaveScreenshot(window, "principal");
    for (const char* button : {"B_Pagamento", "B_Retorno", "B_Boletos", "B_Duplicatas", "B_Cheques", "B_Instrucao"}) {
      Press(window, button);
    }
    // The menu's shortcuts open the same screens: F3 is the return.
    QTest::keyClick(&window, Qt::Key_F3);
    Press(window, "B_Sair");
  };
  EXPECT_EQ(Host({"desktop"}), 0) << err_;
  EXPECT_EQ(shown_, (std::vector<std::string>{"F_Principal", "F_Envio_Pagamento", "F_Retorno_Host", "F_Boletos_Host",
                                              "F_Duplicatas_Host", "F_Impressao_Cheque_Solveri", "F_Instrucao_Titulo",
                                              "F_Retorno_Host"}));
}

TEST_F(HostDesktopTest, BoletosPrintedToThePreviewShowTheirPagesAndStampNothing) {
  std::vector<std::string> dialogs;
  dialogs_ = [&](QDialog& dialog) {
    dialogs.push_back(dialog.objectName().toStdString());
    if (dialog.objectName() == "PrinterSetup") {
      // The preview is the set-up's first choice.
      EXPECT_TRUE(dialog.findChild<QRadioButton*>("Preview")->isChecked());
      QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      return true;
    }
    if (auto* preview = dynamic_cast<ReportPreviewWindow*>(&dialog)) {
      // Three titles of invoice 1, a form each; the first title's amount and the payer's town.
      EXPECT_EQ(preview->PageCount(), 3);
      EXPECT_TRUE(preview->PageText(0).contains("1.234,56"));
      EXPECT_TRUE(preview->PageText(0).contains("Campinas"));
      EXPECT_TRUE(testing::WaitForInk(*preview->findChild<QWidget*>("Pages")));
      testing::SaveScreenshot(*preview, "visualizacao");
      QTest::mouseClick(preview->findChild<QToolButton*>("Fechar"), Qt::LeftButton);
      return true;
    }
    return false;
  };
  clerk_["F_Principal"] = [](FormWindow& window) {
    Press(window, "B_Boletos");
    Press(window, "B_Sair");
  };
  clerk_["F_Boletos_Host"] = [](FormWindow& window) {
    Press(window, "B_Imprimir");
    // Only previewed: no title is stamped as printed.
    const QString situacao = qobject_cast<QPlainTextEdit*>(window.WidgetNamed("Memo_Situacao"))->toPlainText();
    EXPECT_TRUE(situacao.contains(QString::fromUtf8("Título 000123/1: boleto , situação A"))) << situacao.toStdString();
    Press(window, "B_Sair");
  };
  EXPECT_EQ(Host({"desktop"}), 0) << err_;
  EXPECT_EQ(dialogs, (std::vector<std::string>{"PrinterSetup", "ReportPreview"}));
}

TEST_F(HostDesktopTest, AClerkSendsBatchOneLoadsItsReturnAndSelectsRows) {
  clerk_["F_Envio_Pagamento"] = [&](FormWindow& window) {
    auto* table = qobject_cast<QTableWidget*>(window.WidgetNamed("DBGrid1"));
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> batches = Column(*table, 0);
    const auto one = std::find(batches.begin(), batches.end(), "1");
    ASSERT_NE(one, batches.end());
    ClickRow(*table, static_cast<int>(one - batches.begin()));
    testing::SaveScreenshot(window, "envio_pagamento");
    Press(window, "B_Enviar");
    // Sent: the batch has left the list of those waiting.
    const std::vector<std::string> left = Column(*table, 0);
    EXPECT_EQ(std::find(left.begin(), left.end(), "1"), left.end());
    EXPECT_EQ(left.size(), batches.size() - 1);
    Press(window, "B_Sair");
  };
  std::filesystem::path answer;
  clerk_["F_Retorno_Host"] = [&](FormWindow& window) {
    auto* arquivo = qobject_cast<QLineEdit*>(window.WidgetNamed("Edit_Arquivo"));
    ASSERT_NE(arquivo, nullptr);
    arquivo->setFocus();
    QTest::keyClicks(arquivo, QString::fromStdString(answer.string()));
    Press(window, "B_Carregar");
    auto& form = static_cast<host::TF_Retorno_Host&>(window.form());
    ASSERT_NE(form.Retorno(), nullptr);
    auto* table = qobject_cast<QTableWidget*>(window.WidgetNamed("DBGrid1"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), form.Retorno()->Q_Retorno.RecordCount());
    ASSERT_GE(table->rowCount(), 3);
    const std::vector<std::string> situations = Column(*table, 1);
    EXPECT_EQ(std::count(situations.begin(), situations.end(), "REJEITADO"), 1) << ::testing::PrintToString(situations);
    EXPECT_FALSE(form.Label8.Caption().empty());
    ClickRow(*table, 0);
    ClickRow(*table, 2, Qt::ControlModifier);
    ClickRow(*table, 0, Qt::ControlModifier);
    EXPECT_EQ(form.DBGrid1.SelectedRows(), (std::vector<int>{1, 3}));
    std::vector<int> on_screen;
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) on_screen.push_back(index.row() + 1);
    std::sort(on_screen.begin(), on_screen.end());
    EXPECT_EQ(on_screen, (std::vector<int>{1, 3}));
    testing::SaveScreenshot(window, "retorno");
    Press(window, "B_Sair");
  };
  clerk_["F_Principal"] = [&](FormWindow& window) {
    QTest::keyClick(&window, Qt::Key_F2);  // the menu's shortcut of the payment send
    std::vector<std::filesystem::path> remittances;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(db_)) {
      if (entry.path().extension() == ".REM") remittances.push_back(entry.path());
    }
    ASSERT_EQ(remittances.size(), 1u);
    answer = dir_.path() / (remittances[0].stem().string() + ".RET");
    const std::filesystem::path output = dir_.path() / "banksim.txt";
    ASSERT_EQ(kelto::testing::RunProcess(KELTO_BANKSIM_PATH, {"--rejeitar", "D2", remittances[0].string(), answer.string()}, output), 0)
        << kelto::testing::ReadBytes(output);
    Press(window, "B_Retorno");
    Press(window, "B_Sair");
  };
  EXPECT_EQ(Host({"desktop"}), 0) << err_;
  EXPECT_EQ(shown_, (std::vector<std::string>{"F_Principal", "F_Envio_Pagamento", "F_Retorno_Host"}));
  ASSERT_FALSE(messages_.empty());
  EXPECT_NE(messages_.back().find("gerado"), std::string::npos) << messages_.back();
}

// The library's search dialog, opened with F3 from the instruction workspace: its column
// titles sort the rows and a double click returns the row's code to the workspace.
TEST_F(HostDesktopTest, AClerkPicksAnInstructionInTheLibrarysSearchDialog) {
  std::string chosen;
  clerk_["F_PesquisaGlobal2"] = [&](FormWindow& window) {
    auto* table = qobject_cast<QTableWidget*>(window.WidgetNamed("DBGrid1"));
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->rowCount(), 2);
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    std::vector<std::string> descriptions = Column(*table, 0);
    std::vector<std::string> sorted = descriptions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(descriptions, sorted);
    testing::SaveScreenshot(window, "pesquisa");
    chosen = table->item(1, 1)->text().toStdString();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_FALSE(window.isVisible());
  };
  clerk_["F_Instrucao_Titulo"] = [&](FormWindow& window) {
    auto* instrucao = qobject_cast<QLineEdit*>(window.WidgetNamed("Edit_Instrucao"));
    ASSERT_NE(instrucao, nullptr);
    QTest::mouseClick(instrucao, Qt::LeftButton);
    QTest::keyClick(instrucao, Qt::Key_F3);
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(instrucao->text().toStdString(), chosen);
    Press(window, "B_Sair");
  };
  clerk_["F_Principal"] = [&](FormWindow& window) {
    QTest::keyClick(&window, Qt::Key_F7);
    Press(window, "B_Sair");
  };
  EXPECT_EQ(Host({"desktop"}), 0) << err_;
  EXPECT_EQ(shown_, (std::vector<std::string>{"F_Principal", "F_Instrucao_Titulo", "F_PesquisaGlobal2"}));
}

// What a screen cannot do is said in a box and the screen stays; a failure of the library's
// run opens the library's error window over it.
TEST_F(HostDesktopTest, ScreensRefuseWhatTheyCannotDoAndFailuresOpenTheErrorWindow) {
  std::string error_text;
  clerk_["F_Erro"] = [&](FormWindow& window) {
    auto* memo = qobject_cast<QPlainTextEdit*>(window.WidgetNamed("Memo1"));
    ASSERT_NE(memo, nullptr);
    error_text = memo->toPlainText().toStdString();
    testing::SaveScreenshot(window, "erro");
    Press(window, "SpeedButton1");
  };
  clerk_["F_Retorno_Host"] = [&](FormWindow& window) {
    Press(window, "B_Carregar");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Informe o arquivo de retorno.");
    auto* arquivo = qobject_cast<QLineEdit*>(window.WidgetNamed("Edit_Arquivo"));
    arquivo->setFocus();
    QTest::keyClicks(arquivo, QString::fromStdString((dir_.path() / "nao-existe.RET").string()));
    Press(window, "B_Carregar");
    EXPECT_TRUE(window.isVisible());
    Press(window, "B_Sair");
  };
  clerk_["F_Duplicatas_Host"] = [&](FormWindow& window) {
    auto* notas = qobject_cast<QLineEdit*>(window.WidgetNamed("Edit_Notas"));
    notas->setFocus();
    QTest::keyClicks(notas, "1,x");
    Press(window, "B_Imprimir");
    EXPECT_EQ(messages_.back(), "Informe os números das notas separados por vírgulas.");
    Press(window, "B_Sair");
  };
  clerk_["F_Principal"] = [&](FormWindow& window) {
    Press(window, "B_Retorno");
    Press(window, "B_Duplicatas");
    Press(window, "B_Sair");
  };
  EXPECT_EQ(Host({"desktop"}), 0) << err_;
  EXPECT_EQ(shown_, (std::vector<std::string>{"F_Principal", "F_Retorno_Host", "F_Erro", "F_Duplicatas_Host"}));
  EXPECT_NE(error_text.find("nao-existe.RET"), std::string::npos) << error_text;
}

TEST_F(HostDesktopTest, UiOptionIsCheckedAndTheConsoleStaysTheDefault) {
  // --ui console keeps the desktop command on the console, which closes the main window.
  EXPECT_EQ(Host({"--ui", "console", "desktop"}), 0) << err_;
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Host({"--ui", "tela", "desktop"}), 2);
  EXPECT_NE(err_.find("--ui wants console or desktop"), std::string::npos) << err_;
  host::SetDesktopFrontendFactory(nullptr);
  EXPECT_EQ(Host({"--ui", "desktop", "desktop"}), 1);
  EXPECT_NE(err_.find("without the desktop frontend"), std::string::npos) << err_;
}

}  // namespace
}  // namespace frontends::qt
