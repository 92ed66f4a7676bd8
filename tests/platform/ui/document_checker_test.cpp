// CPF and CNPJ checks: valid and invalid numbers, separators, letters, lengths, and the
// rule that writing the same text again keeps the previous result.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/ui/check_cgc.h"
#include "platform/ui/check_cpf.h"

namespace platform::ui {
namespace {

struct Case { std::string_view documento; bool valid; std::string_view why; };

// Each number on a checker of its own, so no case depends on what the previous one left.
template <typename Checker, std::size_t N>
void ExpectResults(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    Checker checker;
    checker.SetDocumento(c.documento);
    EXPECT_EQ(checker.Valid(), c.valid) << '"' << c.documento << "\": " << c.why;
    EXPECT_EQ(checker.Documento(), c.documento) << "the number is kept as typed";
  }
}

TEST(TCheckCPF, Numbers) {
  const Case cases[] = {
      {"529.982.247-25", true, "known valid, with separators"},
      {"52998224725", true, "same number, digits only"},
      {" 529 982 247 25 ", true, "spaces anywhere are allowed"},
      {"529.982.247-24", false, "second check digit wrong"},
      {"529.982.247-35", false, "first check digit wrong"},
      {"123.456.789-09", true, "known valid"},
      {"100.000.001-08", true, "first sum leaves remainder 10, which gives check digit 0"},
      {"111.111.111-11", true, "one repeated digit is not refused"},
      {"000.000.000-00", true, "all zeros pass the check digits"},
      {"529.982.247-2", false, "ten digits"},
      {"5299822472500", false, "thirteen digits"},
      {"11.222.333/0001-81", false, "a CNPJ: 14 digits and a slash"},
      {"529.982.247/25", false, "slash is not a CPF separator"},
      {"529.982.247-25a", false, "a letter at the end, digits would pass"},
      {"a529.982.247-25", false, "a letter at the start"},
      {"529,982,247-25", false, "comma is not a separator"},
      {"529.982.247\t25", false, "a tab is not a space"},
      {"529.982.247–25", false, "en dash is not the hyphen"},
      {"", true, "empty"},
      {"   ", true, "spaces only"},
      {"..-.", true, "separators only"},
      {"x", false, "a letter alone, even without digits"},
  };
  ExpectResults<TCheckCPF>(cases);
}

TEST(TCheckCGC, Numbers) {
  const Case cases[] = {
      {"11.222.333/0001-81", true, "known valid, with separators"},
      {"11222333000181", true, "digits only"},
      {"11 222 333 0001 81", true, "spaces allowed"},
      {"11.444.777/0001-61", true, "known valid"},
      {"45.997.418/0001-53", true, "known valid"},
      {"00000000000000", true, "fourteen zeros"},
      {"11.111.111/1111-11", false, "repeated digits that do not match the check digits"},
      {"11.222.333/0001-80", false, "second check digit wrong"},
      {"11.222.333/0001-91", false, "first check digit wrong"},
      // 0 is the second digit computed over the 13th digit as typed (9), so only the
      // first comparison can refuse this number.
      {"11.222.333/0001-90", false, "thirteenth digit wrong, fourteenth consistent with it"},
      {"11.222.333/0001-8", false, "thirteen digits"},
      {"011.222.333/0001-81", false, "fifteen digits"},
      {"529.982.247-25", false, "a CPF: eleven digits"},
      {"11.222.333/0001-81X", false, "a letter at the end: fifteen characters"},
      {"11.222.333\\0001-81", false, "backslash is not a separator"},
      {"11.222.333/0001\u201381", false, "en dash is not the hyphen"},
      {"", true, "empty"},
      {"  ", true, "spaces only"},
      {"../-", true, "separators only"},
  };
  ExpectResults<TCheckCGC>(cases);
}

// Alphanumeric CNPJ: every character weighs its ASCII code minus 48 (A = 17, Z = 42), the
// same weights and modulo 11 as the numeric CNPJ. Check digits worked out by hand:
//   12ABC34501DE: 1·5+2·4+17·3+18·2+19·9+3·8+4·7+5·6+0·5+1·4+20·3+21·2 = 459, 459 mod 11 = 8,
//     first digit 11-8 = 3; 1·6+2·5+17·4+18·3+19·2+3·9+4·8+5·7+0·6+1·5+20·4+21·3+3·2 = 424,
//     424 mod 11 = 6, second digit 5: 12ABC34501DE35 (the Receita Federal's own example).
//   AAAAAAAAAAAA: 17·58 = 986, mod 11 = 7, first 4; 17·62 + 4·2 = 1062, mod 11 = 6, second 5.
//   11222333000A: 5+4+6+4+18+24+21+18+0+0+0+17·2 = 134, mod 11 = 2, first 9;
//     6+5+8+6+4+27+24+21+0+0+0+17·3+9·2 = 170, mod 11 = 5, second 6.
TEST(TCheckCGC, AlphanumericNumbers) {
  const Case cases[] = {
      {"12.ABC.345/01DE-35", true, "the Receita Federal's example, with the usual separators"},
      {"12ABC34501DE35", true, "the same without separators"},
      {" 12 ABC 345 01DE 35 ", true, "spaces allowed as in the numeric form"},
      {"AA.AAA.AAA/AAAA-45", true, "letters only in the body"},
      {"11.222.333/000A-96", true, "a letter in the branch part of a numeric root"},
      {"12.ABC.345/01DE-36", false, "second check digit wrong"},
      {"12.ABC.345/01DE-45", false, "first check digit wrong"},
      {"12.ABC.345/01DF-35", false, "one letter of the body changed"},
      {"12.abc.345/01de-35", false, "lower-case letters are not a CNPJ's"},
      {"12.ABC.345/01DE-3A", false, "a letter in a check digit's place"},
      {"12.ABC.345/01DE-A5", false, "a letter in the first check digit's place"},
      {"12.ABC.345/01DE-3", false, "thirteen characters"},
      {"12.ABC.345/01DEX-35", false, "fifteen characters"},
      {"12.ÁBC.345/01DE-35", false, "an accented letter is refused by the screen"},
      {"ABC", false, "letters alone are not an empty number"},
  };
  ExpectResults<TCheckCGC>(cases);
}

// A CPF stays numeric: the letters the CNPJ now takes are still refused there.
TEST(TCheckCPF, LettersStayRefused) {
  const Case cases[] = {
      {"52998224725", true, "numeric CPF keeps its result"},
      {"5299822472A", false, "a letter where a check digit goes"},
      {"A2998224725", false, "a letter in the body"},
  };
  ExpectResults<TCheckCPF>(cases);
}

TEST(DocumentChecker, StartsEmptyAndValid) {
  const TCheckCPF cpf;
  const TCheckCGC cgc;
  EXPECT_TRUE(cpf.Valid());
  EXPECT_EQ(cpf.Documento(), "");
  EXPECT_TRUE(cgc.Valid());
  EXPECT_EQ(cgc.Documento(), "");
}

// A result set without a check stands until a different text is written, so a rewrite
// of the same text can be told apart from a new check.
TEST(DocumentChecker, SameTextIsNotCheckedAgain) {
  TCheckCPF cpf;
  cpf.SetDocumento("529.982.247-25");
  ASSERT_TRUE(cpf.Valid());
  cpf.SetValid(false);
  cpf.SetDocumento("529.982.247-25");
  EXPECT_FALSE(cpf.Valid()) << "same text: the stored result stays";
  cpf.SetDocumento("52998224725");
  EXPECT_TRUE(cpf.Valid()) << "same digits written differently is a different text: checked";

  TCheckCGC cgc;
  cgc.SetValid(false);
  cgc.SetDocumento("");
  EXPECT_FALSE(cgc.Valid()) << "empty equals the initial text: no check";
  cgc.SetDocumento(" ");
  EXPECT_TRUE(cgc.Valid()) << "a space is a different text: checked, and it passes";
}

TEST(DocumentChecker, EachWriteReplacesThePreviousResult) {
  TCheckCGC cgc;
  cgc.SetDocumento("11.222.333/0001-80");
  EXPECT_FALSE(cgc.Valid());
  cgc.SetDocumento("11.222.333/0001-81");
  EXPECT_TRUE(cgc.Valid()) << "a valid number after an invalid one";
  cgc.SetDocumento("11.222.333/0001-8a");
  EXPECT_FALSE(cgc.Valid()) << "an invalid one after a valid one";
}

}  // namespace
}  // namespace platform::ui
