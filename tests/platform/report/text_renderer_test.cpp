// Reports printed as text: bands in their order, page breaks that repeat the page header,
// column header and footer with the page's number, alignment in fixed columns, fields of
// an in-memory dataset, and the report that does not print when empty.
#include "platform/report/text_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "tests/platform/report/report_test_support.h"

namespace platform::report {
namespace {

using db::FieldType;
using sys::Variant;
using testing::Fill;
using Lines = std::vector<std::string>;

TEST(TextReport, BandsPrintInOrderWithTheFooterOnThePagesLastLines) {
  sys::ScopedClock clock(sys::EncodeDate(2025, 2, 22));
  db::Dataset dataset;
  Fill(dataset, {{"NOME", FieldType::kText}, {"VALOR", FieldType::kFloat}},
       {{Variant("Ana"), Variant(1234.5)}, {Variant("Bernardo Oliveira"), Variant(7.0)}});

  Report report;
  report.SetPageLength(12);
  report.SetPageWidth(20);
  report.SetDataSet(&dataset);
  // Added out of printing order, to show the order comes from the band kinds.
  report.PageFooter().AddRule("Linha", {.line = 0});
  report.PageFooter().AddSystemData("Data", SystemData::Data::kDate, {.line = 1, .left = 0, .width = 10});
  report.PageFooter().AddSystemData("Pagina", SystemData::Data::kPageNumber,
                                    {.line = 1, .left = 12, .width = 8, .alignment = Alignment::kRight});
  report.Summary().AddLabel("Fim", "Fim", {});
  report.Detail().AddDataField("Nome", "nome", {.width = 10});
  report.Detail()
      .AddDataField("Valor", "VALOR", {.left = 10, .width = 10, .alignment = Alignment::kRight})
      .SetDisplayMask("###,##0.00");
  report.ColumnHeader().AddLabel("ColNome", "Nome", {.width = 10});
  report.ColumnHeader().AddLabel("ColValor", "Valor", {.left = 10, .width = 10, .alignment = Alignment::kRight});
  report.Title().AddLabel("Titulo", "Relação de valores", {});
  report.PageHeader().AddLabel("Cabecalho", "Cabeçalho", {.width = 20, .alignment = Alignment::kCenter});
  // A disabled element neither prints nor makes its band taller.
  report.PageHeader().AddLabel("Oculto", "não sai", {.line = 3}).SetEnabled(false);

  const Lines want = {
      "     Cabeçalho",        // 9 characters centred in 20: 11 blanks split 5 before
      "Relação de valores",    // title, first page only
      "Nome           Valor",  // "Valor" right-aligned in columns 10-19
      "Ana         1.234,50",  // the display mask formats the number
      "Bernardo O      7,00",  // a text longer than its 10 columns is cut
      "Fim",                   // summary after the last record
      "", "", "", "",
      "--------------------",  // a rule of width 0 runs to the page's right edge
      "22/02/2025         1",  // print date from the clock, page number right-aligned
  };
  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(want));
}

// Page of 8 lines: header and footer take one line each, so a page holds 7 lines above
// the footer; the first page also holds the title.
TEST(TextReport, PageBreaksRepeatHeaderColumnHeaderAndFooterWithThePageNumber) {
  db::Dataset dataset;
  std::vector<std::vector<Variant>> rows;
  for (int n = 1; n <= 9; ++n) rows.push_back({Variant(n)});
  Fill(dataset, {{"N", FieldType::kInteger}}, rows);

  Report report;
  report.SetPageLength(8);
  report.SetPageWidth(20);
  report.SetDataSet(&dataset);
  report.PageHeader().AddLabel("Cab", "Lista", {});
  report.Title().AddLabel("Tit", "Título", {});
  report.ColumnHeader().AddLabel("Col", "Número", {});
  report.Detail().AddDataField("N", "N", {});
  report.Summary().AddLabel("Fim", "Fim da lista", {});
  report.PageFooter().AddLabel("Pag", "Página", {});
  report.PageFooter().AddSystemData("Num", SystemData::Data::kPageNumber, {.left = 7});

  const std::vector<Lines> want = {
      {"Lista", "Título", "Número", "1", "2", "3", "4", "Página 1"},
      {"Lista", "Número", "5", "6", "7", "8", "9", "Página 2"},
      // The summary no longer fits above the footer of page 2.
      {"Lista", "Número", "Fim da lista", "", "", "", "", "Página 3"},
  };
  EXPECT_EQ(RenderTextPages(report), want);

  // The whole text: lines ended by "\n", a form feed line between pages.
  EXPECT_EQ(RenderText(report),
            "Lista\nTítulo\nNúmero\n1\n2\n3\n4\nPágina 1\n\f\n"
            "Lista\nNúmero\n5\n6\n7\n8\n9\nPágina 2\n\f\n"
            "Lista\nNúmero\nFim da lista\n\n\n\n\nPágina 3\n");
}

TEST(TextReport, EmptyReportsAndReportsWithoutDataset) {
  struct Case {
    const char* why;
    bool with_dataset;
    int rows;
    bool print_if_empty;
    std::vector<Lines> want;
  };
  const Case cases[] = {
      {"empty, not printed when empty: no page", true, 0, false, {}},
      {"empty, printed when empty: every band but the detail", true, 0, true,
       {{"Cab", "Tit", "Col", "Fim", "", "Rod"}}},
      {"one record, not printed when empty: printed", true, 1, false,
       {{"Cab", "Tit", "Col", "linha", "Fim", "Rod"}}},
      {"no dataset: the detail prints once", false, 0, false, {{"Cab", "Tit", "Col", "linha", "Fim", "Rod"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    db::Dataset dataset;
    Fill(dataset, {{"X", FieldType::kText}}, std::vector<std::vector<Variant>>(c.rows, {Variant("linha")}));
    Report report;
    report.SetPageLength(6);
    report.SetPrintIfEmpty(c.print_if_empty);
    if (c.with_dataset) {
      report.SetDataSet(&dataset);
      report.Detail().AddDataField("X", "X", {});
    } else {
      report.Detail().AddLabel("X", "linha", {});
    }
    report.PageHeader().AddLabel("Cab", "Cab", {});
    report.Title().AddLabel("Tit", "Tit", {});
    report.ColumnHeader().AddLabel("Col", "Col", {});
    report.Summary().AddLabel("Fim", "Fim", {});
    report.PageFooter().AddLabel("Rod", "Rod", {});

    EXPECT_EQ(RenderTextPages(report), c.want);
    if (c.want.empty()) {
      EXPECT_EQ(RenderText(report), "");
    }
  }
}

TEST(TextReport, TextsAreCutAndAlignedInTheirCharacterColumns) {
  struct Case {
    const char* why;
    Placement place;
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"left", {.left = 2, .width = 10}, "abc", "  abc"},
      {"right", {.left = 2, .width = 10, .alignment = Alignment::kRight}, "abc", "         abc"},
      {"centre, odd slack: the extra blank goes after", {.left = 2, .width = 10, .alignment = Alignment::kCenter},
       "abc", "     abc"},
      {"centre counts characters, not bytes", {.width = 6, .alignment = Alignment::kCenter}, "ação", " ação"},
      {"cut to the width", {.width = 5}, "Bernardo", "Berna"},
      {"cut keeps the first characters also when right-aligned", {.width = 5, .alignment = Alignment::kRight},
       "Bernardo", "Berna"},
      {"width 0 takes the whole text, past the page's edge", {.left = 15}, "Observação longa",
       "               Observação longa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Report report;
    report.SetPageLength(1);
    report.SetPageWidth(20);
    report.Detail().AddLabel("L", c.text, c.place);
    EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{c.want}));
  }
}

TEST(TextReport, BlanksAroundATextNeverWipeANeighbour) {
  Report report;
  report.SetPageLength(1);
  report.Detail().AddLabel("B", "yy", {.left = 2});
  // Printed after "yy", over columns 0-9 that include it.
  report.Detail().AddLabel("A", "x", {.left = 0, .width = 10, .alignment = Alignment::kRight});
  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{"  yy     x"}));
}

TEST(TextReport, RulesAndPictures) {
  Report report;
  report.SetPageLength(5);
  report.SetPageWidth(20);
  report.Detail()
      .AddImage("Logo", {.line = 0, .width = 10})
      .SetPicture(std::make_unique<ui::Bitmap>(ui::Bitmap{"PNG"}));
  report.Detail().AddRule("Meio", {.line = 1, .left = 5});
  report.Detail().AddRule("Curta", {.line = 2, .width = 3});
  report.Detail().AddImage("Vazia", {.line = 3, .width = 10});
  report.Detail().AddImage("Estreita", {.line = 4, .width = 3}).SetPicture(std::make_unique<ui::Bitmap>());
  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{
                                           "[logo]",                // a picture shows its placeholder
                                           "     ---------------",  // from column 5 to the right edge
                                           "---",                   // its own width
                                           "",                      // an image without picture
                                           "[lo",                   // the placeholder cut to the width
                                       }));
}

TEST(TextReport, FieldsShowTheirTextOrTheirDisplayMask) {
  db::Dataset dataset;
  Fill(dataset,
       {{"INTEIRO", FieldType::kInteger}, {"VALOR", FieldType::kFloat}, {"NOME", FieldType::kText},
        {"DATA", FieldType::kDate}},
       {{Variant(1234), Variant(1234.5), Variant("Ana"), Variant(sys::EncodeDate(2025, 2, 22))},
        {Variant(), Variant(), Variant(), Variant()}});
  Report report;
  report.SetPageLength(4);
  report.SetDataSet(&dataset);
  report.Detail().AddDataField("Inteiro", "INTEIRO", {.width = 8}).SetDisplayMask("000000");
  report.Detail()
      .AddDataField("Valor", "VALOR", {.left = 8, .width = 12, .alignment = Alignment::kRight})
      .SetDisplayMask("###,##0.00");
  report.Detail().AddDataField("Nome", "NOME", {.left = 21, .width = 5}).SetDisplayMask("0.00");
  report.Detail().AddDataField("Data", "DATA", {.left = 27});
  report.Detail().AddDataField("SemMascara", "VALOR", {.line = 1});

  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{
                                           // mask on numbers only; a date as dd/mm/yyyy
                                           "001234      1.234,50 Ana   22/02/2025",
                                           "1234,5",  // without a mask: the field's own text
                                           "",        // nulls print nothing, mask or not
                                           "",
                                       }));
}

// A report that says in its page header how many times it has been printed.
class CountingReport : public Report {
 public:
  CountingReport() { label_ = &PageHeader().AddLabel("Vez", "", {}); }
  void BeforePrint() override { label_->SetCaption("Impressão " + std::to_string(++printings_)); }

 private:
  Label* label_ = nullptr;
  int printings_ = 0;
};

TEST(TextReport, EachPrintingRunsBeforePrintOnceAndWalksTheDatasetFromItsFirstRecord) {
  std::unique_ptr<db::Connection> db = db::OpenSqliteInMemory();
  db::Query query(*db, "SELECT 1 AS N UNION ALL SELECT 2");
  CountingReport report;
  report.SetPageLength(3);
  report.SetDataSet(&query);
  report.Detail().AddDataField("N", "N", {});

  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{"Impressão 1", "1", "2"}));
  EXPECT_TRUE(query.Active()) << "the closed query is opened by the printing";
  EXPECT_TRUE(query.Eof());
  EXPECT_THAT(RenderTextPages(report), ::testing::ElementsAre(Lines{"Impressão 2", "1", "2"}));
}

}  // namespace
}  // namespace platform::report
