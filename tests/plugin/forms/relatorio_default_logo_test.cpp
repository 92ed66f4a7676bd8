// TF_Relatorio_Default and the company logo: fetched from the database once per report
// object, however often it prints, and never when the picture is disabled.
#include "plugin/common/relatorio_default.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/report/text_renderer.h"
#include "tests/plugin/forms/forms_test_support.h"

namespace kelto {
namespace {

using ::testing::HasSubstr;
using platform::sys::Variant;

class LogoTest : public testing::FormsTest {
 protected:
  LogoTest() {
    testing::Exec(*db_, "UPDATE kelto_fis.empresa SET logotipo = :p1 WHERE codigo_empresa = 1", {"\x89PNG logo"});
    // Counts the logo reads: the logo's select is the only caller of the current company here.
    db_->RegisterFunction("KELTO.PKG_KELTO.GET_EMPRESA", 0, [this](const std::vector<Variant>&) {
      ++leituras_;
      return Variant(kEmpresa);
    });
    dados_.FieldDefs().Add("NOME", platform::db::FieldType::kText, 40);
    dados_.CreateDataset();
    dados_.Append();
    dados_.FieldByName("NOME").SetAsString("Fornecedor 1");
    dados_.Post();
  }

  int leituras_ = 0;
  platform::db::Dataset dados_;
};

TEST_P(LogoTest, TheLogoIsFetchedOncePerReportObject) {
  TF_Relatorio_Default relatorio(nullptr);
  relatorio.SetDataSet(&dados_);
  const std::string primeira = platform::report::RenderText(relatorio);
  const std::string segunda = platform::report::RenderText(relatorio);
  EXPECT_THAT(primeira, HasSubstr(std::string(platform::report::kPicturePlaceholder)));
  EXPECT_THAT(segunda, HasSubstr(std::string(platform::report::kPicturePlaceholder)));
  EXPECT_EQ(leituras_, 1);

  TF_Relatorio_Default outro(nullptr);  // another report object reads it again
  outro.SetDataSet(&dados_);
  platform::report::RenderText(outro);
  EXPECT_EQ(leituras_, 2);

  TF_Relatorio_Default sem_logo(nullptr);
  sem_logo.SetDataSet(&dados_);
  sem_logo.QRImage1.SetEnabled(false);
  platform::report::RenderText(sem_logo);
  EXPECT_EQ(leituras_, 2);
  EXPECT_EQ(sem_logo.QRImage1.Tag(), 0);
}

// The embedded engine only: it counts the calls of a function written in C++, which only the embedded engine takes.
INSTANTIATE_TEST_SUITE_P(Embedded, LogoTest, kelto::testing::kEmbeddedEngineOnly,
                         kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
