// HSBC's 240-character payment layout (bank 399): one batch per payment purpose and
// modality; boletos as record J, every other modality as records A and B, with a record D
// for a GPS paid by credit (modality 34).
#pragma once

#include <string>
#include <vector>

#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteHsbc : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7325*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  // Valor_Esperado is VALOR_TOTAL of the first item row; the log is not emptied.
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

}  // namespace kelto::remessa
