// ESC/P: the command set of dot-matrix printers.
#include "platform/print/escp_output.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/sys/cp1252.h"

namespace platform::print {
namespace {

// Turns a job into one string of printer commands: a setup sequence, then each page's cells from
// top to bottom, closed by a form feed. The paper only moves forward, so cells are sorted by row
// first, while carriage returns let several cells share a line.
constexpr char kEsc = '\x1b';
constexpr char kLineFeed = '\x0a';
constexpr char kFormFeed = '\x0c';
constexpr char kCarriageReturn = '\x0d';
constexpr char kCondensedOn = '\x0f';   // SI
constexpr char kCondensedOff = '\x12';  // DC2

// 10 and 17 cpi are pica (ESC P) without and with condensed; 12 and 20 elite (ESC M).
void SelectPitch(Pitch pitch, std::string& out) {
  const bool elite = pitch == Pitch::kCpi12 || pitch == Pitch::kCpi20;
  const bool condensed = pitch == Pitch::kCpi17 || pitch == Pitch::kCpi20;
  out += kEsc;
  out += elite ? 'M' : 'P';
  // One of the two codes is always sent, so condensed mode never carries over from the previous
  // pitch.
  out += condensed ? kCondensedOn : kCondensedOff;
}

void PrintCell(const Cell& cell, Pitch grid_pitch, std::string& out) {
  out += kCarriageReturn;
  // Blanks go out before any pitch change, so the column is measured in the grid's pitch. Columns
  // start at 1: column 5 takes four blanks.
  out.append(static_cast<std::size_t>(cell.column - 1), ' ');
  const bool other_pitch = cell.style.pitch && *cell.style.pitch != grid_pitch;
  if (other_pitch) SelectPitch(*cell.style.pitch, out);
  if (cell.style.bold) out += "\x1b" "E";
  out += sys::ToCp1252(cell.text);
  if (cell.style.bold) out += "\x1b" "F";
  if (other_pitch) SelectPitch(grid_pitch, out);
}

}  // namespace

std::string RenderEscP(const Job& job) {
  const PageGrid& grid = job.grid;
  if (grid.rows < 1 || grid.rows > 127) {
    throw std::invalid_argument("ESC/P forms have 1 to 127 lines, not " + std::to_string(grid.rows));
  }
  std::string out;
  out += "\x1b@";
  out += kEsc;
  out += grid.lines_per_inch == 8 ? '0' : '2';
  out += kEsc;
  out += 'C';
  out += static_cast<char>(grid.rows);
  SelectPitch(grid.pitch, out);
  for (const Page& page : job.pages) {
    std::vector<const Cell*> cells;
    cells.reserve(page.cells.size());
    for (const Cell& cell : page.cells) cells.push_back(&cell);
    // The stable sort keeps cells of one row in their given order, so later ones still overprint
    // earlier ones.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) { return a->row < b->row; });
    int row = 1;
    for (const Cell* cell : cells) {
      if (cell->row > row) {
        // Going from row 1 to row 4 sends three line feeds; a cell on the current row sends none.
        out.append(static_cast<std::size_t>(cell->row - row), kLineFeed);
        row = cell->row;
      }
      PrintCell(*cell, grid.pitch, out);
    }
    out += kFormFeed;
  }
  return out;
}

}  // namespace platform::print
