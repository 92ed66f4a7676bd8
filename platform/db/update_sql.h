// An update object: the three statements that write a cached dataset's changes to the
// database. Their :parameters name the dataset's fields (new values) and OLD_<field>
// (the values the record had before the change).
#pragma once

#include <functional>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/sql_lines.h"

namespace platform::db {

enum class UpdateKind { kModify, kInsert, kDelete };

// Borrows the connection, which must outlive it.
class UpdateSql {
 public:
  explicit UpdateSql(Connection& connection) : connection_(connection) {}
  UpdateSql(const UpdateSql&) = delete;
  UpdateSql& operator=(const UpdateSql&) = delete;

  SqlLines& ModifySQL() { return modify_; }
  SqlLines& InsertSQL() { return insert_; }
  SqlLines& DeleteSQL() { return delete_; }
  SqlLines& SQL(UpdateKind kind);
  Connection& connection() const { return connection_; }

  // Runs the statement of `kind`, each parameter bound to `value_of(name)`, which throws
  // DatabaseError for a name it does not know. Throws DatabaseError when that statement is
  // empty or fails.
  void Apply(UpdateKind kind, const std::function<Variant(std::string_view name)>& value_of);

 private:
  Connection& connection_;
  SqlLines modify_;
  SqlLines insert_;
  SqlLines delete_;
};

}  // namespace platform::db
