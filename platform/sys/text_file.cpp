/*
 * Moves text between UTF-8 in memory and Windows-1252 on disk over raw file descriptors. When
 * writing, each text is converted and gathered in a buffer that Flush() sends once it holds a
 * block, and Close() sends the rest. When reading, Fill() loads one block at a time,
 * ReadBytesLine() joins the pieces of a line across blocks, and ReadLine() converts the result.
 * The writing calls and HardLink() ask the test hook before they act, so its counts follow the
 * calls made here and not the system writes.
 */
#include "platform/sys/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"

namespace platform::sys {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCtrlZ = '\x1A';

std::string ErrnoText(int error) { return std::strerror(error); }

// A write the test hook makes fail fails as a full disk does.
bool InjectedWriteFailure() { return test_faults::ShouldFail(test_faults::Kind::kFileWrite); }

}  // namespace

TextFileWriter::TextFileWriter(std::string path, WriteMode mode) : path_(std::move(path)) {
  // O_EXCL makes the existence check and the creation one step, so two programs cannot both create
  // the file.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == kCreateNew ? O_EXCL : O_TRUNC);
  // Asked before open(), so an injected failure neither creates a file nor empties an existing
  // one.
  if (InjectedWriteFailure()) throw FileError(path_, "create", ErrnoText(ENOSPC));
  do {
    fd_ = ::open(path_.c_str(), flags, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // Saved at once, because building the message may itself change errno.
    const int error = errno;
    throw FileError(path_, "create", error == EEXIST ? "the file already exists" : ErrnoText(error));
  }
}

// An exception leaving a destructor ends the program, so a failed Flush() is swallowed here. After
// Close() the descriptor is -1 and nothing is left to do.
TextFileWriter::~TextFileWriter() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const FileError&) {
    // Closing quietly: a caller that needs to know calls Close().
  }
  ::close(fd_);
}

void TextFileWriter::WriteLine(std::string_view line) {
  // The hook is asked only while the file is open: a call after Close() is not counted and gets
  // "the file is closed" from Append(). A line counts once, its CR LF included.
  if (fd_ >= 0 && InjectedWriteFailure()) throw FileError(path_, "write", ErrnoText(ENOSPC));
  Append(ToCp1252(line));
  Append("\r\n");
}

void TextFileWriter::Write(std::string_view text) {
  if (fd_ >= 0 && InjectedWriteFailure()) throw FileError(path_, "write", ErrnoText(ENOSPC));
  Append(ToCp1252(text));
}

void TextFileWriter::Append(std::string_view bytes) {
  if (fd_ < 0) throw FileError(path_, "write", "the file is closed");
  buffer_ += bytes;
  // The check follows the append, so the buffer can exceed 64 KB by the last text added; Flush()
  // sends all of it.
  if (buffer_.size() >= kBlockSize) Flush();
}

void TextFileWriter::Flush() {
  std::size_t written = 0;
  while (written < buffer_.size()) {
    // write() may take fewer bytes than offered: of 70,000 with 65,536 accepted, the next pass
    // sends the other 4,464.
    const ssize_t n = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // Drops what already reached the disk, so a later Flush(), such as the destructor's, does
      // not write it twice.
      buffer_.erase(0, written);
      throw FileError(path_, "write", ErrnoText(error));
    }
    written += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void TextFileWriter::Close() {
  if (fd_ < 0) return;
  // Both paths set fd_ to -1 before closing this copy. Otherwise the destructor would close the
  // number again, when it may already belong to another file.
  const int fd = fd_;
  try {
    if (InjectedWriteFailure()) throw FileError(path_, "write", ErrnoText(ENOSPC));
    Flush();
  } catch (const FileError&) {
    fd_ = -1;
    buffer_.clear();
    ::close(fd);
    throw;
  }
  fd_ = -1;
  // close() reports deferred write errors on some file systems; it must not be retried.
  if (::close(fd) != 0) {
    const int error = errno;
    if (error != EINTR) throw FileError(path_, "close", ErrnoText(error));
  }
}

int HardLink(const std::string& existing, const std::string& new_name) {
  // Reported as a return value like a real failure of link(), with no link made.
  if (InjectedWriteFailure()) return EIO;
  return ::link(existing.c_str(), new_name.c_str()) == 0 ? 0 : errno;
}

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)) {
  do {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    const int error = errno;
    throw FileError(path_, "open", ErrnoText(error));
  }
  block_size_ = ReadBlockSize(fd_);
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Overwrites buffer_, so the caller must already have taken its unread bytes. EINTR repeats the
// read.
bool TextFileReader::Fill() {
  if (at_end_) return false;
  buffer_.resize(block_size_);
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    buffer_.clear();
    throw FileError(path_, "read", ErrnoText(error));
  }
  buffer_.resize(static_cast<std::size_t>(n));
  position_ = 0;
  // Text before the Ctrl-Z is still delivered: this call returns true if there is any, and the
  // next one returns false because at_end_ is set.
  const std::size_t ctrl_z = buffer_.find(kCtrlZ);
  if (ctrl_z != std::string::npos) {
    buffer_.resize(ctrl_z);
    at_end_ = true;
  }
  if (n == 0) at_end_ = true;
  return !buffer_.empty() || !at_end_;
}

bool TextFileReader::ReadLine(std::string& line) {
  std::string raw;
  if (!ReadBytesLine(raw)) {
    line.clear();
    return false;
  }
  line = FromCp1252(raw);
  return true;
}

bool TextFileReader::ReadBytesLine(std::string& bytes) {
  bytes.clear();
  bool any = false;  // bytes of this line were found, even if none but its end
  for (;;) {
    const std::size_t newline = buffer_.find('\n', position_);
    if (newline != std::string::npos) {
      bytes.append(buffer_, position_, newline - position_);
      position_ = newline + 1;
      any = true;
      break;
    }
    // No LF in the rest of the block, so keep it and read on: "AB" at the end of one block and "C"
    // CR LF in the next give "ABC". The CR is dropped only after joining, which also covers a CR
    // LF split between blocks.
    if (position_ < buffer_.size()) {
      bytes.append(buffer_, position_, std::string::npos);
      any = true;
    }
    buffer_.clear();
    position_ = 0;
    if (!Fill()) break;
  }
  if (!any) return false;
  // The CR of CR LF; also the lone CR of a last line cut between CR and LF.
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  return true;
}

std::size_t ReadBlockSize(int fd) {
  constexpr std::size_t kSmallest = 4 * 1024;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return kBlockSize;
  // A 100-byte file gives 4,096, a 10,000-byte file 10,001 and a 1 MB file 65,536.
  return std::clamp(static_cast<std::size_t>(info.st_size) + 1, kSmallest, kBlockSize);
}

namespace {

// Every line of the file at `path`, each as `read` gives it.
std::vector<std::string> ReadLinesWith(const std::string& path, bool (TextFileReader::*read)(std::string&)) {
  // If `read` throws, the reader's destructor still closes the file.
  TextFileReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while ((reader.*read)(line)) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> ReadAllLines(const std::string& path) { return ReadLinesWith(path, &TextFileReader::ReadLine); }

std::vector<std::string> ReadAllBytesLines(const std::string& path) {
  return ReadLinesWith(path, &TextFileReader::ReadBytesLine);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform::sys
