// Two clerks sending the same batch at the same moment: two keltohost processes on one
// database, embedded or on the server. However their runs interleave, exactly one file is left and the batch
// is sent once; the other run says why it sent nothing.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/host/host_process.h"
#include "tests/support/run_process.h"
#include "tests/support/test_database.h"

namespace host {
namespace {

using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

using testing::Start;
using testing::Wait;

// Starts two keltohost processes side by side and checks what must hold whichever gets there
// first: one file and one counter step for a sent batch, one confirmation for each payment of an
// applied return. The scheduler decides how the runs interleave, so each pair is tried several
// times. After both processes end, the test reads the result through its own connection and puts
// the rows back for the next try. The commands that prepare the data are waited for one by one;
// just the competing pair overlaps.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

class ConcurrentSend : public ::testing::TestWithParam<kelto::testing::Engine> {};

TEST_P(ConcurrentSend, TwoProcessesSendingOneBatchLeaveOneFileAndOneSentBatch) {
  // The engine check comes before the database is created, so a machine without that engine skips
  // instead of failing.
  KELTO_SKIP_WITHOUT_ENGINE(GetParam());
  const kelto::testing::ScratchDatabase database(GetParam());
  TempDirectory dir;
  const std::string db = database.where();
  const std::filesystem::path out = dir.path() / "init.txt";
  // The demo data must be complete before the pair starts, so this run is waited for at once.
  ASSERT_EQ(Wait(Start({"--db", db, "--arquivos", dir.path().string(), "init", "--demo"}, out)), 0)
      << kelto::testing::ReadBytes(out);
  const std::filesystem::path remessa = dir.path() / "remessa";

  // One try may happen to run the processes one after the other; repeating raises the chance that
  // they really meet.
  constexpr int kTentativas = 8;
  for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
    // --arquivos is left out: init was given the directory and stored the remittance folder in the
    // database.
    const std::vector<std::string> args = {"--db", db, "--clock", "2026-12-15 09:30:00", "--yes",
                                           "remessa", "cnab240", "--pagamento", "1"};
    // Each process has its own output file, so the two texts cannot mix and each can be searched
    // alone.
    const std::filesystem::path out1 = dir.path() / "out1.txt";
    const std::filesystem::path out2 = dir.path() / "out2.txt";
    // Both are started before either is waited for; a Wait between them would make the runs
    // sequential and test nothing.
    const pid_t p1 = Start(args, out1);
    const pid_t p2 = Start(args, out2);
    const int s1 = Wait(p1);
    const int s2 = Wait(p2);
    const std::string o1 = kelto::testing::ReadBytes(out1);
    const std::string o2 = kelto::testing::ReadBytes(out2);
    SCOPED_TRACE("try " + std::to_string(tentativa) + "\n--- first:\n" + o1 + "--- second:\n" + o2);

    // The losing run may end with a refusal status, so just -1, which no exit status can be, is
    // ruled out.
    EXPECT_NE(s1, -1);
    EXPECT_NE(s2, -1);
    const bool gerado1 = o1.find(" gerado !") != std::string::npos;
    const bool gerado2 = o2.find(" gerado !") != std::string::npos;
    // Equal flags fail both ways: two true means two files announced, two false means none.
    EXPECT_NE(gerado1, gerado2) << "exactly one run says its file was written";

    const std::vector<std::string> files = FilesIn(remessa);
    // An ASSERT, because files[0] is read and removed below.
    ASSERT_EQ(files.size(), 1u) << "one file, nothing half written beside it";
    // Opened after both processes have ended and closed at the end of the try, so the test holds
    // no connection while the next pair runs.
    auto conexao = database.Open();
    // The column keeps the name without its extension, so a file PG151200.REM is stored as
    // PG151200 and compares as "E PG151200.REM".
    EXPECT_EQ(SelectValue(*conexao, "SELECT situacao || ' ' || nome_arquivo || '.REM' FROM "
                                    "kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 1")
                  .AsText(),
              "E " + files[0]);
    // The counter is not put back between tries, so after the third it must read 3; a batch
    // numbered twice would push it ahead.
    EXPECT_EQ(SelectValue(*conexao, "SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                                    "WHERE sequencial_conta_corrente = 1")
                  .AsInteger(),
              tentativa)
        << "the counter rises once per batch sent";

    // The batch waits again for the next try, its file gone.
    platform::db::Query(*conexao,
                        "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL "
                        "WHERE sequencial_pagamento = 1")
        .ExecSQL();
    // The next try counts the files in this folder again and must find its own alone.
    std::filesystem::remove(remessa / files[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentSend, kelto::testing::kEngines, kelto::testing::EngineName);

// The number before " paid" in keltohost's "Applied: N paid, ..." line; 0 without one.
int Pagos(const std::string& output) {
  const std::size_t at = output.find("Applied: ");
  // "Applied: " is 9 characters long, so the text passed on starts at the number, and stoi stops
  // at the first character that is no digit: "Applied: 7 paid" gives 7.
  return at == std::string::npos ? 0 : std::stoi(output.substr(at + 9));
}

class ConcurrentApply : public ::testing::TestWithParam<kelto::testing::Engine> {};

// Two clerks apply the same return at the same moment: each payment is confirmed by one of
// them only; the other finds it confirmed (or its engine refuses it and it says so), never a
// payment confirmed twice.
TEST_P(ConcurrentApply, TwoProcessesApplyingOneReturnConfirmEachPaymentOnce) {
  KELTO_SKIP_WITHOUT_ENGINE(GetParam());
  const kelto::testing::ScratchDatabase database(GetParam());
  TempDirectory dir;
  const std::vector<std::string> common = {"--db",    database.where(),      "--arquivos", dir.path().string(),
                                           "--clock", "2026-12-15 10:30:00", "--yes"};
  // Puts the common options in front and returns the process id without waiting, so the caller
  // decides whether runs overlap.
  const auto host = [&common](std::vector<std::string> args, const std::filesystem::path& output) {
    args.insert(args.begin(), common.begin(), common.end());
    return Start(args, output);
  };
  const std::filesystem::path out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(host({"init", "--demo"}, out)), 0) << kelto::testing::ReadBytes(out);
  // The bank simulator reads the file this run writes, so it has to finish first.
  ASSERT_EQ(Wait(host({"remessa", "cnab240", "--pagamento", "1"}, out)), 0) << kelto::testing::ReadBytes(out);
  const std::filesystem::path answer = dir.path() / "RT151200.RET";
  // The batch has eight D items and one transfer. Rejecting D2 and D5 leaves six items and the
  // transfer to be paid, the 7 counted below. The answer is made once and applied again in every
  // try.
  ASSERT_EQ(kelto::testing::RunProcess(KELTO_BANKSIM_PATH,
                                       {"--rejeitar", "D2:AN", "--rejeitar", "D5",
                                        (dir.path() / "remessa" / "PG151200.REM").string(), answer.string()},
                                       out),
            0)
      << kelto::testing::ReadBytes(out);

  constexpr int kTentativas = 4;
  for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
    const std::vector<std::string> args = {"retorno", "cnab240", answer.string(), "--processar"};
    const std::filesystem::path out1 = dir.path() / "out1.txt";
    const std::filesystem::path out2 = dir.path() / "out2.txt";
    const pid_t p1 = host(args, out1);
    const pid_t p2 = host(args, out2);
    const int s1 = Wait(p1);
    const int s2 = Wait(p2);
    const std::string o1 = kelto::testing::ReadBytes(out1);
    const std::string o2 = kelto::testing::ReadBytes(out2);
    SCOPED_TRACE("try " + std::to_string(tentativa) + "\n--- first:\n" + o1 + "--- second:\n" + o2);
    // Both may succeed, one finding the work done, or one may be refused; two failures would mean
    // that nobody applied the return.
    EXPECT_TRUE(s1 == 0 || s2 == 0) << "one of them applies the return";
    for (const auto& [status, output] : {std::pair{s1, o1}, std::pair{s2, o2}}) {
      // A silent failure does not count as a refusal: status 1 needs some text with it.
      EXPECT_TRUE(status == 0 || (status == 1 && !output.empty())) << "applied, or refused with a message";
    }
    // Six items and the transfer paid, each confirmed once.
    EXPECT_EQ(Pagos(o1) + Pagos(o2), 7);
    // The printed totals may split in any way, 7 and 0 or 4 and 3. The rows are counted as well,
    // so the database must bear the messages out; the transfer is in another table and not part of
    // the 6.
    auto conexao = database.Open();
    EXPECT_EQ(SelectValue(*conexao, "SELECT COUNT(*) FROM kelto_fin.item_pagamento_eletronico "
                                    "WHERE sequencial_pagamento = 1 AND retorno = 'O'")
                  .AsInteger(),
              6);
    // Back to waiting for the next try.
    platform::db::Query(*conexao,
                        "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = NULL, "
                        "data_pagamento_retorno = NULL, ocorrencia_retorno = NULL WHERE sequencial_pagamento = 1")
        .ExecSQL();
    // The transfer has its own table and needs the same reset; otherwise the next try would find
    // it confirmed and count six instead of seven.
    platform::db::Query(*conexao,
                        "UPDATE kelto_fin.item_pagamento_transferencia SET retorno = NULL, "
                        "data_pagamento_retorno = NULL, ocorrencia_retorno = NULL WHERE sequencial_pagamento = 1")
        .ExecSQL();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentApply, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
