// keltohost instrucao: the collection-instruction workspace opened through the plug-in's
// export under the console, and a clerk's session played from a --roteiro script against
// the demo database, down to the rows it confirms, on either engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/test_database.h"

namespace host {
namespace {

using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

class InstrucaoCommandTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    database_.emplace(GetParam());
    ASSERT_EQ(Run({"init", "--demo"}), 0) << output_;
  }

  // Runs keltohost on the demo database with `args` after --db and the clock; the output
  // (stdout and stderr) lands in output_.
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--db", database_->where(), "--arquivos", dir_.path().string(), "--clock",
                                    "2026-12-15 10:00:00"};
    all.insert(all.end(), args.begin(), args.end());
    const std::filesystem::path file = dir_.path() / "output.txt";
    const int status = kelto::testing::RunProcess(KELTO_HOST_PATH, all, file);
    output_ = kelto::testing::ReadBytes(file);
    return status;
  }

  std::string Script(const std::string& text) {
    const std::filesystem::path path = dir_.path() / "roteiro.txt";
    std::ofstream(path) << text;
    return path.string();
  }

  platform::sys::Variant Select(const std::string& sql) {
    auto db = database_->Open();
    return SelectValue(*db, sql);
  }

  bool Printed(const std::string& text) const { return output_.find(text) != std::string::npos; }

  TempDirectory dir_;
  std::optional<kelto::testing::ScratchDatabase> database_;
  std::string output_;
};

TEST_P(InstrucaoCommandTest, OnTheConsoleTheWorkspaceShowsTheOpenTitlesAndCloses) {
  EXPECT_EQ(Run({"instrucao"}), 0) << output_;
  EXPECT_TRUE(Printed("Janela: Instruções")) << output_;
  EXPECT_TRUE(Printed("ATACADÃO SÃO JORGE S.A.")) << output_;
  EXPECT_FALSE(Printed("NF 10199/1")) << "a settled title is not offered";
  EXPECT_EQ(Select("SELECT COUNT(*) FROM kelto_fin.instrucao_titulo").AsInteger(), 0);
}

TEST_P(InstrucaoCommandTest, AScriptedSessionConfirmsItsInstructions) {
  const std::string roteiro = Script(R"(# a rebate on one title and a write-off on two more
window F_Instrucao_Titulo
type Edit_Instrucao 2
choose ComboBox1 Numero
choose ComboBox2 =
type Word_Search "NF 10244/1"
click B_Pesquisa
row DBGrid1 1
click b_adiciona
  window F_Instrucao_Titulo_Detalhe
  type DBEdit1 150,00
  type DBMemo1 "Abatimento combinado com o cliente"
  press Ins
type Edit_Instrucao 1
choose ComboBox1 Favorecido
choose ComboBox2 Contendo
type Word_Search tavares
click RadioMaiuscula
click B_Pesquisa
click b_seleciona
pressin DBGrid1 Ins
  window F_Instrucao_Titulo_Detalhe
  type DBMemo1 "baixa pedida pelo cliente"
  click B_OK
show Label6
click b_confirmar
close
)");
  EXPECT_EQ(Run({"--roteiro", roteiro, "instrucao"}), 0) << output_;
  EXPECT_TRUE(Printed("Label6: 16520,35")) << output_;
  EXPECT_TRUE(Printed("Informação: Operação confirmada !")) << output_;
  EXPECT_EQ(Select("SELECT COUNT(*) FROM kelto_fin.instrucao_titulo").AsInteger(), 3);
  EXPECT_EQ(Select("SELECT complemento FROM kelto_fin.instrucao_titulo WHERE sequencial_titulo_receber = 5003")
                .AsText(),
            "150,00");
  EXPECT_EQ(Select("SELECT COUNT(*) FROM kelto_fin.instrucao_titulo WHERE codigo_instrucao_cobranca = 1 "
                   "AND sequencial_titulo_receber IN (5005, 5006) AND complemento = '.' AND usuario = 1")
                .AsInteger(),
            2);
}

TEST_P(InstrucaoCommandTest, AScriptThatCannotBePlayedFailsNamingItsLine) {
  const std::string roteiro = Script("window F_Instrucao_Titulo\ntype Edit_Instrucao 2\nclick b_nao_existe\n");
  EXPECT_EQ(Run({"--roteiro", roteiro, "instrucao"}), 1) << output_;
  EXPECT_TRUE(Printed("line 3")) << output_;
  EXPECT_EQ(Run({"--roteiro", (dir_.path() / "missing.txt").string(), "instrucao"}), 1) << output_;
  EXPECT_EQ(Run({"instrucao", "--depressa"}), 2) << output_;
  EXPECT_EQ(Run({"--roteiro"}), 2) << output_;
}

INSTANTIATE_TEST_SUITE_P(Engines, InstrucaoCommandTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
