// Fixed-width bank records declared as tables of fields, the way the banks' manuals print
// them: position, width, fill, where the value comes from, and the manual's name. The
// writer fills each field to its width and never cuts: a value longer than its field
// lengthens the line (the file check then refuses the file) unless its source takes only
// its first characters with First(n).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

namespace kelto::remessa {

using platform::sys::Variant;

// The datasets a record reads from while it is written.
enum class Origin { kPagamento, kParametro, kLote, kItem };

// What the record's sources read: the run's datasets on their current rows. A layout
// derives its own context holding its run values as typed members (record counters as
// integers, amounts as Centavos), which its tables read with Run(&Context::member).
class RecordContext {
 public:
  virtual ~RecordContext() = default;
  virtual const platform::db::Dataset& DataSet(Origin origin) const = 0;
};

// An amount in whole cents: what a record writes, exact whatever is added up.
struct Centavos {
  std::int64_t valor = 0;
  Centavos& operator+=(Centavos outro) {
    valor += outro.valor;
    return *this;
  }
  friend Centavos operator+(Centavos a, Centavos b) { return Centavos{a.valor + b.valor}; }
  friend bool operator==(Centavos a, Centavos b) = default;
};

// `reais` in cents, rounded as the runtime's masks round (15 significant digits, then half
// away from zero): the same digits Amount writes for it.
Centavos EmCentavos(double reais);
// The amount's digits zero-filled to `largura`, without separator; a negative amount keeps
// its "-" in front and so comes out one character longer.
std::string ValorEmDigitos(Centavos valor, int largura);

// Where a field's value comes from, and what is done to it before it is filled, in the
// order the calls are chained: Item("RAZAO_SOCIAL_FAVORECIDO").First(30).Upper().NoAccents()
// reads the column, keeps 30 characters, upper-cases a..z, then replaces accents.
// Values are texts counted in characters.
class Source {
 public:
  using Fn = std::function<Variant(const RecordContext&)>;
  explicit Source(Fn fn, std::vector<std::string> item_columns = {})
      : fn_(std::move(fn)), item_columns_(std::move(item_columns)) {}

  Variant operator()(const RecordContext& context) const { return fn_(context); }
  // The value as the record's text: null is "", numbers as the runtime writes them.
  std::string Text(const RecordContext& context) const;
  // The columns of the item rows this source reads.
  const std::vector<std::string>& ItemColumns() const { return item_columns_; }

  // The first `n` characters.
  Source First(int n) const;
  // The character at 1-based `position`, or "" when the text is shorter.
  Source Char(int position) const { return Chars(position, position); }
  // Characters `from`..`to` (1-based, inclusive), as far as the text goes.
  Source Chars(int from, int to) const;
  // Characters a..z upper-cased; every other character stays (ç stays ç).
  Source Upper() const;
  // Texto_Sem_Acentos.
  Source NoAccents() const;
  // Apenas_Digitos.
  Source Digits() const;
  // Caracteres_Do_Documento: a taxpayer number's digits, and the letters of an
  // alphanumeric CNPJ, for the fields whose layout carries them.
  Source DocumentCharacters() const;
  // Digitos_Com_Zeros_8.
  Source Digits8() const;
  // Surrounding blanks removed.
  Source Trim() const;
  // Zeros_Esquerda to `width` (never cuts).
  Source ZeroFill(int width) const;
  // Espacos_Direita to `width` (never cuts).
  Source BlankFill(int width) const;
  // An amount: the value × 100 written with a mask of `width` zeros (whole cents, rounded
  // half away from zero, no separator); a null amount is 0. A negative amount keeps its
  // "-" in front and so comes out one character longer than the field.
  Source Amount(int width) const;
  // A whole number of cents (a Centavos run value) written as ValorEmDigitos does.
  Source Cents(int width) const;
  // A date by the runtime's pattern ("ddmmyyyy", "yyyymmdd", "hhnnss"); a null date is "".
  Source Date(std::string_view pattern) const;
  // The value read as a whole number and written as plain digits ("01" gives "1"); a text
  // that is not a number is a conversion error.
  Source Number() const;

 private:
  // A step works on the value's text in place, or (typed) turns the value into its text.
  struct Step {
    std::function<void(std::string&)> on_text;
    std::function<std::string(const Variant&)> typed;
  };
  Source Then(Step step) const;
  Source OnText(std::function<void(std::string&)> step) const { return Then(Step{std::move(step), {}}); }
  Source Typed(std::function<std::string(const Variant&)> step) const { return Then(Step{{}, std::move(step)}); }

  Fn fn_;  // reads the value
  std::vector<Step> steps_;
  std::vector<std::string> item_columns_;
};

Source Literal(std::string text);
// A field of blanks (or of zeros, with a zero fill): the empty text.
Source Blank();
Source Pagamento(std::string name);
Source Parametro(std::string name);
Source Lote(std::string name);
Source Item(std::string name);
// A value computed from the context; `item_columns` names the item columns it reads.
Source Computed(Source::Fn fn, std::vector<std::string> item_columns = {});

// A run value of the layout's context `C`: an integer, a text, a date or Centavos (a whole
// number of cents, which Cents(width) writes). REQUIRES the record to be written with a
// context of type C.
Variant RunValue(std::int64_t valor);
Variant RunValue(const std::string& valor);
Variant RunValue(platform::sys::DateTime valor);
Variant RunValue(Centavos valor);
template <class C, class T>
Source Run(T C::*membro) {
  return Computed([membro](const RecordContext& context) { return RunValue(static_cast<const C&>(context).*membro); });
}

enum class Fill { kZeros, kBlanks };

struct Field {
  int pos;           // 1-based first column, as the manual counts
  int width;         // columns
  Fill fill;         // zeros on the left, or blanks on the right
  Source source;
  std::string name;  // the field's name in the manual
};

struct Record {
  std::string name;
  int width;
  std::vector<Field> fields;
};

// Throws LayoutError naming the record, the field and the first column that the fields,
// in their listed order, do not cover exactly once (a gap, an overlap, a row out of place,
// a record short or long of its width).
void CheckCoverage(const Record& record);

// The item columns the fields of `record` read.
std::vector<std::string> ItemColumns(const Record& record);

// The line of `record` for the context's current rows: every field filled to its width
// (never cut) in the record's order. Without CR LF.
std::string RenderRecord(const Record& record, const RecordContext& context);

// Zeros_Esquerda and Espacos_Direita: the text filled to `width` characters, never cut.
std::string Zeros_Esquerda(std::string_view text, int width);
std::string Espacos_Direita(std::string_view text, int width);

}  // namespace kelto::remessa
