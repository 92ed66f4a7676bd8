// The host's side of its database: the schema of the tables the library reads and writes,
// the host's database functions, the session rows handed to the library, and demo data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace host {

// The host's database session: its current company, and the database functions the host
// offers the library (KELTO.PKG_KELTO.GET_EMPRESA / SET_EMPRESA, KELTO.SET_NLS_PARAMETERS,
// KELTO.PKG_ERRO.MENSAGEM_ERRO, KELTO.PKG_KELTO.GET_CODIGO_USUARIO, and the accounting
// inconsistencies of KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL: GRAVA_INCONSISTENCIA writes the
// session's pending ones into kelto_fis.inconsistencia_contabilizacao, ZERA_INCONSISTENCIA
// forgets them; for receivables KELTO.PERMISSAO_EMPRESA,
// KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO, KELTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO
// and KELTO_FIN.DESCRICAO_TITULO_RECEBER). On engines that take functions from the host they are registered on the
// connection, which must outlive this object.
class HostSession {
 public:
  HostSession(platform::db::Connection& connection, std::int64_t empresa);
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // The session's current company (SET_EMPRESA changes it).
  std::int64_t empresa() const;

  // An accounting inconsistency the session's postings ran into, pending until
  // GRAVA_INCONSISTENCIA records it or ZERA_INCONSISTENCIA forgets it.
  struct AccountingInconsistency {
    std::string origem;
    std::string documento;
    std::string mensagem;
  };
  void AddAccountingInconsistency(AccountingInconsistency inconsistency);
  std::vector<AccountingInconsistency> PendingAccountingInconsistencies() const;

 private:
  void RegisterReceivableFunctions();
  // For the cheque receipts: KELTO_FIN.DESCRICAO_TITULO (a payable's key: its supplier's
  // name, or its number when it has no supplier) and KELTO_FIN.F_TITULOS_PAGOS_CHEQUE (a
  // movement's key: the numbers of the payables it pays, joined by ", ").
  void RegisterChequeFunctions();
  // Registers a function of one argument that runs `sql` with the argument as :chave and
  // answers the column "valor" of its row, or null when no row has that key.
  void RegisterLookupByKey(const std::string& name, std::string sql);

  platform::db::Connection& connection_;
  std::int64_t empresa_;
  std::vector<AccountingInconsistency> pending_;
};

// Opens the host's database: `where` is a directory (the embedded engine, created when
// missing) or a server's "postgresql://" URI or libpq keyword string, whose sessions get
// the host's session-scoped tables. The session's own rows of the log of a remittance run
// are removed when the connection closes, and the rows dead sessions left are removed now
// (RemoveDeadSessionsLogRows; a failure there is passed over: the next opening tries
// again). Throws DatabaseError when it cannot be opened.
std::unique_ptr<platform::db::Connection> OpenHostDatabase(const std::string& where);

// How long a session of unknown process may go without writing to the log of a remittance
// run before its rows count as a dead session's: the embedded engine cannot see other
// processes, so there age stands for liveness. Generous, as a run's log is read right after
// the run.
inline constexpr double kDeadSessionLogAgeDays = 7;

// Removes the rows of the log of a remittance run (kelto_fin.log_remessa_pagfor_sessao)
// that sessions which ended without closing (a killed process, a lost connection) left,
// never those of a live session nor the caller's: on the server, the rows of a session whose
// backend process is gone; on the embedded engine, and on the server for a session of
// unknown process, the rows of a session that has not written to the log for
// kDeadSessionLogAgeDays by the database's clock. Rows of a session that was never
// registered (written before the registry existed) are registered now and age from now.
// Writes nothing when nothing is to be removed. Returns the number of rows removed. Throws
// DatabaseError.
int RemoveDeadSessionsLogRows(platform::db::Connection& connection);

// True when the host's tables exist in the database.
bool SchemaExists(platform::db::Connection& connection);

// Creates every table, index and sequence of the host that is missing. Idempotent.
void CreateSchema(platform::db::Connection& connection);

// Adds the demo data unless the demo company is already there, in one transaction: the
// company, users and configuration, banks, the company's accounts at Banco do Brasil (the
// paying one's remittance and return directories are "<db_dir>/remessa/" and
// "<db_dir>/retorno/", absolute, with the trailing separator, created here), suppliers,
// payable titles, payment batch 1 waiting to be sent, and receivable titles in bank
// collection with the collection types and instructions the instruction workspace uses.
// Returns false, changing nothing, when the demo data was already present. Throws
// FileError when a directory cannot be created and DatabaseError when an insert fails;
// nothing is inserted then.
bool CreateDemoData(platform::db::Connection& connection, const std::filesystem::path& db_dir);

// Writes the host's connection parameters as "*BDE*" rows of kelto.kelto_session, one per
// parameter: name "*BDE*" followed by the key, c_value the value, n_value the parameter's
// position from 1; rows left by an earlier session are replaced.
void WriteSessionRows(platform::db::Connection& connection,
                      const std::vector<std::pair<std::string, std::string>>& parameters);

// The company code of the demo data.
inline constexpr std::int64_t kDemoEmpresa = 1;

}  // namespace host
