// keltohost duplicatas: the invoice workspace printing demo invoice 1's duplicatas in each
// layout, and the command lines it refuses before anything is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_directory.h"

namespace host {
namespace {

using kelto::testing::ReadBytes;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// GoogleTest builds a new fixture for each test, so every test starts from its own directory and
// demo database. Within one test, successive Run calls share that database, and what one command
// marks is there for the next.
class DuplicatasCommandTest : public ::testing::Test {
 protected:
  // An ASSERT cannot be used in a constructor, so a failed init is recorded and the test body
  // still runs.
  DuplicatasCommandTest() { EXPECT_EQ(Run({"init", "--demo"}), 0) << output_; }

  // Runs keltohost in the test's directory, where the marquetano layout writes Dup.txt.
  int Run(std::vector<std::string> args) {
    // These options go ahead of the caller's, so args may begin with another option such as
    // --saida or with the command itself. The fixed clock keeps results independent of the day the
    // tests run.
    args.insert(args.begin(), {"--db", (dir_.path() / "db").string(), "--clock", "2026-12-15 10:00:00"});
    const int status = kelto::testing::RunProcess(KELTO_HOST_PATH, args, dir_.path() / "output.txt", dir_.path());
    // Replaced on every run, so checks on output_ must follow the Run they concern.
    output_ = ReadBytes(dir_.path() / "output.txt");
    return status;
  }

  kelto::testing::TempDirectory dir_;
  std::string output_;
};

TEST_F(DuplicatasCommandTest, MarquetanoWritesDupTxtAndSendsItsBytesToTheOutputFile) {
  const std::string saida = (dir_.path() / "duplicatas.prn").string();
  ASSERT_EQ(Run({"--saida", saida, "duplicatas", "marquetano", "--nota", "1"}), 0) << output_;
  const std::string bytes = ReadBytes(dir_.path() / "Dup.txt");
  EXPECT_EQ(ReadBytes(saida), bytes);
  // Three duplicatas of 36 lines and the closing line, in Windows-1252 (ê is EA).
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 * 36 + 1);
  EXPECT_TRUE(Contains(bytes, std::string(47, ' ') + "Comercial Ip\xea" " Amarelo Ltda\r\n"));
  // With fewer than four bytes the subtraction wraps around and substr throws, which also fails
  // the test.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1b\x12\r\n");
  // Sending to --saida leaves the titles at I, where a preview leaves them at G.
  for (const char* titulo : {"000123/1", "000123/2", "000123/3"}) {
    EXPECT_TRUE(Contains(output_, std::string("Título ") + titulo + ": duplicata I")) << output_;
  }
}

TEST_F(DuplicatasCommandTest, NorvelitaPreviewedAsksTheConditionsAndMarksNothing) {
  ASSERT_EQ(Run({"duplicatas", "norvelita", "--nota", "1"}), 0) << output_;
  EXPECT_TRUE(Contains(output_, "Condições Especiais: \"5,00%\"")) << output_;
  EXPECT_TRUE(Contains(output_, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES")) << output_;
  EXPECT_TRUE(Contains(output_, "QUATROCENTOS E CINQUENTA REAIS")) << output_;  // the third title
  EXPECT_TRUE(Contains(output_, "Título 000123/3: duplicata G")) << output_;
}

TEST_F(DuplicatasCommandTest, RefusedCommandLinesAndAFailedSendMarkNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 goes with arguments refused as written, 1 with a missing invoice or an output file
  // that cannot be created. "1,99" pairs an existing invoice with a missing one, so a partial run
  // would leave a mark on invoice 1.
  const Case cases[] = {
      {{"duplicatas", "marquetano"}, 2, "duplicatas wants a LAYOUT and --nota N[,N...]"},
      {{"duplicatas", "marquetano", "--nota", "1,x"}, 2, "--nota wants numbers separated by commas"},
      {{"duplicatas", "marquetano", "--nota", "1,"}, 2, "--nota wants numbers separated by commas"},
      {{"duplicatas", "solveri", "--nota", "1"}, 2, "no export ex_impressao_duplicata_solveri"},
      {{"duplicatas", "norvelita", "--nota", "1,99"}, 1, "Nota fiscal 99 não encontrada"},
      {{"--saida", (dir_.path() / "no-dir" / "d.prn").string(), "duplicatas", "marquetano", "--nota", "1"}, 1,
       "d.prn"},
  };
  // All cases run against the same database, so the preview below would reveal a mark left on
  // title 000123/1 by any of them.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << output_;
    EXPECT_TRUE(Contains(output_, c.message)) << output_;
  }
  ASSERT_EQ(Run({"duplicatas", "marquetano", "--nota", "1"}), 0);  // a preview
  EXPECT_TRUE(Contains(output_, "Título 000123/1: duplicata G")) << "nothing marked by the refusals: " << output_;
}

}  // namespace
}  // namespace host
