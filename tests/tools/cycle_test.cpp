// The whole payment cycle as a clerk rehearses it, each step the real program: the host
// writes the remittance of demo batch 1, the bank simulator answers it with some
// rejections and a scheduling, and the host loads the return and shows its rows; on the
// embedded database and on the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/utf8.h"
#include "platform/sys/date_format.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"
#include "tests/tools/banksim_test_support.h"

namespace banksim {
namespace {

using platform::sys::DecodeUtf8;
using platform::sys::EncodeUtf8;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the table keltohost prints for a loaded return: a line of column names, then
// one line per row with each value under its name. Each row maps column name to value.
std::vector<std::map<std::string, std::string>> ReturnRows(const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  std::size_t header = 0;
  while (header < lines.size() && lines[header].rfind("ID  SITUACAO", 0) != 0) ++header;
  if (header == lines.size()) return {};
  std::vector<std::pair<std::string, std::size_t>> columns;  // name and first character
  std::istringstream names(lines[header]);
  for (std::string name; names >> name;) columns.emplace_back(name, lines[header].find(name));
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].rfind("Label8:", 0) != 0; ++i) {
    const std::u32string row = DecodeUtf8(lines[i]);
    std::map<std::string, std::string>& values = rows.emplace_back();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::size_t from = columns[c].second;
      const std::size_t to = c + 1 < columns.size() ? columns[c + 1].second : row.size();
      values[columns[c].first] = from < row.size() ? Trim(EncodeUtf8(row.substr(from, to - from))) : "";
    }
  }
  return rows;
}

class CycleTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    database_.emplace(GetParam());
  }

  // keltohost with the demo database, its files in dir_ and its fixed clock; its output.
  std::string Host(std::vector<std::string> args) {
    const std::vector<std::string> common = {"--db",    database_->where(),    "--arquivos", dir_.path().string(),
                                             "--clock", "2026-12-15 10:30:00", "--yes"};
    args.insert(args.begin(), common.begin(), common.end());
    const int status = testing::RunProcess(KELTO_HOST_PATH, args, output_);
    const std::string printed = testing::ReadBytes(output_);
    EXPECT_EQ(status, 0) << args[common.size()] << ": " << printed;
    return printed;
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  testing::TempDirectory dir_;
  std::filesystem::path output_ = dir_.path() / "output.txt";
};

TEST_P(CycleTest, TheReturnShowsExactlyTheRejectedItemsAsRejectedAndTheOthersOk) {
  {
    auto connection = host::OpenHostDatabase(database_->where());
    host::CreateSchema(*connection);
    ASSERT_TRUE(host::CreateDemoData(*connection, dir_.path()));
  }
  EXPECT_NE(Host({"init", "--demo"}).find("Demo data already present"), std::string::npos);
  Host({"remessa", "cnab240", "--pagamento", "1"});
  std::vector<std::filesystem::path> remittances;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "remessa")) {
    remittances.push_back(entry.path());
  }
  ASSERT_EQ(remittances.size(), 1u);

  const std::filesystem::path answer = dir_.path() / "retorno" / "RT151200.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH,
                                {"--rejeitar", "D2:AN", "--rejeitar", "5", "--agendar-item", "D6",
                                 remittances[0].string(), answer.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);
  EXPECT_NE(testing::ReadBytes(output_).find("9 payments: 6 paid, 1 scheduled, 2 rejected"), std::string::npos)
      << testing::ReadBytes(output_);

  const std::vector<std::map<std::string, std::string>> rows =
      ReturnRows(Host({"retorno", "cnab240", answer.string()}));
  // Item n of the batch pays title 1000 + n; the transfer T1 shows with TIPO "T" and no
  // title (0). Every payment sent shows once.
  std::multiset<std::string> rejected, ok;
  for (const auto& row : rows) {
    const std::string item = row.at("TIPO") + row.at("NUMERO_TITULO") + " " + row.at("IR1");
    if (row.at("SITUACAO") == "REJEITADO") {
      rejected.insert(item);
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "") << item;
    } else {
      EXPECT_EQ(row.at("SITUACAO"), "OK") << item;
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "15/12/2026") << item;
      EXPECT_EQ(row.at("AGENDAMENTO"), row.at("IR1") == "BD" ? "1" : "0") << item;
      ok.insert(item);
    }
  }
  EXPECT_EQ(rows.size(), 9u);
  EXPECT_EQ(rejected, (std::multiset<std::string>{"D1002 AN", "D1005 AP"}));
  EXPECT_EQ(ok, (std::multiset<std::string>{"D1001 00", "D1003 00", "D1004 00", "D1006 BD", "D1007 00", "D1008 00",
                                            "T0 00"}));
}

// The cycle as the clerk lives it, to its end: batch 1 sent, answered (item 2 rejected
// with AN, item 5 with AP, the rest and the transfer paid), the return loaded and applied
// with --processar; the same file loaded again confirms nothing; the rejected item 2 put
// in a new batch of the same day is sent, answered and confirmed.
TEST_P(CycleTest, AnAppliedReturnConfirmsItsItemsOnceAndARejectedItemIsPaidInANewBatch) {
  Host({"init", "--demo"});
  Host({"remessa", "cnab240", "--pagamento", "1"});
  const std::filesystem::path remessa = dir_.path() / "remessa" / "PG151200.REM";
  const std::filesystem::path answer = dir_.path() / "retorno" / "RT151200.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {"--rejeitar", "D2:AN", "--rejeitar", "D5", remessa.string(),
                                                     answer.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);

  const std::string applied = Host({"retorno", "cnab240", answer.string(), "--processar"});
  EXPECT_EQ(ReturnRows(applied).size(), 9u) << applied;
  EXPECT_NE(applied.find("Applied: 7 paid, 0 scheduled, 2 rejected, 0 without effect"), std::string::npos) << applied;
  // Each row's codes with their FEBRABAN descriptions.
  EXPECT_NE(applied.find(": AN Conta Corrente/DV/Conta de Pagamento do Favorecido Inválido\n"), std::string::npos)
      << applied;
  EXPECT_NE(applied.find(": AP Data do Lançamento Inválida\n"), std::string::npos) << applied;
  EXPECT_NE(applied.find(": 00 Crédito ou Débito Efetivado\n"), std::string::npos) << applied;

  // Each row's columns joined by spaces: a date as dd/mm/yyyy, a null as "-".
  const auto state = [&](const std::string& sql) {
    auto connection = host::OpenHostDatabase(database_->where());
    std::vector<std::string> rows;
    platform::db::Query q(*connection, sql);
    for (q.Open(); !q.Eof(); q.Next()) {
      std::string row;
      for (int i = 0; i < q.FieldCount(); ++i) {
        const platform::db::Field& f = q.Fields()[i];
        if (i > 0) row += ' ';
        row += f.IsNull() ? "-"
               : f.DataType() == platform::db::FieldType::kDate
                   ? platform::sys::FormatDateTime("dd/mm/yyyy", f.AsDateTime())
                   : f.AsString();
      }
      rows.push_back(row);
    }
    return rows;
  };
  const std::string items =
      "SELECT i.sequencial_item_pagamento, i.retorno, i.data_pagamento_retorno, i.ocorrencia_retorno, t.data_baixa "
      "FROM kelto_fin.item_pagamento_eletronico i JOIN kelto_fin.titulo_pagar t "
      "ON t.sequencial_titulo_pagar = i.sequencial_titulo_pagar "
      "WHERE i.sequencial_pagamento = 1 ORDER BY i.sequencial_item_pagamento";
  // Paid: confirmed with the bank's payment date, the title settled on it. Rejected: the
  // occurrence kept, no date, the title still open.
  EXPECT_EQ(state(items), (std::vector<std::string>{
                              "1 O 15/12/2026 00 15/12/2026", "2 R - AN -", "3 O 15/12/2026 00 15/12/2026",
                              "4 O 15/12/2026 00 15/12/2026", "5 R - AP -", "6 O 15/12/2026 00 15/12/2026",
                              "7 O 15/12/2026 00 15/12/2026", "8 O 15/12/2026 00 15/12/2026"}));
  EXPECT_EQ(state("SELECT id_item_pagamento_transf, retorno, data_pagamento_retorno "
                  "FROM kelto_fin.item_pagamento_transferencia WHERE sequencial_pagamento = 1"),
            (std::vector<std::string>{"1 O 15/12/2026"}));

  // Loaded again: only the two rejections come back; nothing is confirmed twice.
  const std::string again = Host({"retorno", "cnab240", answer.string(), "--processar"});
  std::multiset<std::string> shown;
  for (const auto& row : ReturnRows(again)) shown.insert(row.at("NUMERO_TITULO") + " " + row.at("SITUACAO"));
  EXPECT_EQ(shown, (std::multiset<std::string>{"1002 REJEITADO", "1005 REJEITADO"})) << again;
  EXPECT_NE(again.find("Applied: 0 paid, 0 scheduled, 2 rejected, 0 without effect"), std::string::npos) << again;

  // The host puts the rejected item 2 (its title and modality) in batch 20 of the same day.
  {
    auto connection = host::OpenHostDatabase(database_->where());
    platform::db::testing::Exec(*connection,
                                "INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, "
                                "codigo_empresa, sequencial_conta_corrente, data_pagamento, situacao, tipo, remessa_pix) "
                                "SELECT 20, 20, codigo_empresa, sequencial_conta_corrente, data_pagamento, 'A', tipo, "
                                "remessa_pix FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 1");
    platform::db::testing::Exec(*connection,
                                "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                                "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) "
                                "SELECT 40, 20, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
                                "FROM kelto_fin.item_pagamento_eletronico WHERE sequencial_item_pagamento = 2");
  }
  Host({"remessa", "cnab240", "--pagamento", "20"});
  const std::filesystem::path second = dir_.path() / "remessa" / "PG151201.REM";
  ASSERT_TRUE(std::filesystem::exists(second));
  const std::filesystem::path second_answer = dir_.path() / "retorno" / "RT151201.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {second.string(), second_answer.string()}, output_), 0)
      << testing::ReadBytes(output_);
  const std::string paid = Host({"retorno", "cnab240", second_answer.string(), "--processar"});
  EXPECT_NE(paid.find("Applied: 1 paid, 0 scheduled, 0 rejected, 0 without effect"), std::string::npos) << paid;
  EXPECT_EQ(state("SELECT sequencial_item_pagamento, retorno FROM kelto_fin.item_pagamento_eletronico "
                  "WHERE sequencial_item_pagamento IN (2, 40) ORDER BY 1"),
            (std::vector<std::string>{"2 R", "40 O"}));
  EXPECT_EQ(state("SELECT data_baixa FROM kelto_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1002"),
            (std::vector<std::string>{"15/12/2026"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CycleTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace banksim
