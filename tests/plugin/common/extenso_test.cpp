// Amounts in words: group words, the joiners between groups, rounding to cents, the
// unit name, the currency names and the Value/Text pair.
#include "plugin/common/extenso.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kelto {
namespace {

// Tables pair an amount with its exact Portuguese words, and ExpectWords runs each table through a
// TExtenso with its initial currency names. The tables go from a single group of three digits, to
// the joiners between groups, to the limits and the rounding of cents. The remaining tests cover
// the names: GetExtensoFmt takes them as arguments, while an object keeps its own and rebuilds
// Text when its value or its names change.
struct Case { double amount; std::string_view want, why; };

// Takes a pointer pair so that tables of different lengths share it. The check does not stop the
// loop, so one run reports every wrong row with its reason.
void ExpectWords(const Case* begin, const Case* end) {
  const TExtenso extenso;
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(extenso.GetExtenso(c->amount), c->want) << c->why;
}

TEST(TExtenso, GroupWords) {
  // Amounts below 1,000 fill one group, so no joiner between groups can hide an error here.
  // Hundreds, tens and units are joined by "e", but 11 to 19 are single words: 115 is "cento e
  // quinze", not three parts.
  const Case cases[] = {
      {1, "um real", "singular unit"},
      {2, "dois reais", "plural from 2"},
      {3, "três reais", "accented unit word"},
      {10, "dez reais", "tens alone"},
      {11, "onze reais", "ten plus digit"},
      {14, "quatorze reais", "ten plus digit"},
      {17, "dezessete reais", "ten plus digit"},
      {20, "vinte reais", "tens alone"},
      {21, "vinte e um reais", "tens and units joined by e"},
      {100, "cem reais", "exactly one hundred"},
      {101, "cento e um reais", "cento, not cem, above 100"},
      {110, "cento e dez reais", "ten after cento"},
      {115, "cento e quinze reais", "ten plus digit after cento"},
      {200, "duzentos reais", "hundreds alone"},
      {999, "novecentos e noventa e nove reais", "all three words"},
  };
  ExpectWords(std::begin(cases), std::end(cases));
}

TEST(TExtenso, JoinersBetweenGroups) {
  // A group is preceded by "e" when it is at most 100 or a multiple of 100 and no lower group
  // follows; otherwise by a comma. So 1,100,000,000 gives "um bilhão e cem milhões", but one more
  // real turns that "e" into a comma, and the "e" moves before the final "um". The "de" before the
  // unit name needs thousands and units that are both zero: 1,000,000 takes it, 1,500,000 does
  // not.
  const Case cases[] = {
      {1000, "um mil reais", "one thousand keeps its um"},
      {1100, "um mil e cem reais", "e before a round hundred"},
      {1200, "um mil e duzentos reais", "e before a multiple of 100"},
      {1101, "um mil, cento e um reais", "comma before a group above 100 that is not round"},
      {1234.56, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos", "the full example"},
      {101000, "cento e um mil reais", "a worded thousands group"},
      {100100, "cem mil e cem reais", "cem twice, e between"},
      {1000000, "um milhão de reais", "whole million takes de"},
      {2000000, "dois milhões de reais", "plural million"},
      {1000000.50, "um milhão de reais e cinquenta centavos", "de also when cents follow"},
      {1500000, "um milhão e quinhentos mil reais", "e before round hundreds of thousands"},
      {1002000, "um milhão e dois mil reais", "e before thousands below 100"},
      {1101000, "um milhão, cento e um mil reais", "comma before thousands above 100, not round"},
      {1000005, "um milhão e cinco reais", "no thousands: straight to the units with e"},
      {1001001, "um milhão, um mil e um reais", "thousands and units both present: comma after millions"},
      {2000000000, "dois bilhões de reais", "whole billions take de"},
      {1000000001, "um bilhão e um reais", "billions then units only"},
      {1000001000, "um bilhão e um mil reais", "billions then thousands only"},
      {1001000000, "um bilhão e um milhão de reais", "billions then whole millions: e, then de"},
      {1002000000, "um bilhão e dois milhões de reais", "plural millions after billions"},
      {1100000000, "um bilhão e cem milhões de reais", "round hundred of millions: e"},
      {1101000000, "um bilhão, cento e um milhões de reais", "millions above 100, not round: comma"},
      {1100000001, "um bilhão, cem milhões e um reais", "round millions but units follow: comma"},
      {999999999999.99,
       "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e noventa e nove mil, "
       "novecentos e noventa e nove reais e noventa e nove centavos",
       "the largest amount worded"},
  };
  ExpectWords(std::begin(cases), std::end(cases));
}

TEST(TExtenso, CentsAndLimits) {
  // Words exist from one cent up to, but not including, 10^12. Zero and amounts beyond the limit
  // both give an empty text, so the text alone does not tell them apart.
  const Case cases[] = {
      {1.50, "um real e cinquenta centavos", "unit and cents"},
      {0.01, "um centavo", "one cent alone, singular"},
      {0.99, "noventa e nove centavos", "cents alone, no unit name below 1"},
      {0.10, "dez centavos", "tens of cents"},
      {0, "", "zero is empty"},
      {1e12, "", "10^12 is out of range"},
      {5e12, "", "beyond 10^12"},
  };
  ExpectWords(std::begin(cases), std::end(cases));
}

// The words come from the amount rounded half away from zero as the number masks round it;
// the unit name comes from the amount before rounding.
TEST(TExtenso, RoundingToCents) {
  // The double nearest 1.005 is slightly smaller, and multiplying it by 100 gives about
  // 100.49999999999999, which plain rounding would turn into 100 and lose the cent. The unit name
  // follows a separate path: 0.995 is worded as 1.00, giving "um", but is itself below 1 and so
  // gets no "real". A change that rounds once at the start would alter the 0.995 and 1.995 rows.
  const Case cases[] = {
      {1.005, "um real e um centavo", "1,005 rounds up although its double lies just below"},
      {2.675, "dois reais e sessenta e oito centavos", "same for 2,675"},
      {0.125, "treze centavos", "an exact half rounds away from zero"},
      {1.994, "um real e noventa e nove centavos", "below the half: down"},
      {0.005, "um centavo", "half a cent rounds to one cent"},
      {0.004, "", "rounds to nothing: no words at all"},
      {0.995, "um", "words of 1,00, but the amount is below 1: no unit name"},
      {1.995, "dois real", "words of 2,00, but the amount is below 2: singular"},
      {999.995, "um mil reais", "the carry runs into the thousands"},
      // Computed amounts round like the figures printed beside them: 1,005 x 7 is 7,035
      // (its double 7,034999999999999...) and shows as 7,04, so its words say 4 centavos.
      {1.005 * 7, "sete reais e quatro centavos", "a computed 7,035 rounds as its figures do"},
      {1.005 * 3, "três reais e dois centavos", "a computed 3,015 rounds as its figures do"},
  };
  ExpectWords(std::begin(cases), std::end(cases));
}

TEST(TExtenso, GetExtensoFmtUsesTheGivenNames) {
  // Units and cents choose singular or plural independently: 2.01 has a plural unit with a
  // singular cent, and 1.02 the reverse. The call is static, so no object's currency plays a part.
  EXPECT_EQ(TExtenso::GetExtensoFmt(2.01, "dólar", "dólares", "cent", "cents"), "dois dólares e um cent");
  EXPECT_EQ(TExtenso::GetExtensoFmt(1.02, "dólar", "dólares", "cent", "cents"), "um dólar e dois cents");
  EXPECT_EQ(TExtenso::GetExtensoFmt(3, "", "", "", ""), "três ") << "empty unit name still takes its space";
}

TEST(TExtenso, StartsWithRealsAndNoText) {
  const TExtenso extenso;
  EXPECT_EQ(extenso.Value(), 0.0);
  EXPECT_EQ(extenso.Text(), "");
  const std::array<std::string, 4> want{"real", "reais", "centavo", "centavos"};
  EXPECT_EQ(extenso.Currency(), want);
}

TEST(TExtenso, ValueRecomputesText) {
  TExtenso extenso;
  extenso.SetValue(1.5);
  // Exact comparison works because 1.5 has an exact binary form; the value is kept as given.
  EXPECT_EQ(extenso.Value(), 1.5);
  EXPECT_EQ(extenso.Text(), "um real e cinquenta centavos");
  extenso.SetValue(2);
  EXPECT_EQ(extenso.Text(), "dois reais");
  extenso.SetValue(0);
  EXPECT_EQ(extenso.Text(), "") << "back to zero";
}

TEST(TExtenso, CurrencyCopiesUpToFourNamesAndRecomputes) {
  TExtenso extenso;
  // The value is set once, before any names, so each later change of Text comes from SetCurrency
  // alone.
  extenso.SetValue(2.5);
  const std::vector<std::string> two{"dólar", "dólares"};
  // Names are filled from the first position and only as many as were given: two replace the
  // unit's singular and plural and leave "centavo" and "centavos" in place.
  extenso.SetCurrency(two);
  EXPECT_EQ(extenso.Text(), "dois dólares e cinquenta centavos") << "two names given: the fraction names stay";

  const std::vector<std::string> five{"euro", "euros", "cêntimo", "cêntimos", "ignored"};
  extenso.SetCurrency(five);
  const std::array<std::string, 4> want{"euro", "euros", "cêntimo", "cêntimos"};
  EXPECT_EQ(extenso.Currency(), want) << "only the first four are taken";
  EXPECT_EQ(extenso.Text(), "dois euros e cinquenta cêntimos");
  EXPECT_EQ(extenso.GetExtenso(1.01), "um euro e um cêntimo") << "GetExtenso follows Currency";
}

}  // namespace
}  // namespace kelto
