// The Itau and HSBC returns through their exports: which lines are loaded and matched, the
// columns each segment fills, every branch of the situation, FlagAgendamento, Label8 and
// b_processa at the end, and HSBC's transfers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/errors.h"
#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds hand-built Itau and HSBC files to the two exports, then checks the rows loaded and the
// state left on the window. Line turns pairs of column and text into a 240-column record, and the
// Itau and Hsbc helpers wrap it with the positions of one kind of record. The fixture writes the
// records, puts the result in Edit2 and calls the export. Rows are read back by id and column; in
// the test bodies At is the fixture's cell reader, not this struct.
struct At {
  int pos;
  std::string_view text;
};

// A record of 240 blanks with each text at its column.
std::string Line(std::initializer_list<At> fields) {
  // Positions count from 1, so column 231 is index 230. A text overwrites as many blanks as it has
  // characters, and one running past column 240 would lengthen the record. Where fields overlap
  // the later one wins, and an empty text changes nothing.
  std::string line(240, ' ');
  for (const At& f : fields) line.replace(static_cast<std::size_t>(f.pos - 1), f.text.size(), f.text);
  return line;
}

class RetornoBancosTest : public testing::ReturnTest {
 protected:
  // The same window serves each load of a test, so a second load starts from the flag, caption and
  // button that the first one left.
  void LoadItau(const std::vector<std::string>& lines) {
    window_->Edit2.SetText(Write(lines));
    TF_Processar_Retorno* janela = window_.get();
    ex_processar_retorno_itau(&janela);
  }
  void LoadHsbc(const std::vector<std::string>& lines) {
    window_->Edit2.SetText(Write(lines));
    TF_Processar_Retorno* janela = window_.get();
    ex_processar_retorno_hsbc(&janela);
  }
  void InsertTransfer(std::int64_t n) {
    kelto::testing::Exec(*db_,
                         "INSERT INTO kelto_fin.item_pagamento_transferencia (id_item_pagamento_transf, "
                         "sequencial_pagamento, sequencial_conta_destino, valor) VALUES (:p1, 1, 1, 10)",
                         {n});
  }
  std::string Caption() { return window_->Label8.Caption(); }
};

// ---------------------------------------------------------------------------------------
// Itau: record type at 8, segment at 14, codes at 231-240; every segment its own positions.

const std::string kItauHeader = Line({{1, "341"}, {4, "0000"}, {8, "0"}});
const std::string kItauTrailer = Line({{1, "341"}, {4, "9999"}, {8, "9"}});
std::string ItauBatch(std::string_view forma) { return Line({{1, "341"}, {4, "0001"}, {8, "1"}, {12, forma}}); }

// Amounts are 15 digits with the last two as decimals: 000000000153040 at 120 loads as 1530,4 and
// 000000000153000 at 163 as 1530. They differ so that a swap of document and paid amount shows.
// Codes take two characters each from 231, so AB00 fills the first two of the five places.
std::string ItauA(std::string_view key, std::string_view codes, std::string_view paid_on = "17122026") {
  return Line({{1, "341"}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "00912"}, {29, "0"}, {30, "000000045678"},
               {42, "7"}, {44, "FAVORECIDO A"}, {74, key}, {94, "16122026"}, {120, "000000000153040"},
               {155, paid_on}, {163, "000000000153000"}, {231, codes}});
}
// The key is at 183 here, against 74 in segment A. The first three digits at 18 give the bank,
// 237, which differs from the file's 341 and so shows in CAMPO_TOTAL where the bank was read from.
std::string ItauJ(std::string_view key, std::string_view codes) {
  return Line({{1, "341"}, {8, "3"}, {14, "J"}, {18, "2379916660000010000"}, {62, "CEDENTE J"}, {92, "20122026"},
               {100, "000000000009800"}, {145, "17122026"}, {153, "000000000010000"}, {183, key}, {231, codes}});
}
std::string ItauO(std::string_view key, std::string_view codes) {
  return Line({{1, "341"}, {8, "3"}, {14, "O"}, {18, "836"}, {66, "CONCESSIONARIA O"}, {96, "18122026"},
               {122, "000000000041237"}, {137, "17122026"}, {175, key}, {231, codes}});
}
// Segment N with a DARF block (02): principal at 64, total at 106, due 120, paid 128.
std::string ItauNDarf(std::string_view key, std::string_view codes) {
  return Line({{1, "341"}, {8, "3"}, {14, "N"}, {18, "02"}, {64, "00000000150000"}, {106, "00000000152345"},
               {120, "14122026"}, {128, "17122026"}, {166, "CONTRIBUINTE N"}, {196, key}, {231, codes}});
}

// One line per segment, with keys 1 to 4 in file order, so a row's id equals its item's number and
// each expected value can be traced to one helper.
TEST_P(RetornoBancosTest, ItauSegmentsFillTheirColumnsFromTheirOwnPositions) {
  LoadItau({kItauHeader, ItauBatch("01"), ItauA("1", "00"), ItauJ("2", "00"), ItauO("3", "00"),
            ItauNDarf("4", "00"), kItauTrailer});
  ASSERT_THAT(Ids(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(At(1, "FORNECEDOR"), "FAVORECIDO A");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "341/00912-0/45678-7");
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "1530,4");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "1530");
  EXPECT_EQ(At(1, "DATA_VENCIMENTO"), "16/12/2026");
  EXPECT_EQ(At(1, "FORMA_PAGAMENTO"), "1");
  EXPECT_EQ(At(2, "CAMPO_TOTAL"), "237/CEDENTE J");
  EXPECT_EQ(At(2, "VALOR_DOCUMENTO"), "98");
  EXPECT_EQ(At(2, "VALOR_PAGAMENTO"), "100");
  EXPECT_EQ(At(3, "CAMPO_TOTAL"), "836/CONCESSIONARIA O");
  EXPECT_EQ(At(3, "VALOR_PAGAMENTO"), "412,37");
  // The DARF block's own principal, total and dates, not GPS's positions.
  EXPECT_EQ(At(4, "VALOR_DOCUMENTO"), "1500");
  EXPECT_EQ(At(4, "VALOR_PAGAMENTO"), "1523,45");
  EXPECT_EQ(At(4, "DATA_VENCIMENTO"), "14/12/2026");
  EXPECT_EQ(At(4, "DATA_PAGAMENTO"), "17/12/2026");
  // The line holds no title number: 1004 and 504 come from payment item 4, which shows that the
  // key at 196 was matched.
  EXPECT_EQ(At(4, "NUMERO_TITULO"), "1004");
  EXPECT_EQ(At(4, "ID_TITULO_PAGAR_MODALIDADE"), "504");
  EXPECT_EQ(At(4, "CODIGO_BANCO"), "341");
  EXPECT_EQ(At(4, "TIPO"), "D");
}

// A date of zeros comes before the codes: the fourth detail has AG, which rejects elsewhere, and
// still keeps an empty situation. The file has no batch header, and its detail lines load all the
// same.
TEST_P(RetornoBancosTest, ItauSituationFromAnyOfTheFiveCodes) {
  LoadItau({kItauHeader, ItauA("1", "AB00"),  // a "00" in any place pays
            ItauA("2", "BD"),                 // scheduled, with the scheduled date
            ItauA("3", "AGZA"),               // neither: rejected, no date
            ItauA("4", "AG", "00000000"),     // no payment date: no decision
            kItauTrailer});
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(1, "IR2"), "00");
  EXPECT_EQ(At(2, "SITUACAO"), "OK");
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(3, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(At(3, "DATA_PAGAMENTO"), "");
  EXPECT_EQ(At(4, "SITUACAO"), "");
}

// The flag is 0 as soon as one line pays, and 1 when there are only schedulings and rejections.
// The button needs a payment or a rejection. The caption can therefore speak of scheduling while
// the flag is 0.
TEST_P(RetornoBancosTest, ItauFileConfirmsPaymentsOrSchedulingsAndEnablesProcessingAccordingly) {
  struct Case {
    const char* why;
    std::vector<std::string> details;
    int flag;
    const char* label;
    bool enabled;
  };
  const Case cases[] = {
      {"only schedulings: nothing to process", {ItauA("1", "BD"), ItauJ("2", "BD")}, 1, "Confirmação de Agendamento",
       false},
      {"a rejected scheduling is something to process", {ItauA("1", "BD"), ItauJ("2", "AG")}, 1,
       "Confirmação de Agendamento", true},
      // One payment makes the whole file a payment confirmation; Label8 keeps the last line's.
      {"a payment among schedulings", {ItauA("1", "00"), ItauJ("2", "BD")}, 0, "Confirmação de Agendamento", true},
      {"payments", {ItauA("1", "BD"), ItauJ("2", "00")}, 0, "Confirmação de Pagamentos", true},
      // The mode counts lines whose item is not found, too.
      {"an unmatched payment line", {ItauA("1", "BD"), ItauA("999", "00"), ItauJ("2", "BD")}, 0,
       "Confirmação de Agendamento", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> lines = {kItauHeader};
    lines.insert(lines.end(), c.details.begin(), c.details.end());
    lines.push_back(kItauTrailer);
    LoadItau(lines);
    EXPECT_EQ(window_->FlagAgendamento, c.flag);
    EXPECT_EQ(Caption(), c.label);
    EXPECT_EQ(window_->b_processa.Enabled(), c.enabled);
  }
}

// Both extra lines carry key 2, an item that exists, so they would be matched if they were taken
// for payments. One has 52 at 18-19 after a movement type of zeros, the other 44 zeros in the
// barcode's place at 18-61. Their date and codes are blank.
TEST_P(RetornoBancosTest, ItauComplementsOfAPaymentAreNeitherCountedNorDecideTheMode) {
  const std::string j52 = Line({{1, "341"}, {8, "3"}, {14, "J"}, {15, "000"}, {18, "52"}, {183, "2"}});
  const std::string j_pix = Line({{1, "341"}, {8, "3"}, {14, "J"}, {18, std::string(44, '0')}, {183, "2"}});
  LoadItau({kItauHeader, ItauA("1", "00"), ItauJ("2", "00"), j52, j_pix, kItauTrailer});
  EXPECT_THAT(Ids(), ElementsAre(1, 2));
  EXPECT_EQ(At(2, "SITUACAO"), "OK");
  EXPECT_EQ(Caption(), "Confirmação de Pagamentos");
  EXPECT_EQ(window_->FlagAgendamento, 0);
}

TEST_P(RetornoBancosTest, ItauKeysAreTheBareNumberAsWritten) {
  LoadItau({kItauHeader,
            ItauA("0001", "00"),  // leading zeros: item 1, shown as written
            ItauA("1 2", "00"),   // a blank inside: no number
            ItauA("T2", "00"),    // a transfer's reference: never a payment item
            ItauA("3", "00"), kItauTrailer});
  // Ids number the detail lines read, not the rows loaded: the second and third lines use up 2 and
  // 3 without leaving a row, so item 3 appears under id 4.
  EXPECT_THAT(Ids(), ElementsAre(1, 4));
  EXPECT_EQ(At(1, "NUMERO_PAGAMENTO"), "0001");
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "1001");
}

// ---------------------------------------------------------------------------------------
// HSBC: the header's 181 tells a consistency check (1); only IR1 is read; the amount is
// 11 whole digits and 2 decimals.

std::string HsbcHeader(std::string_view consistencia) {
  return Line({{1, "399"}, {4, "0000"}, {8, "0"}, {181, consistencia}});
}
const std::string kHsbcTrailer = Line({{1, "399"}, {4, "9999"}, {8, "9"}});
std::string HsbcBatch(std::string_view servico, std::string_view forma) {
  return Line({{1, "399"}, {4, "0001"}, {8, "1"}, {10, servico}, {12, forma}});
}
// The amount starts at 122 and has 13 digits: 0000002750305 is 27503,05. Column 29 stays blank, so
// the branch shows as 01020- with nothing after the dash.
std::string HsbcA(std::string_view key, std::string_view codes) {
  return Line({{1, "399"}, {8, "3"}, {14, "A"}, {21, "399"}, {24, "01020"}, {30, "000000123456"}, {42, "3"},
               {44, "FAVORECIDO A"}, {74, key}, {94, "17122026"}, {122, "0000002750305"}, {231, codes}});
}
// key_74 is empty unless a test passes it, which leaves 74-89 blank. In a batch of service 50 that
// field holds the transfer's key, while 183 still holds the number shown.
std::string HsbcJ(std::string_view key, std::string_view codes, std::string_view key_74 = "") {
  return Line({{1, "399"}, {8, "3"}, {14, "J"}, {18, "341"}, {62, "CEDENTE J"}, {74, key_74}, {92, "20122026"},
               {145, "18122026"}, {155, "0000001209870"}, {183, key}, {231, codes}});
}

TEST_P(RetornoBancosTest, HsbcConfirmationOfPayments) {
  LoadHsbc({HsbcHeader("0"), HsbcBatch("20", "01"), HsbcA("1", "00"), HsbcJ("2", "AG00"), kHsbcTrailer});
  EXPECT_EQ(window_->FlagAgendamento, 0);
  EXPECT_EQ(Caption(), "Confirmação de Pagamentos");
  EXPECT_TRUE(window_->b_processa.Enabled());
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "17/12/2026") << "segment A's payment date is its 94-101";
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "27503,05");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "399/01020-/123456-3");
  EXPECT_EQ(At(1, "TIPO_DOCUMENTO"), "20");
  // IR2 is never read: only IR1 decides.
  EXPECT_EQ(At(2, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "");
  EXPECT_EQ(At(2, "VALOR_DOCUMENTO"), "12098,7");
  EXPECT_EQ(At(2, "CAMPO_TOTAL"), "341/CEDENTE J");
}

TEST_P(RetornoBancosTest, HsbcConsistencyCheckEnablesProcessingOnlyWhenSomethingIsRejected) {
  LoadHsbc({HsbcHeader("1"), HsbcBatch("20", "01"), HsbcA("1", "BD"), HsbcJ("2", "BD"), kHsbcTrailer});
  EXPECT_EQ(window_->FlagAgendamento, 1);
  EXPECT_EQ(Caption(), "Consistência de Arquivo");
  EXPECT_EQ(At(1, "SITUACAO"), "OK");
  EXPECT_EQ(At(2, "DATA_PAGAMENTO"), "18/12/2026");
  EXPECT_FALSE(window_->b_processa.Enabled());

  // The same items are loaded again on the same window. Row 2 now reads REJEITADO where it read
  // OK, so a load replaces the rows of the one before.
  LoadHsbc({HsbcHeader("1"), HsbcBatch("20", "01"), HsbcA("1", "BD"), HsbcJ("2", "00"), kHsbcTrailer});
  EXPECT_EQ(At(2, "SITUACAO"), "REJEITADO") << "a consistency check confirms schedulings only";
  EXPECT_TRUE(window_->b_processa.Enabled());
}

// Payment items 2 and 3 exist beside transfers 2 and 3, so a match in the wrong table would load a
// row too. TIPO, the empty modality and the title number tell them apart: transfer 2 shows 2,
// where payment item 2 would show 1002.
TEST_P(RetornoBancosTest, HsbcTransfersAreMatchedWithTransferItemsNeverWithPaymentItems) {
  InsertTransfer(2);
  InsertTransfer(3);
  LoadHsbc({HsbcHeader("0"), HsbcBatch("50", "01"),
            HsbcA("2", "00"),                // a batch of service 50: transfer 2
            HsbcJ("9", "00", "3"),           // a J of such a batch: keyed at 74-89, shown by 183-202
            HsbcBatch("20", "01"), HsbcA("T3", "00"),  // marked "T": transfer 3, not payment item 3
            HsbcA("4", "00"), kHsbcTrailer});
  ASSERT_THAT(Ids(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(At(1, "TIPO"), "T");
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "2");
  EXPECT_EQ(At(1, "ID_TITULO_PAGAR_MODALIDADE"), "");
  EXPECT_EQ(At(1, "TIPO_DOCUMENTO"), "50");
  EXPECT_EQ(At(2, "TIPO"), "T");
  EXPECT_EQ(At(2, "NUMERO_PAGAMENTO"), "9");
  EXPECT_EQ(At(2, "NUMERO_TITULO"), "3");
  EXPECT_EQ(At(3, "TIPO"), "T");
  EXPECT_EQ(At(3, "NUMERO_TITULO"), "3");
  EXPECT_EQ(At(4, "TIPO"), "D");
  EXPECT_EQ(At(4, "NUMERO_TITULO"), "1004");
}

TEST_P(RetornoBancosTest, HsbcHeaderWithoutADigitAt181IsAConversionError) {
  EXPECT_THROW(LoadHsbc({HsbcHeader(" "), HsbcBatch("20", "01"), HsbcA("1", "00"), kHsbcTrailer}),
               platform::ConversionError);
  EXPECT_THAT(Ids(), IsEmpty());
}

// Each TEST_P above runs once for each engine in kEngines; without this line none of them would
// run.
INSTANTIATE_TEST_SUITE_P(Engines, RetornoBancosTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno
