// The Itau, HSBC and Citibank remittances of the fixture batches (bancos_fixture.h),
// compared byte by byte with the files worked out by hand from each layout's record tables
// (tests/golden/itau, hsbc, citibank, each with its worksheet); each layout's item checks,
// a refused batch, and what the run leaves once a file passes its check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "tests/plugin/remittance/biblioteca_ligada.h"
#include "plugin/remittance/remessa.h"
#include "tests/plugin/remittance/bancos_fixture.h"
#include "tests/support/host_test_database.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::bancos;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// The one message shown for a batch that its item checks refuse; the reasons go to the log table
// instead.
constexpr char kCancelado[] = "Envio do arquivo cancelado !";

// Records of a file, each without its CR LF.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // Without a further CR LF the rest of the text is the last record. A final CR LF adds no empty
    // record, so files that differ only there yield equal lists.
    out.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

// One line per differing record: its number, the first differing column and both texts
// from a few columns before it.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> want = Records(expected);
  const std::vector<std::string> have = Records(got);
  std::string out;
  for (std::size_t n = 0; n < std::max(want.size(), have.size()); ++n) {
    const std::string a = n < want.size() ? want[n] : "(missing)";
    const std::string b = n < have.size() ? have[n] : "(missing)";
    if (a == b) continue;
    std::size_t col = 0;
    while (col < a.size() && col < b.size() && a[col] == b[col]) ++col;
    // Shows up to ten equal columns before the difference, and at most 40 characters in all: a
    // first difference at column 26 has col = 25 and from = 15, so both texts start at column 16.
    // The scan ends no later than the shorter record, so from never passes the end of either.
    const std::size_t from = col < 10 ? 0 : col - 10;
    out += "\n  line " + std::to_string(n + 1) + ", column " + std::to_string(col + 1) + ": expected \"" +
           a.substr(from, 40) + "\" got \"" + b.substr(std::min(from, b.size()), 40) + "\"";
  }
  return out;
}

// The host's database in memory with the fixture, the library attached to it, a scripted
// frontend, the clock at 15/12/2026 10:30:00 and a fresh remittance directory.
struct Ambiente {
  // The members declared below are initialized before this body runs, so the fixture goes into an
  // open connection and is given the directory's path. The library is attached last, once the data
  // is in place.
  explicit Ambiente(kelto::testing::Engine engine) : database_(engine) {
    fixture::InsertFixture(*db_, diretorio_);
    biblioteca_.emplace(*db_, app_);
  }

  // Runs a whole send: the payment window for the batch, the confirmation window, then the layout
  // looked up by its registered name. A refusal leaves here as platform::SilentAbort, so a test
  // that expects one has to read the reasons from Log() and Mensagens().
  void Enviar(const std::string& leiaute, std::int64_t lote) {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, lote);
    auto senha = host::CreateConfirmationWindow(nullptr);
    GerarRemessa(*janela, *senha, *CriarLeiaute(leiaute));
  }

  void Exec(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.ExecSQL();
  }

  // The query sets no order, so callers must not rely on one when they compare the rows.
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    platform::db::Query q(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (q.Open(); !q.Eof(); q.Next()) out.push_back(q.Fields()[0].AsString());
    return out;
  }

  std::string Situacao(std::int64_t lote) {
    // Joins status and file name in one text: "A/-" for a batch left as it was, "E/" plus the name
    // for a sent one. COALESCE is needed because joining a NULL name with || would make the whole
    // value NULL.
    platform::db::Query q(*db_, "SELECT situacao || '/' || COALESCE(nome_arquivo, '-') FROM "
                                "kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                                    std::to_string(lote));
    q.Open();
    // Reads the first row without testing that there is one, so the batch must exist.
    return q.Fields()[0].AsString();
  }

  std::vector<std::string> Mensagens() const {
    std::vector<std::string> out;
    for (const auto& m : ui_.Messages()) out.push_back(m.text);
    return out;
  }

  std::vector<std::string> Arquivos() const {
    std::vector<std::string> out;
    // Lists everything in the directory, not just .REM files, so a leftover under another name
    // also fails the checks that expect it empty.
    for (const auto& e : std::filesystem::directory_iterator(diretorio_)) out.push_back(e.path().filename().string());
    return out;
  }

  std::string Caminho() const { return diretorio_ + fixture::kNomeArquivo + ".REM"; }

  // The order of these members matters: later ones are built from earlier ones, temp_ giving
  // diretorio_ and database_ giving db_, which session_ needs. Destruction runs backwards, so
  // biblioteca_ goes while the connection and application it was given still exist, and db_ goes
  // before database_.
  kelto::testing::TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  kelto::testing::HostTestDatabase database_;
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, fixture::kEmpresa};
  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  std::optional<kelto::remessa::testing::BibliotecaLigada> biblioteca_;  // last: goes first
};

struct Golden {
  const char* leiaute;
  std::int64_t lote;
  const char* arquivo;  // under tests/golden
};

const Golden kGoldens[] = {
    {"itau", fixture::kLoteItau, "itau/remessa_itau.REM"},
    {"hsbc", fixture::kLoteHsbc, "hsbc/remessa_hsbc.REM"},
    {"citibank", fixture::kLoteCitibank, "citibank/remessa_citibank.REM"},
};

// Each layout's send runs against its own Ambiente, built together with the test object, so no run
// sees another's file, messages or log.
class BancosGoldenTest : public ::testing::TestWithParam<std::tuple<Golden, kelto::testing::Engine>> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(std::get<1>(GetParam())); }
  Ambiente a{std::get<1>(GetParam())};
};

TEST_P(BancosGoldenTest, WritesTheFileWorkedOutByHandAndMarksTheBatchSent) {
  const Golden& g = std::get<0>(GetParam());
  const std::string expected =
      kelto::testing::ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / g.arquivo);
  ASSERT_FALSE(expected.empty()) << g.arquivo;

  ASSERT_NO_THROW(a.Enviar(g.leiaute, g.lote)) << ::testing::PrintToString(a.Mensagens())
                                             << ::testing::PrintToString(a.Log());

  ASSERT_TRUE(std::filesystem::exists(a.Caminho())) << ::testing::PrintToString(a.Mensagens());
  const std::string got = kelto::testing::ReadBytes(a.Caminho());
  EXPECT_TRUE(got == expected) << Differences(expected, got);
  // ElementsAre demands exactly this one message, so a warning shown beside the success text fails
  // the test too.
  EXPECT_THAT(a.Mensagens(), ElementsAre("Arquivo " + a.Caminho() + " gerado !"));
  EXPECT_EQ(a.Situacao(g.lote), std::string("E/") + fixture::kNomeArquivo);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BancosGoldenTest, ::testing::Combine(::testing::ValuesIn(kGoldens), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Golden>([](const Golden& g) { return std::string(g.leiaute); }));

// An item check: what to change in the fixture, and the log rows the run must write; the
// run is then refused with nothing written and the batch unchanged.
struct Verificacao {
  const char* why;
  const char* leiaute;
  std::int64_t lote;
  std::vector<std::string> sql;
  // The complete log expected, in any order; a row too many or too few fails the case.
  std::vector<std::string> log;
  // False where the value is wider than its column: only the embedded engine stores it.
  bool servidor_guarda = true;
};

// Item numbers map to modality rows by adding 2000, so item 701 changes row 2701. The set text
// goes into the statement as written and can change several columns, separated by commas.
std::string Modalidade(int item, const std::string& set) {
  return "UPDATE kelto_fin.titulo_pagar_modalidade SET " + set +
         " WHERE id_titulo_pagar_modalidade = " + std::to_string(item + 2000);
}

const std::vector<Verificacao>& Verificacoes() {
  // The golden test sends these same batches unaltered, so a case's log rows come from its change
  // alone. The QR code case uses 78 characters, one over the 77 its message allows. The free field
  // case uses 26 digits where a boleto barcode holds 25, and its closing false keeps it off the
  // server engine, whose column cannot store it.
  static const std::vector<Verificacao> casos = {
      // Itau
      {"a title without modality logs both modality messages", "itau", fixture::kLoteItau,
       {Modalidade(701, "modalidade_pagamento = ' '")},
       {"Modalidade de pagamento inválida ou não preenchida!",
        "Modalidade/Lançamento de pagamento inválida ou não preenchida!"}},
      {"a title without service type", "itau", fixture::kLoteItau, {Modalidade(701, "finalidade_doc = NULL")},
       {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
      {"a bill without its typed line", "itau", fixture::kLoteItau,
       {Modalidade(704, "linha_digitavel_boleto = '  '")},
       {"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
      {"a modality the file has no record for", "itau", fixture::kLoteItau,
       {Modalidade(701, "modalidade_pagamento = '11'")},
       {"A modalidade de pagamento 11 não tem registro de detalhe no arquivo Itaú!"}},
      {"DARF Simples without gross revenue", "itau", fixture::kLoteItau,
       {Modalidade(703, "modalidade_pagamento = '18', valor_receita_bruta_acumulada = 0")},
       {"O valor da receita bruta acumulada do DARF Simples não pode ser zero!"}},
      {"a PIX QR code over 77 characters", "itau", fixture::kLoteItau,
       {Modalidade(701, "modalidade_pagamento = '47', pix_qrcode = '" + std::string(78, 'Q') + "'")},
       {"O QR Code do PIX não pode passar de 77 caracteres, nem a chave de 32!"}},
      {"a boleto whose free field is longer than the barcode holds", "itau", fixture::kLoteItau,
       {Modalidade(702, "campo_livre = '33810900000012345004567801'")},
       {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"},
       false},
      // HSBC
      {"a credit without the payee's bank", "hsbc", fixture::kLoteHsbc,
       {Modalidade(711, "codigo_banco_fornecedor = NULL")}, {"Código banco fornecedor incorreto!"}},
      {"a credit at HSBC without account", "hsbc", fixture::kLoteHsbc,
       {Modalidade(711, "conta_corrente_fornecedor = ' '")},
       {"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"}},
      {"a DOC without agency", "hsbc", fixture::kLoteHsbc,
       {Modalidade(711, "modalidade_pagamento = '02', codigo_agencia_fornecedor = NULL")},
       {"Verifique a Agencia e dígito da Agência!"}},
      {"modality 03 without account digit", "hsbc", fixture::kLoteHsbc,
       {Modalidade(711, "modalidade_pagamento = '03', digito_conta_fornecedor = '', nosso_numero = '123'")},
       {"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"}},
      {"an HSBC boleto without wallet", "hsbc", fixture::kLoteHsbc,
       {Modalidade(713, "codigo_banco_fornecedor = 399, carteira = NULL, codigo_agencia_fornecedor = 1020, "
                        "conta_corrente_fornecedor = '777', digito_conta_fornecedor = '1'")},
       {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"}},
      {"modality 03 at HSBC without our number", "hsbc", fixture::kLoteHsbc,
       {Modalidade(711, "modalidade_pagamento = '03', nosso_numero = NULL")},
       {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
      {"a boleto without its barcode digit", "hsbc", fixture::kLoteHsbc,
       {Modalidade(713, "digito_codigo_barra = NULL")},
       {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
      // Citibank
      {"a cashier's cheque without destination branch", "citibank", fixture::kLoteCitibank,
       {Modalidade(721, "modalidade_pagamento = '073', codigo_filial = NULL")},
       {"Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"}},
  };
  return casos;
}

// The sends of one engine.
class BancosRemessa : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(BancosRemessa, EachItemCheckLogsItsMessageAndRefusesTheBatch) {
  for (const Verificacao& c : Verificacoes()) {
    // Passes over just this case, not the whole test: the server cannot store the over-wide value,
    // so the send would never be reached.
    if (GetParam() == kelto::testing::Engine::kPostgres && !c.servidor_guarda) continue;
    SCOPED_TRACE(std::string(c.leiaute) + ": " + c.why);
    // A new database, directory and frontend for each case keep one case's change, log rows and
    // messages out of the next.
    Ambiente ambiente(GetParam());
    // A change that did not apply would leave the batch payable, so the test ends here instead of
    // going on to report a misleading missing refusal.
    for (const std::string& sql : c.sql) ASSERT_NO_THROW(ambiente.Exec(sql)) << sql;
    EXPECT_THROW(ambiente.Enviar(c.leiaute, c.lote), platform::SilentAbort);
    EXPECT_THAT(ambiente.Log(), UnorderedElementsAreArray(c.log));
    EXPECT_THAT(ambiente.Mensagens(), ElementsAre(kCancelado));
    EXPECT_THAT(ambiente.Arquivos(), IsEmpty());
    // The checks have to refuse before anything is saved on the batch: its status is still A and
    // it has no file name.
    EXPECT_EQ(ambiente.Situacao(c.lote), "A/-");
  }
}

// A Citibank batch without items writes nothing, changes nothing and says nothing.
TEST_P(BancosRemessa, CitibankBatchWithoutItemsEndsSilently) {
  Ambiente a(GetParam());
  // The 4301 written here has to stay the same batch as kLoteCitibank below; otherwise the batch
  // being sent would keep its items and the test would no longer exercise an empty one.
  a.Exec("DELETE FROM kelto_fin.item_pagamento_eletronico WHERE sequencial_pagamento = 4301");
  // The run still ends in SilentAbort, as a refusal does, but without the kCancelado message,
  // which is what sets an empty batch apart from a refused one.
  EXPECT_THROW(a.Enviar("citibank", fixture::kLoteCitibank), platform::SilentAbort);
  EXPECT_THAT(a.Mensagens(), IsEmpty());
  EXPECT_THAT(a.Arquivos(), IsEmpty());
  EXPECT_EQ(a.Situacao(fixture::kLoteCitibank), "A/-");
}

INSTANTIATE_TEST_SUITE_P(Engines, BancosRemessa, kelto::testing::kEngines, kelto::testing::EngineName);

// Every record of the three layouts covers its positions exactly once: registering them
// checked it already, so the names are registered.
TEST(BancosRegistro, TheThreeLayoutsAreRegistered) {
  // Reads only the registered names, with no database or engine, so this test also runs where the
  // others are skipped.
  const std::vector<std::string> nomes = LeiautesRegistrados();
  for (const char* nome : {"itau", "hsbc", "citibank"}) {
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), nome), nomes.end()) << nome;
  }
}

}  // namespace
}  // namespace kelto::remessa
