// The instruction workspace's titles: the filter bar, the searches, the rebuilding of the
// titles grid without the titles already in the pending list, and the ordering by column.
#include <algorithm>

#include "platform/sys/clock.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/forms/comparacao_pesquisa.h"
#include "plugin/forms/pesquisa_global.h"
#include "plugin/forms/pesquisa_global2.h"
#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/instructions/instrucao_titulo.h"
#include "plugin/instructions/sql_titulos.h"

namespace kelto {

using instrucao::Aparar;
using instrucao::NomeEntreAspas;
using platform::db::FieldType;
using platform::db::Query;
using platform::sys::Variant;

namespace {

// Ordenar_Grade searches for this exact text to find where its own ORDER BY starts; to the
// database it is a plain comment.
constexpr char kMarcadorOrdemGrade[] = "/* Clausula ORDER BY T */";
constexpr char kParametroValor[] = "Valor";

// The index of the first line equal to `marcador` once trimmed; -1 when none.
int AcharLinha(const platform::db::SqlLines& sql, std::string_view marcador) {
  for (int i = 0; i < sql.Count(); ++i) {
    if (Aparar(sql[i]) == marcador) return i;
  }
  return -1;
}

// The value typed, bound with the kind of the column it is compared with: a number to a
// numeric column, a date to a date column when it reads as one, text otherwise (and
// always for the LIKE operators).
Variant ValorDoFiltro(const std::string& valor, FieldType tipo, bool como_texto) {
  // For a numeric column "12" is bound as the number 12, while "abc" fails to convert and falls
  // through to be bound as text, so the conversion error does not stop the search.
  if (!como_texto) {
    try {
      if (tipo == FieldType::kInteger || tipo == FieldType::kFloat) return Variant(platform::sys::StrToFloat(valor));
      if (tipo == FieldType::kDate) return Variant(platform::sys::StrToDate(valor));
    } catch (const platform::ConversionError&) {
      // compared as typed
    }
  }
  return Variant(valor);
}

}  // namespace

// ---- check boxes ----

void TF_Instrucao_Titulo::CheckBox1Click() {
  // Ticking restarts both dates at today, dropping a range chosen before, and unticks CheckBox2,
  // because Texto_Base uses one source at a time.
  const bool periodo = CheckBox1.Checked();
  if (periodo) {
    const platform::sys::DateTime hoje = platform::sys::Today();
    AdrockDateTimeEdit1.SetDate(hoje);
    AdrockDateTimeEdit2.SetDate(hoje);
    if (CheckBox2.Checked()) CheckBox2.SetChecked(false);
  }
  AdrockDateTimeEdit1.SetVisible(periodo);
  AdrockDateTimeEdit2.SetVisible(periodo);
  Panel6.SetVisible(periodo);
}

void TF_Instrucao_Titulo::CheckBox2Click() {
  const bool pastas = CheckBox2.Checked();
  // cbEspecie is cleared in both directions, so the species filter does not survive a change of
  // CheckBox2.
  if (pastas) {
    cbEspecie.SetChecked(false);
    if (CheckBox1.Checked()) CheckBox1.SetChecked(false);
  } else if (cbEspecie.Checked()) {
    cbEspecie.SetChecked(false);
  }
  for (platform::ui::Control* c :
       std::initializer_list<platform::ui::Control*>{&cbEspecie, &edEspecie, &SpeedButton1, &lbEspecie}) {
    c->SetVisible(pastas);
  }
}

void TF_Instrucao_Titulo::cbEspecieClick() {
  const bool especie = cbEspecie.Checked();
  edEspecie.SetEnabled(especie);
  SpeedButton1.SetEnabled(especie);
  if (especie && edEspecie.CanFocus()) edEspecie.SetFocus();
}

void TF_Instrucao_Titulo::SpeedButton1Click() {
  TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal();
  // The search form is shared, so its previous statement is closed and cleared first. ResultField
  // 2 picks the second column of this SELECT, the code.
  pesquisa.Query().Close();
  pesquisa.Query().SQL().Clear();
  pesquisa.Query().SQL().Add("SELECT descricao \"Descrição\", Codigo_especie \"Código\"");
  pesquisa.Query().SQL().Add("  FROM kelto_fin.especie_titulo");
  pesquisa.ResultField = 2;
  pesquisa.WordSearch = false;
  const Variant codigo = pesquisa.Open();
  // A null result leaves the species field as it was.
  if (codigo.IsNull()) return;
  edEspecie.SetText(codigo.AsText());
  // Setting the text from code is not leaving the field, so the exit handler is called by hand to
  // refresh the description.
  edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit() {
  lbEspecie.SetCaption(
      BuscarValor("kelto_fin.especie_titulo", "descricao", "codigo_especie", Aparar(edEspecie.Text())).AsText());
}

// ---- the titles statements ----

std::string TF_Instrucao_Titulo::Texto_Base() const {
  const platform::db::Dialect& dialect = Data_Base().dialect();
  std::string texto;
  // CheckBox1 wins over CheckBox2, and with neither ticked sql_anterior_titulo is used. The outer
  // SELECT lets a later WHERE name quoted aliases such as "Chave", which standard SQL does not
  // accept in the WHERE of the SELECT that defines them.
  if (CheckBox1.Checked()) {
    texto = RadioButton1.Checked() ? instrucao::SqlTitulosVencimento(dialect) : instrucao::SqlTitulosEmissao(dialect);
  } else if (CheckBox2.Checked()) {
    texto = instrucao::SqlPastasFechadas(dialect);
    if (cbEspecie.Checked()) texto += "\n AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE";
  } else {
    texto = sql_anterior_titulo;
  }
  return "SELECT * FROM (\n" + texto + "\n) BASE";
}

void TF_Instrucao_Titulo::DefinirParametros(Query& q) const {
  // The lookup gives null for a parameter the statement lacks, so one routine serves the different
  // texts of Texto_Base and the SELECTs wrapped around them.
  if (platform::db::Param* p = q.Params().FindParam("empresa")) p->AsInteger(EmpresaSelecionada());
  if (CheckBox1.Checked() && q.Params().FindParam("data_inicial") != nullptr) {
    // An empty date edit counts as today, so both ends of the period have a value.
    q.ParamByName("data_inicial").AsDateTime(AdrockDateTimeEdit1.Date().value_or(platform::sys::Today()));
    q.ParamByName("data_final").AsDateTime(AdrockDateTimeEdit2.Date().value_or(platform::sys::Today()));
  }
  if (cbEspecie.Checked()) {
    if (platform::db::Param* p = q.Params().FindParam("CODIGO_ESPECIE")) p->AsString(Aparar(edEspecie.Text()));
  }
  if (platform::db::Param* p = q.Params().FindParam("codigo_empresa_local")) {
    // 0 makes the condition in the SQL match whatever local company; it stays when the panel is
    // hidden or the field is blank.
    std::int64_t local = 0;
    if (pnlContaCorrente.Visible() && !Aparar(EdtEmpresaLocal.Text()).empty()) {
      local = platform::sys::StrToInt64(Aparar(EdtEmpresaLocal.Text()));
    }
    p->AsInteger(local);
  }
}

void TF_Instrucao_Titulo::AbrirTitulo(Query& q) {
  // Callers have just replaced the SQL text, so the parameters are bound again before Open. :Valor
  // is not handled here; callers set it before the call.
  DefinirParametros(q);
  q.Open();
}

std::string TF_Instrucao_Titulo::LinhaForaDaLista() {
  std::vector<std::int64_t> chaves;
  chaves.reserve(static_cast<std::size_t>(Q_Instrucao.RecordCount()));
  if (Q_Instrucao.Active()) {
    // The list's cursor is put back where it was: its grid stays on the same row.
    const int atual = Q_Instrucao.RecNo();
    for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) {
      chaves.push_back(Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
    }
    if (atual > 0) Q_Instrucao.SetRecNo(atual);
  }
  // An empty list gives "", which leaves the outer SELECT without a WHERE.
  return instrucao::LinhaForaDaLista(chaves);
}

// The WHERE line of the filter bar; its value, kept for :Valor, in valor_filtro_. "" when
// no column of the titles grid or no operator is chosen: only a column of the grid's own
// list reaches the SQL, in double quotes.
std::string TF_Instrucao_Titulo::LinhaWhereDaPesquisa() {
  // campos_titulo_ and tipos_titulo_ run in parallel: the position found in one picks the type in
  // the other, so both must keep the same order and length.
  const auto coluna = std::find(campos_titulo_.begin(), campos_titulo_.end(), ComboBox1.Text());
  if (coluna == campos_titulo_.end() || ComboBox2.ItemIndex() < 0) return {};
  const FieldType tipo = tipos_titulo_[static_cast<std::size_t>(coluna - campos_titulo_.begin())];

  std::string valor = Word_Search.Text();
  if (RadioMaiuscula.Checked()) {
    valor = platform::sys::UpperCase(valor);
  } else if (RadioMinuscula.Checked()) {
    valor = platform::sys::LowerCase(valor);
  }
  const ComparacaoPesquisa comparacao = CompararPorOperador(ComboBox2.Text(), std::move(valor), kParametroValor);
  const std::string linha = "WHERE " + NomeEntreAspas(*coluna) + " " + comparacao.predicado;
  valor_filtro_ = ValorDoFiltro(comparacao.valor, tipo, comparacao.padrao);
  return linha;
}

void TF_Instrucao_Titulo::B_PesquisaClick() {
  Q_Titulo.Close();
  platform::db::SqlLines& sql = Q_Titulo.SQL();
  // The text is laid out as base, WHERE marker, filter line, ORDER BY marker. The markers are
  // added before the lookup, so AcharLinha finds its line and the + 1 puts the filter right below
  // it.
  sql.SetText(Texto_Base());
  sql.Add(kMarcadorWhere);
  sql.Add(kMarcadorOrderBy);
  const std::string linha = LinhaWhereDaPesquisa();
  if (!linha.empty()) sql.Insert(AcharLinha(sql, kMarcadorWhere) + 1, linha);
  // Kept before Montar_SQL_Titulo wraps it, so the grid can be rebuilt after a change in the
  // pending list without composing the filter again.
  sql_apos_pesquisa = sql.Text();
  Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click() {
  // Runs the filter in Q_Auxiliar, passes the Chave of the titles found to GravarClausulaIn under
  // 0, and gives the grid a statement that reads the keys held in CLAUSULA_IN under 0. When
  // something was found it goes straight on to the adding.
  Q_Titulo.Close();
  const std::string base = Texto_Base();
  Q_Auxiliar.Close();
  Q_Auxiliar.SQL().SetText(base);
  sql_apos_pesquisa = base + "\n WHERE " + NomeEntreAspas("Chave") +
                      " IN (SELECT NUMERO FROM KELTO.CLAUSULA_IN WHERE CHAVE = 0)";

  Q_Auxiliar.SQL().Add(kMarcadorWhere);
  Q_Auxiliar.SQL().Add(kMarcadorOrderBy);
  filtro_pesquisar_incluir = LinhaWhereDaPesquisa();
  if (!filtro_pesquisar_incluir.empty()) {
    Q_Auxiliar.SQL().Insert(AcharLinha(Q_Auxiliar.SQL(), kMarcadorWhere) + 1, filtro_pesquisar_incluir);
  }
  sql_apos_pesquisa2 = Q_Auxiliar.SQL().Text();

  Q_Auxiliar.SQL().SetText("SELECT * FROM ( " + sql_apos_pesquisa2 + " ) AUXILIAR\n" + LinhaForaDaLista());
  // Without a filter line the statement has no :Valor to bind, and valor_filtro_ was not renewed.
  if (!filtro_pesquisar_incluir.empty()) Q_Auxiliar.ParamByName(kParametroValor).SetValue(valor_filtro_);
  AbrirTitulo(Q_Auxiliar);
  const bool achou = !Q_Auxiliar.IsEmpty();
  for (Q_Auxiliar.First(); !Q_Auxiliar.Eof(); Q_Auxiliar.Next()) {
    GravarClausulaIn(0, Q_Auxiliar.FieldByName("Chave").Value());
  }
  Q_Auxiliar.Close();

  // Must follow the loop: opening Q_Titulo reads the keys from CLAUSULA_IN.
  Montar_SQL_Titulo();
  if (achou) b_adiciona.Click();
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
  // The condition on the pending list sits on an outer SELECT, so it does not collide with a WHERE
  // inside sql_apos_pesquisa. Adding and removing both end here: a listed title leaves the grid,
  // and a removed one returns if it still matches the search.
  Q_Titulo.Close();
  Q_Titulo.SQL().SetText("SELECT * FROM ( " + sql_apos_pesquisa + " ) TITULOS\n" + LinhaForaDaLista());
  // The statement left by SpeedButton2Click selects by stored keys and has no :Valor, hence the
  // lookup that tolerates its absence.
  if (platform::db::Param* p = Q_Titulo.Params().FindParam(kParametroValor)) p->SetValue(valor_filtro_);
  AbrirTitulo(Q_Titulo);
  DBGrid1.ClearSelection();  // the rows are others now
  const bool tem_titulos = !Q_Titulo.IsEmpty();
  b_adiciona.SetEnabled(tem_titulos);
  Adiciona1.SetEnabled(tem_titulos);
}

void TF_Instrucao_Titulo::Ordenar_Grade(const platform::ui::TColumn& coluna) {
  const platform::ui::ScopedCursor ampulheta(platform::ui::Cursor::kHourGlass, OwningApplication());
  const platform::db::Field* campo = Q_Titulo.FindField(coluna.FieldName);
  if (campo == nullptr) return;
  // The quoted name is built while the query is still open, ahead of the Close below.
  const std::string nome = NomeEntreAspas(campo->FieldName());
  std::string texto = Q_Titulo.SQL().Text();
  // The first sort turns a statement S into SELECT * FROM (S) X, the marker and ORDER BY "Valor".
  // Sorting next by "Numero" cuts the text from the marker on and appends the new ORDER BY, so
  // wrappers do not pile up. Montar_SQL_Titulo starts again from sql_apos_pesquisa, so the order
  // lasts until the next rebuild.
  const std::size_t marcador = texto.find(kMarcadorOrdemGrade);
  if (marcador != std::string::npos) {
    texto.erase(marcador);
  } else {
    texto = "SELECT * FROM (" + texto + ") X\n";
  }
  Q_Titulo.Close();
  Q_Titulo.SQL().SetText(texto + kMarcadorOrdemGrade + "\nORDER BY " + nome);
  if (platform::db::Param* p = Q_Titulo.Params().FindParam(kParametroValor)) p->SetValue(valor_filtro_);
  AbrirTitulo(Q_Titulo);
  // The selection is held as row numbers, which after the new order would point to other titles.
  DBGrid1.ClearSelection();
}

void TF_Instrucao_Titulo::b_selecionaClick() {
  DBGrid1.SelectAll();
  if (!Q_Titulo.IsEmpty()) Q_Titulo.First();
}

}  // namespace kelto
