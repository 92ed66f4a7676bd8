// F_PesquisaGlobal: the word modes bound to :WordSearch, the chosen row's values, cancel,
// and the title sort (ascending, descending, ascending; the filter kept; "Erro no filtro!"
// with the old text back; the hourglass meanwhile).
#include "plugin/forms/pesquisa_global.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/db_grid.h"
#include "plugin/forms/ordenar_por_coluna.h"
#include "tests/plugin/forms/forms_test_support.h"

namespace kelto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using platform::sys::Variant;
using testing::FormDriver;

// The calling code fills the form's Query with its own SQL, sets ResultField and WordSearch, and
// calls Open; these tests do the same through Pesquisa(). A script queued beforehand with
// ui_.OnModal plays the user while Open has the dialog up, and copies what the grid and the query
// show into locals to be checked afterwards. The result is the chosen row's ResultField column,
// with the whole row left in GetResults, or null on cancel. Sorting is tested by title clicks in
// the dialog and, in one test, by calling Ordenar_Por_Coluna on a separate grid.
constexpr char kSelectBancos[] = "SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM KELTO_FIN.BANCO";

class PesquisaGlobalTest : public testing::FormsTest {
 protected:
  // The form may still hold the last case's statement, so the query is closed and its text emptied
  // before the new lines go in. A test that wants another ResultField or no word search sets it
  // after this call, which would otherwise overwrite it.
  TF_PesquisaGlobal& Pesquisa(const std::string& sql = kSelectBancos,
                              const std::string& where = " WHERE NOME like :wordsearch ") {
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal();
    pesquisa.Query().Close();
    pesquisa.Query().SQL().Clear();
    pesquisa.Query().SQL().Add(sql);
    pesquisa.Query().SQL().Add(where);
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    return pesquisa;
  }

  // The bank names the grid shows now, top to bottom.
  static std::vector<std::string> Nomes(const TF_PesquisaGlobal& pesquisa) {
    std::vector<std::string> nomes;
    // Index 1 is the second column here, counted from 0, while ResultField and GetResults count
    // from 1.
    for (const auto& linha : pesquisa.DBGrid1.RowsText()) nomes.push_back(linha.at(1));
    return nomes;
  }
};

TEST_P(PesquisaGlobalTest, EachModeBindsItsPatternOfTheUpperCasedTrimmedWord) {
  struct Case {
    const char* mode;
    const char* typed;
    const char* want_pattern;
    std::vector<std::string> want_rows;
  };
  // The word modes differ only in where the % goes. BAN% takes the 3 names that begin so, %BAN%
  // adds ITAU UNIBANCO and CITIBANK, and %BANK keeps CITIBANK alone because UNIBANCO ends in
  // BANCO.
  const std::vector<Case> cases = {
      {"RadioButton2", "ban", "BAN%", {"BANCO DO BRASIL", "BANESTES", "BANCO SANTANDER"}},
      {"RadioButton1", " ban ", "%BAN%", {"BANCO DO BRASIL", "BANESTES", "BANCO SANTANDER", "ITAU UNIBANCO", "CITIBANK"}},
      {"RadioButton3", "bank", "%BANK", {"CITIBANK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TF_PesquisaGlobal& pesquisa = Pesquisa();
    Variant pattern;
    std::vector<std::string> rows;
    ui_.OnModal("F_PesquisaGlobal", [&](platform::ui::Form& janela) {
      FormDriver clerk(janela);
      clerk.Click(c.mode);
      clerk.Type("Word_Search", c.typed);
      clerk.Press(platform::ui::Key::kF3);  // Pesquisar1
      pattern = pesquisa.Query().ParamByName("WordSearch").Value();
      rows = Nomes(pesquisa);
      clerk.Click("Cancela1");
    });
    EXPECT_TRUE(pesquisa.Open().IsNull());
    EXPECT_EQ(pattern, Variant(c.want_pattern));
    EXPECT_EQ(rows, c.want_rows);
    EXPECT_FALSE(pesquisa.Query().Active());
    // Puts the contains mode back: the title sort test picks no mode and expects ban to find ITAU
    // UNIBANCO too.
    pesquisa.RadioButton1.SetChecked(true);
  }
}

TEST_P(PesquisaGlobalTest, ShowingEmptiesTheWordAndOkReturnsTheChosenRowsColumn) {
  TF_PesquisaGlobal& pesquisa = Pesquisa();
  pesquisa.ResultField = 2;
  pesquisa.Word_Search.SetText("resto de outra busca");
  ui_.OnModal([&](platform::ui::Form& janela) {
    EXPECT_EQ(pesquisa.Word_Search.Text(), "");
    EXPECT_TRUE(pesquisa.Word_Search.Focused());
    EXPECT_EQ(pesquisa.Query().RecordCount(), 6);  // "%%" finds every bank
    FormDriver(janela).DoubleClickRow("DBGrid1", 4);
  });
  EXPECT_EQ(pesquisa.Open(), Variant("BRADESCO"));
  // Each column of the chosen row can be read, not just ResultField's; a number past the last
  // column, 3 of 2, gives null instead of an error.
  EXPECT_EQ(pesquisa.GetResults(1), Variant(std::int64_t{237}));
  EXPECT_EQ(pesquisa.GetResults(2), Variant("BRADESCO"));
  EXPECT_TRUE(pesquisa.GetResults(3).IsNull());

  // Cancelled: null, and nothing of the earlier choice is left to read.
  ui_.OnModal([](platform::ui::Form& janela) { FormDriver(janela).Click("B_Cancela"); });
  EXPECT_TRUE(pesquisa.Open().IsNull());
  EXPECT_THAT(pesquisa.Results, IsEmpty());
}

TEST_P(PesquisaGlobalTest, WithoutWordSearchThePanelHidesAndEnterInTheGridIsOk) {
  // With the WHERE line swapped for an ORDER BY there is no :wordsearch left to bind, and the
  // order fixes which bank is in row 2: code 21.
  TF_PesquisaGlobal& pesquisa = Pesquisa(kSelectBancos, " ORDER BY CODIGO_BANCO");
  pesquisa.WordSearch = false;
  ui_.OnModal([&](platform::ui::Form& janela) {
    EXPECT_FALSE(pesquisa.Word_Search.Showing());
    EXPECT_FALSE(pesquisa.Pesquisar1.Enabled());
    FormDriver clerk(janela);
    clerk.ClickRow("DBGrid1", 2);
    clerk.Press(platform::ui::Key::kEnter);  // OK1
  });
  EXPECT_EQ(pesquisa.Open(), Variant(std::int64_t{21}));
}

TEST_P(PesquisaGlobalTest, TitleClicksSortAscendingDescendingAscendingAndKeepTheFilter) {
  TF_PesquisaGlobal& pesquisa = Pesquisa();
  std::vector<std::vector<std::string>> orders;
  std::string sql;
  ui_.OnModal([&](platform::ui::Form& janela) {
    FormDriver clerk(janela);
    clerk.Type("Word_Search", "ban");
    clerk.Click("B_Pesquisa");
    for (int i = 0; i < 3; ++i) {
      clerk.ClickTitle("DBGrid1", "Nome do Banco");
      orders.push_back(Nomes(pesquisa));
    }
    sql = pesquisa.Query().SQL().Text();
    clerk.Click("B_Cancela");
  });
  pesquisa.Open();
  const std::vector<std::string> ascending = {"BANCO DO BRASIL", "BANCO SANTANDER", "BANESTES", "CITIBANK",
                                              "ITAU UNIBANCO"};
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  EXPECT_THAT(orders, ElementsAre(ascending, descending, ascending));
  // The filter line has been rewritten in lower case and joined to the select on one line, but
  // :wordsearch is still in it, so the sorted rows remain the 5 that match and BRADESCO stays out.
  EXPECT_EQ(sql, std::string(kSelectBancos) +
                     " where NOME like :wordsearch order by \"Nome do Banco\" ASC /* ORDER ASC */\n");
  EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// The embedded engine only: the search's statement calls a function written in C++ here.
class PesquisaGlobalCursorTest : public PesquisaGlobalTest {};

TEST_P(PesquisaGlobalCursorTest, ASortThatFailsSaysErroNoFiltroAndPutsTheOldTextBack) {
  // A column named with "where" inside: the first "where" of the text is in the select
  // list, so the rewritten text cannot run.
  TF_PesquisaGlobal& pesquisa = Pesquisa("SELECT CODIGO_BANCO, NOME \"Anywhere\" FROM KELTO_FIN.BANCO",
                                         " WHERE NOME like :wordsearch ");
  std::vector<platform::ui::Cursor> cursors;
  db_->RegisterFunction("KELTO.TESTE.CURSOR", 0, [&](const std::vector<Variant>&) {
    cursors.push_back(app_.ScreenCursor());
    // Returning 0 makes the condition added below true for each row, so the probe records the
    // cursor without changing what the search finds.
    return Variant(0);
  });
  pesquisa.Query().SQL().Add("AND " + db_->dialect().FunctionCall("KELTO.TESTE.CURSOR", "") + " = 0");
  const std::string antes = pesquisa.Query().SQL().Text();
  std::string depois;
  std::vector<std::string> rows;
  ui_.OnModal([&](platform::ui::Form& janela) {
    FormDriver clerk(janela);
    clerk.Click("RadioButton2");
    clerk.Type("Word_Search", "banc");
    clerk.Click("B_Pesquisa");
    // Drops the readings of the first opening and of the search, leaving those of the title click.
    cursors.clear();
    clerk.ClickTitle("DBGrid1", "Anywhere");
    depois = pesquisa.Query().SQL().Text();
    rows = Nomes(pesquisa);
    clerk.Click("B_Cancela");
  });
  pesquisa.Open();

  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].text, "Erro no filtro!");
  EXPECT_EQ(ui_.Messages()[0].kind, platform::ui::MessageKind::kError);
  EXPECT_EQ(depois, antes);
  EXPECT_THAT(rows, ElementsAre("BANCO DO BRASIL", "BANCO SANTANDER"));  // the old filter and value
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"F_PesquisaGlobal"});  // the abort is silent
  // The reopened query ran under the hourglass, which was put back afterwards.
  EXPECT_THAT(cursors, ::testing::Each(platform::ui::Cursor::kHourGlass));
  // Each also holds for an empty list, so this line proves that the query did run.
  EXPECT_FALSE(cursors.empty());
  EXPECT_EQ(app_.ScreenCursor(), platform::ui::Cursor::kDefault);
}

TEST_P(PesquisaGlobalTest, OnlyAFieldOfTheQueryGoesIntoTheSqlAndQuotesAreDoubled) {
  // In SQL a doubled quote inside a quoted name stands for one, so the column is named Dito
  // "Banco".
  platform::db::Query q(*db_, "SELECT NOME \"Dito \"\"Banco\"\"\" FROM KELTO_FIN.BANCO");
  q.Open();
  platform::ui::TDBGrid grade(nullptr, "DBGrid1");
  grade.SetDataSet(&q);
  const std::string antes = q.SQL().Text();
  Ordenar_Por_Coluna(grade, {"NOME\" ; DELETE FROM KELTO_FIN.BANCO; --", "", "", true});
  EXPECT_EQ(q.SQL().Text(), antes);

  Ordenar_Por_Coluna(grade, {"Dito \"Banco\"", "", "", true});
  EXPECT_THAT(q.SQL().Text(), HasSubstr("order by \"Dito \"\"Banco\"\"\" ASC /* ORDER ASC */"));
  EXPECT_EQ(q.RecordCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGlobalTest, kelto::testing::kEngines, kelto::testing::EngineName);
// A TEST_P runs only for its own fixture's instantiation, so the derived fixture needs this second
// one, and the inherited tests are not run again under it.
INSTANTIATE_TEST_SUITE_P(Embedded, PesquisaGlobalCursorTest, kelto::testing::kEmbeddedEngineOnly,
                         kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
