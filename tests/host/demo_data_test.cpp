// The demo data as keltohost's init leaves it: the account's folders under the database
// directory, created once, and batch 1 opening in the payment window with every item of
// a CNAB240 file, whose documents and barcodes hold up to their check digits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/ui/check_cgc.h"
#include "platform/ui/check_cpf.h"
#include "tests/host/payment_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/host_test_database.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using platform::db::Query;
using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;
using testing::OpenItems;
using testing::SeekItem;

// Creates the demo data in a fresh database for each test and reads it back through the payment
// window's queries and direct SQL. OpenItems opens the window's item query and SeekItem moves it
// to one item, after which field reads refer to that item, so the seek must come first. Check
// digits and barcode parts are worked out again here with separate arithmetic and compared with
// the stored fields. The folder test stands apart, on its own SQLite database, because it passes a
// relative directory.
class DemoDataTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    // True means the data was created by this call, false that it was already there, so this also
    // shows that the test began without it.
    ASSERT_TRUE(CreateDemoData(*db_, dir_.path()));
  }

  TempDirectory dir_;
  kelto::testing::HostTestDatabase database_{GetParam()};
  // Members are built in the order declared, so database_ exists when its connection is taken, and
  // the connection is destroyed before it.
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
};

// A table name cannot be bound as a parameter, so it is joined into the SQL; callers pass fixed
// names.
std::int64_t Count(platform::db::Connection& db, const std::string& table) {
  return SelectValue(db, "SELECT COUNT(*) FROM " + table).AsInteger();
}

TEST(DemoDataFolders, AbsoluteWithTheirSeparatorAndCreatedFromARelativeDirectory) {
  TempDirectory dir;
  auto db = platform::db::OpenSqlite(dir.path());
  CreateSchema(*db);
  // A relative path depends on the working directory of the process that reads it, so the stored
  // folders must be absolute for a later run started elsewhere.
  ASSERT_TRUE(CreateDemoData(*db, fs::relative(dir.path())));
  auto window = CreatePaymentWindow(*db, nullptr, 1);
  for (const char* column : {"DIRETORIO_ARQUIVO_REMESSA", "DIRETORIO_ARQUIVO_RETORNO"}) {
    const std::string stored = window->Q_Parametro.FieldByName(column).AsString();
    // An ASSERT, as back() on an empty string is undefined.
    ASSERT_FALSE(stored.empty()) << column;
    EXPECT_EQ(stored.back(), '/') << column << ": the run appends the file name to it";
    // With its trailing slash the path has an empty last part, so parent_path drops just the
    // slash: "/x/remessa/" becomes "/x/remessa".
    const fs::path folder = fs::path(stored).parent_path();
    EXPECT_TRUE(folder.is_absolute()) << stored;
    EXPECT_TRUE(fs::is_directory(folder)) << stored;
    const char* name = std::string(column).ends_with("REMESSA") ? "remessa" : "retorno";
    // Both sides are resolved first, since the same folder can be spelled through a symbolic link
    // or "..".
    EXPECT_EQ(fs::weakly_canonical(folder), fs::weakly_canonical(dir.path() / name)) << stored;
  }
}

TEST_P(DemoDataTest, SecondCallChangesNothing) {
  const char* tables[] = {"kelto_fis.empresa", "kelto_mat.fornecedor", "kelto_fin.titulo_pagar",
                          "kelto_fin.item_pagamento_eletronico", "kelto_fin.item_pagamento_transferencia",
                          "kelto_fin.pagamento_eletronico", "kelto_fin.conta_corrente"};
  std::vector<std::int64_t> before;
  for (const char* table : tables) before.push_back(Count(*db_, table));
  EXPECT_FALSE(CreateDemoData(*db_, dir_.path()));
  // A second insertion would show as a higher count in one of these tables.
  for (std::size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(Count(*db_, tables[i]), before[i]) << tables[i];
}

TEST_P(DemoDataTest, BatchOneOpensWithEveryKindOfItem) {
  auto window = CreatePaymentWindow(*db_, nullptr, 1);
  EXPECT_EQ(window->Q_Pagamento.FieldByName("CODIGO_BANCO").AsInteger(), 1);
  EXPECT_EQ(window->Q_Pagamento.FieldByName("LEIAUTE_PAGFOR").AsString(), "CNAB 240");
  EXPECT_EQ(window->Q_Pagamento.FieldByName("DATA_PAGAMENTO_ARQUIVO").AsString(), "20261215");
  EXPECT_EQ(RemittanceLayoutOfBank(*db_, 1), "CNAB240");
  ASSERT_EQ(window->Q_Parametro.RecordCount(), 1);
  EXPECT_FALSE(window->Q_Parametro.FieldByName("VERSAO_LEIAUTE_ARQUIVO_PAGFOR").AsString().empty());
  EXPECT_FALSE(window->Q_Parametro.FieldByName("DENSIDADE_GRAVACAO_PAGFOR").AsString().empty());

  struct Item {
    const char* tipo;
    std::int64_t numero;
    const char* modalidade;
    const char* finalidade;
    double valor;
  };
  // Numbers start again for each type, so D 1 and T 1 are different items and both parts are
  // needed to find one. The nine amounts add up to 66654.22, the total checked on each row below.
  const Item expected[] = {
      {"D", 1, "01", "20", 12480.00},  // credit in account
      {"D", 2, "41", "20", 3750.00},   // TED to a savings account
      {"D", 3, "31", "20", 1850.00},   // boleto with its value in the barcode
      {"D", 4, "31", "20", 742.90},    // boleto without
      {"D", 5, "11", "22", 318.45},    // bill with barcode
      {"D", 6, "16", "22", 4215.37},   // DARF
      {"D", 7, "17", "22", 9860.00},   // GPS
      {"D", 8, "18", "22", 8437.50},   // DARF Simples
      {"T", 1, "01", "20", 25000.00},  // transfer to the payroll account
  };
  Query& items = OpenItems(*window);
  // The loop looks up just the expected items; this count is what catches an extra one.
  ASSERT_EQ(items.RecordCount(), static_cast<int>(std::size(expected)));
  for (const Item& item : expected) {
    const std::string which = std::string(item.tipo) + std::to_string(item.numero);
    ASSERT_TRUE(SeekItem(items, item.tipo, item.numero)) << which;
    EXPECT_EQ(items.FieldByName("MODALIDADE_PAGAMENTO").AsString(), item.modalidade) << which;
    EXPECT_EQ(items.FieldByName("FINALIDADE_DOC").AsString(), item.finalidade) << which;
    EXPECT_NEAR(items.FieldByName("VALOR_BRUTO").AsFloat(), item.valor, 1e-9) << which;
    EXPECT_EQ(items.FieldByName("VALOR_MORA").AsFloat(), 0.0) << which << ": paid on or before its due date";
    // The count and the total belong to the whole batch and are repeated on every item row.
    EXPECT_EQ(items.FieldByName("QTD_PAGAMENTOS").AsInteger(), 9);
    EXPECT_NEAR(items.FieldByName("VALOR_TOTAL").AsFloat(), 66654.22, 1e-6);
  }

  Query& lotes = window->Q_Lote;
  // The query is opened for one payment, so its parameter has to be set before Open.
  lotes.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(1);
  lotes.Open();
  std::vector<std::string> batches;
  for (lotes.First(); !lotes.Eof(); lotes.Next()) {
    batches.push_back(lotes.FieldByName("FINALIDADE_DOC").AsString() + "/" +
                      lotes.FieldByName("MODALIDADE_PAGAMENTO").AsString());
  }
  // Nine items make seven groups by purpose and modality: D1 and T1 share 20/01, D3 and D4 share
  // 20/31. The order, by purpose and then modality, is checked too.
  EXPECT_EQ(batches, (std::vector<std::string>{"20/01", "20/31", "20/41", "22/11", "22/16", "22/17", "22/18"}));
}

TEST_P(DemoDataTest, DocumentsPassTheirCheckDigits) {
  Query q(*db_,
          "SELECT tipo_pessoa, cgc FROM kelto_mat.fornecedor "
          "UNION ALL SELECT tipo_pessoa, cgc FROM kelto_fis.empresa");
  q.Open();
  // Without a minimum, an empty result would skip the loop and pass. UNION ALL keeps equal rows,
  // so suppliers and companies are all counted.
  ASSERT_GE(q.RecordCount(), 8);
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string documento = q.FieldByName("cgc").AsString();
    if (q.FieldByName("tipo_pessoa").AsString() == "F") {
      platform::ui::TCheckCPF cpf;
      cpf.SetDocumento(documento);
      EXPECT_TRUE(cpf.Valid()) << documento;
      // Documents are stored with punctuation: a CPF is 11 digits and 3 signs.
      EXPECT_EQ(documento.size(), 14u) << documento;
    } else {
      platform::ui::TCheckCGC cnpj;
      cnpj.SetDocumento(documento);
      EXPECT_TRUE(cnpj.Valid()) << documento;
      // A CNPJ is 14 digits and 4 signs.
      EXPECT_EQ(documento.size(), 18u) << documento;
    }
  }
}

// Check digit of a boleto's barcode from its other 43 digits: weights 2 to 9 from the
// right, 11 minus the remainder of 11, and 1 in place of 0, 10 and 11.
int BoletoCheckDigit(const std::string& digits43) {
  int sum = 0;
  int weight = 2;
  for (auto it = digits43.rbegin(); it != digits43.rend(); ++it) {
    sum += (*it - '0') * weight;
    // Eight digits use up the weights 2 to 9, so the ninth from the right gets 2 again.
    weight = weight == 9 ? 2 : weight + 1;
  }
  // A sum of 25 leaves 3 and gives 8. A sum of 22 leaves 0 and gives 11, a sum of 23 leaves 1 and
  // gives 10; both of these become 1.
  const int digit = 11 - sum % 11;
  return digit == 0 || digit >= 10 ? 1 : digit;
}

// Check digit of modulo 10: weights 2 and 1 alternating from the right, the digits of
// each product added, 10 minus the remainder of 10 (0 for 10).
int Modulo10(const std::string& digits) {
  int sum = 0;
  int weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int product = (*it - '0') * weight;
    // A product is at most 18, so its tens and units are all there is to add: 9 times 2 counts as
    // 1 + 8.
    sum += product / 10 + product % 10;
    // Turns 2 into 1 and 1 into 2.
    weight = 3 - weight;
  }
  // For "26", 6 times 2 is 12 and counts 3, 2 times 1 counts 2; the sum 5 gives digit 5. The outer
  // remainder turns the 10 of a sum ending in 0 into 0.
  return (10 - sum % 10) % 10;
}

// Strips the punctuation of a typed line so that its digits can be taken by position.
std::string OnlyDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

TEST_P(DemoDataTest, BoletoBarcodesAgreeWithTheirFieldsDueDatesAndTypedLines) {
  auto window = CreatePaymentWindow(*db_, nullptr, 1);
  Query& items = OpenItems(*window);
  for (std::int64_t numero : {3, 4}) {
    ASSERT_TRUE(SeekItem(items, "D", numero));
    const std::string which = "boleto " + std::to_string(numero);
    const std::string barra = items.FieldByName("CODIGO_BARRA_BOLETO").AsString();
    // The positions used below rely on this length, so a wrong one ends the test here.
    ASSERT_EQ(barra.size(), 44u) << which;
    // bank, currency 9, check digit, due-date factor, value in cents, free field
    char value[16];
    // Adding 0.5 before the cast rounds to the nearest cent, where the cast alone could lose one
    // to binary fractions. 1850.00 becomes 0000185000.
    std::snprintf(value, sizeof value, "%010lld",
                  static_cast<long long>(items.FieldByName("VALOR_DOCUMENTO").AsFloat() * 100 + 0.5));
    const std::string campos = items.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString() + "9" +
                               items.FieldByName("DIGITO_CODIGO_BARRA").AsString() +
                               items.FieldByName("FATOR_VENCIMENTO").AsString() + value +
                               items.FieldByName("CAMPO_LIVRE").AsString();
    EXPECT_EQ(barra, campos) << which;
    // Position 4 holds the check digit itself, so it is cut out and the other 43 digits are
    // joined.
    EXPECT_EQ(barra[4] - '0', BoletoCheckDigit(barra.substr(0, 4) + barra.substr(5))) << which;
    // The factor counts days from 1000 on 22/02/2025.
    const double dias = items.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime() - platform::sys::EncodeDate(2025, 2, 22);
    // A boleto due on 04/03/2025 is ten days on and has factor 1010.
    EXPECT_EQ(items.FieldByName("FATOR_VENCIMENTO").AsInteger(), 1000 + static_cast<std::int64_t>(dias)) << which;
    // The typed line: three fields of the free field with their modulo-10 digits, the
    // barcode's check digit, factor and value.
    const std::string linha = OnlyDigits(items.FieldByName("LINHA_DIGITAVEL_BOLETO").AsString());
    ASSERT_EQ(linha.size(), 47u) << which;
    // Puts the line's digits back in barcode order: bank and currency (4), check digit (1), factor
    // and value (14), then the free field in parts of 5, 10 and 10, which makes 44. The digits at
    // 9, 20 and 31 are left out, as they exist in the typed line alone.
    EXPECT_EQ(linha.substr(0, 4) + linha.substr(32, 1) + linha.substr(33, 14) + linha.substr(4, 5) +
                  linha.substr(10, 10) + linha.substr(21, 10),
              barra)
        << which;
    // Each field's own digit comes right after it, at 9, 20 and 31. The first field has 9 digits
    // because it holds bank and currency with the first 5 of the free field.
    for (const auto& [start, length] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}}) {
      EXPECT_EQ(linha[start + length] - '0', Modulo10(linha.substr(start, length))) << which << " field at " << start;
    }
  }

  ASSERT_TRUE(SeekItem(items, "D", 5));
  const std::string conta = items.FieldByName("CODIGO_BARRA_BOLETO").AsString();
  ASSERT_EQ(conta.size(), 44u);
  EXPECT_EQ(conta.substr(0, 3), "836") << "utility bill, value checked by modulo 10";
  // In a bill the check digit is the fourth, not the fifth, and covers the 43 others.
  EXPECT_EQ(conta[3] - '0', Modulo10(conta.substr(0, 3) + conta.substr(4)));
  // The value is 11 digits in cents from position 4: 00000031845 is 318.45.
  EXPECT_NEAR(std::stod(conta.substr(4, 11)) / 100, items.FieldByName("VALOR_BRUTO").AsFloat(), 1e-9);
}


INSTANTIATE_TEST_SUITE_P(Engines, DemoDataTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
