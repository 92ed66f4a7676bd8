// The host's invoice-printing screen in code: the window with its boleto query positioned
// on one outgoing invoice's receivable titles, the demo invoice, and the titles' stamps as
// the screen shows them after printing.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/ui/component.h"

namespace host {

// The demo's outgoing invoice: three receivable titles, the last one below the minimum
// boleto amount, every title with invoice notes.
inline constexpr std::int64_t kDemoNota = 1;

// The invoice-printing window for invoice `numero_nota`, joined to `owner` (may be null),
// its query on `connection`, which must outlive it. Q_Impressao_Boleto is written and
// bound but closed: one row per receivable title of the invoice, by due date then key,
// with numero_primeiro_boleto, sequencial_titulo_receber, data_vencimento, data_emissao,
// numero_titulo, valor, mora_diaria, MORA, CNPJ (the company's), nome_cgc_cliente,
// razao_social, cnpj_cliente, endereco, bairro, cep, cidade, uf,
// codigo_cliente_representante, codigo_cliente, codigo_representante, valor_desconto,
// data_desconto, valor_minimo_boleto, taxa_adicional and observacao_especie.
// Throws platform::Error "Nota fiscal N não encontrada" when there is no such invoice.
std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> CreateInvoicePrintingWindow(platform::db::Connection& connection,
                                                                               platform::ui::Component* owner,
                                                                               std::int64_t numero_nota);

// Adds the demo customer, invoice kDemoNota and its titles and notes (company kDemoEmpresa).
void InsertDemoInvoice(platform::db::Connection& connection);

// One line per title of the invoice: "Título 000123/1: boleto 1000, situação I", the boleto
// number empty while none was printed.
void PrintTitleStamps(platform::db::Connection& connection, std::int64_t numero_nota, std::ostream& out);

}  // namespace host
