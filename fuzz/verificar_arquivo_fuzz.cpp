// The check of a written remittance file under fuzzing, for any bank and layout name.
#include <memory>
#include <string>

#include "fuzz/ambiente.h"
#include "fuzz/entradas.h"
#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "plugin/remittance/remessa.h"

namespace kelto::fuzz {
namespace {

// The payment window on an empty in-memory database, whose batch query gives the bank and
// the layout name the check reads.
class Janelas {
 public:
  Janelas() {
    InstalarFrontendMudo();
    janela_.Q_Pagamento.SQL().SetText("SELECT :banco AS CODIGO_BANCO, :leiaute AS LEIAUTE_PAGFOR");
  }

  // The batch query is opened again only when the bank or the layout name changes: the
  // check reads the same two fields either way, and most inputs keep the pair of the input
  // they were mutated from.
  void Lote(std::int64_t banco, const std::string& leiaute) {
    if (aberto_ && banco == banco_ && leiaute == leiaute_) return;
    aberto_ = false;
    janela_.Q_Pagamento.Close();
    janela_.Q_Pagamento.ParamByName("banco").AsInteger(banco);
    janela_.Q_Pagamento.ParamByName("leiaute").AsString(leiaute);
    janela_.Q_Pagamento.Open();
    banco_ = banco;
    leiaute_ = leiaute;
    aberto_ = true;
  }

  std::unique_ptr<platform::db::Connection> conexao_ = platform::db::OpenSqliteInMemory();
  TF_Enviar_Pagamento_Banco janela_{nullptr, *conexao_};
  TF_Enviar_Pagamento_Banco_Senha senha_{nullptr};

 private:
  bool aberto_ = false;
  std::int64_t banco_ = 0;
  std::string leiaute_;
};

}  // namespace

int FuzzVerificarArquivo(const std::uint8_t* dados, std::size_t tamanho) {
  static Janelas* const janelas = new Janelas;
  const auto [lote, arquivo] = PrimeiraLinha(dados, tamanho);
  const std::size_t barra = lote.find('|');
  std::int64_t banco = 0;
  try {
    banco = platform::sys::StrToInt64(lote.substr(0, barra));
  } catch (const platform::ConversionError&) {
    return 0;
  }
  const std::string leiaute(barra == std::string_view::npos ? std::string_view() : lote.substr(barra + 1));
  janelas->Lote(banco, leiaute);

  remessa::EstadoRemessa estado;
  estado.Arquivo_Remessa = GravarRascunho(arquivo);
  try {
    remessa::Verificar_Arquivo_Remessa(janelas->janela_, janelas->senha_, estado);
  } catch (const platform::ConversionError&) {
    // a field the check reads as a number is not one
  }
  return 0;
}

}  // namespace kelto::fuzz
