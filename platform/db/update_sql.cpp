// Update objects: one statement per kind of change, parameters bound from the record.
#include "platform/db/update_sql.h"

#include "platform/db/query.h"
#include "platform/sys/errors.h"

namespace platform::db {

// Picks the statement for a kind of change and runs it through a temporary Query, which finds the
// parameters in the text and asks the caller's function for each value by name.
SqlLines& UpdateSql::SQL(UpdateKind kind) {
  switch (kind) {
    case UpdateKind::kModify: return modify_;
    case UpdateKind::kInsert: return insert_;
    case UpdateKind::kDelete: return delete_;
  }
  return modify_;
}

void UpdateSql::Apply(UpdateKind kind, const std::function<Variant(std::string_view name)>& value_of) {
  // Indexed by UpdateKind, so the order must match the enumerators.
  static const char* const kNames[] = {"modify", "insert", "delete"};
  const SqlLines& lines = SQL(kind);
  if (lines.Count() == 0) {
    throw DatabaseError(std::string("The update object has no ") + kNames[static_cast<int>(kind)] + " statement");
  }
  Query query(connection_, lines.Text());
  // Params parses the text, so the names exist before values are requested.
  ParamList& params = query.Params();
  for (int i = 0; i < params.Count(); ++i) params[i].SetValue(value_of(params[i].Name()));
  query.ExecSQL();
}

}  // namespace platform::db
