// Drawing a print job into a PDF with cairo.
#include "platform/print/pdf_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/sys/errors.h"

namespace platform::print {
namespace {

// Turns a job's cells into PDF bytes in memory and can store them in a file. RenderPdf sizes a
// cairo stream surface from the grid, builds one set of fonts for the whole job, and places each
// cell by the grid's pitch while its glyphs take the cell's own pitch. Cairo hands its output to
// AppendTo, which gathers it in a local string. WritePdf goes through RenderPdf, and TextLinesJob
// turns plain lines into a job fit for the same path. Cairo objects are held by unique_ptr with
// the deleters here, and their error states become exceptions in Check.
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ScaledFontFree {
  void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
};
struct FontFaceFree {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontFree>;
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceFree>;

// A cairo object keeps its first error and ignores later drawing, so callers can check once after
// a run of calls.
void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw Error(std::string("PDF: ") + what + ": " + cairo_status_to_string(status));
  }
}

// The closure is the string whose address RenderPdf gave the surface. Cairo delivers the output in
// pieces, in order, so each is appended.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

constexpr std::array<Pitch, 4> kPitches = {Pitch::kCpi10, Pitch::kCpi12, Pitch::kCpi17, Pitch::kCpi20};

// The enumerator's value is the slot in fonts_, so it must lie between 0 and 3.
int Index(Pitch pitch) { return static_cast<int>(pitch); }

// One scaled font per weight and pitch: glyphs as wide as the pitch's cell, all as tall as
// the grid's own pitch allows within a line.
class Fonts {
 public:
  explicit Fonts(const PageGrid& grid) {
    std::unique_ptr<cairo_font_options_t, void (*)(cairo_font_options_t*)> options(cairo_font_options_create(),
                                                                                    cairo_font_options_destroy);
    // Hinted metrics would round advances to whole units: 7.2 points at 10 cpi would become 7, and
    // column 80 would drift by about 16 points.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    for (int bold = 0; bold < 2; ++bold) {
      FontFace face(cairo_toy_font_face_create(kMonospacedFont, CAIRO_FONT_SLANT_NORMAL,
                                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
      Check(cairo_font_face_status(face.get()), "font");
      // The advance of one character at size 1, to size the fonts to the cells.
      cairo_matrix_t unit;
      cairo_matrix_init_scale(&unit, 1.0, 1.0);
      cairo_matrix_t identity;
      cairo_matrix_init_identity(&identity);
      ScaledFont probe(cairo_scaled_font_create(face.get(), &unit, &identity, options.get()));
      Check(cairo_scaled_font_status(probe.get()), "font");
      cairo_text_extents_t extents;
      cairo_scaled_font_text_extents(probe.get(), "0", &extents);
      // The advance is a divisor below, so a font that reports none is taken as 0.6 wide.
      const double advance = extents.x_advance > 0 ? extents.x_advance : 0.6;
      const double line = 72.0 / grid.lines_per_inch;
      const double grid_cell = 72.0 / CharactersPerInch(grid.pitch);
      // With an advance of 0.6 and 6 lines per inch, a 10 cpi grid gives min(12, 10.8) = 10.8,
      // held by the line; a 17 cpi grid gives 4.2 / 0.6 = 7, held by the cell.
      const double height = std::min(grid_cell / advance, line * 0.9);
      for (Pitch pitch : kPitches) {
        cairo_matrix_t size;
        // Width and height scale separately: 20 cpi text on that 10 cpi grid is 6 across and 10.8
        // down, so it narrows without getting shorter.
        cairo_matrix_init_scale(&size, (72.0 / CharactersPerInch(pitch)) / advance, height);
        fonts_[bold][Index(pitch)] = ScaledFont(cairo_scaled_font_create(face.get(), &size, &identity, options.get()));
        Check(cairo_scaled_font_status(fonts_[bold][Index(pitch)].get()), "font");
      }
      // One baseline, from the regular face at the grid's pitch, serves both weights and all
      // pitches, so mixed texts in a row line up.
      if (bold == 0) {
        cairo_font_extents_t font_extents;
        cairo_scaled_font_extents(fonts_[0][Index(grid.pitch)].get(), &font_extents);
        // The baseline sits so that ascent and descent share the line's band evenly.
        baseline_ = (line + font_extents.ascent - font_extents.descent) / 2.0;
      }
    }
  }

  cairo_scaled_font_t* For(bool bold, Pitch pitch) const { return fonts_[bold ? 1 : 0][Index(pitch)].get(); }
  double Baseline() const { return baseline_; }

 private:
  // Indexed by weight (0 regular, 1 bold), then by Index(pitch). The pointers For returns are
  // borrowed from here.
  std::array<std::array<ScaledFont, 4>, 2> fonts_;
  double baseline_ = 0;
};

}  // namespace

// Beyond 160 columns even 20 cpi needs more than 8 inches; it is still the answer.
Pitch PitchWithin8Inches(int columns) {
  if (columns <= 80) return Pitch::kCpi10;
  if (columns <= 96) return Pitch::kCpi12;
  if (columns <= 136) return Pitch::kCpi17;
  return Pitch::kCpi20;
}

Job TextLinesJob(std::string title, const std::vector<std::vector<std::string>>& pages, int columns, int rows) {
  Job job;
  job.title = std::move(title);
  job.grid = PageGrid{.columns = columns, .rows = rows, .pitch = PitchWithin8Inches(columns), .lines_per_inch = 6};
  for (const std::vector<std::string>& lines : pages) {
    Page& page = job.pages.emplace_back();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A blank line adds no cell but still uses up its row, because rows come from the line's
      // index. `rows` must therefore cover the longest page.
      if (lines[i].find_first_not_of(' ') != std::string::npos) {
        page.cells.push_back(Cell{static_cast<int>(i) + 1, 1, lines[i], {}});
      }
    }
  }
  return job;
}

// The grid's pitch counts even for a cell with its own pitch: column 67 on a 12 cpi grid starts at
// 66 * 6 = 396 points.
double CellLeftInPoints(const PageGrid& grid, int column) {
  return (column - 1) * 72.0 / CharactersPerInch(grid.pitch);
}

double RowTopInPoints(const PageGrid& grid, int row) { return (row - 1) * 72.0 / grid.lines_per_inch; }

std::string RenderPdf(const Job& job) {
  const PageGrid& grid = job.grid;
  const double width = grid.columns * 72.0 / CharactersPerInch(grid.pitch);
  const double height = grid.rows * 72.0 / grid.lines_per_inch;
  // Declared before the surface so that it outlives it, also when an exception unwinds the block:
  // cairo may still write while the surface is destroyed.
  std::string bytes;
  {
    Surface surface(cairo_pdf_surface_create_for_stream(AppendTo, &bytes, width, height));
    Check(cairo_surface_status(surface.get()), "surface");
    if (!job.title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.title.c_str());
    Context cr(cairo_create(surface.get()));
    Check(cairo_status(cr.get()), "context");
    const Fonts fonts(grid);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const Page& page : job.pages) {
      for (const Cell& cell : page.cells) {
        if (cell.text.empty()) continue;
        cairo_set_scaled_font(cr.get(), fonts.For(cell.style.bold, cell.style.pitch.value_or(grid.pitch)));
        cairo_move_to(cr.get(), CellLeftInPoints(grid, cell.column), RowTopInPoints(grid, cell.row) + fonts.Baseline());
        cairo_show_text(cr.get(), cell.text.c_str());
      }
      // Ends the page even when no cell was drawn, so an empty page keeps its place in the PDF.
      cairo_show_page(cr.get());
    }
    Check(cairo_status(cr.get()), "drawing");
    // The context lets go of the surface first. Finishing explicitly then flushes the last bytes
    // while the status can still be read; a destructor could not report a failure.
    cr.reset();
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()), "writing");
  }
  return bytes;
}

void WritePdf(const Job& job, const std::string& path) {
  // Rendering comes before the file is opened, so a job that cannot be drawn leaves an existing
  // file untouched.
  const std::string bytes = RenderPdf(job);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw FileError(path, "create", std::strerror(errno));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the test that follows.
  file.close();
  if (!file) throw FileError(path, "write", std::strerror(errno));
}

}  // namespace platform::print
