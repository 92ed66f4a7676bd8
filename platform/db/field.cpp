// Fields: typed reads and writes of one column of the dataset's current record.
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"

namespace platform::db {
namespace {

// Runs a conversion, naming the field in the message of its failure.
template <typename Convert>
auto Converting(std::string_view field_name, Convert convert) -> decltype(convert()) {
  try {
    return convert();
  } catch (const ConversionError& failure) {
    throw ConversionError("Field '" + std::string(field_name) + "': " + failure.what());
  }
}

}  // namespace

Variant ConvertForField(const Variant& value, FieldType type, std::string_view field_name) {
  if (value.IsNull()) return value;
  if (value.type() == Variant::Type::kText && value.AsText().empty()) return Variant();
  return Converting(field_name, [&]() -> Variant {
    switch (type) {
      case FieldType::kInteger: return Variant(value.AsInteger());
      case FieldType::kFloat:
        return value.type() == Variant::Type::kInteger ? value : Variant(value.AsFloat());
      case FieldType::kDate: return Variant(value.AsDate());
      case FieldType::kText:
      case FieldType::kBlob: return Variant(value.AsText());
      case FieldType::kUnknown: break;
    }
    return value;
  });
}

// The typed reads look at the stored value in place; a Variant is built only for what the
// value is not already (a text read as a number, a number as text...).

Variant Field::Value() const { return Variant(dataset_.CurrentValue(index_)); }

Variant Field::OldValue() const { return dataset_.OriginalValue(index_); }

bool Field::IsNull() const { return std::holds_alternative<std::monostate>(dataset_.CurrentValue(index_)); }

std::string Field::AsString() const {
  const sys::VariantView value = dataset_.CurrentValue(index_);
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
  return Variant(value).AsText();
}

std::int64_t Field::AsInteger() const {
  const sys::VariantView value = dataset_.CurrentValue(index_);
  if (std::holds_alternative<std::monostate>(value)) return 0;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  return Converting(def_.name, [&] { return Variant(value).AsInteger(); });
}

double Field::AsFloat() const {
  const sys::VariantView value = dataset_.CurrentValue(index_);
  if (std::holds_alternative<std::monostate>(value)) return 0.0;
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return Converting(def_.name, [&] { return Variant(value).AsFloat(); });
}

DateTime Field::AsDateTime() const {
  const sys::VariantView value = dataset_.CurrentValue(index_);
  if (std::holds_alternative<std::monostate>(value)) return DateTime();
  if (const auto* date = std::get_if<DateTime>(&value)) return *date;
  return Converting(def_.name, [&] { return Variant(value).AsDate(); });
}

void Field::SetValue(const Variant& value) { dataset_.SetFieldValue(index_, value); }

void Field::SetAsString(std::string_view value) { dataset_.SetFieldValue(index_, Variant(std::string(value))); }

}  // namespace platform::db
