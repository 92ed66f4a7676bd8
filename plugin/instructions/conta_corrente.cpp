// Loading the chosen current account.
#include "plugin/instructions/conta_corrente.h"

#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "plugin/frame/data_base.h"

namespace kelto {

void TContaCorrente::carregaDados(std::int64_t sequencial_conta_corrente) {
  platform::db::Query q(Data_Base());
  q.SQL().Add(" SELECT cc.numero_conta ");
  q.SQL().Add("       ,cc.nome ");
  q.SQL().Add("       ,a.codigo_banco ");
  q.SQL().Add("       ,b.nome nomeBanco ");
  q.SQL().Add("       ,a.codigo_agencia ");
  q.SQL().Add("       ,a.nome nomeAgencia ");
  q.SQL().Add("       ,cc.sequencial_conta_corrente ");
  q.SQL().Add("   FROM kelto_fin.conta_corrente cc ");
  q.SQL().Add("       ,kelto_fin.agencia a ");
  q.SQL().Add("       ,kelto_fin.banco b ");
  q.SQL().Add("  WHERE cc.sequencial_agencia = a.sequencial_agencia ");
  q.SQL().Add("    AND a.codigo_banco = b.codigo_banco ");
  q.SQL().Add("    AND cc.sequencial_conta_corrente = :sequencial_conta_corrente ");
  q.ParamByName("sequencial_conta_corrente").AsInteger(sequencial_conta_corrente);
  q.Open();
  if (q.IsEmpty()) {
    limpaDados();
    return;
  }
  // The account number is kept as the host types it; one that is not a whole number
  // counts as 0, as the runtime's conversion of a text field would refuse it.
  try {
    numeroConta = platform::sys::StrToInt64(q.FieldByName("numero_conta").AsString());
  } catch (const platform::Error&) {
    numeroConta = 0;
  }
  descricaoConta = q.FieldByName("nome").AsString();
  codigoBanco = q.FieldByName("codigo_banco").AsInteger();
  nomeBanco = q.FieldByName("nomeBanco").AsString();
  codigoAgencia = q.FieldByName("codigo_agencia").AsString();
  nomeAgencia = q.FieldByName("nomeAgencia").AsString();
  sequencialContaCorrente = q.FieldByName("sequencial_conta_corrente").AsInteger();
}

void TContaCorrente::limpaDados() {
  sequencialContaCorrente = 0;
  numeroConta = 0;
  codigoBanco = 0;
}

}  // namespace kelto
