// A report as a PDF or as a print job: its text pages (text_renderer.h) drawn on a character
// grid as wide as the report's page and as long as its page length, at six lines per inch,
// in the pitch that keeps the page within 8 inches (10 cpi up to 80 cells, 12 up to 96,
// 17 up to 136, else 20).
#pragma once

#include <string>

#include "platform/print/job.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"

namespace platform::report {

// The report's pages as a print job named ReportTitle(), one cell per non-empty line at
// column 1. No page when the report does not print. Throws what RenderTextPages throws.
print::Job ToPrintJob(Report& report);

// The report's PDF (print/pdf_output.h); a PDF of one blank page when the report does not
// print. Throws what ToPrintJob and print::RenderPdf throw.
std::string RenderPdf(Report& report);

// Shows the preview of the report through `app`: its pages as text and as a PDF, rendered
// once, and printable from the preview through PrintReport (which renders it afresh). Returns
// false (and shows nothing) when the report does not print. Throws what rendering throws.
bool PreviewReport(Report& report, ui::Application& app);

// Saves the report: a text file when `path` ends in ".txt", otherwise a PDF (the default of
// every preview). Throws what rendering throws and FileError when the file cannot be written.
void SaveReport(Report& report, const std::string& path);

// Prints the report through `app`: the printer dialog of its frontend says where (a queue of
// the print server, a file by its ending, or the preview). Returns false when the dialog is
// cancelled or the report does not print, true once sent. Throws what rendering and
// print::Deliver throw.
bool PrintReport(Report& report, ui::Application& app);

// Sends the report where `choice` says, without asking (a print dialog already answered).
// Returns false when the report does not print. Throws as PrintReport.
bool PrintReport(Report& report, ui::Application& app, const ui::PrinterChoice& choice);

}  // namespace platform::report
