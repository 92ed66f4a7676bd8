// The accounting-inconsistency list: its query, grid and printed report.
#include "plugin/forms/processar_contabilizacao_inconsistencia.h"

#include "platform/report/pdf_renderer.h"
#include "platform/sys/date_format.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {

using platform::report::Placement;

// Initialization follows the declaration order in the class: Relatorio must stay declared before
// pplbEmpresa and pplbPeriodo, which are references to labels made inside its page header.
// Data_Base() throws when there is no connection, so the window cannot be created before the
// library has one.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(platform::ui::Component* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia"),
      Q_Inconsistencia(Data_Base()),
      DBGrid1(this, "DBGrid1"),
      B_Imprime(this, "B_Imprime", "&Imprime"),
      Relatorio(this, "Relatorio"),
      pplbEmpresa(Relatorio.PageHeader().AddLabel("pplbEmpresa", "", Placement{.line = 0, .left = 0, .width = 80})),
      pplbPeriodo(Relatorio.PageHeader().AddLabel("pplbPeriodo", "", Placement{.line = 1, .left = 0, .width = 80})) {
  SetCaption("Inconsistências de Contabilização");
  B_Imprime.SetParent(&ToolBar1);
  B_Imprime.OnClick = [this] { B_ImprimeClick(); };

  // Grid and report share this one query, so both show the same rows in the same order, by origin
  // and then document.
  Q_Inconsistencia.SQL().Add("SELECT ORIGEM, DOCUMENTO, MENSAGEM");
  Q_Inconsistencia.SQL().Add("  FROM KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO");
  Q_Inconsistencia.SQL().Add(" ORDER BY ORIGEM, DOCUMENTO");
  DBGrid1.SetDataSet(&Q_Inconsistencia);
  DBGrid1.Columns() = {{"ORIGEM", "Origem", {}, true}, {"DOCUMENTO", "Documento", {}, true},
                       {"MENSAGEM", "Inconsistência", {}, true}};

  Relatorio.SetReportTitle("Inconsistências de Contabilização");
  Relatorio.SetDataSet(&Q_Inconsistencia);
  // With no inconsistencies in the query nothing is printed, not even a page with headings only.
  Relatorio.SetPrintIfEmpty(false);
  Relatorio.PageHeader().AddRule("ppLine1", Placement{.line = 2});
  // The headings and the detail fields below repeat the same positions and must be changed
  // together. The columns fill the 80 of the page header labels with a gap of one between them: 0
  // to 19, 21 to 35 and 37 to 79.
  Relatorio.ColumnHeader().AddLabel("ppLabelOrigem", "Origem", Placement{.line = 0, .left = 0, .width = 20});
  Relatorio.ColumnHeader().AddLabel("ppLabelDocumento", "Documento", Placement{.line = 0, .left = 21, .width = 15});
  Relatorio.ColumnHeader().AddLabel("ppLabelMensagem", "Inconsistência", Placement{.line = 0, .left = 37, .width = 43});
  Relatorio.Detail().AddDataField("ppDBTextOrigem", "ORIGEM", Placement{.line = 0, .left = 0, .width = 20});
  Relatorio.Detail().AddDataField("ppDBTextDocumento", "DOCUMENTO", Placement{.line = 0, .left = 21, .width = 15});
  Relatorio.Detail().AddDataField("ppDBTextMensagem", "MENSAGEM", Placement{.line = 0, .left = 37, .width = 43});

  // Company and period are read once, here, so a company change while the window is open does not
  // alter the printed heading.
  empresa_ = GetNomeEmpresa(GetEmpresaAtual());
  // The server date is read a single time, so both ends of the period agree even when midnight
  // passes.
  const std::string hoje = platform::sys::DateToStr(GetDataServidor());
  periodo_ = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  // Both labels were created with empty text, so they must be filled before the report is printed.
  pplbEmpresa.SetCaption(empresa_);
  pplbPeriodo.SetCaption(periodo_);
  platform::report::PrintReport(Relatorio, OwningApplication());
}

}  // namespace kelto
