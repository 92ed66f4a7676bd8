// The routines libkeltobank.so exports to its host, with C linkage, the system's names and
// the system's argument order. The host finds each one with dlsym by the name below; the
// pointer types let it call them. Exports catch nothing: a failure, including the silent
// abort that follows every message to the user, reaches the host as a C++ exception
// (host and library share one toolchain and one platform library).
#pragma once

#include "include/kelto/export.h"

namespace platform::db {
class Connection;
}
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TF_Processar_Retorno;

// Adopts the host's open connection and its session parameters (the host's "*BDE*" rows
// of kelto.kelto_session, which it consumes) and selects the interface language. Must be
// called before every other export; may be called again, and re-adopts the handle it is
// given. The connection stays the host's and must outlive every later call. Arguments 1
// and 3 are the host's and are not read.
KELTO_EXPORT void DBSync(void* ignored1, platform::db::Connection* database_handle, void* ignored3);

// Frees the library's shared windows and data module. No export may be called afterwards.
// Needs no DBSync before it and touches no database.
KELTO_EXPORT void LibExit();

// Writes the CNAB240 payment remittance file of the batch on which the payment window's
// Q_Pagamento stands. `F_Enviar_Pagamento_Banco` is the host's variable holding its payment
// window; `F_Enviar_Pagamento_Banco_Senha` its send-confirmation window. Ends with a silent
// abort when the run is refused or the user cancels.
KELTO_EXPORT void ex_gera_pagamento_eletronico_cnab240(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                       TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// Loads the CNAB240 return file named by the window's Edit2 into its Q_Retorno, one row
// per matched payment line, and enables b_processa. Writes nothing to the database.
KELTO_EXPORT void ex_processar_retorno_cnab240(TF_Processar_Retorno** F_Processar_Retorno);

// Opens the collection-instruction workspace TF_Instrucao_Titulo. `modal` true: waits until
// the window closes, then frees it (a server clock more than 0.125 day away from the local
// one shows a warning instead of the window). `modal` false: the window stays open, owned
// by the application object. Argument 1 is the host's and is not read.
KELTO_EXPORT void ex_instrucao(void* ignored1, bool modal);

namespace kelto::exports {

using DBSyncFn = void (*)(void*, platform::db::Connection*, void*);
using LibExitFn = void (*)();
using RemessaFn = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
using RetornoFn = void (*)(TF_Processar_Retorno**);
using InstrucaoFn = void (*)(void*, bool);

inline constexpr const char* kDBSync = "DBSync";
inline constexpr const char* kLibExit = "LibExit";
// The remittance exports are named this prefix + the layout: "cnab240".
inline constexpr const char* kRemessaPrefix = "ex_gera_pagamento_eletronico_";
// The return exports are named this prefix + the layout: "cnab240".
inline constexpr const char* kRetornoPrefix = "ex_processar_retorno_";
inline constexpr const char* kInstrucao = "ex_instrucao";

}  // namespace kelto::exports
