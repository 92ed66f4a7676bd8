// The Santander and Real remittances of the fixture batches (santander_real_fixture.h),
// compared byte by byte with the files worked out by hand from the layouts' record tables
// (tests/golden/santander_real/, each with its worksheet), and what each run leaves
// behind: its closing message, the batch marked sent. Then the layouts' item checks, the
// Real run's clearing of its own batch's log rows, and the file check of each bank.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/remessa.h"
#include "platform/sys/errors.h"
#include "platform/sys/cp1252.h"
#include "platform/sys/text_file.h"
#include "tests/plugin/remittance/santander_real_fixture.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"
#include "tests/support/host_test_database.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::santander_real;

using kelto::testing::ReadBytes;

// Records of a file without their CR LF.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    out.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

// One line per record that differs: its number, first differing column and both texts.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> a = Records(expected);
  const std::vector<std::string> b = Records(got);
  std::string out;
  for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const std::string want = n < a.size() ? a[n] : "<none>";
    const std::string have = n < b.size() ? b[n] : "<none>";
    if (want == have) continue;
    std::size_t col = 0;
    while (col < want.size() && col < have.size() && want[col] == have[col]) ++col;
    out += "\n  line " + std::to_string(n + 1) + ", column " + std::to_string(col + 1) + ":\n    expected \"" +
           want.substr(col > 10 ? col - 10 : 0, 60) + "\"\n    got      \"" + have.substr(col > 10 ? col - 10 : 0, 60) +
           "\"";
  }
  return out;
}

// A fixture batch in the host's database on `engine`, the library attached to it, and a
// fresh remittance directory.
struct Ambiente {
  Ambiente(const char* leiaute, kelto::testing::Engine engine) : database(engine) {
    if (std::string(leiaute) == "santander") {
      fixture::InsertSantander(*db, diretorio);
    } else {
      fixture::InsertReal(*db, diretorio);
    }
    DataModule_Library()->Database1.AttachHandle(*db);
  }

  kelto::testing::TempDirectory temp;
  std::string diretorio = temp.path().string() + "/";
  kelto::testing::HostTestDatabase database;
  std::unique_ptr<platform::db::Connection> db = database.TakeConnection();
  host::HostSession session{*db, fixture::kEmpresa};
};

// A scripted frontend as the process's application and the clock at 15/12/2026 10:30:00;
// Novo makes the batch's environment.
class SantanderRealGoldenTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  SantanderRealGoldenTest() {
    TearDownLibrary();
    StartUpLibrary();
    previous_ = platform::ui::SetApplication(&app_);
  }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
  ~SantanderRealGoldenTest() override {
    platform::ui::SetApplication(previous_);
    TearDownLibrary();
    StartUpLibrary();
  }

  void Novo(const char* leiaute) {
    amb_.reset();
    amb_ = std::make_unique<Ambiente>(leiaute, GetParam());
    db_ = amb_->db.get();
    diretorio_ = amb_->diretorio;
  }

  void Send(const char* leiaute) {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, fixture::kPagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    GerarRemessa(*janela, *senha, *CriarLeiaute(leiaute));
  }

  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  std::string Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? std::string("<none>") : q.Fields()[0].AsString();
  }

  static std::string Golden(const char* name) {
    return ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "santander_real" / name);
  }

  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
  std::unique_ptr<Ambiente> amb_;
  platform::db::Connection* db_ = nullptr;
  std::string diretorio_;
};

TEST_P(SantanderRealGoldenTest, SantanderWritesTheFileWorkedOutByHand) {
  Novo("santander");
  const std::string expected = Golden("santander_basica.TXT");
  ASSERT_EQ(expected.size(), 22u * 242u) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(Send("santander")) << Shown();

  const std::string caminho = diretorio_ + "PG151200.TXT";
  ASSERT_TRUE(std::filesystem::exists(caminho)) << Shown();
  const std::string got = ReadBytes(caminho);
  EXPECT_TRUE(got == expected) << Differences(expected, got);
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + caminho + " gerado!");
  EXPECT_EQ(Select("SELECT situacao || ' ' || nome_arquivo FROM kelto_fin.pagamento_eletronico"), "E PG151200");
}

TEST_P(SantanderRealGoldenTest, RealWritesTheFileWorkedOutByHand) {
  Novo("real");
  const std::string expected = Golden("real_basica.REM");
  ASSERT_EQ(expected.size(), 16u * 242u) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(Send("real")) << Shown();

  const std::string caminho = diretorio_ + "PG151200.REM";
  ASSERT_TRUE(std::filesystem::exists(caminho)) << Shown();
  const std::string got = ReadBytes(caminho);
  EXPECT_TRUE(got == expected) << Differences(expected, got);
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + caminho + " gerado !");
  EXPECT_EQ(Select("SELECT situacao || ' ' || nome_arquivo FROM kelto_fin.pagamento_eletronico"), "E PG151200");
}

void Exec(platform::db::Connection& db, const std::string& sql) {
  platform::db::Query q(db, sql);
  q.ExecSQL();
}

// In the order written, as the session's view gives them.
std::vector<std::string> Log(platform::db::Connection& db) {
  std::vector<std::string> out;
  platform::db::Query log(db, "SELECT sequencial_titulo_pagar || ' ' || observacao FROM kelto_fin.log_remessa_pagfor");
  for (log.Open(); !log.Eof(); log.Next()) out.push_back(log.Fields()[0].AsString());
  return out;
}

constexpr char kModalidadeLancamento[] = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
constexpr char kModalidadeComum[] = "Modalidade de pagamento inválida ou não preenchida!";

// Every check of each layout: one item of the fixture changed, the run refused with the
// item's log rows, no file written and the batch still waiting.
TEST_P(SantanderRealGoldenTest, EachItemCheckRefusesTheBatchWithItsMessage) {
  struct Case {
    const char* leiaute;
    const char* mudanca;  // on the fixture's modality rows
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"santander", "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = ' ' WHERE id_titulo_pagar_modalidade = 804",
       {std::string("704 ") + kModalidadeComum, std::string("704 ") + kModalidadeLancamento}},
      {"santander", "UPDATE kelto_fin.titulo_pagar_modalidade SET finalidade_doc = NULL WHERE id_titulo_pagar_modalidade = 804",
       {"704 \"Tipo de Serviço\" inválido ou não preenchido!"}},
      {"santander", "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '13' WHERE id_titulo_pagar_modalidade = 804",
       {"704 \"Pagamento\" obriga que seja informado a linha digitável do boleto!",
        "704 A modalidade de pagamento 13 não tem registro de detalhe no arquivo do Santander!"}},
      {"santander", "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '41' WHERE id_titulo_pagar_modalidade = 801",
       {"701 A modalidade de pagamento 41 não tem registro de detalhe no arquivo do Santander!"}},
      {"santander", "UPDATE kelto_fin.titulo_pagar_modalidade SET valor_receita_bruta_acumulada = 0 WHERE id_titulo_pagar_modalidade = 806",
       {"706 O valor da receita bruta acumulada do DARF Simples não pode ser zero!"}},
      {"real", "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = NULL WHERE id_titulo_pagar_modalidade = 802",
       {std::string("702 ") + kModalidadeLancamento}},
      {"real", "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '19' WHERE id_titulo_pagar_modalidade = 806",
       {"706 A modalidade de pagamento 19 não tem registro de tributo no arquivo do Real!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mudanca);
    Novo(c.leiaute);
    Exec(*db_, c.mudanca);

    EXPECT_THROW(Send(c.leiaute), platform::SilentAbort);
    EXPECT_EQ(Log(*db_), c.log);
    EXPECT_TRUE(std::filesystem::is_empty(diretorio_)) << "no file is written";
    EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico"), "A");
  }
}

// The Real run empties the log at its start: rows left by earlier refused runs of the
// session, of this batch or of another, no longer refuse it.
TEST_P(SantanderRealGoldenTest, RealStartsFromAnEmptyLog) {
  Novo("real");
  Exec(*db_, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (701, 501, 'Rodada anterior deste lote')");
  Exec(*db_, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (9001, 77, 'Rodada anterior de outro lote')");

  ASSERT_NO_THROW(Send("real")) << Shown();
  EXPECT_TRUE(Log(*db_).empty());
  EXPECT_TRUE(std::filesystem::exists(diretorio_ + "PG151200.REM"));
}

// The file check of each bank refuses a damaged file: a short line, and a total that does
// not agree with the batch.
TEST_P(SantanderRealGoldenTest, TheFileCheckRefusesADamagedFile) {
  struct Case {
    const char* golden;
    bool santander;
  };
  for (const Case& c : {Case{"santander_basica.TXT", true}, Case{"real_basica.REM", false}}) {
    SCOPED_TRACE(c.golden);
    Novo(c.santander ? "santander" : "real");
    auto janela = host::CreatePaymentWindow(*db_, nullptr, fixture::kPagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    std::vector<std::string> linhas = Records(Golden(c.golden));
    // What the run counted for the golden file: headers and trailers, and the details.
    const auto detalhes = std::count_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l[7] == '3'; });
    senha->Qtde_Registros = static_cast<double>(linhas.size());
    senha->Qtde_Controle = static_cast<double>(linhas.size() - static_cast<std::size_t>(detalhes));
    senha->Valor_Esperado = 100.0;
    senha->Valor_Gerado = 100.0;
    EstadoRemessa estado;
    estado.Qtde_Detalhes = detalhes;
    estado.Arquivo_Remessa = diretorio_ + "verificado.txt";
    auto escrever = [&](const std::vector<std::string>& conteudo) {
      platform::sys::TextFileWriter arquivo(estado.Arquivo_Remessa, platform::sys::kCreateOrTruncate);
      for (const std::string& linha : conteudo) arquivo.WriteLine(platform::sys::FromCp1252(linha));
      arquivo.Close();
    };

    escrever(linhas);
    Verificar_Arquivo_Remessa(*janela, *senha, estado);
    EXPECT_EQ(estado.Erro_Remessa, 0) << "the golden file itself passes" << Shown();

    linhas[2].pop_back();
    escrever(linhas);
    Verificar_Arquivo_Remessa(*janela, *senha, estado);
    EXPECT_EQ(estado.Erro_Remessa, 1);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back().text, "Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!");

    linhas = Records(Golden(c.golden));
    escrever(linhas);
    estado.Erro_Remessa = 0;
    senha->Valor_Gerado = 99.99;
    Verificar_Arquivo_Remessa(*janela, *senha, estado);
    EXPECT_EQ(estado.Erro_Remessa, 1);
    EXPECT_EQ(ui_.Messages().back().text,
              "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
  }
}


INSTANTIATE_TEST_SUITE_P(Engines, SantanderRealGoldenTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::remessa
