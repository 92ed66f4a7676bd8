// The column search dialog: the wrapped SELECT, the WHERE and ORDER BY lines, the operators.
#include "plugin/forms/pesquisa_global2.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "plugin/forms/barra_pesquisa.h"
#include "plugin/forms/comparacao_pesquisa.h"
#include "plugin/frame/data_base.h"

namespace kelto {

using platform::ui::Key;
using platform::ui::ModalResult;

namespace {

// The predicate text and the ParamByName call in B_PesquisaClick both take the parameter name from
// here, so the two cannot drift apart.
constexpr char kParametroValor[] = "Valor";

// Strips every byte up to the space, so tabs and line ends go too. The cast to unsigned char
// matters: where char is signed, bytes of accented UTF-8 letters would be negative and be trimmed
// as well. The result is a view into the argument and must not outlive it.
std::string_view Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Quotes a column name as an SQL identifier. A quote inside the name is doubled so that it cannot
// end the identifier early: a"b becomes "a""b".
std::string NomeEntreAspas(const std::string& nome) {
  std::string out = "\"";
  for (char c : nome) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The index of the first (last) line equal to `marcador` once trimmed; -1 when none.
int AcharLinha(const platform::db::SqlLines& sql, std::string_view marcador, bool ultima) {
  int achada = -1;
  for (int i = 0; i < sql.Count(); ++i) {
    if (Aparar(sql[i]) == marcador) {
      achada = i;
      // A search for the first match can stop here; a search for the last one goes on and lets
      // later matches overwrite the index.
      if (!ultima) break;
    }
  }
  return achada;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(platform::ui::Component* owner)
    : Form(owner, "F_PesquisaGlobal2", "Pesquisa "),
      DBGrid1(this, "DBGrid1"),
      Panel1(this, "Panel1"),
      ComboBox1(this, "ComboBox1"),
      ComboBox2(this, "ComboBox2"),
      Word_Search(this, "Word_Search"),
      B_Pesquisa(this, "B_Pesquisa", "&Pesquisar"),
      RadioMaiuscula(this, "RadioMaiuscula", "&Maiúsculas"),
      RadioMinuscula(this, "RadioMinuscula", "Mi&núsculas"),
      RadioIdentico(this, "RadioIdentico", "&Idêntico"),
      ToolBar1(this, "ToolBar1"),
      B_OK(this, "B_OK", "&OK"),
      B_Cancela(this, "B_Cancela", "&Cancela"),
      PopupMenu1(this, "PopupMenu1"),
      Pesquisar1(PopupMenu1, "Pesquisar1", "&Pesquisar", {Key::kF3}),
      OK1(PopupMenu1, "OK1", "&OK", {Key::kEnter}),
      Cancela1(PopupMenu1, "Cancela1", "&Cancela") {
  // The form owns these controls, but they sit on Panel1, so Open can hide the whole search area
  // with the panel.
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &ComboBox1, &ComboBox2, &Word_Search, &B_Pesquisa, &RadioMaiuscula, &RadioMinuscula, &RadioIdentico}) {
    c->SetParent(&Panel1);
  }
  MontarBarraPesquisa(*this);
  platform::ui::PlaceControls({
      {ComboBox1, 8, 8, 180, 23},
      {ComboBox2, 196, 8, 110, 23},
      {Word_Search, 314, 8, 174, 23},
      {B_Pesquisa, 496, 7, 96, 25},
      {RadioMaiuscula, 8, 36, 104, 21},
      {RadioMinuscula, 116, 36, 104, 21},
      {RadioIdentico, 224, 36, 104, 21},
  });
  ComboBox1.SetStyle(platform::ui::TComboBox::Style::kDropDownList);
  ComboBox2.SetStyle(platform::ui::TComboBox::Style::kDropDownList);
  // The order is part of the contract of Open: DefaultOperator counts from 1 in this list, so 1 is
  // "Contendo" and 4 is "=". The texts matter too, because B_PesquisaClick hands the chosen text,
  // not its index, to CompararPorOperador.
  ComboBox2.Items() = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
  RadioMaiuscula.SetChecked(true);
  B_Pesquisa.SetEnabled(false);

  Word_Search.OnChange = [this] { B_Pesquisa.SetEnabled(!Word_Search.Text().empty()); };
  Word_Search.OnKeyDown = [this](Key& key, platform::ui::Shift) {
    if (key != Key::kEnter) return;
    // Clearing the key marks Enter as handled, so in this field it starts a search and is not
    // processed further as a key press.
    key = Key::kNone;
    B_Pesquisa.Click();
  };
  DBGrid1.OnKeyDown = [this](Key& key, platform::ui::Shift) {
    if (key != Key::kEnter) return;
    key = Key::kNone;
    B_OK.Click();
  };
  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  DBGrid1.OnTitleClick = [this](const platform::ui::TColumn& coluna) { DBGrid1TitleClick(coluna); };
}

platform::db::Query& TF_PesquisaGlobal2::Query() const {
  if (!query_) throw std::logic_error("F_PesquisaGlobal2 has not been opened");
  return *query_;
}

platform::sys::Variant TF_PesquisaGlobal2::Open(std::string_view sql, int ResultField, pgStyle Style,
                                                int DefaultOperator, int DefaultField) {
  // The grid lets go of the old query first, because the assignment below destroys the query of
  // the previous Open while the grid would still point to it.
  DBGrid1.SetDataSet(nullptr);
  query_ = std::make_unique<platform::db::Query>(Data_Base());
  platform::db::Query& q = *query_;
  DBGrid1.SetDataSet(&q);
  // Closes the query on every way out: OK, cancel or an exception. The object itself stays in
  // query_, so Query() still works after Open has returned, but on a closed query.
  struct Fechar {
    platform::db::Query& q;
    ~Fechar() { q.Close(); }
  } fechar{q};

  q.SQL().Add("SELECT * FROM (");
  // Splits the text at line feeds. The test is <= so that an empty text still gives one line and a
  // final line feed gives a last empty one. For "a\nb", of size 3, inicio goes 0, 2, 4 and the
  // loop ends after two lines.
  for (std::size_t inicio = 0; inicio <= sql.size();) {
    const std::size_t fim = std::min(sql.find('\n', inicio), sql.size());
    std::string_view linha = sql.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    q.SQL().Add(linha);
    inicio = fim + 1;
  }
  // The parenthesis gets its own line, so a "--" comment at the end of the caller's SELECT does
  // not swallow it. Wrapping the SELECT lets the outer WHERE and ORDER BY name its result columns,
  // whatever clauses it has inside.
  q.SQL().Add(") PESQUISA");
  q.SQL().Add(kMarcadorWhere);
  q.SQL().Add(kMarcadorOrderBy);
  q.Open();

  // The names are read from the opened query, in column order, so DefaultField 1 is the first
  // column of the caller's SELECT.
  campos_.clear();
  for (const platform::db::Field& campo : q.Fields()) campos_.push_back(campo.FieldName());
  const bool com_pesquisa = Style == pgWordSearch;
  B_Pesquisa.SetVisible(com_pesquisa);
  Panel1.SetVisible(com_pesquisa);
  Pesquisar1.SetEnabled(com_pesquisa);
  if (com_pesquisa) {
    ComboBox1.Items() = campos_;
    ComboBox1.SetItemIndex(DefaultField >= 1 && DefaultField <= static_cast<int>(campos_.size()) ? DefaultField - 1 : -1);
    ComboBox2.SetItemIndex(DefaultOperator >= 1 && DefaultOperator <= static_cast<int>(ComboBox2.Items().size())
                               ? DefaultOperator - 1
                               : -1);
  }

  if (ShowModal() != ModalResult::kOk) return {};
  // Checked only after OK: a wrong ResultField goes unnoticed as long as the person cancels.
  if (ResultField < 1 || ResultField > q.FieldCount()) {
    throw platform::DatabaseError("ResultField " + std::to_string(ResultField) + " names no column of the search");
  }
  // The value is read before the local `fechar` is destroyed, so the query is still open at this
  // point.
  return q.Fields()[ResultField - 1].Value();
}

void TF_PesquisaGlobal2::DoShow() {
  // Open does not clear Word_Search, so a text left from an earlier showing must enable the button
  // again.
  B_Pesquisa.SetEnabled(!Word_Search.Text().empty());
  if (Word_Search.CanFocus()) Word_Search.SetFocus();
  Form::DoShow();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
  platform::db::Query& q = Query();
  // The combo text is looked up among the query's own names and only the name found goes into the
  // SQL. With no column chosen the lookup normally fails and the click does nothing.
  const auto coluna = std::find(campos_.begin(), campos_.end(), ComboBox1.Text());
  if (coluna == campos_.end() || ComboBox2.ItemIndex() < 0) return;
  const std::string nome = NomeEntreAspas(*coluna);

  std::string expressao = nome;
  std::string valor = Word_Search.Text();
  // The column expression and the value must change case together, otherwise a match would depend
  // on how the value was typed.
  if (RadioMaiuscula.Checked()) {
    expressao = "Upper(" + nome + ")";
    valor = platform::sys::UpperCase(valor);
  } else if (RadioMinuscula.Checked()) {
    expressao = "Lower(" + nome + ")";
    valor = platform::sys::LowerCase(valor);
  }
  valor = std::string(Aparar(valor));
  const ComparacaoPesquisa comparacao = CompararPorOperador(ComboBox2.Text(), std::move(valor), kParametroValor);

  q.Close();
  platform::db::SqlLines& sql = q.SQL();
  int onde = AcharLinha(sql, kMarcadorWhere, false);
  if (onde < 0) onde = sql.Count();
  while (onde < sql.Count() && Aparar(sql[onde]) != kMarcadorOrderBy) sql.Delete(onde);
  sql.Insert(onde, kMarcadorWhere);
  sql.Insert(onde + 1, "WHERE " + expressao + " " + comparacao.predicado);
  // The parameter is named by the WHERE line just inserted, so it is set after the SQL is complete
  // and before the query opens.
  q.ParamByName(kParametroValor).AsString(comparacao.valor);
  q.Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const platform::ui::TColumn& column) {
  platform::db::Query& q = Query();
  const platform::db::Field* campo = q.FindField(column.FieldName);
  // A column that matches no field of the query leaves the current order as it is.
  if (campo == nullptr) return;
  // The name is copied out before Close, so nothing below depends on the field object once the
  // query is closed.
  const std::string chave = NomeEntreAspas(campo->FieldName());
  q.Close();
  platform::db::SqlLines& sql = q.SQL();
  // The sort is the tail of the statement, so cutting from the last marker to the end leaves the
  // WHERE lines above untouched. Each click replaces the earlier sort: there is one sort column at
  // a time, and a second click on the same title does not reverse it.
  const int marcador = AcharLinha(sql, kMarcadorOrderBy, true);
  if (marcador >= 0) {
    while (sql.Count() > marcador) sql.Delete(sql.Count() - 1);
  }
  sql.Add(kMarcadorOrderBy);
  sql.Add("ORDER BY " + chave);
  q.Open();
}

}  // namespace kelto
