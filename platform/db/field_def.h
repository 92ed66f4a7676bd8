// The kinds of value a dataset field holds and the declared definitions of a dataset's
// fields (name, kind, width), as a host or a query declares them before opening.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// Kinds of field. kUnknown only describes a result column whose kind the engine does not
// declare (an expression); a dataset never holds a field of kind kUnknown.
enum class FieldType { kUnknown, kInteger, kFloat, kText, kDate, kBlob };

// "Integer", "Float", "String", "DateTime", "Blob" or "Unknown", for messages.
const char* FieldTypeName(FieldType type);

struct FieldDef {
  std::string name;
  FieldType type = FieldType::kText;
  int size = 0;  // text fields: width in characters; 0 means no limit
};

// The declared fields of a dataset, in order. Names are unique without regard to case.
class FieldDefList {
 public:
  // Adds a definition. Throws DatabaseError when a field of that name (any case) exists
  // or when `type` is kUnknown.
  void Add(std::string name, FieldType type, int size = 0);
  void Clear() { defs_.clear(); }
  int Count() const { return static_cast<int>(defs_.size()); }
  bool Empty() const { return defs_.empty(); }
  // REQUIRES: 0 <= index < Count().
  const FieldDef& operator[](int index) const { return defs_[static_cast<std::size_t>(index)]; }
  // The definition named `name` (any case), or nullptr.
  const FieldDef* Find(std::string_view name) const;

  std::vector<FieldDef>::const_iterator begin() const { return defs_.begin(); }
  std::vector<FieldDef>::const_iterator end() const { return defs_.end(); }

 private:
  std::vector<FieldDef> defs_;
};

}  // namespace platform::db
