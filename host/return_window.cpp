// The return window's dataset declared for the embedded database, and its queries.
#include "host/return_window.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"

namespace host {
namespace {

using platform::db::FieldType;

constexpr int kTextWidth = 26;

constexpr const char* kLocatePaymentSql =
    "SELECT i.sequencial_item_pagamento\n"
    "  FROM kelto_fin.item_pagamento_eletronico i\n"
    " WHERE i.id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade";

// "SELECT NULL AS ID, NULL AS SITUACAO, ...": one row of nulls under the columns' names.
std::string PlaceholderSql() {
  std::string sql = "SELECT ";
  bool first = true;
  for (const ReturnColumn& column : ReturnColumns()) {
    if (!first) sql += ", ";
    sql += "NULL AS " + std::string(column.name);
    first = false;
  }
  return sql;
}

}  // namespace

const std::vector<ReturnColumn>& ReturnColumns() {
  static const std::vector<ReturnColumn> columns = {
      {"ID", FieldType::kInteger, 0},
      {"SITUACAO", FieldType::kText, kTextWidth},
      {"CGC", FieldType::kText, kTextWidth},
      {"FORNECEDOR", FieldType::kText, kTextWidth},
      {"BANCO", FieldType::kInteger, 0},
      {"AGENCIA", FieldType::kText, kTextWidth},
      {"DIGITO_AGENCIA", FieldType::kText, kTextWidth},
      {"CONTA_CORRENTE", FieldType::kInteger, 0},
      {"DIGITO_CONTA_CORRENTE", FieldType::kText, kTextWidth},
      {"CAMPO_TOTAL", FieldType::kText, 51},
      {"NUMERO_PAGAMENTO", FieldType::kText, kTextWidth},
      {"VALOR_DOCUMENTO", FieldType::kFloat, 0},
      {"VALOR_PAGAMENTO", FieldType::kFloat, 0},
      {"TIPO_DOCUMENTO", FieldType::kInteger, 0},
      {"FORMA_PAGAMENTO", FieldType::kInteger, 0},
      {"DATA_VENCIMENTO", FieldType::kDate, 0},
      {"DATA_PAGAMENTO", FieldType::kDate, 0},
      {"IR1", FieldType::kText, kTextWidth},
      {"IR2", FieldType::kText, kTextWidth},
      {"IR3", FieldType::kText, kTextWidth},
      {"IR4", FieldType::kText, kTextWidth},
      {"IR5", FieldType::kText, kTextWidth},
      {"NUMERO_TITULO", FieldType::kText, kTextWidth},
      {"TIPO", FieldType::kText, 1},
      {"CODIGO_BANCO", FieldType::kInteger, 0},
      {"ID_TITULO_PAGAR_MODALIDADE", FieldType::kInteger, 0},
      {"PROCESSAR", FieldType::kInteger, 0},
      {"AGENDAMENTO", FieldType::kInteger, 0},
  };
  return columns;
}

std::unique_ptr<TF_Processar_Retorno> CreateReturnWindow(platform::db::Connection& connection,
                                                         platform::ui::Component* owner) {
  auto window = std::make_unique<TF_Processar_Retorno>(owner, connection);
  platform::db::Query& retorno = window->Q_Retorno;
  for (const ReturnColumn& column : ReturnColumns()) {
    retorno.FieldDefs().Add(std::string(column.name), column.type, column.size);
  }
  retorno.SQL().SetText(PlaceholderSql());
  retorno.SetCachedUpdates(true);
  window->Q_LocalizaPagamento.SQL().SetText(kLocatePaymentSql);
  return window;
}

void PrintReturnRows(platform::db::Dataset& retorno, std::ostream& out) {
  static const char* const kShown[] = {"ID", "SITUACAO", "FORNECEDOR", "CAMPO_TOTAL", "VALOR_PAGAMENTO",
                                       "DATA_PAGAMENTO", "IR1", "IR2", "IR3", "IR4", "IR5",
                                       "NUMERO_TITULO", "TIPO", "AGENDAMENTO"};
  std::vector<std::vector<std::string>> table(1);
  for (const char* name : kShown) table[0].emplace_back(name);
  for (retorno.First(); !retorno.Eof(); retorno.Next()) {
    std::vector<std::string>& row = table.emplace_back();
    for (const char* name : kShown) {
      const platform::db::Field& field = retorno.FieldByName(name);
      const bool amount = field.DataType() == FieldType::kFloat && !field.IsNull();
      row.push_back(amount ? platform::sys::FormatFloat("0.00", field.AsFloat()) : field.AsString());
    }
  }
  std::vector<std::size_t> widths(std::size(kShown), 0);
  for (const auto& row : table) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], platform::sys::CharLength(row[c]));
  }
  for (const auto& row : table) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      line += row[c] + std::string(widths[c] - platform::sys::CharLength(row[c]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

}  // namespace host
