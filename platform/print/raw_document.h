// A document already in the printer's own bytes (a text file with control codes, written
// for one kind of printer) sent as it is: to a raw job of the print server, to a file, or
// shown as text in the preview. No command line is built from a path.
#pragma once

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace platform::print {

// Sends `bytes` where `choice` says: a queue gets them as one raw job named `title`; a
// file (any ending) gets them unchanged; the preview shows them through `app` read as
// Windows-1252 text, control characters other than line ends left out. Returns true when
// the bytes left the program (file or queue). Throws FileError when the file cannot be
// written, platform::Error when the print server refuses the job.
bool DeliverRaw(const std::string& title, const std::string& bytes, const ui::PrinterChoice& choice,
                ui::Application& app);

}  // namespace platform::print
