/*
 * Prepares the boleto window for one invoice, fills the database with a demo invoice and lists the
 * state of an invoice's titles. The three functions share no state but the tables reached through
 * the caller's connection: the demo rows are what the window's query joins, and the listing reads
 * the same titles in the same order. The demo writes no company row, so the company must already
 * exist before the window's query can return the demo titles. No function here commits explicitly.
 */
#include "host/invoice_printing.h"

#include <string>
#include <utility>
#include <vector>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::sys::Variant;

Variant Date(int year, int month, int day) { return Variant(platform::sys::EncodeDate(year, month, day)); }

}  // namespace

// Checks the invoice before building anything, because the boleto query alone could not tell a
// missing invoice from one without titles: both would give no rows. The inner block destroys the
// check query before the window is made.
std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> CreateInvoicePrintingWindow(Connection& connection,
                                                                               platform::ui::Component* owner,
                                                                               std::int64_t numero_nota) {
  {
    Query q(connection, "SELECT 1 FROM kelto_fis.nota_fiscal_saida WHERE numero_nota = :numero_nota");
    q.ParamByName("numero_nota").AsInteger(numero_nota);
    q.Open();
    if (q.IsEmpty()) throw platform::Error("Nota fiscal " + std::to_string(numero_nota) + " não encontrada");
  }
  auto janela = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(owner, connection);
  // A reference to the window's own query text, so each Add below changes that query directly.
  // Nothing clears the text first.
  platform::db::SqlLines& sql = janela->Q_Impressao_Boleto.SQL();
  sql.Add("SELECT N.NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, T.DATA_EMISSAO,");
  // The customer and the company both have a CGC column; the aliases CNPJ and CNPJ_CLIENTE keep
  // them apart in the result.
  sql.Add("       T.NUMERO_TITULO, T.VALOR, T.MORA_DIARIA, N.MORA, E.CGC CNPJ,");
  // For the demo customer NOME_CGC_CLIENTE is "Comercial Ipê Amarelo Ltda, 11.222.333/0001-81".
  sql.Add("       C.RAZAO_SOCIAL || ', ' || C.CGC NOME_CGC_CLIENTE, C.RAZAO_SOCIAL, C.CGC CNPJ_CLIENTE,");
  sql.Add("       C.ENDERECO_COBRANCA ENDERECO, C.BAIRRO_COBRANCA BAIRRO, C.CEP_COBRANCA CEP,");
  sql.Add("       C.CIDADE_COBRANCA CIDADE, C.UF_COBRANCA UF,");
  // Customer 201 with representative R07 gives "201/R07".
  sql.Add("       C.CODIGO_CLIENTE || '/' || N.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,");
  sql.Add("       C.CODIGO_CLIENTE, N.CODIGO_REPRESENTANTE, T.VALOR_DESCONTO, T.DATA_DESCONTO,");
  sql.Add("       N.VALOR_MINIMO_BOLETO, N.TAXA_ADICIONAL, N.OBSERVACAO_ESPECIE");
  sql.Add("  FROM KELTO_FIN.TITULO_RECEBER T");
  // These are inner joins: a title drops out of the result when its invoice's customer or company
  // row is absent.
  sql.Add("  JOIN KELTO_FIS.NOTA_FISCAL_SAIDA N ON N.NUMERO_NOTA = T.NUMERO_NOTA");
  sql.Add("  JOIN KELTO_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE");
  sql.Add("  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA");
  sql.Add(" WHERE N.NUMERO_NOTA = :numero_nota");
  // The key settles the order of titles due on the same day, so repeated runs list them alike.
  sql.Add(" ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
  janela->Q_Impressao_Boleto.ParamByName("numero_nota").AsInteger(numero_nota);
  return janela;
}

// Inserts parents before children: customer, invoice, then each title followed by its notes. The
// keys are fixed, so the rows are meant for a database that does not hold them yet.
void InsertDemoInvoice(Connection& c) {
  InsertRow(c, "kelto_ven.cliente",
         {{"codigo_cliente", 201}, {"razao_social", "Comercial Ipê Amarelo Ltda"}, {"cgc", "11.222.333/0001-81"},
          {"endereco_cobranca", "Rua das Palmeiras, 455"}, {"bairro_cobranca", "Jardim América"},
          {"cidade_cobranca", "Campinas"}, {"uf_cobranca", "SP"}, {"cep_cobranca", "13015-000"}});
  InsertRow(c, "kelto_fis.nota_fiscal_saida",
         {{"numero_nota", kDemoNota}, {"codigo_empresa", kDemoEmpresa}, {"codigo_cliente", 201},
          {"codigo_representante", "R07"}, {"data_emissao", Date(2026, 12, 15)}, {"numero_primeiro_boleto", 1000},
          {"valor_minimo_boleto", 500.00}, {"taxa_adicional", 3.50}, {"observacao_especie", "DUPLICATA MERCANTIL"},
          {"mora", 0.0033}});
  struct Titulo {
    std::int64_t sequencial;
    const char* numero;
    Variant vencimento;
    double valor;
    double desconto;
    // A Variant rather than a date, so that a title without a discount can leave it empty.
    Variant data_desconto;
    double mora_diaria;
    std::vector<const char*> notas;
  };
  // The titles fall due 30, 60 and 90 days after the issue date of 15 December 2026. The first two
  // carry a discount of 2% (1234.56 × 0.02 = 24.69) until five days before the due date; the third
  // has none, and its 450.00 is under the invoice's minimum of 500.00.
  const Titulo titulos[] = {
      {1001, "000123/1", Date(2027, 1, 14), 1234.56, 24.69, Date(2027, 1, 9), 0.41, {"000123", "PEDIDO 4471"}},
      {1002, "000123/2", Date(2027, 2, 13), 1234.56, 24.69, Date(2027, 2, 8), 0.41, {"000123"}},
      {1003, "000123/3", Date(2027, 3, 15), 450.00, 0.00, Variant(), 0.15, {"000123", "PEDIDO 4471", "PEDIDO 4502"}},
  };
  for (const Titulo& t : titulos) {
    InsertRow(c, "kelto_fin.titulo_receber",
           {{"sequencial_titulo_receber", t.sequencial}, {"numero_nota", kDemoNota}, {"numero_titulo", t.numero},
            {"data_emissao", Date(2026, 12, 15)}, {"data_vencimento", t.vencimento}, {"valor", t.valor},
            {"valor_desconto", t.desconto}, {"data_desconto", t.data_desconto}, {"mora_diaria", t.mora_diaria},
            {"situacao", "A"}});
    // Restarts for each title and is incremented before use, so title 1003 gets notes 1, 2 and 3.
    int sequencia = 0;
    for (const char* nota : t.notas) {
      InsertRow(c, "kelto_fin.titulo_receber_observacao",
             {{"sequencial_titulo_receber", t.sequencial}, {"sequencia", ++sequencia}, {"observacao2", nota}});
    }
  }
}

// Reads the titles without any join, so they are listed even when customer or company is missing.
// An unknown invoice prints nothing and raises no error here, unlike in
// CreateInvoicePrintingWindow.
void PrintTitleStamps(Connection& connection, std::int64_t numero_nota, std::ostream& out) {
  Query q(connection,
          "SELECT NUMERO_TITULO, NUMERO_TITULO_BANCO, SITUACAO FROM KELTO_FIN.TITULO_RECEBER"
          " WHERE NUMERO_NOTA = :numero_nota ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_RECEBER");
  q.ParamByName("numero_nota").AsInteger(numero_nota);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    out << "Título " << q.FieldByName("NUMERO_TITULO").AsString() << ": boleto "
        << q.FieldByName("NUMERO_TITULO_BANCO").AsString() << ", situação " << q.FieldByName("SITUACAO").AsString()
        << "\n";
  }
}

}  // namespace host
