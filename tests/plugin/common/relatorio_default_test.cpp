// TF_Relatorio_Default, the report base: the page header with the title at the right edge
// and the page footer with the system's name, print date and page number on every page;
// a report without records shows no preview; a logo that cannot be read is no failure.
#include "plugin/common/relatorio_default.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/support/pdf_words.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The pages of a preview's text: split at the form-feed lines, each page a list of lines.
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

// A base report with one detail line per record of an in-memory dataset of names, shown
// through a scripted frontend installed as the process's application, on 22/02/2025.
class RelatorioDefaultTest : public ::testing::Test {
 protected:
  RelatorioDefaultTest() : previous_(platform::ui::SetApplication(&app_)) {
    dados_.FieldDefs().Add("NOME", platform::db::FieldType::kText, 40);
    dados_.CreateDataset();
    relatorio_.SetDataSet(&dados_);
    relatorio_.Detail().AddDataField("QRDBText1", "NOME", {});
  }
  ~RelatorioDefaultTest() override { platform::ui::SetApplication(previous_); }

  void AddNames(int count) {
    for (int i = 1; i <= count; ++i) {
      dados_.Append();
      dados_.FieldByName("NOME").SetAsString("Fornecedor " + std::to_string(i));
      dados_.Post();
    }
  }

  platform::sys::ScopedClock clock_{platform::sys::EncodeDate(2025, 2, 22)};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_;
  platform::db::Dataset dados_;
  TF_Relatorio_Default relatorio_{nullptr};
};

TEST_F(RelatorioDefaultTest, EveryPageHasTheTitleAtTheRightEdgeAndTheFooterOnItsLastLines) {
  // 66 lines a page, 2 of header and 2 of footer: 62 records fit on the first page.
  AddNames(70);
  relatorio_.Preview();

  ASSERT_THAT(ui_.Reports(), SizeIs(1));
  EXPECT_EQ(ui_.Reports()[0].title, "Título do Relatório");
  const auto pages = Pages(ui_.Reports()[0].text);
  ASSERT_THAT(pages, SizeIs(2));
  const std::string rule(TF_Relatorio_Default::kLarguraPagina, '-');
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<std::string>& page = pages[p];
    ASSERT_THAT(page, SizeIs(TF_Relatorio_Default::kLinhasPagina));
    // Right-aligned: the title's last character sits in the page's last column. There is no
    // logo without a database.
    EXPECT_THAT(page[0], EndsWith("Título do Relatório"));
    EXPECT_EQ(platform::sys::CharLength(page[0]), std::size_t{TF_Relatorio_Default::kLarguraPagina});
    EXPECT_THAT(page[0], ::testing::Not(HasSubstr("[logo]")));
    EXPECT_EQ(page[1], rule);
    EXPECT_EQ(page[64], rule);
    EXPECT_THAT(page[65], ::testing::StartsWith("KELTO - Sistemas Corporativos"));
    EXPECT_THAT(page[65], HasSubstr("Emissão: 22/02/2025"));
    EXPECT_THAT(page[65], EndsWith("Página: " + std::to_string(p + 1)));
  }
  EXPECT_EQ(pages[0][2], "Fornecedor 1");
  EXPECT_EQ(pages[0][63], "Fornecedor 62");
  EXPECT_EQ(pages[1][2], "Fornecedor 63");
  EXPECT_EQ(pages[1][9], "Fornecedor 70");
  EXPECT_EQ(pages[1][10], "");
  // The logo was asked for once, and its failure ignored.
  EXPECT_EQ(relatorio_.QRImage1.Tag(), 1);
  EXPECT_EQ(relatorio_.QRImage1.Picture(), nullptr);
}

TEST_F(RelatorioDefaultTest, AReportWithoutRecordsShowsNoPreview) {
  relatorio_.Preview();
  EXPECT_THAT(ui_.Reports(), SizeIs(0));
  AddNames(1);
  relatorio_.Preview();
  EXPECT_THAT(ui_.Reports(), SizeIs(1));
}

TEST(RelatorioDefault, ASecondReportOfOneOwnerTakesTheNextFreeName) {
  platform::ui::Component janela(nullptr, "F_Enviar_Pagamento_Banco");
  TF_Relatorio_Default primeiro(&janela);
  TF_Relatorio_Default segundo(&janela);
  EXPECT_EQ(primeiro.Name(), "F_Relatorio_Default");
  EXPECT_EQ(segundo.Name(), "F_Relatorio_Default_1");
  EXPECT_EQ(janela.FindComponent("F_Relatorio_Default_1"), &segundo);
}

// The preview saved as a PDF by default: 120 cells across at 17 cpi (4,2 points each), 66
// lines of 12 points; read back with poppler.
TEST_F(RelatorioDefaultTest, PreviewSavedAsPdfByDefaultOrAsText) {
  AddNames(70);
  kelto::testing::TempDirectory dir;
  const auto pdf = dir.path() / "relatorio";  // no ending: a PDF
  relatorio_.SalvarPreview(pdf.string());
  const kelto::testing::PdfText text = kelto::testing::ReadPdfWords(pdf);
  ASSERT_THAT(text.page_sizes, SizeIs(2));
  EXPECT_NEAR(text.page_sizes[0].first, 120 * 4.2, 0.1);
  EXPECT_NEAR(text.page_sizes[0].second, 66 * 12.0, 0.1);
  int fornecedor_1 = 0;
  int paginas = 0;
  for (const auto& word : text.words) {
    if (word.text == "Página:") {
      ++paginas;
      EXPECT_NEAR(word.x_min, 100 * 4.2, 0.5);  // cell 100 from 0, on the last line
      EXPECT_GE(word.y_min, 65 * 12.0 - 1);
    }
    if (word.page == 1 && word.text == "1" && word.x_min > 10 * 4.2 && word.x_min < 12 * 4.2 && word.y_min > 24.0 &&
        word.y_max < 36.5) {
      ++fornecedor_1;  // "Fornecedor 1" on the first detail line (line 3), "1" at cell 11
    }
  }
  EXPECT_EQ(paginas, 2);
  EXPECT_EQ(fornecedor_1, 1);

  const auto txt = dir.path() / "relatorio.txt";
  relatorio_.SalvarPreview(txt.string());
  relatorio_.Preview();
  EXPECT_EQ(kelto::testing::ReadBytes(txt), ui_.Reports().back().text);
}

TEST_F(RelatorioDefaultTest, ThePreviewCarriesTheSamePagesAsAPdf) {
  AddNames(70);
  relatorio_.Preview();
  ASSERT_THAT(ui_.Reports(), SizeIs(1));
  kelto::testing::TempDirectory dir;
  const auto pdf = dir.path() / "preview.pdf";
  std::ofstream(pdf, std::ios::binary) << ui_.Reports()[0].pdf;
  const kelto::testing::PdfText text = kelto::testing::ReadPdfWords(pdf);
  // 62 records on the first page, 8 on the second, as in the text; each page with its footer.
  ASSERT_THAT(text.page_sizes, SizeIs(2));
  int fornecedores[2] = {0, 0};
  int paginas[2] = {0, 0};
  for (const auto& word : text.words) {
    ASSERT_TRUE(word.page == 1 || word.page == 2) << word.page;
    if (word.text == "Fornecedor") ++fornecedores[word.page - 1];
    if (word.text == "Página:") ++paginas[word.page - 1];
  }
  EXPECT_EQ(fornecedores[0], 62);
  EXPECT_EQ(fornecedores[1], 8);
  EXPECT_EQ(paginas[0], 1);
  EXPECT_EQ(paginas[1], 1);
}

TEST_F(RelatorioDefaultTest, PrintingAsksWhereAndACancelSendsNothing) {
  EXPECT_FALSE(relatorio_.Imprimir());  // no record: no dialog at all
  EXPECT_TRUE(ui_.PrinterSetups().empty());

  AddNames(3);
  ui_.AnswerPrinterSetup(std::nullopt);
  EXPECT_FALSE(relatorio_.Imprimir());
  kelto::testing::TempDirectory dir;
  const auto pdf = dir.path() / "impresso.pdf";
  ui_.AnswerPrinterSetup(platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, pdf.string()});
  EXPECT_TRUE(relatorio_.Imprimir());
  ASSERT_THAT(ui_.PrinterSetups(), SizeIs(2));
  EXPECT_EQ(ui_.PrinterSetups()[1].request.pages, 1);
  EXPECT_EQ(kelto::testing::ReadBytes(pdf).substr(0, 5), "%PDF-");
  EXPECT_TRUE(ui_.Reports().empty());
}

}  // namespace
}  // namespace kelto
