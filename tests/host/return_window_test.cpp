// keltohost retorno: the host's return screen loading a bank's return file through the
// plug-in's export and showing what it loaded, with nothing written to the database.
#include "host/return_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_program.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"
#include "platform/sys/text_file.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/plugin/returns/cnab240_return_lines.h"
#include "tests/support/host_test_database.h"

namespace host {
namespace {

using kelto::retorno::testing::BatchHeader;
using kelto::retorno::testing::BatchTrailer;
using kelto::retorno::testing::FileHeader;
using kelto::retorno::testing::FileTrailer;
using kelto::retorno::testing::SegmentA;
using kelto::retorno::testing::SegmentN;
using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

// Runs each test once per engine, against a database that the host's own init --demo has just
// filled. The constructor prepares it, SetUp decides on skipping, and the tests drive RunHost
// in-process through Run. Nothing set up here is shared between tests, so one may write to its
// database without disturbing the next.
class RetornoCommandTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Leaves database_ empty when Postgres has no connection text, because a test cannot be skipped
  // from its constructor. Db() then returns an empty string, and members of derived fixtures,
  // which are built before SetUp runs, have to cope with that.
  RetornoCommandTest() {
    const kelto::testing::Engine engine = GetParam();
    if (engine == kelto::testing::Engine::kPostgres && !kelto::testing::ServerConnectionText()) return;  // skipped
    database_.emplace(engine, engine == kelto::testing::Engine::kPostgres ? kelto::testing::HostTemplateDatabase() : "");
    const Result init = Run({"--db", Db(), "init", "--demo"});
    // ADD_FAILURE is used because the fatal assertions return from the function, which a
    // constructor does not allow.
    if (init.status != 0) ADD_FAILURE() << init.err;
  }

  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHost(args, out, err);
    return {status, out.str(), err.str()};
  }

  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }

  // What --db takes.
  std::string Db() const { return database_ ? database_->where() : std::string(); }

  // Each call writes the same file name, truncating what an earlier call left. The file is closed
  // before its path is returned, so the host reads it complete.
  std::string WriteReturn(const std::vector<std::string>& lines) const {
    const std::string path = (dir_.path() / "PG1512.RET").string();
    platform::sys::TextFileWriter file(path, platform::sys::kCreateOrTruncate);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
    return path;
  }

  TempDirectory dir_;
  // Empty when the engine is not available. Declared after dir_, so it is destroyed first.
  std::optional<kelto::testing::ScratchDatabase> database_;
};

TEST_P(RetornoCommandTest, ShowsTheMatchedRowsTheBannerAndTheButton) {
  // Amounts are fifteen digits with the last two as cents: 000000001248000 is shown as 12480,00. A
  // key such as D6 leads to the row of type D for title 1006.
  const std::string file = WriteReturn({
      FileHeader(),
      BatchHeader("01"),
      SegmentA({.key = "D1", .name = "DISTRIBUIDORA IRMÃOS GONÇALVES", .paid_on = "15122026",
                .amount = "000000001248000"}),
      SegmentA({.key = "D2", .name = "JOSÉ ANTÔNIO DA CONCEIÇÃO", .paid_on = "15122026",
                .amount = "000000000375000", .occurrences = "BEAG"}),
      SegmentA({.key = "D77"}),  // no such item: ID 3 stays unused
      SegmentN({.key = "D6", .name = "RECEITA FEDERAL", .paid_on = "18122026", .amount = "000000000421537",
                .occurrences = "BD"}),
      BatchTrailer(),
      FileTrailer(),
  });
  const Result r = Run({"--db", Db(), "retorno", "cnab240", file});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so widths and blanks count. FORNECEDOR is cut at 26 characters,
  // not bytes, which is why the first name ends at GONÇA. BEAG is split into IR1 BE and IR2 AG,
  // and the rejected row shows no payment date although its segment carries one. Code BD gives
  // situation OK with AGENDAMENTO 1, while 00 gives 0.
  EXPECT_EQ(r.out,
            "ID  SITUACAO   FORNECEDOR                  CAMPO_TOTAL          VALOR_PAGAMENTO  DATA_PAGAMENTO  IR1  IR2  IR3  IR4  IR5  NUMERO_TITULO  TIPO  AGENDAMENTO\n"
            "1   OK         DISTRIBUIDORA IRMÃOS GONÇA  341/00912-0/45678-7  12480,00         15/12/2026      00                       1001           D     0\n"
            "2   REJEITADO  JOSÉ ANTÔNIO DA CONCEIÇÃO   341/00912-0/45678-7  3750,00                          BE   AG                  1002           D     0\n"
            "4   OK         RECEITA FEDERAL             1/-/-                4215,37          18/12/2026      BD                       1006           D     1\n"
            "Label8: Confirmação de Pagamentos\n"
            "b_processa: enabled\n");
  // A connection of its own reads what is really stored, apart from anything the command held in
  // memory.
  auto db = OpenHostDatabase(Db());
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fin.item_pagamento_eletronico WHERE retorno IS NOT NULL")
                .AsInteger(),
            0)
      << "loading applies nothing";
}

TEST_P(RetornoCommandTest, AnUnknownLayoutOrAMissingFileEndsWithoutRows) {
  // The return file exists here, so the layout alone is at fault. Its name is the tail of the
  // export looked up, hence the symbol in the message. Status 2 stands for a command that cannot
  // be carried out as typed, 1 for a file that could not be read.
  const Result unknown = Run({"--db", Db(), "retorno", "nada", WriteReturn({FileHeader()})});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no export ex_processar_retorno_nada"), std::string::npos) << unknown.err;

  const Result missing = Run({"--db", Db(), "retorno", "cnab240", (dir_.path() / "none.ret").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ret"), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty()) << missing.out;

  EXPECT_EQ(Run({"--db", Db(), "retorno", "cnab240"}).status, 2) << "the file is required";
}

// The host's process button on rows put in its return window by hand, over the demo batch
// 1 (item n pays title 1000 + n; transfer 1).
class ProcessaRetornoTest : public RetornoCommandTest {
 protected:
  struct Linha {
    const char* tipo;
    const char* numero;  // NUMERO_PAGAMENTO
    int item_da_modalidade;  // whose ID_TITULO_PAGAR_MODALIDADE the row carries; 0: null
    const char* situacao;
    // Null hands the decision to the window's FlagAgendamento; 0 and 1 decide for the row itself.
    std::optional<int> agendamento;
    // 0 keeps the row from being applied; null lets it through.
    std::optional<int> processar;
    const char* ocorrencias;  // IR1 and IR2, two characters each
  };

  // Fills the window's query in memory, as loading a file would, so that ApplyReturnRows can be
  // tested without the plug-in. Fields not set on a row stay null, and several cases depend on
  // that.
  void Carregar(const std::vector<Linha>& linhas) {
    platform::db::Query& retorno = janela_->Q_Retorno;
    retorno.Open();
    // Drops the record the query opens on, leaving just the rows appended below. Otherwise it
    // would be counted among the applied totals.
    retorno.Delete();
    for (const Linha& l : linhas) {
      retorno.Append();
      retorno.FieldByName("TIPO").SetAsString(l.tipo);
      retorno.FieldByName("NUMERO_PAGAMENTO").SetAsString(l.numero);
      if (l.item_da_modalidade != 0) {
        // The id is read from the item itself, so the row matches whatever value the demo data
        // received. The transfer passes 0 and keeps the field null.
        retorno.FieldByName("ID_TITULO_PAGAR_MODALIDADE")
            .SetValue(SelectValue(*db_, "SELECT id_titulo_pagar_modalidade FROM kelto_fin.item_pagamento_eletronico "
                                        "WHERE sequencial_item_pagamento = " +
                                            std::to_string(l.item_da_modalidade)));
      }
      retorno.FieldByName("SITUACAO").SetAsString(l.situacao);
      if (l.agendamento) retorno.FieldByName("AGENDAMENTO").SetAsInteger(*l.agendamento);
      if (l.processar) retorno.FieldByName("PROCESSAR").SetAsInteger(*l.processar);
      const std::string ocorrencias = l.ocorrencias;
      retorno.FieldByName("IR1").SetAsString(ocorrencias.substr(0, 2));
      // ANHA gives IR1 AN and IR2 HA. For a single code such as 00 the check keeps IR2 null;
      // without it, substr would yield an empty string and set that instead.
      if (ocorrencias.size() > 2) retorno.FieldByName("IR2").SetAsString(ocorrencias.substr(2, 2));
      // Rejected and undecided rows carry no date, which is why a rejected item later reads R with
      // "-" for its date.
      if (std::string(l.situacao) == "OK") {
        retorno.FieldByName("DATA_PAGAMENTO").SetAsDateTime(platform::sys::EncodeDate(2026, 12, 16));
      }
      retorno.Post();
    }
  }

  // Item `n` of batch 1 as "RETORNO DATE CODES TITLE-SETTLED-ON" ("-" for null).
  std::string Item(int n) {
    // The settlement date comes from the title through the join, so two items of one title show
    // the same last column. The item is found by its number alone, whatever its batch, which lets
    // item 40 of another batch be read too.
    return Columns("SELECT i.retorno, i.data_pagamento_retorno, i.ocorrencia_retorno, t.data_baixa "
                   "FROM kelto_fin.item_pagamento_eletronico i "
                   "JOIN kelto_fin.titulo_pagar t ON t.sequencial_titulo_pagar = i.sequencial_titulo_pagar "
                   "WHERE i.sequencial_item_pagamento = " + std::to_string(n));
  }
  std::string Transferencia() {
    return Columns("SELECT retorno, data_pagamento_retorno, ocorrencia_retorno FROM kelto_fin.item_pagamento_transferencia "
                   "WHERE id_item_pagamento_transf = 1");
  }
  // The columns of the select's one row joined by blanks: "-" for null, dates as dd/mm/yyyy.
  std::string Columns(const std::string& sql) {
    // Reads the row the query stands on after Open. A value may itself contain a blank: codes
    // stored as "AN HA" make Item(2) read "R - AN HA -", five words from four columns.
    platform::db::Query q(*db_, sql);
    q.Open();
    std::string out;
    for (int i = 0; i < q.FieldCount(); ++i) {
      const platform::db::Field& field = q.Fields()[i];
      const std::string text = field.IsNull()                                       ? "-"
                               : field.Value().type() == platform::sys::Variant::Type::kDate
                                   ? platform::sys::FormatDateTime("dd/mm/yyyy", field.AsDateTime())
                                   : field.AsString();
      out += (i == 0 ? "" : " ") + text;
    }
    return out;
  }

  // Initialised after the base constructor, so the database is already filled. Without an engine
  // both pointers stay null and SetUp skips the test before its body could use them.
  std::unique_ptr<platform::db::Connection> db_ = Db().empty() ? nullptr : OpenHostDatabase(Db());
  // Built on *db_, so it must stay declared after db_: that order creates it later and destroys it
  // earlier.
  std::unique_ptr<TF_Processar_Retorno> janela_ = db_ ? CreateReturnWindow(*db_, nullptr) : nullptr;
};

TEST_P(ProcessaRetornoTest, EachRowGoesToItsItemAsItsSituationSays) {
  // Item 8 is confirmed beforehand, so that its row meets an item already marked O.
  platform::db::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'O' "
                                    "WHERE sequencial_item_pagamento = 8");
  janela_->FlagAgendamento = 1;  // read only where a row has no AGENDAMENTO
  Carregar({
      {"D", "1", 1, "OK", 0, {}, "00"},          // paid
      {"D", "2", 2, "REJEITADO", 0, {}, "ANHA"}, // rejected, both codes kept
      {"D", "3", 3, "OK", 1, {}, "BD"},          // scheduled by its row
      {"D", "4", 4, "", {}, {}, "00"},           // no decision
      {"D", "6", 6, "OK", 0, 0, "00"},           // not to be processed
      {"D", "7", 7, "OK", {}, {}, "BD"},         // scheduled by the window's flag
      {"D", "8", 8, "OK", 0, {}, "00"},          // already confirmed
      {"T", "1", 0, "OK", 0, {}, "00"},          // the transfer
  });
  const AppliedReturn applied = ApplyReturnRows(*db_, *janela_);
  // The four totals account for all eight rows: items 1 and the transfer paid, 3 and 7 scheduled,
  // 2 rejected, and 4, 6 and 8 without effect.
  EXPECT_EQ(applied.pagos, 2);
  EXPECT_EQ(applied.agendados, 2);
  EXPECT_EQ(applied.rejeitados, 1);
  EXPECT_EQ(applied.sem_efeito, 3);
  // A paid item gets O, the date and the code, and its title is settled on the same date. A
  // scheduled one gets A and the date, but its title stays open.
  EXPECT_EQ(Item(1), "O 16/12/2026 00 16/12/2026");
  EXPECT_EQ(Item(2), "R - AN HA -");
  EXPECT_EQ(Item(3), "A 16/12/2026 BD -");
  EXPECT_EQ(Item(4), "- - - -");
  // No row named item 5, so it shows that neighbours in the batch are left alone.
  EXPECT_EQ(Item(5), "- - - -");
  EXPECT_EQ(Item(6), "- - - -");
  EXPECT_EQ(Item(7), "A 16/12/2026 BD -");
  EXPECT_EQ(Item(8), "O - - -") << "a confirmed item is not touched again";
  EXPECT_EQ(Transferencia(), "O 16/12/2026 00");
}

// Of two items of one title and modality still waiting (rejected in one batch, sent again in
// another), the row goes to the one its number names.
TEST_P(ProcessaRetornoTest, ARowGoesToTheItemItsNumberNamesAmongThoseOfItsModality) {
  // R leaves item 2 still open to a return, so title and modality alone would fit both it and item
  // 40. The copy below shares both ids and differs in its number and batch.
  platform::db::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'R' "
                                    "WHERE sequencial_item_pagamento = 2");
  platform::db::testing::Exec(*db_,
                              "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                              "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) "
                              "SELECT 40, 20, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
                              "FROM kelto_fin.item_pagamento_eletronico WHERE sequencial_item_pagamento = 2");
  Carregar({{"D", "40", 2, "OK", 0, {}, "00"}});
  EXPECT_EQ(ApplyReturnRows(*db_, *janela_).pagos, 1);
  EXPECT_EQ(Item(2), "R - - 16/12/2026") << "still rejected; its title is the one now paid";
  EXPECT_EQ(Item(40), "O 16/12/2026 00 16/12/2026");
}

// All or nothing: a statement that fails on the third row leaves the first two unapplied.
TEST_P(ProcessaRetornoTest, AFailureLeavesNothingApplied) {
  // Makes the database itself refuse the update of item 3, after item 1 and the transfer have been
  // written in the same run.
  kelto::testing::RefuseRows(*db_, GetParam(), "falha", "UPDATE", "kelto_fin", "item_pagamento_eletronico",
                             "NEW.sequencial_item_pagamento = 3", "disco cheio");
  Carregar({{"D", "1", 1, "OK", 0, {}, "00"}, {"T", "1", 0, "OK", 0, {}, "00"}, {"D", "3", 3, "OK", 0, {}, "00"}});
  EXPECT_THROW(ApplyReturnRows(*db_, *janela_), platform::DatabaseError);
  // The rollback has to be finished by the time the exception reaches the caller, or the reads
  // below would still run inside the failed transaction.
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(Item(1), "- - - -");
  EXPECT_EQ(Transferencia(), "- - -");
}

// Every statement of the application fails in turn, until one run meets no failure: after
// each, either every row is applied or none is, the failure reaches the caller and no
// transaction is left open.
TEST_P(ProcessaRetornoTest, AFailureAtAnyStatementLeavesAllOrNothing) {
  using platform::sys::test_faults::ArmedFault;
  using platform::sys::test_faults::Fired;
  using platform::sys::test_faults::Kind;
  const auto estado = [&] { return Item(1) + " | " + Item(2) + " | " + Item(3) + " | " + Transferencia(); };
  const std::string nada = estado();
  // Item 2 has "-" for both dates, since a rejection neither dates the item nor settles its title.
  const std::string tudo = "O 16/12/2026 00 16/12/2026 | R - AN - | A 16/12/2026 BD - | O 16/12/2026 00";
  int n = 1;
  for (; n <= 200; ++n) {
    // A new window each turn keeps rows and state of the failed run out of the next. It is filled
    // before the fault is armed, so the statements of Carregar are not counted in n.
    janela_ = CreateReturnWindow(*db_, nullptr);
    Carregar({{"D", "1", 1, "OK", 0, {}, "00"},
              {"D", "2", 2, "REJEITADO", 0, {}, "AN"},
              {"D", "3", 3, "OK", 1, {}, "BD"},
              {"T", "1", 0, "OK", 0, {}, "00"}});
    bool aplicado = false;
    bool falhou = false;
    {
      // The block confines the fault to ApplyReturnRows, so the queries of estado() below run
      // undisturbed. Fired is read before the block ends.
      ArmedFault fault(Kind::kDatabaseStatement, n);
      try {
        ApplyReturnRows(*db_, *janela_);
        aplicado = true;
      } catch (const std::exception&) {
      }
      falhou = Fired();
    }
    EXPECT_FALSE(db_->InTransaction()) << n;
    // No fault fired, so n is past the last statement. The earlier turns left the database
    // unchanged, and this complete run must therefore give the full result.
    if (!falhou) {
      ASSERT_TRUE(aplicado);
      EXPECT_EQ(estado(), tudo);
      break;
    }
    // A fault may fire and the call still return normally; then all rows must be there. If it
    // threw, none may be.
    EXPECT_EQ(estado(), aplicado ? tudo : nada) << "statement " << n << (aplicado ? " (applied)" : " (failed)");
    // Once the rows are applied, a further turn could no longer start from the untouched state.
    if (aplicado) break;
  }
  // Ending at n = 3, for instance, means statements 1 and 2 were each made to fail. A loop that
  // runs out leaves n at 201, which the next check catches.
  EXPECT_GT(n, 2) << "the application ran statements that could fail";
  EXPECT_LE(n, 200);
}


INSTANTIATE_TEST_SUITE_P(Engines, RetornoCommandTest, kelto::testing::kEngines, kelto::testing::EngineName);
// The derived fixture is a suite of its own and needs its own instantiation; the one above does
// not run its tests.
INSTANTIATE_TEST_SUITE_P(Engines, ProcessaRetornoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
