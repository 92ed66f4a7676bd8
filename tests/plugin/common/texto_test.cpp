// Text helpers of the bank files: digits, zero fill, blanks, trims, right alignment,
// transliteration, character replacement, month names and date-time parts.
#include "plugin/common/texto.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/sys/utf8.h"

namespace kelto {

// Readable failures for the date-time parts ("2024-02-29 13:45:30.250").
void PrintTo(const Data_Hora_Decomposta& p, std::ostream* os) {
  *os << p.Ano << '-' << p.Mes << '-' << p.Dia << ' ' << p.Hora << ':' << p.Minuto << ':' << p.Segundo << '.'
      << p.Milissegundo;
}

namespace {

using platform::sys::CharLength;
using platform::sys::EncodeUtf8;

// Dropping works on whole characters: in the last row ², ³, ¹ and ٣ take two UTF-8 bytes each, and
// none of those bytes lies in 0x30 to 0x39, so only the ASCII 7 is left.
TEST(Apenas_Digitos, KeepsOnlyAsciiDigitsInOrder) {
  struct Case { std::string_view texto, want, why; };
  const Case cases[] = {
      {"12.345.678/0001-95", "12345678000195", "CNPJ with dots, slash and dash"},
      {"", "", "empty stays empty"},
      {"abc def", "", "no digit at all"},
      {" 0a1b2 ", "012", "leading zero kept, letters and spaces dropped"},
      {"R$ 1.234,56", "123456", "money text"},
      {"²³¹ ٣ 7", "7", "superscripts and other scripts' digits are not 0..9"},
  };
  // EXPECT_EQ goes on after a failure, so one run reports each broken row with its reason.
  for (const Case& c : cases) EXPECT_EQ(Apenas_Digitos(c.texto), c.want) << c.why;
}

// Unlike Apenas_Digitos, this one keeps A to Z and raises a to z. Á is dropped, not turned into A,
// so the order of the helpers matters: " 12 ÁBC " gives "12BC" here, but "12ABC" if
// Texto_Sem_Acentos runs first.
TEST(Caracteres_Do_Documento, KeepsDigitsAndTheLettersOfAnAlphanumericCnpj) {
  struct Case { std::string_view texto, want, why; };
  const Case cases[] = {
      {"12.345.678/0001-95", "12345678000195", "numeric CNPJ: the same as its digits"},
      {"529.982.247-25", "52998224725", "CPF: the same as its digits"},
      {"12.ABC.345/01DE-35", "12ABC34501DE35", "alphanumeric CNPJ keeps its letters in place"},
      {"12.abc.345/01de-35", "12ABC34501DE35", "lower case comes out upper case"},
      {" 12 ÁBC ", "12BC", "an accented letter is not one of the CNPJ's letters"},
      {"", "", "empty stays empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(Caracteres_Do_Documento(c.texto), c.want) << c.why;
}

// The width is a minimum, never a limit. "00123456789" loses its two zeros and leaves nine digits:
// more than 8, so no fill, and six zeros in front for 15. The 38-digit row rules out going through
// an integer type, which would overflow. A caller with a fixed-width field must check the length
// itself.
TEST(Digitos_Com_Zeros, FillsToWidthAndNeverCuts) {
  struct Case { std::string_view texto, want8, want15, why; };
  const Case cases[] = {
      {"1.234-5", "00012345", "000000000012345", "separators dropped, left zero fill"},
      {"", "00000000", "000000000000000", "empty text gives all zeros"},
      {"sem digitos", "00000000", "000000000000000", "text without digits gives all zeros"},
      {"123", "00000123", "000000000000123", "short number"},
      {"0012", "00000012", "000000000000012", "leading zeros vanish into the fill"},
      {"0000", "00000000", "000000000000000", "zero alone"},
      {"12345678", "12345678", "000000012345678", "exactly the 8 width"},
      {"123456789", "123456789", "000000123456789", "one digit past 8 comes out whole"},
      {"00123456789", "123456789", "000000123456789", "read as a number: leading zeros go, digits stay"},
      {"1234567890123456", "1234567890123456", "1234567890123456", "past 15 comes out whole"},
      {"98765432109876543210987654321098765432", "98765432109876543210987654321098765432",
       "98765432109876543210987654321098765432", "far beyond any integer type"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Digitos_Com_Zeros_8(c.texto), c.want8) << c.why;
    EXPECT_EQ(Digitos_Com_Zeros_15(c.texto), c.want15) << c.why;
  }
}

// A negative count turned into std::size_t would ask for an enormous string, so the -4 case holds
// the check for it in place. A caller may therefore pass "width minus length" as it comes.
TEST(Gerar_Espacos, CountOrNothing) {
  EXPECT_EQ(Gerar_Espacos(3), "   ");
  EXPECT_EQ(Gerar_Espacos(1), " ");
  EXPECT_EQ(Gerar_Espacos(0), "") << "zero count";
  EXPECT_EQ(Gerar_Espacos(-4), "") << "negative count";
}

// The count is in characters, not bytes: three ç make 6 bytes, and so do two em dashes.
TEST(Repetir_Caractere, CopiesOneCharacter) {
  struct Case { char32_t caractere; int quantidade; std::string_view want, why; };
  const Case cases[] = {
      {U'*', 4, "****", "ASCII"},
      {U'ç', 3, "ççç", "a two-byte character repeated whole"},
      {U'\u2014', 2, "\u2014\u2014", "a three-byte character (em dash)"},
      {U'-', 0, "", "zero count"},
      {U'-', -2, "", "negative count"},
  };
  for (const Case& c : cases) EXPECT_EQ(Repetir_Caractere(c.caractere, c.quantidade), c.want) << c.why;
}

// Trimming stops at the first character that is not U+0020. A test for white space in general
// would also eat the tabs and break rows two and three. The no-break space is the bytes C2 A0 in
// UTF-8, and neither of them may be cut.
TEST(Aparar_Espacos, TrimsOnlyU0020) {
  struct Case { std::string_view texto, fim, inicio, ambos, why; };
  const Case cases[] = {
      {"   abc  ", "   abc", "abc  ", "abc", "three leading, two trailing"},
      {"\tabc ", "\tabc", "\tabc ", "\tabc", "a leading tab stays"},
      {"abc\t", "abc\t", "abc\t", "abc\t", "a trailing tab stays"},
      {" a b ", " a b", "a b ", "a b", "inner space stays"},
      {"    ", "", "", "", "spaces only"},
      {"", "", "", "", "empty"},
      {"\u00A0x\u00A0", "\u00A0x\u00A0", "\u00A0x\u00A0", "\u00A0x\u00A0", "no-break space is not a space"},
  };
  // The same text goes through the three functions, so a row also shows that Aparar_Espacos gives
  // what trimming one end and then the other would give.
  for (const Case& c : cases) {
    EXPECT_EQ(Aparar_Espacos_Fim(c.texto), c.fim) << c.why;
    EXPECT_EQ(Aparar_Espacos_Inicio(c.texto), c.inicio) << c.why;
    EXPECT_EQ(Aparar_Espacos(c.texto), c.ambos) << c.why;
  }
}

// The fill is the width minus the characters of the text as passed, and only then is the text
// trimmed. " 12 " in 6 gets 6 - 4 = 2 blanks before "12", so the result is 4 characters wide, not
// 6. A caller that needs the full column has to trim first. "ção" is 3 characters but 5 bytes;
// counting bytes would give it no fill in a width of 5.
TEST(Alinhar_Direita, FillComesFromTheUntrimmedLength) {
  struct Case { std::string_view texto; int largura; std::string_view want, why; };
  const Case cases[] = {
      {"12", 6, "    12", "plain fill"},
      {" 12 ", 6, "  12", "own spaces count for the fill, then are trimmed: 4 characters"},
      {"1234567", 6, "1234567", "longer than the width: whole, no fill"},
      {"123456", 6, "123456", "exactly the width"},
      {"ção", 5, "  ção", "length counts characters, not UTF-8 bytes"},
      {"", 3, "   ", "empty text gives the fill alone"},
      {"12", 0, "12", "zero width"},
      {"12", -3, "12", "negative width"},
  };
  for (const Case& c : cases) EXPECT_EQ(Alinhar_Direita(c.texto, c.largura), c.want) << c.why;
}

// The transliteration map written out by code point, one row per source character.
struct MapRow { char32_t source; char replacement; };
// The size must follow the rows. One row too many does not compile, but a size left too large
// compiles and adds rows of U+0000 with a NUL replacement. The replacement is a single char, so no
// source character can grow into two, and since many sources share one replacement the mapping
// cannot be undone.
constexpr std::array<MapRow, 93> kExpectedMap{{
    {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'}, {0x00C4, 'A'}, {0x00C5, 'A'}, {0x00C6, 'A'},
    {0x00A6, 'a'}, {0x00AA, 'a'}, {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E4, 'a'},
    {0x00E5, 'a'}, {0x00E6, 'a'},
    {0x00DF, 'b'},
    {0x00C7, 'C'},
    {0x00A2, 'c'}, {0x00E7, 'c'},
    {0x00D0, 'D'},
    {0x00C8, 'E'}, {0x00C9, 'E'}, {0x00CA, 'E'}, {0x00CB, 'E'},
    {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'},
    {0x0192, 'f'},
    {0x00A1, 'I'}, {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'}, {0x00CF, 'I'},
    {0x00EC, 'i'}, {0x00ED, 'i'}, {0x00EE, 'i'}, {0x00EF, 'i'},
    {0x00D1, 'N'},
    {0x00F1, 'n'},
    {0x00D2, 'O'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'}, {0x00D6, 'O'}, {0x00D8, 'O'},
    {0x00A7, 'o'}, {0x00B0, 'o'}, {0x00BA, 'o'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F5, 'o'},
    {0x00F6, 'o'}, {0x00F8, 'o'},
    {0x0152, 'R'},
    {0x0153, 'S'}, {0x0160, 'S'},
    {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'},
    {0x00B5, 'u'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FB, 'u'},
    {0x00DD, 'Y'}, {0x0178, 'Y'},
    {0x00A5, 'y'}, {0x00FD, 'y'}, {0x00FF, 'y'},
    {0x017D, 'Z'},
    {0x017E, 'z'},
    {0x00B2, '2'},
    {0x00B3, '3'},
    {0x0022, ' '}, {0x0027, ' '}, {0x00A3, ' '}, {0x00A4, ' '}, {0x00A9, ' '}, {0x00AC, ' '}, {0x00B1, ' '},
    {0x00B6, ' '}, {0x00BC, ' '}, {0x00BD, ' '}, {0x00BE, ' '}, {0x00BF, ' '}, {0x00DE, ' '}, {0x00F7, ' '},
    {0x00FE, ' '}, {0x201D, ' '}, {0x2020, ' '}, {0x2021, ' '},
}};

TEST(Texto_Sem_Acentos, EveryMappedCharacterGivesItsOneReplacement) {
  for (const MapRow& row : kExpectedMap) {
    // Between two letters, so a replacement that ate or added a neighbour would show.
    const std::string texto = "x" + EncodeUtf8(row.source) + "y";
    // The std::string around "x" is needed: a bare literal plus a char would be pointer
    // arithmetic, not joining. The cast to unsigned makes the code point print as a number.
    EXPECT_EQ(Texto_Sem_Acentos(texto), std::string("x") + row.replacement + "y")
        << "U+" << std::hex << static_cast<unsigned>(row.source);
  }
}

// These are close neighbours of mapped characters, so folding by range or by Unicode decomposition
// would fail here. They also show that the result may still hold characters outside ASCII.
TEST(Texto_Sem_Acentos, CharactersOutsideTheMapPassUnchanged) {
  struct Case { char32_t caractere; std::string_view why; };
  const Case cases[] = {
      {0x00DC, "Ü"}, {0x00FC, "ü"}, {0x00F0, "ð (Ð is mapped, ð is not)"}, {0x00D7, "×"},
      {0x00AB, "«"}, {0x00BB, "»"}, {0x00AE, "® (© is mapped, ® is not)"}, {0x00B4, "acute accent"},
      {0x00A8, "diaeresis"}, {0x2013, "en dash"}, {0x201C, "left double quotation mark (only the right one is mapped)"},
      {0x2019, "right single quotation mark"}, {0x0161, "š (Š is mapped, š is not)"},
      {0x00B9, "¹ (² and ³ are mapped)"}, {0x00A0, "no-break space"}, {0x00B7, "middle dot"},
  };
  for (const Case& c : cases) {
    const std::string texto = EncodeUtf8(c.caractere);
    EXPECT_EQ(Texto_Sem_Acentos(texto), texto) << c.why;
  }
}

TEST(Texto_Sem_Acentos, AsciiPassesExceptQuotationMarkAndApostrophe) {
  // The loop covers 0x01 to 0x7F; NUL is left out. Control characters such as tab, CR and LF must
  // come out as they went in.
  for (char32_t c = 0x01; c < 0x80; ++c) {
    const std::string texto = EncodeUtf8(c);
    const std::string want = c == U'"' || c == U'\'' ? " " : texto;
    EXPECT_EQ(Texto_Sem_Acentos(texto), want) << "code " << static_cast<unsigned>(c);
  }
}

TEST(Texto_Sem_Acentos, WholeTextsKeepTheirLength) {
  struct Case { std::string_view texto, want, why; };
  const Case cases[] = {
      {"São João", "Sao Joao", "ã becomes a"},
      {"D'Ávila \"Ltda\"", "D Avila  Ltda ", "apostrophe and quotation marks become spaces"},
      {"Rua A \u2013 Centro", "Rua A \u2013 Centro", "en dash stays"},
      {"Müller", "Müller", "ü stays"},
      {"CONCEIÇÃO Nº 5", "CONCEICAO No 5", "upper-case accents and the ordinal sign"},
      {"Œuvre œ ß", "Ruvre S b", "Œ gives R, œ gives S, ß gives b: one for one, never two"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) {
    const std::string got = Texto_Sem_Acentos(c.texto);
    EXPECT_EQ(got, c.want) << c.why;
    // Characters are compared, not bytes: "São João" goes from 10 bytes to 8 but stays at 8
    // characters. Columns aligned by character count therefore keep their places after
    // transliteration.
    EXPECT_EQ(CharLength(got), CharLength(c.texto)) << c.why;
  }
}

// The byte length may change either way: "São Paulo" shrinks from 10 bytes to 9, and "a-b-c" grows
// from 5 to 9. Overwriting bytes in place would not be enough.
TEST(Trocar_Caractere, ReplacesEveryOccurrence) {
  struct Case { std::string_view texto; char32_t antigo, novo; std::string_view want, why; };
  const Case cases[] = {
      {"1.234.567", U'.', U',', "1,234,567", "every occurrence, not just the first"},
      {"São Paulo", U'ã', U'a', "Sao Paulo", "a two-byte character replaced by ASCII"},
      {"a-b-c", U'-', U'\u2014', "a\u2014b\u2014c", "ASCII replaced by a three-byte character"},
      {"abc", U'x', U'y', "abc", "absent character: text unchanged"},
      {"", U'a', U'b', "", "empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trocar_Caractere(c.texto, c.antigo, c.novo), c.want) << c.why;
}

TEST(Nome_Mes, TwelveNames) {
  const std::string_view want[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  // Months count from 1 and the table from 0, hence mes - 1. int{mes} makes the failure text show
  // a number; a std::uint8_t would print as a character.
  for (std::uint8_t mes = 1; mes <= 12; ++mes) EXPECT_EQ(Nome_Mes(mes), want[mes - 1]) << int{mes};
  // The escape pins the single code point U+00E7, whatever the encoding or normal form of the
  // literal in the table above.
  EXPECT_EQ(Nome_Mes(3), "Mar\u00E7o") << "March carries the cedilla";
}

// The whole part counts days from 30 December 1899 and the fraction is the time of day: 2.5 is two
// days later, at half a day, so 1 January 1900 at 12:00.
TEST(Decompor_Data_Hora, SplitsDateAndTime) {
  struct Case { double dias; Data_Hora_Decomposta want; std::string_view why; };
  // One second as a fraction of a day. 13:45:30.25 is 49530.25 seconds, so about 0.5733 of a day.
  const double kSecond = 1.0 / 86400.0;
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0, 0}, "the epoch"},
      {2.5, {1900, 1, 1, 12, 0, 0, 0}, "noon of 1 January 1900"},
      {45351.0 + (13 * 3600 + 45 * 60 + 30.25) * kSecond, {2024, 2, 29, 13, 45, 30, 250}, "leap day with milliseconds"},
      {45000.0 + 86399.999 * kSecond, {2023, 3, 15, 23, 59, 59, 999}, "last millisecond of the day"},
      {45000.0 + 86399.9997 * kSecond, {2023, 3, 16, 0, 0, 0, 0}, "rounds up to midnight of the next day"},
  };
  // Rounding to the millisecond has to come before the split. 86399.9997 seconds round to
  // 86400.000, which carries into the next day; splitting first would leave 23:59:59 with 1000
  // milliseconds. 86399.999 needs no carry and stays on its day.
  for (const Case& c : cases) EXPECT_EQ(Decompor_Data_Hora(platform::sys::DateTime(c.dias)), c.want) << c.why;
}

}  // namespace
}  // namespace kelto
