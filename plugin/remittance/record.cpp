/*
 * Turns tables of fields into fixed-width lines of text. A Source pairs a function that reads a
 * value with a chain of steps, and nothing is read until RenderRecord asks each field for its Text
 * against a context. Text formats the value, and RenderRecord then pads it to the field's width
 * and appends it. Fields are written in listed order without consulting their positions, so a line
 * is only aligned if the table passes CheckCoverage.
 */
#include "plugin/remittance/record.h"

#include <cmath>
#include <stdexcept>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"

namespace kelto::remessa {
namespace {

using platform::sys::CharLength;

std::string AsText(const Variant& value) { return value.AsText(); }

// Only item columns are recorded for ItemColumns; the other origins leave the list empty. The name
// is copied into the list before it is moved into the lambda. The column is looked up on each
// read, so one Source follows the dataset from row to row.
Source FromDataSet(Origin origin, std::string name) {
  std::vector<std::string> columns;
  if (origin == Origin::kItem) columns.push_back(name);
  return Source([origin, name = std::move(name)](const RecordContext& context) {
    return context.DataSet(origin).FieldByName(name).Value();
  }, std::move(columns));
}

}  // namespace

// The value is read once and turned into text once; the text steps then work on that one
// text in place.
std::string Source::Text(const RecordContext& context) const {
  const Variant value = fn_(context);
  std::string text;
  bool as_text = false;
  for (const Step& step : steps_) {
    if (step.typed) {
      // A typed step that comes first gets the original Variant, with its null and its number
      // intact. After a text step it gets the text instead and has to convert it: "0123" through
      // First(2) and Number() becomes "01", then "1".
      text = as_text ? step.typed(Variant(text)) : step.typed(value);
      as_text = true;
      continue;
    }
    if (!as_text) {
      text = AsText(value);
      as_text = true;
    }
    step.on_text(text);
  }
  return as_text ? text : AsText(value);
}

// Works on a copy, so the Source it is called on stays unchanged and can be the start of several
// chains.
Source Source::Then(Step step) const {
  Source next = *this;
  next.steps_.push_back(std::move(step));
  return next;
}

// In ASCII text a character is a byte: First and Chars cut it without decoding.

Source Source::First(int n) const {
  return OnText([n](std::string& text) { text = platform::sys::FirstCharacters(text, static_cast<std::size_t>(n)); });
}

Source Source::Chars(int from, int to) const {
  return OnText([from, to](std::string& text) {
    // Turns the 1-based inclusive range into an offset and a count: Chars(3, 5) takes 3 characters
    // from offset 2. `from` must be at least 1, since a negative offset would wrap to a huge
    // size_t.
    text = platform::sys::SubCharacters(text, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
  });
}

Source Source::Upper() const { return OnText(platform::sys::UpperAsciiInPlace); }

Source Source::NoAccents() const {
  return OnText([](std::string& text) { text = Texto_Sem_Acentos(text); });
}

Source Source::Digits() const {
  return OnText([](std::string& text) { text = Apenas_Digitos(text); });
}

Source Source::DocumentCharacters() const {
  return OnText([](std::string& text) { text = Caracteres_Do_Documento(text); });
}

Source Source::Digits8() const {
  return OnText([](std::string& text) { text = Digitos_Com_Zeros_8(text); });
}

Source Source::Trim() const {
  return OnText([](std::string& text) { text = Aparar_Espacos(text); });
}

Source Source::ZeroFill(int width) const {
  return OnText([width](std::string& text) { text = Zeros_Esquerda(text, width); });
}

Source Source::BlankFill(int width) const {
  return OnText([width](std::string& text) { text = Espacos_Direita(text, width); });
}

Source Source::Amount(int width) const {
  return Typed([width](const Variant& v) { return ValorEmDigitos(EmCentavos(v.IsNull() ? 0.0 : v.AsFloat()), width); });
}

// Takes the integer as cents already, with no multiplication: 1234 at width 6 gives "001234",
// where Amount would give "123400".
Source Source::Cents(int width) const {
  return Typed([width](const Variant& v) { return ValorEmDigitos(Centavos{v.AsInteger()}, width); });
}

Source Source::Date(std::string_view pattern) const {
  // The pattern is copied into a string because the step outlives the call, and a string_view
  // could dangle by then.
  return Typed([pattern = std::string(pattern)](const Variant& v) {
    return v.IsNull() ? std::string() : platform::sys::FormatDateTime(pattern, v.AsDate());
  });
}

Source Source::Number() const {
  return Typed([](const Variant& v) { return std::to_string(v.AsInteger()); });
}

Centavos EmCentavos(double reais) {
  // The mask's own rounding, so that a sum of cents writes what the mask wrote for it: the
  // value's 15 significant digits rounded half away from zero. Below 10^12 cents those digits
  // move the value by less than 0.005, so a fraction that is not within 0.01 of a half rounds
  // the same way as the binary value itself, without formatting it.
  const double centavos = reais * 100;
  const double magnitude = std::fabs(centavos);
  if (magnitude < 1e12) {
    const double fracao = magnitude - std::floor(magnitude);
    // 1.005 * 100 is stored just under 100.5, so llround would give 100; being this close to a
    // half, it goes to FormatFloat below, which gives 101.
    if (std::fabs(fracao - 0.5) > 0.01) return Centavos{std::llround(centavos)};
  }
  return Centavos{platform::sys::StrToInt64(platform::sys::FormatFloat("0", centavos))};
}

std::string ValorEmDigitos(Centavos valor, int largura) {
  if (valor.valor < 0) {
    // "-" then the digits of the magnitude; INT64_MIN is not an amount anyone pays
    return "-" + Zeros_Esquerda(std::to_string(-valor.valor), largura);
  }
  return Zeros_Esquerda(std::to_string(valor.valor), largura);
}

Variant RunValue(std::int64_t valor) { return Variant(valor); }
Variant RunValue(const std::string& valor) { return Variant(valor); }
Variant RunValue(platform::sys::DateTime valor) { return Variant(valor); }
Variant RunValue(Centavos valor) { return Variant(valor.valor); }

Source Literal(std::string text) {
  return Source([text = Variant(std::move(text))](const RecordContext&) { return text; });
}

Source Blank() { return Literal(std::string()); }
Source Pagamento(std::string name) { return FromDataSet(Origin::kPagamento, std::move(name)); }
Source Parametro(std::string name) { return FromDataSet(Origin::kParametro, std::move(name)); }
Source Lote(std::string name) { return FromDataSet(Origin::kLote, std::move(name)); }
Source Item(std::string name) { return FromDataSet(Origin::kItem, std::move(name)); }

// The columns `fn` reads can't be discovered from the function, so ItemColumns reports only what
// the caller lists here.
Source Computed(Source::Fn fn, std::vector<std::string> item_columns) {
  return Source(std::move(fn), std::move(item_columns));
}

// A column read by several fields appears once for each of them.
std::vector<std::string> ItemColumns(const Record& record) {
  std::vector<std::string> columns;
  for (const Field& field : record.fields) {
    columns.insert(columns.end(), field.source.ItemColumns().begin(), field.source.ItemColumns().end());
  }
  return columns;
}

void CheckCoverage(const Record& record) {
  int next = 1;
  for (const Field& field : record.fields) {
    // `next` is the first column not yet covered. After a field at 1 of width 3 it is 4, so a
    // following field at 5 (a gap) or at 3 (an overlap) throws with column 4.
    if (field.pos != next || field.width <= 0) throw platform::LayoutError(record.name, field.name, next);
    next = field.pos + field.width;
  }
  if (next != record.width + 1) throw platform::LayoutError(record.name, "(end of record)", next);
}

std::string RenderRecord(const Record& record, const RecordContext& context) {
  std::string line;
  line.reserve(static_cast<std::size_t>(record.width) + 16);
  for (const Field& field : record.fields) {
    // Zeros_Esquerda or Espacos_Direita, written straight into the line.
    const std::string value = field.source.Text(context);
    const auto length = static_cast<int>(CharLength(value));
    // The comparison comes before the cast because a negative difference would become an enormous
    // count. "42" in a field of 5 gets a fill of 3: "00042", or "42" and three blanks.
    const auto fill = static_cast<std::size_t>(length >= field.width ? 0 : field.width - length);
    if (field.fill == Fill::kZeros) line.append(fill, '0');
    line += value;
    if (field.fill == Fill::kBlanks) line.append(fill, ' ');
  }
  return line;
}

// The zeros go in front of whatever the text starts with, so "-5" at width 4 would give "00-5";
// ValorEmDigitos therefore fills the magnitude first and adds the sign afterwards.
std::string Zeros_Esquerda(std::string_view text, int width) {
  const auto length = static_cast<int>(CharLength(text));
  return length >= width ? std::string(text) : std::string(static_cast<std::size_t>(width - length), '0') + std::string(text);
}

std::string Espacos_Direita(std::string_view text, int width) {
  const auto length = static_cast<int>(CharLength(text));
  return length >= width ? std::string(text) : std::string(text) + std::string(static_cast<std::size_t>(width - length), ' ');
}

}  // namespace kelto::remessa
