/*
 * Builds the messages of the exception classes and holds their out-of-line members.
 */
#include "platform/sys/errors.h"

namespace platform {

// A virtual destructor defaulted outside its class serves as the key function, so the vtable and
// type information are emitted with this definition.
Error::~Error() = default;
ConversionError::~ConversionError() = default;
FileError::~FileError() = default;
DatabaseError::~DatabaseError() = default;
LayoutError::~LayoutError() = default;
SilentAbort::~SilentAbort() = default;
const char* SilentAbort::what() const noexcept { return "Operation aborted"; }

FileError::FileError(const std::string& path, const std::string& operation, const std::string& detail)
    : Error("Cannot " + operation + " file \"" + path + "\"" + (detail.empty() ? "" : ": " + detail)),
      path_(path),
      operation_(operation),
      detail_(detail) {}

DatabaseError::DatabaseError(const std::string& message, std::string statement)
    : Error(message), statement_(std::move(statement)) {}

LayoutError::LayoutError(const std::string& record, const std::string& field, int column)
    : Error("Record \"" + record + "\": field \"" + field + "\" does not start at column " + std::to_string(column)) {}

// SilentAbort does not derive from Error, so a handler for Error lets it pass.
void Abort() { throw SilentAbort(); }

}  // namespace platform
