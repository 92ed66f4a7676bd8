/*
 * Runs the window that prints the cheques waiting in work_cheque for one bank account. Bank,
 * agency and account are resolved in that order, each lookup using the key found by the one
 * before, and end in seq_conta, which filters the list and its total. Printing takes a range of
 * cheque numbers and keeps the movements printed in movimentos_impressos; backs, copies and the
 * report of issued cheques are then offered from that set. Whatever adds, removes or prints rows
 * must end in Refiltrar, which reopens the list and brings the buttons and total into line.
 */
#include "plugin/printing/impressao_cheque.h"

#include "plugin/printing/recibo_cheque.h"
#include "plugin/printing/rel_cheque_emitido.h"

#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "platform/ui/console_frontend.h"
#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/forms/pesquisa_global.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/exibir_form.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {

using platform::db::Query;
using platform::ui::MessageButton;

namespace {

// Only an explicit yes counts; any other result of the box is taken as a refusal.
bool Confirmar(const char* pergunta) {
  return platform::ui::GetApplication().MessageBox(pergunta, "", platform::ui::MessageKind::kConfirmation,
                                                   platform::ui::ButtonSet::kYesNo) == MessageButton::kYes;
}

}  // namespace

// Each entry is left, top, width and height. The lowest row of buttons ends at 504 + 25 = 529 and
// the list at 8 + 624 = 632 across, both inside the 640 by 540 client area.
void TF_Impressao_Cheque_Solveri::Desenhar() {
  platform::ui::PlaceControls({
      // the account: bank, agency and account, each its code, search button and name
      {Label1, 8, 50, 46, 17},           {AdrockSpinEdit1, 58, 46, 80, 23}, {b_conta, 140, 46, 23, 23},
      {Edit2, 166, 46, 380, 23},         {Label2, 8, 78, 46, 17},           {Edit1, 58, 74, 80, 23},
      {SpeedButton3, 140, 74, 23, 23},   {Edit3, 166, 74, 380, 23},         {Label3, 8, 106, 46, 17},
      {AdrockSpinEdit2, 58, 102, 80, 23}, {SpeedButton4, 140, 102, 23, 23}, {Edit4, 166, 102, 380, 23},
      {b_executa, 554, 46, 78, 79},
      // the numbering of the cheques
      {Label4, 8, 138, 46, 17},          {AdrockSpinEdit3, 58, 134, 100, 23}, {Label5, 176, 138, 34, 17},
      {AdrockSpinEdit4, 214, 134, 100, 23},
      // the printing buttons
      {B_Print, 8, 166, 96, 25},         {b_verso, 108, 166, 96, 25},       {SpeedButton1, 208, 166, 96, 25},
      {b_relacao, 308, 166, 96, 25},     {SpeedButton2, 408, 166, 96, 25},  {B_selecionar, 508, 166, 124, 25},
      // the list and its total
      {DBGrid1, 8, 198, 624, 300},       {Label6, 8, 510, 70, 17},          {DBEdit1, 82, 506, 120, 23},
      {b_adiciona, 380, 504, 82, 25},    {b_modifica, 465, 504, 82, 25},    {b_exclui, 550, 504, 82, 25},
  });
  SetClientSize(640, 540);
}

// The order of the body matters: the list's SQL, its update object and the grid are set up before
// the closing Refiltrar, which opens the dataset for the first time.
TF_Impressao_Cheque_Solveri::TF_Impressao_Cheque_Solveri(platform::ui::Component* owner)
    : TF_Single_Form(owner, "F_Impressao_Cheque_Solveri"),
      Label1(this, "Label1", "Banco"),
      AdrockSpinEdit1(this, "AdrockSpinEdit1"),
      b_conta(this, "b_conta"),
      Edit2(this, "Edit2"),
      Label2(this, "Label2", "Agência"),
      Edit1(this, "Edit1"),
      SpeedButton3(this, "SpeedButton3"),
      Edit3(this, "Edit3"),
      Label3(this, "Label3", "Conta"),
      AdrockSpinEdit2(this, "AdrockSpinEdit2"),
      SpeedButton4(this, "SpeedButton4"),
      Edit4(this, "Edit4"),
      b_executa(this, "b_executa"),
      Label4(this, "Label4", "Inicial"),
      AdrockSpinEdit3(this, "AdrockSpinEdit3"),
      Label5(this, "Label5", "Final"),
      AdrockSpinEdit4(this, "AdrockSpinEdit4"),
      B_Print(this, "B_Print", "&Cheque"),
      b_verso(this, "b_verso", "&Verso"),
      SpeedButton1(this, "SpeedButton1", "Cóp&ia "),
      b_relacao(this, "b_relacao", "&Relação"),
      SpeedButton2(this, "SpeedButton2", "Reci&bo"),
      B_selecionar(this, "B_selecionar", "Selecio&nar Todos"),
      DBGrid1(this, "DBGrid1"),
      Label6(this, "Label6", "Valor Total"),
      DBEdit1(this, "DBEdit1"),
      b_adiciona(this, "b_adiciona", "&Adiciona"),
      b_modifica(this, "b_modifica", "&Modifica"),
      b_exclui(this, "b_exclui", "&Exclui"),
      RDprint1(this, "RDprint1"),
      TB_Work_Cheque(Data_Base()),
      Upd_Work_Cheque(Data_Base()),
      diretorio_copia(std::filesystem::current_path()),
      trabalho_(Data_Base()) {
  SetCaption("Impressão dos Cheques");
  Desenhar();
  b_executa.SetHint("Executa a consulta");
  AdrockSpinEdit1.SetLimits(0, 999);
  AdrockSpinEdit2.SetLimits(0, 9999999999);
  AdrockSpinEdit3.SetLimits(0, 999999);
  AdrockSpinEdit4.SetLimits(0, 999999);
  // Zero stands for "no starting number yet": AdrockSpinEdit2Exit replaces it with the account's
  // next number but leaves a number typed by the user.
  AdrockSpinEdit3.SetValue(0);
  AdrockSpinEdit4.SetValue(999999);
  Edit2.SetReadOnly(true);
  Edit3.SetReadOnly(true);
  Edit4.SetReadOnly(true);
  DBEdit1.SetReadOnly(true);
  RDprint1.Titulo = "Cheques";

  TB_Work_Cheque.SQL().Add("SELECT * FROM work_cheque");
  // MostrarTotal repeats this condition in its own query, so a change here must be made there too
  // or the total will not match the list.
  TB_Work_Cheque.SQL().Add(" WHERE (imprime = 1) and (sequencial_conta_corrente = :conta)");
  // The movement key comes last so that cheques equal in number and payee keep a fixed order.
  TB_Work_Cheque.SQL().Add(" ORDER BY documento, nominal, sequencial_movimento_bancario");
  DBGrid1.Columns() = {{"DOCUMENTO", "Nº", ""}, {"NOMINAL", "Nominal", ""}, {"VALOR", "Valor", "###,###,##0.00"}};
  DBGrid1.SetRowSelect(true);
  DBGrid1.SetMultiSelect(true);
  DBGrid1.SetDataSet(&TB_Work_Cheque);
  // Only the payee can be changed through the list. The OLD_ prefix asks for the key as it was
  // before the edit, so the update finds the row it was read from.
  Upd_Work_Cheque.ModifySQL().Add("UPDATE work_cheque SET nominal = :NOMINAL");
  Upd_Work_Cheque.ModifySQL().Add(" WHERE sequencial_movimento_bancario = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");
  TB_Work_Cheque.SetUpdateObject(&Upd_Work_Cheque);
  // Built once and kept for the life of the window; b_modificaClick hands it the dataset at each
  // use.
  modifica_ = std::make_unique<TF_Impressao_Cheque_Modifica_Solveri>(this);

  AdrockSpinEdit1.OnExit = [this] { AdrockSpinEdit1Exit(); };
  Edit1.OnExit = [this] { Edit1Exit(); };
  AdrockSpinEdit2.OnExit = [this] { AdrockSpinEdit2Exit(); };
  b_conta.OnClick = [this] { b_contaClick(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4.OnClick = [this] { SpeedButton4Click(); };
  b_executa.OnClick = [this] { b_executaClick(); };
  B_Print.OnClick = [this] { B_PrintClick(); };
  b_verso.OnClick = [this] { b_versoClick(); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  b_relacao.OnClick = [this] { b_relacaoClick(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  b_adiciona.OnClick = [this] { b_adicionaClick(); };
  b_modifica.OnClick = [this] { b_modificaClick(); };
  // A double click does not pass through the button, so its enabled state is checked here to keep
  // both ways in under the same rule.
  DBGrid1.OnDblClick = [this] {
    if (b_modifica.Enabled()) b_modificaClick();
  };
  b_exclui.OnClick = [this] { b_excluiClick(); };
  B_selecionar.OnClick = [this] { B_selecionarClick(); };
  // Gives the window a consistent start: list opened, buttons set and total shown before the user
  // touches anything.
  Refiltrar();
}

TF_Impressao_Cheque_Solveri::~TF_Impressao_Cheque_Solveri() {
  // The edit dialog works on TB_Work_Cheque, so it is destroyed before the dataset is closed.
  modifica_.reset();
  TB_Work_Cheque.Close();
}

// Does not return: Abort raises the silent exception that ends the current action. Callers depend
// on this, since after an empty lookup they go straight on to read the row. The focus must be set
// first, as nothing after Abort runs.
void TF_Impressao_Cheque_Solveri::Recusar(const char* mensagem, platform::ui::Control& foco) {
  platform::ui::GetApplication().MessageError(mensagem);
  if (foco.CanFocus()) foco.SetFocus();
  platform::Abort();
}

// Choosing a bank starts the selection over. Names, codes and both keys are cleared once the bank
// is found, then the bank's default account, if any, is filled in through the same handlers that
// serve typed values.
void TF_Impressao_Cheque_Solveri::AdrockSpinEdit1Exit() {
  // Back to zero, so the account chosen next proposes its own next cheque number instead of
  // keeping the former account's.
  AdrockSpinEdit3.SetValue(0);
  AdrockSpinEdit4.SetValue(999999);
  if (AdrockSpinEdit1.Value() == 0) return;
  Query q(Data_Base(), "SELECT nome, codigo_banco, sequencial_conta_corrente FROM Kelto_Fin.Banco WHERE codigo_banco = :banco");
  q.ParamByName("banco").AsInteger(AdrockSpinEdit1.Value());
  q.Open();
  if (q.IsEmpty()) Recusar("Banco Inexistente !", AdrockSpinEdit1);
  Edit2.SetText(q.FieldByName("nome").AsString());
  Edit1.SetText("");
  Edit3.SetText("");
  AdrockSpinEdit2.SetText("");
  Edit4.SetText("");
  // Cleared before the default account is looked for, so a bank without one leaves no key of the
  // previous bank in use.
  sequencial_agencia = 0;
  seq_conta = 0;
  // The bank's default account, when it has one.
  if (q.FieldByName("sequencial_conta_corrente").IsNull()) return;
  Query padrao(Data_Base());
  padrao.SQL().Add("SELECT conta_corrente.numero_conta NUMERO_CONTA, Agencia.Codigo_Agencia CODIGO_AGENCIA");
  padrao.SQL().Add("  FROM Kelto_Fin.Conta_Corrente, Kelto_Fin.Agencia");
  padrao.SQL().Add(" WHERE (Agencia.Sequencial_Agencia = Conta_Corrente.Sequencial_Agencia)");
  padrao.SQL().Add("   AND (Conta_Corrente.Sequencial_Conta_Corrente = :sequencial_conta_corrente)");
  padrao.ParamByName("sequencial_conta_corrente").AsInteger(q.FieldByName("sequencial_conta_corrente").AsInteger());
  padrao.Open();
  if (padrao.IsEmpty()) return;
  Edit1.SetText(padrao.FieldByName("CODIGO_AGENCIA").AsString());
  // Must run before the account is handled: it sets sequencial_agencia, which AdrockSpinEdit2Exit
  // uses to find the account.
  Edit1Exit();
  AdrockSpinEdit2.SetText(padrao.FieldByName("NUMERO_CONTA").AsString());
  AdrockSpinEdit2Exit();
}

// The key is zeroed first, so an empty or refused code leaves no agency selected.
void TF_Impressao_Cheque_Solveri::Edit1Exit() {
  sequencial_agencia = 0;
  if (Edit1.Text().empty()) return;
  Query q(Data_Base(),
          "SELECT Nome, sequencial_agencia FROM KELTO_Fin.Agencia WHERE Agencia.Codigo_Banco = :bank AND "
          "Agencia.Codigo_Agencia = :ag");
  // The bank is part of the search because the same agency code can exist in more than one bank.
  q.ParamByName("bank").AsInteger(AdrockSpinEdit1.Value());
  q.ParamByName("ag").AsString(Edit1.Text());
  q.Open();
  if (q.IsEmpty()) Recusar("Agência Inexistente !", Edit1);
  sequencial_agencia = q.FieldByName("sequencial_agencia").AsInteger();
  Edit3.SetText(q.FieldByName("Nome").AsString());
}

// Needs sequencial_agencia already resolved. Like Edit1Exit it zeroes its key first, so after a
// refusal seq_conta is 0, which stands for no account.
void TF_Impressao_Cheque_Solveri::AdrockSpinEdit2Exit() {
  seq_conta = 0;
  if (AdrockSpinEdit2.Value() == 0) return;
  Query q(Data_Base(),
          "SELECT nome, sequencial_conta_corrente FROM Kelto_Fin.Conta_Corrente WHERE sequencial_agencia = :agencia "
          "AND numero_conta = :conta");
  q.ParamByName("agencia").AsInteger(sequencial_agencia);
  // The number is compared as text, so 12345 is sent as "12345".
  q.ParamByName("conta").AsString(std::to_string(AdrockSpinEdit2.Value()));
  q.Open();
  if (q.IsEmpty()) Recusar("Conta Inexistente !", AdrockSpinEdit2);
  Edit4.SetText(q.FieldByName("nome").AsString());
  seq_conta = q.FieldByName("sequencial_conta_corrente").AsInteger();
  // With the first number at 0 the account's next one is proposed; with 500 already typed, 500
  // stays.
  if (AdrockSpinEdit3.Value() == 0) AdrockSpinEdit3.SetValue(cheques::ProximoNumero(seq_conta));
}

// The one place where the list is reloaded. The dataset is closed before the parameter changes,
// and the selection is dropped because it referred to rows of the former result.
void TF_Impressao_Cheque_Solveri::Refiltrar() {
  TB_Work_Cheque.Close();
  TB_Work_Cheque.ParamByName("conta").AsInteger(seq_conta);
  TB_Work_Cheque.Open();
  DBGrid1.ClearSelection();
  AtualizarBotoes();
  MostrarTotal();
}

// Must follow the opening of the list, as these buttons depend on it having rows.
void TF_Impressao_Cheque_Solveri::AtualizarBotoes() {
  const bool tem = !TB_Work_Cheque.IsEmpty();
  for (platform::ui::Control* botao :
       std::initializer_list<platform::ui::Control*>{&B_Print, &SpeedButton1, &b_modifica, &b_exclui, &SpeedButton2,
                                                     &b_verso, &B_selecionar}) {
    botao->SetEnabled(tem);
  }
  // The report covers what was last printed, not the list, so it stays available when printing has
  // emptied the list.
  b_relacao.SetEnabled(!movimentos_impressos.empty());
}

// Summed by the database rather than by walking the list, so the grid's current row does not move.
void TF_Impressao_Cheque_Solveri::MostrarTotal() {
  Query q(Data_Base(),
          "SELECT SUM(Valor) VALOR FROM work_cheque WHERE (imprime = 1) AND (sequencial_conta_corrente = :conta)");
  q.ParamByName("conta").AsInteger(seq_conta);
  q.Open();
  DBEdit1.SetText(platform::sys::FormatFloat("###,###,##0.00", q.FieldByName("VALOR").AsFloat()));
}

// The account is looked up again so that seq_conta matches the number now in the field. If it does
// not exist the lookup aborts and the old list stays.
void TF_Impressao_Cheque_Solveri::b_executaClick() {
  AdrockSpinEdit2Exit();
  Refiltrar();
}

// Checks the range, asks, prints and then offers the follow-up papers one by one. A refused range
// aborts before the question, and when no cheque was printed none of the later questions appear.
void TF_Impressao_Cheque_Solveri::B_PrintClick() {
  // An empty result means the range is accepted; otherwise it carries the message to show.
  if (const auto recusa = cheques::ValidarNumeracao(AdrockSpinEdit3.Value(), AdrockSpinEdit4.Value())) {
    Recusar(recusa->c_str(), AdrockSpinEdit3);
  }
  if (!Confirmar("Deseja imprimir o(s) cheque(s) ?")) return;
  // Replaces the result of the previous run, so the report button covers only the latest printing.
  movimentos_impressos = cheques::ImprimirCheques(RDprint1, AdrockSpinEdit1.Value(), seq_conta, AdrockSpinEdit3.Value(),
                                                  AdrockSpinEdit4.Value());
  // Comes before the follow-up questions so the list and the report button already reflect the
  // printing. Those questions use movimentos_impressos, because the reloaded list need not hold
  // the printed cheques any more.
  Refiltrar();
  if (!movimentos_impressos.empty() && Confirmar("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?")) {
    cheques::ImprimirVersos(RDprint1, AdrockSpinEdit1.Value(), movimentos_impressos);
  }
  if (!movimentos_impressos.empty() && Confirmar("Deseja imprimir a(s) cópia(s) de cheque(s) ?")) {
    ImprimirCopias(movimentos_impressos);
  }
  if (!movimentos_impressos.empty() && Confirmar("Deseja imprimir a relação de cheques emitidos ?")) {
    b_relacaoClick();
  }
}

// Collects every cheque in the list, not only the selected ones. It moves the grid's cursor and
// leaves it on the first row, so the current row must be read before calling it.
std::vector<std::int64_t> TF_Impressao_Cheque_Solveri::MovimentosDaLista() {
  std::vector<std::int64_t> movimentos;
  for (TB_Work_Cheque.First(); !TB_Work_Cheque.Eof(); TB_Work_Cheque.Next()) {
    movimentos.push_back(TB_Work_Cheque.FieldByName("sequencial_movimento_bancario").AsInteger());
  }
  TB_Work_Cheque.First();
  return movimentos;
}

// Here the backs are for the whole list, while B_PrintClick passes only the cheques it has just
// printed.
void TF_Impressao_Cheque_Solveri::b_versoClick() {
  cheques::ImprimirVersos(RDprint1, AdrockSpinEdit1.Value(), MovimentosDaLista());
}

void TF_Impressao_Cheque_Solveri::SpeedButton1Click() { ImprimirCopias(MovimentosDaLista()); }

// Shared by the copy button, with the whole list, and by B_PrintClick, with the cheques just
// printed. Cancelling the small dialog prints nothing.
void TF_Impressao_Cheque_Solveri::ImprimirCopias(const std::vector<std::int64_t>& movimentos) {
  TF_Impressao_Cheque_Solveri_Numero numero(this);
  if (numero.ShowModal() != platform::ui::ModalResult::kOk) return;
  // The folder was taken from the working directory when the window was built, so a later change
  // of directory does not move Cheque.txt.
  cheques::ImprimirCopias((diretorio_copia / "Cheque.txt").string(), Edit2.Text(), Edit1.Text(), movimentos,
                          numero.AdrockSpinEdit1.Value());
}

void TF_Impressao_Cheque_Solveri::SpeedButton2Click() {
  // Receipts are made from the rows marked in the grid, so the dialog is not opened without a
  // selection. Refiltrar clears the marks, which means they must be made again after each reload.
  if (DBGrid1.SelectedRows().empty()) {
    platform::ui::GetApplication().MessageInformation(
        "ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !");
    return;
  }
  TF_Relatorio_Recibo recibos(this, TB_Work_Cheque, DBGrid1);
  recibos.ShowModal();
}

// The inner block destroys the dialog before the list is reloaded, so the reload picks up what was
// added with the dialog already gone.
void TF_Impressao_Cheque_Solveri::b_adicionaClick() {
  {
    TF_Impressao_Cheque_Adiciona_Solveri adiciona(this, seq_conta);
    adiciona.ShowModal();
  }
  Refiltrar();
}

// The edit goes through the dataset itself, so the list is not reopened and the cursor and
// selection stay put; only the total is computed again.
void TF_Impressao_Cheque_Solveri::b_modificaClick() {
  if (TB_Work_Cheque.IsEmpty()) return;
  modifica_->AlteraRegistro(&TB_Work_Cheque);
  MostrarTotal();
}

// Runs one search in the shared dialog and returns the chosen value, or null, on which the callers
// leave the fields as they are. The code to return must be the first column of the select, and the
// text must hold :wordsearch, which is not among the parameters set here.
platform::sys::Variant TF_Impressao_Cheque_Solveri::Pesquisar(
    const std::vector<std::string>& sql, const std::vector<std::pair<std::string, platform::sys::Variant>>& parametros) {
  TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal();
  pesquisa.Query().Close();
  // The dialog is shared, so the SQL of an earlier search has to go before the new lines and their
  // parameters are set.
  pesquisa.Query().SQL().Clear();
  for (const std::string& linha : sql) pesquisa.Query().SQL().Add(linha);
  for (const auto& [nome, valor] : parametros) pesquisa.Query().ParamByName(nome).SetValue(valor);
  pesquisa.ResultField = 1;
  pesquisa.WordSearch = true;
  return pesquisa.Open();
}

// The dialog upper-cases the word typed; the names are compared in capitals too, so that
// names kept in mixed case are found.
void TF_Impressao_Cheque_Solveri::b_contaClick() {
  const platform::sys::Variant codigo =
      Pesquisar({"SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM KELTO_FIN.BANCO",
                 " WHERE UPPER(NOME) like :wordsearch "},
                {});
  if (codigo.IsNull()) return;
  AdrockSpinEdit1.SetText(codigo.AsText());
  // Run by hand so that a picked bank goes through the same lookup and clearing as a typed one;
  // the two searches below do likewise.
  AdrockSpinEdit1Exit();
}

// Limited to the bank in the field, so the bank should be chosen first; Edit1Exit then resolves
// the picked code within that same bank.
void TF_Impressao_Cheque_Solveri::SpeedButton3Click() {
  const platform::sys::Variant codigo =
      Pesquisar({"SELECT Codigo_Agencia \"Código\", Nome \"Nome\" FROM Kelto_Fin.Agencia",
                 " WHERE Codigo_Banco = :banco AND UPPER(Nome) like :wordsearch ", " ORDER BY Codigo_Agencia"},
                {{"banco", platform::sys::Variant(AdrockSpinEdit1.Value())}});
  if (codigo.IsNull()) return;
  Edit1.SetText(codigo.AsText());
  Edit1Exit();
}

// Limited to the resolved agency and the current company. The picked number passes through
// AdrockSpinEdit2Exit, which sets seq_conta and may propose the first cheque number, but the list
// changes only when the query button is pressed.
void TF_Impressao_Cheque_Solveri::SpeedButton4Click() {
  const platform::sys::Variant numero =
      Pesquisar({"SELECT Numero_Conta \"Nro. da Conta\", Nome \"Nome\" FROM Kelto_Fin.Conta_Corrente",
                 " WHERE Sequencial_Agencia = :agencia AND Codigo_Empresa = :empresa AND UPPER(Nome) like :wordsearch ",
                 " ORDER BY Numero_Conta"},
                {{"agencia", platform::sys::Variant(sequencial_agencia)},
                 {"empresa", platform::sys::Variant(GetEmpresaAtual())}});
  if (numero.IsNull()) return;
  AdrockSpinEdit2.SetText(numero.AsText());
  AdrockSpinEdit2Exit();
}

// The emptiness check is repeated here because B_PrintClick also calls this directly, without
// going through the button's enabled state.
void TF_Impressao_Cheque_Solveri::b_relacaoClick() {
  if (movimentos_impressos.empty()) return;
  TF_Rel_Cheque_Emitido relatorio(this, movimentos_impressos, Edit2.Text());
  relatorio.Preview();
}

// The key is read from the list's current row, so the marked rows play no part and one cheque is
// removed at a time.
void TF_Impressao_Cheque_Solveri::b_excluiClick() {
  if (TB_Work_Cheque.IsEmpty() || !Confirmar("Deseja excluir o registro ?")) return;
  Query q(Data_Base(), "DELETE FROM work_cheque WHERE sequencial_movimento_bancario = :seq");
  q.ParamByName("seq").AsInteger(TB_Work_Cheque.FieldByName("sequencial_movimento_bancario").AsInteger());
  q.ExecSQL();
  Refiltrar();
}

// Marks the rows for the receipts; backs and copies take the whole list with or without marks.
void TF_Impressao_Cheque_Solveri::B_selecionarClick() { DBGrid1.SelectAll(); }

// Lists the waiting cheques of all accounts, not just the selected one, with the account number as
// a column. The selected account is shown above only when seq_conta is set.
bool TF_Impressao_Cheque_Solveri::RunOnConsole(platform::ui::ConsoleFrontend& console) {
  if (seq_conta != 0) {
    console.Out() << "Conta: " << Edit2.Text() << " / " << Edit1.Text() << " / " << AdrockSpinEdit2.Value() << " "
                  << Edit4.Text() << "\n";
  }
  Query q(Data_Base());
  q.SQL().Add("SELECT w.documento, c.numero_conta, w.nominal, w.valor");
  q.SQL().Add("  FROM work_cheque w");
  // A left join, so a cheque whose account is not found is still listed, without an account
  // number.
  q.SQL().Add("  LEFT JOIN kelto_fin.conta_corrente c ON c.sequencial_conta_corrente = w.sequencial_conta_corrente");
  q.SQL().Add(" WHERE w.imprime = 1");
  q.SQL().Add(" ORDER BY c.numero_conta, w.documento, w.nominal, w.sequencial_movimento_bancario");
  q.Open();
  console.Out() << "Cheques a imprimir (Nº | Conta | Nominal | Valor):\n";
  for (q.First(); !q.Eof(); q.Next()) {
    // The fields are read by position, so the order of the columns in the select above must not
    // change without changing these indexes.
    console.Out() << "  " << q.Fields()[0].AsString() << " | " << q.Fields()[1].AsString() << " | "
                  << q.Fields()[2].AsString() << " | "
                  << platform::sys::FormatFloat("###,###,##0.00", q.Fields()[3].AsFloat()) << "\n";
  }
  return false;
}

// The window is handed over as a unique_ptr, so ExibirForm takes ownership whether it is shown
// modal or not.
void AbrirImpressaoCheque(bool modal) {
  ExibirForm(std::make_unique<TF_Impressao_Cheque_Solveri>(&platform::ui::GetApplication()), modal);
}

}  // namespace kelto
