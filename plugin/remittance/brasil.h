// Banco do Brasil's CNAB240 payment layout: the FEBRABAN file with the bank's agreement
// code, versions and clearing rule, the item number alone as the company's reference, the
// boleto's due date and our number in segment J, and the tax and FGTS blocks it shares with
// the other banks' variants.
#pragma once

#include <string>
#include <vector>

#include "plugin/remittance/cnab240_variantes.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteBrasil : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return false; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

namespace brasil {
const cnab240::VarianteCnab240& Variante();
}  // namespace brasil

}  // namespace kelto::remessa
