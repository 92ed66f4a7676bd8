// A clerk's session in the instruction workspace: choosing the instruction, filtering the
// titles by every operator and case mode, gathering titles one by one, by selection and by
// "Pesquisar e Incluir", removing them, and confirming the list into
// KELTO_FIN.Instrucao_Titulo.
#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "tests/plugin/instructions/instrucao_test_support.h"

namespace kelto::testing {
namespace {

using platform::ui::Key;
using Chaves = std::vector<std::int64_t>;

TEST_P(InstrucaoTest, OpensOnEveryOpenTitleWithAnEmptyList) {
  Run([](FormDriver&, TF_Instrucao_Titulo& w) {
    // The fixture gives 107 a settlement date, and that alone keeps it out.
    EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{101, 102, 103, 104, 105, 106})) << "the settled title 107 is not offered";
    EXPECT_EQ(w.ComboBox1.Text(), "Favorecido");
    EXPECT_EQ(w.ComboBox2.Text(), "Contendo");
    EXPECT_EQ(w.DBLookupComboBox1.Text(), "<Todas>");
    EXPECT_EQ(w.Lb_Instrucao.Caption(), "< Nenhum >");
    EXPECT_EQ(w.Label6.Caption(), "0,00");
    EXPECT_FALSE(w.b_confirmar.Enabled());
    EXPECT_FALSE(w.b_remove.Enabled());
    EXPECT_FALSE(w.pnlContaCorrente.Visible());
    // The collection type opens for editing only under an instruction that changes it, such as
    // code 5.
    EXPECT_FALSE(w.Edit_Especie.Enabled());
  });
  EXPECT_EQ(ShownNames().front(), "F_Instrucao_Titulo");
  EXPECT_EQ(ui_.ShownForms().front().caption, "Instruções");
}

TEST_P(InstrucaoTest, AnUnknownOrBarredInstructionIsRefusedWhereItIsTyped) {
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    // The code is checked when the focus tries to leave the edit. Code 99 does not exist, so the
    // focus is held and the label keeps its empty text.
    clerk.Type("Edit_Instrucao", "99");
    clerk.Focus("ComboBox1");
    EXPECT_TRUE(w.Edit_Instrucao.Focused()) << "the focus stays in Edit_Instrucao";
    EXPECT_EQ(w.Lb_Instrucao.Caption(), "< Nenhum >");

    // Code 4 exists but is barred for user KELTO, so it is refused with a message of its own that
    // names both the user and the instruction.
    clerk.Type("Edit_Instrucao", std::to_string(kProtesto));
    clerk.Focus("ComboBox1");
    EXPECT_TRUE(w.Edit_Instrucao.Focused());

    // After two refusals a valid code must still release the focus, which shows that the edit is
    // not left stuck.
    clerk.Type("Edit_Instrucao", std::to_string(kAbatimento));
    clerk.Focus("ComboBox1");
    EXPECT_EQ(w.Lb_Instrucao.Caption(), "Concessão de abatimento");
    EXPECT_TRUE(w.ComboBox1.Focused());
  });
  // One message for each refusal, in order; the accepted code adds none.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             "error: Instrução cobrança inválida !",
                             "information: Operação não permitida! Usuário: \"KELTO\", não tem permissão na instrução "
                             "de cobrança: \"Protestar\".  Por favor, verifique"}));
}

// The filter bar: every operator, each case mode, on text, number and date columns.
TEST_P(InstrucaoTest, FiltersTitlesByEachOperatorAndCaseMode) {
  struct Caso {
    const char* coluna;
    const char* operador;
    const char* caixa;
    const char* valor;
    Chaves esperadas;
  };
  // Stored names are compared with their case kept: "ESTRELA" lower-cased finds "padaria estrela",
  // while "ZULMIRA" misses "Mercearia Zulmira". Amounts use a decimal comma, and "300,3" equals
  // 300.30, so >= includes 103. Compared as text, "1000,00" would sort before "300,30" and 106
  // would drop out of the > case. Title 103 falls due on 4 March.
  const Caso casos[] = {
      {"Favorecido", "Contendo", "RadioMaiuscula", "boa", {101, 102}},       // the value upper-cased
      {"Favorecido", "Contendo", "RadioMinuscula", "ESTRELA", {104}},        // lower-cased
      {"Favorecido", "Contendo", "RadioIdentico", "Zulmira", {}},            // the edit upper-cases what is typed
      {"Favorecido", "Iniciado", "RadioMaiuscula", "ata", {103}},
      {"Favorecido", "Finalizado", "RadioMaiuscula", "oeste", {106}},
      {"Favorecido", "=", "RadioMaiuscula", "atacado sao jorge", {103}},
      {"Favorecido", "<>", "RadioMaiuscula", "SUPERMERCADO BOA VISTA", {103, 104, 105, 106}},
      {"Valor", ">", "RadioIdentico", "300,30", {104, 105, 106}},          // numbers compared as numbers
      {"Valor", ">=", "RadioIdentico", "300,3", {103, 104, 105, 106}},
      {"Valor", "<", "RadioIdentico", "200,2", {101}},
      {"Valor", "<=", "RadioIdentico", "200,2", {101, 102}},
      {"Vencimento", "=", "RadioIdentico", "04/03/2025", {103}},          // dates compared as dates
      {"Chave", "=", "RadioIdentico", "105", {105}},
  };
  // One session runs all the cases. Each sets the column, operator, case mode and value again, so
  // nothing is carried over from the case before.
  Run([&](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    for (const Caso& c : casos) {
      clerk.Choose("ComboBox1", c.coluna);
      clerk.Choose("ComboBox2", c.operador);
      clerk.Click(c.caixa);
      clerk.Type("Word_Search", c.valor);
      clerk.Click("B_Pesquisa");
      EXPECT_EQ(ChavesDe(w.Q_Titulo), c.esperadas) << c.coluna << " " << c.operador << " " << c.valor << " " << c.caixa;
    }
  });
  // An amount or date that could not be read would have left a message. The streamed front() is
  // evaluated only when the check fails, so it is never called on an empty list.
  EXPECT_TRUE(ui_.Messages().empty()) << Mensagens().front();
}

// Only a column of the grid's own list reaches the SQL text; the value is always bound.
TEST_P(InstrucaoTest, TheFilterColumnIsOneOfTheGridsAndTheValueIsBound) {
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    // The value holds quotes of its own. It must reach the database as one plain text, which no
    // name contains, and so find nothing.
    clerk.Type("Word_Search", "X' OR '1'='1");
    clerk.Click("B_Pesquisa");
    EXPECT_TRUE(w.Q_Titulo.Active());
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{}) << "the quote is part of the value";
    EXPECT_EQ(w.Q_Titulo.SQL().Text().find("OR '1'"), std::string::npos);

    // A column name that is not one of the grid's fields never reaches the statement.
    const std::string intruso = "Chave\" = 1 OR 1=1 --";
    // The name is added to the combo's own list so that the clerk can choose it like any other
    // column.
    w.ComboBox1.Items().push_back(intruso);
    clerk.Choose("ComboBox1", intruso);
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(w.Q_Titulo.SQL().Text().find("OR 1=1"), std::string::npos);
    // Word_Search still holds the earlier value, which matches nothing. Getting all six titles
    // back shows that the condition was dropped, not moved to another column.
    EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{101, 102, 103, 104, 105, 106})) << "no filter applied";

    // A grid column holding a double quote would be quoted with the quote doubled.
    EXPECT_EQ(instrucao::NomeEntreAspas("a\"b"), "\"a\"\"b\"");
  });
}

TEST_P(InstrucaoTest, AddingOneTitleHidesItRemovingBringsItBackAndTheTotalFollows) {
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kAbatimento));
        // Rows are looked up by key because positions shift as titles leave the grid: once 103 is
        // gone, 106 moves from row 6 to row 5.
        clerk.ClickRow("DBGrid1", LinhaDo(w.Q_Titulo, 103));
        clerk.Click("b_adiciona");
        EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{101, 102, 104, 105, 106}));
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), Chaves{103});
        EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "15,5");
        EXPECT_EQ(w.Q_Instrucao.FieldByName("OBSERVACAO").AsString(), "Acordo com o cliente");
        EXPECT_EQ(w.Q_Instrucao.FieldByName("DESCRICAO_INSTRUCAO").AsString(), "Concessão de abatimento");
        EXPECT_EQ(w.Q_Instrucao.FieldByName("VALOR").AsFloat(), 300.30);
        // Instruction 2 does not change the collection type, so the row carries none.
        EXPECT_TRUE(w.Q_Instrucao.FieldByName("ID_ESPECIE_COBRANCA").IsNull());
        EXPECT_EQ(w.Label6.Caption(), "300,30");
        EXPECT_TRUE(w.b_confirmar.Enabled());
        EXPECT_TRUE(w.b_remove.Enabled());

        clerk.ClickRow("DBGrid1", LinhaDo(w.Q_Titulo, 106));
        // The Insert key adds the current title just as the button does, and opens the second
        // scripted dialog.
        clerk.Press(Key::kInsert);  // Adiciona1
        // 300,30 + 1000,00, shown without a thousands separator.
        EXPECT_EQ(w.Label6.Caption(), "1300,30");

        // Row 1 of the list is 103, the first title added. Removing it must take off exactly its
        // own 300,30 and put it back in its old place in the grid.
        clerk.ClickRow("DBGrid2", 1);
        clerk.PressIn("DBGrid2", Key::kDelete, platform::ui::kCtrl);  // Remove1
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), Chaves{106});
        EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{101, 102, 103, 104, 105}));
        EXPECT_EQ(w.Label6.Caption(), "1000,00");
        // The button removes the current row, now 106, the only one left. With the list empty
        // there is nothing to confirm, and all six titles are on offer again.
        clerk.Click("b_remove");
        EXPECT_EQ(w.Label6.Caption(), "0,00");
        EXPECT_FALSE(w.b_confirmar.Enabled());
        EXPECT_EQ(ChavesDe(w.Q_Titulo).size(), 6u);
      },
      {Detalhe("15,5", "Acordo com o cliente"), Detalhe("10", ".")});
}

TEST_P(InstrucaoTest, FiveSelectedTitlesShareOneDialogsComplementDateAndObservation) {
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kSustar));
        // Rows 1, 2, 3, 5 and 6 hold titles 101, 102, 103, 105 and 106. The gap at row 4 shows
        // that the selection is taken row by row and not as a range from first to last.
        clerk.SelectRows("DBGrid1", {1, 2, 3, 5, 6});
        clerk.Click("b_adiciona");
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (Chaves{101, 102, 103, 105, 106}));
        // One dialog was filled in, yet every row must carry its own copy of the complement,
        // observation and date.
        for (w.Q_Instrucao.First(); !w.Q_Instrucao.Eof(); w.Q_Instrucao.Next()) {
          EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "PAGO EM CARTORIO");
          EXPECT_EQ(w.Q_Instrucao.FieldByName("OBSERVACAO").AsString(), "lote de dezembro");
          EXPECT_EQ(w.Q_Instrucao.FieldByName("DATA").AsDateTime(), platform::sys::EncodeDate(2025, 2, 22));
        }
        EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{104});
        // 100,10 + 200,20 + 300,30 + 500,50 + 1000,00.
        EXPECT_EQ(w.Label6.Caption(), "2101,10");
      },
      {Detalhe("PAGO EM CARTORIO", "lote de dezembro")});
  // Five titles were added, but the detail window appears only once among the forms shown.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"F_Instrucao_Titulo", "F_Instrucao_Titulo_Detalhe"}))
      << "the dialog is shown once";
}

TEST_P(InstrucaoTest, CancellingTheDialogAddsNothing) {
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kAbatimento));
        // No row is clicked first, so this tries to add the title the grid stands on. The second
        // attempt goes through a selection, so both ways of adding are cancelled, one with Escape
        // and the other with the button.
        clerk.Click("b_adiciona");
        clerk.SelectRows("DBGrid1", {1, 2});
        clerk.Click("b_adiciona");
        // Nothing may be left half done: no row in the list, no amount in the total and no title
        // hidden from the grid.
        EXPECT_TRUE(w.Q_Instrucao.IsEmpty());
        EXPECT_EQ(w.Label6.Caption(), "0,00");
        EXPECT_EQ(ChavesDe(w.Q_Titulo).size(), 6u);
      },
      {[](Form& dialogo) { FormDriver(dialogo).Press(Key::kEscape); },
       [](Form& dialogo) { FormDriver(dialogo).Click("B_Cancela"); }});
}

// The complement follows the instruction's kind: "V" is "." and read-only; "N" refuses a
// negative number; "D" refuses an impossible date and takes the mask.
TEST_P(InstrucaoTest, TheDetailDialogChecksTheComplementByItsKind) {
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kBaixa));
        // Every round clicks row 1. The title just added leaves the grid, so the three rounds take
        // 101, 102 and 103 in turn.
        clerk.ClickRow("DBGrid1", 1);
        clerk.Click("b_adiciona");
        clerk.Type("Edit_Instrucao", std::to_string(kAbatimento));
        clerk.ClickRow("DBGrid1", 1);
        clerk.Click("b_adiciona");
        clerk.Type("Edit_Instrucao", std::to_string(kVencimento));
        clerk.ClickRow("DBGrid1", 1);
        clerk.Click("b_adiciona");
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (Chaves{101, 102, 103}));
        w.Q_Instrucao.First();
        EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), ".");
        w.Q_Instrucao.Next();
        // The refused "-1" leaves no trace; the list gets the value typed after it.
        EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "12");
        w.Q_Instrucao.Next();
        // Only the digits 28022025 were typed; the slashes come from the mask and are stored with
        // the date.
        EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "28/02/2025");
      },
      {[](Form& form) {
         // The complement is already filled in and cannot be edited, so this script types nothing
         // and confirms with the Insert key.
         FormDriver dialogo(form);
         auto& edit = dialogo.Get<platform::ui::TMaskEdit>("DBEdit1");
         EXPECT_EQ(edit.Text(), ".");
         EXPECT_TRUE(edit.ReadOnly());
         EXPECT_FALSE(dialogo.Find("AdrockDBDateTimeEdit1").Enabled()) << "the server's date, not editable";
         dialogo.Press(Key::kInsert);
       },
       [](Form& form) {
         FormDriver dialogo(form);
         // A refused value must keep the dialog open: its modal result stays unset, and the clerk
         // can correct the value and press OK again.
         dialogo.Type("DBEdit1", "-1");
         dialogo.Click("B_OK");
         EXPECT_EQ(form.ModalResult(), ModalResult::kNone) << "the dialog stays";
         dialogo.Type("DBEdit1", "12");
         dialogo.Click("B_OK");
       },
       [](Form& form) {
         FormDriver dialogo(form);
         EXPECT_EQ(dialogo.Get<platform::ui::TMaskEdit>("DBEdit1").EditMask(), "99/99/0000");
         // The digits fit the mask, but 31 February is not a date, so the check has to go beyond
         // the shape of the text.
         dialogo.Type("DBEdit1", "31022020");
         dialogo.Click("B_OK");
         EXPECT_EQ(form.ModalResult(), ModalResult::kNone);
         dialogo.Type("DBEdit1", "28022025");
         dialogo.Click("B_OK");
       }});
  // One error for each refused value, in the order of the dialogs; the "." complement raises none.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"error: Não são permitidos valores negativos!",
                                                   "error: Data inválida. Por favor, verifique!"}));
}

TEST_P(InstrucaoTest, PesquisarEIncluirGathersTheFoundTitlesAndAddsTheCurrentOne) {
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kBaixa));
        clerk.Choose("ComboBox1", "Numero");
        clerk.Choose("ComboBox2", "=");
        clerk.Type("Word_Search", "NF 2/1");
        // This button searches, keeps what it finds in a gathered set and adds the current title
        // to the list, all in one step. The grid then shows the gathered titles that are not in
        // the list, so with 103 both found and added it is empty.
        clerk.Click("SpeedButton2");
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), Chaves{103});
        EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{}) << "only gathered titles not yet in the list";

        clerk.Type("Word_Search", "NF 5/1");
        clerk.Click("SpeedButton2");
        // The second search adds to the list and does not replace what the first one put there.
        EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (Chaves{103, 106}));

        clerk.Type("Word_Search", "NF 9/9");  // nothing found: nothing added
        clerk.Click("SpeedButton2");
        // The script provides for only two detail dialogs, so a search that finds nothing must not
        // open a third.
        EXPECT_EQ(w.Q_Instrucao.RecordCount(), 2);

        // Row 1 is 103. Once removed it is offered again, while 106 stays hidden because it is
        // still in the list, and the other open titles were never gathered.
        clerk.ClickRow("DBGrid2", 1);
        clerk.Click("b_remove");
        EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{103}) << "a removed title is offered again among the gathered ones";
      },
      {Detalhe(std::nullopt, "."), Detalhe(std::nullopt, ".")});
}

TEST_P(InstrucaoTest, ConfirmingWritesEveryRowInOneGoAndEmptiesTheList) {
  // Setting the sequence to 40 makes the new keys predictable: the next value is 41 on either
  // engine. SQLite has no sequences, so there a table row holds the counter.
  Exec(*db_, GetParam() == Engine::kSqlite
                 ? "UPDATE kelto.kelto_sequence SET value = 40 WHERE name = 'KELTO_FIN.SQ_INSTRUCAO_TITULO'"
                 : "SELECT setval('kelto_fin.sq_instrucao_titulo', 40)");
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kSustar));
        clerk.SelectRows("DBGrid1", {1, 2, 3});
        clerk.Click("b_adiciona");
        clerk.Click("b_confirmar");
        // Confirming also resets the window for the next instruction: the list, the total and the
        // code are cleared, and the focus returns to the code.
        EXPECT_TRUE(w.Q_Instrucao.IsEmpty());
        EXPECT_EQ(w.Label6.Caption(), "0,00");
        EXPECT_EQ(w.Edit_Instrucao.Text(), "");
        EXPECT_FALSE(w.b_confirmar.Enabled());
        EXPECT_TRUE(w.Edit_Instrucao.Focused());
        // The grid is not searched again by the confirmation, so the three titles just written
        // stay hidden for now.
        EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{104, 105, 106})) << "until the next search";
      },
      {Detalhe("CARTORIO 2", "ver contrato")});
  // The rows are read back from the table with a separate query, so the check does not rest on
  // what the window shows.
  platform::db::Query q(*db_,
                        "SELECT sequencial_instrucao_receber, codigo_instrucao_cobranca, sequencial_titulo_receber, "
                        "data, usuario, complemento, observacao, seq_conta_corrente FROM kelto_fin.instrucao_titulo "
                        "ORDER BY sequencial_instrucao_receber");
  q.Open();
  std::vector<std::string> linhas;
  for (; !q.Eof(); q.Next()) {
    std::string linha;
    // Fields are joined with "|" and a null gives an empty text, so a row whose last column is
    // null ends in a bar.
    for (const platform::db::Field& f : q.Fields()) linha += (linha.empty() ? "" : "|") + f.AsString();
    linhas.push_back(linha);
  }
  // Each row has its own key, from 41 on, in the order of the titles. The 7 is the code of user
  // KELTO, and the bar at the end is the empty account, as instruction 6 asks for none.
  EXPECT_EQ(linhas, (std::vector<std::string>{"41|6|101|22/02/2025|7|CARTORIO 2|ver contrato|",
                                              "42|6|102|22/02/2025|7|CARTORIO 2|ver contrato|",
                                              "43|6|103|22/02/2025|7|CARTORIO 2|ver contrato|"}));
  EXPECT_EQ(Mensagens().back(), "information: Operação confirmada !");
}

// Amounts that a binary sum would leave a hair below zero after removing them again.
TEST_P(InstrucaoTest, TheTotalComesBackToExactlyZero) {
  // Neither 0.1 nor 0.2 has an exact binary form; in doubles, 0.1 + 0.2 already gives
  // 0.30000000000000004. Adding and removing three such amounts is enough to leave a remainder.
  Exec(*db_, "UPDATE kelto_fin.titulo_receber SET valor = 0.1 WHERE sequencial_titulo_receber IN (101, 103)");
  Exec(*db_, "UPDATE kelto_fin.titulo_receber SET valor = 0.2 WHERE sequencial_titulo_receber = 102");
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kBaixa));
        clerk.SelectRows("DBGrid1", {LinhaDo(w.Q_Titulo, 101), LinhaDo(w.Q_Titulo, 102), LinhaDo(w.Q_Titulo, 103)});
        clerk.Click("b_adiciona");
        EXPECT_EQ(w.Label6.Caption(), "0,40");
        // Each click removes the current row, so three clicks empty the list whatever order the
        // rows go in.
        for (int i = 0; i < 3; ++i) clerk.Click("b_remove");
        // The comparison is exact on purpose: the label rounds to two decimals and could hide a
        // tiny remainder.
        EXPECT_EQ(w.valor_total, 0);
        EXPECT_EQ(w.Label6.Caption(), "0,00");
      },
      {Detalhe(std::nullopt, ".")});
}

TEST_P(InstrucaoTest, ClickingAColumnTitleTwiceOrdersByItOnce) {
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    // Ordering by another column first shows that a new order replaces the old one and is not
    // appended to it.
    clerk.ClickTitle("DBGrid1", "Valor");
    clerk.ClickTitle("DBGrid1", "Favorecido");
    clerk.ClickTitle("DBGrid1", "Favorecido");
    const std::string sql = w.Q_Titulo.SQL().Text();
    std::size_t vezes = 0;
    // The leading line break ties the match to a clause that starts a line; each search resumes
    // one character past the last hit, so every clause is counted.
    for (std::size_t at = sql.find("\nORDER BY"); at != std::string::npos; at = sql.find("\nORDER BY", at + 1)) ++vezes;
    EXPECT_EQ(vezes, 1u) << sql;
    const Chaves ordem = ChavesDe(w.Q_Titulo);
    // The positions below are read by index, so a shorter result has to stop the session here.
    ASSERT_EQ(ordem.size(), 6u);
    // Positions 3 and 4 are left out: they hold 101 and 102, which share a name and may come in
    // either order. "Mercearia" sorts before "SUPERMERCADO" by its first letter, and "padaria"
    // comes last because it starts in lower case.
    EXPECT_EQ((Chaves{ordem[0], ordem[1], ordem[2], ordem[5]}), (Chaves{103, 106, 105, 104}))
        << "by name, upper case before lower case";
  });
}

// The cases of InstrucaoTest in every file of this folder, on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, InstrucaoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
