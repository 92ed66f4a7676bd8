// Unibanco's payment layout (bank 409): 320-character records, a header, one detail record
// per payment item shaped by its modality (type "2", or "1" for modality 30) and a trailer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/acrescimos_descontos.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteUnibanco : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  std::string LeiauteDoArquivo() const override { return "CNAB 320"; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

namespace unibanco {

inline constexpr int kLargura = 320;

struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;
  std::int64_t sequencia = 0;  // record sequence: the header is 1
  AcrescimoDesconto totais;    // the current item's
  Centavos valor_documento;    // the current item's: VALOR_BRUTO - addition + discount
  Centavos valor_gerado;       // document values of the detail records
};

// (D + V) × T, its last 18 digits zero-filled to 18: D the 18 digits of the payee's data,
// V the document value in cents, T the operation kind (the compensation code's first digit).
std::string NumeroDeControle(const std::string& dados, Centavos valor, int tipo_operacao);

// The records of each modality: "01" to "07", "30" and "31"; nullptr for any other.
const Record* DetalheDaModalidade(const std::string& modalidade);
const Record& Header();
const Record& Trailer();

}  // namespace unibanco
}  // namespace kelto::remessa
