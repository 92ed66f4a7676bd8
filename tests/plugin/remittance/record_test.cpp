/*
 * Checks how fixed-width records are written from their field tables: that the fields cover the
 * record's columns, what text each kind of field gives, and the due-date factor and cents
 * arithmetic. The rendering cases each put one field in a record of that field's own width and
 * draw on a context with a single posted row. Coverage and rendering fail differently: a column
 * missed by the table is a LayoutError, while a value too long for its field comes out longer than
 * the field. The cents cases hold a direct conversion to the result of the text mask, so the two
 * must round alike.
 */
#include "plugin/remittance/record.h"

#include <gtest/gtest.h>

#include "platform/db/dataset.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "plugin/remittance/cnab240.h"
#include "plugin/remittance/cnab240_registros.h"
#include "platform/sys/datetime.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;
using platform::db::FieldType;

// One item row with the columns the cases read, and one run value.
class OneRowContext : public RecordContext {
 public:
  OneRowContext() {
    item_.FieldDefs().Add("NOME", FieldType::kText, 60);
    item_.FieldDefs().Add("VALOR", FieldType::kFloat);
    item_.CreateDataset();
    item_.Append();
    item_.FieldByName("NOME").SetAsString("São João d'Ávila");
    item_.FieldByName("VALOR").SetAsFloat(1234.565);
    item_.Post();
  }
  const Dataset& DataSet(Origin) const override { return item_; }

  // Public because the negative-amount case names it through a pointer to member; -150 cents has
  // to come out of a six-digit field as seven characters, "-000150".
  Centavos negativo{-150};

 private:
  Dataset item_;
};

Field F(int pos, int width) { return Field{pos, width, Fill::kBlanks, Blank(), "campo " + std::to_string(pos)}; }

TEST(CheckCoverage, RefusesTablesThatDoNotCoverTheRecordOnce) {
  struct Case {
    const char* why;
    Record record;
  };
  // Columns count from 1 and a field ends at pos + width - 1. F(1, 4) with F(6, 5) leaves column 5
  // empty; F(1, 5) with F(5, 6) fills it twice. The last row covers 1 to 10 exactly and is still
  // refused, because fields must be listed in column order.
  const Case cases[] = {
      {"gap between fields", Record{"gap", 10, {F(1, 4), F(6, 5)}}},
      {"overlapping fields", Record{"overlap", 10, {F(1, 5), F(5, 6)}}},
      {"record short of its width", Record{"short", 10, {F(1, 4), F(5, 5)}}},
      {"record past its width", Record{"long", 10, {F(1, 4), F(5, 7)}}},
      {"row out of place", Record{"order", 10, {F(6, 5), F(1, 5)}}},
  };
  for (const Case& c : cases) EXPECT_THROW(CheckCoverage(c.record), platform::LayoutError) << c.why;
  EXPECT_NO_THROW(CheckCoverage(Record{"exact", 10, {F(1, 4), F(5, 6)}}));
}

TEST(CheckCoverage, EveryCnab240RecordCoversItsTwoHundredFortyColumns) {
  for (const Record* record : cnab240::TodosOsRegistros()) {
    EXPECT_NO_THROW(CheckCoverage(*record)) << record->name;
  }
}

TEST(RenderRecord, FillsEachFieldAndNeverCuts) {
  const OneRowContext context;
  struct Case {
    const char* why;
    Field field;
    std::string want;
  };
  const Case cases[] = {
      {"text blank-filled on the right", {1, 20, Fill::kBlanks, Item("NOME"), "n"}, "São João d'Ávila    "},
      {"a longer text lengthens the line", {1, 8, Fill::kBlanks, Item("NOME"), "n"}, "São João d'Ávila"},
      {"First(n) takes the first characters, counted as characters", {1, 8, Fill::kBlanks, Item("NOME").First(8), "n"}, "São João"},
      {"upper-case touches a..z only, accents replaced after it stay lower",
       {1, 16, Fill::kBlanks, Item("NOME").Upper().NoAccents(), "n"}, "SaO JOaO D AVILA"},
      {"accents replaced before upper-casing",
       {1, 16, Fill::kBlanks, Item("NOME").NoAccents().Upper(), "n"}, "SAO JOAO D AVILA"},
      {"amount in cents, half a cent rounds up", {1, 15, Fill::kZeros, Item("VALOR").Amount(15), "v"}, "000000000123457"},
      {"a negative amount keeps its sign and overflows", {1, 6, Fill::kZeros, remessa::Run(&OneRowContext::negativo).Cents(6), "v"}, "-000150"},
      {"characters 6 to 8", {1, 3, Fill::kBlanks, Literal("01310100").Chars(6, 8), "c"}, "100"},
      {"a literal zero-filled", {1, 5, Fill::kZeros, Literal("7"), "l"}, "00007"},
  };
  for (const Case& c : cases) {
    const Record record{"case", c.field.width, {c.field}};
    EXPECT_EQ(RenderRecord(record, context), c.want) << c.why;
  }
}

TEST(FatorVencimento, RestartsAtOneThousandAfterTenThousandDays) {
  using platform::sys::EncodeDate;
  struct Case {
    int year, month, day;
    int want;
    const char* why;
  };
  // Past the restart, the factor is the days since the base date less 9000: 15/12/2026 is day
  // 10661, giving 1661.
  const Case cases[] = {
      {1997, 10, 8, 1, "the day after the base date"},
      {2000, 7, 3, 1000, "the thousandth day"},
      {2025, 2, 21, 9999, "the last day of the first cycle"},
      {2025, 2, 22, 1000, "ten thousand days: the factor restarts"},
      {2026, 12, 15, 1661, "a boleto due today"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatorVencimento(EncodeDate(c.year, c.month, c.day)), c.want) << c.why;
  }
}

}  // namespace
}  // namespace kelto::remessa

namespace kelto::remessa {
namespace {

// An amount becomes the cents the "0" mask writes for it: its 15 significant digits rounded
// half away from zero, even where the binary value lies just below the half (1234.565 is
// 1234.56499999...). Checked by hand at the halves, then against the mask over a sweep of
// amounts with every ending of the third decimal.
TEST(EmCentavos, RoundsAsTheMaskWrites) {
  const struct {
    double reais;
    std::int64_t centavos;
  } cases[] = {
      {0.0, 0},          {0.004, 0},          {0.005, 1},          {1234.565, 123457},
      {-1234.565, -123457}, {0.1 + 0.2, 30},  {8450.90, 845090},   {1.015, 102},
      {2.675, 268},      {-0.005, -1},        {9999999999.995, 1000000000000},
      {123456789012.345, 12345678901235},
  };
  for (const auto& c : cases) EXPECT_EQ(EmCentavos(c.reais).valor, c.centavos) << c.reais;

  // A step of 7 shares no factor with 10, so each ending of the third decimal turns up between
  // -2000 and 2000 reais.
  for (std::int64_t milesimos = -2000000; milesimos <= 2000000; milesimos += 7) {
    // The remainder adds a fourth decimal of 0, 1 or 2. In C++ it takes the sign of milesimos, so
    // negative amounts also move away from zero. ASSERT ends the sweep at the first mismatch.
    const double reais = static_cast<double>(milesimos) / 1000 + 0.0001 * static_cast<double>(milesimos % 3);
    ASSERT_EQ(EmCentavos(reais).valor, platform::sys::StrToInt64(platform::sys::FormatFloat("0", reais * 100)))
        << reais;
  }
}

}  // namespace
}  // namespace kelto::remessa
