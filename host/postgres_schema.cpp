#include "host/postgres_schema.h"

#include <regex>

#include "platform/db/connection.h"
#include "platform/sys/errors.h"

namespace host {

extern const char* const kSchemaSqlite;

namespace {

// The session's accounting inconsistencies until GRAVA_INCONSISTENCIA records them.
constexpr const char* kPendingInconsistencies =
    "CREATE TEMP TABLE IF NOT EXISTS inconsistencia_pendente ("
    " ordem SERIAL, origem VARCHAR(4000), documento VARCHAR(4000), mensagem VARCHAR(4000))";

// The session's own tables belong to the login that created them; the library works under
// the role kelto_user (SET ROLE), which must reach them too. Nothing to grant before init
// has created the role.
constexpr const char* kGrantSessionTables =
    "DO $$ DECLARE t record; BEGIN"
    " IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kelto_user') THEN"
    "  FOR t IN SELECT relname, relkind FROM pg_class"
    "   WHERE relnamespace = pg_my_temp_schema() AND relkind IN ('r', 'S') LOOP"
    "   EXECUTE format('GRANT ALL ON %s pg_temp.%I TO kelto_user',"
    "    CASE t.relkind WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, t.relname);"
    "  END LOOP;"
    " END IF; END $$";

// The session's own number (KELTO.SESSAO_BANCO), drawn once per session and kept in a
// session setting. Created with the schemas, before the views that read it. The number
// drawn is registered with the session's backend process among the log's sessions, so that
// its rows can be told dead once the process is gone; where the registration cannot be
// written (a read-only transaction) the session is registered later, as one of unknown
// process, by the housekeeping.
constexpr const char* kSessionNumber =
    "CREATE OR REPLACE FUNCTION kelto.sessao_banco() RETURNS NUMERIC LANGUAGE plpgsql VOLATILE AS $$\n"
    "BEGIN\n"
    "  IF COALESCE(current_setting('kelto.sessao', true), '') = '' THEN\n"
    "    PERFORM set_config('kelto.sessao', (floor(random() * 4611686018427387903) + 1)::BIGINT::TEXT, false);\n"
    "    IF to_regclass('kelto_fin.log_remessa_pagfor_sessoes') IS NOT NULL THEN\n"
    "      BEGIN\n"
    "        INSERT INTO kelto_fin.log_remessa_pagfor_sessoes (sessao, processo, ultimo_uso)\n"
    "        VALUES (current_setting('kelto.sessao')::NUMERIC, pg_backend_pid(), LOCALTIMESTAMP(0))\n"
    "        ON CONFLICT (sessao) DO NOTHING;\n"
    "      EXCEPTION WHEN read_only_sql_transaction OR insufficient_privilege THEN\n"
    "        NULL;\n"
    "      END;\n"
    "    END IF;\n"
    "  END IF;\n"
    "  RETURN current_setting('kelto.sessao')::NUMERIC;\n"
    "END\n"
    "$$;\n";

// The embedded engine writes a session's view through INSTEAD OF triggers; the server's view
// of one table is written directly, so those triggers have no server form and are left out.
// Any other trigger stays, and is refused below.
std::string WithoutTriggers(const std::string& script) {
  static const std::regex trigger(R"(CREATE TRIGGER\s+(IF NOT EXISTS\s+)?[\w.]+\s+INSTEAD OF\b[\s\S]*?\bEND;)",
                                  std::regex::icase);
  return std::regex_replace(script, trigger, "");
}

// What names the embedded engine's own things in a view or a table: its host functions
// (kelto__f()) and the row's insertion order (rowid).
std::string ServerNames(std::string statement) {
  static const std::regex function(R"(\bkelto__(\w+)\s*\()", std::regex::icase), rowid(R"(\browid\b)", std::regex::icase);
  statement = std::regex_replace(statement, function, "kelto.$1(");
  return std::regex_replace(statement, rowid, "ctid");
}

// A table of session rows (its name ends in "_sessao") is written through its view on the
// server, so the row's session number comes from the column's default.
std::string SessionDefault(const std::string& table, std::string statement) {
  static const std::regex suffix(R"(_sessao$)", std::regex::icase);
  if (!std::regex_search(table, suffix)) return statement;
  static const std::regex column(R"(\bsessao(\s+\w+(\(\d+\))?\s+NOT NULL))", std::regex::icase);
  return std::regex_replace(statement, column, "sessao$1 DEFAULT kelto.sessao_banco()");
}

std::string WithoutComments(std::string_view script) {
  std::string out;
  std::size_t i = 0;
  while (i < script.size()) {
    const std::size_t dash = script.find("--", i);
    if (dash == std::string_view::npos) {
      out.append(script.substr(i));
      break;
    }
    out.append(script.substr(i, dash - i));
    const std::size_t end = script.find('\n', dash);
    if (end == std::string_view::npos) break;
    i = end;
  }
  return out;
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ServerTypes(std::string statement) {
  static const std::regex number(R"(\bNUMBER\b)"), date(R"(\b(DATE|DATETIME)\b)"), blob(R"(\bBLOB\b)");
  statement = std::regex_replace(statement, number, "NUMERIC");
  statement = std::regex_replace(statement, date, "TIMESTAMP(0)");
  return std::regex_replace(statement, blob, "BYTEA");
}

// The view's own schema first, then every schema as a session has them.
std::string SearchPath(const std::string& first) {
  std::string path = "SET search_path TO " + first;
  for (std::string_view schema : platform::db::kSchemas) path += ", " + std::string(schema);
  return path;
}

}  // namespace

PostgresSchema TranslateSchemaForPostgres(std::string_view sqlite_script) {
  static const std::regex table(R"(^CREATE TABLE IF NOT EXISTS (\w+)\.(\w+)\s*\()", std::regex::icase);
  static const std::regex temp(R"(^CREATE TEMP(ORARY)? TABLE IF NOT EXISTS (\w+)\s*\()", std::regex::icase);
  static const std::regex index(R"(^CREATE (UNIQUE )?INDEX IF NOT EXISTS (\w+)\.(\w+)\s+ON\s+(\w+)\s*\()",
                                std::regex::icase);
  static const std::regex view(R"(^CREATE VIEW IF NOT EXISTS (\w+)\.(\w+)\s+AS\b)", std::regex::icase);
  PostgresSchema out;
  for (std::string_view schema : platform::db::kSchemas) out.script += "CREATE SCHEMA IF NOT EXISTS " + std::string(schema) + ";\n";
  out.script += kSessionNumber;
  const std::string text = WithoutTriggers(WithoutComments(sqlite_script));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string statement = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (statement.empty()) continue;
    std::smatch m;
    if (std::regex_search(statement, m, table)) {
      out.script += SessionDefault(m[2].str(), ServerTypes(statement)) + ";\n";
    } else if (std::regex_search(statement, m, temp)) {
      out.session_script += ServerTypes(statement) + ";\n";
    } else if (std::regex_search(statement, m, index)) {
      out.script += "CREATE " + m[1].str() + "INDEX IF NOT EXISTS " + m[3].str() + " ON " + m[2].str() + "." +
                    m[4].str() + " (" + m.suffix().str() + ";\n";
    } else if (std::regex_search(statement, m, view)) {
      out.script += SearchPath(m[1].str()) + ";\nCREATE OR REPLACE VIEW " + m[1].str() + "." + m[2].str() + " AS" +
                    ServerNames(m.suffix().str()) + ";\n";
    } else {
      throw platform::DatabaseError("The schema has a statement with no PostgreSQL form: " +
                                    statement.substr(0, statement.find('\n')));
    }
  }
  // Back to the path every session starts with.
  out.script += "SET search_path TO ";
  for (std::string_view schema : platform::db::kSchemas) out.script += std::string(schema) + ", ";
  out.script += "public;\n";
  out.session_script += std::string(kPendingInconsistencies) + ";\n";
  out.session_script += std::string(kGrantSessionTables) + ";\n";
  return out;
}

const PostgresSchema& HostPostgresSchema() {
  static const PostgresSchema schema = TranslateSchemaForPostgres(kSchemaSqlite);
  return schema;
}

}  // namespace host
