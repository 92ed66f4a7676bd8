// Banco Real's payment return: the answer to its remittance. Loads segments A, J (every J
// line), O and N; the file is always a confirmation of payments and the first occurrence
// code alone decides a payment's situation. Keys are read as numbers as they stand.
#pragma once

#include <string>

#include "plugin/returns/tabela_retorno.h"

namespace kelto::retorno {

class LeiauteRetornoReal : public tabela::LeiautePorTabelas {
 public:
  std::size_t TamanhoRegistro() const override { return 240; }
  // Passes over the first line (a remittance is not refused); FlagAgendamento 0 and
  // Label8 "Confirmação de Pagamentos".
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Details (counted): record type "3" with segment A, J, O or N.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  // The trimmed key field as it stands: one with a letter in it is not a number and leaves
  // the line unmatched.
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // Payment date "00000000": nothing set. Otherwise IR1 "00" or "BD": OK with the date;
  // any other IR1: REJEITADO, no date.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // Enables b_processa.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  std::string forma_pagamento_;
};

}  // namespace kelto::retorno
