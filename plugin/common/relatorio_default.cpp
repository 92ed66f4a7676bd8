// The report base: its page header and footer, the logo fetched once, and the preview.
#include "plugin/common/relatorio_default.h"

#include "platform/report/pdf_renderer.h"
#include "platform/ui/application.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {

using platform::report::Alignment;
using platform::report::SystemData;

// The header and footer bands create these elements and the members only keep references to them,
// so the bands must exist first, which the Report base ensures by being built before the members.
// Positions are in character cells and fit the page width: QRLabel1 spans 30 + 90 = 120 and
// QRSysData2 spans 108 + 12 = 120, both equal to kLarguraPagina.
TF_Relatorio_Default::TF_Relatorio_Default(platform::ui::Component* owner, std::string name)
    : Report(owner, UniqueName(owner, name)),
      QRImage1(PageHeader().AddImage("QRImage1", {.line = 0, .left = 0, .width = 10})),
      QRLabel1(PageHeader().AddLabel("QRLabel1", "Título do Relatório",
                                     {.line = 0, .left = 30, .width = 90, .alignment = Alignment::kRight})),
      QRShape1(PageHeader().AddRule("QRShape1", {.line = 1})),
      QRShape2(PageFooter().AddRule("QRShape2", {.line = 0})),
      QRLabel4(PageFooter().AddLabel("QRLabel4", "KELTO - Sistemas Corporativos",
                                     {.line = 1, .left = 0, .width = 40})),
      QRLabel5(PageFooter().AddLabel("QRLabel5", "Emissão:", {.line = 1, .left = 76, .width = 8})),
      QRSysData1(PageFooter().AddSystemData("QRSysData1", SystemData::Data::kDate, {.line = 1, .left = 85, .width = 10})),
      QRLabel6(PageFooter().AddLabel("QRLabel6", "Página:", {.line = 1, .left = 100, .width = 7})),
      QRSysData2(PageFooter().AddSystemData("QRSysData2", SystemData::Data::kPageNumber,
                                            {.line = 1, .left = 108, .width = 12})) {
  SetPageWidth(kLarguraPagina);
  SetPageLength(kLinhasPagina);
  SetPrintIfEmpty(false);
  // Runs before the body of a derived constructor, so the title passed here is still the default
  // caption.
  SetReportTitle(QRLabel1.Caption());
  QRLabel1.SetFontSize(14);
}

void TF_Relatorio_Default::BeforePrint() {
  if (QRImage1.Enabled() && QRImage1.Tag() == 0) {
    // The tag is set before the fetch, so a missing logo or a failed fetch is not tried again on
    // later prints of this object. While QRImage1 is disabled the tag stays 0, and enabling it
    // later still loads the logo.
    QRImage1.SetTag(1);
    QRImage1.SetPicture(GetLogotipoEmpresa());  // null when there is none or it fails
  }
}

void TF_Relatorio_Default::Preview() { platform::report::PreviewReport(*this, platform::ui::GetApplication()); }

}  // namespace kelto

namespace kelto {

void TF_Relatorio_Default::SalvarPreview(const std::string& arquivo) { platform::report::SaveReport(*this, arquivo); }

bool TF_Relatorio_Default::Imprimir() { return platform::report::PrintReport(*this, platform::ui::GetApplication()); }

}  // namespace kelto
