// A select run again and again with new parameter values, of which only the first row is
// wanted: the lookup of one row per record of a file (a return line's payment item). The
// SQL is parsed once; each Find binds the values, runs the statement to its first row and
// keeps that row's values, without building a dataset and its fields as Query::Open does.
//
//   platform::db::RowLookup item(conexao, "SELECT titulo FROM kelto_fin.item WHERE sequencial = :sequencial");
//   platform::db::Param& sequencial = item.ParamByName("sequencial");
//   for (...) {
//     sequencial.AsInteger(chave);
//     if (item.Find()) titulo = item.Value("titulo").AsText();
//   }
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"

namespace platform::db {

// Borrows the connection, which must outlive it. Not copyable; single-threaded like the
// connection. The values of a row it found are those Query::Open would give for that row
// (same kinds, dates as dates), read by column name in any case. It keeps its compiled
// statement from one Find to the next, reset after each, so that between two Finds it
// holds no run open on the engine.
class RowLookup {
 public:
  // Parses the :named parameters of `sql`, which must be a select; nothing runs yet.
  RowLookup(Connection& connection, std::string_view sql);
  ~RowLookup();
  RowLookup(const RowLookup&) = delete;
  RowLookup& operator=(const RowLookup&) = delete;

  // The parameter named `name` in any case; valid as long as the lookup. Throws
  // DatabaseError "Parameter 'X' not found".
  Param& ParamByName(std::string_view name);

  // Runs the statement with the parameters' current values. Returns true when it yields a
  // row, whose values Value then gives; later rows are not read. Returns false when it
  // yields none. Throws DatabaseError naming an unbound parameter ("No value for parameter
  // 'X'"), for a statement that returns no result set, and with the driver's text when the
  // engine fails; in every case but true there is no row afterwards.
  bool Find();
  bool Found() const { return found_; }

  // The value of column `name` (any case) in the row found: the first column of that
  // name. Throws DatabaseError "Field 'X' not found" when the select has no such column
  // or no row was found.
  const sys::Variant& Value(std::string_view name) const;

 private:
  Connection& connection_;
  std::string sql_;        // as written, for messages
  std::string statement_;  // with the engine's placeholders
  std::vector<Param> params_;
  std::unique_ptr<DriverStatement> compiled_;  // after the first Find; null after a failure
  std::vector<std::string> columns_;  // names of the result columns, once the statement ran
  std::vector<sys::Variant> row_;
  bool found_ = false;
};

}  // namespace platform::db
