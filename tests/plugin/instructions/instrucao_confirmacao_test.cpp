// Confirming is all or nothing, for any number of titles: a statement failing half-way
// leaves no instruction row and no rewritten title, and keeps the list for another try;
// 1,500 titles, more than one "not In" list holds, are offered, hidden and confirmed.
#include <gtest/gtest.h>

#include "platform/sys/format.h"
#include "tests/plugin/instructions/instrucao_test_support.h"

namespace kelto::testing {
namespace {

using Chaves = std::vector<std::int64_t>;

TEST_P(InstrucaoTest, AFailureHalfWayLeavesNothingBehindAndKeepsTheList) {
  // The third instruction row is refused by the database, after two rows and a title's
  // fine have been written in the same transaction.
  RefuseRows(*db_, GetParam(), "recusa_106", "INSERT", "kelto_fin", "instrucao_titulo",
             "NEW.sequencial_titulo_receber = 106", "titulo bloqueado");
  Run([this](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    clerk.Type("Edit_Instrucao", std::to_string(kAlteraEspecie));
    clerk.Focus("ComboBox1");
    clerk.Type("Edit_Especie", "2");
    clerk.Focus("ComboBox1");
    clerk.Type("EdtEmpresaLocal", "1");
    clerk.Type("EdtContaCorrente", "45678");
    clerk.Focus("ComboBox1");
    clerk.SelectRows("DBGrid1", {LinhaDo(w.Q_Titulo, 101), LinhaDo(w.Q_Titulo, 103), LinhaDo(w.Q_Titulo, 106)});
    clerk.Click("b_adiciona");
    clerk.Click("b_confirmar");

    EXPECT_EQ(CountRows(*db_, "kelto_fin.instrucao_titulo"), 0);
    EXPECT_EQ(CountRows(*db_, "kelto_fin.titulo_receber WHERE multa <> 0 OR mora_diaria <> 0"), 0)
        << "the fines of 101 and 103 were rolled back with the rows";
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(ChavesDe(w.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (Chaves{101, 103, 106})) << "the list stays";
    EXPECT_TRUE(w.b_confirmar.Enabled());
    EXPECT_EQ(w.Label6.Caption(), "1400,40");

    StopRefusingRows(*db_, GetParam(), "recusa_106", "kelto_fin", "instrucao_titulo");
    clerk.Click("b_confirmar");  // the same list, confirmed again
    EXPECT_EQ(CountRows(*db_, "kelto_fin.instrucao_titulo"), 3);
    EXPECT_EQ(CountRows(*db_, "kelto_fin.titulo_receber WHERE multa = 2"), 3);
    EXPECT_TRUE(w.Q_Instrucao.IsEmpty());
  },
      {[](Form& erro) { FormDriver(erro).Click("SpeedButton1"); }});
  ASSERT_EQ(ShownNames(), (std::vector<std::string>{"F_Instrucao_Titulo", "F_Erro"}));
  EXPECT_NE(ui_.ShownForms()[1].Find("Memo1")->text.find("titulo bloqueado"), std::string::npos);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"information: Operação confirmada !"});
}

TEST_P(InstrucaoTest, FifteenHundredTitlesAreHiddenWhenAddedAndConfirmedAtOnce) {
  Exec(*db_, "DELETE FROM kelto_fin.titulo_receber");
  {
    platform::db::Transaction tx(*db_);
    for (std::int64_t chave = 1; chave <= 1500; ++chave) {
      AddTitulo(10000 + chave, "CLIENTE", ("NF " + std::to_string(chave)).c_str(), 10.01, "D", 1);
    }
    tx.Commit();
  }
  Run(
      [this](FormDriver& clerk, TF_Instrucao_Titulo& w) {
        clerk.Type("Edit_Instrucao", std::to_string(kSustar));
        clerk.Click("b_seleciona");
        clerk.Click("b_adiciona");
        EXPECT_EQ(w.Q_Instrucao.RecordCount(), 1500);
        EXPECT_TRUE(w.Q_Titulo.IsEmpty()) << "every title is in the list: none offered";
        EXPECT_NE(w.Q_Titulo.SQL().Text().find(" AND \"Chave\" not In ( "), std::string::npos)
            << "the keys go in lists of at most 1,000";
        EXPECT_EQ(w.Label6.Caption(), "15015,00");

        w.Q_Instrucao.Last();
        clerk.Click("b_remove");
        EXPECT_EQ(ChavesDe(w.Q_Titulo), Chaves{11500}) << "the removed one is offered again";
        clerk.Click("b_confirmar");
        EXPECT_EQ(CountRows(*db_, "kelto_fin.instrucao_titulo"), 1499);
        EXPECT_EQ(CountRows(*db_, "kelto_fin.instrucao_titulo WHERE complemento = 'LOTE' AND usuario = 7"), 1499);
      },
      {Detalhe("LOTE", ".")});
}

// The "not In" line for the keys of the pending list: none, one list, and lists of at
// most 1,000 keys joined by AND.
TEST(LinhaForaDaLista, SplitsTheKeysIntoListsTheServerTakes) {
  EXPECT_EQ(instrucao::LinhaForaDaLista({}), "");
  EXPECT_EQ(instrucao::LinhaForaDaLista({7, 9}), "WHERE \"Chave\" not In ( 7,9)");
  for (const std::size_t quantidade : {1000u, 1001u, 2000u, 2001u}) {
    Chaves chaves;
    for (std::size_t i = 1; i <= quantidade; ++i) chaves.push_back(static_cast<std::int64_t>(i));
    const std::string linha = instrucao::LinhaForaDaLista(chaves);
    std::size_t listas = 0;
    for (std::size_t at = linha.find("not In"); at != std::string::npos; at = linha.find("not In", at + 1)) ++listas;
    EXPECT_EQ(listas, (quantidade + 999) / 1000) << quantidade;
    EXPECT_NE(linha.find(std::to_string(quantidade) + ")"), std::string::npos) << "the last key is there";
  }
}

}  // namespace
}  // namespace kelto::testing
