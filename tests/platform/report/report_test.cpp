// The report model: one band of each kind, elements found by name, and the refusals of a
// report that cannot be printed as it is built.
#include "platform/report/report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/dataset.h"
#include "platform/report/text_renderer.h"
#include "platform/sys/errors.h"
#include "tests/platform/report/report_test_support.h"

namespace platform::report {
namespace {

using ::testing::HasSubstr;

TEST(Report, JoinsItsOwnerAndFindsItsElementsByNameWithoutCase) {
  // The owner is declared first so that it outlives the report that joins it.
  ui::Component janela(nullptr, "F_Enviar_Pagamento_Banco");
  Report report(&janela, "F_Relatorio");
  EXPECT_EQ(janela.FindComponent("f_relatorio"), &report);

  Label& titulo = report.PageHeader().AddLabel("QRLabel1", "Título", {});
  SystemData& pagina = report.PageFooter().AddSystemData("QRSysData2", SystemData::Data::kPageNumber, {});
  // Addresses are compared, so the lookup must return the very element that the Add call returned,
  // whichever band holds it.
  EXPECT_EQ(report.FindElement("qrlabel1"), &titulo);
  EXPECT_EQ(report.FindElement("QRSYSDATA2"), &pagina);
  EXPECT_EQ(report.FindElement("QRLabel2"), nullptr);
}

TEST(Report, RefusesAnElementNameTakenInAnyBandAndANegativePlacement) {
  Report report;
  report.PageHeader().AddLabel("QRLabel1", "Título", {});
  // Names are unique across the whole report: a label in the page header blocks a data field in
  // the detail, even when the case differs.
  EXPECT_THROW(report.Detail().AddDataField("qrlabel1", "NOME", {}), std::logic_error);
  EXPECT_THROW(report.Detail().AddLabel("Esquerda", "x", {.left = -1}), std::invalid_argument);
  EXPECT_THROW(report.Detail().AddRule("Largura", {.width = -3}), std::invalid_argument);
  EXPECT_TRUE(report.Detail().Elements().empty()) << "a refused element is not added";
  // Elements can make a band taller, so a height of 0 shows that the refused ones left no trace
  // there either.
  EXPECT_EQ(report.Detail().Height(), 0);
}

TEST(Report, PrintingRefusesWhatCannotBePrinted) {
  struct Case {
    const char* why;
    int page_length;
    int header_lines;
    int footer_lines;
    int detail_lines;
    const char* names;  // a word the message must hold; empty for std::invalid_argument
  };
  // In the first case, 4 lines less 1 of header and 1 of footer leave 2, too few for a detail of
  // 3. In the third, 3 of header and 1 of footer exceed a page of 3.
  const Case cases[] = {
      {"a detail taller than the room between header and footer", 4, 1, 1, 3, "detail"},
      {"a footer taller than the page", 2, 0, 3, 1, "page footer"},
      {"a header that leaves no room above the footer", 3, 3, 1, 1, "page header"},
      {"a page of no lines", 0, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Report report(nullptr, "R");
    report.SetPageLength(c.page_length);
    report.PageHeader().SetHeight(c.header_lines);
    report.PageFooter().SetHeight(c.footer_lines);
    report.Detail().SetHeight(c.detail_lines);
    // A page without lines is a bad argument, not an Error about a band, so only the exception
    // type is checked.
    if (std::string(c.names).empty()) {
      EXPECT_THROW(RenderText(report), std::invalid_argument);
      continue;
    }
    try {
      RenderText(report);
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "printed";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.names));
    }
  }
}

TEST(Report, AFieldThatCannotBeReadStopsThePrinting) {
  // Adding a field needs neither a dataset nor a matching column; both are looked for only when
  // the report is rendered.
  Report without_dataset;
  without_dataset.Detail().AddDataField("QRDBText1", "NOME", {});
  EXPECT_THROW(RenderText(without_dataset), Error);

  db::Dataset dataset;
  // One record is present, so the failure comes from the missing RAZAO_SOCIAL column and not from
  // an empty dataset.
  testing::Fill(dataset, {{"NOME", db::FieldType::kText}}, {{"Ana"}});
  Report report;
  report.SetDataSet(&dataset);
  report.Detail().AddDataField("QRDBText1", "RAZAO_SOCIAL", {});
  EXPECT_THROW(RenderText(report), DatabaseError);
}

}  // namespace
}  // namespace platform::report
