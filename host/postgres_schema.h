// The host's schema on the server, translated from the one description the embedded
// database is created from (host/schema/sqlite.sql), so the two cannot drift apart.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct PostgresSchema {
  // Every schema of the host (CREATE SCHEMA), its tables, indexes and views.
  std::string script;
  // The session-scoped tables (CREATE TEMP TABLE), run by every new session.
  std::string session_script;
};

// Translates the embedded schema's script: "kelto_fin.x" names become real schemas;
// NUMBER becomes NUMERIC, DATE TIMESTAMP(0) (a date with its time, to the second), BLOB
// BYTEA; an index named in its schema is created on the table of that schema; a view
// reads the tables of its own schema first, as on the embedded engine; temporary tables
// go to the session script, plus the session's table of pending accounting
// inconsistencies. Throws DatabaseError for a statement of any other kind, naming it.
PostgresSchema TranslateSchemaForPostgres(std::string_view sqlite_script);

// The translation of the host's own script.
const PostgresSchema& HostPostgresSchema();

}  // namespace host
