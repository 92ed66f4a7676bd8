// A value of one of the runtime's variant kinds: null, integer, float, text or date.
// Conversions follow the runtime: a text converts to a number only when it is one, a null
// converts to nothing but text (empty) and null itself, and every refusal is a
// ConversionError naming both kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/sys/datetime.h"

namespace platform::sys {

// A value of one of the kinds of Variant read in place: its text is a view of bytes held
// elsewhere, valid as long as they are. The alternatives follow the order of Variant::Type.
using VariantView = std::variant<std::monostate, std::int64_t, double, std::string_view, DateTime>;

class Variant {
 public:
  enum class Type { kNull, kInteger, kFloat, kText, kDate };

  Variant() = default;  // null
  Variant(std::int64_t value) : value_(value) {}
  Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(double value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}
  Variant(DateTime value) : value_(value) {}
  // The value viewed, its text copied.
  explicit Variant(VariantView view);

  // A view of this value, valid while it lives unchanged.
  VariantView View() const;

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsNull() const { return type() == Type::kNull; }
  bool IsNumber() const { return type() == Type::kInteger || type() == Type::kFloat; }

  // Integer: a float is rounded half to even, as the runtime does; a text must hold a
  // whole number (surrounding spaces allowed). Throws ConversionError otherwise.
  std::int64_t AsInteger() const;
  // Float: a text is read with "," or "." as the decimal separator and no thousands
  // separator; a date gives its day count.
  double AsFloat() const;
  // Text: null gives "", numbers as FloatToStr writes them ("," before the decimals, no
  // grouping, "1E20" for the very large and small), dates give "dd/mm/yyyy" and
  // " hh:nn:ss" after it when the time is not midnight.
  std::string AsText() const;
  // Date: a text must be "dd/mm/yyyy" with an optional " hh:nn[:ss]"; numbers are day counts.
  DateTime AsDate() const;

  // Name of the kind, as the messages give it ("Null", "Integer", "Double", "String", "Date").
  static const char* TypeName(Type type);

  friend bool operator==(const Variant& a, const Variant& b) = default;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string, DateTime> value_;
};

}  // namespace platform::sys
