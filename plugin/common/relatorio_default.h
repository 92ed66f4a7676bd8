// TF_Relatorio_Default: the base of the library's printed reports. Its page header shows
// the company logo, the report's title and a rule; its page footer a rule, the system's
// name, the print date and the page number. A report with no record is not printed.
#pragma once

#include <string>

#include "platform/report/report.h"
#include "platform/ui/component.h"

namespace kelto {

class TF_Relatorio_Default : public platform::report::Report {
 public:
  static constexpr int kLarguraPagina = 120;  // character cells
  static constexpr int kLinhasPagina = 66;

  // Joins `owner` (may be null) under `name`, or `name` + "_1", "_2"... when the owner
  // already has a member of that name.
  explicit TF_Relatorio_Default(platform::ui::Component* owner,
                                std::string name = "F_Relatorio_Default");

  // Page header.
  platform::report::Image& QRImage1;  // the company logo, loaded when first printed
  platform::report::Label& QRLabel1;  // the title, right-aligned: "Título do Relatório"
  platform::report::Rule& QRShape1;
  // Page footer.
  platform::report::Rule& QRShape2;
  platform::report::Label& QRLabel4;  // "KELTO - Sistemas Corporativos"
  platform::report::Label& QRLabel5;  // "Emissão:"
  platform::report::SystemData& QRSysData1;  // the print date
  platform::report::Label& QRLabel6;  // "Página:"
  platform::report::SystemData& QRSysData2;  // the page number

  // Prints the report and shows it in a preview through the process's application object
  // (platform::ui::GetApplication()), captioned with ReportTitle(). Shows nothing when the
  // report does not print (no record). Throws what printing throws (a query that fails,
  // a field the dataset lacks) and what the application's frontend throws.
  void Preview();

  // Saves the preview to `arquivo`: a PDF unless the name ends in ".txt" (then its text).
  // Throws what printing throws and FileError when the file cannot be written.
  void SalvarPreview(const std::string& arquivo);

  // Sends the report to the printer: the printer dialog of the process's application says
  // where (a print-server queue, a file, or the preview). Returns false when the dialog is
  // cancelled or the report does not print. Throws what printing and sending throw.
  bool Imprimir();

 protected:
  // Loads the company logo into QRImage1 once per report: only when QRImage1 is enabled and
  // its tag is 0, and then sets the tag to 1. A logo that cannot be read leaves the image
  // empty; the report prints without it.
  void BeforePrint() override;
};

}  // namespace kelto
