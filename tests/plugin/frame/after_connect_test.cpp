// The set-up of a connection the library opens itself: the session's company comes from
// the "DEFAULT COMPANY" parameter line, 1 when it is absent or not a number.
#include <gtest/gtest.h>

#include "plugin/frame/data_module.h"
#include "plugin/frame/shared_operations.h"
#include "tests/plugin/frame/frame_test_support.h"

namespace kelto::testing {
namespace {

class AfterConnectTest : public HostDatabaseTest {};

TEST_F(AfterConnectTest, DefaultCompanyBecomesTheSessionsCompany) {
  struct Case {
    std::vector<std::string> params;
    std::int64_t want;
    const char* why;
  };
  const Case cases[] = {
      {{"USER NAME=FINANCEIRO", "DEFAULT COMPANY=7"}, 7, "the line's value"},
      {{"default company=5"}, 5, "the key in any case"},
      {{"DEFAULT COMPANY=sete"}, 1, "not a number"},
      {{}, 1, "no such line"},
  };
  for (const Case& c : cases) {
    TDataModule_Library* modulo = DataModule_Library();
    modulo->Database1.Params = c.params;
    modulo->Database1.AttachHandle(*db_);
    modulo->SetEmpresa(99);  // whatever was there before
    modulo->ConectarProprio(*db_);
    EXPECT_EQ(GetEmpresaAtual(), c.want) << c.why;
  }
}

}  // namespace
}  // namespace kelto::testing
