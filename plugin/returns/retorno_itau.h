// Itau's payment return: the answer to the Itau remittance. Loads the payment details of
// segments A, J, O and N, each matched with its payment item by the bare item number the
// remittance wrote, and decides for the whole file whether it confirms payments or
// schedulings.
#pragma once

#include <string>
#include <vector>

#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoItau : public LeiauteRetorno {
 public:
  std::size_t TamanhoRegistro() const override { return 240; }
  // FlagAgendamento 1; the file header is read and passed over.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Details (counted): record type "3" with segment A, J, O or N, but for the J-52 ("52" at
  // 18-19) and the J of a PIX by QR code (zeros at 18-61), which complete the payment before
  // them and are passed over. Each detail sets FlagAgendamento
  // and Label8 by its codes, matched or not: any "00" is a payment confirmation (0,
  // "Confirmação de Pagamentos"), else a scheduling (1, "Confirmação de Agendamento"). A
  // batch header keeps its positions 12-13 for FORMA_PAGAMENTO.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  // The segment's key field trimmed, unchanged: "000123" is item 123; a transfer's "T12"
  // or a key with a blank inside is not a number and stays unmatched.
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // Payment date "00000000": nothing set. Any code "00" or else any "BD": OK with the date;
  // otherwise REJEITADO without a date. Throws ConversionError for an OK line whose date is
  // not a date.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // A payment confirmed: FlagAgendamento 0 and b_processa enabled. Otherwise FlagAgendamento
  // 1, and b_processa enabled only when a line was rejected.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  TF_Processar_Retorno* janela_ = nullptr;
  std::string forma_pagamento_;
  bool pagamento_ = false;  // some line confirmed a payment
  bool rejeicao_ = false;   // some matched line was rejected
  bool pago_ = false;       // the current detail has a code "00"
  bool agendado_ = false;   // the current detail has no "00" but a "BD"
  std::vector<ColunaRetorno> colunas_;
};

}  // namespace kelto::retorno
