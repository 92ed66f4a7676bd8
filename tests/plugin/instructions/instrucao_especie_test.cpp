// Instructions that move titles to another collection type: the type and its fine panel,
// the account of the type's bank for a "CO" type, and the confirmation that rewrites the
// title's fine and daily interest only for a title of origin "D" moving to another bank.
#include <gtest/gtest.h>

#include "platform/sys/format.h"
#include "platform/ui/keys.h"
#include "tests/plugin/instructions/instrucao_test_support.h"

namespace kelto::testing {
namespace {

using Chaves = std::vector<std::int64_t>;

// Chooses instruction 5 and collection type `especie`; with `conta`, local company 1 and
// the account of that number.
void EscolherEspecie(FormDriver& clerk, int especie, const char* conta = nullptr) {
  clerk.Type("Edit_Instrucao", std::to_string(kAlteraEspecie));
  clerk.Focus("ComboBox1");  // Edit_Especie opens for this instruction
  clerk.Type("Edit_Especie", std::to_string(especie));
  clerk.Focus("ComboBox1");  // the account panel shows for a "CO" type
  if (conta != nullptr) {
    clerk.Type("EdtEmpresaLocal", "1");
    clerk.Type("EdtContaCorrente", conta);
  }
  clerk.Focus("ComboBox1");
}

TEST_P(InstrucaoTest, ACollectionTypeChangeAsksForTheTypeAndForACOTypesAccount) {
  Run([](FormDriver& clerk, TF_Instrucao_Titulo& w) {
    clerk.Type("Edit_Instrucao", std::to_string(kAlteraEspecie));
    clerk.Focus("ComboBox1");
    EXPECT_TRUE(w.Edit_Especie.Enabled());
    EXPECT_TRUE(w.b_especie.Enabled());
    clerk.Click("b_adiciona");  // the type is required before any title
    EXPECT_TRUE(w.Q_Instrucao.IsEmpty());
    clerk.Focus("Edit_Especie");
    clerk.Focus("ComboBox1");
    EXPECT_TRUE(w.Edit_Especie.Focused()) << "the type is required";

    clerk.Type("Edit_Especie", "1");
    clerk.Focus("ComboBox1");
    EXPECT_EQ(w.Lb_Especie.Caption(), "Carteira simples");
    EXPECT_FALSE(w.pnlContaCorrente.Visible()) << "a plain type has no account";
    EXPECT_TRUE(w.pnlMoraMulta.Visible());
    EXPECT_EQ(w.lblMultaValor.Caption(), "0,00");

    clerk.Type("Edit_Especie", "2");
    clerk.Focus("ComboBox1");
    EXPECT_TRUE(w.pnlContaCorrente.Visible());
    EXPECT_EQ(w.lblMoraDiariaValor.Caption(), "0,50");
    EXPECT_EQ(w.lblMultaValor.Caption(), "2,00");

    clerk.Click("b_adiciona");  // without a local company and an account: refused
    EXPECT_TRUE(w.Q_Instrucao.IsEmpty());

    clerk.Type("EdtEmpresaLocal", "1");
    clerk.Type("EdtContaCorrente", "99999");
    clerk.Focus("ComboBox1");
    EXPECT_EQ(w.lblDescricaoEmpresaLocal.Caption(), "Kelto Demonstração Ltda");
    EXPECT_EQ(w.lblDescricaoContaCorrente.Caption(), "");
    clerk.Type("EdtContaCorrente", "45678");
    clerk.Focus("ComboBox1");
    EXPECT_EQ(w.lblDescricaoContaCorrente.Caption(), "Cobrança Bradesco");
    EXPECT_EQ(w.lblDescricaoBanco.Caption(), "237 - BRADESCO");
    EXPECT_EQ(w.lblDescricaoAgencia.Caption(), "3381 - Paulista");

    clerk.ClickRow("DBGrid1", 1);
    clerk.Click("b_adiciona");  // no dialog for a type change
    ASSERT_EQ(w.Q_Instrucao.RecordCount(), 1);
    EXPECT_EQ(w.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "2");
    EXPECT_EQ(w.Q_Instrucao.FieldByName("OBSERVACAO").AsString(), ".");
    EXPECT_EQ(w.Q_Instrucao.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 2);
    EXPECT_EQ(w.Q_Instrucao.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 30);
  });
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             "warning: É necessário selecionar uma Espécie Cobrança!",
                             "warning: É necessário selecionar uma Espécie Cobrança!",
                             "information: Informe a Empresa Local!",
                             "warning: Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"}));
  EXPECT_EQ(ui_.Messages()[2].caption, ".:: Atenção ::.");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"F_Instrucao_Titulo"});
}

// Which titles get their fine and daily interest rewritten, and with which values: title
// 106 (origin "D", 1.000,00 at Banco do Brasil) moving to Bradesco's type 2 (0,5 % a day,
// fine 2) is rewritten; 104 has origin "N"; 105 is at Bradesco already.
TEST_P(InstrucaoTest, ConfirmingATypeChangeRewritesTheFineOnlyWhereTheRulesApply) {
  Exec(*db_, "INSERT INTO kelto_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) "
             "VALUES (4, 1, '1607', 'Centro')");
  Exec(*db_, "INSERT INTO kelto_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, "
             "numero_conta, nome) VALUES (31, 4, 1, '12345', 'Cobrança BB')");
  struct Caso {
    const char* nome;
    const char* calculo_mora;
    const char* calculo_multa;
    int especie;
    const char* conta;
    std::int64_t chave_conta;
    std::vector<std::string> esperado;  // "title: multa mora_diaria"
  };
  const Caso casos[] = {
      {"interest as a share of the value, fine as given", "S", "S", 2, "45678", 30,
       {"104: 0,00 0,00", "105: 0,00 0,00", "106: 2,00 5,00"}},
      {"METODO_C in any case: interest as given, fine as a share", "metodo_c", "METODO_C", 2, "45678", 30,
       {"104: 0,00 0,00", "105: 0,00 0,00", "106: 20,00 0,50"}},
      // Banco do Brasil's type 3: 106 stays at its own bank; 105 moves from Bradesco.
      {"a type of the title's own bank", "S", "S", 3, "12345", 31,
       {"104: 0,00 0,00", "105: 2,00 2,50", "106: 0,00 0,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec(*db_, "UPDATE kelto.config_kelto SET calculo_mora = :p1, calculo_multa = :p2", {c.calculo_mora, c.calculo_multa});
    Exec(*db_, "UPDATE kelto_fin.titulo_receber SET multa = 0, mora_diaria = 0");
    Exec(*db_, "DELETE FROM kelto_fin.instrucao_titulo");
    Run([&](FormDriver& clerk, TF_Instrucao_Titulo& w) {
      EscolherEspecie(clerk, c.especie, c.conta);
      clerk.SelectRows("DBGrid1", {LinhaDo(w.Q_Titulo, 104), LinhaDo(w.Q_Titulo, 105), LinhaDo(w.Q_Titulo, 106)});
      clerk.Click("b_adiciona");
      ASSERT_EQ(w.Q_Instrucao.RecordCount(), 3);
      clerk.Click("b_confirmar");
    });
    platform::db::Query q(*db_,
                          "SELECT sequencial_titulo_receber, multa, mora_diaria FROM kelto_fin.titulo_receber "
                          "WHERE sequencial_titulo_receber IN (104, 105, 106) ORDER BY 1");
    q.Open();
    std::vector<std::string> obtido;
    for (; !q.Eof(); q.Next()) {
      obtido.push_back(q.Fields()[0].AsString() + ": " + platform::sys::FormatFloat("0.00", q.Fields()[1].AsFloat()) +
                       " " + platform::sys::FormatFloat("0.00", q.Fields()[2].AsFloat()));
    }
    EXPECT_EQ(obtido, c.esperado);
    EXPECT_EQ(CountRows(*db_, "kelto_fin.instrucao_titulo WHERE complemento = '" + std::to_string(c.especie) +
                                  "' AND seq_conta_corrente = " + std::to_string(c.chave_conta)),
              3);
    janela_.reset();
  }
}

}  // namespace
}  // namespace kelto::testing
