// The few kinds of failure the platform raises, each naming what failed, and the silent
// abort that ends an action after the user has been told why.
//
// These classes are thrown by the library and caught by the host, which may unload the
// library before the exception is freed. So their type information, tables and destructors
// live here in the platform library, never in a copy of the library that threw them: each
// keeps its destructor out of line and its symbols visible.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#define KELTO_PLATFORM_API __attribute__((visibility("default")))

namespace platform {

// Base of every failure the platform and the library raise with a message for a person.
class KELTO_PLATFORM_API Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~Error() override;
};

// A value that cannot be read as the type asked for: a text that is not a number,
// an invalid date such as 31/02/2020, a null read as a number.
class KELTO_PLATFORM_API ConversionError : public Error {
 public:
  using Error::Error;
  ~ConversionError() override;
};

// A file could not be opened, created, read or written. The message names the path
// and the operation.
class KELTO_PLATFORM_API FileError : public Error {
 public:
  FileError(const std::string& path, const std::string& operation, const std::string& detail);
  ~FileError() override;
  const std::string& path() const { return path_; }
  const std::string& operation() const { return operation_; }
  // What the system said ("No space left on device"), or "".
  const std::string& detail() const { return detail_; }

 private:
  std::string path_;
  std::string operation_;
  std::string detail_;
};

// A statement failed on the database. The message is the driver's text; statement()
// gives the SQL that failed, for the error window's technical details.
class KELTO_PLATFORM_API DatabaseError : public Error {
 public:
  DatabaseError(const std::string& message, std::string statement = {});
  ~DatabaseError() override;
  const std::string& statement() const { return statement_; }

 private:
  std::string statement_;
};

// A record table that does not cover its record exactly: names the record, the field and
// the first column in error.
class KELTO_PLATFORM_API LayoutError : public Error {
 public:
  LayoutError(const std::string& record, const std::string& field, int column);
  ~LayoutError() override;
};

// The silent abort: ends the current action after a message has been shown. The host's
// loop and the application's exception handler treat it as a quiet cancel; nothing else
// catches it.
class KELTO_PLATFORM_API SilentAbort : public std::exception {
 public:
  ~SilentAbort() override;
  const char* what() const noexcept override;
};

// Throws SilentAbort.
[[noreturn]] void Abort();

}  // namespace platform
