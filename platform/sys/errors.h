// The few kinds of failure the platform raises, each naming what failed, and the silent
// abort that ends an action after the user has been told why.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

// Base of every failure the platform and the library raise with a message for a person.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that cannot be read as the type asked for: a text that is not a number,
// an invalid date such as 31/02/2020, a null read as a number.
class ConversionError : public Error {
 public:
  using Error::Error;
};

// A file could not be opened, created, read or written. The message names the path
// and the operation.
class FileError : public Error {
 public:
  FileError(const std::string& path, const std::string& operation, const std::string& detail);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A statement failed on the database. The message is the driver's text; statement()
// gives the SQL that failed, for the error window's technical details.
class DatabaseError : public Error {
 public:
  DatabaseError(const std::string& message, std::string statement = {});
  const std::string& statement() const { return statement_; }

 private:
  std::string statement_;
};

// A record table that does not cover its record exactly: names the record, the field and
// the first column in error.
class LayoutError : public Error {
 public:
  LayoutError(const std::string& record, const std::string& field, int column);
};

// The silent abort: ends the current action after a message has been shown. The host's
// loop and the application's exception handler treat it as a quiet cancel; nothing else
// catches it.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws SilentAbort.
[[noreturn]] void Abort();

}  // namespace platform
