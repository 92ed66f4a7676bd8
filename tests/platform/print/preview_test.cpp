// The previews of printed documents: a character-grid job and a document in the printer's
// own bytes reach the frontend as text and as a PDF of the same pages, and printing from
// the preview sends the document down the ordinary printer path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/print/raw_document.h"
#include "platform/print/rdprint.h"
#include "platform/ui/application.h"
#include "platform/ui/frontend.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/support/pdf_words.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace platform::print {
namespace {

using Kind = ui::PrinterChoice::Kind;
using kelto::testing::PdfText;

// Records every preview, then prints it from the preview where `print_to` says (nothing
// when unset), as a person pressing the preview's print button would.
class PrintingFromPreview : public ui::ScriptedFrontend {
 public:
  std::optional<ui::PrinterChoice> print_to;
  bool had_print = false;

  void PreviewReport(const ui::ReportPreview& report) override {
    ScriptedFrontend::PreviewReport(report);
    had_print = static_cast<bool>(report.print);
    if (print_to && report.print) report.print(*print_to);
  }
};

// The PDF of the last preview, read back as a reader sees it.
PdfText PreviewWords(const ui::ScriptedFrontend& frontend, const kelto::testing::TempDirectory& dir) {
  const std::filesystem::path pdf = dir.path() / "preview.pdf";
  std::ofstream(pdf, std::ios::binary) << frontend.Reports().back().pdf;
  return kelto::testing::ReadPdfWords(pdf);
}

// The words of `page` (from 1), in reading order.
std::vector<std::string> WordsOf(const PdfText& text, int page) {
  std::vector<std::string> words;
  for (const auto& w : text.words) {
    if (w.page == page) words.push_back(w.text);
  }
  return words;
}

class PreviewTest : public ::testing::Test {
 protected:
  kelto::testing::TempDirectory dir_;
  PrintingFromPreview frontend_;
  ui::Application app_{frontend_};
};

TEST_F(PreviewTest, AGridJobIsPreviewedAsAPdfOfItsPagesAndPrintsFromThere) {
  TRDprint rd(nullptr, "RDprint", &app_);
  rd.FonteTamanhoPadrao = S10cpp;
  rd.TamanhoQteColunas = 40;
  rd.TamanhoQteLinhas = 6;
  rd.TamanhoQteLPP = Seis;
  rd.Titulo = "Boletos";
  rd.Abrir();
  rd.Imp(2, 3, "um");
  rd.Imp(4, 5, "dois");
  rd.Novapagina();
  rd.Imp(3, 10, "tres");
  const std::filesystem::path txt = dir_.path() / "boletos.txt";
  frontend_.print_to = ui::PrinterChoice{Kind::kFile, txt.string()};
  frontend_.AnswerPrinterSetup(ui::PrinterChoice{});
  ASSERT_TRUE(rd.Setup());
  rd.Fechar();

  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.Reports()[0].title, "Boletos");
  const PdfText pdf = PreviewWords(frontend_, dir_);
  // 40 columns at 10 per inch are 288 points across; 6 lines at 6 per inch 72 points down.
  ASSERT_EQ(pdf.page_sizes.size(), 2u);
  EXPECT_NEAR(pdf.page_sizes[0].first, 288.0, 0.1);
  EXPECT_NEAR(pdf.page_sizes[0].second, 72.0, 0.1);
  EXPECT_EQ(WordsOf(pdf, 1), (std::vector<std::string>{"um", "dois"}));
  EXPECT_EQ(WordsOf(pdf, 2), (std::vector<std::string>{"tres"}));
  // Printed from the preview into a .txt: six lines a page, a form feed between the pages.
  EXPECT_TRUE(frontend_.had_print);
  EXPECT_EQ(kelto::testing::ReadBytes(txt),
            "\n"
            "  um\n"
            "\n"
            "    dois\n"
            "\n"
            "\n"
            "\f\n"
            "\n"
            "\n"
            "         tres\n"
            "\n"
            "\n"
            "\n");
}

TEST_F(PreviewTest, APrinterDocumentIsPreviewedAsItsTextAndPrintsItsOwnBytes) {
  // ESC @ resets the printer, ESC 15 condenses: neither is shown. Windows-1252 "Ã" is 0xC3.
  const std::string bytes = "\x1b@DUPLICATA 1\r\nSACADO: ATACAD\xc3O\r\n\x0c\x1b\x0f" "DUPLICATA 2\r\n\x0c";
  const std::filesystem::path prn = dir_.path() / "Dup.txt";
  frontend_.print_to = ui::PrinterChoice{Kind::kFile, prn.string()};
  EXPECT_FALSE(DeliverRaw("Duplicatas", bytes, ui::PrinterChoice{}, app_));

  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.Reports()[0].text, "DUPLICATA 1\nSACADO: ATACADÃO\n\fDUPLICATA 2\n\f");
  const PdfText pdf = PreviewWords(frontend_, dir_);
  // A page per form feed, none for the feed that ends the document; 80 columns at 10 per
  // inch and 66 lines at 6 per inch: a letter page.
  ASSERT_EQ(pdf.page_sizes.size(), 2u);
  EXPECT_NEAR(pdf.page_sizes[1].first, 576.0, 0.1);
  EXPECT_NEAR(pdf.page_sizes[1].second, 792.0, 0.1);
  EXPECT_EQ(WordsOf(pdf, 1), (std::vector<std::string>{"DUPLICATA", "1", "SACADO:", "ATACADÃO"}));
  EXPECT_EQ(WordsOf(pdf, 2), (std::vector<std::string>{"DUPLICATA", "2"}));
  // Printed from the preview, the document keeps every byte, control codes included.
  EXPECT_EQ(kelto::testing::ReadBytes(prn), bytes);
}

TEST_F(PreviewTest, ALineWiderThanAPageWidensTheGridAndNarrowsThePitch) {
  const std::string wide(100, 'X');
  EXPECT_FALSE(DeliverRaw("Cheques", wide + "\r\n", ui::PrinterChoice{}, app_));
  const PdfText pdf = PreviewWords(frontend_, dir_);
  // 100 columns need 17 per inch to stay within 8 inches: 100 * 72 / (120/7) = 420 points.
  ASSERT_EQ(pdf.page_sizes.size(), 1u);
  EXPECT_NEAR(pdf.page_sizes[0].first, 420.0, 0.1);
  EXPECT_EQ(WordsOf(pdf, 1), (std::vector<std::string>{wide}));
}

}  // namespace
}  // namespace platform::print
