// The title-click sort of the search grids.
#include "plugin/forms/ordenar_por_coluna.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"

namespace kelto {
namespace {

using platform::db::Query;
using platform::sys::Variant;

constexpr char kMensagemErroFiltro[] = "Erro no filtro!";

// The cast matters for UTF-8 text: where char is signed, bytes from 0x80 up are negative and would
// count as blanks. The result is a view into the caller's text.
std::string_view Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Removes one line break, LF or CR LF, and no other blanks: "x\r\n" gives "x", while "x\n\n" keeps
// one LF.
std::string_view SemQuebraFinal(std::string_view s) {
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

// A field name as an SQL identifier in double quotes, a quote inside doubled.
std::string NomeEntreAspas(const std::string& nome) {
  std::string out = "\"";
  for (char c : nome) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

struct ValorParametro {
  std::string nome;
  // An unbound parameter is remembered as such, so that restoring does not give it a value.
  bool ligado;
  Variant valor;
};

std::vector<ValorParametro> CopiarParametros(Query& q) {
  std::vector<ValorParametro> copia;
  platform::db::ParamList& params = q.Params();
  for (int i = 0; i < params.Count(); ++i) copia.push_back({params[i].Name(), params[i].Bound(), params[i].Value()});
  return copia;
}

void RestaurarParametros(Query& q, const std::vector<ValorParametro>& copia) {
  for (const ValorParametro& p : copia) {
    if (!p.ligado) continue;
    // Looked up by name in the current text; a parameter that went away with a dropped part of the
    // SQL is skipped.
    if (platform::db::Param* param = q.Params().FindParam(p.nome)) param->SetValue(p.valor);
  }
}

}  // namespace

void Ordenar_Por_Coluna(platform::ui::TDBGrid& grid, const platform::ui::TColumn& column) {
  const platform::ui::ScopedCursor ampulheta;
  auto* q = dynamic_cast<Query*>(grid.DataSet());
  // Also ends here for a grid without a dataset, as the cast of a null pointer is null.
  if (q == nullptr) return;
  const platform::db::Field* campo = q->FindField(column.FieldName);
  if (campo == nullptr) return;

  // Both copies are taken before the text changes; the views below point into antigo, and the
  // catch block needs both to go back.
  const std::string antigo = q->SQL().Text();
  const std::vector<ValorParametro> parametros = CopiarParametros(*q);

  // The lowered copy serves only to find the keywords in any letter case; the pieces are cut from
  // antigo, so names and literals keep theirs.
  const std::string minusculo = platform::sys::LowerCase(antigo);
  const std::size_t pos_where = minusculo.find("where");
  const std::size_t pos_order = minusculo.find("order by");
  const std::string_view texto(antigo);
  std::string_view cabeca = SemQuebraFinal(texto);
  std::string_view condicao;
  std::string_view ordem;
  if (pos_where != std::string::npos) {
    cabeca = texto.substr(0, pos_where);
    // Skips the five letters of "where" and one separator. In "SELECT A FROM T WHERE X = 1 ORDER
    // BY B", pos_where is 16, inicio 22 and fim 28, so the condition is "X = 1 ", trimmed later.
    const std::size_t inicio = std::min(pos_where + 6, texto.size());
    const std::size_t fim = pos_order != std::string::npos && pos_order > pos_where ? pos_order : texto.size();
    condicao = fim == texto.size() ? SemQuebraFinal(texto.substr(inicio)) : texto.substr(inicio, fim - std::min(inicio, fim));
  } else if (pos_order != std::string::npos) {
    cabeca = texto.substr(0, pos_order);
  }
  if (pos_order != std::string::npos) ordem = SemQuebraFinal(texto.substr(std::min(pos_order + 9, texto.size())));

  // The blanks and line breaks before "where" are left out, so that repeated clicks do not
  // pile them up.
  while (!cabeca.empty() && static_cast<unsigned char>(cabeca.back()) <= ' ') cabeca.remove_suffix(1);
  std::string novo(cabeca);
  if (!Aparar(condicao).empty()) novo += " where " + std::string(Aparar(condicao));
  const std::string chave = NomeEntreAspas(campo->FieldName());
  // Looks for the exact text this function writes, comment included. Clicks on column A therefore
  // give ASC, then DESC, then ASC again; a handwritten ordering without the comment starts at ASC.
  const bool ascendente = antigo.find(" order by " + chave + " ASC /* ORDER ASC */") != std::string::npos;
  const std::string direcao = ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
  // A text ending in order by "B" loses its ordering on a click on B; the next click finds none
  // and adds ASC.
  if (ordem != chave) novo += " order by " + chave + direcao;

  q->Close();
  q->SQL().SetText(novo);
  RestaurarParametros(*q, parametros);
  try {
    q->Open();
  } catch (const platform::DatabaseError&) {
    grid.GetParentForm() != nullptr ? grid.GetParentForm()->OwningApplication().MessageError(kMensagemErroFiltro)
                                    : platform::ui::GetApplication().MessageError(kMensagemErroFiltro);
    q->Close();
    q->SQL().SetText(antigo);
    RestaurarParametros(*q, parametros);
    // The old rows are back in the grid before Abort leaves the click handler.
    q->Open();
    platform::Abort();
  }
}

}  // namespace kelto
