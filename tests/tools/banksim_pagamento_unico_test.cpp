// banksim's own reading of the Pag-For, Unibanco and Safra remittances, on the files worked
// out by hand for the plug-in's golden tests (tests/golden/pagamento_unico): it finds every
// payment by its reference, refuses a file whose lines, sequence or totals do not add up,
// and recognises each layout from its header alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/banksim/layouts.h"
#include "tools/banksim/pagamento_unico.h"

namespace banksim {
namespace {

// Holds the remittance checks and the answer writers of three layouts against golden files. A
// table of cases drives one parametrised test: each file is loaded as lines, matched to its layout
// and checked into payments, then checked again in three damaged copies that must throw. A second
// test hands each answer writer a checked remittance, one decision per payment and a date, and
// reads fixed positions of the lines that come back. Decisions pair with payments by order, so the
// two lists must be kept in step.
std::vector<std::string> Golden(const char* name) {
  return ReadRemittanceLines((std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "pagamento_unico" / name).string());
}

struct Caso {
  const char* arquivo;
  const char* leiaute;
  std::vector<std::string> referencias;
  std::size_t linha_total;  // the trailer, whose total a damage in column `coluna` of line 2 breaks
  // Counted from 1, while the string index counts from 0: 218 means character 217 of the line.
  std::size_t coluna;       // a digit of line 2's amount
};

// GoogleTest prints a failing case's parameter through this operator; without it the message would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.leiaute; }

class BanksimPagamentoUnicoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(BanksimPagamentoUnicoTest, ReadsThePaymentsAndRefusesADamagedFile) {
  const Caso& caso = GetParam();
  const std::vector<std::string> linhas = Golden(caso.arquivo);
  ASSERT_FALSE(linhas.empty());
  const BankLayout* layout = RecogniseLayout(linhas);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->name, caso.leiaute);

  const Remittance remessa = layout->check(linhas);
  std::vector<std::string> referencias;
  for (const Payment& p : remessa.payments) referencias.push_back(p.reference);
  EXPECT_EQ(referencias, caso.referencias);

  // Each damage is done to a fresh copy of the good lines, so a refusal can only come from that
  // one fault.
  std::vector<std::string> curta = linhas;
  curta[1].pop_back();
  EXPECT_THROW(layout->check(curta), RemittanceError) << "a line one character short";

  std::vector<std::string> fora_de_ordem = linhas;
  // Swapping two whole lines keeps every line's length and the sum of the amounts, which leaves
  // their order as the thing to refuse.
  std::swap(fora_de_ordem[1], fora_de_ordem[2]);
  EXPECT_THROW(layout->check(fora_de_ordem), RemittanceError) << "the record sequence out of order";

  std::vector<std::string> valor = linhas;
  char& digito = valor[1][caso.coluna - 1];
  // The digit must change and still be a digit, or the refusal could be for a malformed number
  // instead of the total: '4' becomes '5', and '9' steps down to '8'.
  digito = digito == '9' ? '8' : static_cast<char>(digito + 1);
  EXPECT_THROW(layout->check(valor), RemittanceError) << "an amount the trailer's total does not add up";
}

// The layout's name becomes the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Leiautes, BanksimPagamentoUnicoTest,
    ::testing::Values(Caso{"bradesco_pagfor.REM", "bradesco", {"D701", "D702", "T91"}, 5, 218},
                      Caso{"unibanco.REM", "unibanco", {"711", "712", "713", "714"}, 6, 66},
                      Caso{"safra.REM", "safra", {"D721", "D722", "D723", "T92"}, 6, 378}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.leiaute); });

// The answers carry each layout's own codes where its return parser reads them.
TEST(BanksimPagamentoUnico, AnswersWithEachLayoutsCodesAtItsPositions) {
  Choices escolhas;
  // Day first, as on the command line; the writers reorder it, giving 20261218 for Pag-For, 181226
  // for Safra and 261218 for Unibanco.
  escolhas.date = "18122026";
  {
    const Remittance r = pagamento_unico::CheckPagFor(Golden("bradesco_pagfor.REM"));
    const std::vector<std::string> linhas =
        pagamento_unico::AnswerPagFor(r, {{Answer::kPaid, "00"}, {Answer::kScheduled, "BD"}, {Answer::kRejected, "AE"}},
                                      escolhas);
    EXPECT_EQ(linhas[0].substr(67, 1), "2") << "a return's origin";
    // The decision's "00" comes out as "BW" here, while "BD" and "AE" on the next lines pass
    // through unchanged.
    EXPECT_EQ(linhas[1].substr(278, 2), "BW");
    EXPECT_EQ(linhas[2].substr(278, 2), "BD");
    EXPECT_EQ(linhas[3].substr(278, 2), "AE");
    EXPECT_EQ(linhas[1].substr(265, 8), "20261218");
  }
  {
    const Remittance r = pagamento_unico::CheckSafra(Golden("safra.REM"));
    const std::vector<std::string> linhas = pagamento_unico::AnswerSafra(
        r, {{Answer::kPaid, "00"}, {Answer::kPaid, "00"}, {Answer::kPaid, "00"}, {Answer::kRejected, "14"}},
        escolhas);
    EXPECT_EQ(linhas[0].substr(1, 1), "2");
    // A letter that depends on the record, then the decision's own code: "00" gives L00 here and
    // K00 for the boleto, and the rejection "14" gives C14.
    EXPECT_EQ(linhas[1].substr(107, 3), "L00");
    EXPECT_EQ(linhas[1].substr(384, 6), "181226");
    EXPECT_EQ(linhas[3].substr(107, 3), "K00") << "a boleto";
    EXPECT_EQ(linhas[3].substr(370, 6), "181226");
    EXPECT_EQ(linhas[4].substr(107, 3), "C14");
    EXPECT_EQ(linhas[4].substr(120, 15), "000000000000092") << "the transfer's number";
  }
  {
    const Remittance r = pagamento_unico::CheckUnibanco(Golden("unibanco.REM"));
    const std::vector<std::string> linhas = pagamento_unico::AnswerUnibanco(
        r, {{Answer::kPaid, "00"}, {Answer::kRejected, "10"}, {Answer::kPaid, "00"}, {Answer::kPaid, "00"}},
        escolhas);
    // Fatal on failure, because the checks below index the lines directly.
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[1].substr(0, 1) + linhas[1].substr(64, 1), "20") << "a credit";
    EXPECT_EQ(linhas[1].substr(78, 15), "000000000000711");
    // Paid is written as 52 at this position; the rejected payment's code is read two characters
    // further on, at 377.
    EXPECT_EQ(linhas[1].substr(375, 2), "52");
    EXPECT_EQ(linhas[2].substr(64, 1), "9") << "a boleto";
    EXPECT_EQ(linhas[2].substr(377, 2), "10");
    EXPECT_EQ(linhas[3].substr(0, 1), "1") << "a collection";
    EXPECT_EQ(linhas[3].substr(272, 10), "0000000713");
    EXPECT_EQ(linhas[4].substr(64, 1), "6") << "a tax";
    EXPECT_EQ(linhas[4].substr(350, 6), "261218") << "year first";
    EXPECT_EQ(linhas[4].substr(356, 11), "00000000714");
  }
}

}  // namespace
}  // namespace banksim
