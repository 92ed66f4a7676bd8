// The routines libkeltobank.so exports to its host, with C linkage, the system's names and
// the system's argument order. The host finds each one with dlsym by the name below; the
// pointer types let it call them. Exports catch nothing: a failure, including the silent
// abort that follows every message to the user, reaches the host as a C++ exception
// (host and library share one toolchain and one platform library).
#pragma once

#include "include/kelto/export.h"

namespace platform::db {
class Connection;
class Dataset;
}
namespace platform::print {
class TRDprint;
}
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TF_Processar_Retorno;
class TF_Nota_Faturada;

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

// The same for Itau's 240-character payment layout (bank 341), and the load of its return.
KELTO_EXPORT void ex_gera_pagamento_eletronico_itau(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
// Sets FlagAgendamento 0 when a line confirms a payment, else 1; enables b_processa when a
// payment was confirmed or a line rejected.
KELTO_EXPORT void ex_processar_retorno_itau(TF_Processar_Retorno** F_Processar_Retorno);

// The same for HSBC's 240-character payment layout (bank 399), and the load of its return.
KELTO_EXPORT void ex_gera_pagamento_eletronico_hsbc(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
// FlagAgendamento from the file header (1: a consistency check of the remittance); enables
// b_processa unless the file is such a check and nothing was rejected.
KELTO_EXPORT void ex_processar_retorno_hsbc(TF_Processar_Retorno** F_Processar_Retorno);

// The same for Citibank's payment file (bank 745): one 600-character "PAY" record per item
// and a 100-character "TRL" trailer. A batch without items writes nothing and says nothing.
KELTO_EXPORT void ex_gera_pagamento_eletronico_citibank(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                        TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The same run and load for Bradesco's CNAB240 layout (bank 237, "CNAB 240") and for
// Banco do Brasil's.
KELTO_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco, TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_bradescocnab240(TF_Processar_Retorno** F_Processar_Retorno);
KELTO_EXPORT void ex_gera_pagamento_eletronico_brasil(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                      TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_brasil(TF_Processar_Retorno** F_Processar_Retorno);

// The same for Santander (bank 033) and Banco Real (bank 356), each with its own layout
// and return.
KELTO_EXPORT void ex_gera_pagamento_eletronico_santander(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                         TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_santander(TF_Processar_Retorno** F_Processar_Retorno);
KELTO_EXPORT void ex_gera_pagamento_eletronico_real(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_real(TF_Processar_Retorno** F_Processar_Retorno);

// The one-record-per-payment layouts, with the same arguments and behaviour as the CNAB240
// exports above: Bradesco's Pag-For (500 characters), Unibanco (320; its return 500) and
// Safra (400).
KELTO_EXPORT void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                        TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_bradesco(TF_Processar_Retorno** F_Processar_Retorno);
KELTO_EXPORT void ex_gera_pagamento_eletronico_unibanco(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                        TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_unibanco(TF_Processar_Retorno** F_Processar_Retorno);
KELTO_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                     TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);
KELTO_EXPORT void ex_processar_retorno_safra(TF_Processar_Retorno** F_Processar_Retorno);

// Opens the collection-instruction workspace TF_Instrucao_Titulo. `modal` true: waits until
// the window closes, then frees it (a server clock more than 0.125 day away from the local
// one shows a warning instead of the window). `modal` false: the window stays open, owned
// by the application object. Argument 1 is the host's and is not read.
KELTO_EXPORT void ex_instrucao(void* ignored1, bool modal);

// Print one boleto per receivable title of `Q_Impressao_Boleto` (one row per title, in
// printing order) on the bank's pre-printed form through the host's printer `RDprint`, then
// show its set-up dialog and close the job. Each title is stamped (NUMERO_TITULO_BANCO,
// SITUACAO 'I') once the job has been sent to a printer or a file; a cancelled set-up or
// a preview stamps nothing.
KELTO_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(platform::db::Dataset** Q_Impressao_Boleto,
                                                                platform::print::TRDprint** RDprint);
KELTO_EXPORT void ex_imprime_boletos_nota_saida_bradesco(platform::db::Dataset** Q_Impressao_Boleto,
                                                         platform::print::TRDprint** RDprint);
KELTO_EXPORT void ex_imprime_boletos_nota_saida_credinosp(platform::db::Dataset** Q_Impressao_Boleto,
                                                          platform::print::TRDprint** RDprint);
KELTO_EXPORT void ex_imprime_boletos_nota_saida_real(platform::db::Dataset** Q_Impressao_Boleto,
                                                     platform::print::TRDprint** RDprint);
// The same on the customer's own form, with the grid the host set on `RDprint`.
KELTO_EXPORT void ex_impressao_boleto_pelvora(platform::db::Dataset** Q_Impressao_Boleto,
                                              platform::print::TRDprint** RDprint);
// Print the duplicatas of the invoices chosen in the host's invoice workspace. Marquetano:
// the titles of the invoices listed under key 0 of KELTO.CLAUSULA_IN, written to "Dup.txt"
// in the current directory and sent as printer bytes where the printer set-up says; each
// title's duplicata situation passes from 'G' to 'I' within the host's transaction.
// Norvelita: the titles listed under key 2, one job each on the form's RDprint_Duplicata,
// a title marked 'I' once its job left for a printer or a file.
KELTO_EXPORT void ex_impressao_duplicata_marquetano(TF_Nota_Faturada** F_Nota_Faturada);
KELTO_EXPORT void ex_impressao_duplicata_norvelita(TF_Nota_Faturada** F_Nota_Faturada);
// Opens the cheque printing workspace TF_Impressao_Cheque_Solveri. `modal` true: waits
// until the window closes, then frees it; false: the window stays open, owned by the
// application object. Argument 1 is the host's and is not read.
KELTO_EXPORT void ex_impressao_cheque_solveri(void* ignored1, bool modal);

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

using BoletoFn = void (*)(platform::db::Dataset**, platform::print::TRDprint**);
// The invoice-boleto exports are named this prefix + the bank: "banco_do_brasil",
// "bradesco", "credinosp", "real".
inline constexpr const char* kBoletoNotaSaidaPrefix = "ex_imprime_boletos_nota_saida_";
inline constexpr const char* kBoletoPelvora = "ex_impressao_boleto_pelvora";

using DuplicataFn = void (*)(TF_Nota_Faturada**);
// The duplicata exports are named this prefix + the layout: "marquetano", "norvelita".
inline constexpr const char* kDuplicataPrefix = "ex_impressao_duplicata_";
inline constexpr const char* kImpressaoCheque = "ex_impressao_cheque_solveri";

}  // namespace kelto::exports
