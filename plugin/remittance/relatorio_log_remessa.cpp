// The inconsistency report of the remittance run: the log's rows joined to their titles and
// suppliers, under the company, payment date and batch the run writes in the header.
#include "plugin/remittance/relatorio_log_remessa.h"

#include "plugin/frame/data_base.h"

namespace kelto {
namespace {

using platform::report::Alignment;

constexpr const char* kTitulo = "Inconsistências Arquivo Remessa Pag-For";

// Both joins are outer: a row without a title (a transfer) or whose title has no supplier
// still prints.
constexpr const char* kSqlRelatorio[] = {
    "SELECT L.*, P.NUMERO_TITULO, F.RAZAO_SOCIAL",
    "  FROM KELTO_FIN.LOG_REMESSA_PAGFOR L",
    "  LEFT JOIN KELTO_FIN.TITULO_PAGAR P ON L.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR",
    "  LEFT JOIN KELTO_MAT.FORNECEDOR F ON P.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR",
};

// Columns, in character cells: the key, the title's number, the supplier's code and name,
// and the message, never cut, to the end of the line.
constexpr platform::report::Placement kChave{.left = 0, .width = 10, .alignment = Alignment::kRight};
constexpr platform::report::Placement kTituloColuna{.left = 12, .width = 15};
constexpr platform::report::Placement kCodigoFornecedor{.left = 29, .width = 8, .alignment = Alignment::kRight};
constexpr platform::report::Placement kRazaoSocial{.left = 38, .width = 35};
constexpr platform::report::Placement kObservacao{.left = 74, .width = 0};

platform::report::Placement OnLine(platform::report::Placement place, int line) {
  place.line = line;
  return place;
}

}  // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(platform::ui::Component* owner)
    : TF_Relatorio_Default(owner, "F_Relatorio_Log_Remessa_Pagfor"),
      Q_Relatorio(Data_Base()),
      QRLabel2(PageHeader().AddLabel("QRLabel2", "Empresa:", {.line = 2, .left = 0, .width = 100})),
      QRLabel3(PageHeader().AddLabel("QRLabel3", "Data Pagamento:", {.line = 3, .left = 0, .width = 50})),
      QRLabel11(PageHeader().AddLabel("QRLabel11", "Número Pagamento:", {.line = 3, .left = 50, .width = 50})),
      QRLabel7(ColumnHeader().AddLabel("QRLabel7", "Chave", OnLine(kChave, 1))),
      QRLabel8(ColumnHeader().AddLabel("QRLabel8", "Título", OnLine(kTituloColuna, 1))),
      QRLabel9(ColumnHeader().AddLabel("QRLabel9", "Fornecedor", {.line = 1, .left = 29, .width = 44})),
      QRLabel10(ColumnHeader().AddLabel("QRLabel10", "Observação", OnLine(kObservacao, 1))),
      QRShape3(ColumnHeader().AddRule("QRShape3", {.line = 2})),
      QRDBText1(Detail().AddDataField("QRDBText1", "SEQUENCIAL_TITULO_PAGAR", kChave)),
      QRDBText2(Detail().AddDataField("QRDBText2", "NUMERO_TITULO", kTituloColuna)),
      QRDBText3(Detail().AddDataField("QRDBText3", "CODIGO_FORNECEDOR", kCodigoFornecedor)),
      QRDBText4(Detail().AddDataField("QRDBText4", "RAZAO_SOCIAL", kRazaoSocial)),
      QRDBText5(Detail().AddDataField("QRDBText5", "OBSERVACAO", kObservacao)) {
  QRLabel1.SetCaption(kTitulo);
  SetReportTitle(kTitulo);
  for (const char* linha : kSqlRelatorio) Q_Relatorio.SQL().Add(linha);
  SetDataSet(&Q_Relatorio);
}

}  // namespace kelto
