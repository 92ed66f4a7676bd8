#include "platform/print/raw_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/print/pdf_output.h"
#include "platform/print/print_server.h"
#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "platform/ui/frontend.h"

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

// The readable text as a job to draw: pages split at form feeds, the grid as wide as the
// longest line (80 at least) and as long as the longest page (66 at least).
Job TextJob(const std::string& title, const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  int columns = 80;
  int rows = 66;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\n\f", start);
    if (end == std::string::npos) end = text.size();
    std::string& line = pages.back().emplace_back(text, start, end - start);
    columns = std::max(columns, static_cast<int>(sys::DecodeUtf8(line).size()));
    rows = std::max(rows, static_cast<int>(pages.back().size()));
    if (end < text.size() && text[end] == '\f') {
      pages.emplace_back();
      // A form feed usually ends its line: the line after it starts the new page.
      if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    }
    start = end + 1;
  }
  // The feed that ends the document starts no page.
  const auto blank = [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; };
  if (pages.size() > 1 && std::all_of(pages.back().begin(), pages.back().end(), blank)) pages.pop_back();
  return TextLinesJob(title, pages, columns, rows);
}

}  // namespace

bool DeliverRaw(const std::string& title, const std::string& bytes, const ui::PrinterChoice& choice,
                ui::Application& app) {
  switch (choice.kind) {
    case ui::PrinterChoice::Kind::kPreview: {
      // The document is previewed as the text it prints; printed from the preview, its own
      // bytes go out unchanged.
      const std::string text = Readable(bytes);
      app.PreviewReport(ui::ReportPreview{.title = title,
                                          .text = text,
                                          .pdf = RenderPdf(TextJob(title, text)),
                                          .print = [&](const ui::PrinterChoice& where) {
                                            DeliverRaw(title, bytes, where, app);
                                          }});
      return false;
    }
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
