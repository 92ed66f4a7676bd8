// Demo batches 2 (Bradesco CNAB240, at the company's Bradesco payments account) and 3 (Banco
// do Brasil, at the paying account): each opens in the payment window with an item of every
// modality family its layout writes, and the documents they name hold up to their check
// digits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/check_cgc.h"
#include "platform/ui/check_cpf.h"
#include "tests/host/payment_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/host_test_database.h"

namespace host {
namespace {

using Itens = std::set<std::pair<std::string, std::string>>;  // TIPO + item number, modality

class DemoBankBatchesTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    ASSERT_TRUE(CreateDemoData(*db_, dir_.path()));
  }

  // The batch's bank and its items as the payment window reads them.
  std::pair<std::int64_t, Itens> Batch(std::int64_t pagamento) {
    auto window = CreatePaymentWindow(*db_, nullptr, pagamento);
    platform::db::Query& items = testing::OpenItems(*window);
    Itens itens;
    for (items.First(); !items.Eof(); items.Next()) {
      itens.emplace(items.FieldByName("TIPO").AsString() + items.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO").AsString(),
                    items.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    }
    return {window->Q_Pagamento.FieldByName("CODIGO_BANCO").AsInteger(), itens};
  }

  platform::db::testing::TempDirectory dir_;
  kelto::testing::HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
};

TEST_P(DemoBankBatchesTest, EachOpensWithEveryModalityFamilyOfItsLayout) {
  // Credits, TED, PIX by key and by QR code, boleto, FGTS bill, DARF, GARE-SP.
  EXPECT_EQ(Batch(2), std::make_pair(std::int64_t{237}, Itens{{"D21", "01"}, {"D22", "41"}, {"D23", "45"},
                                                              {"D24", "47"}, {"D25", "31"}, {"D26", "11"},
                                                              {"D27", "16"}, {"D28", "22"}}));
  // Credit, DOC, boleto, FGTS bill, GPS, DARJ and a transfer.
  EXPECT_EQ(Batch(3), std::make_pair(std::int64_t{1}, Itens{{"D31", "01"}, {"D32", "03"}, {"D33", "31"},
                                                            {"D34", "11"}, {"D35", "17"}, {"D36", "21"},
                                                            {"T2", "01"}}));
}

TEST_P(DemoBankBatchesTest, FavouredDocumentsPassTheirCheckDigits) {
  platform::db::Query q(*db_,
                        "SELECT tipo_pessoa_favorecido, cnpj_cpf_favorecido FROM kelto_fin.titulo_pagar_modalidade "
                        "WHERE id_titulo_pagar_modalidade BETWEEN 21 AND 36 AND cnpj_cpf_favorecido IS NOT NULL");
  q.Open();
  ASSERT_GE(q.RecordCount(), 6);
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string documento = q.FieldByName("cnpj_cpf_favorecido").AsString();
    if (q.FieldByName("tipo_pessoa_favorecido").AsString() == "F") {
      platform::ui::TCheckCPF cpf;
      cpf.SetDocumento(documento);
      EXPECT_TRUE(cpf.Valid()) << documento;
    } else {
      platform::ui::TCheckCGC cnpj;
      cnpj.SetDocumento(documento);
      EXPECT_TRUE(cnpj.Valid()) << documento;
    }
  }
}


INSTANTIATE_TEST_SUITE_P(Engines, DemoBankBatchesTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
