// The cheque run: the amount-in-words lines, the faces of a form of two cheques worked out
// from the bank's form columns, the numbers written once the faces left for a file, the
// backs of the cheques just numbered, the copy listing, the next number of an account,
// and the clerk's own work table.
#include <gtest/gtest.h>

#include <optional>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "platform/db/query.h"
#include "platform/print/text_output.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/printing/cheque.h"
#include "platform/sys/cp1252.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {
namespace {

using platform::sys::EncodeDate;
using platform::sys::Variant;

TEST(MontarExtenso, LinesOfTheWordsWithAndWithoutTheAmountInFigures) {
  const std::string mil = "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";  // 68
  struct Caso {
    const char* palavras;
    const char* valor;
    bool com_valor;
    std::string linha1;
    std::string linha2;
  };
  const Caso casos[] = {
      // 68 characters: 55 on line 1 after "("; line 2 the rest, then asterisks for positions
      // 71..110 (40) and ")".
      {mil.c_str(), "1.234,56", false, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ",
       "SEIS CENTAVOS" + std::string(40, '*') + ")"},
      // "DEZ REAIS" (9): closed on line 1 with asterisks for 12..55 (44); line 2 the filler.
      {"DEZ REAIS", "10,00", false, "(DEZ REAIS" + std::string(44, '*') + ")", "(" + std::string(54, '*') + ")"},
      // With the figures (8 characters): line 1 holds 52 - 8 = 44 characters of the words;
      // line 2 from 45, asterisks for 71..99 (29) and ")".
      {mil.c_str(), "1.234,56", true, "(1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C",
       "INQUENTA E SEIS CENTAVOS" + std::string(29, '*') + ")"},
      // Figures of 5: words to 47, asterisks for 12..47 (36); line 2 the filler of 57.
      {"DEZ REAIS", "10,00", true, "(10,00)(DEZ REAIS" + std::string(36, '*') + ")", "(" + std::string(57, '*') + ")"},
  };
  for (const Caso& c : casos) {
    const cheques::LinhasExtenso linhas = cheques::MontarExtenso(c.palavras, c.valor, c.com_valor);
    EXPECT_EQ(linhas.linha1, c.linha1) << c.palavras << " " << c.com_valor;
    EXPECT_EQ(linhas.linha2, c.linha2) << c.palavras << " " << c.com_valor;
  }
}

TEST(ValidarNumeracao, RefusesZeroAndAnInvertedRange) {
  EXPECT_EQ(cheques::ValidarNumeracao(100, 99), "Número inicial não pode ser maior que o final !");
  EXPECT_EQ(cheques::ValidarNumeracao(0, 99), "Número inicial e/ou final não pode ser ZERO !");
  EXPECT_EQ(cheques::ValidarNumeracao(5, 0), "Número inicial e/ou final não pode ser ZERO !");
  EXPECT_EQ(cheques::ValidarNumeracao(7, 7), std::nullopt);
}

// Account 3 (Bradesco, bank 237) with three unnumbered cheques, two numbered ones ("9" and
// "10") and an unnumbered cheque of another account; the bank's form holds two cheques of
// 80 columns side by side on 12 lines.
class ChequeTest : public HostDatabaseTest {
 protected:
  static constexpr std::int64_t kConta = 3;

  ChequeTest() {
    host::CreateDemoData(*db_, dir_.path());
    Exec(*db_,
         "UPDATE kelto_fin.banco SET quantidade_linhas = 12, largura = 80, quantidade_cheques = 2,"
         " impressao_oitavos = 0, linha_valor = 2, coluna_valor = 60, linha_extenso1 = 5, coluna_extenso1 = 10,"
         " linha_extenso2 = 6, coluna_extenso2 = 3, linha_nominal = 8, coluna_nominal = 5, linha_data = 10,"
         " coluna_data = 30, linha_ano = 10, coluna_ano = 60 WHERE codigo_banco = 237");
    Exec(*db_, "UPDATE kelto_fis.empresa SET cidade = 'Recife' WHERE codigo_empresa = 1");
    Exec(*db_, "DELETE FROM kelto_fin.movimento_bancario");  // the demo's cheques
    Exec(*db_, "UPDATE kelto_fin.parametros SET imprimir_valor_extenso = 0 WHERE codigo_empresa = 1");
    struct Movimento {
      std::int64_t chave;
      std::int64_t conta;
      const char* documento;
      const char* nominal;
      double valor;
    };
    const Movimento movimentos[] = {
        {9001, kConta, "-", "Papelaria Central Ltda", 1234.56}, {9002, kConta, "-", "Ana", 10.00},
        {9003, kConta, "-", "Bruno", 20.00},  {9004, 1, "-", "Outra Conta", 5.00},
        {9005, kConta, "9", "Antigo", 1.00},  {9006, kConta, "10", "Antigo", 1.00},
    };
    for (const Movimento& m : movimentos) {
      host::InsertRow(*db_, "kelto_fin.movimento_bancario",
                      {{"sequencial_movimento_bancario", m.chave}, {"sequencial_conta_corrente", m.conta},
                       {"codigo_empresa", 1}, {"codigo_especie_movimento", "CHE"}, {"documento", m.documento},
                       {"nominal", m.nominal}, {"valor", m.valor}, {"data", Variant(EncodeDate(2026, 3, 5))},
                       {"imprime_recibo", 1}});
    }
    // Ana's cheque pays two payables, Papelaria's one; Bruno's pays none.
    host::InsertRow(*db_, "kelto_fin.especie_titulo", {{"sequencial_especie_titulo", 90}, {"codigo_especie", "DUP"}});
    struct Pagamento {
      std::int64_t chave, movimento, titulo;
      const char *numero, *numero_banco;
    };
    const Pagamento pagamentos[] = {
        {1, 9002, 9101, "NF 55", "-"}, {2, 9002, 9102, "NF 56", "23791.000"}, {3, 9001, 9103, "NF 57", "."}};
    for (const Pagamento& p : pagamentos) {
      host::InsertRow(*db_, "kelto_fin.titulo_pagar",
                      {{"sequencial_titulo_pagar", p.titulo}, {"codigo_empresa", 1}, {"numero_titulo", p.numero},
                       {"numero_titulo_banco", p.numero_banco}, {"sequencial_especie_titulo", 90}});
      host::InsertRow(*db_, "kelto_fin.pagamento_titulo",
                      {{"sequencial_pagamento_titulo", p.chave}, {"sequencial_movimento_bancario", p.movimento},
                       {"sequencial_titulo_pagar", p.titulo}, {"valor_liquido", 5.0}});
    }
    Sync();
    previous_ = platform::ui::SetApplication(&app_);
    trabalho_.emplace(*db_);
  }
  ~ChequeTest() override {
    trabalho_.reset();
    platform::ui::SetApplication(previous_);
  }

  platform::ui::PrinterChoice Arquivo(const std::string& nome) const {
    return platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, (dir_.path() / nome).string()};
  }

  // "key document imprime" of the work table, and "key document nominal" of the movements.
  std::vector<std::string> Trabalho() {
    std::vector<std::string> linhas;
    platform::db::Query q(*db_,
                          "SELECT sequencial_movimento_bancario, documento, imprime FROM work_cheque"
                          " ORDER BY sequencial_movimento_bancario");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      linhas.push_back(q.Fields()[0].AsString() + " " + q.Fields()[1].AsString() + " " + q.Fields()[2].AsString());
    }
    return linhas;
  }
  std::vector<std::string> Movimentos() {
    std::vector<std::string> linhas;
    platform::db::Query q(*db_,
                          "SELECT sequencial_movimento_bancario, documento FROM kelto_fin.movimento_bancario"
                          " WHERE sequencial_movimento_bancario < 9005 ORDER BY 1");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) linhas.push_back(q.Fields()[0].AsString() + " " + q.Fields()[1].AsString());
    return linhas;
  }

  std::vector<std::string> Pagina(std::size_t pagina) const {
    return platform::print::PageLines(rd_.Trabalho().grid, rd_.Trabalho().pages.at(pagina));
  }

  TempDirectory dir_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  std::optional<cheques::TrabalhoCheques> trabalho_;
  platform::print::TRDprint rd_{nullptr, "RDprint1", &app_};
};

const std::vector<std::string> kNadaNumerado = {"9001 - 1", "9002 - 1", "9003 - 1", "9004 - 1"};

TEST_P(ChequeTest, FacesOfTheFirstCheckedInListOrderAreNumberedOnceWritten) {
  frontend_.AnswerPrinterSetup(Arquivo("cheques.txt"));
  // Numbers 11 and 12: the two first cheques of the list by nominal, Ana and Bruno.
  EXPECT_EQ(cheques::ImprimirCheques(rd_, 237, kConta, 11, 12), (std::vector<std::int64_t>{9002, 9003}));
  ASSERT_EQ(rd_.Trabalho().pages.size(), 1u);
  EXPECT_EQ(rd_.Trabalho().grid.columns, 160);
  EXPECT_EQ(rd_.Trabalho().grid.rows, 12);
  const std::vector<std::string> linhas = Pagina(0);
  const auto em = [](int coluna, const std::string& texto) { return std::string(coluna - 1, ' ') + texto; };
  // Ana at shift 0, Bruno at shift 80.
  EXPECT_EQ(linhas[1], em(60, "(10,00)") + std::string(140 - 60 - 7, ' ') + "(20,00)");
  EXPECT_EQ(linhas[4], em(10, "(DEZ REAIS" + std::string(44, '*') + ")") + std::string(90 - 10 - 55, ' ') +
                           "(VINTE REAIS" + std::string(42, '*') + ")");
  EXPECT_EQ(linhas[5], em(3, "(" + std::string(54, '*') + ")") + std::string(83 - 3 - 56, ' ') + "(" +
                           std::string(54, '*') + ")");
  EXPECT_EQ(linhas[7], em(5, "Ana" + std::string(52, '*')) + std::string(85 - 5 - 55, ' ') + "Bruno" +
                           std::string(50, '*'));
  EXPECT_EQ(linhas[9], em(30, "Recife, 05    Março") + std::string(60 - 30 - 19, ' ') + "2026" +
                           std::string(110 - 60 - 4, ' ') + "Recife, 05    Março" + std::string(140 - 110 - 19, ' ') +
                           "2026");
  EXPECT_EQ(Trabalho(), (std::vector<std::string>{"9001 - 1", "9002 11 0", "9003 12 0", "9004 - 1"}));
  EXPECT_EQ(Movimentos(), (std::vector<std::string>{"9001 -", "9002 11", "9003 12", "9004 -"}));
}

TEST_P(ChequeTest, ACancelledSetUpOrAPreviewNumbersNothing) {
  frontend_.AnswerPrinterSetup(std::nullopt);
  EXPECT_TRUE(cheques::ImprimirCheques(rd_, 237, kConta, 11, 20).empty());
  frontend_.AnswerPrinterSetup(platform::ui::PrinterChoice{});
  EXPECT_TRUE(cheques::ImprimirCheques(rd_, 237, kConta, 11, 20).empty());
  EXPECT_EQ(Trabalho(), kNadaNumerado);
  EXPECT_EQ(Movimentos(), (std::vector<std::string>{"9001 -", "9002 -", "9003 -", "9004 -"}));
}

TEST_P(ChequeTest, AThirdChequeStartsANewForm) {
  frontend_.AnswerPrinterSetup(Arquivo("cheques.txt"));
  EXPECT_EQ(cheques::ImprimirCheques(rd_, 237, kConta, 1, 999999).size(), 3u);
  ASSERT_EQ(rd_.Trabalho().pages.size(), 2u);
  // Papelaria, last by nominal, at shift 0 of the second form: 1.234,56 in figures.
  EXPECT_EQ(Pagina(1)[1], std::string(59, ' ') + "(1.234,56)");
}

TEST_P(ChequeTest, BacksAreThoseOfTheChequesJustNumbered) {
  frontend_.AnswerPrinterSetup(Arquivo("cheques.txt"));
  const std::vector<std::int64_t> numerados = cheques::ImprimirCheques(rd_, 237, kConta, 11, 12);
  frontend_.AnswerPrinterSetup(Arquivo("versos.txt"));
  cheques::ImprimirVersos(rd_, 237, numerados);
  // Ana's cheque only: Bruno's pays no payable, Papelaria's was not numbered. "NF 55" has
  // "-" for its bank number, so its own number is listed.
  ASSERT_EQ(rd_.Trabalho().pages.size(), 1u);
  const std::vector<std::string> linhas = Pagina(0);
  // The text (40 characters) from column 5, the list from column 5 + 41 = 46.
  EXPECT_EQ(linhas[4], std::string(4, ' ') + "Este cheque destina-se ao pagamento de: " + " " + "DUP-NF 55, DUP-23791");
  EXPECT_EQ(linhas[5], std::string(4, ' ') + ".000");
  EXPECT_EQ(linhas[6], "");
}

TEST_P(ChequeTest, NextNumberReadsNumbersAsNumbers) {
  EXPECT_EQ(cheques::ProximoNumero(kConta), 11);  // "10" is above "9"
  EXPECT_EQ(cheques::ProximoNumero(2), 1);        // no cheque yet
}

TEST_P(ChequeTest, AnUnknownCheckFormIsRefusedBeforeAnything) {
  EXPECT_THROW(cheques::ImprimirCheques(rd_, 341, kConta, 1, 2), platform::Error);  // bank 341 has no form
  EXPECT_FALSE(rd_.Aberto());
  EXPECT_EQ(Trabalho(), kNadaNumerado);
}

TEST_P(ChequeTest, OneWorkTablePerSessionAndEachSessionHasItsOwn) {
  EXPECT_THROW(cheques::TrabalhoCheques outro(*db_), platform::Error);
  EXPECT_EQ(Trabalho(), kNadaNumerado);  // the refused second window left the first one's list

  // Two sessions on another database, with one cheque: the second clerk's table neither
  // empties nor drops the first one's.
  TempDirectory base;
  std::optional<kelto::testing::HostTestDatabase> servidor;
  std::unique_ptr<platform::db::Connection> primeiro, segundo;
  if (GetParam() == kelto::testing::Engine::kSqlite) {
    host::CreateSchema(*platform::db::OpenSqlite(base.path()));
    primeiro = platform::db::OpenSqlite(base.path());
    segundo = platform::db::OpenSqlite(base.path());
  } else {
    servidor.emplace(GetParam());
    primeiro = servidor->Open();
    segundo = servidor->Open();
  }
  host::InsertRow(*primeiro, "kelto_fin.movimento_bancario",
                  {{"sequencial_movimento_bancario", 1}, {"sequencial_conta_corrente", 1},
                   {"codigo_especie_movimento", "CHE"}, {"documento", "-"}, {"valor", 1.0}});
  {
    cheques::TrabalhoCheques de_um(*primeiro);
    Exec(*primeiro, "DELETE FROM work_cheque");
    cheques::TrabalhoCheques de_outro(*segundo);
    EXPECT_EQ(CountRows(*segundo, "work_cheque"), 1);
    EXPECT_EQ(CountRows(*primeiro, "work_cheque"), 0);
  }
  EXPECT_THROW(CountRows(*primeiro, "work_cheque"), platform::DatabaseError);  // dropped with its window
}

std::string Espacos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST_P(ChequeTest, TheCopyOfAChequeListsWhatItPaysOnOnePage) {
  // Ana's cheque (10,00, unnumbered, 5 March) pays NF 55 and NF 56 (5,00 each, kind DUP, no
  // supplier: the payee is the payable's number); Bruno's pays nothing and has no copy.
  const std::vector<std::string> linhas = cheques::LinhasCopias("Banco Bradesco S.A.", "3381", {9003, 9002}, 3);
  const std::string igual = "     " + std::string(69, '=');
  const std::string titulo55 = Espacos(3) + "  DUP" + " " + "   NF 55" + " " + "NF 55" + Espacos(35) + " " + Espacos(8) + "5,00";
  const std::string titulo56 = Espacos(3) + "  DUP" + " " + "   NF 56" + " " + "NF 56" + Espacos(35) + " " + Espacos(8) + "5,00";
  std::vector<std::string> esperadas = {
      Espacos(46) + "Copia: 3/1",
      Espacos(12) + "Banco Bradesco S.A.",
      Espacos(12) + "3381" + Espacos(44) + "05/03/2026",
      "",
      "",
      Espacos(8) + Espacos(9) + "-" + Espacos(30) + "10,00",
      "",
      Espacos(7) + "DEZ REAIS",
      Espacos(7),
      "",
      Espacos(29) + "Ana",
      igual,
      titulo55,
      titulo56,
  };
  for (int i = 0; i < 20; ++i) esperadas.push_back("");  // up to 22 lines of payables
  EXPECT_EQ(linhas, esperadas);
}

TEST_P(ChequeTest, ACopyOfTwentyPayablesGoesOnToASecondPage) {
  host::InsertRow(*db_, "kelto_fin.movimento_bancario",
                  {{"sequencial_movimento_bancario", 9007}, {"sequencial_conta_corrente", kConta}, {"codigo_empresa", 1},
                   {"codigo_especie_movimento", "CHE"}, {"documento", "77"}, {"nominal", "Varios"}, {"valor", 100.0},
                   {"data", Variant(EncodeDate(2026, 3, 6))}});
  for (int i = 1; i <= 20; ++i) {
    host::InsertRow(*db_, "kelto_fin.titulo_pagar",
                    {{"sequencial_titulo_pagar", 9200 + i}, {"codigo_empresa", 1}, {"numero_titulo", "T" + std::to_string(i)},
                     {"sequencial_especie_titulo", 90}});
    host::InsertRow(*db_, "kelto_fin.pagamento_titulo",
                    {{"sequencial_pagamento_titulo", 100 + i}, {"sequencial_movimento_bancario", 9007},
                     {"sequencial_titulo_pagar", 9200 + i}, {"valor_liquido", 5.0}});
  }
  const std::vector<std::string> linhas = cheques::LinhasCopias("Banco Bradesco S.A.", "3381", {9007}, 1);
  // Page 1: 12 heading lines and 22 of payables (14, an empty line, the notice, 6 empty);
  // page 2: 12 heading lines and 21 of payables (the other 6 and 15 empty).
  ASSERT_EQ(linhas.size(), 12u + 22u + 12u + 21u);
  const auto titulo = [](int i) {
    const std::string numero = "T" + std::to_string(i);
    return Espacos(3) + "  DUP " + Espacos(8 - static_cast<int>(numero.size())) + numero + " " + numero +
           Espacos(40 - static_cast<int>(numero.size())) + " " + Espacos(8) + "5,00";
  };
  EXPECT_EQ(linhas[5], Espacos(8) + Espacos(8) + "77" + Espacos(30) + "100,00");
  EXPECT_EQ(linhas[12], titulo(1));
  EXPECT_EQ(linhas[25], titulo(14));
  EXPECT_EQ(linhas[26], "");
  EXPECT_EQ(linhas[27], "       CONTINUA NA PROXIMA COPIA");
  EXPECT_EQ(linhas[33], "");
  EXPECT_EQ(linhas[34], "       CONTINUACAO DA COPIA ANTERIOR         Copia: 1/2");
  EXPECT_EQ(linhas[35], Espacos(12) + "Banco Bradesco S.A.");
  EXPECT_EQ(linhas[39], Espacos(8) + Espacos(8) + "77") << "no value on the following page";
  EXPECT_EQ(linhas[41], "") << "nor the words";
  EXPECT_EQ(linhas[44], Espacos(29) + "Varios");
  EXPECT_EQ(linhas[46], titulo(15));
  EXPECT_EQ(linhas[51], titulo(20));
  EXPECT_EQ(linhas.back(), "");
}

// A cheque that pays no payable but two budget commitments: a line for each, "-" for kind
// and number, the description's first 38 characters as the payee, the cheque's value.
TEST_P(ChequeTest, TheCopyOfAChequePayingCommitmentsListsThem) {
  host::InsertRow(*db_, "kelto_fin.movimento_bancario",
                  {{"sequencial_movimento_bancario", 9008}, {"sequencial_conta_corrente", kConta}, {"codigo_empresa", 1},
                   {"codigo_especie_movimento", "CHE"}, {"documento", "78"}, {"nominal", "Prefeitura"}, {"valor", 250.0},
                   {"data", Variant(EncodeDate(2026, 3, 7))}});
  host::InsertRow(*db_, "kelto_ger.empenho",
                  {{"sequencial_empenho", 2}, {"sequencial_movimento_bancario", 9008}, {"descricao", "Empenho 13/2026"}});
  host::InsertRow(*db_, "kelto_ger.empenho",
                  {{"sequencial_empenho", 1}, {"sequencial_movimento_bancario", 9008},
                   {"descricao", "Empenho 12/2026 material de escritorio e limpeza"}});
  const std::vector<std::string> linhas = cheques::LinhasCopias("Banco Bradesco S.A.", "3381", {9008}, 4);
  ASSERT_EQ(linhas.size(), 12u + 22u);
  EXPECT_EQ(linhas[0], Espacos(46) + "Copia: 4/1");
  EXPECT_EQ(linhas[2], Espacos(12) + "3381" + Espacos(44) + "07/03/2026");
  EXPECT_EQ(linhas[5], Espacos(8) + Espacos(8) + "78" + Espacos(30) + "250,00");
  EXPECT_EQ(linhas[7], Espacos(7) + "DUZENTOS E CINQUENTA REAIS");
  EXPECT_EQ(linhas[10], Espacos(29) + "Prefeitura");
  EXPECT_EQ(linhas[12], Espacos(3) + "    -" + " " + "       -" + " " + "Empenho 12/2026 material de escritorio" +
                            Espacos(2) + " " + Espacos(6) + "250,00");
  EXPECT_EQ(linhas[13], Espacos(3) + "    -" + " " + "       -" + " " + "Empenho 13/2026" + Espacos(25) + " " +
                            Espacos(6) + "250,00");
  EXPECT_EQ(linhas[14], "");
}

TEST_P(ChequeTest, TheCopyFileIsWhatGoesToThePrinter) {
  const std::string arquivo = (dir_.path() / "Cheque.txt").string();
  // Bruno's cheque pays nothing: the file is written empty and nothing is sent.
  EXPECT_FALSE(cheques::ImprimirCopias(arquivo, "Banco Bradesco S.A.", "3381", {9003}, 1));
  EXPECT_EQ(ReadBytes(arquivo), "");
  EXPECT_TRUE(frontend_.PrinterSetups().empty());

  frontend_.AnswerPrinterSetup(Arquivo("copia.prn"));
  EXPECT_TRUE(cheques::ImprimirCopias(arquivo, "Banco Bradesco S.A.", "3381", {9001}, 1));
  std::string esperado;
  for (const std::string& linha : cheques::LinhasCopias("Banco Bradesco S.A.", "3381", {9001}, 1)) {
    esperado += platform::sys::ToCp1252(linha) + "\r\n";
  }
  EXPECT_EQ(ReadBytes(arquivo), esperado);
  EXPECT_EQ(ReadBytes(dir_.path() / "copia.prn"), esperado);
  // The words broken after their 65th character.
  EXPECT_NE(esperado.find("       UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTA\r\n       VOS\r\n"),
            std::string::npos);

  frontend_.AnswerPrinterSetup(std::nullopt);
  EXPECT_FALSE(cheques::ImprimirCopias(arquivo, "Banco Bradesco S.A.", "3381", {9001}, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, ChequeTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
