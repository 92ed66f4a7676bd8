// Bradesco's CNAB240 payment return: read as the FEBRABAN return (retorno_cnab240.h), but
// a J line with "52" at 18-19 is a J-52 complement whatever stands at 15, the segment J
// of a PIX transfer (batches 45 and 47) only repeats the transfer its segment A already
// answers, and NUMERO_PAGAMENTO is the reference's number without its leading zeros.
#pragma once

#include <string>

#include "plugin/returns/retorno.h"
#include "plugin/returns/retorno_cnab240.h"

namespace kelto::retorno {

class LeiauteRetornoBradescoCnab240 : public LeiauteRetornoCnab240 {
 public:
  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) override;
  // As the FEBRABAN return, except: a J-52 complement ("52" at 18-19) is passed over, and
  // so is the segment J of a PIX batch (payment method 45 or 47), which would otherwise
  // load the transfer a second time.
  TipoLinha Classificar(const LinhaRetorno& linha) override;
  // As the FEBRABAN return, with NUMERO_PAGAMENTO written as a plain number ("123", not
  // "00000000000000000123"; "0" for a field without digits).
  void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                 const platform::db::RowLookup& item) override;

 private:
  std::string forma_pagamento_;  // of the last batch header
  ColunaRetorno numero_pagamento_{"NUMERO_PAGAMENTO"};
};

}  // namespace kelto::retorno
