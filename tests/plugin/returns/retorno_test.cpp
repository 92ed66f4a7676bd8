// The pieces of the return run that every parser reads lines with: fields by character
// position, amounts with two implied decimals, DDMMAAAA dates.
#include "plugin/returns/retorno.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"

namespace kelto::retorno {
namespace {

TEST(LinhaRetorno, FieldsAreCountedInCharactersAndEndWithTheLine) {
  const LinhaRetorno linha("001JOSÉ ÇÃO  0042");
  struct Case {
    int pos, largura;
    const char* bruto;
    const char* texto;
    const char* why;
  };
  const Case cases[] = {
      {1, 3, "001", "001", "plain start"},
      {4, 6, "JOSÉ Ç", "JOSÉ Ç", "accented letters are one character each"},
      {9, 6, "ÇÃO  0", "ÇÃO  0", "a field starting after accented letters"},
      {11, 4, "O  0", "O  0", "inner spaces stay"},
      {12, 3, "  0", "0", "leading spaces trimmed"},
      {14, 8, "0042", "0042", "a field running past the end takes what is there"},
      {18, 2, "", "", "a field after the end is empty"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linha.Bruto(c.pos, c.largura), c.bruto) << c.why;
    EXPECT_EQ(linha.Texto(c.pos, c.largura), c.texto) << c.why;
  }
}

TEST(Valor, ReadsTwoImpliedDecimals) {
  struct Case {
    const char* texto;
    double valor;
  };
  const Case cases[] = {
      {"000000000012345", 123.45},
      {"000000001248000", 12480.0},
      {"  12345 ", 123.45},  // surrounding spaces are allowed by the number reading
      {"000000000000000", 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Valor(c.texto), c.valor) << c.texto;
  for (const char* refused : {"", "               ", "0000000ABC12345", "12.345"}) {
    EXPECT_THROW(Valor(refused), platform::ConversionError) << '"' << refused << '"';
  }
}

TEST(Data, ReadsDdmmaaaaAndRefusesDaysThatDoNotExist) {
  EXPECT_EQ(platform::sys::DateToStr(Data("15122026")), "15/12/2026");
  EXPECT_EQ(platform::sys::DateToStr(Data("29022024")), "29/02/2024");
  for (const char* refused : {"31022026", "00000000", "", "1512"}) {
    EXPECT_THROW(Data(refused), platform::ConversionError) << '"' << refused << '"';
  }
}

TEST(DataOuNada, ZerosAndNonDatesGiveNothing) {
  struct Case {
    const char* texto;
    std::optional<std::string> data;
  };
  const Case cases[] = {
      {"18122026", "18/12/2026"},
      {"00000000", std::nullopt},
      {"31022026", std::nullopt},
      {"", std::nullopt},
      {"AB122026", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto data = DataOuNada(c.texto);
    EXPECT_EQ(data ? std::optional<std::string>(platform::sys::DateToStr(*data)) : std::nullopt, c.data) << c.texto;
  }
}

}  // namespace
}  // namespace kelto::retorno
