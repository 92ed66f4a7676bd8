// Bradesco's CNAB240 payment layout: the FEBRABAN file with Bradesco's fixed header data,
// its own modality table (PIX transfers among them), its clearing codes, four more taxes in
// segment N and an FGTS segment W that names the contributor.
#pragma once

#include <string>
#include <vector>

#include "plugin/remittance/cnab240_variantes.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteBradescoCnab240 : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return false; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

namespace bradesco_cnab240 {
// The file as declared: its records and the detail records of each modality.
const cnab240::VarianteCnab240& Variante();
}  // namespace bradesco_cnab240

}  // namespace kelto::remessa
