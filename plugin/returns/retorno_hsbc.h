// HSBC's payment return: the answer to the HSBC remittance. Loads records A and J, matched
// with payment items, or with transfers (a batch of service type "50", or a reference the
// remittance marked "T"); the file header tells a consistency check of the file
// (schedulings) from a confirmation of payments.
#pragma once

#include <string>
#include <vector>

#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoHsbc : public LeiauteRetorno {
 public:
  std::size_t TamanhoRegistro() const override { return 240; }
  // Reads the file header: FlagAgendamento is its position 181 as a number (a non-digit is
  // a ConversionError); Label8 "Consistência de Arquivo" when it is 1, else "Confirmação de
  // Pagamentos". A remittance file is not refused.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Details (counted): record type "3" with segment A or J. A batch header keeps its service
  // type (10-11) as TIPO_DOCUMENTO and the batch's kind ("T" for "50"), and its payment
  // method (12-13).
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  // One look-up for both kinds: a positive key is a payment item, a negative one the
  // transfer of that number.
  const std::vector<std::string>& ConsultaItem() const override;
  // Segment A 74-89, J 183-202 (a transfer's J: 74-89). A transfer's key (its batch's kind,
  // or a reference marked "T") is given negative.
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // Payment date "00000000": nothing set. A consistency check: IR1 "BD" is OK with the date,
  // anything else REJEITADO; a confirmation: IR1 "00" is OK, anything else REJEITADO.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // b_processa enabled unless the file is a consistency check in which nothing was rejected.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  bool Transferencia(const LinhaRetorno& linha) const;

  int flag_ = 0;
  std::string tipo_lote_ = "D";
  std::string tipo_documento_;
  std::string forma_pagamento_;
  bool rejeicao_ = false;
  std::vector<ColunaRetorno> colunas_;
};

}  // namespace kelto::retorno
