/*
 * Gives one interface over two database engines, the embedded SQLite and a PostgreSQL server, and
 * most functions take one of two paths by asking OnServer. On the embedded engine, SQL calls back
 * into C++ lambdas and the state sits in HostSession; on the server, both the functions and the
 * state live in the database, and the C++ side only sends statements. A caller opens the
 * connection first, then creates or checks the schema, and only then builds a HostSession, whose
 * constructor already calls a database procedure on the server. The log of remittance runs is tied
 * to a registry of sessions, which opening, closing and the housekeeping of dead sessions all use.
 */
#include "host/host_database.h"

#include "host/postgres_schema.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {

// Both scripts are defined in another source file. They stand outside the unnamed namespace and
// carry `extern` because a const pointer is otherwise local to its file, and the names would not
// link.
extern const char* const kSchemaSqlite;
extern const char* const kSchemaPostgresFunctions;

namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::sys::Variant;

// The host's sequences the library draws from.
constexpr const char* kSequences[] = {"KELTO_FIN.SQ_INSTRUCAO_TITULO"};

// Runs one statement that returns no rows. Each pair binds a parameter by its name without the
// colon, so {"empresa", 1} fills `:empresa`.
void Exec(Connection& connection, const std::string& sql, const std::vector<std::pair<std::string, Variant>>& params = {}) {
  Query q(connection, sql);
  for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
  q.ExecSQL();
}

// Used only on the embedded path of CreateSchema, after the script has run, since the registry
// table it reads must exist by then.
bool SequenceExists(Connection& connection, const char* name) {
  Query q(connection, "SELECT 1 FROM kelto.kelto_sequence WHERE name = :name");
  q.ParamByName("name").AsString(name);
  q.Open();
  return !q.IsEmpty();
}

// The server keeps the host's functions in the database and the session's state in it.
bool OnServer(const Connection& connection) { return !connection.HostFunctionsSupported(); }

}  // namespace

// On the server the company is handed to the database and nothing is registered. On the embedded
// engine the lambdas below capture `this`, so the object must stay at its address (copying is
// deleted) and no statement may call these functions once it is gone.
HostSession::HostSession(Connection& connection, std::int64_t empresa) : connection_(connection), empresa_(empresa) {
  if (OnServer(connection_)) {
    Exec(connection_, connection_.dialect().ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", ":empresa"),
         {{"empresa", empresa_}});
    return;
  }
  // Reads the member at each call rather than a copy, so a SET_EMPRESA run from SQL shows in the
  // next GET_EMPRESA.
  connection_.RegisterFunction("KELTO.PKG_KELTO.GET_EMPRESA", 0,
                               [this](const std::vector<Variant>&) { return Variant(empresa_); });
  connection_.RegisterFunction("KELTO.PKG_KELTO.SET_EMPRESA", 1, [this](const std::vector<Variant>& args) {
    empresa_ = args.at(0).AsInteger();
    return Variant();
  });
  connection_.RegisterFunction("KELTO.SET_NLS_PARAMETERS", 0, [](const std::vector<Variant>&) { return Variant(); });
  // The host keeps its user-facing texts with the messages themselves: the translation of
  // a database error is its own text.
  connection_.RegisterFunction("KELTO.PKG_ERRO.MENSAGEM_ERRO", 1,
                               [](const std::vector<Variant>& args) { return Variant(args.at(0).AsText()); });
  // Each row gets the company current when this function runs, not the one current when the
  // inconsistency was added. The list is left as it was; emptying it is the work of
  // ZERA_INCONSISTENCIA.
  connection_.RegisterFunction("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0,
                               [this](const std::vector<Variant>&) {
                                 for (const AccountingInconsistency& item : pending_) {
                                   Exec(connection_,
                                        "INSERT INTO kelto_fis.inconsistencia_contabilizacao "
                                        "(codigo_empresa, origem, documento, mensagem) "
                                        "VALUES (:empresa, :origem, :documento, :mensagem)",
                                        {{"empresa", empresa_},
                                         {"origem", item.origem},
                                         {"documento", item.documento},
                                         {"mensagem", item.mensagem}});
                                 }
                                 return Variant();
                               });
  connection_.RegisterFunction("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0,
                               [this](const std::vector<Variant>&) {
                                 pending_.clear();
                                 return Variant();
                               });
  // Works in two steps: the dialect's query names the database user under the alias USER, then
  // that name is looked up in kelto.usuario. A user without a row there gets an empty Variant, not
  // an error.
  connection_.RegisterFunction("KELTO.PKG_KELTO.GET_CODIGO_USUARIO", 0, [this](const std::vector<Variant>&) {
    Query user(connection_, connection_.dialect().CurrentUserSql("USER"));
    user.Open();
    Query q(connection_, "SELECT codigo_usuario FROM kelto.usuario WHERE nome_usuario = :nome");
    q.ParamByName("nome").AsString(user.FieldByName("USER").AsString());
    q.Open();
    return q.IsEmpty() ? Variant() : q.FieldByName("codigo_usuario").Value();
  });
  RegisterReceivableFunctions();
  RegisterChequeFunctions();
}

void HostSession::RegisterChequeFunctions() {
  // The LEFT JOIN keeps a payable that has no supplier, so that COALESCE can fall back to its
  // number; an inner join would drop the row and the function would answer null.
  RegisterLookupByKey("KELTO_FIN.DESCRICAO_TITULO",
                      "SELECT COALESCE(f.razao_social, t.numero_titulo) AS valor FROM kelto_fin.titulo_pagar t"
                      " LEFT JOIN kelto_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
                      " WHERE t.sequencial_titulo_pagar = :chave");
  // Numbers come in the order of the payments' keys, trimmed: payments of "101 " and "102" give
  // "101, 102". A movement that pays no title gives an empty text, not null.
  connection_.RegisterFunction("KELTO_FIN.F_TITULOS_PAGOS_CHEQUE", 1, [this](const std::vector<Variant>& args) {
    Query q(connection_,
            "SELECT TRIM(t.numero_titulo) AS numero FROM kelto_fin.pagamento_titulo p"
            " JOIN kelto_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
            " WHERE p.sequencial_movimento_bancario = :movimento ORDER BY p.sequencial_pagamento_titulo");
    q.ParamByName("movimento").SetValue(args.at(0));
    q.Open();
    std::string numeros;
    for (q.First(); !q.Eof(); q.Next()) numeros += (numeros.empty() ? "" : ", ") + q.FieldByName("numero").AsString();
    return Variant(numeros);
  });
}

// The functions the collection-instruction workspace calls: permissions on companies and
// instructions, and the open value and description of a receivable title.
void HostSession::RegisterReceivableFunctions() {
  // The demo host keeps no per-user company permissions: every company is permitted.
  connection_.RegisterFunction("KELTO.PERMISSAO_EMPRESA", 1, [](const std::vector<Variant>&) { return Variant(1); });
  // 1 unless kelto_fin.instrucao_cobranca_bloqueio bars the database user from the instruction.
  connection_.RegisterFunction("KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", 1,
                               [this](const std::vector<Variant>& args) {
                                 Query user(connection_, connection_.dialect().CurrentUserSql("USER"));
                                 user.Open();
                                 Query q(connection_,
                                         "SELECT 1 FROM kelto_fin.instrucao_cobranca_bloqueio "
                                         "WHERE codigo_instrucao_cobranca = :codigo AND nome_usuario = :nome");
                                 q.ParamByName("codigo").SetValue(args.at(0));
                                 q.ParamByName("nome").AsString(user.FieldByName("USER").AsString());
                                 q.Open();
                                 // The table lists only those who are barred, so finding no row
                                 // means permission.
                                 return Variant(q.IsEmpty() ? 1 : 0);
                               });
  // The title's value less its abatement; null for a title that does not exist.
  RegisterLookupByKey("KELTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                      "SELECT valor - COALESCE(abatimento, 0) AS valor FROM kelto_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :chave");
  RegisterLookupByKey("KELTO_FIN.DESCRICAO_TITULO_RECEBER",
                      "SELECT descricao AS valor FROM kelto_fin.titulo_receber WHERE sequencial_titulo_receber = :chave");
}

// The statement's text is moved into the lambda, which the connection calls after this method has
// returned. Each call opens a query of its own and reads only the first row, so `sql` should
// select by a unique key.
void HostSession::RegisterLookupByKey(const std::string& name, std::string sql) {
  connection_.RegisterFunction(name, 1, [this, sql = std::move(sql)](const std::vector<Variant>& args) {
    Query q(connection_, sql);
    q.ParamByName("chave").SetValue(args.at(0));
    q.Open();
    return q.IsEmpty() ? Variant() : q.FieldByName("valor").Value();
  });
}

// On the server the database holds the current company, because SQL there can change it without
// this object knowing; `empresa_` is then just the value given at construction.
std::int64_t HostSession::empresa() const {
  if (!OnServer(connection_)) return empresa_;
  Query q(connection_, "SELECT " + connection_.dialect().FunctionCall("KELTO.PKG_KELTO.GET_EMPRESA", "") + " AS EMPRESA");
  q.Open();
  // A null answer means the database session has no company set, and the constructor's value
  // stands in for it.
  return q.FieldByName("EMPRESA").IsNull() ? empresa_ : q.FieldByName("EMPRESA").AsInteger();
}

void HostSession::AddAccountingInconsistency(AccountingInconsistency inconsistency) {
  if (OnServer(connection_)) {
    // A pg_temp table belongs to one database session, so the rows can be read back only through
    // the same connection. The column `ordem`, by which they are read, is left for the table to
    // fill.
    Exec(connection_, "INSERT INTO pg_temp.inconsistencia_pendente (origem, documento, mensagem) "
                      "VALUES (:origem, :documento, :mensagem)",
         {{"origem", inconsistency.origem}, {"documento", inconsistency.documento}, {"mensagem", inconsistency.mensagem}});
    return;
  }
  pending_.push_back(std::move(inconsistency));
}

// Both paths answer a copy, so changing the result does not touch what is pending.
std::vector<HostSession::AccountingInconsistency> HostSession::PendingAccountingInconsistencies() const {
  if (!OnServer(connection_)) return pending_;
  std::vector<AccountingInconsistency> pending;
  Query q(connection_, "SELECT origem, documento, mensagem FROM pg_temp.inconsistencia_pendente ORDER BY ordem");
  q.Open();
  for (; !q.Eof(); q.Next()) {
    pending.push_back({q.FieldByName("origem").AsString(), q.FieldByName("documento").AsString(),
                       q.FieldByName("mensagem").AsString()});
  }
  return pending;
}

// The condition `1 = 0` fetches nothing: opening the query succeeds if the table can be resolved.
// This one table stands for the whole schema, and any DatabaseError counts as "no".
bool SchemaExists(Connection& connection) {
  try {
    Query q(connection, "SELECT 1 FROM kelto.kelto_session WHERE 1 = 0");
    q.Open();
    return true;
  } catch (const platform::DatabaseError&) {
    return false;
  }
}

// Brings an embedded database made by an earlier version to today's schema before the
// script runs: the inconsistency log, once one table for every session, gives way to the
// session's view (the rows it held belong to no session now), the view's insert trigger made
// before the registry of the log's sessions is made again to register them, and the payment
// items get the columns in which the host records an applied return.
static void UpgradeEarlierSchema(Connection& connection) {
  {
    Query log(connection, "SELECT type FROM kelto_fin.sqlite_master WHERE name = 'log_remessa_pagfor'");
    log.Open();
    // The same name is a table in the earlier schema and a view in today's. The type decides,
    // since SQLite refuses DROP TABLE on a view, and a new database has no row here at all.
    if (!log.IsEmpty() && log.Fields()[0].AsString() == "table") Exec(connection, "DROP TABLE kelto_fin.log_remessa_pagfor");
  }
  {
    Query registry(connection, "SELECT 1 FROM kelto_fin.sqlite_master WHERE type = 'table' "
                               "AND name = 'log_remessa_pagfor_sessoes'");
    registry.Open();
    // IF EXISTS covers a new database, which has neither the registry nor the trigger.
    if (registry.IsEmpty()) Exec(connection, "DROP TRIGGER IF EXISTS kelto_fin.log_remessa_pagfor_inserir");
  }
  static const char* const kTables[] = {"item_pagamento_eletronico", "item_pagamento_transferencia"};
  static const std::pair<const char*, const char*> kColumns[] = {{"data_pagamento_retorno", "DATE"},
                                                                 {"ocorrencia_retorno", "VARCHAR(40)"}};
  for (const char* table : kTables) {
    Query exists(connection, "SELECT 1 FROM kelto_fin.sqlite_master WHERE type = 'table' AND name = :name");
    exists.ParamByName("name").AsString(table);
    exists.Open();
    // A table not made yet is left to the script that runs next.
    if (exists.IsEmpty()) continue;
    for (const auto& [column, type] : kColumns) {
      // SQLite's ADD COLUMN has no IF NOT EXISTS, so each column is looked up first; a second run
      // would otherwise fail on a duplicate column. The second argument limits the lookup to the
      // attached schema kelto_fin.
      Query has(connection, "SELECT 1 FROM pragma_table_info(:tabela, 'kelto_fin') WHERE name = :coluna");
      has.ParamByName("tabela").AsString(table);
      has.ParamByName("coluna").AsString(column);
      has.Open();
      if (has.IsEmpty()) {
        // Identifiers cannot be bound as parameters, hence the concatenation; the names come only
        // from the constant arrays above.
        Exec(connection, "ALTER TABLE kelto_fin." + std::string(table) + " ADD COLUMN " + column + " " + type);
      }
    }
  }
}

// Brings a server database made by an earlier version to today's schema after the script
// ran (the script only makes what is missing): the interest and fine methods' columns, once
// one character wide, hold "METODO_C".
static void UpgradeEarlierServerSchema(Connection& connection) {
  for (const char* column : {"calculo_mora", "calculo_multa"}) {
    Query width(connection, "SELECT character_maximum_length FROM information_schema.columns "
                            "WHERE table_schema = 'kelto' AND table_name = 'config_kelto' AND column_name = :coluna");
    width.ParamByName("coluna").AsString(column);
    width.Open();
    // Skips a column that is absent, one without a declared limit (null) and one already wide
    // enough. A width of 1 is raised to 20, the next run reads 20 and passes on, and a width of 30
    // is never narrowed.
    if (width.IsEmpty() || width.Fields()[0].IsNull() || width.Fields()[0].AsInteger() >= 20) continue;
    Exec(connection, "ALTER TABLE kelto.config_kelto ALTER COLUMN " + std::string(column) + " TYPE VARCHAR(20)");
  }
}

// One transaction covers all the steps, so a failure midway leaves no half-made schema. Running it
// again must be harmless, as each init calls it.
void CreateSchema(Connection& connection) {
  platform::db::Transaction tx(connection);
  if (OnServer(connection)) {
    connection.ExecuteScript(HostPostgresSchema().script);
    UpgradeEarlierServerSchema(connection);
    // There is no existence check on this path, unlike the embedded one, so the dialect's
    // statement itself has to accept a sequence that already exists.
    for (const char* sequence : kSequences) connection.ExecuteScript(connection.dialect().CreateSequenceSql(sequence, 1));
    connection.ExecuteScript(kSchemaPostgresFunctions);
    // This session's own tables, now that the role that must reach them exists.
    connection.ExecuteScript(HostPostgresSchema().session_script);
    tx.Commit();
    return;
  }
  // Must come before the script: tables and views share one set of names in SQLite, so the log's
  // view cannot be made while the old table holds its name.
  UpgradeEarlierSchema(connection);
  connection.ExecuteScript(kSchemaSqlite);
  for (const char* sequence : kSequences) {
    if (!SequenceExists(connection, sequence)) Exec(connection, connection.dialect().CreateSequenceSql(sequence, 1));
  }
  tx.Commit();
}

// Deleting and inserting in one transaction keeps other sessions from seeing the list half
// replaced. An empty `parameters` just removes the old rows.
void WriteSessionRows(Connection& connection, const std::vector<std::pair<std::string, std::string>>& parameters) {
  platform::db::Transaction tx(connection);
  // In LIKE the asterisks are plain characters and only `%` is a wildcard, so rows without the
  // "*BDE*" prefix are kept.
  Exec(connection, "DELETE FROM kelto.kelto_session WHERE name LIKE '*BDE*%'");
  int position = 1;
  for (const auto& [key, value] : parameters) {
    // With LANGUAGE and DEFAULT COMPANY given in that order, the rows are "*BDE*LANGUAGE" with
    // n_value 1 and "*BDE*DEFAULT COMPANY" with 2.
    Exec(connection, "INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES (:name, :value, :position)",
         {{"name", "*BDE*" + key}, {"value", value}, {"position", position++}});
  }
  tx.Commit();
}

namespace {

// The calling session's number in SQL. On the server, without drawing one: a session that
// never drew its number has no rows.
std::string OwnSession(const Connection& connection) {
  // The `true` makes current_setting answer null for a setting that was never made, instead of
  // raising an error.
  return OnServer(connection) ? "NULLIF(current_setting('kelto.sessao', true), '')::NUMERIC"
                              : connection.dialect().FunctionCall(platform::db::kDatabaseSessionFunction, "");
}

}  // namespace

// Counts first, then in one transaction registers the unknown sessions, deletes the dead ones' log
// rows and last their registry entries.
int RemoveDeadSessionsLogRows(Connection& connection) {
  const bool server = OnServer(connection);
  // This can be null on the server, which is why the condition there uses IS DISTINCT FROM:
  // `sessao <> NULL` is null for each row, and no session would ever count as dead.
  const std::string own = OwnSession(connection);
  // Among the registered sessions: a dead one, never the caller's.
  const std::string dead =
      server ? "sessao IS DISTINCT FROM " + own +
                   " AND CASE WHEN processo IS NULL THEN ultimo_uso < :limite"
                   " ELSE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = processo) END"
             : "sessao <> " + own + " AND ultimo_uso < :limite";
  // A fragment that starts at FROM, shared by the count and the insert below so that both pick the
  // same sessions.
  const std::string unregistered =
      " FROM kelto_fin.log_remessa_pagfor_sessao l WHERE NOT EXISTS "
      "(SELECT 1 FROM kelto_fin.log_remessa_pagfor_sessoes r WHERE r.sessao = l.sessao)";

  // The time comes from the database, not from this machine, so that clients whose clocks differ
  // agree on a session's age.
  Query clock(connection, connection.dialect().ServerClockSql("AGORA"));
  clock.Open();
  const platform::sys::DateTime now = clock.FieldByName("AGORA").AsDateTime();
  // The subtraction is in days: at 10:00 on the 15th the limit is 10:00 on the 8th. A last use at
  // 09:59 that day is dead, while one at exactly 10:00 is still kept, as the comparison is strict.
  const Variant limit(now - kDeadSessionLogAgeDays);

  // Read first: most openings find nothing to do and take no write lock.
  Query pending(connection, "SELECT (SELECT COUNT(*) FROM kelto_fin.log_remessa_pagfor_sessoes WHERE " + dead +
                                ") + (SELECT COUNT(*)" + unregistered + ") AS N");
  pending.ParamByName("limite").SetValue(limit);
  pending.Open();
  if (pending.FieldByName("N").AsInteger() == 0) return 0;

  platform::db::Transaction tx(connection);
  // Stamped with `now`, these sessions cannot be older than the limit, so the deletes below spare
  // them. `processo` stays unset, which puts them under the age rule on the server too. The
  // conflict clauses cover a session that another connection registered since the count.
  Exec(connection,
       server ? "INSERT INTO kelto_fin.log_remessa_pagfor_sessoes (sessao, ultimo_uso) SELECT DISTINCT l.sessao, "
                "CAST(:agora AS TIMESTAMP(0))" + unregistered + " ON CONFLICT (sessao) DO NOTHING"
              : "INSERT OR IGNORE INTO kelto_fin.log_remessa_pagfor_sessoes (sessao, ultimo_uso) "
                "SELECT DISTINCT l.sessao, :agora" + unregistered,
       {{"agora", Variant(now)}});
  // The log rows go before the registry entries because the registry is what tells which sessions
  // are dead. In the reverse order the rows would become unregistered, and a later run would
  // register them as new and keep them for another full term.
  Query rows(connection, "DELETE FROM kelto_fin.log_remessa_pagfor_sessao WHERE sessao IN "
                         "(SELECT sessao FROM kelto_fin.log_remessa_pagfor_sessoes WHERE " + dead + ")");
  rows.ParamByName("limite").SetValue(limit);
  rows.ExecSQL();
  // Counts log rows only, so the result can be 0 even though sessions were registered or registry
  // entries removed.
  const int removed = static_cast<int>(rows.RowsAffected());
  Exec(connection, "DELETE FROM kelto_fin.log_remessa_pagfor_sessoes WHERE " + dead, {{"limite", limit}});
  tx.Commit();
  return removed;
}

std::unique_ptr<Connection> OpenHostDatabase(const std::string& where) {
  std::unique_ptr<Connection> connection;
  if (platform::db::IsServerConnectionText(where)) {
    platform::db::PgOptions options;
    // Passed as an option so that the server connection can set up the session's own tables
    // itself, without a call from here.
    options.session_script = HostPostgresSchema().session_script;
    connection = platform::db::OpenPostgres(where, options);
  } else {
    connection = platform::db::OpenSqlite(where);
  }
  // This is SQL text, not a number: it is evaluated when the closing scripts run, so a session
  // that draws its number after opening still removes its own rows.
  const std::string own = OwnSession(*connection);
  connection->AddClosingScript("DELETE FROM kelto_fin.log_remessa_pagfor_sessao WHERE sessao = " + own);
  connection->AddClosingScript("DELETE FROM kelto_fin.log_remessa_pagfor_sessoes WHERE sessao = " + own);
  // A new database has no log to tidy yet; it is returned as it is, ready for CreateSchema.
  if (SchemaExists(*connection)) {
    try {
      RemoveDeadSessionsLogRows(*connection);
    } catch (const platform::DatabaseError&) {
      // A database locked by another session's long write, or one whose schema is older than
      // the registry of sessions: its housekeeping waits for a later opening.
    }
  }
  return connection;
}

}  // namespace host
