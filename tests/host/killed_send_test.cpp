// A clerk's keltohost killed at a random moment while it sends the demo batch. Whatever
// step the kill lands on, the batch is either sent with its complete file under the name
// it stores, or still waiting (no name, counter as it was) with no file under a final name
// but the one a run killed during its commit can leave: that file together with its
// partial name, the pair the next run recognises and removes. The unattended rerun then
// sends the batch with exactly one file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/host/host_process.h"

namespace host {
namespace {

using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

using testing::Start;
using testing::Wait;

// The files of `dir` whose names end with ".REM": those under a final name.
std::vector<std::string> Finais(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(dir)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".REM") == 0) names.push_back(name);
  }
  return names;
}

struct Lote {
  std::string situacao;
  std::string nome;  // "" when null
  std::int64_t contador = 0;
};

Lote Ler(const std::filesystem::path& db) {
  auto conexao = platform::db::OpenSqlite(db);
  Lote l;
  l.situacao = SelectValue(*conexao, "SELECT situacao FROM kelto_fin.pagamento_eletronico "
                                     "WHERE sequencial_pagamento = 1").AsText();
  l.nome = SelectValue(*conexao, "SELECT COALESCE(nome_arquivo, '') FROM kelto_fin.pagamento_eletronico "
                                 "WHERE sequencial_pagamento = 1").AsText();
  l.contador = SelectValue(*conexao, "SELECT COALESCE(sequencial_paga_eletronico, 0) FROM "
                                     "kelto_fin.parametro_pagamento_eletronico WHERE sequencial_conta_corrente = 1")
                   .AsInteger();
  return l;
}

// True when `final` has, beside it, its partial name ("NAME.parcial-PID") on the same file:
// what a run killed between giving the file its name and its commit leaves.
bool ParDeUmaExecucaoMorta(const std::filesystem::path& final) {
  const std::string prefixo = final.filename().string() + ".parcial-";
  for (const auto& entry : std::filesystem::directory_iterator(final.parent_path())) {
    if (entry.path().filename().string().rfind(prefixo, 0) == 0 && std::filesystem::equivalent(entry.path(), final)) {
      return true;
    }
  }
  return false;
}

// Holds the invariant: sent with its one complete file, or waiting with no final file but a
// dead run's pair. Returns whether such a pair was found.
bool ConferirLote(const std::filesystem::path& db, const std::filesystem::path& remessa) {
  const Lote l = Ler(db);
  const std::vector<std::string> finais = Finais(remessa);
  if (l.situacao == "E") {
    EXPECT_EQ(finais, std::vector<std::string>{l.nome + ".REM"}) << "sent: its own file under its name, alone";
    const std::string bytes = kelto::testing::ReadBytes(remessa / (l.nome + ".REM"));
    EXPECT_EQ(bytes.size(), 30u * 242u) << "the complete demo file: 30 records of 240 and CR LF";
    EXPECT_EQ(l.contador, 1);
    return false;
  }
  EXPECT_EQ(l.situacao, "A");
  EXPECT_EQ(l.nome, "") << "waiting: no name stored";
  EXPECT_EQ(l.contador, 0) << "waiting: the counter as it was";
  EXPECT_LE(finais.size(), 1u);
  for (const std::string& f : finais) {
    EXPECT_TRUE(ParDeUmaExecucaoMorta(remessa / f)) << "waiting: " << f << " is not a dead run's pair";
  }
  return !finais.empty();
}

TEST(KilledSend, AKillAtAnyMomentLeavesTheBatchSentWithItsFileOrWaitingWithoutOne) {
  TempDirectory dir;
  const std::string db = dir.path().string();
  const std::filesystem::path out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Start({"--db", db, "init", "--demo"}, out)), 0) << kelto::testing::ReadBytes(out);
  const std::filesystem::path remessa = dir.path() / "remessa";
  const std::vector<std::string> args = {"--db", db, "--clock", "2026-12-15 09:30:00", "--yes",
                                         "remessa", "cnab240", "--pagamento", "1"};
  const auto reset = [&] {
    auto conexao = platform::db::OpenSqlite(dir.path());
    platform::db::Query(*conexao, "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL "
                                  "WHERE sequencial_pagamento = 1").ExecSQL();
    platform::db::Query(*conexao, "UPDATE kelto_fin.parametro_pagamento_eletronico SET sequencial_paga_eletronico = 0 "
                                  "WHERE sequencial_conta_corrente = 1").ExecSQL();
    for (const auto& entry : std::filesystem::directory_iterator(remessa)) std::filesystem::remove(entry.path());
  };

  // How long a whole run takes here: the kills land anywhere from its start to past its end.
  const auto antes = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start(args, out)), 0) << kelto::testing::ReadBytes(out);
  ASSERT_EQ(Ler(dir.path()).situacao, "E");
  const auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - antes);
  ConferirLote(dir.path(), remessa);
  reset();

  std::mt19937 aleatorio(20261215);
  std::uniform_int_distribution<long long> atraso(0, duracao.count() * 6 / 5);
  constexpr int kTentativas = 25;
  int enviados = 0;
  int pares = 0;
  for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
    SCOPED_TRACE("try " + std::to_string(tentativa));
    const pid_t pid = Start(args, out);
    std::this_thread::sleep_for(std::chrono::microseconds(atraso(aleatorio)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    if (ConferirLote(dir.path(), remessa)) ++pares;
    if (Ler(dir.path()).situacao == "E") {
      ++enviados;
    } else {
      // The unattended rerun sends the batch, with one file and no second copy.
      const int status = Wait(Start(args, out));
      EXPECT_EQ(status, 0) << kelto::testing::ReadBytes(out);
      EXPECT_FALSE(ConferirLote(dir.path(), remessa));
      EXPECT_EQ(Ler(dir.path()).situacao, "E");
    }
    reset();
  }
  std::cout << "killed runs that had sent the batch: " << enviados << " of " << kTentativas
            << "; killed during the commit, leaving the pair: " << pares << "\n";
}

}  // namespace
}  // namespace host
