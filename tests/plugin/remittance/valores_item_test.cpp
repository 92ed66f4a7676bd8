// The additions and deductions of a payment item that the Itau, HSBC and Citibank layouts
// write, in whole cents, one case per branch of the rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/valores_item.h"

namespace kelto::remessa {
namespace {

using platform::db::FieldType;
using platform::sys::DateTime;
using platform::sys::Variant;

DateTime Dez(int day) { return platform::sys::EncodeDate(2026, 12, day); }

struct Item {
  const char* tipo = "D";
  double dias_atraso = 0, despesas = 0, multa = 0, mora_diaria = 0, valor_mora = 0;
  double valor_bruto = 1000, desconto = 0, desconto_diario = 0, abatimento = 0;
  const char* tipo_desconto = "V";
  std::optional<int> data_desconto{}, vencimento_original{};
};

struct Case {
  const char* why;
  Item item;
  bool itau;              // the daily discount without a rebate also needs today before the due date
  std::int64_t acrescimos;  // cents
  std::int64_t deducoes;
};

// `i` as the one row of a dataset, paid on `pagamento` and written on `hoje` (December days).
ValoresItem Calcular(const Item& i, bool itau, int pagamento = 17, int hoje = 15) {
  platform::db::Dataset d;
  const std::pair<const char*, FieldType> campos[] = {
      {"TIPO", FieldType::kText},          {"DIAS_ATRASO", FieldType::kFloat},   {"DESPESAS", FieldType::kFloat},
      {"MULTA", FieldType::kFloat},        {"MORA_DIARIA", FieldType::kFloat},   {"VALOR_MORA", FieldType::kFloat},
      {"VALOR_BRUTO", FieldType::kFloat},  {"DESCONTO", FieldType::kFloat},      {"DESCONTO_DIARIO", FieldType::kFloat},
      {"ABATIMENTO", FieldType::kFloat},   {"TIPO_DESCONTO", FieldType::kText},  {"DATA_DESCONTO1", FieldType::kDate},
      {"DATA_VENCIMENTO_ORIGINAL", FieldType::kDate},
  };
  for (const auto& [nome, tipo] : campos) d.FieldDefs().Add(nome, tipo);
  d.CreateDataset();
  d.Append();
  const Variant valores[] = {
      Variant(i.tipo), Variant(i.dias_atraso), Variant(i.despesas), Variant(i.multa), Variant(i.mora_diaria),
      Variant(i.valor_mora), Variant(i.valor_bruto), Variant(i.desconto), Variant(i.desconto_diario),
      Variant(i.abatimento), Variant(i.tipo_desconto),
      i.data_desconto ? Variant(Dez(*i.data_desconto)) : Variant(),
      i.vencimento_original ? Variant(Dez(*i.vencimento_original)) : Variant(),
  };
  for (int k = 0; k < static_cast<int>(std::size(valores)); ++k) {
    if (!valores[k].IsNull()) d.Fields()[k].SetValue(valores[k]);
  }
  d.Post();
  return CalcularValoresItem(d, Dez(pagamento), Dez(hoje), itau);
}

TEST(ValoresItem, EachBranchOfTheAdditionsAndDeductions) {
  const Case cases[] = {
      {"not late: the charges alone", {.dias_atraso = 0, .despesas = 2, .multa = 5, .valor_mora = 1}, true, 200, 0},
      {"late with charges and a fine: charges + fine", {.dias_atraso = 3, .despesas = 2, .multa = 5, .mora_diaria = 1,
                                                         .valor_mora = 3}, true, 700, 0},
      {"late with charges, no fine, daily interest: charges + interest",
       {.dias_atraso = 3, .despesas = 2, .mora_diaria = 1, .valor_mora = 3}, true, 500, 0},
      {"late with charges, nothing else", {.dias_atraso = 3, .despesas = 2}, true, 200, 0},
      {"late without charges: fine + interest", {.dias_atraso = 3, .multa = 5, .mora_diaria = 1, .valor_mora = 3},
       true, 800, 0},
      {"a transfer has none", {.tipo = "T", .dias_atraso = 3, .despesas = 2, .abatimento = 4}, true, 0, 0},
      {"rebate and a discount still valid", {.desconto = 10, .abatimento = 4, .data_desconto = 17}, true, 0, 1400},
      {"rebate and a percentage discount", {.desconto = 2.5, .abatimento = 4, .tipo_desconto = "P",
                                            .data_desconto = 18}, true, 0, 2900},
      {"rebate, expired discount, daily discount for 5 days",
       {.desconto = 10, .desconto_diario = 0.5, .abatimento = 4, .data_desconto = 16, .vencimento_original = 20},
       true, 0, 650},
      {"no rebate: discount and daily discount", {.desconto = 10, .desconto_diario = 0.5, .data_desconto = 17,
                                                  .vencimento_original = 20}, true, 0, 1250},
      {"no rebate, due date before the payment: no daily discount",
       {.desconto_diario = 0.5, .vencimento_original = 16}, false, 0, 0},
      {"due on the payment date: two days from today", {.desconto_diario = 0.5, .vencimento_original = 17}, false, 0,
       100},
  };
  for (const Case& c : cases) {
    const ValoresItem v = Calcular(c.item, c.itau);
    EXPECT_EQ(v.acrescimos.valor, c.acrescimos) << c.why;
    EXPECT_EQ(v.deducoes.valor, c.deducoes) << c.why;
  }
}

// Written later than the due date yet paid on it (a file written after the fact): the daily
// discount would count negative days; it counts none, for HSBC and Citibank, which do not
// compare with today, as for Itau, which does.
TEST(ValoresItem, ADailyDiscountNeverTurnsIntoAnAddition) {
  // Paid on 10/12, the due date, but written on 15/12.
  for (const bool itau : {false, true}) {
    const ValoresItem v = Calcular({.desconto_diario = 0.5, .vencimento_original = 10}, itau, 10, 15);
    EXPECT_EQ(v.deducoes.valor, 0) << (itau ? "Itau" : "HSBC");
  }
}

}  // namespace
}  // namespace kelto::remessa
