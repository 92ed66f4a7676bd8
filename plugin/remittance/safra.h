// Safra's payment layout (bank 422, "CNAB 400"): 400-character records, a header, one
// detail record per payment item (account payments, cheques, boletos) and a trailer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/acrescimos_descontos.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteSafra : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  std::string LeiauteDoArquivo() const override { return "CNAB 400"; }
  void VerificarItem(Execucao& /*run*/) override {}
  void Escrever(Execucao& run) override;
};

namespace safra {

inline constexpr int kLargura = 400;

// The kind of payment a modality text stands for: it belongs to a list when it occurs
// within the list's text ("CC, DOC, TED" takes "CC", "DOC", "TED" and any piece of them).
enum class Tipo { kConta, kCheque, kBoleto };
Tipo TipoDaModalidade(const std::string& modalidade);

struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;
  std::int64_t sequencia = 0;     // record sequence: the header is 1
  AcrescimoDesconto totais;       // the current item's
  Centavos total;                 // VALOR_BRUTO of the detail records
  Centavos acrescimos_boletos;    // additions of the boleto items
  Centavos descontos_boletos;     // discounts of the boleto items
};

const Record& Header();
const Record& DetalheConta();
const Record& DetalheCheque();
const Record& DetalheBoleto();
const Record& Trailer();

}  // namespace safra
}  // namespace kelto::remessa
