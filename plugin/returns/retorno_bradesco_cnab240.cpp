// Bradesco's CNAB240 payment return.
#include "plugin/returns/retorno_bradesco_cnab240.h"

#include <memory>

#include "platform/db/field.h"
#include "plugin/common/texto.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {

void LeiauteRetornoBradescoCnab240::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  // The base resolves the columns that its Preencher, called below, writes through.
  LeiauteRetornoCnab240::Iniciar(janela, arquivo);
  forma_pagamento_.clear();
  numero_pagamento_.Resolver(janela.Q_Retorno);
}

TipoLinha LeiauteRetornoBradescoCnab240::Classificar(const LinhaRetorno& linha) {
  const std::string tipo_registro = linha.Texto(8, 1);
  // The base keeps its batch payment method private, so this class records its own copy, before
  // the segment J lines that are tested against it.
  if (tipo_registro == "1") forma_pagamento_ = linha.Texto(12, 2);
  if (tipo_registro == "3" && linha.Texto(14, 1) == "J") {
    if (linha.Texto(18, 2) == "52") return TipoLinha::kPassada;
    if (forma_pagamento_ == "45" || forma_pagamento_ == "47") return TipoLinha::kPassada;
  }
  return LeiauteRetornoCnab240::Classificar(linha);
}

void LeiauteRetornoBradescoCnab240::Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                                              const platform::db::RowLookup& item) {
  LeiauteRetornoCnab240::Preencher(retorno, linha, item);
  platform::db::Field& numero = numero_pagamento_.Em(retorno);
  const std::string digitos = numero.AsString();
  // The base has already left only digits here. "00120" becomes "120"; a field that is empty or
  // all zeros has no such position and becomes "0".
  const std::size_t primeiro = digitos.find_first_not_of('0');
  numero.SetAsString(primeiro == std::string::npos ? "0" : digitos.substr(primeiro));
}

namespace {
// The constant exists for its initializer, which registers the layout during static
// initialization; each call of the factory builds a fresh parser with its own state.
const bool kRegistrado = RegistrarLeiauteRetorno(
    "bradescocnab240", [] { return std::make_unique<LeiauteRetornoBradescoCnab240>(); });
}  // namespace

}  // namespace kelto::retorno
