// The FEBRABAN CNAB240 payment return: the answer to the CNAB240 remittance. Loads the
// payment details of segments A (credits), J (boletos, without the J-52 complements),
// O (bills with a barcode) and N (taxes without one), each matched with its payment item
// (or, for a reference "T…", its transfer item, shown with TIPO "T") by the reference the
// remittance wrote, and tells paid, scheduled and rejected payments
// apart by the first occurrence code.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoCnab240 : public LeiauteRetorno {
 public:
  // FlagAgendamento 0 and Label8 "Confirmação de Pagamentos"; the first line is passed
  // over by the loop like any line that is not a detail. A remittance file is not refused.
  // Resolves the columns of every segment's table in Q_Retorno.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Details (counted): record type "3" with segment A, O, N, or J other than a J-52
  // complement. A batch header (record type "1") is passed over and keeps its positions
  // 12-13 as FORMA_PAGAMENTO of the details that follow it.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  // The digits of the segment's key field (a remittance's "D4711" gives "4711").
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // Payment date "00000000" or blank: nothing set. Otherwise IR1 "00": OK, AGENDAMENTO 0,
  // DATA_PAGAMENTO; "BD": OK, AGENDAMENTO 1, the scheduled date; any other: REJEITADO,
  // AGENDAMENTO 0, no date. Throws ConversionError for a paid or scheduled line whose
  // payment date is not a date.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // Enables b_processa.
  void Terminar(TF_Processar_Retorno& janela) override;
  std::size_t TamanhoRegistro() const override { return 240; }

 private:
  // The detail segments, each with a table of its own.
  static constexpr int kSegmentos = 5;

  std::string forma_pagamento_;  // positions 12-13 of the last batch header; empty before the first
  // Columns of Q_Retorno resolved by Iniciar: those of each segment's table, in its order,
  // and those every row gets or a row's CAMPO_TOTAL reads back.
  std::array<std::vector<ColunaRetorno>, kSegmentos> campos_;
  std::vector<ColunaRetorno> colunas_;
};

}  // namespace kelto::retorno
