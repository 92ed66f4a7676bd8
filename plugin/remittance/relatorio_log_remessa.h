// TF_Relatorio_Log_Remessa_Pagfor: the inconsistency report of a refused remittance, one
// line per row of the log KELTO_FIN.LOG_REMESSA_PAGFOR with the title's number and the
// supplier's name where the row has a title.
#pragma once

#include "platform/db/query.h"
#include "platform/report/elements.h"
#include "platform/ui/component.h"
#include "plugin/common/relatorio_default.h"

namespace kelto {

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
 public:
  // Joins `owner` (the payment window) as "F_Relatorio_Log_Remessa_Pagfor". Q_Relatorio is
  // created closed on "Data_Base": throws platform::DatabaseError when the host has not
  // handed its connection over.
  explicit TF_Relatorio_Log_Remessa_Pagfor(platform::ui::Component* owner);

  // Every row of the log, with NUMERO_TITULO of its title and RAZAO_SOCIAL of that title's
  // supplier; a row without a title (a transfer, key 0) is kept with both null. The caller
  // opens it (or closes and reopens it) before Preview.
  platform::db::Query Q_Relatorio;

  // Page header lines the caller fills: the company, the payment date, the batch number.
  platform::report::Label& QRLabel2;
  platform::report::Label& QRLabel3;
  platform::report::Label& QRLabel11;

  // Column header.
  platform::report::Label& QRLabel7;   // "Chave"
  platform::report::Label& QRLabel8;   // "Título"
  platform::report::Label& QRLabel9;   // "Fornecedor"
  platform::report::Label& QRLabel10;  // "Observação"
  platform::report::Rule& QRShape3;

  // Detail: one line per row of Q_Relatorio.
  platform::report::DataField& QRDBText1;  // SEQUENCIAL_TITULO_PAGAR
  platform::report::DataField& QRDBText2;  // NUMERO_TITULO
  platform::report::DataField& QRDBText3;  // CODIGO_FORNECEDOR
  platform::report::DataField& QRDBText4;  // RAZAO_SOCIAL
  platform::report::DataField& QRDBText5;  // OBSERVACAO
};

}  // namespace kelto
