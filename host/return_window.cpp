// The return window's dataset declared for the embedded database, and its queries.
#include "host/return_window.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "host/ocorrencia_retorno.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::FieldType;

constexpr int kTextWidth = 26;

// Unlike PaymentItemOf, this query does not look at RETORNO, so it also finds items already
// confirmed and can give several rows for one modality.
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

// The order here drives both the field definitions and the placeholder SELECT, which keeps the two
// in step. The list is built on the first call and then shared, so the reference stays valid.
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
  // A bare NULL in the placeholder SELECT says nothing about a column's type, so the kinds and
  // widths have to be declared here.
  for (const ReturnColumn& column : ReturnColumns()) {
    retorno.FieldDefs().Add(std::string(column.name), column.type, column.size);
  }
  retorno.SQL().SetText(PlaceholderSql());
  retorno.SetCachedUpdates(true);
  window->Q_LocalizaPagamento.SQL().SetText(kLocatePaymentSql);
  return window;
}

// Works in two passes, because a column's width is known only once every row has been turned into
// text.
void PrintReturnRows(platform::db::Dataset& retorno, std::ostream& out) {
  static const char* const kShown[] = {"ID", "SITUACAO", "FORNECEDOR", "CAMPO_TOTAL", "VALOR_PAGAMENTO",
                                       "DATA_PAGAMENTO", "IR1", "IR2", "IR3", "IR4", "IR5",
                                       "NUMERO_TITULO", "TIPO", "AGENDAMENTO"};
  // Row 0 holds the column names, so they count towards the widths and an empty dataset still
  // prints its heading line.
  std::vector<std::vector<std::string>> table(1);
  for (const char* name : kShown) table[0].emplace_back(name);
  for (retorno.First(); !retorno.Eof(); retorno.Next()) {
    std::vector<std::string>& row = table.emplace_back();
    for (const char* name : kShown) {
      const platform::db::Field& field = retorno.FieldByName(name);
      // A null amount goes through AsString instead, so it shows as nothing and not as a zero.
      const bool amount = field.DataType() == FieldType::kFloat && !field.IsNull();
      row.push_back(amount ? platform::sys::FormatFloat("0.00", field.AsFloat()) : field.AsString());
    }
  }
  std::vector<std::size_t> widths(std::size(kShown), 0);
  for (const auto& row : table) {
    // Widths count characters, not bytes: "São" is four bytes in UTF-8 but takes three columns,
    // and counting bytes would shift the columns after it.
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], platform::sys::CharLength(row[c]));
  }
  for (const auto& row : table) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      // The subtraction is unsigned but cannot wrap, since each width is the largest length found
      // over these same rows.
      line += row[c] + std::string(widths[c] - platform::sys::CharLength(row[c]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

namespace {

constexpr const char* kOcorrencias[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};

// The row's occurrence codes joined by blanks: "AN HA".
std::string CodesOf(const platform::db::Dataset& row) {
  std::string codes;
  for (const char* name : kOcorrencias) {
    const std::string code = row.FieldByName(name).AsString();
    // Empty columns are skipped wherever they stand: IR1 "AN", IR2 empty and IR3 "HA" give "AN HA"
    // with a single blank.
    if (code.empty()) continue;
    codes += (codes.empty() ? "" : " ") + code;
  }
  return codes;
}

// `text` as a whole number of digits only, or nothing.
std::optional<std::int64_t> WholeNumberOf(const std::string& text) {
  // Eighteen digits is at most 999999999999999999, which fits in 64 bits, so stoll cannot
  // overflow. Signs, blanks and decimal marks are refused by the digit test.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

// The payment item a row names, among those not yet confirmed: the one of its modality
// numbered NUMERO_PAGAMENTO, else the only one of its modality; 0 when none or several.
std::int64_t PaymentItemOf(platform::db::Connection& connection, const platform::db::Dataset& row) {
  // Without a modality there is nothing to search by, and the result is the same 0 as for an item
  // not found.
  const platform::db::Field& modalidade = row.FieldByName("ID_TITULO_PAGAR_MODALIDADE");
  if (modalidade.IsNull()) return 0;
  platform::db::Query q(connection,
                        "SELECT sequencial_item_pagamento FROM kelto_fin.item_pagamento_eletronico "
                        "WHERE id_titulo_pagar_modalidade = :modalidade AND (retorno <> 'O' OR retorno IS NULL)");
  q.ParamByName("modalidade").AsInteger(modalidade.AsInteger());
  q.Open();
  const std::string numero = row.FieldByName("NUMERO_PAGAMENTO").AsString();
  std::vector<std::int64_t> items;
  for (; !q.Eof(); q.Next()) {
    const std::int64_t item = q.FieldByName("sequencial_item_pagamento").AsInteger();
    // The numbers are compared as text, so "007" does not match item 7 and such a row falls to the
    // single-item rule below.
    if (std::to_string(item) == numero) return item;
    items.push_back(item);
  }
  // With items 7 and 9 waiting, number "9" has already returned 9, while "5" gives 0 because the
  // choice would be a guess. With only item 7 waiting, "5" still gives 7.
  return items.size() == 1 ? items.front() : 0;
}

// Records a row's answer on the payment or transfer item whose `chave` is `valor` (table
// and key are this file's own names), unless the item is confirmed already: an item another
// session confirmed since it was found (a return applied at the same moment) is left as it
// is, so a payment is confirmed once. The rows changed.
std::int64_t Marcar(platform::db::Connection& connection, const std::string& tabela, const std::string& chave,
                    std::int64_t valor, const char* marca, const platform::sys::Variant& data,
                    const platform::sys::Variant& codes) {
  // Table and key names cannot be bound as parameters, so they are joined into the text, while the
  // values are bound. The IS NULL test is needed because NULL <> 'O' is not true in SQL, and an
  // item with no answer yet would be missed.
  platform::db::Query q(connection, "UPDATE " + tabela +
                                        " SET retorno = :marca, data_pagamento_retorno = :data, ocorrencia_retorno = :codes"
                                        " WHERE " + chave + " = :chave AND (retorno <> 'O' OR retorno IS NULL)");
  q.ParamByName("marca").AsString(marca);
  q.ParamByName("data").SetValue(data);
  q.ParamByName("codes").SetValue(codes);
  q.ParamByName("chave").AsInteger(valor);
  q.ExecSQL();
  return q.RowsAffected();
}

}  // namespace

// Each row passes through three steps: decide the mark, find and update the item, then count the
// outcome by the number of rows changed. Every row adds to exactly one counter, so the four
// counters sum to the number of rows read.
AppliedReturn ApplyReturnRows(platform::db::Connection& connection, TF_Processar_Retorno& janela) {
  using platform::sys::Variant;
  platform::db::Dataset& retorno = janela.Q_Retorno;
  AppliedReturn applied;
  platform::db::Transaction tx(connection);
  for (retorno.First(); !retorno.Eof(); retorno.Next()) {
    const std::string situacao = retorno.FieldByName("SITUACAO").AsString();
    const platform::db::Field& processar = retorno.FieldByName("PROCESSAR");
    // A null PROCESSAR means the row is to be processed; only an explicit 0 holds it back.
    if (situacao.empty() || (!processar.IsNull() && processar.AsInteger() == 0)) {
      ++applied.sem_efeito;
      continue;
    }
    const platform::db::Field& agendamento = retorno.FieldByName("AGENDAMENTO");
    // Any decision other than exactly "OK" is handled as a rejection, not just "REJEITADO".
    const bool rejeitado = situacao != "OK";
    // The row's own AGENDAMENTO wins over the window's flag: 0 on the row with FlagAgendamento 1
    // is a payment, while null with the same flag is a scheduling.
    const bool agendado = !rejeitado && (agendamento.IsNull() ? janela.FlagAgendamento == 1 : agendamento.AsInteger() == 1);
    const char* marca = rejeitado ? "R" : agendado ? "A" : "O";
    // A rejection writes a null date, which also clears the date an earlier scheduling left on the
    // item.
    const Variant data = rejeitado ? Variant() : retorno.FieldByName("DATA_PAGAMENTO").Value();
    const Variant codes(CodesOf(retorno));

    std::int64_t affected = 0;
    if (retorno.FieldByName("TIPO").AsString() == "T") {
      const std::optional<std::int64_t> numero = WholeNumberOf(retorno.FieldByName("NUMERO_PAGAMENTO").AsString());
      // A number that is not made of digits only becomes key 0, and the row then counts as without
      // effect unless an item has that key.
      affected = Marcar(connection, "kelto_fin.item_pagamento_transferencia", "id_item_pagamento_transf",
                        numero.value_or(0), marca, data, codes);
    } else if (const std::int64_t item = PaymentItemOf(connection, retorno); item != 0) {
      affected = Marcar(connection, "kelto_fin.item_pagamento_eletronico", "sequencial_item_pagamento", item, marca,
                        data, codes);
      // The title is settled only if this call really changed the item. When another session
      // confirmed it between the search and the update, affected is 0 and the title is left alone.
      // Scheduled items wait for a later return, which still finds them because 'A' is not 'O'.
      if (affected != 0 && !rejeitado && !agendado) {
        // The title is reached through the payment item, and the test on data_baixa keeps the date
        // of a title settled earlier. Transfer items take the other branch and settle no title.
        platform::db::Query baixa(connection,
                                  "UPDATE kelto_fin.titulo_pagar SET data_baixa = :data "
                                  "WHERE data_baixa IS NULL AND sequencial_titulo_pagar = "
                                  "(SELECT sequencial_titulo_pagar FROM kelto_fin.item_pagamento_eletronico "
                                  "WHERE sequencial_item_pagamento = :item)");
        baixa.ParamByName("data").SetValue(data);
        baixa.ParamByName("item").AsInteger(item);
        baixa.ExecSQL();
      }
    }
    // Tested before the decision, so a rejected or paid row that changed no item is not counted as
    // applied.
    if (affected == 0) {
      ++applied.sem_efeito;
    } else if (rejeitado) {
      ++applied.rejeitados;
    } else if (agendado) {
      ++applied.agendados;
    } else {
      ++applied.pagos;
    }
  }
  // The counters are returned only after the commit, so they describe changes that were kept.
  tx.Commit();
  return applied;
}

void PrintOccurrenceDescriptions(platform::db::Connection& connection, platform::db::Dataset& retorno,
                                 std::ostream& out) {
  for (retorno.First(); !retorno.Eof(); retorno.Next()) {
    const std::string codes = CodesOf(retorno);
    // Rows without codes write no line at all, not even their ID.
    if (codes.empty()) continue;
    // A row with no bank is looked up under bank 0.
    const std::int64_t banco = retorno.FieldByName("CODIGO_BANCO").IsNull() ? 0 : retorno.FieldByName("CODIGO_BANCO").AsInteger();
    out << "ID " << retorno.FieldByName("ID").AsString() << ":";
    // The first code follows the colon after a blank and later ones follow "; ", as in "ID 2: AN
    // first; HA second".
    const char* separator = " ";
    for (const char* name : kOcorrencias) {
      const std::string code = retorno.FieldByName(name).AsString();
      if (code.empty()) continue;
      const std::string descricao = OccurrenceDescription(connection, banco, code);
      out << separator << code << " " << (descricao.empty() ? "?" : descricao);
      separator = "; ";
    }
    out << "\n";
  }
}

}  // namespace host
