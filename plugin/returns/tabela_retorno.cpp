/*
 * Fills return rows from per-segment tables, so that a layout gives positions and conversions and
 * leaves the writing of columns to this code. Resolver looks up the columns of the segments and
 * the shared ones; it must run before Em or PreencherCom. PreencherCom then goes through a
 * segment's fields in table order and ends with the columns common to all details. Segments are
 * found by address, so both calls need the same Segmento objects. Joined fields read other columns
 * back from the row, which makes the order within a table matter.
 */
#include "plugin/returns/tabela_retorno.h"

#include <iterator>

#include "platform/db/field.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"

namespace kelto::retorno::tabela {
namespace {

using platform::db::Dataset;
using platform::db::Field;

// Em uses the Coluna value as an index into this order. The assertion below checks the count
// alone, so two swapped names would compile and write to the wrong columns.
constexpr const char* kNomesColunas[] = {
    "FORMA_PAGAMENTO", "TIPO",           "TIPO_DOCUMENTO", "NUMERO_TITULO",  "ID_TITULO_PAGAR_MODALIDADE",
    "CODIGO_BANCO",    "SITUACAO",       "AGENDAMENTO",    "DATA_PAGAMENTO", "BANCO",
    "AGENCIA",         "DIGITO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "FORNECEDOR",
};
static_assert(std::size(kNomesColunas) == static_cast<std::size_t>(Coluna::kQuantas));

// The column's text as the row holds it: a text column keeps at most its width.
std::string Gravado(const Field& campo) {
  std::string texto = campo.AsString();
  // Measured in characters, not bytes, so an accented letter is not cut in half. With a width of
  // 5, "FORNECEDOR" gives "FORNE"; a size of 0 means no limit.
  if (campo.Size() > 0 && platform::sys::CharLength(texto) > static_cast<std::size_t>(campo.Size())) {
    texto = platform::sys::FirstCharacters(texto, static_cast<std::size_t>(campo.Size()));
  }
  return texto;
}

}  // namespace

std::vector<Campo> ComOcorrencias(std::vector<Campo> campos) {
  // Appended last, so a segment's own fields keep their order and are written first.
  campos.insert(campos.end(), {
    { 231,  2, "IR1", Conversao::kTexto},
    { 233,  2, "IR2", Conversao::kTexto},
    { 235,  2, "IR3", Conversao::kTexto},
    { 237,  2, "IR4", Conversao::kTexto},
    { 239,  2, "IR5", Conversao::kTexto},
  });
  return campos;
}

void LeiautePorTabelas::Resolver(const Dataset& retorno, const std::vector<const Segmento*>& segmentos) {
  campos_.clear();
  for (const Segmento* segmento : segmentos) {
    std::vector<ColunaRetorno>& colunas = campos_[segmento];
    // Keeps the columns in the order of segmento.campos, because PreencherCom pairs the two lists
    // by index.
    for (const Campo& campo : segmento->campos) colunas.emplace_back(campo.coluna).Resolver(retorno);
  }
  colunas_.clear();
  for (const char* nome : kNomesColunas) colunas_.emplace_back(nome).Resolver(retorno);
}

Field& LeiautePorTabelas::Em(Dataset& retorno, Coluna k) const {
  return colunas_[static_cast<std::size_t>(k)].Em(retorno);
}

void LeiautePorTabelas::PreencherCom(const Segmento& segmento, Dataset& retorno, const LinhaRetorno& linha,
                                     const platform::db::RowLookup& item, const std::string& forma_pagamento) {
  // Throws std::out_of_range for a segment that was not given to Resolver.
  const std::vector<ColunaRetorno>& colunas = campos_.at(&segmento);
  const auto gravado = [&](Coluna k) { return Gravado(Em(retorno, k)); };
  for (std::size_t i = 0; i < segmento.campos.size(); ++i) {
    const Campo& c = segmento.campos[i];
    Field& coluna = colunas[i].Em(retorno);
    switch (c.conversao) {
      case Conversao::kTexto: coluna.SetAsString(linha.Texto(c.pos, c.largura, coluna.Size())); break;
      case Conversao::kDigitos: coluna.SetAsString(Apenas_Digitos(linha.Texto(c.pos, c.largura))); break;
      case Conversao::kValor: coluna.SetAsFloat(Valor(linha.Texto(c.pos, c.largura))); break;
      case Conversao::kValorSemAparar: coluna.SetAsFloat(Valor(linha.Bruto(c.pos, c.largura))); break;
      case Conversao::kData:
        // A field that holds no date empties the column and does not stop the row.
        if (const auto data = DataOuNada(linha.Texto(c.pos, c.largura))) {
          coluna.SetAsDateTime(*data);
        } else {
          coluna.Clear();
        }
        break;
      case Conversao::kVazio: coluna.Clear(); break;
      case Conversao::kDadosBancarios:
        // Bank 123, agency 0456 with digit 7 and account 000089 with digit 1 give
        // "123/0456-7/000089-1". The parts are taken as the row holds them, cut to their columns'
        // widths.
        coluna.SetAsString(gravado(Coluna::kBanco) + "/" + gravado(Coluna::kAgencia) + "-" +
                           gravado(Coluna::kDigitoAgencia) + "/" + gravado(Coluna::kContaCorrente) + "-" +
                           gravado(Coluna::kDigitoContaCorrente));
        break;
      case Conversao::kBancoFornecedor:
        coluna.SetAsString(gravado(Coluna::kBanco) + "/" + gravado(Coluna::kFornecedor));
        break;
    }
  }
  // From here on the columns are the same for all segments. The title number and the modality come
  // from the item found, not from the line.
  Em(retorno, Coluna::kFormaPagamento).SetAsString(forma_pagamento);
  Em(retorno, Coluna::kTipo).SetAsString("D");
  Em(retorno, Coluna::kTipoDocumento).SetAsString("00");
  Em(retorno, Coluna::kNumeroTitulo).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
  Em(retorno, Coluna::kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  Em(retorno, Coluna::kCodigoBanco).SetAsString(linha.Texto(1, 3));
}

}  // namespace kelto::retorno::tabela
