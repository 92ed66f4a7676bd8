// The Bradesco CNAB240 and Banco do Brasil returns through their exports: the situation of
// a payment (both as the FEBRABAN return), and where they differ: Bradesco's J-52 without
// a look at position 15, its NUMERO_PAGAMENTO as a plain number, the segment J of its PIX
// transfers; Banco do Brasil's references without the "D".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno {
namespace {

using testing::File;
using testing::Line;
using testing::Payment;

using Export = void (*)(TF_Processar_Retorno**);

struct Leiaute {
  const char* nome;
  Export exportacao;
};
const Leiaute kBradesco{"bradescocnab240", ex_processar_retorno_bradescocnab240};
const Leiaute kBrasil{"brasil", ex_processar_retorno_brasil};

class RetornoVarianteTest : public testing::ReturnTest {
 protected:
  // Both read the situation as the FEBRABAN return: paid, scheduled, rejected, and no
  // decision when the payment date is zeros. Banco do Brasil's remittance writes the item
  // number alone ("1"), Bradesco's with its letter ("D1"): both find the item.
  void EverySituationBranch(const Leiaute& leiaute) {
    const std::string d = std::string(leiaute.nome) == "brasil" ? "" : "D";
    window_->FlagAgendamento = 1;
    window_->Edit2.SetText(Write(File({testing::SegmentA({.key = d + "1", .occurrences = "00"}),
                                       testing::SegmentA({.key = d + "2", .paid_on = "21122026", .occurrences = "BD"}),
                                       testing::SegmentA({.key = d + "3", .occurrences = "AN"}),
                                       testing::SegmentA({.key = d + "4", .paid_on = "00000000", .occurrences = "00"}),
                                       // A transfer's reference names no payment item.
                                       testing::SegmentA({.key = "T5", .occurrences = "00"})})));
    TF_Processar_Retorno* janela = window_.get();
    leiaute.exportacao(&janela);

    EXPECT_THAT(Ids(), ::testing::ElementsAre(1, 2, 3, 4));
    struct Esperado {
      int id;
      const char *situacao, *agendamento, *data, *ir1;
    };
    for (const Esperado& e : {Esperado{1, "OK", "0", "15/12/2026", "00"}, Esperado{2, "OK", "1", "21/12/2026", "BD"},
                              Esperado{3, "REJEITADO", "0", "", "AN"}, Esperado{4, "", "", "", "00"}}) {
      EXPECT_EQ(At(e.id, "SITUACAO"), e.situacao) << e.id;
      EXPECT_EQ(At(e.id, "AGENDAMENTO"), e.agendamento) << e.id;
      EXPECT_EQ(At(e.id, "DATA_PAGAMENTO"), e.data) << e.id;
      EXPECT_EQ(At(e.id, "IR1"), e.ir1) << e.id;
      EXPECT_EQ(At(e.id, "NUMERO_TITULO"), std::to_string(1000 + e.id)) << e.id;
      EXPECT_EQ(At(e.id, "CODIGO_BANCO"), "1") << e.id;
    }
    EXPECT_EQ(window_->FlagAgendamento, 0);
    EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
    EXPECT_TRUE(window_->b_processa.Enabled());
  }

  // A J line with "52" at 18-19 and "0" at 15: Bradesco passes it over as a J-52 complement
  // (not counted); Banco do Brasil, like the FEBRABAN return, takes it for a payment keyed
  // at 183-202. NUMERO_PAGAMENTO: Bradesco's a plain number, Banco do Brasil's the digits as
  // written.
  void J52WithAMovementCode(const Leiaute& leiaute, const std::vector<std::int64_t>& ids,
                            const std::string& numero_pagamento_do_ultimo) {
    InsertItem(123);
    std::string j52 = testing::SegmentJ52("D2");
    j52[14] = '0';
    j52.replace(144, 8, "15122026");  // a payment line's date and amount, where J has them
    j52.replace(152, 15, "000000000012345");
    window_->Edit2.SetText(Write(File({testing::SegmentA({.key = "D1"}), j52,
                                       testing::SegmentN({.key = "00000000000000000123"})})));
    TF_Processar_Retorno* janela = window_.get();
    leiaute.exportacao(&janela);

    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(At(ids.back(), "NUMERO_PAGAMENTO"), numero_pagamento_do_ultimo);
    EXPECT_EQ(At(ids.back(), "NUMERO_TITULO"), "1123");
  }
};

TEST_P(RetornoVarianteTest, BradescoEverySituationBranchWithTheLabelAndTheButton) { EverySituationBranch(kBradesco); }
TEST_P(RetornoVarianteTest, BrasilEverySituationBranchWithTheLabelAndTheButton) { EverySituationBranch(kBrasil); }
TEST_P(RetornoVarianteTest, BradescoPassesOverJ52WithAMovementCode) { J52WithAMovementCode(kBradesco, {1, 2}, "123"); }
TEST_P(RetornoVarianteTest, BrasilTakesJ52WithAMovementCodeForAPayment) {
  J52WithAMovementCode(kBrasil, {1, 2, 3}, "00000000000000000123");
}

// A Bradesco PIX transfer comes back as segments A, B, J and J-52; its segment J repeats
// the transfer, which loads once, from segment A. The boleto batch after it still loads
// its segment J.
class RetornoBradescoPixTest : public testing::ReturnTest {};

TEST_P(RetornoBradescoPixTest, LoadsAPixTransferOnceFromItsSegmentA) {
  const Payment pix{.key = "D1"};
  std::vector<std::string> lines = {testing::FileHeader(), testing::BatchHeader("45"), testing::SegmentA(pix),
                                    testing::SegmentB("D1"), testing::SegmentJ(pix), testing::SegmentJ52("D1"),
                                    testing::BatchTrailer(), testing::BatchHeader("31"),
                                    testing::SegmentJ({.key = "D2"}), testing::SegmentJ52("D2"),
                                    testing::BatchTrailer(), testing::FileTrailer()};
  window_->Edit2.SetText(Write(lines));
  TF_Processar_Retorno* janela = window_.get();
  ex_processar_retorno_bradescocnab240(&janela);

  EXPECT_THAT(Ids(), ::testing::ElementsAre(1, 2));
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "1001");
  EXPECT_EQ(At(1, "FORMA_PAGAMENTO"), "45");
  EXPECT_EQ(At(2, "NUMERO_TITULO"), "1002");
  EXPECT_EQ(At(2, "FORMA_PAGAMENTO"), "31");
}

INSTANTIATE_TEST_SUITE_P(Engines, RetornoVarianteTest, kelto::testing::kEngines, kelto::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RetornoBradescoPixTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno
