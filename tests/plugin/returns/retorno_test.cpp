// The pieces of the return run that every parser reads lines with: the file's lines and
// their count, fields by character position, amounts with two implied decimals, DDMMAAAA
// dates.
#include "plugin/returns/retorno.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/text_file.h"
#include "tests/support/temp_directory.h"

namespace kelto::retorno {
namespace {

// Checks how a return file is read, from its bytes to typed values. The tests build lines in
// memory or put files in a fresh directory, let an ArquivoRetorno fill a LinhaRetorno, and cut
// fields from it by a 1-based position and a width. Line splitting and counting are compared with
// the platform's own reader. The last tests turn field text into amounts and dates, where bad
// input either throws a ConversionError or, through DataOuNada, gives nothing.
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

// A file in a fresh directory holding `bytes` as they are.
class ArquivoRetornoTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& bytes) {
    const std::string path = (dir_.path() / ("f" + std::to_string(++files_))).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned; binary mode keeps CR, LF and Ctrl-Z as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  kelto::testing::TempDirectory dir_;
  int files_ = 0;
};

TEST_F(ArquivoRetornoTest, LinesKeepTheFilesBytesAndGiveFieldsAsUtf8) {
  // 0xC9 0xC7 0xC3 are "ÉÇÃ" in Windows-1252; 0x81 is a byte the code page leaves undefined.
  ArquivoRetorno arquivo(Put("001JOS\xC9 \xC7\xC3O  0042\x81Z\r\n"));
  LinhaRetorno linha;
  ASSERT_TRUE(arquivo.Ler(linha));
  EXPECT_EQ(linha.bytes().size(), 19u) << "one byte per character, line end dropped";
  EXPECT_EQ(linha.Bytes(4, 4), "JOS\xC9");
  EXPECT_EQ(linha.Bruto(4, 6), "JOSÉ Ç");
  EXPECT_EQ(linha.Texto(8, 6), "ÇÃO") << "trimmed, as UTF-8";
  // The trim comes before the limit: positions 4 to 13 hold "JOSÉ ÇÃO" and two spaces, and the cut
  // to five characters then leaves a trailing space that is not trimmed again.
  EXPECT_EQ(linha.Texto(4, 10, 5), "JOSÉ ") << "trimmed, then its first 5 characters, as a column 5 wide keeps them";
  EXPECT_EQ(linha.Texto(4, 10, 20), "JOSÉ ÇÃO") << "a limit past the text cuts nothing";
  EXPECT_EQ(linha.Bruto(18, 2), "\u0081Z") << "an undefined byte keeps its value as a character";
  EXPECT_FALSE(arquivo.Ler(linha));
  // A read that finds no more lines also empties the line, so the last record's fields are not
  // left behind in it.
  EXPECT_EQ(linha.bytes(), "");
}

TEST_F(ArquivoRetornoTest, CountsAndSplitsLinesAsTheTextFileReaderDoes) {
  // The run counts the lines with a scan of the bytes and reads them without decoding; both
  // must agree with the platform's reader, which the rest of the system reads files with.
  const std::string block(64 * 1024 - 1, 'x');  // its CR ends the reader's first block, the LF starts the next
  struct Case {
    const char* why;
    std::string bytes;
    int lines;
  };
  // "\x1A" stands apart from the text after it because a hex escape takes in the hex digits that
  // follow, so an A, B or C would become part of it. In the last case two blocks of 65535 and one
  // CR LF make 131072 bytes, which puts the Ctrl-Z first in the third 64 KiB.
  const Case cases[] = {
      {"empty file", "", 0},
      {"one line with its end", "A\r\n", 1},
      {"a last line without an end", "A\r\nB", 2},
      {"bare LF", "A\nB\n", 2},
      {"empty lines count", "\r\n\r\nA\r\n", 3},
      {"a lone CR at the very end", "A\r\nB\r", 2},
      {"a CR inside a line stays", "A\rB\r\n", 1},
      {"Ctrl-Z first", "\x1A" "A\r\n", 0},
      {"Ctrl-Z after a line end", "A\r\n\x1A" "B\r\nC\r\n", 1},
      {"Ctrl-Z inside a line ends it", "A\r\nB\x1A" "C\r\n", 2},
      {"accented bytes", "\xC7\xC3O\r\n\x81\r\n", 2},
      {"CR LF across a block edge", block + "\r\nB\r\n", 2},
      {"Ctrl-Z in a later block", block + "\r\n" + block + "\x1A" "Z\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = Put(c.bytes);
    const std::vector<std::string> expected = platform::sys::ReadAllLines(path);
    // Checks the reference against the hand-written count first; the assertion also ends the test
    // before expected[0] could be read from an empty vector.
    ASSERT_EQ(static_cast<int>(expected.size()), c.lines) << "the case itself";

    ArquivoRetorno arquivo(path);
    LinhaRetorno linha;
    if (c.lines > 0) {
      ASSERT_TRUE(arquivo.Ler(linha));
      EXPECT_EQ(linha.Bruto(1, 1 << 20), expected[0]);
    }
    EXPECT_EQ(arquivo.ContarLinhas(), c.lines) << "counted after a line was read, the count is the whole file's";
    // Goes on from the second line, since the first was read before the count; this passes only if
    // counting leaves the reading position where it was.
    for (std::size_t k = 1; k < expected.size(); ++k) {
      ASSERT_TRUE(arquivo.Ler(linha)) << "line " << k + 1;
      EXPECT_EQ(linha.Bruto(1, 1 << 20), expected[k]) << "line " << k + 1;
    }
    EXPECT_FALSE(arquivo.Ler(linha));
  }
}

TEST_F(ArquivoRetornoTest, AFileThatCannotBeOpenedIsAFileErrorNamingIt) {
  const std::string path = (dir_.path() / "missing.ret").string();
  try {
    ArquivoRetorno arquivo(path);
    ADD_FAILURE() << "opened";
  } catch (const platform::FileError& e) {
    EXPECT_EQ(e.path(), path);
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
  // Spaces around digits are accepted, but a field of spaces alone is refused, and so is a written
  // decimal point, since the last two digits already are the decimals.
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
    // Both branches have the same optional type, so a missing date compares equal to nullopt;
    // 31022026, 00000000 and the empty text, which make Data throw, must arrive here as nothing.
    EXPECT_EQ(data ? std::optional<std::string>(platform::sys::DateToStr(*data)) : std::nullopt, c.data) << c.texto;
  }
}

}  // namespace
}  // namespace kelto::retorno
