// The titles statements of the instruction workspace.
#include "plugin/instructions/sql_titulos.h"

#include <algorithm>

namespace kelto::instrucao {
namespace {

// The select list shared by the titles queries; `especie` and `favorecido` are the
// expressions of the Especie and Favorecido columns.
std::string Colunas(const platform::db::Dialect& dialect, std::string_view especie, std::string_view favorecido) {
  // Callers must name their source of titles T. The quoted aliases are the names other code looks
  // up: PreencherLinha reads "Chave" and "Vencimento", and the list's filter compares "Chave", so
  // renaming one here breaks them.
  std::string s;
  s += "T.Sequencial_Titulo_Receber as \"Chave\",\n";
  s += "T.Numero_Titulo as \"Numero\",\n";
  s += "T.Codigo_Empresa as \"Codigo Empresa\",\n";
  s += std::string(especie) + " as \"Especie\",\n";
  s += std::string(favorecido) + " as \"Favorecido\",\n";
  s += "T.Data_Vencimento as \"Vencimento\",\n";
  s += "T.Valor as \"Valor\",\n";
  s += "T.Codigo_Cliente as \"Codigo Cliente\",\n";
  s += "T.Data_Emissao as \"Data Emissão\",\n";
  s += "T.Origem as \"Origem\",\n";
  s += "T.Codigo_Banco as \"Codigo Banco\",\n";
  s += "T.Abatimento,\n";
  s += "T.numero_titulo_banco,\n";
  s += "T.sequencial_bordero as \"Borderô\",\n";
  // The last column carries no comma, because the callers put FROM right after this text.
  s += dialect.FunctionCall("KELTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", "T.SEQUENCIAL_TITULO_RECEBER") +
       " VALOR_ABERTO\n";
  return s;
}

// Company 0 and local company 0 mean all.
constexpr char kCondicoesEmpresa[] =
    "AND T.codigo_empresa = CASE WHEN :empresa = 0 THEN T.codigo_empresa ELSE :empresa END\n"
    "and t.codigo_empresa_local = CASE WHEN :codigo_empresa_local = 0 THEN t.codigo_empresa_local "
    "ELSE :codigo_empresa_local END";

}  // namespace

// Selects titles whose Data_Baixa is null. The text ends inside the WHERE, so callers can go on
// with "AND". With :empresa = 5 the CASE compares the company with 5; with 0 it compares the
// column with itself.
std::string SqlTitulos(const platform::db::Dialect& dialect) {
  return "SELECT\n" + Colunas(dialect, "T.Codigo_Especie", "T.Descricao_Titulo") +
         "FROM KELTO_FIN.V_Titulo_Receber T\n"
         "WHERE T.Data_Baixa is null\n" +
         kCondicoesEmpresa;
}

std::string SqlTitulosVencimento(const platform::db::Dialect& dialect) {
  // BETWEEN includes both ends, so the defaults of CheckBox1Click, today in both parameters, ask
  // for titles due today.
  return SqlTitulos(dialect) + "\nAND T.data_vencimento between :data_inicial and :data_final";
}

std::string SqlTitulosEmissao(const platform::db::Dialect& dialect) {
  // Same period parameters, applied to the issue date; Texto_Base takes this one when RadioButton1
  // is off.
  return SqlTitulos(dialect) + "\nAND T.data_emissao between :data_inicial and :data_final";
}

// DISTINCT is needed because the joins can repeat a title, once per matching item. The NOT EXISTS
// drops titles that already have an instruction with gera_remessa = 1. Texto_Base appends a
// condition on E.CODIGO_ESPECIE, so the alias E and the open end of the WHERE must stay.
std::string SqlPastasFechadas(const platform::db::Dialect& dialect) {
  // The view's columns are read from the table itself here: the title's kind comes from
  // E, its description from the host's function.
  return "SELECT DISTINCT\n" +
         Colunas(dialect, "E.Codigo_Especie",
                 "SUBSTR(" + dialect.FunctionCall("KELTO_FIN.DESCRICAO_TITULO_RECEBER", "T.SEQUENCIAL_TITULO_RECEBER") +
                     ",1,40)") +
         "  FROM KELTO_FIN.Titulo_Receber T,\n"
         "       KELTO_FIN.Relacionamento_Titulo_Receber RT,\n"
         "       KELTO_VEN.Item_Romaneio IR,\n"
         "       KELTO_VEN.Romaneio RO,\n"
         "       KELTO_FIN.Especie_Titulo E,\n"
         "       KELTO_FIN.Especie_Cobranca C\n"
         " WHERE T.Data_Baixa is null\n"
         "   AND T.sequencial_titulo_receber = RT.sequencial_titulo_receber\n"
         "   AND RT.sequencial_pedido        = IR.sequencial_pedido\n"
         "   AND IR.sequencial_romaneio      = RO.sequencial_romaneio\n"
         "   AND RO.data_baixa is not null\n"
         "   AND T.sequencial_especie_titulo = E.sequencial_especie_titulo\n"
         "   AND E.remessa_bancaria          = 1\n"
         "   AND T.id_especie_cobranca       = C.id_especie_cobranca\n"
         "   AND C.tipo                      = 'CO'\n" +
         std::string(kCondicoesEmpresa) +
         "\n"
         "   AND not exists (Select 1 from KELTO_FIN.Instrucao_Titulo IT,\n"
         "                                 KELTO_FIN.Instrucao_Cobranca IC\n"
         "                    Where IT.sequencial_titulo_receber = T.sequencial_titulo_receber\n"
         "                      And IT.codigo_instrucao_cobranca = IC.codigo_instrucao_cobranca\n"
         "                      And IC.gera_remessa              = 1)";
}

std::string NomeEntreAspas(std::string_view nome) {
  // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
  std::string out = "\"";
  for (char c : nome) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string LinhaForaDaLista(const std::vector<std::int64_t>& chaves) {
  // An empty IN list is not valid in standard SQL, so no keys means no condition.
  if (chaves.empty()) return {};
  std::string linha = "WHERE ";
  // Splits the keys into groups of at most kMaximoChavesPorLista. Were the limit 2, keys 7, 8 and
  // 9 would give WHERE "Chave" not In ( 7,8) AND "Chave" not In ( 9). The groups are joined by AND
  // because a title must be absent from all of them; with OR, absence from one group would be
  // enough.
  for (std::size_t inicio = 0; inicio < chaves.size(); inicio += kMaximoChavesPorLista) {
    if (inicio > 0) linha += " AND ";
    linha += NomeEntreAspas("Chave") + " not In ( ";
    // The last group may be shorter, so its end is capped at the number of keys.
    const std::size_t fim = std::min(chaves.size(), inicio + kMaximoChavesPorLista);
    for (std::size_t i = inicio; i < fim; ++i) {
      if (i > inicio) linha += ",";
      linha += std::to_string(chaves[i]);
    }
    linha += ")";
  }
  return linha;
}

// Trims whatever compares <= ' ', line breaks and tabs included; text made up of such characters
// alone becomes "", which callers treat as not filled in.
std::string Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace kelto::instrucao
