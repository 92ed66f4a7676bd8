// The Bradesco CNAB240 and Banco do Brasil remittances of their fixture batches
// (cnab240_variantes_fixture.h), compared byte by byte with the files worked out by hand
// from the layouts' record tables (tests/golden/bradescocnab240/remessa_bradesco.REM and
// tests/golden/brasil/remessa_brasil.REM, each with its worksheet), and what the run leaves
// once the file passes its check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/remessa.h"
#include "tests/plugin/remittance/cnab240_variantes_run.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::cnab240_variantes;
using fixture::Caso;

// Every test owns its Envio, built from the case and engine in its parameter, so the fixture batch
// is inserted and the library attached before the test body starts. The body then sends once and
// inspects the file, messages and tables left behind.
class Cnab240VariantesGoldenTest : public fixture::EnvioTest<Caso> {
 protected:
  fixture::Envio envio_{Parametro(), std::get<1>(GetParam())};
};
using fixture::kBradesco;
using fixture::kBrasil;

// Cuts at each CR LF and drops it. Text after the last CR LF still counts as a record, while a
// final CR LF adds no empty one, so a file with and one without that ending give the same list.
// Equality therefore has to be judged on the raw bytes, not on these records.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      records.push_back(bytes.substr(start));
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

// One line per differing record: its number, the first differing column and both records
// from there.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> want = Records(expected);
  const std::vector<std::string> have = Records(got);
  std::string out;
  for (std::size_t n = 0; n < std::max(want.size(), have.size()); ++n) {
    const std::string a = n < want.size() ? want[n] : "(missing)";
    const std::string b = n < have.size() ? have[n] : "(missing)";
    if (a == b) continue;
    // The scan stops at the end of the shorter record, so substr(i) stays valid and is empty where
    // one record is a prefix of the other. "ABC" against "ABD" stops at i = 2, reported as column
    // 3.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    out += "\n  line " + std::to_string(n + 1) + ", column " + std::to_string(i + 1) + ":\n    expected \"" +
           a.substr(i) + "\"\n    got      \"" + b.substr(i) + "\"";
  }
  return out;
}

TEST_P(Cnab240VariantesGoldenTest, WritesTheFileWorkedOutByHandFromTheLayoutTables) {
  const std::string expected =
      kelto::testing::ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / Parametro().golden);
  // A record is 240 characters plus CR LF, 242 bytes: 34 records make 8228 for Bradesco and 28
  // make 6776 for Banco do Brasil. Checking the size first keeps a bad golden file from looking
  // like a wrong layout.
  ASSERT_EQ(expected.size(), Parametro().linhas * 242) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(envio_.SendBatch()) << envio_.Shown();

  ASSERT_TRUE(std::filesystem::exists(envio_.Caminho())) << envio_.Caminho() << envio_.Shown();
  const std::string got = kelto::testing::ReadBytes(envio_.Caminho());
  // Compared through a bool so that a failure prints only the differing records, not both whole
  // files.
  EXPECT_TRUE(got == expected) << "the file differs from the one worked out by hand:" << Differences(expected, got);
}

TEST_P(Cnab240VariantesGoldenTest, MarksTheBatchSentAndRaisesOnlyItsAccountsCounter) {
  ASSERT_NO_THROW(envio_.SendBatch()) << envio_.Shown();

  ASSERT_THAT(envio_.ui_.Messages(), ::testing::SizeIs(1)) << envio_.Shown();
  EXPECT_EQ(envio_.ui_.Messages()[0].text, "Arquivo " + envio_.Caminho() + " gerado !");
  const std::string pagamento = std::to_string(Parametro().pagamento);
  EXPECT_EQ(envio_.Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + pagamento)
                .AsText(),
            "E");
  EXPECT_EQ(envio_.Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + pagamento)
                .AsText(),
            fixture::kNomeArquivo);
  // Counters before the run: 21 holds 5, 22 holds 2, 23 holds 9, 24 holds 3.
  const std::int64_t antes = Parametro().conta == fixture::kContaBradesco ? 9 : 3;
  // The send uses up one number of the batch's own account: 9 becomes 10 for Bradesco, 3 becomes 4
  // for Banco do Brasil.
  EXPECT_EQ(envio_.Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = " + std::to_string(Parametro().conta))
                .AsInteger(),
            antes + 1);
  // Neither case pays from account 21, so a counter update that lost its account filter would
  // change this 5.
  EXPECT_EQ(envio_.Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = 21")
                .AsInteger(),
            5);
}

INSTANTIATE_TEST_SUITE_P(Leiautes, Cnab240VariantesGoldenTest,
                         ::testing::Combine(::testing::Values(kBradesco, kBrasil), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Caso>([](const Caso& caso) { return std::string(caso.leiaute); }));

}  // namespace
}  // namespace kelto::remessa

namespace kelto::remessa {
namespace {

// Neither layout checks the suppliers' documents, even with "validar_cnpj_cpf" on: a
// supplier whose CNPJ fails its check digits is paid.
class DocumentosTest : public fixture::EnvioTest<Caso> {
 protected:
  fixture::Envio envio_{Parametro(), std::get<1>(GetParam())};
};

TEST_P(DocumentosTest, AnInvalidCnpjDoesNotStopTheFile) {
  // Turns the document check on before the send; with it off, a generated file would not show that
  // the layout ignores the setting.
  fixture::Executar(*envio_.db_, "INSERT INTO kelto.config_kelto (validar_cnpj_cpf) VALUES (1)");
  // The first twelve digits call for check digits 14: the weighted sums are 186 and 161, with
  // remainders 10 and 7 by 11, giving 11 - 10 = 1 and 11 - 7 = 4. The 15 stored here is wrong in
  // its last digit only.
  fixture::Executar(*envio_.db_, "UPDATE kelto_mat.fornecedor SET cgc = '45.678.123/0001-15' WHERE codigo_fornecedor = 502");

  ASSERT_NO_THROW(envio_.SendBatch()) << envio_.Shown();

  ASSERT_THAT(envio_.ui_.Messages(), ::testing::SizeIs(1)) << envio_.Shown();
  EXPECT_EQ(envio_.ui_.Messages()[0].text, "Arquivo " + envio_.Caminho() + " gerado !");
}

INSTANTIATE_TEST_SUITE_P(Leiautes, DocumentosTest,
                         ::testing::Combine(::testing::Values(kBradesco, kBrasil), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Caso>([](const Caso& caso) { return std::string(caso.leiaute); }));

}  // namespace
}  // namespace kelto::remessa
