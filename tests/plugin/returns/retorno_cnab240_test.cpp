// The CNAB240 return through its export: which lines load, the columns each segment fills,
// the situation of a payment, the match with the payment items, and what a load that fails
// leaves in the host's window. Every expected value is read off the layout's table for the
// line the test builds.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno::testing {
namespace {

using platform::db::Dataset;
using platform::db::DatasetState;

class RetornoCnab240Test : public ReturnTest {};

TEST_P(RetornoCnab240Test, EachSegmentFillsItsColumnsFromItsOwnPositions) {
  Load(File({
      SegmentA({.key = "D1", .name = "JOSÉ ANTÔNIO DA CONCEIÇÃO", .due = "18122026", .paid_on = "15122026",
                .amount = "000000001248000"}),
      SegmentJ({.key = "D2", .name = "DISTRIBUIDORA IRMÃOS GONÇALVES", .due = "21122026", .paid_on = "16122026",
                .amount = "000000000185000"},
               "237"),
      SegmentO({.key = "D3", .name = "CIA ENERGETICA DO VALE", .due = "18122026", .paid_on = "17122026",
                .amount = "000000000031845"},
               "836"),
      SegmentO({.key = "D4", .name = "AGUA E ESGOTO", .due = "20122026", .paid_on = "18122026",
                .amount = "000000000009990"},
               "356", "1234", "0012345"),
      SegmentN({.key = "D5", .name = "RECEITA FEDERAL", .paid_on = "18122026", .amount = "000000000421537"}),
  }));
  EXPECT_EQ(Rows().RecNo(), 1) << "the load ends on the first row";

  struct Expected {
    int id;
    const char* why;
    const char* fornecedor;
    const char* banco;
    const char* agencia;
    const char* digito_agencia;
    const char* conta;
    const char* digito_conta;
    const char* campo_total;
    const char* valor;
    const char* vencimento;
    const char* pagamento;
  };
  const Expected rows[] = {
      {1, "A: account at 21-42, name at 44 counted in characters, amount and date of the payment made",
       "JOSÉ ANTÔNIO DA CONCEIÇÃO", "341", "00912", "0", "45678", "7", "341/00912-0/45678-7", "12480", "18/12/2026",
       "15/12/2026"},
      {2, "J: bank from the barcode, name cut to 26 also in CAMPO_TOTAL, amount at 153", "DISTRIBUIDORA IRMÃOS GONÇA",
       "237", "", "", "", "", "237/DISTRIBUIDORA IRMÃOS GONÇA", "1850", "21/12/2026", "16/12/2026"},
      {3, "O of another bank: its branch and account positions are not read", "CIA ENERGETICA DO VALE", "836", "",
       "", "", "", "836/CIA ENERGETICA DO VALE", "318,45", "18/12/2026", "17/12/2026"},
      {4, "O of bank 356: branch at 38-41, account at 42-48, bank data in CAMPO_TOTAL", "AGUA E ESGOTO", "356",
       "1234", "", "12345", "", "356/1234-/12345-", "99,9", "20/12/2026", "18/12/2026"},
      {5, "N: the file's bank, one date at 88 for both dates, empty bank data", "RECEITA FEDERAL", "1", "", "", "", "",
       "1/-/-", "4215,37", "18/12/2026", "18/12/2026"},
  };
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.why);
    EXPECT_EQ(At(e.id, "FORNECEDOR"), e.fornecedor);
    EXPECT_EQ(At(e.id, "BANCO"), e.banco);
    EXPECT_EQ(At(e.id, "AGENCIA"), e.agencia);
    EXPECT_EQ(At(e.id, "DIGITO_AGENCIA"), e.digito_agencia);
    EXPECT_EQ(At(e.id, "CONTA_CORRENTE"), e.conta);
    EXPECT_EQ(At(e.id, "DIGITO_CONTA_CORRENTE"), e.digito_conta);
    EXPECT_EQ(At(e.id, "CAMPO_TOTAL"), e.campo_total);
    EXPECT_EQ(At(e.id, "VALOR_DOCUMENTO"), e.valor);
    EXPECT_EQ(At(e.id, "VALOR_PAGAMENTO"), e.valor);
    EXPECT_EQ(At(e.id, "DATA_VENCIMENTO"), e.vencimento);
    EXPECT_EQ(At(e.id, "DATA_PAGAMENTO"), e.pagamento);
    EXPECT_EQ(At(e.id, "SITUACAO"), "OK");
    EXPECT_EQ(At(e.id, "AGENDAMENTO"), "0");
    EXPECT_EQ(At(e.id, "IR1"), "00");
    // The item's number from the key's digits, and the matched item's own columns.
    EXPECT_EQ(At(e.id, "NUMERO_PAGAMENTO"), std::to_string(e.id));
    EXPECT_EQ(At(e.id, "NUMERO_TITULO"), std::to_string(1000 + e.id));
    EXPECT_EQ(At(e.id, "ID_TITULO_PAGAR_MODALIDADE"), std::to_string(500 + e.id));
    EXPECT_EQ(At(e.id, "TIPO"), "D");
    EXPECT_EQ(At(e.id, "TIPO_DOCUMENTO"), "0");
    EXPECT_EQ(At(e.id, "CODIGO_BANCO"), "1");
    EXPECT_EQ(At(e.id, "FORMA_PAGAMENTO"), "1");
    EXPECT_EQ(At(e.id, "CGC"), "");
  }
  EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
  EXPECT_TRUE(window_->b_processa.Enabled());
}

TEST_P(RetornoCnab240Test, OccurrenceCodesFillIR1ToIR5InOrder) {
  Load(File({SegmentA({.key = "D1", .occurrences = "BDAGZA01"})}));
  EXPECT_EQ(At(1, "IR1"), "BD");
  EXPECT_EQ(At(1, "IR2"), "AG");
  EXPECT_EQ(At(1, "IR3"), "ZA");
  EXPECT_EQ(At(1, "IR4"), "01");
  EXPECT_EQ(At(1, "IR5"), "");
}

TEST_P(RetornoCnab240Test, LinesThatAreNotPaymentDetailsArePassedOverAndNotCounted) {
  // The last two J lines differ only at 15: blank with "52" at 18-19 marks a complement,
  // "0" makes the line a payment keyed at 183.
  Load(File({
      SegmentJ({.key = "D1"}),              // ID 1
      SegmentJ52("D3"),                     // complement: its reference is not looked up
      SegmentA({.key = "D2"}),              // ID 2
      SegmentB("D3"),                       // address of the A line
      SegmentJ({.key = "D3"}, "522", " "),  // complement
      SegmentJ({.key = "D4"}, "522", "0"),  // ID 3
  }));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "1001");
  EXPECT_EQ(At(2, "NUMERO_TITULO"), "1002");
  EXPECT_EQ(At(3, "NUMERO_TITULO"), "1004");
  EXPECT_EQ(At(3, "BANCO"), "522") << "positions 18-20 of the line";
}

TEST_P(RetornoCnab240Test, PaymentMethodComesFromTheLastBatchHeaderAndIsNullBeforeTheFirst) {
  Load({
      FileHeader(),
      SegmentA({.key = "D1"}),
      BatchHeader("41"),
      SegmentA({.key = "D2"}),
      BatchTrailer(),
      BatchHeader("30"),
      SegmentJ({.key = "D3"}),
      BatchTrailer(),
      FileTrailer(),
  });
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 2, 3})) << "batch headers and trailers are not counted";
  EXPECT_EQ(At(1, "FORMA_PAGAMENTO"), "");
  EXPECT_EQ(At(2, "FORMA_PAGAMENTO"), "41");
  EXPECT_EQ(At(3, "FORMA_PAGAMENTO"), "30");
}

TEST_P(RetornoCnab240Test, PaymentDateAndFirstOccurrenceDecideTheSituation) {
  // What the host's after-insert handler puts in first shows which columns a line leaves
  // alone.
  Rows().AfterInsert = [](Dataset& row) {
    row.FieldByName("SITUACAO").SetAsString("PENDENTE");
    row.FieldByName("AGENDAMENTO").SetAsInteger(9);
    row.FieldByName("DATA_PAGAMENTO").SetAsDateTime(platform::sys::EncodeDate(2000, 1, 1));
  };
  struct Case {
    const char* why;
    std::string occurrences;
    std::string paid_on;
    const char* situacao;
    const char* agendamento;
    const char* data_pagamento;
  };
  const std::vector<Case> cases = {
      {"paid", "00", "15122026", "OK", "0", "15/12/2026"},
      {"scheduled: the date is the scheduled one", "BD", "22122026", "OK", "1", "22/12/2026"},
      {"any other code is a rejection, without a date", "BE", "15122026", "REJEITADO", "0", ""},
      {"only IR1 decides", "AG00", "15122026", "REJEITADO", "0", ""},
      {"a rejection does not read its date", "AG", "31022026", "REJEITADO", "0", ""},
      {"a zero date leaves the situation alone", "00", "00000000", "PENDENTE", "9", "01/01/2000"},
      {"so does a blank date", "BD", "        ", "PENDENTE", "9", "01/01/2000"},
  };
  std::vector<std::string> details;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    InsertItem(static_cast<std::int64_t>(10 + i));
    details.push_back(SegmentA(
        {.key = "D" + std::to_string(10 + i), .paid_on = cases[i].paid_on, .occurrences = cases[i].occurrences}));
  }
  Load(File(details));
  ASSERT_EQ(Rows().RecordCount(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int id = static_cast<int>(i) + 1;
    EXPECT_EQ(At(id, "SITUACAO"), c.situacao) << c.why;
    EXPECT_EQ(At(id, "AGENDAMENTO"), c.agendamento) << c.why;
    EXPECT_EQ(At(id, "DATA_PAGAMENTO"), c.data_pagamento) << c.why;
  }
}

TEST_P(RetornoCnab240Test, ColumnsASegmentDoesNotSetKeepWhatTheHostPutThere) {
  Rows().AfterInsert = [](Dataset& row) { row.FieldByName("DIGITO_AGENCIA").SetAsString("?"); };
  Load(File({SegmentJ({.key = "D1"}), SegmentO({.key = "D2"}, "836"), SegmentA({.key = "D3"})}));
  EXPECT_EQ(At(1, "DIGITO_AGENCIA"), "?") << "segment J does not set it";
  EXPECT_EQ(At(2, "DIGITO_AGENCIA"), "") << "segment O sets it empty";
  EXPECT_EQ(At(3, "DIGITO_AGENCIA"), "0") << "segment A reads it at 29";
}

TEST_P(RetornoCnab240Test, OnlyLinesWhoseItemIsFoundAndNotYetConfirmedLoadAndIdsKeepTheirPlace) {
  kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento = 2");
  kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'X' WHERE sequencial_item_pagamento = 3");
  Load(File({
      SegmentA({.key = "D1"}),      // ID 1: loads
      SegmentA({.key = "DOC"}),     // ID 2: a key without digits
      SegmentA({.key = "D999"}),    // ID 3: no such item
      SegmentA({.key = "D2"}),      // ID 4: already confirmed by an earlier return
      SegmentA({.key = "D3"}),      // ID 5: any other mark still matches
      SegmentA({.key = "T4"}),      // ID 6: no transfer 4, and a transfer is never payment item 4
      SegmentA({.key = "X4"}),      // ID 7: any other letter: only the digits count
      SegmentA({.key = "D1"}),      // ID 8: the same item again loads again
      SegmentA({.key = "D00005"}),  // ID 9: leading zeros
  }));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 5, 7, 8, 9}));
  EXPECT_EQ(At(1, "NUMERO_TITULO"), "1001");
  EXPECT_EQ(At(5, "NUMERO_TITULO"), "1003");
  EXPECT_EQ(At(7, "NUMERO_TITULO"), "1004");
  EXPECT_EQ(At(7, "TIPO"), "D");
  EXPECT_EQ(At(8, "NUMERO_TITULO"), "1001");
  EXPECT_EQ(At(9, "NUMERO_TITULO"), "1005");
  EXPECT_TRUE(ui_.Messages().empty()) << "lines left out raise no message";
}

// A transfer's line ("T" and the transfer's number) finds its transfer item among those
// not yet confirmed and shows with TIPO "T", no title and no modality; it never confirms
// the payment item that happens to have the same number.
TEST_P(RetornoCnab240Test, ATransferLineMatchesItsTransferItemAndNeverAPaymentItem) {
  const auto transfer = [&](std::int64_t id, const char* retorno) {
    kelto::testing::Exec(*db_,
                         "INSERT INTO kelto_fin.item_pagamento_transferencia (id_item_pagamento_transf, "
                         "sequencial_pagamento, sequencial_conta_destino, valor, retorno) VALUES (:p1, 1, 7, 10, :p2)",
                         {id, retorno == nullptr ? Variant() : Variant(retorno)});
  };
  transfer(2, nullptr);
  transfer(3, "O");  // confirmed by an earlier return
  transfer(9, "R");  // rejected before: still waiting for its confirmation
  Load(File({
      SegmentA({.key = "T2", .paid_on = "15122026", .occurrences = "00"}),  // ID 1: transfer 2
      SegmentA({.key = "T3"}),                                              // ID 2: already confirmed
      SegmentA({.key = "T9", .paid_on = "15122026", .occurrences = "AN"}),  // ID 3: transfer 9
      SegmentA({.key = "T1"}),                                              // ID 4: only payment item 1 exists
      SegmentA({.key = "D2"}),                                              // ID 5: payment item 2
  }));
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 3, 5}));
  const struct {
    int id;
    const char* tipo;
    const char* numero_pagamento;
    const char* numero_titulo;
    const char* modalidade;
    const char* situacao;
  } rows[] = {
      {1, "T", "2", "0", "", "OK"},
      {3, "T", "9", "0", "", "REJEITADO"},
      {5, "D", "2", "1002", "502", "OK"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(At(r.id, "TIPO"), r.tipo);
    EXPECT_EQ(At(r.id, "NUMERO_PAGAMENTO"), r.numero_pagamento);
    EXPECT_EQ(At(r.id, "NUMERO_TITULO"), r.numero_titulo);
    EXPECT_EQ(At(r.id, "ID_TITULO_PAGAR_MODALIDADE"), r.modalidade);
    EXPECT_EQ(At(r.id, "SITUACAO"), r.situacao);
  }
}

TEST_P(RetornoCnab240Test, AFileWhoseItemsAreAllConfirmedLoadsNoRowYetEnablesTheButton) {
  kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'O'");
  window_->FlagAgendamento = 1;
  Load(File({SegmentA({.key = "D1"}), SegmentJ({.key = "D2"}), SegmentN({.key = "D3"})}));
  EXPECT_TRUE(Rows().IsEmpty());
  EXPECT_TRUE(window_->b_processa.Enabled());
  EXPECT_EQ(window_->FlagAgendamento, 0);
  EXPECT_EQ(window_->Label8.Caption(), "Confirmação de Pagamentos");
}

TEST_P(RetornoCnab240Test, ReadingStopsTwoCountedLinesShortOfTheFilesLineCount) {
  // Four lines, all details: j = 4, so the loop stops once two are counted. A file with
  // its header and trailers is read to its end (every other test).
  Load({SegmentA({.key = "D1"}), SegmentA({.key = "D2"}), SegmentA({.key = "D3"}), SegmentA({.key = "D4"})});
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 2}));
}

// A file that cannot be a CNAB240 return is refused before anything loads, with a message
// naming the file and its first bad line; a good file loaded before it does not show.
TEST_P(RetornoCnab240Test, AFileThatIsNotACnab240ReturnIsRefusedNamingItsFirstBadLine) {
  const std::string a = SegmentA({.key = "D1"});
  std::string nul = a;
  nul[99] = '\0';
  struct Case {
    const char* why;
    std::string bytes;
    std::string says;  // after "O arquivo PATH "
  };
  const std::vector<Case> cases = {
      {"empty", "", "está vazio: nenhum retorno foi carregado."},
      {"a line one short", a + "\r\n" + a.substr(1) + "\r\n" + a + "\r\n",
       "não é um retorno deste leiaute: a linha 2 tem 239 caracteres, não 240. Nenhum retorno foi carregado."},
      {"a 400-character layout", std::string(400, '0') + "\r\n",
       "não é um retorno deste leiaute: a linha 1 tem mais de 240 caracteres. Nenhum retorno foi carregado."},
      {"a byte that is not text", a + "\r\n" + nul + "\r\n",
       "não é um retorno deste leiaute: a linha 2 tem um byte que não é texto (0x00) na posição 100. Nenhum "
       "retorno foi carregado."},
      {"an empty line between records", a + "\r\n\r\n" + a + "\r\n",
       "não é um retorno deste leiaute: a linha 2 está vazia. Nenhum retorno foi carregado."},
      {"random bytes", std::string("\x8f\x02\xff\x7f\x10", 5),
       "não é um retorno deste leiaute: a linha 1 tem um byte que não é texto (0x02) na posição 2. Nenhum retorno "
       "foi carregado."},
  };
  const std::string good = Write(File({SegmentA({.key = "D1"})}), "bom.ret");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LoadPath(good);
    ASSERT_EQ(Ids().size(), 1u);
    const std::string path = (dir_.path() / "ruim.ret").string();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    EXPECT_THROW(LoadPath(path), platform::SilentAbort);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back().text, "O arquivo " + path + " " + c.says);
    EXPECT_TRUE(Rows().IsEmpty());
    EXPECT_FALSE(window_->b_processa.Enabled());
  }
  // The empty last line a file may end with is no fault.
  std::vector<std::string> lines = File({SegmentA({.key = "D1"})});
  lines.push_back("");
  LoadPath(Write(lines));
  EXPECT_EQ(Ids().size(), 1u);
}

// Only a regular file is read: a pipe is not waited on, a device not read without end.
TEST_P(RetornoCnab240Test, APipeOrADeviceIsRefusedAtOnce) {
  const std::string fifo = (dir_.path() / "fila.ret").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    try {
      LoadPath(path);
      ADD_FAILURE() << "loaded";
    } catch (const platform::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Rows().IsEmpty());
  }
}

// A failing item query is a failure, not a file with nothing to match.
TEST_P(RetornoCnab240Test, AnItemQueryThatFailsEndsTheLoadWithItsError) {
  kelto::testing::Exec(*db_, "DROP TABLE kelto_fin.item_pagamento_eletronico");
  EXPECT_THROW(Load(File({SegmentA({.key = "D1"})})), platform::DatabaseError);
  EXPECT_FALSE(window_->b_processa.Enabled());
}

TEST_P(RetornoCnab240Test, ARowThatCannotBeFilledIsCancelledAndTheRowsBeforeItStay) {
  struct Case {
    const char* why;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"amount not a number", SegmentA({.key = "D2", .amount = "0000000ABC12345"})},
      {"blank amount on a J line", SegmentJ({.key = "D2", .amount = "               "})},
      {"paid on a day that does not exist", SegmentA({.key = "D2", .paid_on = "31022026", .occurrences = "00"})},
      {"scheduled on a day that does not exist", SegmentN({.key = "D2", .paid_on = "32122026", .occurrences = "BD"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    window_->b_processa.SetEnabled(true);
    EXPECT_THROW(Load(File({SegmentA({.key = "D1"}), c.line, SegmentA({.key = "D3"})})), platform::ConversionError);
    EXPECT_EQ(Rows().State(), DatasetState::kBrowse) << "no row is left being inserted";
    EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1}));
    EXPECT_FALSE(window_->b_processa.Enabled());
  }
}

TEST_P(RetornoCnab240Test, ASecondLoadThatFailsNeverShowsTheFirstLoadsState) {
  struct Case {
    const char* why;
    std::string name;  // of the second file; "" for one that does not exist
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"file missing", "", {}},
      {"first detail cannot be filled", "bad.ret", File({SegmentA({.key = "D2", .amount = "ABC"})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Load(File({SegmentA({.key = "D1"})}));
    ASSERT_TRUE(window_->b_processa.Enabled());
    ASSERT_EQ(Rows().RecordCount(), 1);
    const std::string second = c.name.empty() ? (dir_.path() / "missing.ret").string() : Write(c.lines, c.name);
    EXPECT_THROW(LoadPath(second), platform::Error);
    EXPECT_TRUE(Rows().IsEmpty());
    EXPECT_FALSE(window_->b_processa.Enabled());
  }
}

TEST_P(RetornoCnab240Test, TheLoadLeavesTheConnectionAsItFoundIt) {
  // More details than the lookups share the engine's read locks for.
  std::vector<std::string> details;
  for (int n = 0; n < 2500; ++n) details.push_back(SegmentA({.key = "D" + std::to_string(n % 5 + 1)}));
  Load(File(details));
  EXPECT_EQ(Rows().RecordCount(), 2500);
  EXPECT_FALSE(db_->InTransaction());

  details.push_back(SegmentA({.key = "D1", .amount = "ABC"}));
  EXPECT_THROW(Load(File(details)), platform::ConversionError);
  EXPECT_FALSE(db_->InTransaction()) << "also when the load fails";

  db_->StartTransaction();
  Load(File({SegmentA({.key = "D1"})}));
  EXPECT_TRUE(db_->InTransaction()) << "the host's own transaction stays the host's";
  db_->Rollback();
  EXPECT_EQ(Rows().RecordCount(), 1);
}

TEST_P(RetornoCnab240Test, TheHostsAfterInsertHandlerWritesInATransactionOfItsOwn) {
  // A handler that writes in a transaction of its own, as a host may.
  Rows().AfterInsert = [this](Dataset&) {
    platform::db::Transaction tx(*db_);
    kelto::testing::Exec(*db_, "INSERT INTO kelto_fin.log_remessa_pagfor (observacao) VALUES ('inserida')");
    tx.Commit();
  };
  Load(File({SegmentA({.key = "D1"}), SegmentA({.key = "D999"}), SegmentJ({.key = "D2"}), SegmentN({.key = "D3"})}));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 3, 4}));
  EXPECT_EQ(kelto::testing::CountRows(*db_, "kelto_fin.log_remessa_pagfor"), 3);
  EXPECT_FALSE(db_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, RetornoCnab240Test, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno::testing
