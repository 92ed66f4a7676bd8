// The Santander and Real returns through their exports: the columns each segment fills,
// the situation of a payment, when the file counts as a confirmation of payments, and the
// refusal of a remittance. Lines are built from values at their positions, read off each
// bank's return table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno::testing {
namespace {

// A detail line of bank `banco`: record type 3, segment `segmento`, the values given.
std::string Detalhe(std::string_view banco, std::string_view segmento,
                    std::initializer_list<std::pair<int, std::string_view>> valores) {
  std::string linha = Line(valores);
  const std::string inicio = Line({{1, banco}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, segmento}});
  // The start of the record (1-14) from `inicio`, the rest from `linha`, unless given.
  for (int i = 0; i < 14; ++i) {
    // A blank that a test gives on purpose in 1-14 looks the same as no value and gets the
    // default. From 15 on nothing is filled in, so the J-52 line keeps its blank movement type at
    // 15.
    if (linha[static_cast<std::size_t>(i)] == ' ') linha[static_cast<std::size_t>(i)] = inicio[static_cast<std::size_t>(i)];
  }
  return linha;
}

// Builds a whole file: header, batch header, details, batch trailer, file trailer. Column 143 of
// the header holds 1 for a remittance and 2 for a return. The form of payment stands at 12 of the
// batch header and reaches the rows from there, without its leading zero (01 becomes 1), as no
// detail line carries it.
std::vector<std::string> Arquivo(std::string_view banco, std::string_view remessa_ou_retorno,
                                 const std::vector<std::string>& detalhes, std::string_view forma = "01") {
  std::vector<std::string> linhas = {Line({{1, banco}, {4, "0000"}, {8, "0"}, {143, remessa_ou_retorno}}),
                                     Line({{1, banco}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, forma}})};
  linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
  linhas.push_back(Line({{1, banco}, {4, "0001"}, {8, "5"}}));
  linhas.push_back(Line({{1, banco}, {4, "9999"}, {8, "9"}}));
  return linhas;
}

class RetornoSantanderRealTest : public ReturnTest {
 protected:
  void Santander(const std::vector<std::string>& linhas) {
    window_->Edit2.SetText(Write(linhas));
    TF_Processar_Retorno* janela = window_.get();
    ex_processar_retorno_santander(&janela);
  }
  void Real(const std::vector<std::string>& linhas) {
    window_->Edit2.SetText(Write(linhas));
    TF_Processar_Retorno* janela = window_.get();
    ex_processar_retorno_real(&janela);
  }
};

// Santander segment A: key 74, name 44, bank 21, branch 24-29, account 30-42, document 120,
// paid 163, due 94, paid on 155, occurrences 231.
std::string SantanderA(std::string_view chave, std::string_view ocorrencias, std::string_view pago_em = "17122026") {
  return Detalhe("033", "A", {{21, "237"}, {24, "00312"}, {29, "7"}, {30, "000000045678"}, {42, "1"},
                              {44, "JOSE ANTONIO SAO TOME"}, {74, chave}, {94, "16122026"}, {120, "000000000153040"},
                              {155, pago_em}, {163, "000000000152815"}, {231, ocorrencias}});
}

TEST_P(RetornoSantanderRealTest, SantanderSegmentsFillTheirColumnsFromTheirOwnPositions) {
  // The key has a different place in each segment: 74 in A, 136 in I, 183 in J, 123 in O and 18 in
  // N. The values are the numbers of payment items 1 to 5 in file order, so row and item numbers
  // agree.
  Santander(Arquivo("033", "2", {
      SantanderA("1", "00"),
      // Segment I: the file's bank, the sender's name at 33-72, one amount at 113.
      Detalhe("033", "I", {{33, "METALURGICA ARACA COMERCIO DE PECAS LTDA"}, {113, "000000000075000"},
                           {128, "17122026"}, {136, "2"}, {231, "00"}}),
      // A J-52 complement: blank movement type and "52" at 18-19; passed over, not counted.
      Detalhe("033", "J", {{16, "00"}, {18, "52"}, {231, "00"}}),
      // Segment J: key 183, name 62, document 100, paid 153, due 92, paid on 145.
      Detalhe("033", "J", {{15, "0"}, {62, "FERRAGENS TRES IRMAOS LTDA"}, {92, "20122026"}, {100, "000000000100000"},
                           {145, "17122026"}, {153, "000000000099000"}, {183, "3"}, {231, "00"}}),
      Detalhe("033", "O", {{62, "CAIXA ECONOMICA FEDERAL"}, {92, "18122026"}, {100, "17122026"},
                           {108, "000000000234567"}, {123, "4"}, {231, "00"}}),
      Detalhe("033", "N", {{18, "5"}, {58, "RECEITA FEDERAL"}, {88, "17122026"}, {96, "000000000100000"}, {231, "00"}}),
  }));

  // Six details give five ids without a gap, so the J-52 line took no number. A transfer that is
  // left out does take one, as a later test shows.
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(At(1, "BANCO"), "237");
  EXPECT_EQ(At(1, "CAMPO_TOTAL"), "237/00312-7/45678-1");
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "1530,4");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "1528,15");
  EXPECT_EQ(At(1, "DATA_VENCIMENTO"), "16/12/2026");
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "1001");
  EXPECT_EQ(At(2, "BANCO"), "33") << "segment I takes the file's bank";
  EXPECT_EQ(At(2, "FORNECEDOR"), std::string("METALURGICA ARACA COMERCIO DE PECAS LTDA").substr(0, 26))
      << "the column keeps 26 characters";
  // CAMPO_TOTAL is made from the name already cut to 26 characters, not from the full 40 of the
  // line.
  EXPECT_EQ(At(2, "CAMPO_TOTAL"), "33/METALURGICA ARACA COMERCIO");
  EXPECT_EQ(At(2, "VALOR_PAGAMENTO"), "750");
  EXPECT_EQ(At(3, "BANCO"), "33");
  EXPECT_EQ(At(3, "VALOR_DOCUMENTO"), "1000");
  EXPECT_EQ(At(3, "VALOR_PAGAMENTO"), "990");
  EXPECT_EQ(At(3, "DATA_PAGAMENTO"), "17/12/2026");
  EXPECT_EQ(At(4, "VALOR_PAGAMENTO"), "2345,67");
  EXPECT_EQ(At(4, "DATA_VENCIMENTO"), "18/12/2026");
  EXPECT_EQ(At(5, "BANCO"), "33");
  EXPECT_EQ(At(5, "FORNECEDOR"), "RECEITA FEDERAL");
  EXPECT_EQ(At(5, "FORMA_PAGAMENTO"), "1");
  EXPECT_EQ(At(5, "CODIGO_BANCO"), "33");
}

// A 00 in a later place still pays, as BE00 shows. BD gives OK too, but with 1 in AGENDAMENTO,
// which tells it from a payment. A rejection drops the payment date, and a date of zeros leaves
// both columns empty even though the code is 00.
TEST_P(RetornoSantanderRealTest, SantanderSituationComesFromAnyOfTheFiveCodes) {
  struct Case {
    const char* why;
    std::string ocorrencias;
    std::string pago_em;
    const char* situacao;
    const char* data;
    const char* agendamento;
  };
  const std::vector<Case> cases = {
      {"paid", "00", "17122026", "OK", "17/12/2026", ""},
      {"paid, the code in a later place", "BE00", "17122026", "OK", "17/12/2026", ""},
      {"scheduled: never taken for a rejection", "BD", "22122026", "OK", "22/12/2026", "1"},
      {"rejected", "AP", "17122026", "REJEITADO", "", ""},
      {"a zero date leaves the situation alone", "00", "00000000", "", "", ""},
  };
  std::vector<std::string> detalhes;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each line needs an item of its own, or it would be left out as unmatched. Items start at 10
    // while row ids start at 1, so the first case is item 10 in row 1.
    InsertItem(static_cast<std::int64_t>(10 + i));
    detalhes.push_back(SantanderA(std::to_string(10 + i), cases[i].ocorrencias, cases[i].pago_em));
  }
  Santander(Arquivo("033", "2", detalhes));
  ASSERT_EQ(Rows().RecordCount(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    EXPECT_EQ(At(id, "SITUACAO"), cases[i].situacao) << cases[i].why;
    EXPECT_EQ(At(id, "DATA_PAGAMENTO"), cases[i].data) << cases[i].why;
    EXPECT_EQ(At(id, "AGENDAMENTO"), cases[i].agendamento) << cases[i].why;
  }
  // One paid line makes the file a payment confirmation, whatever the rejected and scheduled lines
  // around it.
  EXPECT_EQ(window_->FlagAgendamento, 0);
  EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

TEST_P(RetornoSantanderRealTest, SantanderFileWithoutAPaidLineIsNotAPaymentConfirmation) {
  // A mark to see whether the load touches the caption: without a paid line it must stay as it
  // was.
  window_->Label8.SetCaption("antes");
  Santander(Arquivo("033", "2", {SantanderA("1", "AP"), SantanderA("2", "BD")}));

  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(At(1, "SITUACAO"), "REJEITADO");
  EXPECT_EQ(window_->FlagAgendamento, 1);
  EXPECT_EQ(window_->Label8.Caption(), "antes");
  // The button stays off although a line was rejected, whereas an Itau file with a rejected
  // scheduling turns it on.
  EXPECT_FALSE(window_->b_processa.Enabled());
}

TEST_P(RetornoSantanderRealTest, SantanderRefusesARemittanceBeforeReadingAnyLine) {
  EXPECT_THROW(Santander(Arquivo("033", "1", {SantanderA("1", "00")})), platform::SilentAbort);
  // The assertion guards the index below: with no message, Messages()[0] would read past the end.
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].text, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
  EXPECT_EQ(Rows().RecordCount(), 0);
  EXPECT_FALSE(window_->b_processa.Enabled());
}

TEST_P(RetornoSantanderRealTest, SantanderLeavesATransferOutInsteadOfConfirmingAnotherItem) {
  // "T1" names transfer 1, not payment item 1.
  Santander(Arquivo("033", "2", {SantanderA("T1", "00"), SantanderA("2", "00")}));
  // The transfer's line uses up number 1 and leaves no row, so item 2 shows under id 2.
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{2}));
}

// Real segment A: key 74, name 44, bank 21, document and paid 120, due and paid on 94.
std::string RealA(std::string_view chave, std::string_view ocorrencias, std::string_view data = "17122026") {
  // 155 and 163 hold decoys: 18122026 and an amount of 0,01. Real takes its payment date from 94
  // and both amounts from 120, so a loader that read Santander's positions would show 18/12/2026
  // and 0,01 instead of 17/12/2026 and 8295,68.
  return Detalhe("356", "A", {{21, "237"}, {24, "00312"}, {29, "7"}, {30, "000000045678"}, {42, "1"},
                              {44, "JOSE ANTONIO SAO TOME"}, {74, chave}, {94, data}, {120, "000000000829568"},
                              {155, "18122026"}, {163, "000000000000001"}, {231, ocorrencias}});
}

TEST_P(RetornoSantanderRealTest, RealSegmentsFillTheirColumnsFromTheirOwnPositions) {
  // The marker 1 at 143 would stop a Santander file, but Real loads it. The form 30 replaces
  // Arquivo's default 01, so FORMA_PAGAMENTO shows what the batch header held.
  Real(Arquivo("356", "1", {
      RealA("1", "00"),
      // Every J line loads: Real's file has no J-52 complements.
      Detalhe("356", "J", {{18, "341"}, {62, "FERRAGENS TRES IRMAOS LTDA"}, {92, "20122026"}, {145, "17122026"},
                           {153, "000000000100000"}, {183, "2"}, {231, "00"}}),
      // Segment O of a bill of bank 356: branch 38-41 and account 42-48 from its barcode.
      Detalhe("356", "O", {{18, "356"}, {38, "0455"}, {42, "5712346"}, {62, "REAL CONTAS"}, {92, "18122026"},
                           {100, "17122026"}, {108, "000000000041273"}, {123, "3"}, {231, "00"}}),
      Detalhe("356", "O", {{18, "836"}, {38, "0455"}, {42, "5712346"}, {62, "ENERGIA DO VALE"}, {92, "18122026"},
                           {100, "17122026"}, {108, "000000000041273"}, {123, "4"}, {231, "00"}}),
      Detalhe("356", "N", {{18, "5"}, {58, "RECEITA FEDERAL"}, {88, "17122026"}, {96, "000000000150000"}, {231, "00"}}),
  }, "30"));

  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5})) << "a remittance's marker is not read";
  EXPECT_EQ(At(1, "VALOR_DOCUMENTO"), "8295,68");
  EXPECT_EQ(At(1, "VALOR_PAGAMENTO"), "8295,68");
  EXPECT_EQ(At(1, "DATA_PAGAMENTO"), "17/12/2026") << "segment A's payment date is its due date field";
  EXPECT_EQ(At(1, "NUMERO_PAGAMENTO"), "1");
  EXPECT_EQ(At(2, "BANCO"), "341");
  EXPECT_EQ(At(2, "CAMPO_TOTAL"), "341/FERRAGENS TRES IRMAOS LTDA");
  EXPECT_EQ(At(2, "VALOR_PAGAMENTO"), "1000");
  // The two O lines carry the same digits at 38 and 42; only 356 at 18 makes them a branch and an
  // account. With 836 there, AGENCIA stays empty and CAMPO_TOTAL shows the name instead. No check
  // digits are filled in, so each dash stands bare.
  EXPECT_EQ(At(3, "AGENCIA"), "0455");
  EXPECT_EQ(At(3, "CONTA_CORRENTE"), "5712346");
  EXPECT_EQ(At(3, "CAMPO_TOTAL"), "356/0455-/5712346-");
  EXPECT_EQ(At(4, "AGENCIA"), "");
  EXPECT_EQ(At(4, "CAMPO_TOTAL"), "836/ENERGIA DO VALE");
  EXPECT_EQ(At(5, "BANCO"), "356");
  EXPECT_EQ(At(5, "FORMA_PAGAMENTO"), "30");
  EXPECT_EQ(window_->FlagAgendamento, 0);
  EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

// AP00 is rejected here, while a 00 in a later place pays in a Santander file. The keys 10 to 13
// are inserted as items first, since an unmatched line leaves no row.
TEST_P(RetornoSantanderRealTest, RealSituationComesFromTheFirstCodeOnly) {
  struct Case {
    const char* why;
    std::string chave;
    std::string ocorrencias;
    std::string data;
    const char* situacao;
    const char* data_pagamento;
  };
  const std::vector<Case> cases = {
      {"paid", "10", "00", "17122026", "OK", "17/12/2026"},
      {"scheduled loads as paid on the scheduled date", "11", "BD", "22122026", "OK", "22/12/2026"},
      {"only the first code decides", "12", "AP00", "17122026", "REJEITADO", ""},
      {"a zero date leaves the situation alone", "13", "00", "00000000", "", ""},
  };
  std::vector<std::string> detalhes;
  for (const Case& c : cases) {
    InsertItem(std::stoll(c.chave));
    detalhes.push_back(RealA(c.chave, c.ocorrencias, c.data));
  }
  // A key with a letter in it is not a number: the line is not matched, without a message.
  detalhes.push_back(RealA("T1", "00"));
  Real(Arquivo("356", "2", detalhes));

  // T1 adds a fifth detail but no row, so the count equals the number of cases.
  ASSERT_EQ(Rows().RecordCount(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    EXPECT_EQ(At(id, "SITUACAO"), cases[i].situacao) << cases[i].why;
    EXPECT_EQ(At(id, "DATA_PAGAMENTO"), cases[i].data_pagamento) << cases[i].why;
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

// A date of zeros means no decision, but these two are not passed over: 31022026, a day that does
// not exist, at 94 for Real, and eight blanks at 155 for Santander. The code 00 would pay both
// lines, and the failed conversion leaves the export as an exception.
TEST_P(RetornoSantanderRealTest, APaidLineWhoseDateIsNotADateEndsTheLoad) {
  EXPECT_THROW(Real(Arquivo("356", "2", {RealA("1", "00", "31022026")})), platform::ConversionError);
  EXPECT_THROW(Santander(Arquivo("033", "2", {SantanderA("1", "00", "        ")})), platform::ConversionError);
}

// Runs each test above against each engine of kEngines, with EngineName supplying the names of the
// runs.
INSTANTIATE_TEST_SUITE_P(Engines, RetornoSantanderRealTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno::testing
