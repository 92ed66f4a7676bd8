// Printing through the system's print server (CUPS): the server is the one the client
// library is set to when the job is sent (the CUPS_SERVER environment variable, else
// client.conf, else the local socket).
#pragma once

#include <string>

#include "platform/print/job.h"

namespace platform::print {

// MIME types of what is sent.
inline constexpr const char* kRawFormat = "application/vnd.cups-raw";
inline constexpr const char* kPdfFormat = "application/pdf";

// True when `queue` passes documents to its device unchanged (a raw queue, as dot-matrix
// printers on pre-printed forms are set up), false when the server converts what it gets.
// Throws platform::Error "Impressora X: ..." when the server does not know the queue or
// cannot be reached.
bool QueueIsRaw(const std::string& queue);

// Sends `document` (of MIME type `format`) to `queue` as one job named `title` and returns
// the server's job id. Throws platform::Error "Impressora X: <server's message>" when the
// server refuses the job or the transfer fails; a job the server created is then cancelled.
int SubmitDocument(const std::string& queue, const std::string& title, const std::string& format,
                   const std::string& document);

// Prints `job` on `queue`: its ESC/P bytes to a raw queue, its PDF to any other.
// Returns the server's job id; throws as QueueIsRaw and SubmitDocument.
int PrintOnQueue(const std::string& queue, const Job& job);

}  // namespace platform::print
