// Reports through the character-grid outputs of platform/print.
#include "platform/report/pdf_renderer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/print/pdf_output.h"
#include "platform/print/rdprint.h"
#include "platform/report/text_renderer.h"
#include "platform/sys/errors.h"

namespace platform::report {
namespace {

print::Pitch PitchFor(int columns) {
  if (columns <= 80) return print::Pitch::kCpi10;
  if (columns <= 96) return print::Pitch::kCpi12;
  if (columns <= 136) return print::Pitch::kCpi17;
  return print::Pitch::kCpi20;
}

bool EndsWithTxt(const std::string& path) {
  return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".txt") == 0 || path.compare(path.size() - 4, 4, ".TXT") == 0);
}

}  // namespace

print::Job ToPrintJob(Report& report) {
  print::Job job;
  job.title = report.ReportTitle();
  job.grid = print::PageGrid{.columns = report.PageWidth(),
                             .rows = report.PageLength(),
                             .pitch = PitchFor(report.PageWidth()),
                             .lines_per_inch = 6};
  for (const std::vector<std::string>& lines : RenderTextPages(report)) {
    print::Page page;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].empty()) page.cells.push_back(print::Cell{static_cast<int>(i) + 1, 1, lines[i], {}});
    }
    job.pages.push_back(std::move(page));
  }
  return job;
}

std::string RenderPdf(Report& report) { return print::RenderPdf(ToPrintJob(report)); }

void SaveReport(Report& report, const std::string& path) {
  const std::string bytes = EndsWithTxt(path) ? RenderText(report) : RenderPdf(report);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw FileError(path, "create", std::strerror(errno));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw FileError(path, "write", std::strerror(errno));
}

bool PrintReport(Report& report, ui::Application& app) {
  const print::Job job = ToPrintJob(report);
  if (job.pages.empty()) return false;
  const std::optional<ui::PrinterChoice> choice =
      app.SetupPrinter(ui::PrinterSetupRequest{.title = job.title, .pages = static_cast<int>(job.pages.size())});
  if (!choice) return false;
  print::Deliver(job, *choice, app);
  return true;
}

bool PrintReport(Report& report, ui::Application& app, const ui::PrinterChoice& choice) {
  const print::Job job = ToPrintJob(report);
  if (job.pages.empty()) return false;
  print::Deliver(job, choice, app);
  return true;
}

}  // namespace platform::report
