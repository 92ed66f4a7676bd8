// The component: the grid it opens, what Imp and ImpF place, the set-up dialog and where
// Fechar sends the job.
#include "platform/print/rdprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/sys/errors.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace platform::print {
namespace {

using Kind = ui::PrinterChoice::Kind;

// Each test drives one component through the same order: Compose opens and fills a job, an answer
// is given to the scripted frontend, Setup consumes it, and Fechar closes the job and sends it
// where the answer said.
class RDprintTest : public ::testing::Test {
 protected:
  // Two pages on a 20 x 3 grid at 12 cpi, 8 lines per inch.
  void Compose() {
    rd_.FonteTamanhoPadrao = S12cpp;
    rd_.TamanhoQteColunas = 20;
    rd_.TamanhoQteLinhas = 3;
    rd_.TamanhoQteLPP = Oito;
    rd_.Titulo = "Boletos";
    // Compose can run again on the same component only after Fechar, because Abrir throws
    // std::logic_error while a job is still open.
    rd_.Abrir();
    rd_.Imp(1, 2, "um");
    rd_.ImpF(3, 5, "dois", negrito | comp17);
    rd_.Novapagina();
    rd_.ImpF(2, 20, "tres", comp12 | comp20);  // the last column; the text runs past it
  }

  // Declaration order matters: app_ is built on frontend_ and rd_ takes a pointer to app_, so each
  // is constructed after, and destroyed before, what it refers to.
  ui::ScriptedFrontend frontend_;
  ui::Application app_{frontend_};
  TRDprint rd_{nullptr, "RDprint", &app_};
};

TEST_F(RDprintTest, ComposesPagesOfStyledCells) {
  Compose();
  const Job& job = rd_.Trabalho();
  EXPECT_EQ(job.grid.columns, 20);
  EXPECT_EQ(job.grid.rows, 3);
  EXPECT_EQ(job.grid.pitch, Pitch::kCpi12);
  EXPECT_EQ(job.grid.lines_per_inch, 8);
  ASSERT_EQ(job.pages.size(), 2u);
  ASSERT_EQ(job.pages[0].cells.size(), 2u);
  // Text placed by Imp carries the default style; the 12 cpi of the grid is not copied into the
  // cell.
  EXPECT_EQ(job.pages[0].cells[0].style, CellStyle{});
  EXPECT_EQ(job.pages[0].cells[1].style, (CellStyle{.bold = true, .pitch = Pitch::kCpi17}));
  ASSERT_EQ(job.pages[1].cells.size(), 1u);
  EXPECT_EQ(job.pages[1].cells[0].style, CellStyle{.pitch = Pitch::kCpi12});  // comp12 wins over comp20
}

TEST_F(RDprintTest, PreviewShowsTheGridsWithARuleBetweenPages) {
  Compose();
  frontend_.AnswerPrinterSetup(ui::PrinterChoice{});
  ASSERT_TRUE(rd_.Setup());
  rd_.Fechar();
  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.Reports()[0].title, "Boletos");
  // Each page gives exactly three lines, blank ones included. Columns count from 1, so "dois" at
  // column 5 follows four blanks and "tres" at column 20 follows nineteen.
  EXPECT_EQ(frontend_.Reports()[0].text,
            " um\n"
            "\n"
            "    dois\n"
            "----- página 2 -----\n"
            "\n"
            "                   tres\n"
            "\n");
  ASSERT_EQ(frontend_.PrinterSetups().size(), 1u);
  // The dialog is told the page count at the moment of Setup, which is why Setup comes after both
  // pages are composed.
  EXPECT_EQ(frontend_.PrinterSetups()[0].request.pages, 2);
  EXPECT_FALSE(rd_.Entregue());  // a preview prints nothing
  EXPECT_FALSE(rd_.Aberto());
}

TEST_F(RDprintTest, CancelledSetupDiscardsTheJob) {
  kelto::testing::TempDirectory dir;
  Compose();
  frontend_.AnswerPrinterSetup(std::nullopt);
  EXPECT_FALSE(rd_.Setup());
  EXPECT_TRUE(rd_.Cancelado());
  // Fechar is still needed after a cancelled set-up: it closes the job without throwing, which
  // lets the second Compose open another.
  rd_.Fechar();
  EXPECT_FALSE(rd_.Entregue());
  EXPECT_TRUE(frontend_.Reports().empty());

  // The next job asks again.
  Compose();
  const auto path = dir.path() / "x.txt";
  frontend_.AnswerPrinterSetup(ui::PrinterChoice{Kind::kFile, path.string()});
  EXPECT_TRUE(rd_.Setup());
  EXPECT_FALSE(rd_.Cancelado());
  rd_.Fechar();
  EXPECT_TRUE(rd_.Entregue());
  // A .txt file separates its pages with a form feed line where the preview shows a numbered rule.
  EXPECT_EQ(kelto::testing::ReadBytes(path), " um\n\n    dois\n\f\n\n                   tres\n\n");
}

TEST_F(RDprintTest, FilesByTheirEnding) {
  kelto::testing::TempDirectory dir;
  struct Case {
    const char* name;
    std::string starts_with;
  };
  // The upper-case .PRN shows that the ending is matched without regard to case. The ESC/P literal
  // is split because "0" and "C" are hex digits and would otherwise be read as part of the \x1b
  // escape.
  const Case cases[] = {
      {"boletos.PRN", "\x1b@\x1b" "0\x1b" "C\x03\x1bM\x12"},  // ESC/P: reset, 8 lpi, 3 lines, 12 cpi
      {"boletos.pdf", "%PDF-"},
      {"boletos.txt", " um\n"},
  };
  for (const Case& c : cases) {
    Compose();
    frontend_.AnswerPrinterSetup(ui::PrinterChoice{Kind::kFile, (dir.path() / c.name).string()});
    ASSERT_TRUE(rd_.Setup());
    rd_.Fechar();
    EXPECT_TRUE(rd_.Entregue()) << c.name;
    EXPECT_EQ(kelto::testing::ReadBytes(dir.path() / c.name).substr(0, c.starts_with.size()), c.starts_with) << c.name;
  }
  Compose();
  frontend_.AnswerPrinterSetup(ui::PrinterChoice{Kind::kFile, (dir.path() / "boletos.doc").string()});
  ASSERT_TRUE(rd_.Setup());
  // An unknown ending passes Setup and is refused only by Fechar, before any file is created.
  EXPECT_THROW(rd_.Fechar(), std::invalid_argument);
  EXPECT_FALSE(rd_.Aberto());  // closed all the same
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "boletos.doc"));
}

TEST_F(RDprintTest, RefusesMisuse) {
  EXPECT_THROW(rd_.Imp(1, 1, "x"), std::logic_error);
  EXPECT_THROW(rd_.Novapagina(), std::logic_error);
  EXPECT_THROW(rd_.Fechar(), std::logic_error);
  Compose();
  EXPECT_THROW(rd_.Abrir(), std::logic_error);
  EXPECT_THROW(rd_.Imp(4, 1, "x"), std::out_of_range);   // 3 rows
  // The limit applies to the starting column: Compose may start "tres" at column 20 and run to 23,
  // but a start at 21 is refused.
  EXPECT_THROW(rd_.Imp(1, 21, "x"), std::out_of_range);  // 20 columns
  EXPECT_THROW(rd_.Imp(0, 1, "x"), std::out_of_range);
  // Page 2 is current after Compose, so a refused cell would have landed beside "tres" in
  // pages[1].
  EXPECT_EQ(rd_.Trabalho().pages[1].cells.size(), 1u);  // nothing added by the refused calls
}

}  // namespace
}  // namespace platform::print
