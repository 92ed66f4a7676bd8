// Confirming the instruction workspace's pending list: every row becomes a row of
// KELTO_FIN.Instrucao_Titulo in one transaction, with the title's fine and daily interest
// rewritten where a collection-type change asks for it.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/instructions/instrucao_titulo.h"

namespace kelto {

using platform::db::Query;

namespace {

constexpr char kMensagemConfirmada[] = "Operação confirmada !";
constexpr char kSequencia[] = "kelto_fin.sq_instrucao_titulo";
// ParametroMaiusculo returns upper case, so this value has to stay in upper case for the
// comparisons in ConfirmarLinha to match.
constexpr char kMetodoC[] = "METODO_C";

// A configuration value in upper case; one that cannot be read counts as empty.
std::string ParametroMaiusculo(const char* nome) {
  try {
    // A failed read ends as an empty string, which differs from METODO_C, so the confirmation goes
    // on with the other formula instead of stopping.
    return platform::sys::UpperCase(GetParametro(nome).AsText());
  } catch (const platform::Error&) {
    return {};
  }
}

// A null amount or rate enters the arithmetic as 0, so a collection type without a rate yields a
// fine or interest of 0.00.
double ValorOuZero(const platform::db::Field& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// Ends the confirmation's transaction: the one started here is rolled back unless
// committed; one that was already active is rolled back when the confirmation fails, so
// that nothing of a half-done confirmation stays either way.
class TransacaoConfirmacao {
 public:
  explicit TransacaoConfirmacao(platform::db::Connection& conexao)
      : conexao_(conexao), iniciada_aqui_(!conexao.InTransaction()) {
    if (iniciada_aqui_) conexao_.StartTransaction();
  }
  ~TransacaoConfirmacao() {
    // An exception from ConfirmarLinha reaches this point with pendente_ still true. The second
    // test avoids a rollback when no transaction is open any more.
    if (pendente_ && conexao_.InTransaction()) {
      try {
        // The destructor may be running while another exception unwinds, and a second one leaving
        // it would end the program. The rollback error is therefore dropped and the first error
        // goes on to the caller.
        conexao_.Rollback();
      } catch (const platform::Error&) {
        // the engine has ended the transaction itself
      }
    }
  }
  TransacaoConfirmacao(const TransacaoConfirmacao&) = delete;
  TransacaoConfirmacao& operator=(const TransacaoConfirmacao&) = delete;

  void Commit() {
    conexao_.Commit();
    // The flag falls after Commit has returned: if Commit throws, it is still true and the
    // destructor rolls back.
    pendente_ = false;
  }

 private:
  platform::db::Connection& conexao_;
  bool iniciada_aqui_;
  bool pendente_ = true;
};

}  // namespace

// Writes the current row of the list; see b_confirmarClick.
void TF_Instrucao_Titulo::ConfirmarLinha(const std::string& calculo_mora, const std::string& calculo_multa) {
  platform::db::Connection& conexao = Data_Base();
  // The row is wherever the caller's loop has put the cursor of Q_Instrucao; this method reads it
  // and does not move it.
  const platform::db::Dataset& l = Q_Instrucao;
  {
    Query q(conexao);
    q.SQL().Add("INSERT INTO KELTO_FIN.Instrucao_Titulo(sequencial_instrucao_receber, codigo_instrucao_cobranca, "
                "sequencial_titulo_receber, ");
    q.SQL().Add("data, usuario, complemento, observacao, seq_conta_corrente) ");
    q.SQL().Add(" VALUES ( :sequencial_instrucao_receber, :codigo_instrucao, :sequencial_titulo_receber, ");
    // The user code is computed by the database inside the INSERT. The call is spliced in as SQL
    // text in the connection's dialect, so it has no parameter to bind.
    q.SQL().Add(":data, " + conexao.dialect().FunctionCall("KELTO.PKG_KELTO.GET_CODIGO_USUARIO", "") +
                ", :complemento, :observacao, :seq_conta_corrente ) ");
    q.ParamByName("sequencial_instrucao_receber").AsInteger(GetSequencia(kSequencia));
    q.ParamByName("codigo_instrucao").SetValue(l.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.ParamByName("sequencial_titulo_receber").SetValue(l.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    q.ParamByName("data").AsDateTime(l.FieldByName("DATA").AsDateTime());
    q.ParamByName("complemento").AsString(l.FieldByName("COMPLEMENTO").AsString());
    q.ParamByName("observacao").AsString(l.FieldByName("OBSERVACAO").AsString());
    const platform::db::Field& conta = l.FieldByName("SEQUENCIAL_CONTA_CORRENTE");
    // Null and 0 both mean that the row has no account, and both are stored as NULL rather than as
    // a key of 0.
    if (!conta.IsNull() && conta.AsInteger() != 0) {
      q.ParamByName("seq_conta_corrente").AsInteger(conta.AsInteger());
    } else {
      q.ParamByName("seq_conta_corrente").Clear();
    }
    q.ExecSQL();
  }

  // The instruction is already inserted here. This return and the ones below skip just the
  // rewriting of fine and interest; the inserted row stays part of the transaction.
  if (l.FieldByName("ID_ESPECIE_COBRANCA").IsNull()) return;
  Query especie(conexao);
  especie.SQL().Add(
      "SELECT tipo, codigo_banco, percentual_mora_diaria, multa FROM kelto_fin.especie_cobranca WHERE "
      "id_especie_cobranca = :id_especie_cobranca");
  especie.ParamByName("id_especie_cobranca").SetValue(l.FieldByName("ID_ESPECIE_COBRANCA").Value());
  especie.Open();
  if (especie.IsEmpty()) return;

  Query Q_Titulo_Altera(conexao);
  Q_Titulo_Altera.SQL().Add("SELECT T.*");
  Q_Titulo_Altera.SQL().Add("FROM KELTO_FIN.V_Titulo_Receber T");
  // A title that has a Data_Baixa by now is not found, so its instruction is recorded but its
  // amounts stay as they are.
  Q_Titulo_Altera.SQL().Add("WHERE T.Data_Baixa is null");
  Q_Titulo_Altera.SQL().Add("AND T.Sequencial_Titulo_Receber = :Sequencial_Titulo_Receber");
  Q_Titulo_Altera.ParamByName("Sequencial_Titulo_Receber").SetValue(l.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
  Q_Titulo_Altera.Open();
  if (Q_Titulo_Altera.IsEmpty()) return;
  const platform::db::Field& banco_titulo = Q_Titulo_Altera.FieldByName("codigo_banco");
  const platform::db::Field& banco_especie = especie.FieldByName("codigo_banco");
  // Two banks count as the same when both are known and equal. If either is null the result is
  // false, so a title without a bank moved to a type of bank 1 still gets new amounts.
  const bool mesmo_banco = !banco_titulo.IsNull() && !banco_especie.IsNull() &&
                           banco_titulo.AsInteger() == banco_especie.AsInteger();
  if (Q_Titulo_Altera.FieldByName("origem").AsString() != "D" || especie.FieldByName("tipo").AsString() != "CO" ||
      mesmo_banco) {
    return;
  }

  const double valor = ValorOuZero(Q_Titulo_Altera.FieldByName("valor"));
  const double percentual_mora = ValorOuZero(especie.FieldByName("percentual_mora_diaria"));
  const double multa_especie = ValorOuZero(especie.FieldByName("multa"));
  // With METODO_C the type's figure is taken as it stands; otherwise it is a percentage of the
  // title's value. For a value of 1000.00 and a figure of 0.2, the results are 0.20 and 2.00.
  const double mora_diaria = calculo_mora == kMetodoC ? percentual_mora : valor * percentual_mora / 100.0;
  // Here METODO_C selects the percentage, the reverse of the line above. For a value of 1000.00
  // and a multa of 2, METODO_C gives 20.00 and anything else gives 2.00.
  const double multa = calculo_multa == kMetodoC ? valor * multa_especie / 100.0 : multa_especie;

  Query Q_Atualiza_Titulo(conexao);
  Q_Atualiza_Titulo.SQL().Add("update kelto_fin.titulo_receber");
  Q_Atualiza_Titulo.SQL().Add("   set multa           =:multa,");
  Q_Atualiza_Titulo.SQL().Add("         mora_diaria =:mora_diaria");
  Q_Atualiza_Titulo.SQL().Add("  where sequencial_titulo_receber =:sequencial_titulo_receber");
  // The title keeps amounts in cents, as the server's NUMBER(15,2) columns round them.
  Q_Atualiza_Titulo.ParamByName("multa").AsFloat(platform::sys::RoundHalfAwayFromZero(multa, 2));
  // For a value of 123.45 and 0.033 percent, the interest of 0.0407 is stored as 0.04.
  Q_Atualiza_Titulo.ParamByName("mora_diaria").AsFloat(platform::sys::RoundHalfAwayFromZero(mora_diaria, 2));
  Q_Atualiza_Titulo.ParamByName("sequencial_titulo_receber").SetValue(
      l.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
  Q_Atualiza_Titulo.ExecSQL();
}

void TF_Instrucao_Titulo::b_confirmarClick() {
  if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
  // Both settings are read once, before the transaction starts, so all rows of one confirmation
  // are calculated by the same method.
  const std::string calculo_mora = ParametroMaiusculo("CALCULO_MORA");
  const std::string calculo_multa = ParametroMaiusculo("CALCULO_MULTA");
  {
    // The inner block ends the transaction before the screen is cleared. If a row fails, the
    // exception leaves from here, Atualiza_Dados is not reached and the pending list keeps its
    // rows for another attempt.
    TransacaoConfirmacao transacao(Data_Base());
    const int atual = Q_Instrucao.RecNo();
    for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) ConfirmarLinha(calculo_mora, calculo_multa);
    // The loop leaves the cursor at the end of the list, so the row that was current is selected
    // again; a RecNo of 0 or less names no row to return to.
    if (atual > 0) Q_Instrucao.SetRecNo(atual);
    transacao.Commit();
  }
  Atualiza_Dados();
  // Atualiza_Dados has just emptied the list, so there is nothing left to confirm or remove.
  b_confirmar.SetEnabled(false);
  b_remove.SetEnabled(false);
  Remove1.SetEnabled(false);
  // The entry fields are empty now: the control the focus leaves has nothing to check.
  {
    // While this flag is set, AoSair runs no exit handler. Otherwise leaving the account edit, now
    // blank, would make Validar_Conta_Corrente ask for the collection type.
    em_saida_ = true;
    struct Fim {
      bool& flag;
      // Resetting the flag in a destructor covers an exception from SetFocus too; a flag left at
      // true would switch off the exit checks for as long as the window lives.
      ~Fim() { flag = false; }
    } fim{em_saida_};
    if (Edit_Instrucao.CanFocus()) Edit_Instrucao.SetFocus();
  }
  OwningApplication().MessageInformation(kMensagemConfirmada);
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
  Q_Instrucao.Close();
  // Closing and creating the dataset again leaves it open with no rows, ready for the next
  // additions.
  Q_Instrucao.CreateDataset();
  for (platform::ui::TEdit* e : {&Edit_Instrucao, &Edit_Especie, &EdtEmpresaLocal, &EdtContaCorrente}) e->SetText({});
  for (platform::ui::TLabel* l : {&Lb_Instrucao, &Lb_Especie, &lblDescricaoEmpresaLocal, &lblDescricaoContaCorrente,
                                   &lblDescricaoBanco, &lblDescricaoAgencia, &lblMoraDiariaValor, &lblMultaValor}) {
    l->SetCaption({});
  }
  pnlContaCorrente.SetVisible(false);
  // The selected account is cleared along with its labels, so that the next list does not start
  // with the account of the one just confirmed.
  contaCorrenteSelecionada.limpaDados();
  // The total is kept apart from the rows, so it has to be reset wherever the list is emptied as a
  // whole, together with its caption.
  valor_total = 0;
  Label6.SetCaption("0,00");
}

}  // namespace kelto
