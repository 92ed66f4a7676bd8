// Safra's payment return (400 characters): the answer to the Safra remittance. A kind
// letter at 108 tells where the payee's bank data and the amounts stand, the occurrence at
// 109-110 whether the payment was rejected, and a rejected line's reasons become IR1-IR5.
#pragma once

#include <string>
#include <vector>

#include "plugin/returns/colunas_retorno.h"
#include "plugin/returns/retorno.h"

namespace kelto::retorno {

class LeiauteRetornoSafra : public LeiauteRetorno {
 public:
  std::size_t TamanhoRegistro() const override { return 400; }
  // Reads the header; a remittance file ("1" at 2) is refused with the warning and a
  // silent abort. FlagAgendamento and Label8 are left as they are.
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // Every line after the header counts; kind "A", kind "K" with occurrence "11" and a line
  // without a payment number have no key.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  const std::vector<std::string>& ConsultaItem() const override;
  std::string Chave(const LinhaRetorno& linha) const override;
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override;
  // A rejection occurrence (11-16, 19-21) is REJEITADO with no date, whatever the line's
  // other fields; otherwise a line with a payment date is OK with that date.
  void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) override;
  // Enables b_processa unless FlagAgendamento is 1.
  void Terminar(TF_Processar_Retorno& janela) override;

 private:
  ColunasRetorno colunas_;
};

// Whether the occurrence at 109-110 rejects the payment.
bool OcorrenciaDeRejeicao(const std::string& ocorrencia);

}  // namespace kelto::retorno
