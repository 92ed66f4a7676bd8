// F_PesquisaGlobal2: the WHERE line replaced by every search and kept by a title click,
// the operators and case modes with the value always bound as :Valor, the search button
// and Enter, the single style, cancel, and a failing search that leaves the dialog open.
#include "plugin/forms/pesquisa_global2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "plugin/forms/erro.h"
#include "tests/plugin/forms/forms_test_support.h"

namespace kelto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using platform::sys::Variant;
using testing::FormDriver;

// Each test queues a script with ui_.OnModal and then calls Open, which shows the dialog and lets
// the script act as the user while it is up. The script works the controls by name through a
// FormDriver and reads the query through pesquisa_, the same form object. Rows and parameter
// values are copied into locals inside the script, because the query is closed again once Open
// returns, while its SQL text can still be read. The checks after Open compare those locals, the
// value the dialog returned and that text.
constexpr char kSelectBancos[] = "SELECT CODIGO_BANCO \"Código\", NOME \"Nome\"\n  FROM KELTO_FIN.BANCO";

// The lines of the query that start with `prefix`.
std::vector<std::string> LinhasCom(platform::db::Query& q, const std::string& prefix) {
  std::vector<std::string> linhas;
  for (int i = 0; i < q.SQL().Count(); ++i) {
    if (q.SQL()[i].rfind(prefix, 0) == 0) linhas.push_back(q.SQL()[i]);
  }
  return linhas;
}

class PesquisaGlobal2Test : public testing::FormsTest {
 protected:
  TF_PesquisaGlobal2& pesquisa_ = *F_PesquisaGlobal2();
};

TEST_P(PesquisaGlobal2Test, ASecondSearchReplacesTheWhereLineAndATitleClickKeepsIt) {
  std::vector<std::string> wheres_after_second, orders;
  int rows_after_title = 0;
  ui_.OnModal("F_PesquisaGlobal2", [&](platform::ui::Form& janela) {
    FormDriver clerk(janela);
    clerk.Type("Word_Search", "ban");
    clerk.Click("B_Pesquisa");
    clerk.Choose("ComboBox2", "Contendo");
    clerk.Type("Word_Search", "ita");
    clerk.Click("B_Pesquisa");
    wheres_after_second = LinhasCom(pesquisa_.Query(), "WHERE");
    clerk.ClickTitle("DBGrid1", "Código");
    clerk.ClickTitle("DBGrid1", "Nome");
    // Both searches write the same text, Upper("Nome") LIKE :Valor, so the text alone cannot tell
    // which one is in force. The row count can: BAN% finds 3 banks, %ITA% finds 1.
    rows_after_title = pesquisa_.Query().RecordCount();
    orders = LinhasCom(pesquisa_.Query(), "ORDER BY");
    clerk.Click("B_OK");
  });
  EXPECT_EQ(pesquisa_.Open(kSelectBancos, 1, pgWordSearch, 2, 2), Variant(std::int64_t{341}));
  EXPECT_THAT(wheres_after_second, ElementsAre("WHERE Upper(\"Nome\") LIKE :Valor"));
  EXPECT_EQ(rows_after_title, 1);  // still only ITAU UNIBANCO
  EXPECT_THAT(orders, ElementsAre("ORDER BY \"Nome\""));
  // The caller's select becomes a subquery because standard SQL does not let a WHERE refer to a
  // column alias of its own select; from outside, "Nome" is an ordinary column.
  EXPECT_EQ(pesquisa_.Query().SQL().Text(),
            "SELECT * FROM (\n" + std::string(kSelectBancos) +
                "\n) PESQUISA\n/* Clausula WHERE */\nWHERE Upper(\"Nome\") LIKE :Valor\n"
                "/* Clausula ORDER BY */\nORDER BY \"Nome\"\n");
}

TEST_P(PesquisaGlobal2Test, OperatorsAndCaseModesCompareTheColumnWithTheBoundValue) {
  struct Case {
    const char* radio;
    const char* column;
    const char* op;
    const char* typed;
    const char* want_where;
    const char* want_value;
    int want_rows;
  };
  // The typed word is trimmed and put into the chosen case, then the LIKE operators add the
  // wildcard: " ban " becomes %BAN% and finds every bank but BRADESCO. The other operators bind
  // the word without one. RadioIdentico leaves both sides alone, so BANK finds CITIBANK and bank
  // finds nothing.
  const Case cases[] = {
      {"RadioMaiuscula", "Nome", "Contendo", " ban ", "WHERE Upper(\"Nome\") LIKE :Valor", "%BAN%", 5},
      {"RadioMinuscula", "Nome", "Iniciado", "BAN", "WHERE Lower(\"Nome\") LIKE :Valor", "ban%", 3},
      {"RadioIdentico", "Nome", "Finalizado", "BANK", "WHERE \"Nome\" LIKE :Valor", "%BANK", 1},
      {"RadioIdentico", "Nome", "Finalizado", "bank", "WHERE \"Nome\" LIKE :Valor", "%bank", 0},
      {"RadioMaiuscula", "Nome", "=", "bradesco", "WHERE Upper(\"Nome\") = :Valor", "BRADESCO", 1},
      {"RadioIdentico", "Código", ">=", "300", "WHERE \"Código\" >= :Valor", "300", 2},
      {"RadioIdentico", "Código", "<>", "1", "WHERE \"Código\" <> :Valor", "1", 5},
      {"RadioMaiuscula", "Nome", "=", "x' OR '1'='1", "WHERE Upper(\"Nome\") = :Valor", "X' OR '1'='1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.typed);
    std::vector<std::string> wheres;
    Variant value;
    // No case wants -1, so a script that never ran cannot pass for a search with 0 rows.
    int rows = -1;
    ui_.OnModal([&](platform::ui::Form& janela) {
      FormDriver clerk(janela);
      clerk.Click(c.radio);
      clerk.Choose("ComboBox1", c.column);
      clerk.Choose("ComboBox2", c.op);
      clerk.Type("Word_Search", c.typed);
      clerk.PressIn("Word_Search", platform::ui::Key::kEnter);  // Enter in the word searches
      wheres = LinhasCom(pesquisa_.Query(), "WHERE");
      value = pesquisa_.Query().ParamByName("Valor").Value();
      rows = pesquisa_.Query().RecordCount();
      clerk.Click("B_Cancela");
    });
    EXPECT_TRUE(pesquisa_.Open(kSelectBancos, 1, pgWordSearch, 1, 1).IsNull());
    EXPECT_THAT(wheres, ElementsAre(c.want_where));
    EXPECT_EQ(value, Variant(c.want_value));
    EXPECT_EQ(rows, c.want_rows);
    EXPECT_THAT(pesquisa_.Query().SQL().Text(), Not(HasSubstr("OR '1'")));
  }
}

TEST_P(PesquisaGlobal2Test, TheSearchButtonWaitsForAWordAndEnterInTheGridIsOk) {
  // Each starts as the opposite of what is expected, so both checks fail if the script does not
  // run.
  bool enabled_empty = true, enabled_typed = false;
  ui_.OnModal([&](platform::ui::Form& janela) {
    EXPECT_TRUE(pesquisa_.Word_Search.Focused());
    EXPECT_EQ(pesquisa_.ComboBox1.Text(), "Nome");  // DefaultField 2
    EXPECT_EQ(pesquisa_.ComboBox2.Text(), "Iniciado");  // DefaultOperator 2
    FormDriver clerk(janela);
    clerk.Type("Word_Search", "");
    enabled_empty = pesquisa_.B_Pesquisa.Enabled();
    clerk.Type("Word_Search", "bra");
    enabled_typed = pesquisa_.B_Pesquisa.Enabled();
    // This Enter runs the search instead of accepting: BRA% leaves only BRADESCO, since BANCO DO
    // BRASIL has BRA in the middle. The next one, in the grid, accepts that row.
    clerk.Press(platform::ui::Key::kEnter);
    clerk.PressIn("DBGrid1", platform::ui::Key::kEnter);
  });
  EXPECT_EQ(pesquisa_.Open(kSelectBancos, 2, pgWordSearch, 2, 2), Variant("BRADESCO"));
  EXPECT_FALSE(enabled_empty);
  EXPECT_TRUE(enabled_typed);
  EXPECT_FALSE(pesquisa_.Query().Active());
}

TEST_P(PesquisaGlobal2Test, TheSingleStyleShowsOnlyTheRows) {
  ui_.OnModal([&](platform::ui::Form& janela) {
    EXPECT_FALSE(pesquisa_.Panel1.Showing());
    EXPECT_FALSE(pesquisa_.B_Pesquisa.Showing());
    EXPECT_FALSE(pesquisa_.Pesquisar1.Enabled());
    FormDriver clerk(janela);
    clerk.Press(platform::ui::Key::kF3);  // no search to run
    EXPECT_EQ(LinhasCom(pesquisa_.Query(), "WHERE").size(), 0u);
    clerk.DoubleClickRow("DBGrid1", 6);
  });
  EXPECT_EQ(pesquisa_.Open(kSelectBancos, 2, pgSingle, 1, 1), Variant("CITIBANK"));
}

TEST_P(PesquisaGlobal2Test, AFailingSearchGoesToTheErrorWindowAndTheDialogStaysOpen) {
  ui_.OnModal("F_PesquisaGlobal2", [&](platform::ui::Form& janela) {
    // The table goes only after the dialog is up, so the search is what fails and not the opening.
    testing::Exec(*db_, "ALTER TABLE kelto_fin.banco RENAME TO banco_fora");
    FormDriver clerk(janela);
    clerk.Type("Word_Search", "ban");
    clerk.Click("B_Pesquisa");
    clerk.Click("B_Cancela");
  });
  // Two windows open in this test, so each script is tied to its form by name. Closing the error
  // window lets the first script go on to B_Cancela, which works only if the dialog is still
  // there.
  ui_.OnModal("F_Erro", [](platform::ui::Form& janela) { FormDriver(janela).Click("SpeedButton1"); });
  EXPECT_TRUE(pesquisa_.Open(kSelectBancos, 1, pgWordSearch, 1, 2).IsNull());
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"F_PesquisaGlobal2", "F_Erro"}));
  EXPECT_EQ(ui_.ShownForms()[0].result, testing::ModalResult::kCancel);
  // The table's name in any case: each engine spells it its own way.
  std::string tecnica = F_Erro()->sMensagemTecnica;
  for (char& c : tecnica) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_THAT(tecnica, HasSubstr("KELTO_FIN.BANCO")) << F_Erro()->sMensagemTecnica;
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGlobal2Test, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
