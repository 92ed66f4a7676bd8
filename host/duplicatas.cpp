/*
 * Prepares what the duplicata layouts print from and reports the titles' situations afterwards. A
 * title belongs to an invoice either by its own numero_nota or through
 * relacionamento_titulo_receber, and both the selection and the report follow the two ways. The
 * workspace checks the invoices, stores the selection in kelto.clausula_in and returns a form with
 * its queries filled in, which the caller owns. The demo part mainly updates existing rows, so the
 * customer, the invoice and its titles must be there first.
 */
#include "host/duplicatas.h"

#include <string>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "host/invoice_printing.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::sys::Variant;

// The columns of a duplicata, from the invoice "n", the title "t" and the customer "c".
constexpr const char* kColunas =
    "SELECT n.numero_nota sequencial_nota_saida, n.numero_nota nota_saida, t.sequencial_titulo_receber,"
    " t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor, c.razao_social, c.endereco,"
    " c.cidade descricao, c.uf, c.cep, c.cgc, c.inscricao_estadual";

// Stores the selection under two keys: chave 0 holds invoice numbers and chave 2 the titles that
// belong to them. Both are emptied first so that an earlier selection doesn't mix in; other keys
// are left alone. An empty list just clears them.
void ListarEscolhidas(Connection& connection, const std::vector<std::int64_t>& notas) {
  Query limpa(connection, "DELETE FROM kelto.clausula_in WHERE chave IN (0, 2)");
  limpa.ExecSQL();
  for (const std::int64_t nota : notas) {
    InsertRow(connection, "kelto.clausula_in", {{"chave", 0}, {"numero", nota}});
    // UNION drops duplicates, so a title that belongs to the invoice both ways is stored once for
    // it: invoice 5 with title 31 gives (0, 5) and (2, 31). The single assignment to "nota" serves
    // both halves.
    Query titulos(connection,
                  "INSERT INTO kelto.clausula_in (chave, numero)"
                  " SELECT 2, t.sequencial_titulo_receber FROM kelto_fin.titulo_receber t"
                  "  WHERE t.numero_nota = :nota"
                  " UNION SELECT 2, r.sequencial_titulo_receber FROM kelto_fin.relacionamento_titulo_receber r"
                  "  WHERE r.sequencial_nota_saida = :nota");
    titulos.ParamByName("nota").AsInteger(nota);
    titulos.ExecSQL();
  }
}

}  // namespace

std::unique_ptr<TF_Nota_Faturada> CreateInvoiceWorkspace(Connection& connection, platform::ui::Component* owner,
                                                         const std::vector<std::int64_t>& notas) {
  // All invoices are checked before anything is written, so an unknown number throws while the
  // previous selection is still intact.
  for (const std::int64_t nota : notas) {
    Query q(connection, "SELECT 1 FROM kelto_fis.nota_fiscal_saida WHERE numero_nota = :numero_nota");
    q.ParamByName("numero_nota").AsInteger(nota);
    q.Open();
    if (q.IsEmpty()) throw platform::Error("Nota fiscal " + std::to_string(nota) + " não encontrada");
  }
  ListarEscolhidas(connection, notas);
  // Both title queries wrap their joins as a derived table named nf and already end in a WHERE. A
  // further condition beginning with "and" can thus be appended directly and can use the aliases,
  // such as nf.nota_saida.
  auto janela = std::make_unique<TF_Nota_Faturada>(owner, connection);
  // The invoice's own titles; the library adds "and nf...." conditions.
  janela->SQL_Duplicata = std::string("SELECT nf.* FROM (") + kColunas +
                          "\n  FROM kelto_fis.nota_fiscal_saida n"
                          "\n  JOIN kelto_fin.titulo_receber t ON t.numero_nota = n.numero_nota"
                          "\n  JOIN kelto_ven.cliente c ON c.codigo_cliente = n.codigo_cliente) nf"
                          "\n WHERE nf.sequencial_titulo_receber IS NOT NULL";
  // The titles that hang on a load's invoices through their links.
  janela->Q_Duplicata_Romaneio.SQL().SetText(
      std::string("SELECT nf.* FROM (") + kColunas +
      "\n  FROM kelto_fis.nota_fiscal_saida n"
      "\n  JOIN kelto_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = n.numero_nota"
      "\n  JOIN kelto_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
      "\n  JOIN kelto_ven.cliente c ON c.codigo_cliente = n.codigo_cliente) nf"
      "\n WHERE nf.sequencial_titulo_receber IS NOT NULL");
  // Left closed, with its parameter unset; the parameter bears the name of the column that
  // Q_Romaneio returns.
  janela->Q_Quantidade_Romaneio.SQL().SetText(
      "SELECT COUNT(*) QUANTIDADE FROM kelto_fis.nota_fiscal_saida WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO");
  janela->Q_Romaneio.SQL().SetText(
      "SELECT n.sequencial_romaneio SEQUENCIAL_ROMANEIO FROM kelto_fis.nota_fiscal_saida n"
      " WHERE n.numero_nota = :nota AND n.sequencial_romaneio IS NOT NULL");
  // The first invoice decides the load: for 1 and 2 it is that of invoice 1, and an invoice
  // without a load gives no row. front() is undefined on an empty vector, hence the 0.
  janela->Q_Romaneio.ParamByName("nota").AsInteger(notas.empty() ? 0 : notas.front());
  // Opened here, after its parameter is set, so the caller receives it ready to read.
  janela->Q_Romaneio.Open();
  return janela;
}

void InsertDemoDuplicatas(Connection& c) {
  // An UPDATE of a missing row changes nothing and raises no error, so customer 201 has to be
  // inserted beforehand for this to take effect.
  Query cliente(c,
                "UPDATE kelto_ven.cliente SET tipo_pessoa = 'J', inscricao_estadual = '244.123.456.119',"
                " endereco = 'Avenida Norte-Sul', numero = '1200', bairro = 'Cambuí', cidade = 'Campinas', uf = 'SP',"
                " cep = '13025-320' WHERE codigo_cliente = 201");
  cliente.ExecSQL();
  Query nota(c, "UPDATE kelto_fis.nota_fiscal_saida SET data_saida = :saida WHERE numero_nota = :nota");
  nota.ParamByName("saida").SetValue(Variant(platform::sys::EncodeDate(2026, 12, 16)));
  nota.ParamByName("nota").AsInteger(kDemoNota);
  nota.ExecSQL();
  // Inserted before the titles below are given the code R07, so the representative they refer to
  // already exists.
  InsertRow(c, "kelto_fin.representante", {{"codigo_representante", "R07"}, {"razao_social", "Vendas Sul Representações"}});
  Query titulos(c,
                "UPDATE kelto_fin.titulo_receber SET situacao_duplicata = 'G', codigo_cliente = 201,"
                " id_especie_cobranca = 1, codigo_representante = 'R07' WHERE numero_nota = :nota");
  titulos.ParamByName("nota").AsInteger(kDemoNota);
  titulos.ExecSQL();
}

// Writes one line per title, such as "Título 10: duplicata G", following the order of notas and
// then the titles' keys. The OR returns a title linked both ways once for an invoice, but a title
// shared by two listed invoices appears under both. An invoice without titles writes nothing.
void PrintDuplicataSituations(Connection& connection, const std::vector<std::int64_t>& notas, std::ostream& out) {
  for (const std::int64_t nota : notas) {
    Query q(connection,
            "SELECT t.numero_titulo, t.situacao_duplicata FROM kelto_fin.titulo_receber t"
            " WHERE t.numero_nota = :nota OR t.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber"
            " FROM kelto_fin.relacionamento_titulo_receber r WHERE r.sequencial_nota_saida = :nota)"
            " ORDER BY t.sequencial_titulo_receber");
    q.ParamByName("nota").AsInteger(nota);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      out << "Título " << q.FieldByName("numero_titulo").AsString() << ": duplicata "
          << q.FieldByName("situacao_duplicata").AsString() << "\n";
    }
  }
}

}  // namespace host
