// The payment window's statements for the embedded database, and the window put
// together from them.
#include "host/payment_windows.h"

#include "host/payment_item_query.h"
#include "host/sql_expressions.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::db::Query;
using sql::AccountWithDigitRoot;
using sql::Concat;
using sql::LastCharacter;
using sql::LeftPadZeros;
using sql::Yyyymmdd;

std::string PaymentSql() {
  return "SELECT V.*, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA,\n"
         "       " + Yyyymmdd("V.DATA_PAGAMENTO") + " AS DATA_PAGAMENTO_ARQUIVO\n"
         "  FROM KELTO_FIN.V_PAGAMENTO_ELETRONICO V\n"
         "  LEFT JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
         " WHERE (V.SITUACAO = :situacao) AND (V.TIPO = 'E')\n"
         " ORDER BY V.SEQUENCIAL_PAGAMENTO";
}

std::string ParameterSql() {
  const std::string digito = "C.DIGITO";
  const std::string numero_conta = AccountWithDigitRoot("C.NUMERO_CONTA", digito);
  return "SELECT PP.QUANTIDADE_APROVACAO, PP.CODIGO_TIPO_BAIXA, PP.SEQUENCIAL_CONTA_CORRENTE,\n"
         "       PP.CODIGO_ESPECIE_MOVIMENTO, PP.CODIGO_HISTORICO_BANCARIO,\n"
         "       PP.DIRETORIO_ARQUIVO_REMESSA, PP.DIRETORIO_ARQUIVO_RETORNO,\n"
         "       PP.NUMERO_PAGAMENTO, PP.SEQUENCIAL_PAGA_ELETRONICO,\n"
         "       E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA,\n"
         "       B.CODIGO_BANCO, B.NOME AS BANCO,\n"
         "       A.CODIGO_AGENCIA, A.DIGITO AS DIGITO_AGENCIA, A.NOME AS AGENCIA, A.ENDERECO AS ENDERECO_AGENCIA,\n"
         "       C.NUMERO_CONTA,\n"
         "       " + numero_conta + " AS NUMERO_CONTA_HSBC,\n"
         "       " + numero_conta + " AS NUMERO_CONTA_BRASIL,\n"
         "       C.DIGITO AS DIGITO_CONTA,\n"
         "       " + LastCharacter(digito) + " AS DIGITO_CONTA_HSBC,\n"
         "       " + LastCharacter(digito) + " AS DIGITO_CONTA_BRASIL,\n"
         "       C.NOME AS NOME_CONTA,\n"
         "       PP.IDENTIFICACAO_EMPRESA,\n"
         "       C.CODIGO_CONVENIO_PAGFOR AS CODIGO_CONVENIO_PAGAMENTO,\n"
         "       PP.CONTA_COMPLEMENTAR,\n"
         "       CASE WHEN E.TIPO_PESSOA = 'J' THEN '02' ELSE '01' END AS TIPO_INSCRICAO_EMPRESA,\n"
         "       E.CGC AS CNPJ_EMPRESA,\n"
         "       H.DESCRICAO AS HISTORICO, EM.TIPO_ESPECIE, TB.DESCRICAO AS DESCRICAO_BAIXA,\n"
         "       " + Concat({"E.ENDERECO", "' '", "E.NUMERO"}) + " AS ENDERECO,\n"
         "       E.CIDADE,\n"
         "       SUBSTR(REPLACE(E.CEP, '-', ''), 1, 5) AS CEP,\n"
         "       REPLACE(SUBSTR(E.CEP, 6, 4), '-', '') AS COMPLEMENTO_CEP,\n"
         "       E.UF,\n"
         "       " + Concat({"SUBSTR(CAST(B.CODIGO_BANCO AS TEXT), 1, 3)", "SUBSTR(A.CODIGO_AGENCIA, 1, 5)",
                            LeftPadZeros("PP.IDENTIFICACAO_EMPRESA", 12)}) +
         " AS CODIGO_CONVENIO_SANTANDER,\n"
         "       B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.DENSIDADE_GRAVACAO_PAGFOR\n"
         "  FROM KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PP\n"
         "  JOIN KELTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = PP.SEQUENCIAL_CONTA_CORRENTE\n"
         "  JOIN KELTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
         "  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
         "  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
         "  LEFT JOIN KELTO_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = PP.CODIGO_HISTORICO_BANCARIO\n"
         "  LEFT JOIN KELTO_FIN.ESPECIE_MOVIMENTO EM ON EM.CODIGO_ESPECIE_MOVIMENTO = PP.CODIGO_ESPECIE_MOVIMENTO\n"
         "  LEFT JOIN KELTO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PP.CODIGO_TIPO_BAIXA\n"
         " WHERE PP.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE";
}

// The day's next file number: the largest two-character ending of the file names stored
// for the payment date, compared as text, plus one; 0 when there is none. The date is
// compared by its day, whatever the time of :data.
std::string RemittanceNumberSql(sql::Engine engine) {
  return "SELECT COALESCE(CAST(MAX(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2)) AS INTEGER) + 1, 0) AS REMESSA\n"
         "  FROM KELTO_FIN.PAGAMENTO_ELETRONICO\n"
         " WHERE DATA_PAGAMENTO >= " + sql::DayOf(engine, ":data") + " AND DATA_PAGAMENTO < " +
         sql::NextDayOf(engine, ":data");
}

// The batches of a CNAB240 file: one row per purpose and modality among the batch's
// items and transfers, numbered from 1 in the order of FINALIDADE_DOC, then
// MODALIDADE_PAGAMENTO, both compared as text. Items without a purpose form no batch.
constexpr const char* kBatchListSql =
    "SELECT L.*,\n"
    "       ROW_NUMBER() OVER (ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO) AS NUMERO_LOTE,\n"
    "       COUNT(1) OVER () AS QTDE_LOTES\n"
    "  FROM (SELECT DISTINCT FINALIDADE_DOC, MODALIDADE_PAGAMENTO\n"
    "          FROM (SELECT M.MODALIDADE_PAGAMENTO, CAST(M.FINALIDADE_DOC AS TEXT) AS FINALIDADE_DOC\n"
    "                  FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "                  JOIN KELTO_FIN.TITULO_PAGAR_MODALIDADE M\n"
    "                    ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
    "                UNION ALL\n"
    "                SELECT I.MODALIDADE_PAGAMENTO, I.FINALIDADE_DOC\n"
    "                  FROM KELTO_FIN.PAGAMENTO_ELETRONICO P\n"
    "                  JOIN KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I\n"
    "                    ON I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO\n"
    "                 WHERE P.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) X) L\n"
    " WHERE L.FINALIDADE_DOC IS NOT NULL\n"
    " ORDER BY NUMERO_LOTE";

}  // namespace

std::unique_ptr<TF_Enviar_Pagamento_Banco> CreatePaymentWindow(Connection& connection,
                                                               platform::ui::Component* owner,
                                                               std::int64_t sequencial_pagamento) {
  auto window = std::make_unique<TF_Enviar_Pagamento_Banco>(owner, connection);

  Query& pagamento = window->Q_Pagamento;
  pagamento.SQL().SetText(PaymentSql());
  pagamento.ParamByName("situacao").AsString(kBatchWaiting);
  pagamento.Open();
  if (!pagamento.Locate("SEQUENCIAL_PAGAMENTO", platform::sys::Variant(sequencial_pagamento))) {
    throw platform::Error("Pagamento eletrônico " + std::to_string(sequencial_pagamento) +
                          " não encontrado ou já enviado");
  }

  Query& parametro = window->Q_Parametro;
  parametro.SQL().SetText(ParameterSql());
  parametro.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(pagamento.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
  parametro.Open();

  window->Q_Remessa.SQL().SetText(RemittanceNumberSql(sql::EngineOf(connection)));
  window->Q_Lote.SQL().SetText(kBatchListSql);
  window->SQL_Arquivo = PaymentItemSql(sql::EngineOf(connection));
  window->Q_Arquivo.SQL().SetText(window->SQL_Arquivo);
  // The two totals over the rows the query holds (all the batch's items, or those a
  // caller's WHERE keeps), computed by the dataset instead of by the engine per row.
  window->Q_Arquivo.AddAggregateField("QTD_PAGAMENTOS", platform::db::AggregateKind::kCount);
  window->Q_Arquivo.AddAggregateField("VALOR_TOTAL", platform::db::AggregateKind::kSum, "VALOR_BRUTO");
  return window;
}

std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> CreateConfirmationWindow(platform::ui::Component* owner) {
  return std::make_unique<TF_Enviar_Pagamento_Banco_Senha>(owner);
}

std::string RemittanceLayoutOfBank(Connection& connection, std::int64_t codigo_banco) {
  Query q(connection,
          "SELECT TRIM(REMESSA_PAGAMENTO_ELETRONICO) AS REMESSA_PAGAMENTO_ELETRONICO FROM KELTO_FIN.BANCO "
          "WHERE CODIGO_BANCO = :codigo_banco");
  q.ParamByName("codigo_banco").AsInteger(codigo_banco);
  q.Open();
  return q.IsEmpty() ? std::string() : q.FieldByName("REMESSA_PAGAMENTO_ELETRONICO").AsString();
}

}  // namespace host