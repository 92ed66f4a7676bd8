// A dataset fed by SQL: the statement is kept as lines, its :named parameters are bound by
// value, and Open fetches every row of the result into the dataset.
//
//   platform::db::Query q(conexao);
//   q.SQL().Add("SELECT RAZAO_SOCIAL NOME FROM KELTO_FIS.EMPRESA");
//   q.SQL().Add("WHERE CODIGO_EMPRESA = :empresa");
//   q.ParamByName("empresa").AsInteger(1);
//   q.Open();
//   std::string nome = q.FieldByName("NOME").AsString();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/sql_lines.h"

namespace platform::db {

// One :named parameter of a statement. Unbound until a setter is called; Clear binds null.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  bool Bound() const { return bound_; }
  const Variant& Value() const { return value_; }
  // Kind of the bound value (null, integer, float, text, date).
  Variant::Type DataType() const { return value_.type(); }

  // Setters: bind the value as given.
  void SetValue(const Variant& value) {
    value_ = value;
    bound_ = true;
  }
  void AsInteger(std::int64_t value) { SetValue(Variant(value)); }
  void AsFloat(double value) { SetValue(Variant(value)); }
  void AsString(std::string value) { SetValue(Variant(std::move(value))); }
  void AsDateTime(DateTime value) { SetValue(Variant(value)); }
  void Clear() { SetValue(Variant()); }

 private:
  std::string name_;
  Variant value_;
  bool bound_ = false;
};

// The parameters of a query in order of first appearance; a name written several times
// is one parameter.
class ParamList {
 public:
  int Count() const { return static_cast<int>(params_.size()); }
  // REQUIRES: 0 <= index < Count().
  Param& operator[](int index) { return params_[static_cast<std::size_t>(index)]; }
  // The parameter named `name` in any case, or nullptr.
  Param* FindParam(std::string_view name);
  // The same; throws DatabaseError "Parameter 'X' not found".
  Param& ParamByName(std::string_view name);

 private:
  friend class Query;
  std::vector<Param> params_;
};

// Borrows the connection, which must outlive it. Changing the SQL closes the query; the
// parameters are read again from the new text, keeping the values of those whose name
// stays.
class Query : public Dataset {
 public:
  explicit Query(Connection& connection);
  Query(Connection& connection, std::string_view sql);
  ~Query() override;

  SqlLines& SQL() { return sql_; }
  Connection& connection() const { return connection_; }

  ParamList& Params();
  // Throws DatabaseError "Parameter 'X' not found".
  Param& ParamByName(std::string_view name) { return Params().ParamByName(name); }

  // Open (inherited) runs the statement and fetches all its rows. It and ExecSQL throw
  // DatabaseError naming a parameter left unbound ("No value for parameter 'X'"), and the
  // driver's DatabaseError (its text and the statement) when the engine fails; the query
  // then stays closed.
  // Runs a statement that returns no rows (or whose rows are not wanted). The query must
  // be closed.
  void ExecSQL();
  // Rows changed by the last ExecSQL.
  std::int64_t RowsAffected() const { return rows_affected_; }

 protected:
  void OpenCursor() override;

 private:
  void ParseIfChanged();
  std::unique_ptr<DriverStatement> PrepareAndBind();
  template <typename Work>
  void ReportingStatement(Work work);

  Connection& connection_;
  SqlLines sql_;
  ParamList params_;
  bool parsed_ = false;
  std::string statement_;  // the SQL with the engine's placeholders
  std::int64_t rows_affected_ = 0;
};

}  // namespace platform::db
