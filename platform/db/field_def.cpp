// Declared field definitions of a dataset.
#include "platform/db/field_def.h"

#include "platform/db/internal/names.h"
#include "platform/sys/errors.h"

namespace platform::db {

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::kUnknown: return "Unknown";
    case FieldType::kInteger: return "Integer";
    case FieldType::kFloat: return "Float";
    case FieldType::kText: return "String";
    case FieldType::kDate: return "DateTime";
    case FieldType::kBlob: return "Blob";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

void FieldDefList::Add(std::string name, FieldType type, int size) {
  if (type == FieldType::kUnknown) {
    throw DatabaseError("Field '" + name + "' has no data type");
  }
  // Find ignores ASCII case, so once "Nome" is declared "NOME" is refused; throwing before
  // push_back leaves the list as it was.
  if (Find(name) != nullptr) throw DatabaseError("Duplicate field name '" + name + "'");
  defs_.push_back(FieldDef{std::move(name), type, size < 0 ? 0 : size});
}

// Scans in declaration order. The pointer refers into defs_, so a later Add or Clear can leave it
// dangling.
const FieldDef* FieldDefList::Find(std::string_view name) const {
  for (const FieldDef& def : defs_) {
    if (internal::SameName(def.name, name)) return &def;
  }
  return nullptr;
}

}  // namespace platform::db
