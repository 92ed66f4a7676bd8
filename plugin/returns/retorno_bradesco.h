// Bradesco's Pag-For payment return (500 characters): the answer to the Pag-For remittance.
// Each transaction line is matched by the payment identifier the remittance wrote in
// 120-135 ("D" or "T" and the item's number) and its situation told by its occurrence
// codes: "BW" or "HF" paid, "BD" or "HA" scheduled, anything else rejected.
#pragma once

#include <string>
#include <vector>

#include "plugin/returns/colunas_retorno.h"
#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoBradesco : public LeiauteRetorno {
 public:
  std::size_t TamanhoRegistro() const override { return 500; }
  // Reads the header; a remittance file ("0" at 106) is refused with the warning and a
  // silent abort.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Every line after the header is a detail and counts.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // FlagAgendamento 1 and "Confirmação de Agendamento" when the file confirmed schedulings
  // and no payment, else 0 and "Confirmação de Pagamentos"; b_processa enabled unless the
  // file only confirmed schedulings.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  ColunasRetorno colunas_;
  bool pagos_ = false;       // a line confirmed a payment
  bool agendados_ = false;   // a line confirmed a scheduling
  bool rejeitados_ = false;  // a line was rejected
};

}  // namespace kelto::retorno
