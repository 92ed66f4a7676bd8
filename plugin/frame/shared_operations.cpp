/*
 * Runs short statements on the shared connection, each through a Query local to the call, and
 * hands back plain values, so no open result outlives a routine. SQL that differs between engines
 * comes from the connection's dialect. Database errors pass to the caller, except that
 * GetLogotipoEmpresa turns them into null and GetSequencia into its own message. GravarClausulaIn
 * only inserts, so a caller that wants a fresh list first calls LimparClausulaIn with the same
 * key.
 */
#include "plugin/frame/shared_operations.h"

#include <algorithm>
#include <cctype>

#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "plugin/frame/data_base.h"

namespace kelto {
namespace {

using platform::db::Query;

// The cast keeps isalnum defined for bytes above 127, which may be negative as char. An empty name
// fails, and so does a qualified one such as "A.B", because of the dot.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Strips tabs and other control bytes as well as spaces. Without the casts, UTF-8 bytes could
// compare as negative and be trimmed too. The result points into the caller's text.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> LerParametrosSessao() {
  platform::db::Connection& conexao = Data_Base();
  std::vector<std::string> linhas;
  {
    // The inner block ends the reading query before the delete below runs on the same connection.
    Query q(conexao);
    q.SQL().Add("select * from kelto.kelto_session where name like '*BDE*%' order by n_value");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      std::string nome = q.FieldByName("name").AsString();
      // The search resumes where the marker was removed, so adjacent markers go too:
      // "*BDE**BDE*LANG" becomes "LANG", and with the value "PT" the line is "LANG=PT".
      for (std::size_t at = nome.find("*BDE*"); at != std::string::npos; at = nome.find("*BDE*", at)) {
        nome.erase(at, 5);
      }
      linhas.push_back(nome + "=" + q.FieldByName("c_value").AsString());
    }
  }
  // Reached only after the whole read succeeded; an exception above leaves the rows in place for
  // another call.
  Query apaga(conexao);
  apaga.SQL().Add("delete from kelto.kelto_session where name like '*BDE*%'");
  apaga.ExecSQL();
  return linhas;
}

Variant GetParametro(std::string_view nome) {
  // A column name cannot be a bound parameter and is joined into the statement, so it is checked
  // first.
  if (!IsPlainName(nome)) {
    throw platform::DatabaseError("Invalid configuration parameter name \"" + std::string(nome) + "\"");
  }
  Query q(Data_Base());
  q.SQL().Add("SELECT " + std::string(nome) + " FROM KELTO.CONFIG_KELTO");
  q.Open();
  if (q.IsEmpty()) return Variant();
  return q.FieldByName(nome).Value();
}

DateTime GetDataServidor() {
  platform::db::Connection& conexao = Data_Base();
  Query q(conexao, conexao.dialect().ServerClockSql("Data"));
  q.Open();
  return q.FieldByName("Data").AsDateTime();
}

std::int64_t GetEmpresaAtual() {
  platform::db::Connection& conexao = Data_Base();
  Query q(conexao);
  q.SQL().Add("select " + conexao.dialect().FunctionCall("KELTO.PKG_KELTO.GET_EMPRESA", "") + " EMPRESA");
  q.Open();
  return q.FieldByName("EMPRESA").AsInteger();
}

std::string GetNomeEmpresa(std::int64_t empresa) {
  if (empresa <= 0) return "<Todas>";
  Query q(Data_Base());
  q.SQL().Add("select RAZAO_SOCIAL NOME from KELTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  q.ParamByName("empresa").AsInteger(empresa);
  q.Open();
  return platform::sys::UpperCase(q.FieldByName("NOME").AsString());
}

std::unique_ptr<platform::ui::Bitmap> GetLogotipoEmpresa() {
  // Data_Base() is called inside the try, so an unavailable library also gives null.
  try {
    platform::db::Connection& conexao = Data_Base();
    Query q(conexao);
    q.SQL().Add("SELECT LOGOTIPO FROM KELTO_FIS.EMPRESA");
    q.SQL().Add(" WHERE CODIGO_EMPRESA = " + conexao.dialect().FunctionCall("KELTO.PKG_KELTO.GET_EMPRESA", ""));
    q.Open();
    if (q.IsEmpty() || q.FieldByName("LOGOTIPO").IsNull()) return nullptr;
    auto logo = std::make_unique<platform::ui::Bitmap>();
    logo->bytes = q.FieldByName("LOGOTIPO").AsString();
    return logo;
  } catch (const std::exception&) {
    return nullptr;  // a missing logo never stops a report
  }
}

std::string GetUsuario() {
  platform::db::Connection& conexao = Data_Base();
  Query q(conexao, conexao.dialect().CurrentUserSql("USER"));
  q.Open();
  return q.FieldByName("USER").AsString();
}

Variant BuscarValor(std::string_view tabela, std::string_view coluna, std::string_view coluna_chave,
                    const Variant& valor, std::string_view condicao) {
  Query q(Data_Base());
  q.SQL().Add("SELECT " + std::string(coluna) + " FROM " + std::string(tabela) + " WHERE " +
              std::string(coluna_chave) + " = :1");
  // The parentheses keep an OR inside the condition from bypassing the key test: "A = 1 OR B = 2"
  // still applies only to rows with the given key.
  if (!condicao.empty()) q.SQL().Add("AND (" + std::string(condicao) + ")");
  q.ParamByName("1").AsString(valor.AsText());
  q.Open();
  if (q.IsEmpty()) return Variant();
  return q.Fields()[0].Value();
}

std::int64_t GetSequencia(std::string_view nome) {
  const std::string sequencia(TrimBlanks(nome));
  try {
    platform::db::Connection& conexao = Data_Base();
    Query q(conexao, conexao.dialect().NextSequenceValueSql("SEQUENCIAL"));
    q.ParamByName(platform::db::kSequenceNameParam).AsString(sequencia);
    q.Open();
    if (!q.IsEmpty()) return q.FieldByName("SEQUENCIAL").AsInteger();
  } catch (const platform::Error&) {
    // any failure of the select means the same to the caller
  }
  // Reached both after a failed statement and after one that returned no row.
  throw platform::Error("Sequence " + sequencia + " não existe!");
}

void LimparClausulaIn(std::int64_t chave) {
  Query q(Data_Base());
  q.SQL().Add("DELETE FROM KELTO.CLAUSULA_IN WHERE CHAVE = :Chave");
  q.ParamByName("Chave").AsInteger(chave);
  q.ExecSQL();
}

void GravarClausulaIn(std::int64_t chave, const Variant& valor) {
  std::string coluna;
  // Each fragment names the value column and closes the parenthesis opened in the INSERT line. A
  // null throws here, before any statement is built.
  switch (valor.type()) {
    case Variant::Type::kInteger:
    case Variant::Type::kFloat: coluna = "NUMERO ) "; break;
    case Variant::Type::kDate: coluna = "DATA )"; break;
    case Variant::Type::kText: coluna = "CARACTER ) "; break;
    case Variant::Type::kNull: throw platform::Error("Tipo de dado inválido!");
  }
  Query q(Data_Base());
  q.SQL().Add("INSERT INTO KELTO.CLAUSULA_IN ( CHAVE , ");
  q.SQL().Add(coluna);
  q.SQL().Add("VALUES ( :CHAVE , :DADOS )");
  q.ParamByName("CHAVE").AsInteger(chave);
  // Bound with its own kind, so a date lands in DATA as a date and a number in NUMERO as a
  // number on every engine.
  q.ParamByName("DADOS").SetValue(valor);
  q.ExecSQL();
}

}  // namespace kelto
