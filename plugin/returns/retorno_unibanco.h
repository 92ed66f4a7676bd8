// Unibanco's payment return (500 characters), the answer to the Unibanco remittance:
// records "1" (collection payments) and "2" (credits, boletos and taxes by the kind at 65),
// each matched by the item number the remittance wrote, with PROCESSAR telling from the
// status code at 376-377 whether the row is to be processed.
#pragma once

#include <string>
#include <vector>

#include "plugin/returns/colunas_retorno.h"
#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoUnibanco : public LeiauteRetorno {
 public:
  std::size_t TamanhoRegistro() const override { return 500; }
  // Passes over the header. FlagAgendamento and Label8 are left as they are.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Records "1" and "2" are details and count; every other line is passed over.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // When the record's payment date is set: a code in IR1 is REJEITADO; else with
  // PROCESSAR 1 OK, DATA_PAGAMENTO the record's payment date; else no situation.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // Enables b_processa.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  ColunasRetorno colunas_;
  int ano_atual_ = 2000;
};

}  // namespace kelto::retorno
