// Reports through the character-grid outputs of platform/print.
#include "platform/report/pdf_renderer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/print/pdf_output.h"
#include "platform/print/rdprint.h"
#include "platform/report/text_renderer.h"
#include "platform/ui/frontend.h"
#include "platform/sys/errors.h"

namespace platform::report {
namespace {

// Only the all-lower and all-upper endings match; "a.Txt" is saved as a PDF. The size test comes
// first so that size() - 4 cannot wrap around on a short path.
bool EndsWithTxt(const std::string& path) {
  return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".txt") == 0 || path.compare(path.size() - 4, 4, ".TXT") == 0);
}

// The job of a report whose text pages are already rendered.
print::Job JobOfPages(const Report& report, const std::vector<std::vector<std::string>>& pages) {
  return print::TextLinesJob(report.ReportTitle(), pages, report.PageWidth(), report.PageLength());
}

}  // namespace

print::Job ToPrintJob(Report& report) { return JobOfPages(report, RenderTextPages(report)); }

std::string RenderPdf(Report& report) { return print::RenderPdf(ToPrintJob(report)); }

bool PreviewReport(Report& report, ui::Application& app) {
  // The text and the PDF of the preview both come from these pages, so they agree and the dataset
  // is walked only once for both.
  const std::vector<std::vector<std::string>> pages = RenderTextPages(report);
  if (pages.empty()) return false;
  const print::Job job = JobOfPages(report, pages);
  app.PreviewReport(ui::ReportPreview{.title = job.title,
                                      .text = JoinTextPages(pages),
                                      .pdf = print::RenderPdf(job),
                                      .print = [&report, &app](const ui::PrinterChoice& choice) {
                                        // Holds references, so the report and the application must
                                        // outlive the preview's use of this callback. Each call
                                        // lays the report out again, running BeforePrint and
                                        // walking the dataset anew.
                                        PrintReport(report, app, choice);
                                      }});
  return true;
}

void SaveReport(Report& report, const std::string& path) {
  // Rendered before the file is opened: if rendering throws, an existing file at the path has not
  // been truncated yet.
  const std::string bytes = EndsWithTxt(path) ? RenderText(report) : RenderPdf(report);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw FileError(path, "create", std::strerror(errno));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test after it catches errors from both the write and the
  // flush.
  file.close();
  if (!file) throw FileError(path, "write", std::strerror(errno));
}

bool PrintReport(Report& report, ui::Application& app) {
  // Rendering comes before the dialog because the request carries the page count, and a report
  // without pages returns without asking.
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
