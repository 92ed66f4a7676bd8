// The remittances of the one-record-per-payment layouts (Bradesco Pag-For, Unibanco, Safra):
// for the fixture batches of registro_unico_fixture.h, compared byte by byte with the files
// worked out by hand from the layout tables (tests/golden/pagamento_unico/*.REM, with their
// worksheet), what a run leaves behind once its file passes the check, every item check of
// the layouts, and the file check refusing a record that came out too long.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "plugin/remittance/safra.h"
#include "plugin/remittance/unibanco.h"
#include "tests/plugin/remittance/registro_unico_fixture.h"
#include "tests/support/host_test_database.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::registro_unico;

using kelto::testing::ReadBytes;

// The expected numbers of one layout's run. The two tests of RegistroUnicoTest share them: largura
// and linhas give the size the golden file must have, and conta names the one account whose
// counter may move.
struct Caso {
  // Serves twice: SendBatch passes it to CriarLeiaute to pick the layout, and it goes into the
  // gtest name of the case, so it must be unique in the table and hold only letters, digits and
  // underscores.
  const char* leiaute;      // the registered name, the end of the export's name
  std::int64_t pagamento;   // the fixture batch
  const char* golden;       // tests/golden/pagamento_unico/<golden>
  std::size_t largura;      // record width
  std::size_t linhas;       // records of the expected file
  std::int64_t conta;       // the batch's account
};

// gtest prints a failing case's parameter through this operator; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.leiaute; }

const Caso kCasos[] = {
    {"bradesco", fixture::kPagamentoBradesco, "bradesco_pagfor.REM", 500, 5, 31},
    {"unibanco", fixture::kPagamentoUnibanco, "unibanco.REM", 320, 6, 32},
    {"safra", fixture::kPagamentoSafra, "safra.REM", 400, 6, 33},
};

// The records of a file, each without its CR LF.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  // Both "A\r\nB\r\n" and "A\r\nB" give the records A and B: a closing CR LF adds no empty record,
  // and a last piece without one is still kept. The line ends themselves are therefore judged by
  // the byte comparison in the test, not here.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      records.push_back(bytes.substr(start));
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

// Each differing line with the first differing column and the ten columns from there.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> a = Records(expected);
  const std::vector<std::string> b = Records(got);
  std::string out;
  // Runs to the end of the longer file, so missing or surplus records are reported too. The side
  // that has run out counts as an empty string, which puts the difference at column 1.
  for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const std::string want = n < a.size() ? a[n] : std::string();
    const std::string have = n < b.size() ? b[n] : std::string();
    if (want == have) continue;
    // The scan stops at the end of the shorter record, so i never exceeds either size and both
    // substr calls below are valid. Lines and columns are reported from 1: "ABC" against "ABX"
    // differs at i = 2, shown as column 3, the way the layout tables count.
    std::size_t i = 0;
    while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
    out += "\n  line " + std::to_string(n + 1) + " (" + std::to_string(have.size()) + " bytes), column " +
           std::to_string(i + 1) + ": expected \"" + want.substr(i, 10) + "\" got \"" + have.substr(i, 10) + "\"";
  }
  return out;
}

// The host's database on the engine given, with the fixture batches, the library attached to it, a
// scripted frontend as the process's application, the clock at 15/12/2026 10:30:00.
class Ambiente {
 public:

  // The body runs after every member is built, so the fixture rows are inserted through db_ and
  // can refer to the temporary directory. The library is started only then, which is why
  // biblioteca_ is an optional: a plain member would be built before the rows exist.
  explicit Ambiente(kelto::testing::Engine engine) : database_(engine) {
    fixture::InsertFixture(*db_, diretorio_);
    biblioteca_.emplace(*db_, app_);
  }

  // Goes through the host's own windows: the payment window is created for the batch, and
  // GerarRemessa gets it with the confirmation window and the layout found by name. The windows
  // and the layout live only for this call. An exception from the run passes through to the test,
  // which RecusaTest relies on.
  void SendBatch(const char* leiaute, std::int64_t pagamento) {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, pagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    GerarRemessa(*janela, *senha, *CriarLeiaute(leiaute));
  }

  void Exec(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.ExecSQL();
  }

  // Reads only the messages, so the expectations say nothing about the other two columns of a log
  // row.
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out.push_back(log.Fields()[0].AsString());
    return out;
  }

  // Extra text for failed assertions: what the user was shown, then the log rows. gtest evaluates
  // the streamed part only when the assertion fails, so a passing test doesn't run this query.
  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  // First column of the first row. With no row it returns a default Variant, since there would be
  // no current record to read a field from; a test that looks for NULL should therefore also check
  // that the row exists.
  platform::sys::Variant Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? platform::sys::Variant() : q.Fields()[0].Value();
  }

  // The fixture's name is kept without its extension, and that bare name is also what a successful
  // run stores in nome_arquivo.
  std::string Caminho() const { return diretorio_ + fixture::kNomeArquivo + ".REM"; }

  // The order of the members matters, because each is built from earlier ones and they are
  // destroyed in reverse: the directory name comes from temp_, the connection from database_, and
  // session_ refers to *db_. temp_ comes first, so the directory outlasts the database and
  // everything else that may use it.
  kelto::testing::TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  kelto::testing::HostTestDatabase database_;
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, fixture::kEmpresa};
  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  // It was given both db_ and app_, so it has to be destroyed while they still exist. A member
  // added below it would be destroyed before it.
  std::optional<kelto::remessa::testing::BibliotecaLigada> biblioteca_;  // last: goes first
};

// One case is a pair of layout and engine. CaseOnEngine brings in Ambiente as a base, so the tests
// use its helpers and members directly, and Param() gives the layout half of the pair.
class RegistroUnicoTest : public kelto::testing::CaseOnEngine<Caso, Ambiente> {
 protected:
  // This overload hides the one with arguments in Ambiente, hence the qualified call.
  void SendBatch() { Ambiente::SendBatch(Param().leiaute, Param().pagamento); }
};

TEST_P(RegistroUnicoTest, WritesTheFileWorkedOutByHandFromTheLayoutTables) {
  const Caso& caso = Param();
  const std::string expected =
      ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "pagamento_unico" / caso.golden);
  // Checked before the run, so that a bad golden file isn't taken for a fault of the writer. The 2
  // is the CR LF of each record: for Pag-For, 5 * (500 + 2) = 2510 bytes.
  ASSERT_EQ(expected.size(), caso.linhas * (caso.largura + 2)) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_TRUE(std::filesystem::exists(Caminho())) << Shown();
  const std::string got = ReadBytes(Caminho());
  // Compared inside EXPECT_TRUE so that a failure prints just the differing lines and columns from
  // Differences; EXPECT_EQ would print both files whole.
  EXPECT_TRUE(got == expected) << "the file differs from the golden file:" << Differences(expected, got);
}

TEST_P(RegistroUnicoTest, MarksTheBatchSentAndRaisesOnlyItsAccountsCounter) {
  const Caso& caso = Param();
  ASSERT_NO_THROW(SendBatch()) << Shown();

  // An ASSERT, because the next line reads Messages()[0]. Exactly one message also rules out a
  // warning shown beside the success text.
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + Caminho() + " gerado !");
  const std::string batch = std::to_string(caso.pagamento);
  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).AsText(),
            "E");
  EXPECT_EQ(
      Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).AsText(),
      fixture::kNomeArquivo);
  // Each of the three accounts starts at 3. For the Safra batch, account 33 must read 4 while 31
  // and 32 stay at 3, so an update that forgot to filter by account would fail here.
  for (const std::int64_t conta : {31, 32, 33}) {
    EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                     "WHERE sequencial_conta_corrente = " + std::to_string(conta))
                  .AsInteger(),
              conta == caso.conta ? 4 : 3)
        << "account " << conta;
  }
}

INSTANTIATE_TEST_SUITE_P(Leiautes, RegistroUnicoTest, ::testing::Combine(::testing::ValuesIn(kCasos), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Caso>([](const Caso& c) { return std::string(c.leiaute); }));

}  // namespace
}  // namespace kelto::remessa

namespace kelto::remessa {
namespace {

// One alteration of a fixture batch and the log it must leave: the run is refused with the
// report, no file is written and the batch stays as it was.
struct Recusa {
  // Part of the gtest name of the case, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* nome;
  const char* leiaute;
  std::int64_t pagamento;
  std::vector<std::string> alteracoes;  // statements run on the fixture first
  std::vector<std::string> log;         // the log rows, in order
};

std::ostream& operator<<(std::ostream& os, const Recusa& r) { return os << r.nome; }

// RecusaTest compares whole log rows for equality, so these texts must match the run's messages
// character by character, accents and punctuation included.
constexpr char kConta[] = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
constexpr char kCodigoBarras[] = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
// The cases that expect this text change the modality of item 911 and leave its bank alone: the
// bank the fixture gives that item is what fails the check.
constexpr char kBanco409[] = "Para esta modalidade Crédito em conta o banco do favorecido deve ser 409-Unibanco!";

// Builds the UPDATE for one item. The second argument is the whole SET list, so one call can
// change several columns, and the caller writes the SQL quotes: Modalidade(902, "carteira = NULL,
// nosso_numero = NULL") clears two columns of row 902 and nothing else.
std::string Modalidade(int id, const std::string& conjunto) {
  return "UPDATE kelto_fin.titulo_pagar_modalidade SET " + conjunto + " WHERE id_titulo_pagar_modalidade = " +
         std::to_string(id);
}

// The checks go on after a first failure, so one case may expect several rows, in the order the
// run writes them: UnibancoBoletoIncompleto clears five columns and expects five messages. A
// single gap can also trip a second check, as when the missing carteira and nosso_numero bring the
// barcode message too. For Unibanco, a lone '.' in numero_titulo_banco or nosso_numero counts as
// not filled in.
const Recusa kRecusas[] = {
    // Bradesco Pag-For: D701 is modality 01 (id 901), D702 a Bradesco boleto (id 902).
    {"PagForBancoEmBranco", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(902, "codigo_banco_fornecedor = NULL")}, {"Código banco fornecedor incorreto!"}},
    {"PagForBoletoBradescoSemDigitoDaConta", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(902, "digito_conta_fornecedor = NULL")}, {kConta}},
    {"PagForModalidade02SemAgencia", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(901, "modalidade_pagamento = '02', codigo_agencia_fornecedor = NULL")},
     {"Verifique a Agencia e dígito da Agência!"}},
    {"PagForModalidade01SemConta", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(901, "conta_corrente_fornecedor = NULL")}, {kConta}},
    {"PagForModalidade03SemDigitoDaConta", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(901, "modalidade_pagamento = '03', digito_conta_fornecedor = NULL")},
     {"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"}},
    {"PagForBoletoSemCarteiraNemNossoNumero", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(902, "carteira = NULL, nosso_numero = NULL")},
     {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!",
      "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!", kCodigoBarras}},
    {"PagForNumeroDeTituloQueNaoENumero", "bradesco", fixture::kPagamentoBradesco,
     {"UPDATE kelto_fin.titulo_pagar SET numero_titulo = 'NF-12/AB' WHERE sequencial_titulo_pagar = 801"},
     {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
    {"PagForBoletoSemDigitoNemFator", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(902, "digito_codigo_barra = NULL, fator_vencimento = NULL")},
     {kCodigoBarras, "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
    {"PagForModalidadeSemRegistro", "bradesco", fixture::kPagamentoBradesco,
     {Modalidade(901, "modalidade_pagamento = '11'")},
     {"A modalidade de pagamento 11 não tem registro no arquivo Pag-For!"}},
    // Unibanco: D711 modality 01 (id 911), D712 boleto (912), D713 collection (913), D714 DARF (914).
    {"UnibancoModalidade02ForaDoBancoSemDocOuTed", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(911, "modalidade_pagamento = '02', codigo_compensacao = '3'")},
     {kBanco409, "Para esta modalidade Crédito em conta deve ser informado no campo \"Câmaras de Compensação\" a "
                 "opção DOC ou TED!"}},
    {"UnibancoModalidade03SemOrdemDeCredito", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(911, "modalidade_pagamento = '03'"),
      "UPDATE kelto_fin.titulo_pagar SET numero_titulo_banco = '.' WHERE sequencial_titulo_pagar = 811"},
     {kBanco409, "É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"}},
    {"UnibancoModalidade04ForaDoBanco", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(911, "modalidade_pagamento = '04'")}, {kBanco409}},
    {"UnibancoCobrancaSemNossoNumeroESemRegistro", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(913, "nosso_numero = '.', campo_livre = '5004567890123456789012345'")},
     {"É necessário informar o \"Nosso Número\" na modalidade de pagamento!",
      "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"}},
    {"UnibancoCobrancaSemCampoLivre", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(913, "campo_livre = NULL")},
     {"É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"}},
    {"UnibancoBoletoIncompleto", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(912, "codigo_banco_fornecedor = NULL, digito_codigo_barra = NULL, fator_vencimento = NULL, "
                      "campo_livre = NULL, valor_documento = NULL")},
     {"É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!",
      "É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!",
      "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!",
      "É necessário informar o \"Campo Livre\" na modalidade de pagamento!",
      "É necessário informar o \"Valor Documento\" na modalidade de pagamento!"}},
    {"UnibancoDarfSemReceitaBruta", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(914, "valor_receita_bruta_acumulada = 0")},
     {"O valor da receita bruta acumulada não pode ser zero na modalidade de pagamento 05!"}},
    {"UnibancoModalidadeSemRegistro", "unibanco", fixture::kPagamentoUnibanco,
     {Modalidade(911, "modalidade_pagamento = '08'")},
     {"A modalidade de pagamento 08 não tem registro no arquivo do Unibanco!"}},
    // Safra: the run's own check of a blank modality.
    {"SafraModalidadeEmBranco", "safra", fixture::kPagamentoSafra, {Modalidade(921, "modalidade_pagamento = ' '")},
     {"Modalidade de pagamento inválida ou não preenchida!"}},
};

// Needs no helper of its own: the batch and layout come from the case, so it calls Ambiente's
// SendBatch with arguments.
class RecusaTest : public kelto::testing::CaseOnEngine<Recusa, Ambiente> {};

TEST_P(RecusaTest, RefusesTheBatchWithTheLogAndWritesNothing) {
  const Recusa& caso = Param();
  // The alterations go in after the fixture and before the run. Each case has an environment of
  // its own, so they don't reach the next one.
  for (const std::string& sql : caso.alteracoes) Exec(sql);

  // A refused item check ends the run with SilentAbort. That differs from a refusal by the file
  // check, where the run returns normally; see RegistroLongoTest.
  EXPECT_THROW(SendBatch(caso.leiaute, caso.pagamento), platform::SilentAbort) << Shown();

  EXPECT_EQ(Log(), caso.log);
  // back() on an empty list would be undefined behaviour, so this one has to stop the test. Only
  // the last message is compared, which leaves room for others before it.
  ASSERT_FALSE(ui_.Messages().empty());
  EXPECT_EQ(ui_.Messages().back().text, "Envio do arquivo cancelado !");
  // Looks at the whole directory and not just at Caminho(), so a partial file or one under another
  // name fails as well.
  EXPECT_TRUE(std::filesystem::is_empty(diretorio_)) << "a refused run writes no file";
  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                   std::to_string(caso.pagamento))
                .AsText(),
            "A");
}

INSTANTIATE_TEST_SUITE_P(Checks, RecusaTest, ::testing::Combine(::testing::ValuesIn(kRecusas), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Recusa>([](const Recusa& r) { return std::string(r.nome); }));

// Unibanco starts by emptying the log (every run does): rows left by earlier refused runs
// of the session, of this batch or of another, no longer refuse it.
class UnibancoLog : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  // Here the environment is a local of the test body and not a base class, so this check runs
  // before any database is opened.
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(UnibancoLog, StartsFromAnEmptyLog) {
  Ambiente a(GetParam());
  // 811 is a title of the Unibanco batch and 999 is not, so the two rows cover a leftover of this
  // batch and one of another.
  a.Exec("INSERT INTO kelto_fin.log_remessa_pagfor VALUES (811, 801, 'left by an earlier run')");
  a.Exec("INSERT INTO kelto_fin.log_remessa_pagfor VALUES (999, 802, 'another batch')");
  EXPECT_NO_THROW(a.SendBatch("unibanco", fixture::kPagamentoUnibanco)) << a.Shown();
  // RecusaTest shows that log rows outlive a refused run, so an empty log here means the old rows
  // were deleted, not merely passed over.
  EXPECT_THAT(a.Log(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, UnibancoLog, kelto::testing::kEngines, kelto::testing::EngineName);

// A field longer than its width lengthens the record (the writer never cuts it), and the
// file check refuses the file at that line: the file stays, nothing is updated.
struct RegistroLongo {
  // Also the gtest name of the case, so each instantiation below can hold only one case per
  // layout.
  const char* leiaute;
  std::int64_t pagamento;
  std::string alteracao;
  int linha;
};

class RegistroLongoTest : public kelto::testing::CaseOnEngine<RegistroLongo, Ambiente> {};

TEST_P(RegistroLongoTest, TheFileCheckRefusesItAndNothingIsUpdated) {
  const RegistroLongo& caso = Param();
  Exec(caso.alteracao);

  // No exception is expected: the item checks accept the altered value, and the refusal comes only
  // once the file has been written, as a message.
  EXPECT_NO_THROW(SendBatch(caso.leiaute, caso.pagamento)) << Shown();

  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo com erro na linha " + std::to_string(caso.linha) +
                                        " (Tamanho inválido).\rTente gerá-lo novamente!");
  EXPECT_TRUE(std::filesystem::exists(Caminho())) << "the refused file is kept";
  const std::string batch = std::to_string(caso.pagamento);
  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).AsText(),
            "A");
  // nome_arquivo is filled only by a run whose file passes. The situacao check above has already
  // shown that the row exists, so an empty result can't pass for NULL here.
  EXPECT_TRUE(
      Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).IsNull());
  // Three accounts at 3 each. Had the batch's counter been raised, the sum would be 10.
  EXPECT_EQ(Select("SELECT SUM(sequencial_paga_eletronico) FROM kelto_fin.parametro_pagamento_eletronico").AsInteger(),
            9);
}

INSTANTIATE_TEST_SUITE_P(
    Leiautes, RegistroLongoTest,
    ::testing::Combine(::testing::Values(
                           // Pag-For 105-117: a 14-digit account.
                           RegistroLongo{"bradesco", fixture::kPagamentoBradesco,
                                         Modalidade(901, "conta_corrente_fornecedor = '12345678901234'"), 2}),
                       kelto::testing::kEngines),
    kelto::testing::NameWithEngine<RegistroLongo>([](const RegistroLongo& r) { return std::string(r.leiaute); }));
// Numbers wider than their columns: only the embedded engine stores them.
INSTANTIATE_TEST_SUITE_P(
    LeiautesEmbutido, RegistroLongoTest,
    ::testing::Combine(::testing::Values(
        // Unibanco 33-36 of a boleto: a five-digit bank.
        RegistroLongo{"unibanco", fixture::kPagamentoUnibanco, Modalidade(912, "codigo_banco_fornecedor = 34100"), 3},
        // Safra 143-145 of an account payment: a four-digit bank.
        RegistroLongo{"safra", fixture::kPagamentoSafra, Modalidade(921, "codigo_banco_fornecedor = 3410"), 2}),
                       kelto::testing::kEmbeddedEngineOnly),
    kelto::testing::NameWithEngine<RegistroLongo>([](const RegistroLongo& r) { return std::string(r.leiaute); }));

}  // namespace
}  // namespace kelto::remessa

namespace kelto::remessa {
namespace {

// The payee digits are read as one number, the amount in cents is added, and the sum is multiplied
// by the kind. First row: 23712340000056789 + 10000 = 23712340000066789, times 5 =
// 118561700000333945. Second row: 999999999999999999 + 1 = 10^18, times 9 has 19 digits, and
// dropping the leading 9 leaves zeros. An empty string isn't read as zero: it gives all zeros
// whatever the amount, while a string of zeros still gives 123456 * 3 = 370368.
TEST(UnibancoNumeroDeControle, IsTheSumTimesTheOperationKindInItsLast18Digits) {
  struct Caso {
    const char* dados;
    std::int64_t centavos;
    int tipo;
    const char* esperado;
  };
  const Caso casos[] = {
      // A modality 01 item of 100.00 at bank 0237, agency 1234, account 0000056789, code 5.
      {"023712340000056789", 10000, 5, "118561700000333945"},
      // A product of 19 digits keeps its last 18.
      {"999999999999999999", 1, 9, "000000000000000000"},
      {"", 123456, 3, "000000000000000000"},  // no payee data: zeros
      {"000000000000000000", 123456, 3, "000000000000370368"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(unibanco::NumeroDeControle(c.dados, Centavos{c.centavos}, c.tipo), c.esperado) << c.dados;
  }
}

TEST(SafraTipoDaModalidade, TakesAModalityByContainmentInTheAccountList) {
  using safra::Tipo;
  // The modality is looked up as a piece of the account list, not compared with its entries. "C"
  // therefore counts as an account payment although it is no entry by itself, while "CHQ", "COB"
  // and "CAB" also contain a C but don't occur whole in the list and so go on to the other kinds.
  const std::pair<const char*, Tipo> casos[] = {
      {"CC", Tipo::kConta}, {"DOC", Tipo::kConta}, {"TED", Tipo::kConta}, {"C", Tipo::kConta},
      {"CHQ", Tipo::kCheque}, {"COB", Tipo::kBoleto}, {"CAB", Tipo::kBoleto},
  };
  for (const auto& [modalidade, tipo] : casos) EXPECT_EQ(safra::TipoDaModalidade(modalidade), tipo) << modalidade;
}

}  // namespace
}  // namespace kelto::remessa
