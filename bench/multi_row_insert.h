// An "INSERT INTO t (...) VALUES (...)" of one row, bound and run row by row like a Query,
// sent to the database as statements of many rows each: a server answers one request per
// few hundred rows instead of one per row, so that the benchmarks' batches of 100,000 or
// 1,000,000 items are set up in seconds on PostgreSQL as on SQLite.
//
//   MultiRowInsert item(c, "INSERT INTO kelto_fin.x (a, b) VALUES (:a, :b)");
//   for (...) { item.ParamByName("a").AsInteger(i); ...; item.ExecSQL(); }
//   item.Flush();  // the rows still waiting; before anything reads them
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace kelto::bench {

class MultiRowInsert {
 public:
  // `sql` ends with one "VALUES (...)" row whose :named parameters are the row's values.
  MultiRowInsert(platform::db::Connection& c, const std::string& sql) : connection_(c), row_(c, sql) {
    const std::size_t values = sql.rfind("VALUES");
    if (values == std::string::npos) throw std::invalid_argument("not an INSERT ... VALUES: " + sql);
    head_ = sql.substr(0, values + 6) + " ";
    tuple_ = sql.substr(values + 6);
    const int count = row_.Params().Count();
    // At most 6,000 parameters a statement: libpq cannot read the description of a statement
    // of more than about 7,500 (its message grows past what it accepts), SQLite takes 32,766.
    rows_per_statement_ = std::max(1, std::min(500, 6000 / std::max(count, 1)));
  }

  // The parameter `name` of the row being built; keeps its value for the next rows.
  platform::db::Param& ParamByName(std::string_view name) { return row_.ParamByName(name); }

  // Adds the row as bound; sends the rows waiting once there are enough for a statement.
  void ExecSQL() {
    platform::db::ParamList& params = row_.Params();
    for (int i = 0; i < params.Count(); ++i) waiting_.push_back(params[i].Value());
    if (++rows_waiting_ == rows_per_statement_) Flush();
  }

  // Sends every row still waiting.
  void Flush() {
    if (rows_waiting_ == 0) return;
    const bool full = rows_waiting_ == rows_per_statement_;
    std::unique_ptr<platform::db::Query>& insert = full ? full_ : partial_;
    if (!insert || (!full && partial_rows_ != rows_waiting_)) {
      insert = std::make_unique<platform::db::Query>(connection_, Statement(rows_waiting_));
      if (!full) partial_rows_ = rows_waiting_;
    }
    platform::db::ParamList& params = insert->Params();
    for (int i = 0; i < params.Count(); ++i) params[i].SetValue(waiting_[static_cast<std::size_t>(i)]);
    insert->ExecSQL();
    waiting_.clear();
    rows_waiting_ = 0;
  }

 private:
  // The statement of `rows` rows: the row's tuple again for each, its parameter ":p" named
  // ":p_r<k>" in the k-th, so that the parameters come in the order of the values kept.
  std::string Statement(int rows) const {
    std::string sql = head_;
    for (int k = 0; k < rows; ++k) {
      if (k > 0) sql += ", ";
      const std::string suffix = "_r" + std::to_string(k);
      char quote = 0;
      for (std::size_t i = 0; i < tuple_.size(); ++i) {
        const char c = tuple_[i];
        sql += c;
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
          quote = c;
        } else if (c == ':' && i + 1 < tuple_.size() &&
                   (std::isalpha(static_cast<unsigned char>(tuple_[i + 1])) || tuple_[i + 1] == '_')) {
          std::size_t end = i + 1;
          while (end < tuple_.size() &&
                 (std::isalnum(static_cast<unsigned char>(tuple_[end])) || tuple_[end] == '_')) {
            ++end;
          }
          sql.append(tuple_, i + 1, end - i - 1);
          sql += suffix;
          i = end - 1;
        }
      }
    }
    return sql;
  }

  platform::db::Connection& connection_;
  platform::db::Query row_;  // holds the row's values; never run
  std::string head_;         // up to "VALUES "
  std::string tuple_;        // "(:a, :b)"
  int rows_per_statement_ = 1;
  std::vector<platform::sys::Variant> waiting_;  // the rows' values, row after row
  int rows_waiting_ = 0;
  // The statement of rows_per_statement_ rows, and the last shorter one with its row count.
  std::unique_ptr<platform::db::Query> full_;
  std::unique_ptr<platform::db::Query> partial_;
  int partial_rows_ = 0;
};

}  // namespace kelto::bench
