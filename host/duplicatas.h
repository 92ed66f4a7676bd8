// The host's invoice workspace as the duplicata exports see it: the invoices chosen, listed
// in KELTO.CLAUSULA_IN, the workspace's queries written, and the demo data that gives demo
// invoice 1's titles their duplicatas.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/ui/component.h"

namespace host {

// The invoice workspace with invoices `notas` chosen, joined to `owner` (may be null), its
// queries on `connection`, which must outlive it. Lists the invoices under key 0 and their
// titles under key 2 of KELTO.CLAUSULA_IN (replacing what those keys held) and stands its
// load dataset on the load of the first invoice. Throws platform::Error
// "Nota fiscal N não encontrada" for an invoice that does not exist.
std::unique_ptr<TF_Nota_Faturada> CreateInvoiceWorkspace(platform::db::Connection& connection,
                                                         platform::ui::Component* owner,
                                                         const std::vector<std::int64_t>& notas);

// Completes the demo customer and invoice kDemoNota for the duplicatas: the customer's
// address and documents, the invoice's leaving date, and its titles' duplicatas generated
// (situation 'G'), with their collection type and representative.
void InsertDemoDuplicatas(platform::db::Connection& connection);

// One line per title of the invoices: "Título 000123/1: duplicata I".
void PrintDuplicataSituations(platform::db::Connection& connection, const std::vector<std::int64_t>& notas,
                              std::ostream& out);

}  // namespace host
