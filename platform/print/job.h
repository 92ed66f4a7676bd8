// A character-grid print job as it is composed: pages of character cells, counted from 1
// by row and column, each text with its style. The model only; the outputs (text_output.h,
// escp_output.h, pdf_output.h, print_server.h) draw it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::print {

// Character pitch, in characters per inch. kCpi17 is condensed pica (17.14 cpi), kCpi20
// condensed elite.
enum class Pitch { kCpi10, kCpi12, kCpi17, kCpi20 };

// 10, 12, 120/7 (17.14...) or 20.
double CharactersPerInch(Pitch pitch);

// The page the job is printed on: `columns` character cells across at `pitch`, `rows`
// lines down at `lines_per_inch` (6 or 8).
struct PageGrid {
  int columns = 80;
  int rows = 66;
  Pitch pitch = Pitch::kCpi10;
  int lines_per_inch = 6;
};

struct CellStyle {
  bool bold = false;
  // The pitch the text is printed at; nullopt for the grid's own. A text at another pitch
  // still starts at its cell's column; its characters are as wide as its own pitch makes them.
  std::optional<Pitch> pitch = std::nullopt;

  bool operator==(const CellStyle&) const = default;
};

// A text placed at a row and column (both from 1). `text` is UTF-8.
struct Cell {
  int row = 1;
  int column = 1;
  std::string text;
  CellStyle style;
};

// The cells of one page in the order they were printed: a later cell overprints an earlier.
struct Page {
  std::vector<Cell> cells;
};

struct Job {
  std::string title;  // names the job in previews and on the print server
  PageGrid grid;
  std::vector<Page> pages;
};

}  // namespace platform::print
