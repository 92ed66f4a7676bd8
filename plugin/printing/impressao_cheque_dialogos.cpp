/*
 * Builds the dialogs that feed the cheque print list, which is the work_cheque table on the shared
 * Data_Base() connection. The adding dialog keeps two queries made from the same SQL, one for
 * unnumbered and one for numbered movements, and the radio buttons decide which of them the grid
 * shows. Both queries leave out movements already marked imprime = 1, so a row written by the OK
 * handler disappears once the lists are reopened. The nominal dialog copies values between its
 * edits and the inherited table by hand, and the last dialog only holds a number for its caller.
 */
#include "plugin/printing/impressao_cheque_dialogos.h"

#include <functional>

#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"

namespace kelto {

using platform::db::Query;

namespace {

// The account's cheques that are not waiting in the print list; `condicao` picks the
// unnumbered or the numbered ones.
void MontarLista(Query& q, const char* condicao) {
  q.SQL().Add("SELECT Documento, Nominal, Valor, Data, Sequencial_Movimento_Bancario");
  q.SQL().Add("  FROM Kelto_Fin.Movimento_Bancario Movimento_Bancario");
  // Must start with WHERE, since the lines added after it continue with AND.
  q.SQL().Add(condicao);
  q.SQL().Add("   AND Sequencial_Conta_Corrente = :conta");
  q.SQL().Add("   AND NOT EXISTS (SELECT 1 FROM work_cheque");
  q.SQL().Add("                    WHERE work_cheque.sequencial_movimento_bancario =");
  q.SQL().Add("                          Movimento_Bancario.Sequencial_Movimento_Bancario");
  // A row left in work_cheque with another imprime value does not hide its cheque, which can then
  // be chosen again; B_OKClick updates that row.
  q.SQL().Add("                      AND work_cheque.imprime = 1)");
  q.SQL().Add(" ORDER BY Data, Documento, Nominal");
}

// Never returns: Abort leaves the handler, so code after a refusal may rely on the condition
// tested. A null foco leaves the focus where it is.
[[noreturn]] void Recusar(const char* mensagem, platform::ui::Control* foco) {
  platform::ui::GetApplication().MessageError(mensagem);
  if (foco != nullptr && foco->CanFocus()) foco->SetFocus();
  platform::Abort();
}

}  // namespace

TF_Impressao_Cheque_Adiciona_Solveri::TF_Impressao_Cheque_Adiciona_Solveri(platform::ui::Component* owner,
                                                                           std::int64_t seq_conta)
    : TF_Single_Form(owner, "F_Impressao_Cheque_Adiciona_Solveri"),
      RadioButton1(this, "RadioButton1", "Não Impressos"),
      RadioButton2(this, "RadioButton2", "Impressos"),
      Label1(this, "Label1", "Período"),
      DateEdit1(this, "DateEdit1"),
      DateEdit2(this, "DateEdit2"),
      B_Pesquisa(this, "B_Pesquisa", "&Pesquisar"),
      DBGrid1(this, "DBGrid1"),
      B_OK(this, "B_OK", "&OK"),
      Q_Nao_Impresso(Data_Base()),
      Q_Impresso(Data_Base()),
      seq_conta_(seq_conta) {
  SetCaption("Adicionar Cheques");
  B_OK.SetParent(&ToolBar1);
  MontarLista(Q_Nao_Impresso, " WHERE (Codigo_Especie_Movimento = 'CHE' AND Documento = '-')");
  MontarLista(Q_Impresso,
              " WHERE (Codigo_Especie_Movimento = 'CHE' AND Documento <> '-') AND data BETWEEN :inicial AND :final");
  DBGrid1.Columns() = {{"DOCUMENTO", "Nº", ""},
                       {"DATA", "Data", ""},
                       {"NOMINAL", "Nominal", ""},
                       {"VALOR", "Valor", "###,###,##0.00"}};
  DBGrid1.SetRowSelect(true);
  // Set before the handlers are attached, so the first load comes only from the explicit
  // RadioButtonClick() below, when both queries already have their SQL.
  RadioButton1.SetChecked(true);
  RadioButton1.OnClick = [this] { RadioButtonClick(); };
  RadioButton2.OnClick = [this] { RadioButtonClick(); };
  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  B_OK.OnClick = [this] { B_OKClick(); };
  DBGrid1.OnDblClick = [this] { B_OKClick(); };
  RadioButtonClick();
}

Query& TF_Impressao_Cheque_Adiciona_Solveri::Lista() {
  return RadioButton2.Checked() ? Q_Impresso : Q_Nao_Impresso;
}

void TF_Impressao_Cheque_Adiciona_Solveri::RadioButtonClick() {
  const bool impressos = RadioButton2.Checked();
  DateEdit1.SetEnabled(impressos);
  DateEdit2.SetEnabled(impressos);
  // The numbered list starts closed on each change of choice and stays empty until a search with a
  // period; the unnumbered one needs no dates and loads at once.
  Q_Impresso.Close();
  DBGrid1.SetDataSet(&Lista());
  if (!impressos) B_PesquisaClick();
}

void TF_Impressao_Cheque_Adiciona_Solveri::B_PesquisaClick() {
  Query& q = Lista();
  // Closed before the dates are checked, so a refused period leaves the list empty rather than
  // showing the previous result.
  q.Close();
  q.ParamByName("conta").AsInteger(seq_conta_);
  if (&q == &Q_Impresso) {
    const auto inicial = DateEdit1.Date();
    const auto final_ = DateEdit2.Date();
    if (!inicial || !final_) Recusar("Período inicial e/ou final não pode ficar em branco !", &DateEdit1);
    // Equal dates pass, giving a period of one day, as BETWEEN includes both ends.
    if (*inicial > *final_) Recusar("Período inicial não pode ser maior que o final !", &DateEdit1);
    q.ParamByName("inicial").AsDateTime(*inicial);
    q.ParamByName("final").AsDateTime(*final_);
  }
  q.Open();
}

void TF_Impressao_Cheque_Adiciona_Solveri::B_OKClick() {
  Query& lista = Lista();
  if (!lista.Active() || lista.IsEmpty()) return;
  const std::int64_t sequencial = lista.FieldByName("Sequencial_Movimento_Bancario").AsInteger();
  // The outcome has three cases: no row leads to the INSERT, a row with imprime other than 1 to
  // the UPDATE, and a row with 1 to the refusal. The last can still happen although the lists
  // exclude such cheques, because a list is only as fresh as its last opening.
  Query existe(Data_Base(), "SELECT imprime FROM work_cheque WHERE sequencial_movimento_bancario = :sequencial");
  existe.ParamByName("sequencial").AsInteger(sequencial);
  existe.Open();
  if (!existe.IsEmpty() && existe.FieldByName("imprime").AsInteger() == 1) Recusar("Este registro já existe !", nullptr);
  Query grava(Data_Base());
  if (!existe.IsEmpty()) {
    grava.SQL().Add("UPDATE Work_Cheque");
    // Only the mark changes; the nominal and the other columns stay as work_cheque holds them and
    // are not copied again from the movement.
    grava.SQL().Add("SET imprime = 1");
    grava.SQL().Add("WHERE sequencial_movimento_bancario = :sequencial");
  } else {
    grava.SQL().Add("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,");
    grava.SQL().Add("                         VALOR,IMPRIME,RECIBO,DATA)");
    // The literal 1 fills IMPRIME and imprime_recibo fills RECIBO, matched by position with the
    // column list above.
    grava.SQL().Add("SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,");
    grava.SQL().Add("       imprime_recibo,data");
    grava.SQL().Add("FROM kelto_fin.movimento_bancario");
    grava.SQL().Add("WHERE (sequencial_movimento_bancario = :sequencial)");
  }
  // Both statements use the same parameter name, so one binding serves either.
  grava.ParamByName("sequencial").AsInteger(sequencial);
  grava.ExecSQL();
  // Both lists again: the cheque just added leaves the one shown.
  if (Q_Impresso.Active()) {
    // Reopened with the parameters of its last search, even if the date edits have changed since.
    Q_Impresso.Close();
    Q_Impresso.Open();
  }
  Q_Nao_Impresso.Close();
  Q_Nao_Impresso.ParamByName("conta").AsInteger(seq_conta_);
  Q_Nao_Impresso.Open();
}

TF_Impressao_Cheque_Modifica_Solveri::TF_Impressao_Cheque_Modifica_Solveri(platform::ui::Component* owner)
    : TF_Detail_Grid(owner, "F_Impressao_Cheque_Modifica_Solveri"),
      Label1(this, "Label1", "Nominal"),
      DBEdit2(this, "DBEdit2"),
      Label2(this, "Label2", "Valor"),
      DBEdit3(this, "DBEdit3") {
  SetCaption("Modificar Cheque");
  DBEdit2.SetMaxLength(40);
  DBEdit3.SetReadOnly(true);
  DBEdit3.SetTabStop(false);
  FirstTabField = &DBEdit2;
  // The nominal typed goes into the row before the base posts it.
  std::function<void()> ok = std::move(B_OK.OnClick);
  // Wraps the inherited handler, which runs last and in every case; the nominal is copied only
  // when operation is 'A' or 'N'.
  B_OK.OnClick = [this, ok] {
    if (MainTable != nullptr && (operation == 'A' || operation == 'N')) {
      MainTable->FieldByName("NOMINAL").SetAsString(DBEdit2.Text());
    }
    ok();
  };
}

// The edits are not bound to the table, so the current row is loaded into them here; with no open
// table they keep their text.
void TF_Impressao_Cheque_Modifica_Solveri::DoActivate() {
  if (MainTable != nullptr && MainTable->Active()) {
    DBEdit2.SetText(MainTable->FieldByName("NOMINAL").AsString());
    DBEdit3.SetText(platform::sys::FormatFloat("###,###,##0.00", MainTable->FieldByName("VALOR").AsFloat()));
  }
  TF_Detail_Grid::DoActivate();
}

TF_Impressao_Cheque_Solveri_Numero::TF_Impressao_Cheque_Solveri_Numero(platform::ui::Component* owner)
    : TFilter(owner, "F_Impressao_Cheque_Solveri_Numero"),
      Label1(this, "Label1", "Cópia"),
      AdrockSpinEdit1(this, "AdrockSpinEdit1") {
  SetCaption("Informe o número da cópia cheque...");
  AdrockSpinEdit1.SetLimits(1, 999999);
  AdrockSpinEdit1.SetValue(1);
}

}  // namespace kelto
