// Bradesco's Pag-For payment layout: 500-character records, a header, one transaction
// record per payment item and a trailer, no batches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/acrescimos_descontos.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteBradescoPagFor : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  std::string LeiauteDoArquivo() const override { return "CNAB 500"; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

namespace pagfor {

inline constexpr int kLargura = 500;

// What the tables read: the payment window's datasets and the values of the run.
struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;  // the clock when the file is written
  std::int64_t sequencia = 0;     // record sequence number: the header is 1
  AcrescimoDesconto totais;       // the current item's
  Centavos total;                 // VALOR_BRUTO of the transaction records so far
};

const Record& Header();
const Record& Transacao();
const Record& Trailer();


}  // namespace pagfor
}  // namespace kelto::remessa
