// The word search dialog: its modes, the parameter, OK and Cancel, and the title sort.
#include "plugin/forms/pesquisa_global.h"

#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "plugin/forms/barra_pesquisa.h"
#include "plugin/forms/ordenar_por_coluna.h"
#include "plugin/frame/data_base.h"

namespace kelto {

using platform::ui::Key;
using platform::ui::ModalResult;

namespace {

// Returns a string of its own, so the result does not depend on how long the viewed text lives.
std::string Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(platform::ui::Component* owner)
    : Form(owner, "F_PesquisaGlobal", "Pesquisa "),
      DBGrid1(this, "DBGrid1"),
      Panel1(this, "Panel1"),
      Word_Search(this, "Word_Search", "%"),
      Label1(this, "Label1", "Modo de Pesquisa:"),
      B_Pesquisa(this, "B_Pesquisa", "&Pesquisar"),
      RadioButton1(this, "RadioButton1", "Conteúdo"),
      RadioButton2(this, "RadioButton2", "Iniciado por"),
      RadioButton3(this, "RadioButton3", "Finalizado por"),
      ToolBar1(this, "ToolBar1"),
      B_OK(this, "B_OK", "&OK"),
      B_Cancela(this, "B_Cancela", "&Cancela"),
      PopupMenu1(this, "PopupMenu1"),
      Pesquisar1(PopupMenu1, "Pesquisar1", "&Pesquisar", {Key::kF3}),
      OK1(PopupMenu1, "OK1", "&OK", {Key::kEnter}),
      Cancela1(PopupMenu1, "Cancela1", "&Cancela") {
  // All the search controls sit on Panel1, so DoShow can hide or show them together through the
  // panel.
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &Word_Search, &Label1, &B_Pesquisa, &RadioButton1, &RadioButton2, &RadioButton3}) {
    c->SetParent(&Panel1);
  }
  MontarBarraPesquisa(*this);
  platform::ui::PlaceControls({
      {Label1, 8, 10, 110, 17},
      {RadioButton1, 124, 8, 96, 21},
      {RadioButton2, 224, 8, 104, 21},
      {RadioButton3, 332, 8, 116, 21},
      {Word_Search, 8, 35, 480, 23},
      {B_Pesquisa, 496, 34, 96, 25},
  });
  // Sets only the starting mode. DoShow does not reset it, so the mode chosen last is still
  // selected when the window is shown again.
  RadioButton1.SetChecked(true);
  RadioButton1.SetHint("Considera o conteúdo do campo para executar a pesquisa");
  RadioButton2.SetHint("Considera o início do campo para executar a pesquisa");
  RadioButton3.SetHint("Considera o final do campo para executar a pesquisa");

  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  DBGrid1.OnTitleClick = [this](const platform::ui::TColumn& coluna) { Ordenar_Por_Coluna(DBGrid1, coluna); };
}

platform::db::Query& TF_PesquisaGlobal::Query() {
  platform::db::Connection& conexao = Data_Base();
  if (!query_ || &query_->connection() != &conexao) {
    // The grid lets go of the old query first, because the assignment to query_ destroys it. The
    // new query has no SQL, so a caller must write its text after a change of connection.
    DBGrid1.SetDataSet(nullptr);
    query_ = std::make_unique<platform::db::Query>(conexao);
    DBGrid1.SetDataSet(query_.get());
  }
  return *query_;
}

void TF_PesquisaGlobal::PreencherParametro() {
  // With " ana " typed, palavra is "ANA" and the pattern is "%ANA%", "ANA%" or "%ANA" by mode. An
  // empty word gives only wildcards.
  const std::string palavra = platform::sys::UpperCase(Aparar(Word_Search.Text()));
  std::string padrao = "%" + palavra + "%";
  if (RadioButton2.Checked()) padrao = palavra + "%";
  if (RadioButton3.Checked()) padrao = "%" + palavra;
  Query().ParamByName("WordSearch").AsString(padrao);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
  // The parameter must be set before the query opens, or the rows would still follow the previous
  // word.
  PreencherParametro();
  Query().Close();
  Query().Open();
}

void TF_PesquisaGlobal::DoShow() {
  Pesquisar1.SetEnabled(WordSearch);
  Word_Search.SetText({});
  Panel1.SetVisible(WordSearch);
  if (WordSearch) {
    Word_Search.SetFocus();
    // Runs after the text is cleared, so the first list is not narrowed by a word from an earlier
    // search. Without WordSearch no parameter is touched, as the caller's SQL need not have one.
    PreencherParametro();
  }
  Query().Close();
  Query().Open();
  Form::DoShow();
}

platform::sys::Variant TF_PesquisaGlobal::Open() {
  // Emptied before the dialog runs, so a cancel or a failure cannot leave the previous caller's
  // row behind.
  Results.clear();
  platform::db::Query& q = Query();
  // Its destructor closes the query on each way out: cancel, OK or exception.
  struct Fechar {
    platform::db::Query& q;
    ~Fechar() { q.Close(); }
  } fechar{q};
  if (ShowModal() != ModalResult::kOk) return {};
  // Checked only after OK: with two columns, ResultField 3 throws here and Results stays empty.
  if (ResultField < 1 || ResultField > q.FieldCount()) {
    throw platform::DatabaseError("ResultField " + std::to_string(ResultField) + " names no column of the search");
  }
  // The values are copied while the query is still open; the return value is also built before
  // `fechar` closes it.
  for (const platform::db::Field& campo : q.Fields()) Results.push_back(campo.Value());
  return Results[static_cast<std::size_t>(ResultField - 1)];
}

platform::sys::Variant TF_PesquisaGlobal::GetResults(int index) const {
  // Columns count from 1 and the vector from 0: for a row of three, index 3 reads Results[2],
  // while 0 and 4 give null. After a cancel every index gives null.
  if (index < 1 || index > static_cast<int>(Results.size())) return {};
  return Results[static_cast<std::size_t>(index - 1)];
}

}  // namespace kelto
