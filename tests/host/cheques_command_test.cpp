// keltohost cheques: the cheque printing workspace played from a script of a clerk's
// session, its faces written to the --saida file and the numbers to the bank movements;
// its dialogs played from the script; the console's view of the waiting cheques.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/pdf_words.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_database.h"

namespace host {
namespace {

using kelto::testing::ReadBytes;

// Plays scripted sessions through keltohost's cheques command and checks the listings it prints,
// the faces or receipts it writes and what a later run finds. Each run is a new process, so just
// the database and the files in the temporary directory carry over from one to the next. The first
// fixture repeats its test on each database engine; the second keeps its database in its own
// directory. Scripts depend on order: b_executa fills the list before rows are chosen or printed,
// and a dialog's lines stand indented under the click that opens it.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ChequesCommandTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so database_ is never read empty there.
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    database_.emplace(GetParam());
  }
  // Optional so that the database is created after the engine check; a plain member would be built
  // before SetUp could skip.
  std::optional<kelto::testing::ScratchDatabase> database_;
};

TEST_P(ChequesCommandTest, AScriptedSessionPrintsTwoChequesAndNumbersThem) {
  kelto::testing::TempDirectory dir;
  const std::string db = database_->where();
  const auto run = [&dir, &db](std::vector<std::string> args, std::string& output) {
    args.insert(args.begin(), {"--db", db, "--arquivos", dir.path().string(), "--clock", "2026-12-15 10:00:00"});
    const int status = kelto::testing::RunProcess(KELTO_HOST_PATH, args, dir.path() / "output.txt");
    output = ReadBytes(dir.path() / "output.txt");
    return status;
  };
  std::string output;
  ASSERT_EQ(run({"init", "--demo"}, output), 0) << output;
  const std::filesystem::path roteiro = dir.path() / "sessao.txt";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the child reads it. AdrockSpinEdit4 at 102 leaves two numbers, 101 and 102, for a
  // list of four cheques.
  std::ofstream(roteiro) << "window F_Impressao_Cheque_Solveri\n"
                            "type AdrockSpinEdit1 1\n"
                            "type Edit1 1607\n"
                            "type AdrockSpinEdit2 12345\n"
                            "click b_executa\n"
                            "type AdrockSpinEdit4 102\n"
                            "click B_Print\n"
                            "show DBGrid1\n"
                            "close\n";
  const std::string faces = (dir.path() / "faces.txt").string();
  // --yes goes with the run that prints; the later session, which just lists, does without it.
  ASSERT_EQ(run({"--roteiro", roteiro.string(), "--yes", "--saida", faces, "cheques"}, output), 0) << output;
  // 101 and 102 went to the first two of the list; the two others wait.
  EXPECT_TRUE(Contains(output, "- | Oficina Mecânica Dois Irmãos | 10,00")) << output;
  // The list runs by payee: Associação, Condomínio, Oficina, Papelaria. Two numbers therefore
  // leave the last two with a dash in the number column.
  EXPECT_TRUE(Contains(output, "- | Papelaria Central Ltda | 1.234,56")) << output;
  EXPECT_FALSE(Contains(output, "Associação Comercial de Campinas | 350,00")) << output;
  const std::string texto = ReadBytes(faces);
  // 350,00 in words is the first cheque's face; the payee checked next belongs to the second, so
  // both faces must be in the file.
  EXPECT_TRUE(Contains(texto, "(TREZENTOS E CINQUENTA REAIS")) << texto;
  EXPECT_TRUE(Contains(texto, "Condomínio Edifício Aurora")) << texto;

  // The window opened again: the numbered cheques are no longer waiting, "Inicial" is 103.
  std::ofstream(roteiro) << "window F_Impressao_Cheque_Solveri\n"
                            "type AdrockSpinEdit1 1\n"
                            "type Edit1 1607\n"
                            "type AdrockSpinEdit2 12345\n"
                            "click b_executa\n"
                            "show AdrockSpinEdit3\n"
                            "show DBGrid1\n"
                            "close\n";
  // The script was written over the first one, as opening an ofstream truncates the file. This
  // process knows of the earlier numbering through the database alone.
  ASSERT_EQ(run({"--roteiro", roteiro.string(), "cheques"}, output), 0) << output;
  // One above 102, the last number given out.
  EXPECT_TRUE(Contains(output, "AdrockSpinEdit3: 103")) << output;
  EXPECT_FALSE(Contains(output, "Condomínio Edifício Aurora")) << output;
}

INSTANTIATE_TEST_SUITE_P(Engines, ChequesCommandTest, kelto::testing::kEngines, kelto::testing::EngineName);

class ChequesDialogsCommandTest : public ::testing::Test {
 protected:
  // Seeds the database before the test body; a failure here is recorded but does not stop the
  // body.
  ChequesDialogsCommandTest() {
    std::string output;
    EXPECT_EQ(Run({"init", "--demo"}, output), 0) << output;
  }

  // The text is handed back whatever the status, so a failed assertion can print what the command
  // said.
  int Run(std::vector<std::string> args, std::string& output) {
    args.insert(args.begin(), {"--db", (dir_.path() / "db").string(), "--clock", "2026-12-15 10:00:00"});
    const int status = kelto::testing::RunProcess(KELTO_HOST_PATH, args, dir_.path() / "output.txt");
    output = ReadBytes(dir_.path() / "output.txt");
    return status;
  }

  kelto::testing::TempDirectory dir_;
};

TEST_F(ChequesDialogsCommandTest, AScriptAddsModifiesAndPrintsReceiptsThroughTheDialogs) {
  const std::filesystem::path roteiro = dir_.path() / "sessao.txt";
  // Row 3 is Oficina Mecânica, which is removed and then taken back through the add dialog. Row 1
  // is Associação Comercial de Campinas, renamed in the modify dialog. The four rows chosen for
  // receipts exist only because the removed cheque was put back first; the answer line follows the
  // click that asks for it.
  std::ofstream(roteiro) << "window F_Impressao_Cheque_Solveri\n"
                            "type AdrockSpinEdit1 1\n"
                            "focus Edit1\n"
                            "click b_executa\n"
                            "row DBGrid1 3\n"
                            "click b_exclui\n"
                            "answer yes\n"
                            "click b_adiciona\n"
                            "  window F_Impressao_Cheque_Adiciona_Solveri\n"
                            "  show DBGrid1\n"
                            "  row DBGrid1 1\n"
                            "  click B_OK\n"
                            "  click B_Sair\n"
                            "dblclick DBGrid1 1\n"
                            "  window F_Impressao_Cheque_Modifica_Solveri\n"
                            "  type DBEdit2 \"Associação Comercial\"\n"
                            "  click B_OK\n"
                            "rows DBGrid1 1 4\n"
                            "click SpeedButton2\n"
                            "  window F_Relatorio_Recibo\n"
                            "  click B_Imprime\n"
                            "  click B_Sair\n"
                            "show DBGrid1\n"
                            "close\n";
  const std::filesystem::path recibos = dir_.path() / "recibos.pdf";
  std::string output;
  ASSERT_EQ(Run({"--roteiro", roteiro.string(), "--saida", recibos.string(), "cheques"}, output), 0) << output;
  // The date column marks this as the add dialog's list; the main list's row for the same cheque,
  // checked below, has none.
  EXPECT_TRUE(Contains(output, "- | 14/12/2026 | Oficina Mecânica Dois Irmãos | 10,00")) << output;  // offered again
  // The old name cannot satisfy this, since there " de Campinas" stands between the name and the
  // bar.
  EXPECT_TRUE(Contains(output, "- | Associação Comercial | 350,00")) << output;
  EXPECT_TRUE(Contains(output, "- | Oficina Mecânica Dois Irmãos | 10,00")) << output;
  const std::vector<std::string> linhas = kelto::testing::ReadPdfLines(recibos);
  // Whole lines are compared, so extra text on a receipt's line makes the check fail.
  const auto tem = [&linhas](const std::string& linha) {
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
  };
  // The 14th is the date shown in the add dialog's list, not the 15th of the run's clock.
  EXPECT_TRUE(tem("SÃO PAULO, 14 de DEZEMBRO de 2026")) << ::testing::PrintToString(linhas);
  EXPECT_TRUE(tem("A Importância de : TREZENTOS E CINQUENTA REAIS")) << ::testing::PrintToString(linhas);
  EXPECT_TRUE(tem("Referente a: NF 8812, NF 8830")) << ::testing::PrintToString(linhas);
}

TEST_F(ChequesDialogsCommandTest, TheConsoleListsTheChequesWaiting) {
  std::string output;
  // Without --roteiro the command prints the waiting cheques and ends.
  ASSERT_EQ(Run({"cheques"}, output), 0) << output;
  // Compared as one block, so the heading, the columns, the order by payee and the absence of rows
  // in between are all fixed.
  EXPECT_TRUE(Contains(output, "Cheques a imprimir (Nº | Conta | Nominal | Valor):\n"
                               "  - | 12345 | Associação Comercial de Campinas | 350,00\n"
                               "  - | 12345 | Condomínio Edifício Aurora | 2.890,17\n"
                               "  - | 12345 | Oficina Mecânica Dois Irmãos | 10,00\n"
                               "  - | 12345 | Papelaria Central Ltda | 1.234,56\n"))
      << output;
}

}  // namespace
}  // namespace host
