// The instruction workspace's pending list: adding the chosen titles with the instruction,
// removing them, and the total.
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/instructions/instrucao_titulo.h"
#include "plugin/instructions/sql_titulos.h"

namespace kelto {

using instrucao::Aparar;
using platform::db::Query;
using platform::sys::Variant;

namespace {

constexpr char kMensagemInstrucaoInvalida[] = "Instrução cobrança inválida !";
constexpr char kMascaraData[] = "99/99/0000";

// The title's value in whole cents; a title without value counts 0.
std::int64_t Centavos(const platform::db::Field& valor) {
  // Whole cents keep the running total exact while rows are added and removed: 12.34 counts as
  // 1234.
  return valor.IsNull() ? 0 : platform::sys::AmountInCents(valor.AsFloat());
}

// Drops the list's row being inserted when the adding ends by a failure or an abort.
class CancelaInsercao {
 public:
  explicit CancelaInsercao(platform::db::Dataset& lista) : lista_(lista) {}
  ~CancelaInsercao() {
    // A row already posted or cancelled has left the insert state, so the normal endings of
    // b_adicionaClick find nothing to drop here.
    if (lista_.State() == platform::db::DatasetState::kInsert) lista_.Cancel();
  }
  CancelaInsercao(const CancelaInsercao&) = delete;
  CancelaInsercao& operator=(const CancelaInsercao&) = delete;

 private:
  platform::db::Dataset& lista_;
};

}  // namespace

TF_Instrucao_Titulo::Instrucao TF_Instrucao_Titulo::LerInstrucao() {
  platform::ui::Application& app = OwningApplication();
  Query q(Data_Base());
  q.SQL().Add("SELECT i.gera_remessa, i.descricao, i.tipo_complemento, i.complemento tem_complemento, " +
              Data_Base().dialect().FunctionCall("kelto_fin.pkg_instrucao_cobranca.permissao_usuario",
                                                 "i.codigo_instrucao_cobranca") +
              " permissao_usuario");
  q.SQL().Add("  FROM KELTO_FIN.Instrucao_Cobranca I ");
  q.SQL().Add(" WHERE i.codigo_instrucao_cobranca = :codigo");
  q.ParamByName("codigo").AsString(Aparar(Edit_Instrucao.Text()));
  q.Open();
  // Both refusals below end in Abort, so a caller that gets an Instrucao back knows that the code
  // exists and that permissao_usuario was not 0 for it.
  if (q.IsEmpty()) {
    app.MessageError(kMensagemInstrucaoInvalida);
    platform::Abort();
  }
  if (q.FieldByName("permissao_usuario").AsInteger() == 0) {
    app.MessageInformation(MensagemSemPermissao(GetUsuario(), q.FieldByName("descricao").AsString()));
    platform::Abort();
  }
  Instrucao instrucao;
  instrucao.descricao = q.FieldByName("descricao").AsString();
  instrucao.tipo_complemento = q.FieldByName("tipo_complemento").AsString();
  // Null and values other than 1 count as having no complement.
  instrucao.tem_complemento =
      !q.FieldByName("tem_complemento").IsNull() && q.FieldByName("tem_complemento").AsInteger() == 1;
  return instrucao;
}

// Appends a row to the list and sets up the detail dialog's complement for the instruction.
void TF_Instrucao_Titulo::PrepararLinha(const Instrucao& instrucao) {
  Q_Instrucao.Append();
  // The same dialog serves one instruction after another, so the mask and the read-only state left
  // by the previous one are reset before this one's are chosen.
  platform::ui::TMaskEdit& edit = F_Instrucao_Titulo_Detalhe->DBEdit1;
  edit.SetEditMask({});
  edit.SetReadOnly(false);
  edit.SetEnabled(instrucao.tem_complemento);
  if (!instrucao.tem_complemento) {
    // The "." goes into the row, not the edit: DoShow displays it, and because the edit is
    // disabled B_OKClick does not replace it when a single title is added.
    Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(".");
    return;
  }
  if (instrucao.tipo_complemento == "D") {
    edit.SetEditMask(kMascaraData);
  } else if (instrucao.tipo_complemento == "V") {
    // The complement is shown but cannot be typed: the edit stays enabled and read-only, with "."
    // as its value.
    Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(".");
    edit.SetReadOnly(true);
  }
}

// Fills the prepared row from the current title of Q_Titulo and the entry fields.
// `com_valores_comuns`: the date, complement and observation given are written too.
void TF_Instrucao_Titulo::PreencherLinha(const Instrucao& instrucao, platform::sys::DateTime data,
                                          const std::string& complemento, const std::string& observacao,
                                          bool com_valores_comuns) {
  platform::db::Dataset& l = Q_Instrucao;
  // This is the key that LinhaForaDaLista later collects to keep the title out of the grid.
  l.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(Q_Titulo.FieldByName("Chave").Value());
  l.FieldByName("NUMERO_TITULO").SetAsString(Q_Titulo.FieldByName("Numero").AsString());
  l.FieldByName("NUMERO_TITULO_BANCO").SetAsString(Q_Titulo.FieldByName("numero_titulo_banco").AsString());
  l.FieldByName("DATA_VENCIMENTO").SetValue(Q_Titulo.FieldByName("Vencimento").Value());
  l.FieldByName("VALOR").SetValue(Q_Titulo.FieldByName("Valor").Value());
  l.FieldByName("FAVORECIDO").SetAsString(Q_Titulo.FieldByName("Favorecido").AsString());
  l.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsString(Aparar(Edit_Instrucao.Text()));
  l.FieldByName("DESCRICAO_INSTRUCAO").SetAsString(instrucao.descricao);
  l.FieldByName("DATA").SetAsDateTime(data);
  if (Edit_Especie.Enabled()) {
    l.FieldByName("ID_ESPECIE_COBRANCA").SetAsString(Aparar(Edit_Especie.Text()));
  } else {
    l.FieldByName("ID_ESPECIE_COBRANCA").Clear();
  }
  if (pnlContaCorrente.Visible()) {
    l.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(contaCorrenteSelecionada.getSequencialContaCorrente());
  } else {
    l.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
  }
  // With a single title and the dialog, these two fields are left as PrepararLinha set them, for
  // the dialog to complete. DATA is written above in either case.
  if (com_valores_comuns) {
    l.FieldByName("COMPLEMENTO").SetAsString(complemento);
    l.FieldByName("OBSERVACAO").SetAsString(observacao);
  }
}

void TF_Instrucao_Titulo::b_adicionaClick() {
  // An instruction that changes the collection type needs the type before any title.
  if (Edit_Especie.Enabled() && Aparar(Edit_Especie.Text()).empty()) {
    OwningApplication().MessageWarning("É necessário selecionar uma Espécie Cobrança!");
    platform::Abort();
  }
  if (pnlContaCorrente.Visible() && !Validar_Conta_Corrente(false)) platform::Abort();
  // The checks up to here come before the first Append, so a refusal leaves the pending list as it
  // was.
  const Instrucao instrucao = LerInstrucao();
  const std::vector<int> selecionadas = DBGrid1.SelectedRows();
  TF_Instrucao_Titulo_Detalhe& detalhe = *F_Instrucao_Titulo_Detalhe;
  // An instruction that changes the collection type asks for nothing more.
  const bool sem_dialogo = Edit_Especie.Enabled();
  const platform::sys::DateTime hoje = platform::sys::Today();
  const std::string especie = Aparar(Edit_Especie.Text());
  // From here on an exception, such as one from the dialog or from Post, takes the half-filled row
  // out of the list.
  const CancelaInsercao cancela(Q_Instrucao);

  // With no row or one row selected, the title added is the one under the cursor of Q_Titulo.
  if (selecionadas.size() < 2) {
    PrepararLinha(instrucao);
    // The collection type and "." reach the row only when sem_dialogo is true; the type is then
    // stored as the complement.
    PreencherLinha(instrucao, hoje, especie, ".", sem_dialogo);
    detalhe.SetQuantidadeTitulos(1);
    if (sem_dialogo || detalhe.ShowModal() == platform::ui::ModalResult::kOk) {
      // The value is read while the new row is current, and the total grows after Post returns, so
      // a Post that throws leaves the total unchanged.
      const std::int64_t valor = Centavos(Q_Instrucao.FieldByName("VALOR"));
      Q_Instrucao.Post();
      valor_total += valor;
      Montar_SQL_Titulo();
    } else {
      Q_Instrucao.Cancel();
    }
  } else {
    PrepararLinha(instrucao);
    std::string complemento = especie;
    std::string observacao = ".";
    platform::sys::DateTime data = hoje;
    bool confirmado = true;
    if (!sem_dialogo) {
      // A count of two or more makes B_OKClick write the complement into this first prepared row,
      // from which the common values are read below.
      detalhe.SetQuantidadeTitulos(static_cast<int>(selecionadas.size()));
      confirmado = detalhe.ShowModal() == platform::ui::ModalResult::kOk;
      if (confirmado) {
        // The answers are copied out of the row because the loop posts it and moves on to new
        // ones. A null date falls back to today.
        data = Q_Instrucao.FieldByName("DATA").IsNull() ? hoje : Q_Instrucao.FieldByName("DATA").AsDateTime();
        complemento = Q_Instrucao.FieldByName("COMPLEMENTO").AsString();
        observacao = Q_Instrucao.FieldByName("OBSERVACAO").AsString();
      }
    }
    if (confirmado) {
      for (const int linha : selecionadas) {
        // The row numbers in selecionadas hold while Q_Titulo keeps its rows, so the grid is
        // rebuilt after the loop and not inside it.
        Q_Titulo.SetRecNo(linha);
        PreencherLinha(instrucao, data, complemento, observacao, true);
        const std::int64_t valor = Centavos(Q_Instrucao.FieldByName("VALOR"));
        Q_Instrucao.Post();
        valor_total += valor;
        // One row is prepared ahead: three titles take four calls of PrepararLinha and three
        // posts, and the Cancel below drops the fourth row.
        PrepararLinha(instrucao);
      }
    }
    Q_Instrucao.Cancel();  // the last prepared row, or the one the dialog cancelled
    Montar_SQL_Titulo();
  }
  MostrarTotal();
  AtualizarBotoesLista();
}

void TF_Instrucao_Titulo::b_removeClick() {
  if (Q_Instrucao.IsEmpty()) return;
  // VALOR has to be read before Delete, after which the row is no longer there to give it.
  valor_total -= Centavos(Q_Instrucao.FieldByName("VALOR"));
  Q_Instrucao.Delete();
  // The key is no longer in the list, so the rebuilt grid shows the title again if it matches the
  // last search.
  Montar_SQL_Titulo();
  MostrarTotal();
  AtualizarBotoesLista();
}

std::string TF_Instrucao_Titulo::TotalFormatado() const {
  // A total of 123456 cents is formatted from 1234.56.
  return platform::sys::FormatFloat("0.00", static_cast<double>(valor_total) / 100.0);
}

void TF_Instrucao_Titulo::MostrarTotal() { Label6.SetCaption(TotalFormatado()); }

void TF_Instrucao_Titulo::AtualizarBotoesLista() {
  // Active is tested first, so a closed list counts as having no rows without being asked whether
  // it is empty.
  const bool tem_linhas = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
  b_remove.SetEnabled(tem_linhas);
  Remove1.SetEnabled(tem_linhas);
  b_confirmar.SetEnabled(tem_linhas);
}

}  // namespace kelto
