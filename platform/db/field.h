// A field of a dataset: one column of its current record, read and written by value.
// Reads follow the runtime: AsString renders dates as "dd/mm/yyyy" (and " hh:nn:ss" when
// there is a time), numbers with "," as decimal separator, and null as "".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_def.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

namespace platform::db {

class Dataset;
using sys::DateTime;
using sys::Variant;

// Owned by its dataset and valid while the dataset stays open (Close destroys the fields).
class Field {
 public:
  Field(Dataset& dataset, int index, FieldDef def) : dataset_(dataset), index_(index), def_(std::move(def)) {}
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& FieldName() const { return def_.name; }
  FieldType DataType() const { return def_.type; }
  // Declared width of a text field in characters; 0 when unlimited or not text.
  int Size() const { return def_.size; }
  // Position in the dataset's fields, from 0.
  int Index() const { return index_; }
  Dataset& DataSet() const { return dataset_; }

  // The value in the current record (or in the record being edited or inserted); null
  // when there is no current record.
  Variant Value() const;
  // The value the current record had when it was read or last applied, before the
  // pending cached changes; the current value when there are none.
  Variant OldValue() const;
  bool IsNull() const;

  std::string AsString() const;
  // AsInteger, AsFloat and AsDateTime give 0 for null. Throw ConversionError naming the
  // field for a value that is not of the kind asked ("abc" as integer; 12,5 as integer
  // is rounded half to even, as the runtime does).
  std::int64_t AsInteger() const;
  double AsFloat() const;
  DateTime AsDateTime() const;

  // Setters. REQUIRES the dataset in edit or insert state, else DatabaseError. The value
  // is converted to the field's kind (ConversionError when it cannot be, and the field is
  // left unchanged); an empty text sets null, as the Oracle engine stores it. Text longer
  // than Size() is cut when the record is posted.
  void SetValue(const Variant& value);
  void SetAsString(std::string_view value);
  void SetAsInteger(std::int64_t value) { SetValue(Variant(value)); }
  void SetAsFloat(double value) { SetValue(Variant(value)); }
  void SetAsDateTime(DateTime value) { SetValue(Variant(value)); }
  void Clear() { SetValue(Variant()); }

 private:
  Dataset& dataset_;
  int index_;
  FieldDef def_;
};

// `value` converted to a field of kind `type`: integers stay integers in float fields,
// texts are read as numbers or "dd/mm/yyyy" dates, numbers and dates become their text in
// text fields, "" becomes null. Throws ConversionError naming `field_name`.
Variant ConvertForField(const Variant& value, FieldType type, std::string_view field_name);

// The fields of a dataset in select (or declaration) order.
class FieldList {
 public:
  int Count() const { return static_cast<int>(fields_.size()); }
  // REQUIRES: 0 <= index < Count().
  Field& operator[](int index) const { return *fields_[static_cast<std::size_t>(index)]; }

  class Iterator {
   public:
    explicit Iterator(std::vector<std::unique_ptr<Field>>::const_iterator it) : it_(it) {}
    Field& operator*() const { return **it_; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    std::vector<std::unique_ptr<Field>>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(fields_.begin()); }
  Iterator end() const { return Iterator(fields_.end()); }

 private:
  friend class Dataset;
  std::vector<std::unique_ptr<Field>> fields_;
};

}  // namespace platform::db
