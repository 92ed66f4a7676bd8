// The stamps: each title gets its boleto number and situation "I" once its page has left
// for a file or a printer, and never otherwise.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/errors.h"
#include "plugin/printing/boleto.h"
#include "tests/plugin/printing/boleto_test_support.h"

namespace kelto::testing {
namespace {

const std::vector<std::string> kNaoImpressos = {" A", " A", " A"};

TEST_P(BoletoTest, StampsInDatasetOrderOnceTheJobIsWritten) {
  Exec(*db_, "UPDATE kelto_fis.nota_fiscal_saida SET numero_primeiro_boleto = 500");
  Imprimir(boletos::LeiauteBancoDoBrasil(), Arquivo("bb.prn"));
  EXPECT_EQ(Carimbos(), (std::vector<std::string>{"500 I", "501 I", "502 I"}));
  EXPECT_TRUE(std::filesystem::exists(demo_dir_.path() / "bb.prn"));
  ASSERT_EQ(frontend_.PrinterSetups().size(), 1u);  // Setup once, after the pages
  EXPECT_EQ(frontend_.PrinterSetups()[0].request.pages, 3);
}

TEST_P(BoletoTest, CancelledSetupPrintsAndStampsNothing) {
  Imprimir(boletos::LeiautePelvora(), std::nullopt);
  EXPECT_TRUE(janela_->RDprint.Cancelado());
  EXPECT_FALSE(janela_->RDprint.Aberto());
  EXPECT_EQ(Carimbos(), kNaoImpressos);
  EXPECT_TRUE(frontend_.Reports().empty());
}

TEST_P(BoletoTest, APreviewStampsNothing) {
  Imprimir(boletos::LeiauteBradesco(), platform::ui::PrinterChoice{});
  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_NE(frontend_.Reports()[0].text.find("----- página 3 -----"), std::string::npos);
  EXPECT_EQ(Carimbos(), kNaoImpressos);
}

TEST_P(BoletoTest, AJobThatCannotBeWrittenStampsNothing) {
  EXPECT_THROW(Imprimir(boletos::LeiauteReal(), platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile,
                                                                             "/nonexistent-dir/real.pdf"}),
               platform::FileError);
  EXPECT_EQ(Carimbos(), kNaoImpressos);
}

TEST_P(BoletoTest, AStampThatFailsRollsBackEveryStamp) {
  kelto::testing::RefuseRows(*db_, GetParam(), "falha_carimbo", "UPDATE", "kelto_fin", "titulo_receber",
                             "NEW.sequencial_titulo_receber = 1002", "carimbo recusado");
  EXPECT_THROW(Imprimir(boletos::LeiauteBradesco(), Arquivo("bradesco.txt")), platform::DatabaseError);
  EXPECT_EQ(Carimbos(), kNaoImpressos);  // title 1's stamp went back with title 2's
}

TEST_P(BoletoTest, AFailureWhileComposingDiscardsTheJob) {
  janela_->RDprint.TamanhoQteLinhas = 10;  // the customer's form needs 18 lines
  EXPECT_THROW(Imprimir(boletos::LeiautePelvora(), Arquivo("pelvora.txt")), std::out_of_range);
  EXPECT_FALSE(janela_->RDprint.Aberto());
  EXPECT_EQ(Carimbos(), kNaoImpressos);
  EXPECT_TRUE(frontend_.PrinterSetups().empty());  // never asked where to print
  EXPECT_EQ(frontend_.Unconsumed().size(), 1u);
}

TEST_P(BoletoTest, EmptyInvoicePrintsAJobWithoutPages) {
  Exec(*db_, "DELETE FROM kelto_fin.titulo_receber");
  Imprimir(boletos::LeiauteCredinosp(), Arquivo("vazio.prn"));
  EXPECT_TRUE(Trabalho().pages.empty());
  EXPECT_EQ(frontend_.PrinterSetups().size(), 1u);  // the set-up dialog is still shown
  // ESC @, ESC 0 (8 lpi), ESC C 32, ESC M DC2 (12 cpi): the header and no form feed.
  EXPECT_EQ(ReadBytes(demo_dir_.path() / "vazio.prn"), std::string("\x1b@\x1b" "0\x1b" "C\x20\x1bM\x12"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BoletoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
