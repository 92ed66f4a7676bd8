#include "platform/sys/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace platform::sys {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh directory per test, with byte-exact helpers to put files there and look at them.
class TextFile : public ::testing::Test {
 protected:

  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  std::string Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }

  std::string Bytes(const std::string& path) const { return kelto::testing::ReadBytes(path); }

  kelto::testing::TempDirectory temp_;
  std::string dir_ = temp_.path().string();
};

TEST_F(TextFile, WriterWritesWindows1252LinesEndedByCrLf) {
  const std::string path = PathOf("PG2202.REM");
  TextFileWriter file(path, kCreateNew);
  file.WriteLine("JOSÉ MÜLLER");
  file.WriteLine("");  // an empty line is just its CR LF
  file.WriteLine("São João → Ł");
  file.Write("NO END");
  file.Close();
  EXPECT_EQ(Bytes(path), "JOS\xC9 M\xDCLLER\r\n\r\nS\xE3o Jo\xE3o ? ?\r\nNO END");
}

TEST_F(TextFile, CreateNewRefusesAnExistingFileAndLeavesItUntouched) {
  const std::string path = Put("PG2202.REM", "EARLIER FILE\r\n");
  try {
    TextFileWriter file(path, kCreateNew);
    ADD_FAILURE() << "opened an existing file";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_THAT(e.what(), HasSubstr("create"));
    EXPECT_THAT(e.what(), HasSubstr(path));
  }
  EXPECT_EQ(Bytes(path), "EARLIER FILE\r\n");
}

TEST_F(TextFile, CreateOrTruncateReplacesAnExistingFile) {
  const std::string path = Put("Dup.txt", "A MUCH LONGER EARLIER CONTENT\r\n");
  TextFileWriter file(path, kCreateOrTruncate);
  file.WriteLine("NEW");
  file.Close();
  EXPECT_EQ(Bytes(path), "NEW\r\n");
}

TEST_F(TextFile, WriterFailures) {
  // A folder that does not exist.
  EXPECT_THROW(TextFileWriter(PathOf("missing/PG.REM"), kCreateNew), FileError);

  // Writing after Close.
  TextFileWriter closed(PathOf("closed.txt"), kCreateNew);
  closed.Close();
  closed.Close();  // a second Close does nothing
  EXPECT_THROW(closed.WriteLine("LATE"), FileError);
}

TEST_F(TextFile, CloseReportsAFullDisk) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  TextFileWriter file("/dev/full", kCreateOrTruncate);
  file.WriteLine("THE DISK IS FULL");  // buffered: nothing reaches the device yet
  try {
    file.Close();
    ADD_FAILURE() << "Close did not report the failed write";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("write"));
    EXPECT_THAT(e.what(), HasSubstr("/dev/full"));
  }
}

TEST_F(TextFile, DestructorWritesWhatWasNotClosed) {
  const std::string path = PathOf("abandoned.txt");
  {
    TextFileWriter file(path, kCreateNew);
    file.WriteLine("LINE");
  }
  EXPECT_EQ(Bytes(path), "LINE\r\n");
}

TEST_F(TextFile, ReaderLineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> want;
    const char* why;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}, "CR LF lines"},
      {"A\r\nB", {"A", "B"}, "a last line without CR LF still counts"},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}, "an empty line in the middle"},
      {"A\nB\n", {"A", "B"}, "bare LF"},
      {"A\r\nB\nC", {"A", "B", "C"}, "mixed line ends"},
      {"", {}, "an empty file has no line"},
      {"\r\n", {""}, "one empty line"},
      {"A\rB\r\n", {"A\rB"}, "only the CR of CR LF is a line end"},
      {"A\r\nB\r", {"A", "B"}, "a last line cut between CR and LF"},
      {"A\r\n\x1A", {"A"}, "a Ctrl-Z after the last line ends the text"},
      {"A\r\nB\x1AJUNK\r\n", {"A", "B"}, "nothing after Ctrl-Z is read"},
      {"S\xE3o Jo\xE3o \x80\r\n", {"São João €"}, "bytes come back as UTF-8"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAllLines(Put("in.txt", c.bytes)), c.want) << c.why;
}

// The same lines as bytes: split alike, every byte kept as it is in the file, the five the
// code page leaves undefined and those that would not be valid UTF-8 included.
TEST_F(TextFile, BytesLinesAreTheFilesBytes) {
  EXPECT_EQ(ReadAllBytesLines(Put("in.txt", "S\xE3o \x80\x81\x9D\r\n\xC3\r\nB\rC\nD\r\x1A" "E")),
            (std::vector<std::string>{"S\xE3o \x80\x81\x9D", "\xC3", "B\rC", "D"}));
}

// A small file is read in a block its size; one that grows once opened is read on in blocks
// of that size, its lines across them still whole.
TEST_F(TextFile, AFileThatGrowsAfterOpeningIsReadWhole) {
  const std::string path = Put("grows.txt", "FIRST\r\n");
  TextFileReader reader(path);
  std::vector<std::string> lines = {"FIRST"};
  std::string more;
  for (int i = 0; i < 40; ++i) {
    lines.push_back(std::string(300 + i * 7, static_cast<char>('A' + i % 26)));
    more += lines.back() + "\r\n";
  }
  std::ofstream(path, std::ios::binary | std::ios::app) << more;
  std::vector<std::string> read;
  for (std::string line; reader.ReadLine(line);) read.push_back(line);
  EXPECT_EQ(read, lines);
}

TEST_F(TextFile, ReaderStaysAtTheEnd) {
  TextFileReader reader(Put("in.txt", "ONLY\r\n"));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "ONLY");
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(reader.ReadLine(line));
}

// The reader takes the file in blocks: lines longer than a block, and a CR LF split between
// two blocks, must come back whole.
TEST_F(TextFile, LongLinesAcrossReadBlocks) {
  const std::string path = PathOf("long.txt");
  std::vector<std::string> lines;
  lines.push_back(std::string(65535, 'A'));  // its CR is byte 65535, its LF byte 65536
  lines.push_back(std::string(200000, 'B'));
  for (int i = 0; i < 2000; ++i) lines.push_back(std::string(238, 'C') + std::to_string(1000 + i));
  {
    TextFileWriter file(path, kCreateNew);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
  }
  EXPECT_EQ(ReadAllLines(path), lines);
}

TEST_F(TextFile, ReaderFailsOnAMissingFile) {
  const std::string path = PathOf("RETORNO.RET");
  try {
    TextFileReader reader(path);
    ADD_FAILURE() << "opened a missing file";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_THAT(e.what(), HasSubstr("open"));
  }
  EXPECT_THROW(ReadAllLines(path), FileError);
}

TEST_F(TextFile, FileExistsOnlyForRegularFiles) {
  EXPECT_TRUE(FileExists(Put("here.txt", "")));  // an empty file exists too
  EXPECT_FALSE(FileExists(PathOf("absent.txt")));
  EXPECT_FALSE(FileExists(dir_));  // a directory is not a file
}

}  // namespace
}  // namespace platform::sys
