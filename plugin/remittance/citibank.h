// Citibank's payment file (bank 745): one 600-character "PAY" record per item, in the
// order of the items, and a 100-character "TRL" trailer; no header and no batches.
#pragma once

#include <string>
#include <vector>

#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteCitibank : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7977*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  // A batch without items ends the run here, silently: no file, no update, no message.
  // Otherwise Valor_Esperado is VALOR_TOTAL of the first item row; the log is not emptied.
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  void VerificarItem(Execucao& run) override;
  void Escrever(Execucao& run) override;
};

namespace citibank {

struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  std::int64_t sequencia = 1;         // record sequence: 2 on the first PAY record
  std::int64_t qtde_pagamentos = 0;   // PAY records written
  Centavos valor_gerado;              // their amounts
};

const Record& RegistroPay();
const Record& RegistroTrl();

}  // namespace citibank

}  // namespace kelto::remessa
