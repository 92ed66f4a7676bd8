// The returns of the one-record-per-payment layouts through their exports: Bradesco Pag-For
// (500), Safra (400) and Unibanco (500). Each file is built from a few lines with only the
// positions the parser reads filled in, so that every line shows one branch: paid,
// scheduled, rejected, no decision, not matched, a transfer, a refused remittance file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "plugin/returns/colunas_retorno.h"
#include "plugin/returns/retorno_safra.h"
#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives three exports with files built line by line and checks the rows, the window and the
// messages they leave. Linha places texts in a blank record; Transacao, DetalheSafra and Registro2
// add the positions of each bank's payment line, and LoadWith writes the file and calls the export
// it is given. The fixture adds transfer 7 to the payment items already there. The last two tests
// call the short date and rejection code functions directly, without a window or a database. This
// text is what both refusing exports must show, compared whole.
constexpr char kRemessa[] = "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!";

// A line of `largura` blanks with each text placed at its 1-based position.
std::string Linha(std::size_t largura, const std::vector<std::pair<std::size_t, std::string>>& campos) {
  // Positions count from 1 and a text replaces as many blanks as it is long, so the width holds
  // while the text ends within it. Later entries overwrite earlier ones; the Safra and Unibanco
  // helpers put their defaults first so that a test's own fields win.
  std::string linha(largura, ' ');
  for (const auto& [pos, texto] : campos) linha.replace(pos - 1, texto.size(), texto);
  return linha;
}

using Export = void (*)(TF_Processar_Retorno**);

class RetornoRegistroUnicoTest : public testing::ReturnTest {
 protected:
  RetornoRegistroUnicoTest() {
    kelto::testing::Exec(*db_,
                         "INSERT INTO kelto_fin.item_pagamento_transferencia (id_item_pagamento_transf, "
                         "sequencial_pagamento, sequencial_conta_destino, valor) VALUES (7, 1, 1, 10)",
                         {});
  }
  void LoadWith(Export fn, const std::vector<std::string>& lines) {
    window_->Edit2.SetText(Write(lines));
    TF_Processar_Retorno* F_Processar_Retorno = window_.get();
    fn(&F_Processar_Retorno);
  }
  std::vector<std::string> Textos() {
    std::vector<std::string> out;
    for (const auto& m : ui_.Messages()) out.push_back(m.text);
    return out;
  }
};

// --- Bradesco Pag-For ---------------------------------------------------------------------

// A transaction line: identifier at 120, modality at 264, payment date (AAAAMMDD) at 266,
// occurrence codes from 279.
std::string Transacao(const std::string& identificador, const std::string& data, const std::string& codigos,
                      const std::string& modalidade = "01") {
  // The amounts differ in width, with two decimals in each: 10 digits at 195 for the document
  // (0000110000 is 1100) and 15 at 205 for the paid one (000000000100000 is 1000). The account's
  // check digit takes two columns, here 1X.
  return Linha(500, {{1, "1"}, {2, "2"}, {3, "067812345000110"}, {18, "FERRAGENS TRES IRMAOS LTDA"},
                     {96, "237"}, {99, "00312"}, {104, "7"}, {105, "0000000045678"}, {118, "1X"},
                     {120, identificador}, {166, "20261210"}, {195, "0000110000"}, {205, "000000000100000"},
                     {250, "04"}, {264, modalidade}, {266, data}, {279, codigos}, {416, "DUP 3310"}});
}
std::string HeaderPagFor(const std::string& origem = "1") { return Linha(500, {{1, "0"}, {106, origem}}); }
const std::string kTrailerPagFor = Linha(500, {{1, "9"}});

// BW and HF pay, a BD in the second place schedules, AB rejects, and a date of zeros leaves the
// situation empty even with BW. The identifier's letter picks the kind, D for a payment item and T
// for a transfer. Without a letter the line becomes X but is still matched as a payment item, here
// item 5 with modality 505.
TEST_P(RetornoRegistroUnicoTest, PagForTellsPaidScheduledRejectedAndUndecidedLinesByTheirCodes) {
  LoadWith(ex_processar_retorno_bradesco,
           {HeaderPagFor(), Transacao("D1", "20261217", "BW"), Transacao("D2", "20261218", "00BD"),
            Transacao("D3", "20261217", "AB"), Transacao("D4", "00000000", "BW"), Transacao("T7", "20261217", "HF"),
            Transacao("0000000000000005", "20261217", "BW"), kTrailerPagFor});

  EXPECT_THAT(Ids(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(2, "SITUACAO"), "OK") << "a scheduling is confirmed, not rejected";
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "18/12/2026");
  EXPECT_EQ(At(3, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(At(3, "DATA_PAGAMENTO"), "");
  EXPECT_EQ(At(3, "IR1"), "AB");
  EXPECT_EQ(At(4, "SITUACAO"), "") << "no payment date: no decision";
  // The columns of a line.
  EXPECT_EQ(At(1, "NUMERO_PAGAMENTO"), "1");
  EXPECT_EQ(At(1, "TIPO"), "D");
  EXPECT_EQ(At(1, "ID_TITULO_PAGAR_MODALIDADE"), "501");
  EXPECT_EQ(At(1, "CGC"), "067812345000110");
  EXPECT_EQ(At(1, "FORNECEDOR"), "FERRAGENS TRES IRMAOS LTDA");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "237/00312-7/45678-1X");
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "1100");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "1000");
  EXPECT_EQ(At(1, "DATA_VENCIMENTO"), "10/12/2026");
  EXPECT_EQ(At(1, "TIPO_DOCUMENTO"), "4");
  EXPECT_EQ(At(1, "FORMA_PAGAMENTO"), "1");
  // The title number comes from the line's own 416, not from item 1, whose number shows as 1001 in
  // other layouts.
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "DUP 3310");
  // A transfer, and an identifier without a kind letter.
  EXPECT_EQ(At(5, "TIPO"), "T");
  EXPECT_EQ(At(5, "NUMERO_PAGAMENTO"), "7");
  EXPECT_EQ(At(5, "ID_TITULO_PAGAR_MODALIDADE"), "");
  EXPECT_EQ(At(5, "SITUACAO"), "OK");
  EXPECT_EQ(At(6, "TIPO"), "X");
  EXPECT_EQ(At(6, "NUMERO_PAGAMENTO"), "0000000000000005");
  EXPECT_EQ(At(6, "ID_TITULO_PAGAR_MODALIDADE"), "505");

  EXPECT_EQ(window_->FlagAgendamento, 0);
  EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

// HA counts as a scheduling like BD, while XX is a rejection. Flag and caption are the same for
// both files; only the rejected line leaves something to process and so turns the button on.
TEST_P(RetornoRegistroUnicoTest, PagForFileOfSchedulingsOnlyKeepsTheButtonOffUnlessALineWasRejected) {
  struct Caso {
    std::vector<std::string> linhas;
    bool habilitado;
  };
  const Caso casos[] = {
      {{Transacao("D1", "20261218", "BD"), Transacao("D2", "20261218", "HA")}, false},
      {{Transacao("D1", "20261218", "BD"), Transacao("D2", "20261218", "XX")}, true},
  };
  for (const Caso& caso : casos) {
    std::vector<std::string> arquivo = {HeaderPagFor()};
    arquivo.insert(arquivo.end(), caso.linhas.begin(), caso.linhas.end());
    arquivo.push_back(kTrailerPagFor);
    LoadWith(ex_processar_retorno_bradesco, arquivo);
    EXPECT_EQ(At(1, "SITUACAO"), "OK");
    EXPECT_EQ(window_->FlagAgendamento, 1);
    EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Agendamento");
    EXPECT_EQ(window_->b_processa.Enabled(), caso.habilitado);
  }
}

// Both lines carry modality 30, so the modality cannot explain why one is missing: item 6,
// inserted with O, is left out and item 1 loads. The remaining row has id 2 because the line left
// out still uses up a number.
TEST_P(RetornoRegistroUnicoTest, PagForLoadsNoLineOfAnItemAlreadyConfirmedWhateverItsModality) {
  InsertItem(6, platform::sys::Variant("O"));
  LoadWith(ex_processar_retorno_bradesco,
           {HeaderPagFor(), Transacao("D6", "20261217", "BW", "30"), Transacao("D1", "20261217", "BW", "30"),
            kTrailerPagFor});
  EXPECT_THAT(Ids(), ElementsAre(2));
}

TEST_P(RetornoRegistroUnicoTest, PagForAndSafraRefuseARemittanceFile) {
  // Each file is refused on its header: Bradesco by 0 at 106, Safra by 1 at 2. The Bradesco file
  // also has a line that would pay, and it must not load.
  const std::pair<Export, std::vector<std::string>> casos[] = {
      {ex_processar_retorno_bradesco, {HeaderPagFor("0"), Transacao("D1", "20261217", "BW"), kTrailerPagFor}},
      {ex_processar_retorno_safra, {Linha(400, {{1, "0"}, {2, "1"}}), Linha(400, {{1, "1"}}), Linha(400, {{1, "9"}})}},
  };
  std::size_t mostradas = 0;
  for (const auto& [fn, linhas] : casos) {
    EXPECT_THROW(LoadWith(fn, linhas), platform::SilentAbort);
    // Both exports report to the same ui_, so the count grows by one with each refusal. ASSERT
    // stops the test on a mismatch, since back() on an empty vector is undefined.
    ASSERT_EQ(Textos().size(), ++mostradas);
    EXPECT_EQ(Textos().back(), kRemessa);
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_FALSE(window_->b_processa.Enabled());
  }
}

// --- Safra --------------------------------------------------------------------------------

// A detail: the company's payment number at 38-62, kind at 108, occurrence at 109.
std::string DetalheSafra(const std::string& referencia, const std::string& tipo, const std::string& ocorrencia,
                         std::vector<std::pair<std::size_t, std::string>> mais = {}) {
  std::vector<std::pair<std::size_t, std::string>> campos = {
      {1, "1"}, {38, referencia}, {63, "00038142576007"}, {80, "452113"}, {108, tipo}, {109, ocorrencia},
      {147, "171226"}, {153, "0000000150000"}, {296, "JOSE ANTONIO SAO TOME"}};
  // The paid amount at 218 and the bank data up to 269 fall inside 169-273, where a rejected line
  // keeps its further reasons. A rejected line built as kind L would have these digits where the
  // reasons stand, which is why the rejected ones below are of kind C.
  if (tipo == "L") {  // the bank data, paid amount and date of a kind L line
    campos.insert(campos.end(), {{218, "0000000149000"}, {247, "341"}, {250, "0004410"}, {260, "0000028901"},
                                 {385, "171226"}});
  }
  campos.insert(campos.end(), mais.begin(), mais.end());
  return Linha(400, campos);
}
// Fills 38-62 exactly with one letter and 24 digits: for D and 1 it gives D, 23 zeros and 1.
std::string Ref(const std::string& tipo, int n) {
  const std::string digitos = std::to_string(n);
  return tipo + std::string(24 - digitos.size(), '0') + digitos;
}
const std::string kHeaderSafra = Linha(400, {{1, "0"}, {2, "2"}});
const std::string kTrailerSafra = Linha(400, {{1, "9"}});

// Codes 12 and 13 reject although their lines have no payment date. Further reasons are three
// characters each: 166 gives IR2 (AB1), 169 gives IR3 (XY1) and 172 gives IR4 (XY2). The fourth
// detail has code 00 but, without a date, gets no situation at all.
TEST_P(RetornoRegistroUnicoTest, SafraShowsEveryRejectedLineAsRejectedWithItsReasons) {
  LoadWith(ex_processar_retorno_safra,
           {kHeaderSafra, DetalheSafra(Ref("D", 1), "L", "00"),
            // Rejected lines of kind C, whose fields leave the reasons at 169-273 alone.
            DetalheSafra(Ref("D", 2), "C", "12"),  // no further reason
            DetalheSafra(Ref("D", 3), "C", "13", {{166, "AB1"}, {169, "XY1XY2"}}),
            // kind C carries no payment date
            DetalheSafra(Ref("D", 4), "C", "00", {{127, "237"}, {346, "0002210"}, {353, "0000556677"}}),
            DetalheSafra(Ref("D", 5), "L", " 1"),  // a blank and a digit is no rejection
            kTrailerSafra});

  EXPECT_THAT(Ids(), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(1, "IR1"), "00");
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "1500");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "1490");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "341/0004410/28901");
  EXPECT_EQ(At(1, "NUMERO_PAGAMENTO"), "1");
  EXPECT_EQ(At(1, "TIPO"), "D");
  EXPECT_EQ(At(1, "ID_TITULO_PAGAR_MODALIDADE"), "501");
  EXPECT_EQ(At(1, "DATA_VENCIMENTO"), "17/12/2026");

  EXPECT_EQ(At(2, "SITUACAO"), "REJEITADO") << "a rejected payment is never shown as paid";
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "");
  EXPECT_EQ(At(2, "IR1"), "12");
  for (const char* ir : {"IR2", "IR3", "IR4", "IR5"}) EXPECT_EQ(At(2, ir), "") << ir;

  EXPECT_EQ(At(3, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(At(3, "IR2"), "AB1");
  EXPECT_EQ(At(3, "IR3"), "XY1");
  EXPECT_EQ(At(3, "IR4"), "XY2");
  EXPECT_EQ(At(3, "IR5"), "");

  EXPECT_EQ(At(4, "SITUACAO"), "");
  EXPECT_EQ(At(4, "CAMPO_TOTAL"), "237/0002210/556677") << "kind C reads 127, 346, 353";
  EXPECT_EQ(At(5, "SITUACAO"), "OK");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

// Three lines leave no row: kind K with the rejection code 11, kind A, and a D whose number is
// zero. The T line has a zero reference too, but carries 7 at 121, the transfer the fixture
// inserted, and loads. The lines left out still use up numbers, hence ids 4 and 5.
TEST_P(RetornoRegistroUnicoTest, SafraLeavesOutLinesWithoutAPaymentAndLoadsTransfersAsX) {
  // The Safra load leaves the flag alone, yet the button depends on it: with 1 set here the button
  // stays off, although a line with a payment date was loaded. The test above does not touch the
  // flag, and there the button comes on.
  window_->FlagAgendamento = 1;
  LoadWith(ex_processar_retorno_safra,
           {kHeaderSafra, DetalheSafra(Ref("D", 1), "K", "11"), DetalheSafra(Ref("D", 2), "A", "00"),
            DetalheSafra(Ref("D", 0), "L", "00"), DetalheSafra(Ref("T", 0), "L", "00", {{121, "7"}}),
            DetalheSafra(Ref("D", 3), "K", "00", {{358, "0000000020000"}, {371, "181226"}}), kTrailerSafra});

  EXPECT_THAT(Ids(), ElementsAre(4, 5));
  EXPECT_EQ(At(4, "TIPO"), "X");
  EXPECT_EQ(At(4, "ID_TITULO_PAGAR_MODALIDADE"), "0");
  EXPECT_EQ(At(5, "CAMPO_TOTAL"), "/JOSE ANTONIO SAO TOME");
  EXPECT_EQ(At(5, "VALOR_PAGAMENTO"), "200");
  EXPECT_EQ(At(5, "DATA_PAGAMENTO"), "18/12/2026");
  EXPECT_FALSE(window_->b_processa.Enabled()) << "FlagAgendamento 1 is left as it was";
}

// --- Unibanco -----------------------------------------------------------------------------

std::string Registro2(const std::string& tipo, std::vector<std::pair<std::size_t, std::string>> campos) {
  campos.insert(campos.begin(), {{1, "2"}, {65, tipo}, {66, "0000000010000"}});
  return Linha(500, campos);
}
const std::string kHeaderUnibanco = Linha(500, {{1, "0"}});
const std::string kTrailerUnibanco = Linha(500, {{1, "9"}});

// The key moves with the record: 273 in record 1, 79 in the general kinds, 231 in kind 9 and 357
// in kind 6. Status 17 in record 1 and 52 in record 2 pay when the first code is empty; a first
// code rejects, and status 99 decides nothing.
TEST_P(RetornoRegistroUnicoTest, UnibancoDecidesEachRecordKindByItsStatusAndFirstCode) {
  LoadWith(ex_processar_retorno_unibanco,
           {kHeaderUnibanco,
            // record 1, status 17, paid on 16/12/26
            Linha(500, {{1, "1"}, {165, "FERRAGENS"}, {195, "0123"}, {199, "456789"}, {205, "0"}, {215, "409"},
                        {273, "0000000001"}, {376, "17"}, {378, "161226"}, {399, "151226"},
                        {405, "0000000030000"}, {488, "0000000030250"}}),
            Linha(500, {{1, "3"}}),  // passed over, not counted
            // general, status 52, no code, paid 17/12/26
            Registro2("0", {{44, "0237"}, {48, "1234"}, {52, "0000567891"}, {79, "000000000000002"},
                            {106, "JOSE"}, {253, "171226"}, {324, "5"}, {325, "X"}, {351, "171226"}, {376, "52"}}),
            // general with a code: rejected
            Registro2("1", {{79, "000000000000003"}, {351, "171226"}, {376, "52"}, {384, "AB"}}),
            // barcode, third code at 383
            Registro2("9", {{44, "0341"}, {100, "171226"}, {106, "FERRAGENS"}, {231, "000000000000004"},
                            {253, "201226"}, {376, "52"}, {383, "ZZ"}}),
            // tax, DARF, due date AAMMDD
            Registro2("6", {{2, "0123"}, {6, "456789"}, {12, "0"}, {13, "RECEITA"}, {334, "1"}, {351, "261217"},
                            {357, "00000000005"}, {376, "52"}}),
            // a kind without key, then a general record whose status says nothing
            Registro2("5", {{79, "000000000000001"}, {351, "171226"}, {376, "52"}}),
            Registro2("0", {{79, "000000000000001"}, {351, "171226"}, {376, "99"}}),
            kTrailerUnibanco});

  // Record 3 takes no number, so the line after it is 2. The kind 5 record does take one, 6,
  // without leaving a row.
  EXPECT_THAT(Ids(), ElementsAre(1, 2, 3, 4, 5, 7));
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "16/12/2026") << "the date the bank paid, not the due date";
  EXPECT_EQ(At(1, "PROCESSAR"), "1");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "409/0123/456789-0/FERRAGENS");
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "300");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "302,5");
  EXPECT_EQ(At(1, "DATA_VENCIMENTO"), "15/12/2026");

  EXPECT_EQ(At(2, "SITUACAO"), "OK");
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(2, "CAMPO_TOTAL"), "237/1234-5/567891-X");
  EXPECT_EQ(At(2, "NUMERO_TITULO"), "1002");
  EXPECT_EQ(At(2, "CODIGO_BANCO"), "409");

  EXPECT_EQ(At(3, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(At(3, "IR1"), "AB");

  EXPECT_EQ(At(4, "SITUACAO"), "OK") << "only IR1 rejects";
  EXPECT_EQ(At(4, "IR1"), "");
  EXPECT_EQ(At(4, "IR3"), "ZZ");
  EXPECT_EQ(At(4, "CAMPO_TOTAL"), "341/FERRAGENS");
  EXPECT_EQ(At(4, "DATA_VENCIMENTO"), "20/12/2026");

  EXPECT_EQ(At(5, "SITUACAO"), "OK");
  // Kind 6 writes 351 year first: 261217 is 17/12/2026. Read day first, as in kinds 0 and 1, it
  // would still be a valid date, 26/12/2017, and so would raise no error.
  EXPECT_EQ(At(5, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(5, "CAMPO_TOTAL"), "409/DARF/RECEITA");

  EXPECT_EQ(At(7, "SITUACAO"), "");
  EXPECT_EQ(At(7, "PROCESSAR"), "0");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

}  // namespace
}  // namespace kelto::retorno

namespace kelto::retorno {
namespace {

// 2026 is passed as the reference year, so the window runs from 1976 to 2075: 76 becomes 1976,
// while 75 becomes 2075 because 1975 lies one year before the window.
TEST(DataCurta, PlacesTheYearInTheHundredYearsFromFiftyBefore) {
  const auto data = [](const char* texto, bool ano_primeiro) {
    const auto d = DataCurta(texto, ano_primeiro, 2026);
    return d ? platform::sys::DecodeDate(*d).year * 10000 + platform::sys::DecodeDate(*d).month * 100 +
                   platform::sys::DecodeDate(*d).day
             : 0;
  };
  EXPECT_EQ(data("171226", false), 20261217);
  EXPECT_EQ(data("261217", true), 20261217);
  EXPECT_EQ(data("010176", false), 19760101) << "50 years before is the window's first";
  EXPECT_EQ(data("311275", false), 20751231);
  EXPECT_EQ(data("000000", false), 0);
  EXPECT_EQ(data("310226", false), 0) << "31 February";
  EXPECT_EQ(data("17122A", false), 0);
}

// 17 and 18 sit between listed codes and 22 just after them, so a plain range check would fail
// here. A code with a blank in it is no rejection either.
TEST(SafraOcorrencia, OnlyTheListedCodesReject) {
  for (const char* c : {"11", "12", "13", "14", "15", "16", "19", "20", "21"}) EXPECT_TRUE(OcorrenciaDeRejeicao(c)) << c;
  for (const char* c : {"00", "17", "18", "22", " 1", "1 ", ""}) EXPECT_FALSE(OcorrenciaDeRejeicao(c)) << c;
}

// Covers the TEST_P cases only; the two plain tests above run once, as they need no engine.
INSTANTIATE_TEST_SUITE_P(Engines, RetornoRegistroUnicoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno
