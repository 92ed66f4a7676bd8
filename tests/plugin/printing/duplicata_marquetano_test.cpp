// The marquetano duplicata: the file's bytes from the layout's line table (worksheet in
// tests/golden/duplicata), the alternative query of a load, and when titles pass to "I".
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/errors.h"
#include "plugin/printing/duplicata.h"
#include "tests/plugin/printing/duplicata_test_support.h"
#include "tests/support/read_bytes.h"

namespace kelto::testing {
namespace {

std::string Golden(const char* nome) {
  return ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "duplicata" / nome);
}

const std::string kSoFimCondensado = "\x1b\x12\r\n";

// The lines of a CR LF file, without their ends.
std::vector<std::string> Linhas(const std::string& bytes) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2) {
    linhas.push_back(bytes.substr(inicio, fim - inicio));
  }
  EXPECT_EQ(inicio, bytes.size()) << "a last line without CR LF";
  return linhas;
}

using DuplicataMarquetanoTest = DuplicataTest;

TEST_P(DuplicataMarquetanoTest, FileMatchesTheWorksheetAndTheSameBytesReachThePrinterFile) {
  frontend_.AnswerPrinterSetup(Arquivo("impressora.prn"));
  duplicatas::ImprimirMarquetano(Janela(), dir_.path());
  const std::string esperado = Golden("marquetano-nota7.txt");
  EXPECT_EQ(ReadBytes(dir_.path() / "Dup.txt"), esperado);
  EXPECT_EQ(ReadBytes(dir_.path() / "impressora.prn"), esperado);
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 I", "7002 I"}));
  // The form keeps the last title's amount in words, cut in its three lines.
  EXPECT_EQ(janela_->Linha_Extenso1, "QUARENTA E CINCO REAIS");
  EXPECT_EQ(janela_->Linha_Extenso2, "");
}

TEST_P(DuplicataMarquetanoTest, TitlesStayGeneratedWhenTheBytesGoNowhere) {
  // A cancelled set-up sends nothing; a preview shows the text without the control codes.
  frontend_.AnswerPrinterSetup(std::nullopt);
  duplicatas::ImprimirMarquetano(Janela(), dir_.path());
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
  EXPECT_EQ(ReadBytes(dir_.path() / "Dup.txt"), Golden("marquetano-nota7.txt"));  // the file is still written

  frontend_.AnswerPrinterSetup(platform::ui::PrinterChoice{});
  duplicatas::ImprimirMarquetano(*janela_, dir_.path());
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
  ASSERT_EQ(frontend_.Reports().size(), 1u);
  const std::string& texto = frontend_.Reports()[0].text;
  EXPECT_EQ(texto.find('\x1b'), std::string::npos);
  EXPECT_NE(texto.find(std::string(47, ' ') + "Agropecuária São João Ltda\n"), std::string::npos);
}

TEST_P(DuplicataMarquetanoTest, NoInvoiceAndNoLoadWritesOnlyTheClosingLineAndStillSendsIt) {
  frontend_.AnswerPrinterSetup(Arquivo("vazio.prn"));
  duplicatas::ImprimirMarquetano(Janela({}), dir_.path());
  EXPECT_EQ(ReadBytes(dir_.path() / "Dup.txt"), kSoFimCondensado);
  EXPECT_EQ(ReadBytes(dir_.path() / "vazio.prn"), kSoFimCondensado);
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
}

TEST_P(DuplicataMarquetanoTest, TitlesOfALoadsInvoiceComeFromTheAlternativeQuery) {
  // Invoice 8 of load 3 has no title of its own: its title 8001 hangs on it by a link.
  host::InsertRow(*db_, "kelto_fis.nota_fiscal_saida",
                  {{"numero_nota", 8}, {"codigo_empresa", kEmpresa}, {"codigo_cliente", 301}, {"sequencial_romaneio", 3}});
  host::InsertRow(*db_, "kelto_fin.titulo_receber",
                  {{"sequencial_titulo_receber", 8001}, {"numero_titulo", "8/1"}, {"valor", 10.0},
                   {"data_emissao", platform::sys::Variant(platform::sys::EncodeDate(2026, 3, 2))},
                   {"situacao_duplicata", "G"}});
  host::InsertRow(*db_, "kelto_fin.relacionamento_titulo_receber",
                  {{"sequencial_titulo_receber", 8001}, {"sequencial_nota_saida", 8}, {"sequencial_pedido", 0}});
  frontend_.AnswerPrinterSetup(Arquivo("carga.prn"));
  TF_Nota_Faturada& janela = Janela({8});
  duplicatas::ImprimirMarquetano(janela, dir_.path());
  EXPECT_EQ(janela.SQL_Duplicata, janela.Q_Duplicata_Romaneio.SQL().Text());
  EXPECT_EQ(Situacoes("sequencial_titulo_receber = 8001"), (std::vector<std::string>{"8001 I"}));
  // One duplicata of 36 lines, then the closing line; line 10 without a due date.
  const std::vector<std::string> linhas = Linhas(ReadBytes(dir_.path() / "Dup.txt"));
  ASSERT_EQ(linhas.size(), 37u);
  EXPECT_EQ(linhas[9], std::string(38, ' ') + "000008" + std::string(17, ' ') + "10,00" + std::string(17, ' ') + "8/1" +
                           std::string(9, ' '));
  EXPECT_EQ(linhas[36], "\x1b\x12");
}

TEST_P(DuplicataMarquetanoTest, AFileThatCannotBeWrittenChangesNoTitle) {
  EXPECT_THROW(duplicatas::ImprimirMarquetano(Janela(), dir_.path() / "missing-dir"), platform::FileError);
  EXPECT_TRUE(frontend_.PrinterSetups().empty());
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
}

TEST_P(DuplicataMarquetanoTest, APrinterFileThatCannotBeWrittenChangesNoTitle) {
  frontend_.AnswerPrinterSetup(platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile,
                                                           (dir_.path() / "missing-dir" / "x.prn").string()});
  EXPECT_THROW(duplicatas::ImprimirMarquetano(Janela(), dir_.path()), platform::FileError);
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DuplicataMarquetanoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
