// The workspace's searches and filters beyond the filter bar: the instruction search and
// the company's highest instruction code, the collection type, local company and account
// found through the search dialog, the company lookup, the period, and the titles of
// closed loads.
#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "plugin/forms/pesquisa_global2.h"
#include "tests/plugin/instructions/instrucao_test_support.h"

namespace kelto::testing {
namespace {

using platform::ui::Key;
using Chaves = std::vector<std::int64_t>;

// Picks the row of the search dialog whose column `coluna` holds `valor` (OK), or cancels
// when there is none; `vistos` receives that column of every row offered.
std::function<void(Form&)> Escolher(const char* coluna, std::int64_t valor, Chaves* vistos = nullptr) {
  // The script runs only when the dialog opens, long after this function has returned, so it
  // copies the pointers it needs. The vector behind `vistos` must therefore outlive the Run call
  // it is passed to.
  return [=](Form& form) {
    EXPECT_EQ(form.Name(), "F_PesquisaGlobal2");
    platform::db::Query& q = static_cast<TF_PesquisaGlobal2&>(form).Query();
    int linha = 0;
    int n = 1;
    // The walk goes on after a match so that `vistos` gets the whole result; if the value occurs
    // twice, the last row wins. Rows count from 1, as ClickRow expects, which leaves 0 free to
    // mean "not found".
    for (q.First(); !q.Eof(); q.Next(), ++n) {
      if (vistos != nullptr) vistos->push_back(q.FieldByName(coluna).AsInteger());
      if (q.FieldByName(coluna).AsInteger() == valor) linha = n;
    }
    FormDriver dialogo(form);
    if (linha == 0) return dialogo.Click("B_Cancela");
    dialogo.ClickRow("DBGrid1", linha);
    dialogo.Click("B_OK");
  };
}

TEST_P(InstrucaoTest, TheInstructionSearchOffersThePermittedCodesUpToTheCompanysHighest) {
  struct Caso {
    Variant maximo;
    Chaves oferecidas;
  };
  // A null limit and a limit of 0 are different cases: null lets through every code the user may
  // use, while 0 lets through none.
  const Caso casos[] = {
      {Variant(), {1, 2, 3, 5, 6}},  // no limit; 4 is barred for the user
      {Variant(3), {1, 2, 3}},
      {Variant(0), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.maximo.AsText());
    // Each pass needs its own limit for company 1, so the row of the previous pass has to go
    // first.
    Exec(*db_, "DELETE FROM kelto_fin.parametros");
    Exec(*db_, "INSERT INTO kelto_fin.parametros (codigo_empresa, codigo_instrucao_cobranca) VALUES (1, :p1)",
         {c.maximo});
    Chaves vistas;
    Run(
        [&](FormDriver& clerk, TF_Instrucao_Titulo& w) {
          // F3 opens the search, where the script picks code 2. With a limit of 0 that row is
          // absent, the script cancels, and both the edit and its label must stay as they were.
          clerk.PressIn("Edit_Instrucao", Key::kF3);
          EXPECT_EQ(w.Edit_Instrucao.Text(), c.oferecidas.empty() ? "" : "2");
          EXPECT_EQ(w.Lb_Instrucao.Caption(), c.oferecidas.empty() ? "< Nenhum >" : "Concessão de abatimento");
        },
        {Escolher("Código", 2, &vistas)});
    // Only the set of codes matters here, not the order in which the search lists them.
    std::sort(vistas.begin(), vistas.end());
    EXPECT_EQ(vistas, c.oferecidas);
    // Run builds the new window before its assignment destroys the old one. Without this reset,
    // two workspaces would be alive at once in the next pass.
    janela_.reset();
  }
}

TEST_P(InstrucaoTest, TypeLocalCompanyAndAccountComeFromTheirSearches) {
  Chaves contas;
  Run(
      [](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kAlteraEspecie));
        // Leaving the edit is what makes the window look up the typed code; the type search below
        // depends on instruction 5 being in force.
        clerk.Focus("ComboBox1");
        clerk.Click("b_especie");
        EXPECT_EQ(w.Edit_Especie.Text(), "2");
        EXPECT_EQ(w.Lb_Especie.Caption(), "Cobrança Bradesco");
        // Type 2 is bound to bank 237, which brings up the account panel. If it is hidden the
        // session ends here, as the next steps work inside it.
        ASSERT_TRUE(w.pnlContaCorrente.Visible());
        clerk.PressIn("EdtEmpresaLocal", Key::kF3);
        EXPECT_EQ(w.lblDescricaoEmpresaLocal.Caption(), "Kelto Demonstração Ltda");
        clerk.Click("b_pesquisaContaCorrente");
        // The edit shows the account number, 45678, while the window keeps the account's key, 30.
        EXPECT_EQ(w.EdtContaCorrente.Text(), "45678");
        EXPECT_EQ(w.lblDescricaoBanco.Caption(), "237 - BRADESCO");
        EXPECT_EQ(w.contaCorrenteSelecionada.getSequencialContaCorrente(), 30);
      },
      {Escolher("Código", 2), Escolher("Código", 1), Escolher("Chave", 30, &contas)});
  EXPECT_EQ(contas, Chaves{30}) << "only the accounts of the type's bank held by the local company";
}

TEST_P(InstrucaoTest, TheCompanyAndThePeriodNarrowTheTitles) {
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    EXPECT_EQ(w.DBLookupComboBox1.Items(),
              (std::vector<std::string>{"<Todas>", "( 01) Kelto Demonstração Ltda", "( 02) Kelto Filial Norte"}));
    // The fixture puts every title under company 1, so company 2 must find nothing.
    clerk.Choose("DBLookupComboBox1", "( 02) Kelto Filial Norte");
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{});
    clerk.Choose("DBLookupComboBox1", "( 01) Kelto Demonstração Ltda");

    clerk.Click("CheckBox1");
    EXPECT_TRUE(w.AdrockDateTimeEdit1.Showing());
    EXPECT_EQ(w.AdrockDateTimeEdit1.Text(), "22/02/2025") << "today";
    // Only digits are typed, day first. Title n falls due n - 100 days after 1 March: 101 on the
    // 2nd, 102 on the 3rd and 103 on the 4th, so the last day of the period counts as inside it.
    clerk.Type("AdrockDateTimeEdit1", "01032025");
    clerk.Type("AdrockDateTimeEdit2", "03032025");
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), (Chaves{101, 102})) << "due from 1 to 3 March";
    // The second radio button applies the same period to the issue date instead of the due date.
    clerk.Click("RadioButton2");
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{}) << "all were issued on 1 February";
    clerk.Click("CheckBox1");
    EXPECT_FALSE(w.AdrockDateTimeEdit1.Showing());
  });
}

TEST_P(InstrucaoTest, ClosedFoldersOfferTheirTitlesNotYetInstructedForTheBank) {
  // Load 1 carries a date and counts as closed; load 2 has none and is still open.
  Exec(*db_, "INSERT INTO kelto_ven.romaneio VALUES (1, '2025-02-20 00:00:00')");
  Exec(*db_, "INSERT INTO kelto_ven.romaneio VALUES (2, NULL)");
  // A title reaches its load through its order: 103 belongs to order 503, which is in load 1.
  // Title 105 sits in the open load, and 101 and 102 are in no load, so none of these three may be
  // offered.
  for (const auto& [romaneio, pedido, titulo] : std::initializer_list<std::tuple<int, int, int>>{
           {1, 503, 103}, {1, 504, 104}, {1, 506, 106}, {2, 505, 105}}) {
    Exec(*db_, "INSERT INTO kelto_ven.item_romaneio VALUES (:p1, :p2)", {romaneio, pedido});
    Exec(*db_,
         "INSERT INTO kelto_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)"
         " VALUES (:p1, :p2)",
         {titulo, pedido});
  }
  // 106 already has an instruction that goes to the bank; 104 is of a plain collection type.
  Exec(*db_, "INSERT INTO kelto_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
             "sequencial_titulo_receber) VALUES (1, 1, 106)");
  Exec(*db_, "UPDATE kelto_fin.titulo_receber SET id_especie_cobranca = 1 WHERE sequencial_titulo_receber = 104");
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    clerk.Click("CheckBox2");
    EXPECT_TRUE(w.cbEspecie.Showing());
    EXPECT_FALSE(w.edEspecie.Enabled());
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{103});
    EXPECT_EQ(w.Q_Titulo.FieldByName("Favorecido").AsString(), "ATACADO SAO JORGE");
    // The title type takes part in the filter only once this box is ticked. The fixture's titles
    // are all DM, so NP empties the grid and DM brings 103 back.
    clerk.Click("cbEspecie");
    clerk.Type("edEspecie", "NP");
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{});
    clerk.Type("edEspecie", "DM");
    clerk.Click("B_Pesquisa");
    EXPECT_EQ(w.lbEspecie.Caption(), "Duplicata mercantil");
    EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{103});
  });
}

}  // namespace
}  // namespace kelto::testing
