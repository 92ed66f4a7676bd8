// The columns of the host's return row by a name of the code's own, resolved once per load:
// what the parsers of the one-record-per-payment layouts (Bradesco Pag-For, Unibanco, Safra)
// fill.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/returns/retorno.h"

namespace kelto::retorno {

enum class Col {
  kSituacao, kCgc, kFornecedor, kBanco, kAgencia, kDigitoAgencia, kContaCorrente, kDigitoContaCorrente,
  kCampoTotal, kNumeroPagamento, kValorDocumento, kValorPagamento, kTipoDocumento, kFormaPagamento,
  kDataVencimento, kDataPagamento, kIr1, kIr2, kIr3, kIr4, kIr5, kNumeroTitulo, kTipo, kCodigoBanco,
  kIdTituloPagarModalidade, kProcessar, kQuantas
};

class ColunasRetorno {
 public:
  // Finds every column in `retorno` (open for the whole load).
  void Resolver(const platform::db::Dataset& retorno);
  platform::db::Field& operator()(const platform::db::Dataset& retorno, Col col) const {
    return colunas_[static_cast<std::size_t>(col)].Em(retorno);
  }
  // The column's value as the row holds it (a text column keeps at most its width).
  std::string Gravado(const platform::db::Dataset& retorno, Col col) const;
  // Sets a text column from the line's characters, trimmed and cut to the column's width.
  void Texto(const platform::db::Dataset& retorno, Col col, const LinhaRetorno& linha, int pos, int largura) const;

 private:
  std::array<ColunaRetorno, static_cast<std::size_t>(Col::kQuantas)> colunas_ = Nomes();
  static std::array<ColunaRetorno, static_cast<std::size_t>(Col::kQuantas)> Nomes();
};

// A six-digit date, day first (DDMMAA) or year first (AAMMDD), with its two-digit year in
// the hundred years that begin 50 years before `ano_atual`; nothing for "000000" or a text
// that is not a date.
std::optional<platform::sys::DateTime> DataCurta(std::string_view texto, bool ano_primeiro, int ano_atual);

}  // namespace kelto::retorno
