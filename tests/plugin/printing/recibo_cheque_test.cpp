// The cheque receipts: the place-and-date line, which cheques the receipt query keeps, and
// the receipts window's print dialogs.
#include <gtest/gtest.h>

#include "host/host_database.h"
#include "platform/report/text_renderer.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/form_driver.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/printing/recibo_cheque.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {
namespace {

// The city comes out in upper case, accents included ("São Paulo" gives "SÃO PAULO"), and the day
// keeps its leading zero. Month 13 is still a number, so it gives an empty name and leaves two
// spaces between the words "de".
TEST(LinhaLocalData, CityDayMonthNameAndYear) {
  struct Caso {
    const char *cidade, *data, *esperada;
  };
  const Caso casos[] = {
      {"Recife", "05/03/2024", "RECIFE, 05 de MARÇO de 2024"},
      {"São Paulo", "31/12/2026", "SÃO PAULO, 31 de DEZEMBRO de 2026"},
      {"Recife", "05/13/2024", "RECIFE, 05 de  de 2024"},  // no such month: no name
  };
  for (const Caso& c : casos) EXPECT_EQ(LinhaLocalData(c.cidade, c.data), c.esperada) << c.data;
  // A month that is not a number throws, unlike the number 13 above, which only loses its name.
  EXPECT_THROW(LinhaLocalData("Recife", "05/xx/2024"), platform::Error);
}

// The demo's account 12345: Papelaria's cheque 5003 pays two invoices of supplier 103
// (bank 1, origin "F"); Associação's cheque 5005 pays nothing.
class ReciboChequeTest : public HostDatabaseTest {
 protected:
  ReciboChequeTest() {
    host::CreateDemoData(*db_, dir_.path());
    Sync();
  }

  // Builds a new receipt on each call, so a call made after an Exec is prepared against the
  // changed rows. An empty string means that no receipt came out.
  std::string Recibos(const std::vector<std::int64_t>& movimentos) {
    TF_Recibo_Cheque recibo(nullptr);
    recibo.Preparar(movimentos, 1);
    return platform::report::RenderText(recibo);
  }

  TempDirectory dir_;
};

TEST_P(ReciboChequeTest, ABankRequiredLeavesOutTheChequesWhosePayablesHaveNone) {
  const std::string ambos = Recibos({5003, 5005});
  EXPECT_NE(ambos.find("Papelaria Ação & Cia Ltda"), std::string::npos) << ambos;
  EXPECT_NE(ambos.find("Associação Comercial de Campinas"), std::string::npos) << ambos;

  Exec(*db_, "UPDATE kelto.config_kelto SET obrigatorio_banco_pagar = 1");
  EXPECT_NE(Recibos({5003, 5005}).find("Papelaria Ação & Cia Ltda"), std::string::npos) << "its payables have a bank";
  Exec(*db_, "UPDATE kelto_fin.titulo_pagar SET codigo_banco = NULL WHERE sequencial_titulo_pagar = 5101");
  // The cheque keeps its receipt while one of its payables still has a bank. With 5101 out, the
  // net amount is that of 5102 alone, 490,00.
  const std::string um = Recibos({5003});
  EXPECT_NE(um.find("LÍQUIDO............. R$       490,00"), std::string::npos) << "only NF 8830 is left: " << um;
  Exec(*db_, "UPDATE kelto_fin.titulo_pagar SET codigo_banco = NULL WHERE sequencial_titulo_pagar = 5102");
  // It pays payables, so the half of the cheques that pay none does not take it either.
  EXPECT_EQ(Recibos({5003}), "");
  EXPECT_EQ(Recibos({5005}).find("Papelaria"), std::string::npos);
  EXPECT_EQ(Recibos({}), "") << "no cheque, no statement with an empty list";
}

TEST_P(ReciboChequeTest, PreviewAsksOncePrintTwiceAndNoSelectedRowGivesNoReceipt) {
  platform::ui::ScriptedFrontend frontend;
  platform::ui::Application app{frontend};
  platform::ui::testing::ScopedApplication instalada{app};
  // The order by nominal fixes the row numbers that ClickRow relies on below; another order would
  // put a different cheque in row 1.
  platform::db::Query lista(*db_, "SELECT * FROM kelto_fin.movimento_bancario WHERE documento = '-' ORDER BY nominal");
  lista.Open();
  platform::ui::TDBGrid grade(nullptr, "DBGrid1");
  grade.SetMultiSelect(true);
  grade.SetDataSet(&lista);
  TF_Relatorio_Recibo janela(&app, lista, grade);
  platform::ui::FormDriver pessoa(janela);

  // The answer is queued before the click because the dialog opens while the click is being
  // handled.
  frontend.AnswerPrinterSetup(platform::ui::PrinterChoice{});
  pessoa.Click("B_Visualiza");  // nothing selected: no receipt
  EXPECT_EQ(frontend.PrinterSetups().size(), 1u);
  EXPECT_TRUE(frontend.Reports().empty());

  // The selection made here stays for both clicks that follow, on B_Visualiza and on B_Imprime.
  grade.ClickRow(1, platform::ui::kCtrl);  // Associação
  frontend.AnswerPrinterSetup(platform::ui::PrinterChoice{});
  pessoa.Click("B_Visualiza");
  EXPECT_EQ(frontend.PrinterSetups().size(), 2u);
  ASSERT_EQ(frontend.Reports().size(), 1u);
  EXPECT_NE(frontend.Reports()[0].text.find("TREZENTOS E CINQUENTA REAIS"), std::string::npos);

  // Printing asks twice, so two answers are queued. The frontend's counts add up over the whole
  // test: two setups so far and two more make 4, while the cancelled second dialog leaves the
  // reports at 1.
  frontend.AnswerPrinterSetup(platform::ui::PrinterChoice{});
  frontend.AnswerPrinterSetup(std::nullopt);  // the second dialog cancelled
  pessoa.Click("B_Imprime");
  EXPECT_EQ(frontend.PrinterSetups().size(), 4u);
  EXPECT_EQ(frontend.Reports().size(), 1u);
}

// Runs the TEST_P cases once for each entry of kEngines; the LinhaLocalData test is a plain TEST
// and stays outside it.
INSTANTIATE_TEST_SUITE_P(Engines, ReciboChequeTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
