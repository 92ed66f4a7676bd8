// Text files as the bank files and printouts need them: lines of single-byte Windows-1252
// text, each ended by CR LF. Texts cross this boundary as UTF-8; the conversion happens
// here and nowhere else.
//
// Neither class is thread-safe; each object belongs to the routine that opened it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sys {

// How TextFileWriter treats a file that already exists.
enum WriteMode {
  kCreateNew,          // refuse it: the file must not exist (checked atomically on creation)
  kCreateOrTruncate,   // empty it and write from the start
};

// Writes a text file line by line. Lines are buffered; Close() writes what is left and
// reports any failure. The destructor closes a file that is still open, ignoring errors,
// so a routine that must know the file is complete calls Close() itself.
//
//   TextFileWriter file(path, kCreateNew);  // FileError if `path` exists
//   file.WriteLine("HEADER");
//   file.Close();                           // FileError if the disk is full
class TextFileWriter {
 public:
  // Opens `path` for writing. Throws FileError naming the path and the operation when the
  // file cannot be created, and with kCreateNew when it already exists (the existing file
  // is left untouched).
  TextFileWriter(std::string path, WriteMode mode);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Appends the UTF-8 `line` as Windows-1252 (characters outside it become "?"), then CR LF.
  // Throws FileError when writing fails or the file is closed.
  void WriteLine(std::string_view line);
  // Appends the UTF-8 `text` as Windows-1252 without a line end.
  void Write(std::string_view text);

  // Writes what is buffered and closes the file. Throws FileError when that fails (the file
  // is closed all the same). Calling it again does nothing.
  void Close();

  const std::string& path() const { return path_; }

 private:
  void Append(std::string_view bytes);
  void Flush();

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
};

// Gives the file `existing` the further name `new_name` (a hard link), never replacing a
// file of that name. Returns 0, or the errno of the failure (EEXIST when `new_name` exists).
int HardLink(const std::string& existing, const std::string& new_name);

// Reads a text file line by line. A line ends at LF; a CR just before it is dropped, so
// CR LF and bare LF files read alike. A last line without a line end is still a line. A
// Ctrl-Z byte (0x1A) ends the text, as it did on the systems that wrote such files; what
// follows it is ignored.
class TextFileReader {
 public:
  // Throws FileError naming the path when the file cannot be opened.
  explicit TextFileReader(std::string path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Puts the next line, as UTF-8 and without its line end, in `line`, and returns true;
  // returns false (and leaves `line` empty) at the end of the file. An empty line gives
  // true with an empty `line`. Throws FileError when reading fails.
  bool ReadLine(std::string& line);

  // The same, with the line's Windows-1252 bytes as they are in the file (what ReadLine
  // gives, turned back by ToCp1252), for readers that work on bytes.
  bool ReadBytesLine(std::string& bytes);

  const std::string& path() const { return path_; }

 private:
  // Reads the next block into buffer_; false at the end of the text.
  bool Fill();

  std::string path_;
  int fd_ = -1;
  std::size_t block_size_ = 0;
  std::string buffer_;
  std::size_t position_ = 0;  // next unread byte of buffer_
  bool at_end_ = false;       // end of file or Ctrl-Z seen
};

// The size of the blocks to read the open file `fd` in: 64 KB, or less for a small regular
// file, which then fits one block with a byte to spare (its end is found by the first read
// without zeroing and faulting in a block it would not fill). Never below 4 KB.
std::size_t ReadBlockSize(int fd);

// Every line of the file, as TextFileReader reads them. Throws FileError.
std::vector<std::string> ReadAllLines(const std::string& path);
// Every line of the file as its Windows-1252 bytes (TextFileReader::ReadBytesLine). Throws
// FileError.
std::vector<std::string> ReadAllBytesLines(const std::string& path);

// True when `path` names an existing regular file (following symbolic links); false for a
// directory or a path that cannot be reached.
bool FileExists(const std::string& path);

}  // namespace platform::sys
