// A print job as a PDF: one PDF page per page of the job, as large as the grid (columns at
// the grid's pitch across, rows at its lines per inch down), every cell drawn at its row and
// column in a monospaced font (DejaVu Sans Mono through fontconfig) whose characters are
// exactly as wide as the cell's pitch makes them.
#pragma once

#include <string>
#include <vector>

#include "platform/print/job.h"

namespace platform::print {

// The font every output that draws glyphs uses.
inline constexpr const char* kMonospacedFont = "DejaVu Sans Mono";

// The widest pitch at which `columns` cells fit in 8 inches: 10 cpi up to 80 columns, 12 up
// to 96, 17 up to 136, else 20.
Pitch PitchWithin8Inches(int columns);

// A job of pages of text lines: a cell at column 1 for each line holding more than blanks,
// on a grid of `columns` by `rows` at PitchWithin8Inches(columns) and 6 lines per inch.
Job TextLinesJob(std::string title, const std::vector<std::vector<std::string>>& pages, int columns, int rows);

// Where a cell's text starts and where its row's band lies on the page, in points (1/72
// inch) from the page's top-left corner: x = (column - 1) * 72 / pitch of the grid,
// band = [(row - 1) * 72 / lines per inch, row * 72 / lines per inch).
double CellLeftInPoints(const PageGrid& grid, int column);
double RowTopInPoints(const PageGrid& grid, int row);

// The PDF's bytes. Texts are drawn from their UTF-8; bold cells in the bold face. A job
// without pages gives a PDF of one blank page (a PDF holds at least one).
// Throws platform::Error naming cairo's status when the PDF cannot be made.
std::string RenderPdf(const Job& job);

// Writes RenderPdf(job) to `path`, replacing the file. Throws FileError (path, operation)
// when it cannot be written; the file may then be partial.
void WritePdf(const Job& job, const std::string& path);

}  // namespace platform::print
