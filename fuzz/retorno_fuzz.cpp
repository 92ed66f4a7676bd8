// The return run under fuzzing: every registered parser, on an in-memory host database.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/ambiente.h"
#include "fuzz/entradas.h"
#include "host/host_database.h"
#include "host/return_window.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "include/kelto/exports.h"
#include "plugin/library/library.h"
#include "plugin/returns/registro.h"
#include "plugin/returns/retorno.h"

namespace kelto::fuzz {
namespace {

// Payment items and transfer items 1 .. kItens - 1: small keys in any line find an item.
// Every tenth payment item is already confirmed, so the "not yet confirmed" filter has
// something to pass over.
constexpr std::int64_t kItens = 1000;

// The host's database synchronized with a library started once for the process, and the
// host's return window on it.
class Banco {
 public:
  Banco() {
    InstalarFrontendMudo();
    TearDownLibrary();
    StartUpLibrary();
    host::CreateSchema(*conexao_);
    PreencherItens();
    DBSync(nullptr, conexao_.get(), nullptr);
  }

  TF_Processar_Retorno& janela() { return *janela_; }

 private:
  void PreencherItens() {
    platform::db::Query item(*conexao_,
                             "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                             "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) "
                             "VALUES (:n, 1, :titulo, :modalidade, :retorno)");
    platform::db::Query transferencia(*conexao_,
                                      "INSERT INTO kelto_fin.item_pagamento_transferencia (id_item_pagamento_transf, "
                                      "sequencial_pagamento, sequencial_conta_destino, valor) VALUES (:n, 1, 1, 10)");
    for (std::int64_t n = 1; n < kItens; ++n) {
      item.ParamByName("n").AsInteger(n);
      item.ParamByName("titulo").AsInteger(1000 + n);
      item.ParamByName("modalidade").AsInteger(500 + n);
      if (n % 10 == 0) {
        item.ParamByName("retorno").AsString("O");
      } else {
        item.ParamByName("retorno").Clear();
      }
      item.ExecSQL();
      transferencia.ParamByName("n").AsInteger(n);
      transferencia.ExecSQL();
    }
  }

  std::unique_ptr<platform::db::Connection> conexao_ = platform::db::OpenSqliteInMemory();
  host::HostSession sessao_{*conexao_, 1};
  std::unique_ptr<TF_Processar_Retorno> janela_ = host::CreateReturnWindow(*conexao_, nullptr);
};

}  // namespace

int FuzzRetorno(const std::uint8_t* dados, std::size_t tamanho) {
  // Never freed: the library's data module keeps the connection until the process ends.
  static Banco* const banco = new Banco;
  const auto [nome, arquivo] = PrimeiraLinha(dados, tamanho);
  static const std::vector<std::string> registrados = retorno::LeiautesRetornoRegistrados();
  bool registrado = false;
  for (const std::string& r : registrados) registrado = registrado || r == nome;
  if (!registrado) return 0;

  std::unique_ptr<retorno::LeiauteRetorno> leiaute = retorno::CriarLeiauteRetorno(nome);
  banco->janela().Edit2.SetText(GravarRascunho(arquivo));
  try {
    retorno::ProcessarRetorno(banco->janela(), *leiaute);
  } catch (const platform::SilentAbort&) {
    // refused after its message
  } catch (const platform::ConversionError&) {
    // a matched line with a field that is not a number or a date
  }
  return 0;
}

}  // namespace kelto::fuzz
