/*
 * Looks up the return row's columns by position in an array indexed by Col, and converts values on
 * their way in and out. Resolver has to run on the open dataset before the accessors that go
 * through operator(). DataCurta stands apart and keeps no state.
 */
#include "plugin/returns/colunas_retorno.h"

#include "platform/db/field.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"

namespace kelto::retorno {

// The order must be that of Col, whose values index this array: two swapped names would still
// compile and send values to the wrong columns.
std::array<ColunaRetorno, static_cast<std::size_t>(Col::kQuantas)> ColunasRetorno::Nomes() {
  return {ColunaRetorno("SITUACAO"), ColunaRetorno("CGC"), ColunaRetorno("FORNECEDOR"), ColunaRetorno("BANCO"),
          ColunaRetorno("AGENCIA"), ColunaRetorno("DIGITO_AGENCIA"), ColunaRetorno("CONTA_CORRENTE"),
          ColunaRetorno("DIGITO_CONTA_CORRENTE"), ColunaRetorno("CAMPO_TOTAL"), ColunaRetorno("NUMERO_PAGAMENTO"),
          ColunaRetorno("VALOR_DOCUMENTO"), ColunaRetorno("VALOR_PAGAMENTO"), ColunaRetorno("TIPO_DOCUMENTO"),
          ColunaRetorno("FORMA_PAGAMENTO"), ColunaRetorno("DATA_VENCIMENTO"), ColunaRetorno("DATA_PAGAMENTO"),
          ColunaRetorno("IR1"), ColunaRetorno("IR2"), ColunaRetorno("IR3"), ColunaRetorno("IR4"), ColunaRetorno("IR5"),
          ColunaRetorno("NUMERO_TITULO"), ColunaRetorno("TIPO"), ColunaRetorno("CODIGO_BANCO"),
          ColunaRetorno("ID_TITULO_PAGAR_MODALIDADE"), ColunaRetorno("PROCESSAR")};
}

void ColunasRetorno::Resolver(const platform::db::Dataset& retorno) {
  for (ColunaRetorno& coluna : colunas_) coluna.Resolver(retorno);
}

std::string ColunasRetorno::Gravado(const platform::db::Dataset& retorno, Col col) const {
  const platform::db::Field& campo = (*this)(retorno, col);
  std::string texto = campo.AsString();
  // Width is counted in characters, not UTF-8 bytes, so accents do not shorten the text; a size of
  // 0 means no cut.
  if (campo.Size() > 0 && platform::sys::CharLength(texto) > static_cast<std::size_t>(campo.Size())) {
    texto = platform::sys::FirstCharacters(texto, static_cast<std::size_t>(campo.Size()));
  }
  return texto;
}

void ColunasRetorno::Texto(const platform::db::Dataset& retorno, Col col, const LinhaRetorno& linha, int pos,
                           int largura) const {
  platform::db::Field& campo = (*this)(retorno, col);
  campo.SetAsString(linha.Texto(pos, largura, campo.Size()));
}

std::optional<platform::sys::DateTime> DataCurta(std::string_view texto, bool ano_primeiro, int ano_atual) {
  if (texto.size() != 6 || texto == "000000") return std::nullopt;
  for (const char c : texto) {
    // Rejects signs and spaces too, which the digit arithmetic below would turn into wrong
    // numbers.
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto numero = [&](std::size_t de) { return (texto[de] - '0') * 10 + (texto[de + 1] - '0'); };
  const int aa = numero(ano_primeiro ? 0 : 4);
  const int mes = numero(2);
  const int dia = numero(ano_primeiro ? 4 : 0);
  // With ano_atual 2024 the window is 1974 to 2073: "74" gives 1974, while "73" first gives 1973,
  // falls before the window and becomes 2073.
  const int inicio = ano_atual - 50;  // first year of the window
  int ano = inicio - inicio % 100 + aa;
  if (ano < inicio) ano += 100;
  if (!platform::sys::IsValidDate(ano, mes, dia)) return std::nullopt;
  return platform::sys::EncodeDate(ano, mes, dia);
}

}  // namespace kelto::retorno
