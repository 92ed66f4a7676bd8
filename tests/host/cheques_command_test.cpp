// keltohost cheques: the cheque printing workspace played from a script of a clerk's
// session, its faces written to the --saida file and the numbers to the bank movements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_directory.h"

namespace host {
namespace {

using kelto::testing::ReadBytes;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ChequesCommandTest, AScriptedSessionPrintsTwoChequesAndNumbersThem) {
  kelto::testing::TempDirectory dir;
  const auto run = [&dir](std::vector<std::string> args, std::string& output) {
    args.insert(args.begin(), {"--db", (dir.path() / "db").string(), "--clock", "2026-12-15 10:00:00"});
    const int status = kelto::testing::RunProcess(KELTO_HOST_PATH, args, dir.path() / "output.txt");
    output = ReadBytes(dir.path() / "output.txt");
    return status;
  };
  std::string output;
  ASSERT_EQ(run({"init", "--demo"}, output), 0) << output;
  const std::filesystem::path roteiro = dir.path() / "sessao.txt";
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
  ASSERT_EQ(run({"--roteiro", roteiro.string(), "--yes", "--saida", faces, "cheques"}, output), 0) << output;
  // 101 and 102 went to the first two of the list; the two others wait.
  EXPECT_TRUE(Contains(output, "- | Oficina Mecânica Dois Irmãos | 10,00")) << output;
  EXPECT_TRUE(Contains(output, "- | Papelaria Central Ltda | 1.234,56")) << output;
  EXPECT_FALSE(Contains(output, "Associação Comercial de Campinas | 350,00")) << output;
  const std::string texto = ReadBytes(faces);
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
  ASSERT_EQ(run({"--roteiro", roteiro.string(), "cheques"}, output), 0) << output;
  EXPECT_TRUE(Contains(output, "AdrockSpinEdit3: 103")) << output;
  EXPECT_FALSE(Contains(output, "Condomínio Edifício Aurora")) << output;
}

}  // namespace
}  // namespace host
