#include "platform/print/raw_document.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/print/print_server.h"
#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"

namespace platform::print {

namespace {

// The bytes as a person reads them on a screen: line ends kept, CR and the other control
// characters (ESC and its argument among them) dropped.
std::string Readable(const std::string& bytes) {
  std::string kept;
  kept.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 27) {
      ++i;  // ESC and the one byte that says what it does
      continue;
    }
    if (c == '\n' || c == '\f' || c >= 32) kept += static_cast<char>(c);
  }
  return sys::FromCp1252(kept);
}

}  // namespace

bool DeliverRaw(const std::string& title, const std::string& bytes, const ui::PrinterChoice& choice,
                ui::Application& app) {
  switch (choice.kind) {
    case ui::PrinterChoice::Kind::kPreview:
      app.ShowReport(title, Readable(bytes));
      return false;
    case ui::PrinterChoice::Kind::kFile: {
      std::ofstream file(choice.target, std::ios::binary | std::ios::trunc);
      if (!file) throw FileError(choice.target, "create", std::strerror(errno));
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      file.close();
      if (!file) throw FileError(choice.target, "write", std::strerror(errno));
      return true;
    }
    case ui::PrinterChoice::Kind::kQueue:
      SubmitDocument(choice.target, title, kRawFormat, bytes);
      return true;
  }
  return false;
}

}  // namespace platform::print
