// What the CNAB240-shaped return parsers of the other banks share: a detail segment as a
// table of the columns it fills (position, width, conversion), and a parser base that
// resolves those columns once per load and fills a row from a segment's table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/row_lookup.h"
#include "plugin/returns/retorno.h"

namespace kelto::retorno::tabela {

// How a field of the line becomes the value of its column.
enum class Conversao {
  kTexto,           // the characters, trimmed (a number column reads them as a number)
  kDigitos,         // the digits of the trimmed characters
  kValor,           // trimmed, an amount with two implied decimals
  kValorSemAparar,  // the same read from the field as it is
  kData,            // DDMMAAAA; null when "00000000" or not a date
  kVazio,           // no position: the column is set empty
  kDadosBancarios,  // no position: BANCO "/" AGENCIA "-" DIGITO_AGENCIA "/" CONTA_CORRENTE "-"
                    // DIGITO_CONTA_CORRENTE, as the row holds them
  kBancoFornecedor, // no position: BANCO "/" FORNECEDOR, as the row holds them
};

struct Posicao {
  int pos;      // 1-based first column
  int largura;  // columns
};

struct Campo {
  int pos;
  int largura;
  const char* coluna;
  Conversao conversao;
};

// A detail segment: the key of its item, its payment date and the columns it fills. A
// column the segment leaves as it is has no row.
struct Segmento {
  const char* nome;
  Posicao chave;
  Posicao data_pagamento;
  std::vector<Campo> campos;
};

// `campos` followed by the five occurrence codes at 231, 233, 235, 237 and 239.
std::vector<Campo> ComOcorrencias(std::vector<Campo> campos);

// The columns every row gets, and those CAMPO_TOTAL reads back from the row.
enum class Coluna {
  kFormaPagamento,
  kTipo,
  kTipoDocumento,
  kNumeroTitulo,
  kIdTituloPagarModalidade,
  kCodigoBanco,
  kSituacao,
  kAgendamento,
  kDataPagamento,
  kBanco,
  kAgencia,
  kDigitoAgencia,
  kContaCorrente,
  kDigitoContaCorrente,
  kFornecedor,
  kQuantas,
};

// A parser whose details are tables of segments.
class LeiautePorTabelas : public LeiauteRetorno {
 protected:
  // Resolves the columns of `segmentos` and the common columns in `retorno`.
  void Resolver(const platform::db::Dataset& retorno, const std::vector<const Segmento*>& segmentos);
  // Fills the row from the segment's table and the common columns: FORMA_PAGAMENTO,
  // TIPO "D", TIPO_DOCUMENTO "00", NUMERO_TITULO, ID_TITULO_PAGAR_MODALIDADE, CODIGO_BANCO
  // (positions 1-3). REQUIRES Resolver to have been given `segmento`.
  void PreencherCom(const Segmento& segmento, platform::db::Dataset& retorno, const LinhaRetorno& linha,
                    const platform::db::RowLookup& item, const std::string& forma_pagamento);
  platform::db::Field& Em(platform::db::Dataset& retorno, Coluna k) const;

 private:
  std::map<const Segmento*, std::vector<ColunaRetorno>> campos_;
  std::vector<ColunaRetorno> colunas_;
};

}  // namespace kelto::retorno::tabela
