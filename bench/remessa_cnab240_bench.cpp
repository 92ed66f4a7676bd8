// The whole CNAB240 remittance export (item query, checks, writing, file check, final
// updates) for one payment batch of N items on the embedded database kept in files, as the
// host runs it. The batch spreads its items over the layout's modalities (credits 01 and 41,
// boletos 31, bills 11, taxes 16, 17 and 18) and every item passes the checks, so each
// iteration writes the whole file. Between iterations, outside the timing, the batch goes
// back to waiting and the file is deleted. The file's size and a hash of its bytes are
// printed once per N, so that two builds can be compared for identical output.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "include/kelto/exports.h"
#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "tests/support/temp_directory.h"

namespace {

using kelto::testing::TempDirectory;

using platform::db::Connection;
using platform::db::Query;
using platform::sys::Variant;

// Measures the CNAB240 remittance export end to end for batches of 1,000, 10,000 and 100,000
// items. BM_RemessaCnab240 finds or builds the Fixture for its item count, whose constructor
// creates the schema and demo data and calls InsertBatch; it then attaches the library to that
// database and resets the batch. Each timed iteration creates the two windows and calls the
// export, and the paused part checks that a file appeared, keeps the first one for the hash and
// resets again. The library and the current Application are shared by the whole process, so Attach
// and SetApplication must come before any export.
constexpr std::int64_t kLote = 2;          // batch 1 is the demo's own
constexpr std::int64_t kContaPagadora = 1;  // the demo's paying account
// Item i uses 100000 + i as the key of its title, its modality and its item alike, which is how
// the three rows find each other.
constexpr std::int64_t kPrimeiro = 100000;  // first title, modality and item number

// The demo company's suppliers (accented names and addresses, people and companies).
constexpr std::int64_t kFornecedores[] = {101, 102, 103, 104, 105, 106, 107};

// Inserts batch kLote with `itens` payable items, one title, modality and item each, all
// through three prepared statements in one transaction. Item i takes modality
// kModalidades[i % 8]; amounts, names and numbers vary with i.
void InsertBatch(Connection& c, int itens) {
  // Covers the batch row and three rows per item, so 100,000 items are 300,001 inserts under a
  // single commit.
  platform::db::Transaction tx(c);
  {
    Query lote(c,
               "INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
               "sequencial_conta_corrente, data_pagamento, situacao, tipo, remessa_pix) "
               "VALUES (:seq, :numero, :empresa, :conta, :data, 'A', 'E', 0)");
    lote.ParamByName("seq").AsInteger(kLote);
    lote.ParamByName("numero").AsInteger(kLote);
    lote.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    lote.ParamByName("conta").AsInteger(kContaPagadora);
    // The day after the clock the benchmark fixes, so the payment is never in the past for the
    // export.
    lote.ParamByName("data").AsDateTime(platform::sys::EncodeDate(2026, 12, 15));
    lote.ExecSQL();
  }
  // `:numero` and `:vencimento` each stand twice in the statement and are bound once per row: both
  // title numbers are equal, and so are the current and the original due date.
  Query titulo(c,
               "INSERT INTO kelto_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
               "numero_titulo, numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, "
               "tipo_desconto, desconto, desconto_diario, despesas, abatimento, multa, mora_diaria, taxa_boleto, valor, "
               "origem) VALUES (:seq, :empresa, :fornecedor, :numero, :numero, :emissao, :vencimento, :vencimento, "
               "'V', 0, 0, 0, 0, :multa, :mora, 0, :valor, 'N')");
  // The bank of the modality (1) and the document type ('01') are literals; the other columns are
  // parameters, and the loop binds each of them for every row, with null where the modality has no
  // use for it.
  Query modalidade(
      c,
      "INSERT INTO kelto_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
      "codigo_banco_modalidade, valor, modalidade_pagamento, descricao_modalidade, finalidade_doc, tipo_documento, "
      "tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, "
      "conta_corrente_fornecedor, digito_conta_fornecedor, codigo_compensacao, comp_tipo_servico, "
      "indicativo_forma_pagamento, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, "
      "carteira, nosso_numero, campo_livre, digito_codigo_barra, fator_vencimento, valor_documento, codigo_indice, "
      "codigo_barra_boleto, data_vencimento_boleto, data_pagamento_boleto, razao_social_pagador, "
      "tipo_pessoa_pagador, cnpj_cpf_pagador, pagamento_fgts, id_contribuinte, nome_contribuinte, "
      "codigo_receita_tributo, tipo_contribuinte, exercicio, valor_outras_entidades, "
      "valor_receita_bruta_acumulada, id_parametro_pagamento_inss) "
      "VALUES (:id, :titulo, 1, :valor, :modalidade, :descricao, :finalidade, '01', "
      ":tipo_conta, :banco, :agencia, :digito_agencia, :conta, :digito_conta, :compensacao, :comp, :indicativo, "
      ":favorecido, :pessoa_favorecido, :cnpj_favorecido, :carteira, :nosso_numero, :campo_livre, :digito_barra, "
      ":fator, :valor_documento, :indice, :codigo_barra, :vencimento_boleto, :pagamento_boleto, :pagador, "
      ":pessoa_pagador, :cnpj_pagador, :fgts, :id_contribuinte, :nome_contribuinte, :receita, "
      ":tipo_contribuinte, :exercicio, :outras, :receita_bruta, :inss)");
  Query item(c,
             "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES (:item, :lote, :titulo, :modalidade)");

  const Variant nulo;
  const Variant pagamento = platform::sys::EncodeDate(2026, 12, 15);
  // "31" stands twice so that boletos come in two kinds, told apart by position: 2 is Bradesco, 3
  // is Itau. Of 1,000 items, 250 are credits, 250 boletos, 125 bills and 375 taxes. The length
  // must stay in step with the `% 8` used below.
  const char* const kModalidades[] = {"01", "41", "31", "31", "11", "16", "17", "18"};
  for (int i = 0; i < itens; ++i) {
    const std::int64_t n = kPrimeiro + i;
    const std::string m = kModalidades[i % 8];
    const bool credito = m == "01" || m == "41";
    const bool boleto = m == "31";
    const bool bradesco = boleto && (i % 8) == 2;  // value in the barcode; Itau's has none
    const bool imposto = m == "16" || m == "17" || m == "18";
    // The two cycles, 997 and 7, together repeat only after 6,979 items. Item 8 is worth 100 + 8 x
    // 13.37 + 0.01 = 206.97.
    const double valor = 100.0 + (i % 997) * 13.37 + (i % 7) * 0.01;
    // Due dates run from 15 to 24 December, so no title is overdue on the payment date.
    const Variant vencimento = platform::sys::EncodeDate(2026, 12, 15 + i % 10);

    titulo.ParamByName("seq").AsInteger(n);
    titulo.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    titulo.ParamByName("fornecedor").AsInteger(kFornecedores[i % 7]);
    // Two shapes of title number: item 0, a credit "01", gets "100000-0", and item 1 gets "NF
    // 100001/1".
    titulo.ParamByName("numero").AsString(m == "01" ? std::to_string(n) + "-" + std::to_string(i % 10)
                                                     : "NF " + std::to_string(n) + "/" + std::to_string(i % 3));
    // The remainder by 28 keeps the day between 1 and 28, which exists in November.
    titulo.ParamByName("emissao").AsDateTime(platform::sys::EncodeDate(2026, 11, 1 + i % 28));
    titulo.ParamByName("vencimento").SetValue(vencimento);
    // Only taxes carry a fine, from 0 to 5.00 in steps of 1.25, and only boletos carry daily
    // interest.
    titulo.ParamByName("multa").AsFloat(imposto ? (i % 5) * 1.25 : 0.0);
    titulo.ParamByName("mora").AsFloat(boleto ? 0.5 : 0.0);
    titulo.ParamByName("valor").AsFloat(valor);
    titulo.ExecSQL();

    // Chooses between a value and null. The value is computed even when null is chosen, so its
    // expression must be valid for every item. Setting null matters because the statement is
    // reused and a parameter keeps the last value it was given.
    const auto text_if = [&nulo](bool when, Variant value) { return when ? std::move(value) : nulo; };
    modalidade.ParamByName("id").AsInteger(n);
    modalidade.ParamByName("titulo").AsInteger(n);
    modalidade.ParamByName("valor").AsFloat(valor);
    modalidade.ParamByName("modalidade").AsString(m);
    modalidade.ParamByName("descricao").AsString("Modalidade " + m);
    modalidade.ParamByName("finalidade").AsInteger(credito || boleto ? 20 : 22);
    modalidade.ParamByName("tipo_conta").SetValue(text_if(credito, m == "41" && i % 2 == 0 ? "12" : "01"));
    // Credits go to bank 1 for "01" and to 341 for "41", boletos to 237 or 341; bills and taxes
    // have no supplier bank.
    modalidade.ParamByName("banco").SetValue(credito ? Variant(m == "01" ? 1 : 341)
                                                     : boleto ? Variant(bradesco ? 237 : 341) : nulo);
    modalidade.ParamByName("agencia").SetValue(text_if(credito, Variant(static_cast<std::int64_t>(100 + i % 9000))));
    modalidade.ParamByName("digito_agencia").SetValue(text_if(credito, std::to_string(i % 10)));
    // Five digits at all times, from 10000 to 99998.
    modalidade.ParamByName("conta").SetValue(text_if(credito, std::to_string(10000 + i % 89999)));
    // Every eleventh item has the check digit X instead of a number; item 32, a credit "01", is
    // the first credit to get it.
    modalidade.ParamByName("digito_conta").SetValue(text_if(credito, i % 11 == 10 ? "X" : std::to_string(i % 10)));
    modalidade.ParamByName("compensacao").SetValue(text_if(credito, m == "01" ? "000" : "018"));
    modalidade.ParamByName("comp").SetValue(text_if(credito, "01"));
    modalidade.ParamByName("indicativo").SetValue(text_if(credito, "01"));
    // The parity follows from the position in the cycle of eight: Bradesco boletos (2) and bills
    // (4) are even and take the first name, Itau boletos (3) are odd and take the second.
    modalidade.ParamByName("favorecido").SetValue(text_if(boleto || m == "11", i % 2 == 0 ? "Papelaria Ação & Cia Ltda"
                                                                                        : "Metalúrgica Três Irmãos S.A."));
    modalidade.ParamByName("pessoa_favorecido").SetValue(text_if(boleto, "J"));
    modalidade.ParamByName("cnpj_favorecido").SetValue(text_if(boleto, "34.567.890/0001-30"));
    modalidade.ParamByName("carteira").SetValue(text_if(boleto, bradesco ? "09" : "109"));
    modalidade.ParamByName("nosso_numero").SetValue(text_if(boleto, std::to_string(10000000 + i)));
    // One constant of 25 characters per bank; the nosso número set above changes with the item,
    // this does not.
    modalidade.ParamByName("campo_livre").SetValue(
        text_if(boleto, bradesco ? "3381090000001234500456780" : "1090001234560912456787000"));
    modalidade.ParamByName("digito_barra").SetValue(text_if(boleto, bradesco ? "9" : "2"));
    // Moves with the same `i % 10` as the due date, so the two agree: item 18 is due on 23
    // December and has 1661 + 8 = 1669.
    modalidade.ParamByName("fator").SetValue(text_if(boleto, Variant(static_cast<std::int64_t>(1661 + i % 10))));
    // An Itau boleto stores 0 here rather than null; null is left for items that are not boletos.
    modalidade.ParamByName("valor_documento").SetValue(text_if(boleto, Variant(bradesco ? valor : 0.0)));
    modalidade.ParamByName("indice").SetValue(text_if(boleto, Variant(9)));
    modalidade.ParamByName("codigo_barra").SetValue(
        text_if(boleto || m == "11", m == "11" ? "83600000003184500572026121800000000048213701"
                                               : "23799166400001850003381090000001234500456780"));
    modalidade.ParamByName("vencimento_boleto").SetValue(text_if(boleto || m == "11", vencimento));
    // Only bills carry a payment date of their own, equal to the batch's.
    modalidade.ParamByName("pagamento_boleto").SetValue(text_if(m == "11", pagamento));
    modalidade.ParamByName("pagador").SetValue(text_if(boleto, "Kelto Demonstração Indústria e Comércio Ltda"));
    modalidade.ParamByName("pessoa_pagador").SetValue(text_if(boleto, "J"));
    modalidade.ParamByName("cnpj_pagador").SetValue(text_if(boleto, "12.345.678/0001-95"));
    modalidade.ParamByName("fgts").SetValue(text_if(m == "11", Variant(0)));
    modalidade.ParamByName("id_contribuinte").SetValue(text_if(imposto, "12.345.678/0001-95"));
    modalidade.ParamByName("nome_contribuinte").SetValue(text_if(imposto, "Kelto Demonstração Indústria e Comércio Ltda"));
    // Each of the three tax modalities has its own revenue code; the chained choice falls to the
    // last one for "18".
    modalidade.ParamByName("receita").SetValue(text_if(imposto, m == "16" ? "0561" : m == "17" ? "2100" : "6106"));
    modalidade.ParamByName("tipo_contribuinte").SetValue(text_if(imposto, m == "17" ? "01" : "02"));
    // The period has six digits for "17" and eight for "16" and "18".
    modalidade.ParamByName("exercicio").SetValue(text_if(imposto, m == "17" ? "112026" : "30112026"));
    // Varies for "17" only: item 6 gets 12.5 x 6 = 75.00. The other two taxes get 0, and
    // everything else null.
    modalidade.ParamByName("outras").SetValue(text_if(imposto, Variant(m == "17" ? 12.5 * (i % 9) : 0.0)));
    // Only "18" has gross revenue, which differs for each item: 1,250,007 for item 7.
    modalidade.ParamByName("receita_bruta").SetValue(text_if(m == "18", Variant(1250000.0 + i)));
    modalidade.ParamByName("inss").SetValue(text_if(m == "17", Variant(1)));
    modalidade.ExecSQL();

    // Inserted last, since the item names the title and the modality just written.
    item.ParamByName("item").AsInteger(n);
    item.ParamByName("lote").AsInteger(kLote);
    item.ParamByName("titulo").AsInteger(n);
    item.ParamByName("modalidade").AsInteger(n);
    item.ExecSQL();
  }
  tx.Commit();
}

// One database with the demo data and batch kLote of N items, and the library attached to
// it. Built once per N and kept for the process, since 100,000 items take a while.
class Fixture {
 public:
  // The order is fixed: the tables first, then the demo's company and account, then the batch that
  // refers to them. `dir_` is already built when `conexao_` opens the database in it.
  explicit Fixture(int itens) : conexao_(platform::db::OpenSqlite(dir_.path())) {
    host::CreateSchema(*conexao_);
    host::CreateDemoData(*conexao_, dir_.path());
    InsertBatch(*conexao_, itens);
    remessa_dir_ = dir_.path() / "remessa";
  }
  // The body runs before the members are destroyed, so the library lets go of the connection while
  // it is still open.
  ~Fixture() {
    // The data module must not outlive the connection it was handed.
    kelto::TearDownLibrary();
  }

  Connection& conexao() { return *conexao_; }
  const std::filesystem::path& remessa_dir() const { return remessa_dir_; }

  // Attaches the library's data module and the host's session to this database.
  void Attach() {
    // The library may still hold the connection of another item count's fixture, so it is taken
    // down first. Its data module is fetched only after the start, and the connection is attached
    // before the session is made.
    kelto::TearDownLibrary();
    kelto::StartUpLibrary();
    kelto::DataModule_Library()->Database1.AttachHandle(*conexao_);
    // On a repeated call the new session is built before the old one is released.
    session_ = std::make_unique<host::HostSession>(*conexao_, host::kDemoEmpresa);
  }

  // The batch waiting again, the account counter back to 0, the remittance folder empty.
  void Reset() {
    // An export changes the batch's state; without this, the next iteration would not find it
    // waiting.
    Query lote(*conexao_,
               "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL "
               "WHERE sequencial_pagamento = :seq");
    lote.ParamByName("seq").AsInteger(kLote);
    lote.ExecSQL();
    // Without a WHERE the counter goes back in every row of the table, so each export starts from
    // the same number.
    Query contador(*conexao_, "UPDATE kelto_fin.parametro_pagamento_eletronico SET sequencial_paga_eletronico = 0");
    contador.ExecSQL();
    // Emptying the folder lets the benchmark take the first entry it finds as the file of the
    // current iteration. The iterator throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(remessa_dir_)) std::filesystem::remove(entry.path());
  }

 private:
  // Declared before the connection because members are built in this order and `conexao_` needs
  // the path. They are destroyed in reverse: session, connection, directory.
  TempDirectory dir_;
  std::unique_ptr<Connection> conexao_;
  std::unique_ptr<host::HostSession> session_;
  std::filesystem::path remessa_dir_;
};

// FNV-1a over the file's bytes, to tell two builds' files apart without keeping them.
std::uint64_t HashOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // Read as unsigned: a signed byte above 127, as in accented text, would be sign-extended and
  // change the upper bits of the hash.
  for (unsigned char c : bytes) {
    // The exclusive or comes before the multiplication, which is what makes this FNV-1a and not
    // FNV-1; the product is meant to wrap at 64 bits.
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The benchmark library may call this several times for one item count while it settles the number
// of iterations, which is why the fixtures and the record of printed sizes are static.
void BM_RemessaCnab240(benchmark::State& state) {
  const int itens = static_cast<int>(state.range(0));
  // Today's date and time go into the file's header and name: fixed, so files compare.
  platform::sys::ScopedClock relogio(platform::sys::ParseClockArgument("2026-12-14 09:30:00"));
  platform::ui::ScriptedFrontend frontend;  // answers the closing message box (OK)
  platform::ui::Application app(frontend);
  // `app` lives on this stack frame, so the previous application is put back after the loop, which
  // every `break` reaches.
  platform::ui::Application* anterior = platform::ui::SetApplication(&app);

  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture>& fixture = fixtures[itens];
  // If building throws, the map keeps an empty pointer and the next call tries again.
  if (!fixture) fixture = std::make_unique<Fixture>(itens);
  fixture->Attach();
  // A run that stopped on an error left the loop without resetting, so the batch is not assumed to
  // be waiting.
  fixture->Reset();

  std::uintmax_t tamanho = 0;
  std::string arquivo;
  for (auto _ : state) {
    try {
      // Creating and destroying both windows falls inside the timing.
      std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(fixture->conexao(), nullptr, kLote);
      std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
      // The export takes the address of a window pointer; it gets that of this local copy, and
      // `janela` stays the owner.
      TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
      ex_gera_pagamento_eletronico_cnab240(&F_Enviar_Pagamento_Banco, senha.get());
    } catch (const platform::SilentAbort&) {
      // The exception only says that the run stopped; the reason is in the last message box shown.
      // The test for an empty list is needed because back() requires an element.
      const std::string mensagem = frontend.Messages().empty() ? "" : frontend.Messages().back().text;
      state.SkipWithError(("the run was refused: " + mensagem).c_str());
      break;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    std::filesystem::directory_iterator files(fixture->remessa_dir());
    // An export that ends without an exception but writes nothing is reported as an error and not
    // timed as a success.
    if (files == std::filesystem::directory_iterator()) {
      state.SkipWithError("no file was written");
      break;
    }
    // Only the first iteration's file is read; the later ones are checked for existence alone.
    if (arquivo.empty()) {
      std::ifstream in(files->path(), std::ios::binary);
      arquivo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      tamanho = files->file_size();
    }
    fixture->Reset();
    state.ResumeTiming();
  }

  platform::ui::SetApplication(anterior);
  state.SetItemsProcessed(state.iterations() * itens);
  state.counters["file_bytes"] = static_cast<double>(tamanho);
  static std::set<int> printed;
  // The emptiness test comes first, so a failed run does not use up the one line printed for its
  // size.
  if (!arquivo.empty() && printed.insert(itens).second) {
    // Goes to stderr, apart from the benchmark's report on stdout; the hash is padded to 16
    // hexadecimal digits.
    std::fprintf(stderr, "%d items: file of %ju bytes, FNV-1a %016jx\n", itens, tamanho,
                 static_cast<std::uintmax_t>(HashOf(arquivo)));
  }
}
// Real time, because the export also waits on files, which processor time would leave out.
BENCHMARK(BM_RemessaCnab240)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
