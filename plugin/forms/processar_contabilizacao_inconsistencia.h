// TF_ProcessarContabilizacaoInconsistencia: the list of the accounting inconsistencies the
// database recorded (KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO), with its printed report.
#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "plugin/forms/form_bases.h"

namespace kelto {

// A TF_Single_Form5 window. Creating it reads the company name (GetNomeEmpresa of
// GetEmpresaAtual) and the period (the server date, " a ", the server date) on
// "Data_Base"; it throws what those reads throw. Q_Inconsistencia is set up but not opened.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(platform::ui::Component* owner);

  platform::db::Query Q_Inconsistencia;
  platform::ui::TDBGrid DBGrid1;
  platform::ui::TSpeedButton B_Imprime;
  platform::report::Report Relatorio;
  platform::report::Label& pplbEmpresa;
  platform::report::Label& pplbPeriodo;

  const std::string& Empresa() const { return empresa_; }
  const std::string& Periodo() const { return periodo_; }

  // Gives pplbEmpresa and pplbPeriodo their texts and sends the report to the printer: the
  // printer dialog of the application's frontend says where (a print-server queue, a file,
  // or the preview); a cancelled dialog prints nothing.
  void B_ImprimeClick();

 private:
  std::string empresa_;
  std::string periodo_;
};

}  // namespace kelto
