// Itau's 240-character payment layout (bank 341): one batch per payment purpose and
// modality; credits as segments A and B, boletos as J, J-52 and B, PIX by QR code as A, B,
// J and J-52, bills as O, taxes as N and a segment B of taxes.
#pragma once

#include <string>
#include <vector>

#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteItau : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7990*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  // Valor_Esperado is VALOR_TOTAL of the first item row; the log is not emptied.
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

// Whether the Itau file has detail records for payment modality `modalidade`.
bool ModalidadeItau(const std::string& modalidade);

}  // namespace kelto::remessa
