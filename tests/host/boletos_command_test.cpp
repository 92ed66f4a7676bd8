// keltohost boletos: the invoice-printing screen printing demo invoice 1 through each
// form's export, to a file, to the preview, or refused before anything is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/cups_daemon.h"
#include "tests/support/pdf_words.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_directory.h"

namespace host {
namespace {

using kelto::testing::ReadBytes;
using kelto::testing::RunProcess;

// Runs the keltohost binary as a child process on a throwaway demo database and judges it by exit
// status, captured text and what reaches the file or print queue. The fixture seeds the database
// anew for each test, and the runs inside one test share it, so what one run stamps on the titles
// is there for the next. Text, preview, PDF and a CUPS queue are tried in turn, then command lines
// that must be refused. output_ holds just the latest run's text, so check it before calling Run
// again.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BoletosCommandTest : public ::testing::Test {
 protected:
  // A constructor cannot hold an ASSERT, so a failed init is reported here but the test body still
  // runs; the first failure listed is then the one to look at.
  BoletosCommandTest() { EXPECT_EQ(Run({"init", "--demo"}), 0) << output_; }

  // The database and the fixed clock go in front of the caller's arguments, ahead of the
  // subcommand, so that results do not depend on the day the test runs.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--db", (dir_.path() / "db").string(), "--clock", "2026-12-15 10:00:00"});
    const int status = RunProcess(KELTO_HOST_PATH, args, dir_.path() / "output.txt");
    output_ = ReadBytes(dir_.path() / "output.txt");
    return status;
  }

  kelto::testing::TempDirectory dir_;
  std::string output_;
};

TEST_F(BoletosCommandTest, EveryFormToATextFileStampsTheTitles) {
  // The five forms share one database. From the second form on, the titles are already stamped,
  // yet 1000 and 1002 are still expected: printing again must not draw new numbers.
  for (const char* layout : {"banco_do_brasil", "bradesco", "credinosp", "real", "pelvora"}) {
    const std::string file = (dir_.path() / (std::string(layout) + ".txt")).string();
    ASSERT_EQ(Run({"--saida", file, "boletos", layout, "--nota", "1"}), 0) << layout << ": " << output_;
    const std::string text = ReadBytes(file);
    // Three pages, two form feeds between them; the first title's amount on each form.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << layout;
    EXPECT_TRUE(Contains(text, "1.234,56")) << layout;
    EXPECT_TRUE(Contains(text, "Campinas")) << layout;
    EXPECT_TRUE(Contains(output_, "Título 000123/1: boleto 1000, situação I")) << layout << ": " << output_;
    EXPECT_TRUE(Contains(output_, "Título 000123/3: boleto 1002, situação I")) << layout << ": " << output_;
  }
}

TEST_F(BoletosCommandTest, PreviewWithoutAnOutputStampsNothing) {
  ASSERT_EQ(Run({"boletos", "bradesco", "--nota", "1"}), 0) << output_;
  EXPECT_TRUE(Contains(output_, "Relatório: Boletos")) << output_;
  // The heading of page 3 shows that the preview reaches the last of the three pages.
  EXPECT_TRUE(Contains(output_, std::string(36, '-') + " página 3 " + std::string(36, '-'))) << output_;
  // The empty number before the comma and situation A are the title as seeded; an output to a file
  // or queue turns them into 1000 and I.
  EXPECT_TRUE(Contains(output_, "Título 000123/1: boleto , situação A")) << output_;
}

TEST_F(BoletosCommandTest, PdfOfTheBancoDoBrasilForm) {
  const auto pdf = dir_.path() / "bb.pdf";
  ASSERT_EQ(Run({"--saida", pdf.string(), "boletos", "banco_do_brasil", "--nota", "1"}), 0) << output_;
  const kelto::testing::PdfText text = kelto::testing::ReadPdfWords(pdf);
  ASSERT_EQ(text.page_sizes.size(), 3u);
  // The position checks sit inside the loop, so a PDF without the amount would pass without this
  // flag.
  bool found = false;
  for (const auto& word : text.words) {
    if (word.page == 1 && word.text == "1.234,56") {
      found = true;
      EXPECT_NEAR(word.x_min, 72 * 6.0, 0.5);  // column 73 at 12 cpi: 72 cells of 6 points
      // With the tolerances, the word's box must lie between 59 and 72.5 points.
      EXPECT_GE(word.y_min, 5 * 12.0 - 1);      // row 6 at 6 lines per inch: 60 to 72 points
      EXPECT_LE(word.y_max, 6 * 12.0 + 0.5);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(BoletosCommandTest, ToAPrintServerQueue) {
  if (!kelto::testing::CupsDaemon::Installed()) GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon)";
  kelto::testing::CupsDaemon daemon;
  // The child process inherits the environment, so the variable must be set before Run, and the
  // daemon must exist before its address can be asked for.
  const kelto::testing::ScopedEnv server("CUPS_SERVER", daemon.Server().c_str());
  const auto device = daemon.AddQueue("matricial");
  ASSERT_EQ(Run({"--impressora", "matricial", "boletos", "credinosp", "--nota", "1"}), 0) << output_;
  // Printing goes on after the command returns, hence the wait for the device's file. In the
  // literal compared below, the breaks after \x1b keep the following 0 and C, both hex digits, out
  // of the escape.
  const std::string bytes = kelto::testing::CupsDaemon::WaitForFile(device);
  // ESC @, ESC 0 (8 lines per inch), ESC C 32 (the form's 32 lines), ESC M DC2 (12 cpi).
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x1b@\x1b" "0\x1b" "C\x20\x1bM\x12")) << daemon.ErrorLog();
  // The last page is ejected too, where the text file has two form feeds for the same three pages.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x0c'), 3);  // one form feed a page
  EXPECT_TRUE(Contains(bytes, "Ip\xea" " Amarelo")) << "Windows-1252 text";  // ê is EA
  EXPECT_TRUE(Contains(output_, "Título 000123/3: boleto 1002, situação I")) << output_;
}

TEST_F(BoletosCommandTest, RefusedCommandLines) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 goes with a command line that cannot be accepted, status 1 with a well-formed one
  // whose invoice does not exist.
  const Case cases[] = {
      {{"--saida", "x.doc", "boletos", "real", "--nota", "1"}, 2, "--saida wants a file ending in .pdf, .prn or .txt"},
      {{"--saida", "x.pdf", "--impressora", "fila", "boletos", "real", "--nota", "1"}, 2, "exclude each other"},
      {{"boletos", "itau", "--nota", "1"}, 2, "no export ex_imprime_boletos_nota_saida_itau"},
      {{"boletos", "real"}, 2, "boletos wants a LAYOUT and --nota N"},
      {{"boletos", "real", "--nota", "99"}, 1, "Nota fiscal 99 não encontrada"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << output_;
    EXPECT_TRUE(Contains(output_, c.message)) << output_;
  }
  // With no output named this is a preview, which stamps nothing itself, so it can show the state
  // the refused runs left.
  ASSERT_EQ(Run({"boletos", "real", "--nota", "1"}), 0);
  EXPECT_TRUE(Contains(output_, "Título 000123/1: boleto , situação A")) << "nothing stamped by the refusals";
}

}  // namespace
}  // namespace host
