// The norvelita duplicata: the page of a title cell by cell from the layout's table, the
// cells that depend on the title (abatement or discount, due on presentation), the question
// asked once per form, the situation of each title by what its set-up answered, and the
// document and amount-in-words helpers.
#include <gtest/gtest.h>

#include <optional>

#include "platform/print/text_output.h"
#include "platform/sys/utf8.h"
#include "plugin/printing/duplicata.h"
#include "tests/plugin/printing/duplicata_test_support.h"

namespace kelto::testing {
namespace {

using platform::print::comp12;
using platform::print::comp17;
using platform::sys::EncodeDate;
using platform::sys::Variant;

struct Esperado {
  int linha;
  int coluna;
  std::string texto;
  unsigned estilos = 0;
};

class DuplicataNorvelitaTest : public DuplicataTest {
 protected:
  DuplicataNorvelitaTest() {
    Exec(*db_,
         "UPDATE kelto_ven.cliente SET endereco_cobranca = 'Av. Higienópolis', numero_cobranca = '1500',"
         " cep_cobranca = '86015-010', cidade_cobranca = 'Londrina', uf_cobranca = 'PR', bairro = 'Centro'"
         " WHERE codigo_cliente = 301");
    Exec(*db_, "UPDATE kelto_fis.nota_fiscal_saida SET data_saida = :p1 WHERE numero_nota = 7",
         {Variant(EncodeDate(2026, 3, 3))});
    host::InsertRow(*db_, "kelto_fin.representante",
                    {{"codigo_representante", "R99"}, {"razao_social", "Representações Comerciais do Norte do Paraná Ltda"}});
    // Title 7001: 1.234,56 with an abatement and a discount, sold to a rural property under
    // a commercial agreement, two observations.
    Exec(*db_,
         "UPDATE kelto_fin.titulo_receber SET valor = 1234.56, abatimento = 12.5, valor_desconto = 50,"
         " data_desconto = :p1, codigo_representante = 'R99' WHERE sequencial_titulo_receber = 7001",
         {Variant(EncodeDate(2026, 3, 20))});
    host::InsertRow(*db_, "kelto_fin.relacionamento_titulo_receber",
                    {{"sequencial_titulo_receber", 7001}, {"sequencial_pedido", 70}, {"id_venda_pdv", 50}});
    host::InsertRow(*db_, "kelto_fin.venda_pdv", {{"id_venda_pdv", 50}, {"id_propriedade_rural", 9}});
    host::InsertRow(*db_, "kelto_coop.propriedade_rural",
                    {{"id_propriedade_rural", 9}, {"inscricao_produtor", "PR-123.456"},
                     {"endereco", "Estrada do Café km 12"}, {"cidade", ""}, {"cep", "86100-000"}});
    host::InsertRow(*db_, "kelto_ven.pedido", {{"sequencial_pedido", 70}});
    host::InsertRow(*db_, "kelto_ven.item_pedido", {{"sequencial_pedido", 70}, {"desconto_contratual", 2.5}});
    host::InsertRow(*db_, "kelto_fin.instrucao_cobranca",
                    {{"codigo_instrucao_cobranca", 31}, {"descricao", "ACORDO COMERCIAL"}, {"campo_modificacao", "A"}});
    host::InsertRow(*db_, "kelto_fin.instrucao_titulo",
                    {{"sequencial_instrucao_receber", 1}, {"codigo_instrucao_cobranca", 31},
                     {"sequencial_titulo_receber", 7001}});
    host::InsertRow(*db_, "kelto_fin.titulo_receber_observacao",
                    {{"sequencial_titulo_receber", 7001}, {"sequencia", 1}, {"observacao1", "01"},
                     {"observacao2", "NF 7"}, {"observacao3", "A"}, {"observacao4", 12.5}});
    host::InsertRow(*db_, "kelto_fin.titulo_receber_observacao",
                    {{"sequencial_titulo_receber", 7001}, {"sequencia", 2}, {"observacao1", "02"}});
    // Title 7002: due on its issue day, a discount and no abatement, generated again.
    Exec(*db_,
         "UPDATE kelto_fin.titulo_receber SET data_vencimento = data_emissao, valor_desconto = 3,"
         " data_desconto = :p1, situacao_duplicata = 'G' WHERE sequencial_titulo_receber = 7002",
         {Variant(EncodeDate(2026, 3, 1))});
  }

  // Prints the chosen titles; `respostas` answer the set-up of each title in turn.
  void Imprimir(const std::vector<std::optional<platform::ui::PrinterChoice>>& respostas) {
    for (const auto& resposta : respostas) frontend_.AnswerPrinterSetup(resposta);
    duplicatas::ImprimirNorvelita(*janela_);
  }

  const platform::print::Job& Trabalho() const { return janela_->RDprint_Duplicata.Trabalho(); }

  // The last job's only page against `esperados`: the text grid line by line and the style
  // of every text that is not empty.
  void CompararPagina(const std::vector<Esperado>& esperados) {
    const platform::print::Job& job = Trabalho();
    ASSERT_EQ(job.pages.size(), 1u);
    std::vector<std::u32string> grade(static_cast<std::size_t>(job.grid.rows));
    for (const Esperado& e : esperados) {
      const std::u32string texto = platform::sys::DecodeUtf8(e.texto);
      std::u32string& linha = grade[static_cast<std::size_t>(e.linha - 1)];
      const std::size_t inicio = static_cast<std::size_t>(e.coluna - 1);
      if (linha.size() < inicio + texto.size()) linha.resize(inicio + texto.size(), U' ');
      linha.replace(inicio, texto.size(), texto);
    }
    const std::vector<std::string> obtidas = platform::print::PageLines(job.grid, job.pages[0]);
    for (std::size_t i = 0; i < grade.size(); ++i) {
      std::string esperada = platform::sys::EncodeUtf8(grade[i]);
      while (!esperada.empty() && esperada.back() == ' ') esperada.pop_back();
      EXPECT_EQ(obtidas[i], esperada) << "row " << i + 1;
    }
    for (const Esperado& e : esperados) {
      bool achada = false;
      for (const platform::print::Cell& c : job.pages[0].cells) {
        if (c.row != e.linha || c.column != e.coluna || c.text != e.texto) continue;
        achada = true;
        std::optional<platform::print::Pitch> pitch;
        if (e.estilos & comp12) pitch = platform::print::Pitch::kCpi12;
        if (e.estilos & comp17) pitch = platform::print::Pitch::kCpi17;
        EXPECT_EQ(c.style.pitch, pitch) << e.texto;
      }
      EXPECT_TRUE(achada) << "no text \"" << e.texto << "\" at row " << e.linha << ", column " << e.coluna;
    }
  }

  // Row `linha` (from 1) of the last job's page.
  std::string Linha(int linha) const {
    return platform::print::PageLines(Trabalho().grid, Trabalho().pages.at(0))[static_cast<std::size_t>(linha - 1)];
  }
};

TEST_P(DuplicataNorvelitaTest, PageOfATitleFollowsTheCellTable) {
  Janela();
  Exec(*db_, "DELETE FROM kelto.clausula_in WHERE chave = 2 AND numero = 7002");  // only title 7001
  frontend_.AnswerText("5,00%");
  Imprimir({Arquivo("7001.txt")});
  CompararPagina({
      {7, 56, "02 DE MARÇO DE 2026"},
      {9, 7, "MARÇO"},
      {9, 22, "2026"},
      {11, 29, "7/1", comp17},
      {11, 38, "R$"},
      {11, 41, "  1.234,56"},
      {11, 53, "7/1", comp17},
      {11, 62, "01/04/2026", comp12},
      // The abatement with the agreement note; the discount is left out.
      {13, 36, "R$ 12,5 REF. ACORDO COMERCIAL", comp17},
      {14, 38, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES", comp17},
      {15, 39, "Agropecuária São João Ltda"},
      // The rural property's address; its empty city and missing state give way to the
      // customer's.
      {16, 39, "Estrada do Café km 12"},
      {17, 39, "  Londrina "},
      {17, 66, "86100-000", comp17},
      {17, 77, "PR ", comp17},
      {18, 39, "Av. Higienópolis 1500 - CEP.86015-010 - Londrina-PR", comp17},
      {19, 39, "Centro", comp17},
      {20, 39, "76.543.210/0001-00", comp17},
      {20, 66, "PR-123.456", comp17},
      // "um mil, ... centavos" (68 characters), a space and 135 asterisks, in pieces of 43.
      {22, 38, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E "},
      {23, 38, "CINQUENTA E SEIS CENTAVOS *****************"},
      {24, 38, std::string(43, '*')},
      {31, 29, "03"},
      {32, 29, "Carteira simples"},
      {33, 29, "REPRESENTANTE.: R99 - Representações Comerciais do N"},
      // The observations from row 13 down, over the cells above on the same rows.
      {13, 2, "01"},
      {13, 5, "NF 7"},
      {13, 13, "A"},
      {13, 17, "     12,50"},
      {14, 2, "02"},
      {14, 17, "      0,00"},
  });
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 I", "7002 G"}));
}

TEST_P(DuplicataNorvelitaTest, DueOnPresentationAndADiscountWithoutAbatement) {
  Janela();
  Exec(*db_, "DELETE FROM kelto.clausula_in WHERE chave = 2 AND numero = 7001");  // only title 7002
  frontend_.AnswerText("5,00%");
  Imprimir({Arquivo("7002.txt")});
  // Columns 29, 38, 41 (45,00 right-aligned in 10: five spaces first), 53 and 62.
  EXPECT_EQ(Linha(11), std::string(28, ' ') + "7/2" + std::string(6, ' ') + "R$" + std::string(6, ' ') + "45,00" +
                           std::string(2, ' ') + "7/2" + std::string(6, ' ') + "C/Apresen.");
  EXPECT_EQ(Linha(13), std::string(37, ' ') + "3" + std::string(21, ' ') + "01/03/2026");
  // No property: the customer's own address, its number missing.
  EXPECT_EQ(Linha(16), std::string(38, ' ') + "Rua XV de Novembro 88");
}

TEST_P(DuplicataNorvelitaTest, SpecialConditionsAreAskedOncePerFormAndAnEmptyAnswerLeavesRow14Blank) {
  Janela();
  frontend_.AnswerText("  ");
  Imprimir({Arquivo("a.txt"), Arquivo("b.txt")});
  EXPECT_EQ(Linha(14), "");
  Exec(*db_, "UPDATE kelto_fin.titulo_receber SET situacao_duplicata = 'G'");
  Imprimir({Arquivo("c.txt"), Arquivo("d.txt")});  // no second answer queued: not asked again
  EXPECT_EQ(Linha(14), "");
  ASSERT_EQ(frontend_.Inputs().size(), 1u);
  EXPECT_EQ(frontend_.Inputs()[0].request.caption, "Condições Especiais");
  EXPECT_EQ(frontend_.Inputs()[0].request.value, "5,00%");
  EXPECT_TRUE(janela_->Condicoes_Perguntadas);

  // A cancelled input box keeps the proposed rate.
  TF_Nota_Faturada& outra = Janela();
  frontend_.AnswerText(std::nullopt);
  frontend_.AnswerPrinterSetup(std::nullopt);
  frontend_.AnswerPrinterSetup(std::nullopt);
  duplicatas::ImprimirNorvelita(outra);
  EXPECT_EQ(outra.Condicoes_Especiais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
}

TEST_P(DuplicataNorvelitaTest, OnlyATitleWhosePageLeftForAPrinterOrAFileIsMarkedPrinted) {
  Janela();
  frontend_.AnswerText("5,00%");
  Imprimir({std::nullopt, Arquivo("7002.txt")});  // 7001 cancelled at the set-up
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 I"}));
  Exec(*db_, "UPDATE kelto_fin.titulo_receber SET situacao_duplicata = 'G'");
  Imprimir({platform::ui::PrinterChoice{}, std::nullopt});  // a preview, then a cancel
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 G"}));
  EXPECT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.PrinterSetups().size(), 4u);  // one set-up per title
}

TEST_P(DuplicataNorvelitaTest, AnErrorWhileComposingDiscardsTheJobAndLeavesTheTitle) {
  Janela();
  janela_->RDprint_Duplicata.TamanhoQteLinhas = 20;  // the form needs 33 rows
  frontend_.AnswerText("5,00%");
  EXPECT_THROW(duplicatas::ImprimirNorvelita(*janela_), std::out_of_range);
  EXPECT_FALSE(janela_->RDprint_Duplicata.Aberto());
  EXPECT_TRUE(frontend_.PrinterSetups().empty());
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"7001 G", "7002 G"}));
}

TEST(DocumentoNorvelita, PlacesTheSeparatorsOnTheZeroFilledDigits) {
  struct Caso {
    const char* cgc;
    const char* tipo;
    const char* impresso;
  };
  const Caso casos[] = {
      {"123.456.789-09", "F", "123.456.789-09"},      // stored with its dots and dash
      {"12345678909", "F", "123.456.789-09"},         // eleven bare digits
      {"45678909", "F", "000.456.789-09"},            // fewer digits: zeros on the left
      {"1.234.567/0001-95", "J", "01.234.567/0001-95"},  // a CNPJ of 13 digits
      {"12345678000195", "J", "12.345.678/0001-95"},
      {"", "J", ""},                                  // no document: an empty cell, not a failure
      {"123456789012345", "J", "123456789012345"},    // more digits than a CNPJ has: as stored
      {"12ABC34501DE35", "J", "12.ABC.345/01DE-35"},  // alphanumeric CNPJ: letters in the mask
      {"12.abc.345/01de-35", "J", "12.ABC.345/01DE-35"},  // typed in lower case: printed upper
      {"123.456.789-0A", "F", "012.345.678-90"},      // a CPF keeps its digits only
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(duplicatas::DocumentoNorvelita(c.cgc, c.tipo), c.impresso) << c.cgc << " " << c.tipo;
  }
}

TEST(ExtensoNorvelita, ThreeLinesOf43WithoutAccentsEndedByAsterisks) {
  // "três mil reais" (14 characters), a space, then asterisks up to 129 characters.
  EXPECT_EQ(duplicatas::ExtensoNorvelita("três mil reais"),
            (std::vector<std::string>{"TRES MIL REAIS " + std::string(28, '*'), std::string(43, '*'),
                                      std::string(43, '*')}));
  // No words (an amount of zero): only asterisks.
  EXPECT_EQ(duplicatas::ExtensoNorvelita(""),
            (std::vector<std::string>{std::string(43, '*'), std::string(43, '*'), std::string(43, '*')}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DuplicataNorvelitaTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
