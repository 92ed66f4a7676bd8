// The CNAB240 remittance run end to end on the host's demo batch 1, one alteration of the
// demo data per case: the item checks and the inconsistency report of a refused run, the
// missing directory, the day's file number, the existing-file dialog, the file check of a
// record that came out too long, the final updates, and the same cycle through the export
// loaded with dlopen the way the host loads it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "host/plugin_library.h"
#include "include/kelto/exports.h"
#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"
#include "platform/sys/variant.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "tests/host/payment_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/plugin/remittance/biblioteca_ligada.h"
#include "tests/support/host_test_database.h"

namespace kelto::remessa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using platform::sys::Variant;
using platform::ui::MessageKind;
using kelto::testing::ReadBytes;

// The system's messages, verbatim.
constexpr char kCancelado[] = "Envio do arquivo cancelado !";
constexpr char kSemDiretorio[] = "É necessário parametrizar o diretório do arquivo de remessa!";
constexpr char kLiquidado[] = "Título já está liquidado!";
constexpr char kModalidade[] = "Modalidade de pagamento inválida ou não preenchida!";
constexpr char kBanco[] = "Código banco fornecedor incorreto!";
constexpr char kAgencia[] = "Verifique a Agencia e dígito da Agência!";
constexpr char kConta[] = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
constexpr char kCarteira[] = "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!";
constexpr char kCodigoBarras[] = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
constexpr char kFator[] = "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!";
constexpr char kNumeroTitulo[] =
    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!";
constexpr char kVersaoBanco1[] =
    "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no "
    "Cadastro do Banco 1";
constexpr char kFinalidade[] = "A finalidade do pagamento (tipo de serviço) não está preenchida!";
constexpr char kReceitaBruta[] = "O valor da receita bruta acumulada do DARF Simples não pode ser zero!";
constexpr char kTamanhoLinha1[] = "Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!";
constexpr char kTituloRelatorio[] = "Inconsistências Arquivo Remessa Pag-For";

std::string SemDetalhe(const std::string& modalidade) {
  return "A modalidade de pagamento " + modalidade + " não tem registro de detalhe no arquivo CNAB240!";
}
std::string JaExiste(const std::string& caminho) {
  return "O arquivo " + caminho + " já existe no diretório! Por favor, digite outro nome!";
}
std::string Gerado(const std::string& caminho) { return "Arquivo " + caminho + " gerado !"; }

// The clock: Monday 14/12/2026, the day before the demo batch's payment date, so that a
// name built from the payment date instead of today's date shows.
constexpr char kNomeDoDia[] = "PG141200";
platform::sys::DateTime Agora() { return platform::sys::EncodeDate(2026, 12, 14) + platform::sys::EncodeTime(9, 30, 0); }

// One row of the inconsistency log.
struct LinhaLog {
  std::int64_t titulo;
  std::int64_t fornecedor;
  std::string observacao;
  bool operator==(const LinhaLog&) const = default;
};
void PrintTo(const LinhaLog& l, std::ostream* os) {
  *os << "{" << l.titulo << ", " << l.fornecedor << ", \"" << l.observacao << "\"}";
}

// The demo batch's items: item n pays title 1000 + n of the supplier below; the transfer
// has title key 0 and the destination account's company (1) as supplier.
constexpr std::int64_t kFornecedorDoItem[] = {0, 101, 102, 103, 104, 105, 106, 107, 106};
LinhaLog Item(int n, const std::string& mensagem) { return {1000 + n, kFornecedorDoItem[n], mensagem}; }
LinhaLog Transferencia(const std::string& mensagem) { return {0, 1, mensagem}; }
std::vector<LinhaLog> TodosOsItens(const std::string& mensagem) {
  std::vector<LinhaLog> linhas;
  for (int n = 1; n <= 8; ++n) linhas.push_back(Item(n, mensagem));
  linhas.push_back(Transferencia(mensagem));
  return linhas;
}

// Statements that alter the demo data: the modality of item n, the transfer.
std::string Modalidade(int n, const std::string& set) {
  return "UPDATE kelto_fin.titulo_pagar_modalidade SET " + set + " WHERE id_titulo_pagar_modalidade = " +
         std::to_string(n);
}
std::string DaTransferencia(const std::string& set) {
  return "UPDATE kelto_fin.item_pagamento_transferencia SET " + set + " WHERE id_item_pagamento_transf = 1";
}

// The lines of a file written by the run: bytes split at CR LF, the last line ended too.
std::vector<std::string> Linhas(const std::string& caminho) {
  const std::string bytes = ReadBytes(caminho);
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", inicio);
    if (fim == std::string::npos) {
      ADD_FAILURE() << caminho << ": last line without CR LF";
      linhas.push_back(bytes.substr(inicio));
      break;
    }
    linhas.push_back(bytes.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return linhas;
}

// Columns `de` to `ate` of a record, counted from 1 as the layout counts them.
std::string Campo(const std::string& linha, int de, int ate) {
  return linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

// Where the embedded engine keeps the host's database of an Ambiente: in memory, or on
// disk in its folder so that a second session can look at what the run committed. The
// server's database takes a second session either way.
enum class Banco { kMemoria, kDisco };

// The host's database with its demo data (the remittance and return folders in a
// temporary folder), the library started afresh and attached to it, a scripted frontend
// as the process's application, and the clock fixed. One at a time: it installs the
// library's connection and the application for the whole process.
class Ambiente {
 public:
  explicit Ambiente(kelto::testing::Engine engine, Banco banco = Banco::kMemoria) {
    if (engine == kelto::testing::Engine::kSqlite && banco == Banco::kDisco) {
      db_ = platform::db::OpenSqlite(dir_.path());
      host::CreateSchema(*db_);
    } else {
      database_.emplace(engine);
      db_ = database_->TakeConnection();
    }
    session_.emplace(*db_, host::kDemoEmpresa);
    host::CreateDemoData(*db_, dir_.path());
    biblioteca_.emplace(*db_, app_);
  }
  Ambiente(const Ambiente&) = delete;
  Ambiente& operator=(const Ambiente&) = delete;

  platform::db::Connection& db() { return *db_; }
  // Another session on the database (on the embedded engine, of a Banco::kDisco one).
  std::unique_ptr<platform::db::Connection> OutraSessao() const {
    if (database_ && database_->engine() == kelto::testing::Engine::kPostgres) return database_->Open();
    return platform::db::OpenSqlite(dir_.path());
  }

  void Exec(const std::string& sql, std::initializer_list<Variant> params = {}) {
    platform::db::Query q(*db_, sql);
    int i = 1;
    for (const Variant& value : params) q.ParamByName("p" + std::to_string(i++)).SetValue(value);
    q.ExecSQL();
  }

  Variant Valor(const std::string& sql) { return platform::db::testing::SelectValue(*db_, sql); }

  // The remittance directory of the paying account, as stored (ends with "/").
  std::string Diretorio() {
    return Valor("SELECT diretorio_arquivo_remessa FROM kelto_fin.parametro_pagamento_eletronico "
                 "WHERE sequencial_conta_corrente = 1")
        .AsText();
  }
  std::string CaminhoDoDia() { return Diretorio() + kNomeDoDia + ".REM"; }

  // The names of the files in the remittance directory.
  std::set<std::string> Arquivos() {
    std::set<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(Diretorio())) {
      nomes.insert(entrada.path().filename().string());
    }
    return nomes;
  }

  std::vector<LinhaLog> Log() { return Log(*db_); }
  static std::vector<LinhaLog> Log(platform::db::Connection& db) {
    platform::db::Query q(db,
                          "SELECT sequencial_titulo_pagar, codigo_fornecedor, observacao "
                          "FROM kelto_fin.log_remessa_pagfor");
    q.Open();
    std::vector<LinhaLog> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
      linhas.push_back({q.Fields()[0].AsInteger(), q.Fields()[1].AsInteger(), q.Fields()[2].AsString()});
    }
    return linhas;
  }

  // SITUACAO and NOME_ARQUIVO of batch `pagamento`; NOME_ARQUIVO "(null)" when null.
  std::string EstadoDoLote(std::int64_t pagamento = 1) {
    const Variant nome =
        Valor("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
              std::to_string(pagamento));
    return Valor("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                 std::to_string(pagamento))
               .AsText() +
           " " + (nome.IsNull() ? "(null)" : nome.AsText());
  }

  Variant Contador(std::int64_t conta = 1) {
    return Valor("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                 "WHERE sequencial_conta_corrente = " + std::to_string(conta));
  }

  // Sends batch `pagamento` the way the host does: its payment window positioned on the
  // batch, a fresh confirmation window, the export called with the window's variable.
  void Enviar(std::int64_t pagamento = 1) {
    std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(*db_, nullptr, pagamento);
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
    TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
    ex_gera_pagamento_eletronico_cnab240(&F_Enviar_Pagamento_Banco, senha.get());
  }

  platform::ui::ScriptedFrontend ui;

 private:
  platform::db::testing::TempDirectory dir_;
  std::optional<kelto::testing::HostTestDatabase> database_;
  std::unique_ptr<platform::db::Connection> db_;
  std::optional<host::HostSession> session_;
  platform::sys::ScopedClock clock_{Agora()};
  platform::ui::Application app_{ui};
  std::optional<kelto::remessa::testing::BibliotecaLigada> biblioteca_;  // last: goes first
};

// A second batch of the paying account waiting to be sent for the demo batch's payment
// date: one transfer to the payroll account, a copy of the demo transfer.
// Batch 90: the demo data hold batches 1 to 11, one per bank layout.
void CriarSegundoLote(Ambiente& a, std::int64_t pagamento = 90) {
  a.Exec("INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
         "sequencial_conta_corrente, data_pagamento, situacao, tipo, remessa_pix) "
         "SELECT :p1, :p1, codigo_empresa, sequencial_conta_corrente, data_pagamento, 'A', tipo, remessa_pix "
         "FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 1",
         {pagamento});
  a.Exec("INSERT INTO kelto_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
         "sequencial_conta_destino, documento, complemento, valor, modalidade_pagamento, finalidade_doc, tipo_doc, "
         "tipo_conta) "
         "SELECT :p1, :p1, sequencial_conta_destino, documento, complemento, valor, modalidade_pagamento, "
         "finalidade_doc, tipo_doc, tipo_conta FROM kelto_fin.item_pagamento_transferencia "
         "WHERE id_item_pagamento_transf = 1",
         {pagamento});
}

std::vector<std::string> Textos(const platform::ui::ScriptedFrontend& ui) {
  std::vector<std::string> textos;
  for (const auto& m : ui.Messages()) textos.push_back(m.text);
  return textos;
}

// ---------------------------------------------------------------------------------------
// Item checks

struct CasoVerificacao {
  const char* por_que;
  std::vector<std::string> alteracoes;
  std::vector<LinhaLog> log;  // the log after the run, in order; empty: the batch goes through
};

// Runs one case on a fresh demo database: a refusal leaves exactly the expected log rows,
// the cancel message and no file; a batch that passes is written and sent.
void VerificarCaso(const CasoVerificacao& c, kelto::testing::Engine engine) {
  SCOPED_TRACE(c.por_que);
  Ambiente a(engine);
  for (const std::string& sql : c.alteracoes) a.Exec(sql);
  if (c.log.empty()) {
    ASSERT_NO_THROW(a.Enviar());
    EXPECT_THAT(a.Log(), IsEmpty());
    EXPECT_THAT(Textos(a.ui), ElementsAre(Gerado(a.CaminhoDoDia())));
    EXPECT_EQ(a.EstadoDoLote(), std::string("E ") + kNomeDoDia);
    return;
  }
  EXPECT_THROW(a.Enviar(), platform::SilentAbort);
  EXPECT_EQ(a.Log(), c.log);
  EXPECT_THAT(Textos(a.ui), ElementsAre(kCancelado));
  EXPECT_THAT(a.ui.Reports(), SizeIs(1));
  EXPECT_THAT(a.Arquivos(), IsEmpty());
  EXPECT_EQ(a.EstadoDoLote(), "A (null)");
}

// Each case on each engine.
class RemessaRunItemChecks : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(RemessaRunItemChecks, CommonChecksOfEveryLayout) {
  const CasoVerificacao casos[] = {
      {"a settled title, logged with the title and supplier found",
       {"UPDATE kelto_fin.titulo_pagar SET data_baixa = '2026-12-10' WHERE sequencial_titulo_pagar = 1005"},
       {Item(5, kLiquidado)}},
      {"no modality", {Modalidade(5, "modalidade_pagamento = NULL")}, {Item(5, kModalidade)}},
      {"a modality of blanks is empty; a transfer is checked too",
       {DaTransferencia("modalidade_pagamento = '  '")},
       {Transferencia(kModalidade)}},
      {"the common checks come before the layout's, item by item",
       {"UPDATE kelto_fin.titulo_pagar SET data_baixa = '2026-12-10' WHERE sequencial_titulo_pagar IN (1001, 1003)",
        Modalidade(1, "codigo_banco_fornecedor = NULL")},
       {Item(1, kLiquidado), Item(1, kBanco), Item(3, kLiquidado)}},
  };
  for (const CasoVerificacao& c : casos) VerificarCaso(c, GetParam());
}

TEST_P(RemessaRunItemChecks, LayoutChecksOfAccountsAndBanks) {
  const CasoVerificacao casos[] = {
      {"credit without the payee's bank", {Modalidade(1, "codigo_banco_fornecedor = NULL")}, {Item(1, kBanco)}},
      {"boleto without the payee's bank (its barcode text then comes from the free field)",
       {Modalidade(3, "codigo_banco_fornecedor = NULL")},
       {Item(3, kBanco)}},
      {"modality 02 without the agency's digit",
       {Modalidade(1, "modalidade_pagamento = '02', digito_agencia_fornecedor = NULL")},
       {Item(1, kAgencia), Item(1, SemDetalhe("02"))}},
      {"modality 02 without the agency",
       {Modalidade(1, "modalidade_pagamento = '02', codigo_agencia_fornecedor = NULL")},
       {Item(1, kAgencia), Item(1, SemDetalhe("02"))}},
      {"credit without the payee's account", {Modalidade(1, "conta_corrente_fornecedor = NULL")}, {Item(1, kConta)}},
      {"TED whose account digit is a blank", {Modalidade(2, "digito_conta_fornecedor = ' '")}, {Item(2, kConta)}},
      {"transfer to an account without its digit",
       {"UPDATE kelto_fin.conta_corrente SET digito = NULL WHERE sequencial_conta_corrente = 2"},
       {Transferencia(kConta)}},
      {"no layout version on the paying bank: every item",
       {"UPDATE kelto_fin.banco SET versao_leiaute_arquivo_pagfor = NULL WHERE codigo_banco = 1"},
       TodosOsItens(kVersaoBanco1)},
      {"a recording density of blanks: every item",
       {"UPDATE kelto_fin.banco SET densidade_gravacao_pagfor = '   ' WHERE codigo_banco = 1"},
       TodosOsItens(kVersaoBanco1)},
  };
  for (const CasoVerificacao& c : casos) VerificarCaso(c, GetParam());
}

TEST_P(RemessaRunItemChecks, LayoutChecksOfBoletos) {
  // Item 3 is a Bradesco (237) boleto, item 4 an Itaú (341) one.
  const CasoVerificacao casos[] = {
      {"Bradesco boleto without wallet", {Modalidade(3, "carteira = NULL")}, {Item(3, kCarteira)}},
      {"the wallet is only asked of Bradesco boletos", {Modalidade(4, "carteira = NULL")}, {}},
      {"free field of 4 characters", {Modalidade(4, "campo_livre = '1234'")}, {Item(4, kCodigoBarras)}},
      {"free field of 4 characters once trimmed", {Modalidade(4, "campo_livre = '  1234  '")},
       {Item(4, kCodigoBarras)}},
      {"free field of 5 characters is enough", {Modalidade(4, "campo_livre = '12345'")}, {}},
      {"Bradesco: our number of 4 characters", {Modalidade(3, "nosso_numero = '1234'")}, {Item(3, kCodigoBarras)}},
      {"Bradesco: the free field is not what is measured", {Modalidade(3, "campo_livre = '1'")}, {}},
      {"no barcode check digit", {Modalidade(4, "digito_codigo_barra = NULL")}, {Item(4, kCodigoBarras)}},
      {"no currency index", {Modalidade(4, "codigo_indice = NULL")}, {Item(4, kCodigoBarras)}},
      {"no due-date factor", {Modalidade(3, "fator_vencimento = NULL")}, {Item(3, kFator)}},
      {"three faults of one boleto, in the layout's order",
       {Modalidade(3, "carteira = NULL, nosso_numero = '12', fator_vencimento = NULL")},
       {Item(3, kCarteira), Item(3, kCodigoBarras), Item(3, kFator)}},
  };
  for (const CasoVerificacao& c : casos) VerificarCaso(c, GetParam());
}

TEST_P(RemessaRunItemChecks, TitleNumberOfCreditsMustBeANumber) {
  const auto numero = [](const char* valor) {
    return "UPDATE kelto_fin.titulo_pagar SET numero_titulo = '" + std::string(valor) +
           "' WHERE sequencial_titulo_pagar = 1001";
  };
  const CasoVerificacao casos[] = {
      {"letters", {numero("NF-12/AB")}, {Item(1, kNumeroTitulo)}},
      {"a point is not the decimal separator", {numero("12.345")}, {Item(1, kNumeroTitulo)}},
      {"nothing left once the dash is gone", {numero("-")}, {Item(1, kNumeroTitulo)}},
      {"only the first dash goes", {numero("1-2-3")}, {Item(1, kNumeroTitulo)}},
      {"the first dash and the first slash go", {numero("12/34-5")}, {}},
      {"a decimal comma is a number", {numero("1234,5")}, {}},
      {"only the first 10 characters count", {numero("1234567890ABC")}, {}},
      {"document type 03 is checked too",
       {numero("NF-12/AB"), Modalidade(1, "tipo_documento = '03'")},
       {Item(1, kNumeroTitulo)}},
      {"other document types are not", {numero("NF-12/AB"), Modalidade(1, "tipo_documento = '02'")}, {}},
      {"nor other modalities (TED)",
       {"UPDATE kelto_fin.titulo_pagar SET numero_titulo = 'NF-12/AB' WHERE sequencial_titulo_pagar = 1002"},
       {}},
  };
  for (const CasoVerificacao& c : casos) VerificarCaso(c, GetParam());
}

TEST_P(RemessaRunItemChecks, ItemsTheFileCouldNotCarryAreRefused) {
  const CasoVerificacao casos[] = {
      {"modality 02 has no detail record", {Modalidade(1, "modalidade_pagamento = '02'")},
       {Item(1, SemDetalhe("02"))}},
      {"nor has modality 45", {Modalidade(2, "modalidade_pagamento = '45'")}, {Item(2, SemDetalhe("45"))}},
      {"nor a transfer of modality 10", {DaTransferencia("modalidade_pagamento = '10'")},
       {Transferencia(SemDetalhe("10"))}},
      {"a title without payment purpose", {Modalidade(6, "finalidade_doc = NULL")}, {Item(6, kFinalidade)}},
      {"a transfer without payment purpose", {DaTransferencia("finalidade_doc = NULL")},
       {Transferencia(kFinalidade)}},
      {"DARF Simples with no gross revenue", {Modalidade(8, "valor_receita_bruta_acumulada = 0")},
       {Item(8, kReceitaBruta)}},
      {"DARF Simples with the gross revenue missing", {Modalidade(8, "valor_receita_bruta_acumulada = NULL")},
       {Item(8, kReceitaBruta)}},
  };
  for (const CasoVerificacao& c : casos) VerificarCaso(c, GetParam());
}

// ---------------------------------------------------------------------------------------
// Refusals and the file name

// Each case on each engine.
class RemessaRun : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(RemessaRun, RefusedRunPreviewsTheReportCancelsAndKeepsOnlyTheLogRows) {
  Ambiente a(GetParam(), Banco::kDisco);
  a.Exec("UPDATE kelto_fin.titulo_pagar SET data_baixa = '2026-12-10' WHERE sequencial_titulo_pagar = 1005");
  a.Exec(DaTransferencia("finalidade_doc = NULL"));

  EXPECT_THROW(a.Enviar(), platform::SilentAbort);

  ASSERT_THAT(a.ui.Reports(), SizeIs(1));
  EXPECT_EQ(a.ui.Reports()[0].title, kTituloRelatorio);
  const std::string& relatorio = a.ui.Reports()[0].text;
  EXPECT_THAT(relatorio, HasSubstr("Empresa: Kelto Demonstração Indústria e Comércio Ltda"));
  EXPECT_THAT(relatorio, HasSubstr("Data Pagamento: 15/12/2026"));
  EXPECT_THAT(relatorio, HasSubstr("Número Pagamento: 1"));
  // The settled title's row carries its number from the join; the transfer's has neither
  // title nor supplier name, only its key 0 and the destination account's company.
  std::string linha_titulo;
  std::string linha_transferencia;
  for (std::size_t inicio = 0; inicio < relatorio.size();) {
    const std::size_t fim = std::min(relatorio.find('\n', inicio), relatorio.size());
    const std::string linha = relatorio.substr(inicio, fim - inicio);
    if (linha.find(kLiquidado) != std::string::npos) linha_titulo = linha;
    if (linha.find(kFinalidade) != std::string::npos) linha_transferencia = linha;
    inicio = fim + 1;
  }
  EXPECT_THAT(linha_titulo, HasSubstr("1005"));
  EXPECT_THAT(linha_titulo, HasSubstr("CONTA 11/2026"));
  EXPECT_THAT(linha_transferencia, ::testing::MatchesRegex(" *0 +1 +A finalidade.*"));

  ASSERT_THAT(a.ui.Messages(), SizeIs(1));
  EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kInformation);
  EXPECT_EQ(a.ui.Messages()[0].text, kCancelado);

  EXPECT_THAT(a.Arquivos(), IsEmpty());
  // What another session sees: the log rows were committed, but under this session's
  // number: another session's log stays empty. Nothing else changed.
  std::unique_ptr<platform::db::Connection> outra = a.OutraSessao();
  EXPECT_THAT(Ambiente::Log(*outra), IsEmpty());
  EXPECT_EQ(platform::db::testing::SelectValue(*outra, "SELECT COUNT(*) FROM kelto_fin.log_remessa_pagfor_sessao")
                .AsInteger(),
            2);
  EXPECT_EQ(platform::db::testing::SelectValue(*outra, "SELECT situacao || '/' || COALESCE(nome_arquivo, '-') "
                                                       "FROM kelto_fin.pagamento_eletronico")
                .AsText(),
            "A/-");
  EXPECT_EQ(platform::db::testing::SelectValue(*outra, "SELECT SUM(sequencial_paga_eletronico) "
                                                       "FROM kelto_fin.parametro_pagamento_eletronico")
                .AsInteger(),
            0);
}

// A clerk's session: the batch is refused for a settled title, the title is reopened, and
// the same batch sent again in the same session goes out; the first run's rows are gone.
TEST_P(RemessaRun, ARefusedBatchFixedIsSentInTheSameSession) {
  Ambiente a(GetParam());
  a.Exec("UPDATE kelto_fin.titulo_pagar SET data_baixa = '2026-12-10' WHERE sequencial_titulo_pagar = 1005");
  EXPECT_THROW(a.Enviar(), platform::SilentAbort);
  EXPECT_THAT(a.Log(), ElementsAre(Item(5, kLiquidado)));
  EXPECT_EQ(a.EstadoDoLote(), "A (null)");

  a.Exec("UPDATE kelto_fin.titulo_pagar SET data_baixa = NULL WHERE sequencial_titulo_pagar = 1005");
  ASSERT_NO_THROW(a.Enviar()) << ::testing::PrintToString(Textos(a.ui));
  EXPECT_THAT(a.Log(), IsEmpty());
  EXPECT_THAT(a.Arquivos(), ElementsAre(std::string(kNomeDoDia) + ".REM"));
  EXPECT_EQ(a.EstadoDoLote(), "E " + std::string(kNomeDoDia));
  EXPECT_THAT(a.ui.Reports(), SizeIs(1)) << "only the refused run showed its report";
}

// The log holds the current run's rows only: a row left by an earlier run of the session
// is gone when the run starts, so a correct batch is sent; a row written by another
// session is neither seen nor deleted, and does not refuse this one.
TEST_P(RemessaRun, EachRunStartsFromAnEmptyLogOfItsOwnSession) {
  Ambiente a(GetParam(), Banco::kDisco);
  std::unique_ptr<platform::db::Connection> outra = a.OutraSessao();
  platform::db::testing::Exec(*outra, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (2001, 201, 'Outra sessão')");
  a.Exec("INSERT INTO kelto_fin.log_remessa_pagfor VALUES (1003, 103, 'Linha de uma execução anterior')");

  ASSERT_NO_THROW(a.Enviar()) << ::testing::PrintToString(Textos(a.ui));

  EXPECT_THAT(a.Log(), IsEmpty());
  EXPECT_THAT(a.ui.Reports(), IsEmpty());
  EXPECT_THAT(a.Arquivos(), ElementsAre(std::string(kNomeDoDia) + ".REM"));
  EXPECT_EQ(a.EstadoDoLote(), "E " + std::string(kNomeDoDia));
  EXPECT_THAT(Ambiente::Log(*outra), ElementsAre(LinhaLog{2001, 201, "Outra sessão"}));
}

// The Real and Unibanco runs empty the log with their own DELETE at the start: it takes
// the session's rows, never another session's.
TEST_P(RemessaRun, RealAndUnibancoEmptyOnlyTheirSessionsLog) {
  using Exportacao = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
  const struct {
    const char* leiaute;
    Exportacao exportacao;
    std::int64_t pagamento;
  } casos[] = {{"real", ex_gera_pagamento_eletronico_real, 8}, {"unibanco", ex_gera_pagamento_eletronico_unibanco, 10}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.leiaute);
    Ambiente a(GetParam(), Banco::kDisco);
    std::unique_ptr<platform::db::Connection> outra = a.OutraSessao();
    platform::db::testing::Exec(*outra, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (2001, 201, 'Outra sessão')");
    a.Exec("INSERT INTO kelto_fin.log_remessa_pagfor VALUES (1003, 103, 'Linha de uma execução anterior')");

    auto janela = host::CreatePaymentWindow(a.db(), nullptr, c.pagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
    ASSERT_NO_THROW(c.exportacao(&F_Enviar_Pagamento_Banco, senha.get())) << ::testing::PrintToString(Textos(a.ui));

    EXPECT_THAT(a.Log(), IsEmpty());
    EXPECT_EQ(a.EstadoDoLote(c.pagamento).substr(0, 2), "E ");
    EXPECT_THAT(Ambiente::Log(*outra), ElementsAre(LinhaLog{2001, 201, "Outra sessão"}));
  }
}

TEST_P(RemessaRun, NoRemittanceDirectoryIsAnErrorAndWritesNothing) {
  const char* diretorios[] = {"''", "'   '", "NULL"};
  for (const char* diretorio : diretorios) {
    SCOPED_TRACE(diretorio);
    Ambiente a(GetParam());
    const std::string pasta_demo = a.Diretorio();
    a.Exec(std::string("UPDATE kelto_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = ") +
           diretorio);

    EXPECT_THROW(a.Enviar(), platform::SilentAbort);

    ASSERT_THAT(a.ui.Messages(), SizeIs(1));
    EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kError);
    EXPECT_EQ(a.ui.Messages()[0].text, kSemDiretorio);
    EXPECT_TRUE(std::filesystem::is_empty(pasta_demo));
    EXPECT_FALSE(std::filesystem::exists(std::string(kNomeDoDia) + ".REM")) << "written in the working directory";
    EXPECT_THAT(a.Log(), IsEmpty());
    EXPECT_EQ(a.EstadoDoLote(), "A (null)");
    EXPECT_EQ(a.Contador().AsInteger(), 0);
  }
}

TEST_P(RemessaRun, ADirectoryWithoutItsSeparatorPrefixesTheFileNameButNotTheStoredName) {
  Ambiente a(GetParam());
  const std::string pasta = a.Diretorio();
  const std::string sem_barra = pasta.substr(0, pasta.size() - 1);  // ".../remessa"
  a.Exec("UPDATE kelto_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = :p1", {sem_barra});

  ASSERT_NO_THROW(a.Enviar());

  // The folder's last component joins the file's name, and is upper-cased with it.
  const std::string escrito =
      std::filesystem::path(sem_barra).parent_path().string() + "/REMESSA" + kNomeDoDia + ".REM";
  EXPECT_THAT(Textos(a.ui), ElementsAre(Gerado(escrito)));
  EXPECT_THAT(Linhas(escrito), SizeIs(30));
  EXPECT_TRUE(std::filesystem::is_empty(pasta));
  EXPECT_EQ(a.EstadoDoLote(), std::string("E ") + kNomeDoDia) << "the day's number reads the stored name";
}

TEST_P(RemessaRun, TheDaysNumberFollowsTheNamesStoredForThePaymentDate) {
  Ambiente a(GetParam());
  // A batch of another payment date sent with a larger ending: not counted.
  a.Exec("INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
         "sequencial_conta_corrente, data_pagamento, situacao, tipo, nome_arquivo) "
         "VALUES (99, 99, 1, 1, :p1, 'E', 'E', 'PG101207')",
         {platform::sys::EncodeDate(2026, 12, 16)});

  ASSERT_NO_THROW(a.Enviar(1));
  EXPECT_EQ(a.EstadoDoLote(1), "E PG141200") << "first file of 15/12: today's day and month, then 00";

  CriarSegundoLote(a);
  ASSERT_NO_THROW(a.Enviar(90));
  EXPECT_EQ(a.EstadoDoLote(90), "E PG141201");
  EXPECT_EQ(a.Arquivos(), (std::set<std::string>{"PG141200.REM", "PG141201.REM"}));
  EXPECT_THAT(Textos(a.ui), ElementsAre(Gerado(a.Diretorio() + "PG141200.REM"), Gerado(a.Diretorio() + "PG141201.REM")));
}

TEST_P(RemessaRun, CancellingTheExistingFileDialogWritesAndChangesNothing) {
  Ambiente a(GetParam());
  const std::string caminho = a.CaminhoDoDia();
  std::ofstream(caminho, std::ios::binary) << "arquivo de ontem\r\n";
  a.ui.AnswerFileDialog(std::nullopt);

  EXPECT_THROW(a.Enviar(), platform::SilentAbort);

  ASSERT_THAT(a.ui.Messages(), SizeIs(1));
  EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kWarning);
  EXPECT_EQ(a.ui.Messages()[0].text, JaExiste(caminho));
  ASSERT_THAT(a.ui.FileDialogs(), SizeIs(1));
  EXPECT_EQ(a.ui.FileDialogs()[0].request.file_name, caminho) << "the dialog offers the proposed path";
  EXPECT_EQ(ReadBytes(caminho), "arquivo de ontem\r\n");
  EXPECT_EQ(a.Arquivos(), std::set<std::string>{std::string(kNomeDoDia) + ".REM"});
  EXPECT_EQ(a.EstadoDoLote(), "A (null)");
  EXPECT_EQ(a.Contador().AsInteger(), 0);
  EXPECT_THAT(a.ui.Unconsumed(), IsEmpty());
}

TEST_P(RemessaRun, AnotherNameFromTheDialogIsAskedAgainWhileItExistsThenWritten) {
  Ambiente a(GetParam());
  const std::string dir = a.Diretorio();
  std::ofstream(a.CaminhoDoDia(), std::ios::binary) << "arquivo de ontem\r\n";
  std::ofstream(dir + "OUTRO.REM", std::ios::binary) << "outro arquivo\r\n";
  a.ui.AnswerFileDialog(dir + "OUTRO.REM");  // exists as well
  a.ui.AnswerFileDialog(dir + "Fornecedores.rem");

  ASSERT_NO_THROW(a.Enviar());

  const std::string escrito = dir + "FORNECEDORES.REM";
  EXPECT_THAT(Textos(a.ui), ElementsAre(JaExiste(a.CaminhoDoDia()), JaExiste(dir + "OUTRO.REM"), Gerado(escrito)));
  EXPECT_EQ(a.ui.Messages()[1].kind, MessageKind::kWarning);
  ASSERT_THAT(a.ui.FileDialogs(), SizeIs(2));
  EXPECT_EQ(a.ui.FileDialogs()[1].request.file_name, dir + "OUTRO.REM");
  EXPECT_EQ(a.Arquivos(), (std::set<std::string>{std::string(kNomeDoDia) + ".REM", "OUTRO.REM", "FORNECEDORES.REM"}));
  EXPECT_EQ(ReadBytes(a.CaminhoDoDia()), "arquivo de ontem\r\n");
  EXPECT_EQ(ReadBytes(dir + "OUTRO.REM"), "outro arquivo\r\n");
  EXPECT_THAT(Linhas(escrito), SizeIs(30));
  // The name as chosen in the dialog, without directory and extension.
  EXPECT_EQ(a.EstadoDoLote(), "E Fornecedores");
}

// ---------------------------------------------------------------------------------------
// The file check and the final updates

// The embedded engine only: the server refuses to store a value wider than its column.
class RemessaRunEmbutido : public RemessaRun {};

TEST_P(RemessaRunEmbutido, ARecordTooLongIsRefusedByTheFileCheckAndNothingIsUpdated) {
  Ambiente a(GetParam());
  // 21 characters where the file header has 20: that header alone comes out one too long.
  a.Exec("UPDATE kelto_fin.conta_corrente SET codigo_convenio_pagfor = '000123456000000000001' "
         "WHERE sequencial_conta_corrente = 1");

  ASSERT_NO_THROW(a.Enviar());

  ASSERT_THAT(a.ui.Messages(), SizeIs(1));
  EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kInformation);
  EXPECT_EQ(a.ui.Messages()[0].text, kTamanhoLinha1);
  const std::vector<std::string> linhas = Linhas(a.CaminhoDoDia());
  ASSERT_THAT(linhas, SizeIs(30)) << "the file stays on disk";
  EXPECT_EQ(linhas[0].size(), 241u);
  EXPECT_EQ(Campo(linhas[0], 33, 53), "000123456000000000001");
  EXPECT_EQ(a.EstadoDoLote(), "A (null)");
  EXPECT_EQ(a.Contador().AsInteger(), 0);

  // The next attempt of the day proposes the same name and meets the kept file.
  a.ui.AnswerFileDialog(std::nullopt);
  EXPECT_THROW(a.Enviar(), platform::SilentAbort);
  EXPECT_EQ(a.ui.Messages().back().text, JaExiste(a.CaminhoDoDia()));
}

TEST_P(RemessaRun, AWrittenAndCheckedFileMarksTheBatchSentAndRaisesOnlyItsAccountsCounter) {
  Ambiente a(GetParam());
  // Two more rows of account parameters, one counter at 5 and one null, and another batch
  // waiting to be sent.
  a.Exec("INSERT INTO kelto_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, "
         "sequencial_paga_eletronico) VALUES (2, 5)");
  a.Exec("INSERT INTO kelto_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, "
         "sequencial_paga_eletronico) VALUES (3, NULL)");
  CriarSegundoLote(a);

  ASSERT_NO_THROW(a.Enviar());

  const std::string caminho = a.CaminhoDoDia();
  ASSERT_THAT(a.ui.Messages(), SizeIs(1));
  EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kInformation);
  EXPECT_EQ(a.ui.Messages()[0].text, Gerado(caminho));
  EXPECT_THAT(a.ui.Reports(), IsEmpty());
  EXPECT_EQ(a.EstadoDoLote(1), std::string("E ") + kNomeDoDia);
  EXPECT_EQ(a.EstadoDoLote(90), "A (null)");
  EXPECT_EQ(a.Contador(1).AsInteger(), 1);
  EXPECT_EQ(a.Contador(2).AsInteger(), 5) << "another account's counter stays";
  EXPECT_TRUE(a.Contador(3).IsNull()) << "another account's counter stays";
  EXPECT_THAT(a.Log(), IsEmpty());

  // Seven batches (purpose 20: modalities 01, 31, 41; purpose 22: 11, 16, 17, 18) with
  // 14 detail records (two credits and a TED with A and B, two boletos with J and J-52,
  // one bill O, three taxes N), a header and trailer each, plus the file's: 30 records.
  const std::vector<std::string> linhas = Linhas(caminho);
  ASSERT_THAT(linhas, SizeIs(30));
  for (const std::string& linha : linhas) EXPECT_EQ(linha.size(), 240u) << linha;
  EXPECT_EQ(Campo(linhas.back(), 1, 8), "00199999");
  EXPECT_EQ(Campo(linhas.back(), 18, 29), "000007000030");
}

// A long run shows how far it has got: the checks over the items, then the detail records
// written, each ending finished where it stopped.
TEST_P(RemessaRun, TheRunReportsItsProgressThroughTheFrontend) {
  Ambiente a(GetParam());
  ASSERT_NO_THROW(a.Enviar());
  std::vector<platform::ui::ProgressReport> fim;
  for (const platform::ui::ProgressReport& r : a.ui.ProgressReports()) {
    if (r.finished) fim.push_back(r);
  }
  ASSERT_THAT(fim, SizeIs(2));
  EXPECT_EQ(fim[0].task, "Verificando os itens");
  EXPECT_EQ(fim[0].total, a.Valor("SELECT (SELECT COUNT(*) FROM kelto_fin.item_pagamento_eletronico "
                                  "WHERE sequencial_pagamento = 1) + (SELECT COUNT(*) FROM "
                                  "kelto_fin.item_pagamento_transferencia WHERE sequencial_pagamento = 1)")
                              .AsInteger());
  EXPECT_EQ(fim[0].done, fim[0].total);
  EXPECT_EQ(fim[1].task, "Gravando os registros de detalhe de " + a.CaminhoDoDia());
  EXPECT_EQ(fim[1].done, 14) << "the demo file's detail records";
}

// Two runs on one batch at the same moment both passed the check at the start; the final
// updates decide. The one that finds the batch no longer waiting sends nothing and leaves
// no file.
TEST_P(RemessaRun, ABatchSentByAnotherRunMeanwhileIsRefusedAndItsFileRemoved) {
  Ambiente a(GetParam());
  std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(a.db(), nullptr, 1);
  std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
  // The other clerk's run ends first, with the day's first name: this run proposes the next.
  a.Exec("UPDATE kelto_fin.pagamento_eletronico SET situacao = 'E', nome_arquivo = :p1 WHERE sequencial_pagamento = 1",
         {kNomeDoDia});

  TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
  EXPECT_THROW(ex_gera_pagamento_eletronico_cnab240(&F_Enviar_Pagamento_Banco, senha.get()), platform::SilentAbort);

  ASSERT_THAT(a.ui.Messages(), SizeIs(1));
  EXPECT_EQ(a.ui.Messages()[0].kind, MessageKind::kError);
  EXPECT_EQ(a.ui.Messages()[0].text, "O pagamento eletrônico 1 já foi enviado por outra estação; o arquivo " +
                                         a.Diretorio() + "PG141201.REM foi removido.");
  EXPECT_THAT(a.Arquivos(), IsEmpty());
  EXPECT_EQ(a.EstadoDoLote(), std::string("E ") + kNomeDoDia);
  EXPECT_EQ(a.Contador().AsInteger(), 0) << "the counter rises with the one file sent";
}

// A write that fails half way (here the process's file size limit, as a full disk would)
// leaves no file under any name and the batch as it was, so the rerun is not blocked.
TEST_P(RemessaRun, AWriteThatFailsLeavesNoFileAndTheRerunWritesIt) {
  Ambiente a(GetParam());
  {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    rlimit pequeno = antes;
    pequeno.rlim_cur = 1000;  // the file has 30 lines of 242 bytes
    ::setrlimit(RLIMIT_FSIZE, &pequeno);
    EXPECT_THROW(a.Enviar(), platform::FileError);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, SIG_DFL);
  }
  EXPECT_THAT(a.Arquivos(), IsEmpty());
  EXPECT_EQ(a.EstadoDoLote(), "A (null)");
  EXPECT_EQ(a.Contador().AsInteger(), 0);
  EXPECT_THAT(a.ui.Messages(), IsEmpty());

  ASSERT_NO_THROW(a.Enviar());
  EXPECT_EQ(a.ui.Messages().back().text, Gerado(a.CaminhoDoDia()));
  EXPECT_THAT(a.Arquivos(), ElementsAre(std::string(kNomeDoDia) + ".REM"));
  EXPECT_EQ(Linhas(a.CaminhoDoDia()).size(), 30u);
}

// The run reads the items once and splits them into the file's batches itself. Each batch
// must hold exactly the items, in the order, that the host's select gives for the batch
// with the per-batch WHERE lines, read here by the engine itself.
TEST_P(RemessaRun, EachBatchHoldsTheItemsThePerBatchSelectGivesInItsOrder) {
  Ambiente a(GetParam());
  // More batches than the demo's: the TED under service 10 and modality 31 split in two
  // (D4 under service 21); the transfer stays in D1's batch, after it.
  a.Exec(Modalidade(2, "finalidade_doc = 10"));
  a.Exec(Modalidade(4, "finalidade_doc = 21"));
  // A window of its own on the batch while it waits, to read the items the per-batch way.
  std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(a.db(), nullptr, 1);
  ASSERT_NO_THROW(a.Enviar());
  ASSERT_THAT(Textos(a.ui), ElementsAre(Gerado(a.CaminhoDoDia()))) << "the batch went through";

  // What the file holds: each batch header's service and modality, and the reference of
  // each item's first segment (A 74-93, J 183-202, O 123-142, N 18-37).
  using Lote = std::pair<std::string, std::vector<std::string>>;  // "service/modality", references
  std::vector<Lote> no_arquivo;
  for (const std::string& linha : Linhas(a.CaminhoDoDia())) {
    const std::string tipo = Campo(linha, 8, 8);
    if (tipo == "1") no_arquivo.push_back({Campo(linha, 10, 11) + "/" + Campo(linha, 12, 13), {}});
    if (tipo != "3") continue;
    const std::string segmento = Campo(linha, 14, 14);
    std::string referencia;
    if (segmento == "A") referencia = Campo(linha, 74, 93);
    if (segmento == "J" && Campo(linha, 18, 19) != "52") referencia = Campo(linha, 183, 202);
    if (segmento == "O") referencia = Campo(linha, 123, 142);
    if (segmento == "N") referencia = Campo(linha, 18, 37);
    referencia.erase(referencia.find_last_not_of(' ') + 1);
    if (!referencia.empty()) no_arquivo.back().second.push_back(referencia);
  }

  // What the per-batch select gives, batch list row by batch list row.
  platform::db::Query& lotes = janela->Q_Lote;
  lotes.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(1);
  lotes.Open();
  std::vector<Lote> esperado;
  for (lotes.First(); !lotes.Eof(); lotes.Next()) {
    const std::string modalidade = lotes.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    const std::string finalidade = lotes.FieldByName("FINALIDADE_DOC").AsString();
    platform::db::Query& itens = host::testing::OpenItems(
        *janela, "WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO   AND V.FINALIDADE_DOC = :FINALIDADE_DOC ",
        {{"MODALIDADE_PAGAMENTO", Variant(modalidade)}, {"FINALIDADE_DOC", Variant(finalidade)}});
    Lote lote{std::string(2 - std::min<std::size_t>(2, finalidade.size()), '0') + finalidade + "/" + modalidade, {}};
    for (itens.First(); !itens.Eof(); itens.Next()) {
      lote.second.push_back(itens.FieldByName("TIPO").AsString() + itens.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO").AsString());
    }
    esperado.push_back(lote);
  }
  ASSERT_THAT(esperado, SizeIs(8)) << "the fixture makes eight batches";
  const auto credito = std::find_if(esperado.begin(), esperado.end(), [](const Lote& l) { return l.first == "20/01"; });
  ASSERT_NE(credito, esperado.end());
  ASSERT_THAT(credito->second, ElementsAre("D1", "T1")) << "the per-batch select itself";
  EXPECT_EQ(no_arquivo, esperado);
}

TEST_P(RemessaRun, SegmentACarriesTheItemReferenceAndTheTedAccountKind) {
  Ambiente a(GetParam());
  ASSERT_NO_THROW(a.Enviar());

  struct Esperado {
    const char* por_que;
    const char* valor;        // 120-134, finds the item's segment A
    const char* seu_numero;   // 74-93
    const char* tipo_conta;   // 225-226
  };
  const Esperado esperados[] = {
      {"credit, item 1", "000000001248000", "D1                  ", "  "},
      {"TED to a savings account (kind 12), item 2", "000000000375000", "D2                  ", "PP"},
      {"transfer 1", "000000002500000", "T1                  ", "  "},
  };
  const std::vector<std::string> linhas = Linhas(a.CaminhoDoDia());
  for (const Esperado& e : esperados) {
    SCOPED_TRACE(e.por_que);
    int encontrados = 0;
    for (const std::string& linha : linhas) {
      if (linha.size() != 240 || Campo(linha, 8, 8) != "3" || Campo(linha, 14, 14) != "A" ||
          Campo(linha, 120, 134) != e.valor) {
        continue;
      }
      ++encontrados;
      EXPECT_EQ(Campo(linha, 74, 93), e.seu_numero);
      EXPECT_EQ(Campo(linha, 225, 226), e.tipo_conta);
    }
    EXPECT_EQ(encontrados, 1);
  }
}

// ---------------------------------------------------------------------------------------
// A fault at every step: the n-th database statement or the n-th file write of the run
// fails, for every n until the run no longer reaches n. Whatever step fails, the batch is
// either sent with a complete file that passes its check, or left as it was (waiting, no
// name, the counter where it stood) with no file under its name and none beside it; it is
// never marked sent without its checked file, and the clerk is told of the failure.

struct Desfecho {
  bool falhou = false;        // the injected failure was raised during the run
  bool erro_ao_usuario = false;  // an exception reached the host, or an error was shown
  std::string erro;           // what reached the host or was shown
};

Desfecho EnviarComFalha(Ambiente& a, platform::sys::test_faults::Kind tipo, int n) {
  Desfecho d;
  {
    platform::sys::test_faults::ArmedFault falha(tipo, n);
    try {
      a.Enviar();
    } catch (const platform::SilentAbort&) {
      for (const auto& m : a.ui.Messages()) {
        if (m.kind == MessageKind::kError) {
          d.erro_ao_usuario = true;
          d.erro = m.text;
        }
      }
    } catch (const std::exception& e) {
      d.erro_ao_usuario = true;
      d.erro = e.what();
    }
    d.falhou = platform::sys::test_faults::Fired();
  }
  return d;
}

void FalhaEmCadaPasso(kelto::testing::Engine engine, platform::sys::test_faults::Kind tipo, const char* nome_do_tipo) {
  // The file of a run without faults: what a sent batch's file must be.
  std::string esperado;
  {
    Ambiente a(engine);
    ASSERT_NO_THROW(a.Enviar());
    esperado = ReadBytes(a.CaminhoDoDia());
    ASSERT_THAT(Linhas(a.CaminhoDoDia()), SizeIs(30));
  }
  int enviados_com_falha = 0;
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 500) << nome_do_tipo << ": the run keeps reaching the fault";
    SCOPED_TRACE(std::string(nome_do_tipo) + " " + std::to_string(n) + " fails");
    Ambiente a(engine);
    const std::string caminho = a.CaminhoDoDia();
    const Desfecho d = EnviarComFalha(a, tipo, n);
    const std::string estado = a.EstadoDoLote();
    if (estado == std::string("E ") + kNomeDoDia) {
      EXPECT_THAT(a.Arquivos(), ElementsAre(std::string(kNomeDoDia) + ".REM")) << "sent: its file alone";
      EXPECT_EQ(ReadBytes(caminho), esperado) << "sent: the complete file";
      EXPECT_EQ(a.Contador().AsInteger(), 1);
      EXPECT_EQ(a.ui.Messages().back().text, Gerado(caminho));
      if (d.falhou) ++enviados_com_falha;
    } else {
      EXPECT_EQ(estado, "A (null)") << "not sent: as it was";
      EXPECT_EQ(a.Contador().AsInteger(), 0) << "not sent: the counter stays";
      EXPECT_THAT(a.Arquivos(), IsEmpty()) << "not sent: no file, under its name or beside it";
      EXPECT_TRUE(d.falhou) << "only the injected failure stops this run";
      EXPECT_TRUE(d.erro_ao_usuario) << "the clerk is told";
      if (tipo == platform::sys::test_faults::Kind::kFileWrite) {
        // Told by the file's name that nothing was written under it.
        EXPECT_THAT(d.erro, HasSubstr(caminho));
        EXPECT_THAT(d.erro, HasSubstr("Nenhum arquivo foi gravado."));
      }
      for (const auto& m : a.ui.Messages()) EXPECT_NE(m.text, Gerado(caminho)) << "never reported sent";
    }
    if (!d.falhou) {
      EXPECT_EQ(estado, std::string("E ") + kNomeDoDia) << "the run without a fault sends the batch";
      break;
    }
  }
  // The run takes some steps of each kind, so the loop above tried failures in the run.
  EXPECT_GT(n, 3) << nome_do_tipo;
  ::testing::Test::RecordProperty("steps", n - 1);
  EXPECT_EQ(enviados_com_falha, 0) << "every step of the run comes before the batch is marked sent";
}

// Each case on each engine.
class RemessaRunFaults : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(RemessaRunFaults, AStatementThatFailsAtAnyStepLeavesTheBatchSentWithItsFileOrUnchangedWithoutOne) {
  FalhaEmCadaPasso(GetParam(), platform::sys::test_faults::Kind::kDatabaseStatement, "statement");
}

// The embedded engine only: the faults are the file's, the server's part of the run is the
// statement faults' above, and a server database for each of the run's many writes would
// cost the suite more than it tells.
class RemessaRunFaultsEmbutido : public RemessaRunFaults {};

TEST_P(RemessaRunFaultsEmbutido, AFileWriteThatFailsAtAnyStepLeavesTheBatchSentWithItsFileOrUnchangedWithoutOne) {
  FalhaEmCadaPasso(GetParam(), platform::sys::test_faults::Kind::kFileWrite, "file write");
}

// A run killed after giving its file the name and before its commit leaves the file under
// both names, the partial one carrying its process number. The next run that proposes the
// name removes that pair when the process is gone, and writes the name afresh; a pair whose
// process still runs is someone's send in progress, and is met like any existing file.
struct CasoPar {
  const char* por_que;
  bool processo_vivo;
};

TEST_P(RemessaRun, APairLeftByADeadRunIsRemovedAndItsNameWrittenAgain) {
  const CasoPar casos[] = {{"the process that left it is gone", false},
                           {"the process that left it still runs", true}};
  for (const CasoPar& c : casos) {
    SCOPED_TRACE(c.por_que);
    Ambiente a(GetParam());
    pid_t pid = ::getppid();  // alive for as long as this test runs
    if (!c.processo_vivo) {
      pid = ::fork();
      if (pid == 0) ::_exit(0);
      ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    }
    const std::string caminho = a.CaminhoDoDia();
    const std::string parcial = caminho + ".parcial-" + std::to_string(pid);
    std::ofstream(caminho, std::ios::binary) << "arquivo da execucao interrompida\r\n";
    ASSERT_EQ(::link(caminho.c_str(), parcial.c_str()), 0);
    a.ui.AnswerFileDialog(std::nullopt);

    if (c.processo_vivo) {
      EXPECT_THROW(a.Enviar(), platform::SilentAbort);
      EXPECT_THAT(Textos(a.ui), ElementsAre(JaExiste(caminho)));
      EXPECT_EQ(ReadBytes(caminho), "arquivo da execucao interrompida\r\n");
      EXPECT_TRUE(std::filesystem::exists(parcial));
      EXPECT_EQ(a.EstadoDoLote(), "A (null)");
      continue;
    }
    ASSERT_NO_THROW(a.Enviar());
    EXPECT_THAT(Textos(a.ui), ElementsAre(Gerado(caminho))) << "no existing-file dialog";
    EXPECT_THAT(a.Arquivos(), ElementsAre(std::string(kNomeDoDia) + ".REM")) << "the pair is gone, one file";
    EXPECT_THAT(Linhas(caminho), SizeIs(30));
    EXPECT_EQ(a.EstadoDoLote(), std::string("E ") + kNomeDoDia);
  }
}

// ---------------------------------------------------------------------------------------
// Through the library as the host loads it

TEST(RemessaRunThroughDlopen, RefusedThenCorrectedBatchIsSentByTheLoadedExport) {
  platform::db::testing::TempDirectory dir;
  std::unique_ptr<platform::db::Connection> db = platform::db::OpenSqlite(dir.path());
  host::CreateSchema(*db);
  host::HostSession session(*db, host::kDemoEmpresa);
  host::CreateDemoData(*db, dir.path());
  platform::db::testing::Exec(*db, "UPDATE kelto_fin.titulo_pagar SET data_baixa = '2026-12-10' "
                                   "WHERE sequencial_titulo_pagar = 1004");
  host::WriteSessionRows(*db, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}});
  platform::sys::ScopedClock clock(Agora());
  platform::ui::ScriptedFrontend ui;
  platform::ui::Application app(ui);
  platform::ui::Application* previous = platform::ui::SetApplication(&app);

  {
    host::PluginLibrary plugin(KELTO_PLUGIN_PATH);
    plugin.Export<kelto::exports::DBSyncFn>(kelto::exports::kDBSync)(nullptr, db.get(), nullptr);
    const auto remessa = plugin.Export<kelto::exports::RemessaFn>("ex_gera_pagamento_eletronico_cnab240");
    const auto enviar = [&] {
      std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(*db, nullptr, 1);
      std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
      TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
      remessa(&F_Enviar_Pagamento_Banco, senha.get());
    };

    EXPECT_THROW(enviar(), platform::SilentAbort);
    EXPECT_THAT(Ambiente::Log(*db), ElementsAre(LinhaLog{1004, 104, kLiquidado}));

    // The user reopens the title and empties the log, then sends again.
    platform::db::testing::Exec(*db, "UPDATE kelto_fin.titulo_pagar SET data_baixa = NULL");
    platform::db::testing::Exec(*db, "DELETE FROM kelto_fin.log_remessa_pagfor");
    EXPECT_NO_THROW(enviar());

    plugin.Export<kelto::exports::LibExitFn>(kelto::exports::kLibExit)();
  }
  platform::ui::SetApplication(previous);

  const std::string pasta = (std::filesystem::absolute(dir.path()) / "remessa").lexically_normal().string() + "/";
  const std::string caminho = pasta + kNomeDoDia + ".REM";
  EXPECT_THAT(Textos(ui), ElementsAre(kCancelado, Gerado(caminho)));
  EXPECT_THAT(ui.Reports(), SizeIs(1));
  EXPECT_THAT(Linhas(caminho), SizeIs(30));
  EXPECT_EQ(platform::db::testing::SelectValue(*db, "SELECT situacao || ' ' || nome_arquivo "
                                                    "FROM kelto_fin.pagamento_eletronico")
                .AsText(),
            std::string("E ") + kNomeDoDia);
}


INSTANTIATE_TEST_SUITE_P(Engines, RemessaRunItemChecks, kelto::testing::kEngines, kelto::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RemessaRun, kelto::testing::kEngines, kelto::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RemessaRunFaults, kelto::testing::kEngines, kelto::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, RemessaRunEmbutido, kelto::testing::kEmbeddedEngineOnly, kelto::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, RemessaRunFaultsEmbutido, kelto::testing::kEmbeddedEngineOnly,
                         kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::remessa
