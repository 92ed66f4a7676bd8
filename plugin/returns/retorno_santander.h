// Santander's payment return: the answer to its remittance. Loads segments A (credits),
// I (identified credit orders), J (boletos, without the J-52 complements), O (bills) and
// N (taxes). The file confirms payments when any detail carries the occurrence "00"; a
// remittance file is refused.
#pragma once

#include <string>

#include "plugin/returns/tabela_retorno.h"

namespace kelto::retorno {

class LeiauteRetornoSantander : public tabela::LeiautePorTabelas {
 public:
  std::size_t TamanhoRegistro() const override { return 240; }
  // FlagAgendamento 1; reads the first line and refuses a remittance ("1" at position 143)
  // with its warning and a silent abort.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Details (counted): record type "3" with segment A, I, O, N, or J other than a J-52
  // complement. A detail with any occurrence "00" makes the file a payment confirmation.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  // The digits of the key field; a transfer's ("T...") has none.
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // Payment date "00000000": nothing set. Otherwise any occurrence "00": OK with the date;
  // a scheduled payment ("BD" in any occurrence, none "00"): OK, AGENDAMENTO 1, the
  // scheduled date; anything else: REJEITADO, no date.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // b_processa and FlagAgendamento 0 when a detail carried "00"; else FlagAgendamento 1.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  TF_Processar_Retorno* janela_ = nullptr;
  std::string forma_pagamento_;
  bool pagamento_ = false;
};

}  // namespace kelto::retorno
