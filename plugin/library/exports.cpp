// The library's exported routines, with C linkage and the names and argument order the
// host calls them by. Each forwards to the routine that does the work and catches nothing.
#include "include/kelto/exports.h"

#include "platform/sys/errors.h"
#include "plugin/library/db_sync.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "plugin/printing/boleto.h"
#include "plugin/printing/duplicata.h"
#include "plugin/printing/impressao_cheque.h"
#include "plugin/returns/registro.h"
#include "plugin/instructions/ex_instrucao.h"

// The ignored pointers hold their places in the argument list: the host passes arguments by
// position, so dropping one would shift the handle to another slot.
KELTO_EXPORT void DBSync(void* /*ignored1*/, platform::db::Connection* database_handle, void* /*ignored3*/) {
  // Tested before the dereference below, since forming a reference from a null pointer is
  // undefined behaviour. A null handle leaves the current session as it was.
  if (database_handle == nullptr) throw platform::DatabaseError("DBSync: the host passed no database handle");
  kelto::SincronizarBancoDados(*database_handle);
}

// Once this has run the data module is gone, so a later DBSync throws until StartUpLibrary has
// built a new one.
KELTO_EXPORT void LibExit() { kelto::TearDownLibrary(); }

// The first form arrives as the address of the host's form variable, the password form as the
// address of the object itself, hence two dereferences for one and one for the other. Each pointer
// on the way must be non-null.
KELTO_EXPORT void ex_gera_pagamento_eletronico_cnab240(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                       TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  // The layout is created and dereferenced inside the call expression, so a temporary that owns it
  // lives until GerarRemessa returns. Keeping just the reference in a variable would end that
  // lifetime before the call.
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("cnab240"));
}

// Takes the address of the form variable, as the remittance exports do, but needs no password
// form.
KELTO_EXPORT void ex_processar_retorno_cnab240(TF_Processar_Retorno** F_Processar_Retorno) {
  // Returns go through a factory of their own, so a key known to CriarLeiaute has to be known to
  // CriarLeiauteRetorno as well before it can serve here.
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("cnab240"));
}

// The host binds to the exported name while the factory receives the string, so renaming one does
// not change the other.
KELTO_EXPORT void ex_gera_pagamento_eletronico_itau(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("itau"));
}

KELTO_EXPORT void ex_processar_retorno_itau(TF_Processar_Retorno** F_Processar_Retorno) {
  // As with remittances, the temporary that holds the layout lasts until the end of this
  // statement, which covers the whole of ProcessarRetorno.
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("itau"));
}

KELTO_EXPORT void ex_gera_pagamento_eletronico_hsbc(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("hsbc"));
}

KELTO_EXPORT void ex_processar_retorno_hsbc(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("hsbc"));
}

// This key is used for remittances alone; no return export in this group passes it to
// CriarLeiauteRetorno.
KELTO_EXPORT void ex_gera_pagamento_eletronico_citibank(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                        TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("citibank"));
}

// A key distinct from the plain "bradesco" used further down: the two exports take the same forms
// and differ just in the layout they ask for, so swapping the strings would still compile.
KELTO_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco, TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("bradescocnab240"));
}

KELTO_EXPORT void ex_processar_retorno_bradescocnab240(TF_Processar_Retorno** F_Processar_Retorno) {
  // Has to stay paired with the remittance export above, whose key is the same string.
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("bradescocnab240"));
}

// The key is "brasil", whereas the boleto layout calls itself "banco_do_brasil"; the two names
// belong to separate sets and cannot stand in for each other.
KELTO_EXPORT void ex_gera_pagamento_eletronico_brasil(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                      TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("brasil"));
}

KELTO_EXPORT void ex_processar_retorno_brasil(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("brasil"));
}

KELTO_EXPORT void ex_gera_pagamento_eletronico_santander(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                         TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("santander"));
}

KELTO_EXPORT void ex_processar_retorno_santander(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("santander"));
}

// The key picks a remittance layout. The boleto form of the same name is a separate table, reached
// through LeiauteReal() and not through a string.
KELTO_EXPORT void ex_gera_pagamento_eletronico_real(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("real"));
}

KELTO_EXPORT void ex_processar_retorno_real(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("real"));
}

KELTO_EXPORT void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                          TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("bradesco"));
}

// Reads the return with the layout of the plain key; a file meant for the other layout of this
// bank goes through the export whose name ends in cnab240.
KELTO_EXPORT void ex_processar_retorno_bradesco(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("bradesco"));
}

KELTO_EXPORT void ex_gera_pagamento_eletronico_unibanco(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                          TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("unibanco"));
}

KELTO_EXPORT void ex_processar_retorno_unibanco(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("unibanco"));
}

KELTO_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                                          TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
  kelto::remessa::GerarRemessa(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha,
                               *kelto::remessa::CriarLeiaute("safra"));
}

KELTO_EXPORT void ex_processar_retorno_safra(TF_Processar_Retorno** F_Processar_Retorno) {
  kelto::retorno::ProcessarRetorno(**F_Processar_Retorno, *kelto::retorno::CriarLeiauteRetorno("safra"));
}

// The unused first pointer keeps modal in second place, where the host passes it.
KELTO_EXPORT void ex_instrucao(void* /*ignored1*/, bool modal) { kelto::AbrirInstrucao(modal); }

// Both arguments are addresses of host variables, so the dataset and the printer stay the host's:
// the run opens the dataset and changes the printer's settings, but frees neither.
KELTO_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(platform::db::Dataset** Q_Impressao_Boleto,
                                                                platform::print::TRDprint** RDprint) {
  // The layout uses no invoice note, so the library's own connection is needed just for the stamps
  // at the end of a delivered job.
  kelto::boletos::ImprimirBoletos(**Q_Impressao_Boleto, **RDprint, kelto::boletos::LeiauteBancoDoBrasil());
}

// The dataset must also carry the boleto minimum and the additional fee, which this form reads for
// a line printed on some titles only.
KELTO_EXPORT void ex_imprime_boletos_nota_saida_bradesco(platform::db::Dataset** Q_Impressao_Boleto,
                                                         platform::print::TRDprint** RDprint) {
  kelto::boletos::ImprimirBoletos(**Q_Impressao_Boleto, **RDprint, kelto::boletos::LeiauteBradesco());
}

// Needs the session from DBSync already while pages are composed, because the invoice note of each
// title is queried on the library's connection.
KELTO_EXPORT void ex_imprime_boletos_nota_saida_credinosp(platform::db::Dataset** Q_Impressao_Boleto,
                                                          platform::print::TRDprint** RDprint) {
  kelto::boletos::ImprimirBoletos(**Q_Impressao_Boleto, **RDprint, kelto::boletos::LeiauteCredinosp());
}

// Also queries the note of each title, but prints it on the common 24-line grid.
KELTO_EXPORT void ex_imprime_boletos_nota_saida_real(platform::db::Dataset** Q_Impressao_Boleto,
                                                     platform::print::TRDprint** RDprint) {
  kelto::boletos::ImprimirBoletos(**Q_Impressao_Boleto, **RDprint, kelto::boletos::LeiauteReal());
}

// The host must set font, columns and lines on the printer beforehand: this layout has no grid, so
// the run leaves those settings as they are.
KELTO_EXPORT void ex_impressao_boleto_pelvora(platform::db::Dataset** Q_Impressao_Boleto,
                                              platform::print::TRDprint** RDprint) {
  kelto::boletos::ImprimirBoletos(**Q_Impressao_Boleto, **RDprint, kelto::boletos::LeiautePelvora());
}

KELTO_EXPORT void ex_impressao_duplicata_marquetano(TF_Nota_Faturada** F_Nota_Faturada) {
  // The working directory is taken at the moment of the call, so a host that changes it between
  // calls changes the path handed over.
  kelto::duplicatas::ImprimirMarquetano(**F_Nota_Faturada, std::filesystem::current_path());
}

// Unlike the export above, this one passes no directory, so the form is its whole input.
KELTO_EXPORT void ex_impressao_duplicata_norvelita(TF_Nota_Faturada** F_Nota_Faturada) {
  kelto::duplicatas::ImprimirNorvelita(**F_Nota_Faturada);
}

// Opens a window as ex_instrucao does, with the same argument places; no dataset or printer comes
// from the host.
KELTO_EXPORT void ex_impressao_cheque_solveri(void* /*ignored1*/, bool modal) { kelto::AbrirImpressaoCheque(modal); }
