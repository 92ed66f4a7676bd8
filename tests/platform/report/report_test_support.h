// Helpers of the report tests: an in-memory dataset filled from a table of rows.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/sys/variant.h"

namespace platform::report::testing {

// Declares `fields` on `dataset`, opens it and appends `rows` (one value per field, in
// field order; a null Variant leaves the field null). The cursor ends on the last row.
inline void Fill(db::Dataset& dataset, std::initializer_list<std::pair<std::string, db::FieldType>> fields,
                 const std::vector<std::vector<sys::Variant>>& rows) {
  for (const auto& [name, type] : fields) dataset.FieldDefs().Add(name, type);
  dataset.CreateDataset();
  for (const std::vector<sys::Variant>& row : rows) {
    dataset.Append();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!row[i].IsNull()) dataset.Fields()[static_cast<int>(i)].SetValue(row[i]);
    }
    dataset.Post();
  }
}

}  // namespace platform::report::testing
