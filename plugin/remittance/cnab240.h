// The FEBRABAN CNAB240 payment layout: one batch per payment purpose and modality, detail
// segments by modality (A/B credits, J/J-52 boletos, O/W barcode bills, N taxes).
#pragma once

#include <map>
#include <string>

#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteCnab240 : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return false; }
  // FEBRABAN's CNAB240 carries the alphanumeric CNPJ in its inscription fields, right
  // aligned and zero-filled like the numeric one.
  bool CarregaCnpjAlfanumerico() const override { return true; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

// The boleto due-date factor: days from 7 October 1997 to `vencimento`, restarting at 1000
// once it reaches 10000 (22 February 2025), as FEBRABAN renewed it.
int FatorVencimento(platform::sys::DateTime vencimento);

}  // namespace kelto::remessa
