// A print job as the ESC/P byte stream of a dot-matrix printer on continuous forms.
#pragma once

#include <string>

#include "platform/print/job.h"

namespace platform::print {

// The job's bytes. It starts with ESC @ (reset), the line spacing (ESC 2 for 6 lines per
// inch, ESC 0 for 8), the form length in lines (ESC C rows) and the grid's pitch (ESC P or
// ESC M, then DC2 to cancel condensed or SI to select it: 10, 12, 17 or 20 cpi). Each page
// is printed top-down: line feeds (LF) down to a cell's row; then, per cell, a carriage
// return (CR) and blanks at the grid's pitch up to its column, its own pitch and ESC E
// (bold) when its style asks, the text in Windows-1252 (a character the code page lacks
// becomes "?"), then ESC F and the grid's pitch again. Cells of one row keep the order they
// were printed in; rows are printed top-down. Every page ends with a form feed (FF), so the
// next page and the next job start at the top of a form.
// Throws std::invalid_argument when the grid has more than 127 rows (the longest form
// ESC C sets) or less than 1.
std::string RenderEscP(const Job& job);

}  // namespace platform::print
