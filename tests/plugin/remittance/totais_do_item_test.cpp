// The addition and discount totals of an item and its document value, as the Santander
// and Real layouts work them out, case by case from the steps of their rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/totais_do_item.h"
// After totais_do_item.h: its function TotaisDoItem hides the struct of that name.
#include "plugin/remittance/acrescimos_descontos.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;
using platform::db::FieldType;
using platform::sys::EncodeDate;

struct Item {
  const char* tipo = "D";
  double bruto = 1000.00;
  double despesas = 0, multa = 0, mora_diaria = 0, valor_mora = 0, abatimento = 0, desconto = 0,
         desconto_diario = 0;
  int dias_atraso = 0;
  const char* tipo_desconto = "V";
  int dia_desconto = 0;    // day of December 2026, 0 for none
  int dia_vencimento = 0;  // original due date, day of December 2026, 0 for none
};

// One item row as the item select gives it.
void Linha(Dataset& d, const Item& i) {
  for (const char* n : {"VALOR_BRUTO", "DESPESAS", "MULTA", "MORA_DIARIA", "VALOR_MORA", "ABATIMENTO", "DESCONTO",
                        "DESCONTO_DIARIO"}) {
    d.FieldDefs().Add(n, FieldType::kFloat);
  }
  d.FieldDefs().Add("TIPO", FieldType::kText, 1);
  d.FieldDefs().Add("TIPO_DESCONTO", FieldType::kText, 1);
  d.FieldDefs().Add("DIAS_ATRASO", FieldType::kInteger);
  d.FieldDefs().Add("DATA_DESCONTO1", FieldType::kDate);
  d.FieldDefs().Add("DATA_VENCIMENTO_ORIGINAL", FieldType::kDate);
  d.CreateDataset();
  d.Append();
  d.FieldByName("TIPO").SetAsString(i.tipo);
  d.FieldByName("TIPO_DESCONTO").SetAsString(i.tipo_desconto);
  d.FieldByName("VALOR_BRUTO").SetAsFloat(i.bruto);
  d.FieldByName("DESPESAS").SetAsFloat(i.despesas);
  d.FieldByName("MULTA").SetAsFloat(i.multa);
  d.FieldByName("MORA_DIARIA").SetAsFloat(i.mora_diaria);
  d.FieldByName("VALOR_MORA").SetAsFloat(i.valor_mora);
  d.FieldByName("ABATIMENTO").SetAsFloat(i.abatimento);
  d.FieldByName("DESCONTO").SetAsFloat(i.desconto);
  d.FieldByName("DESCONTO_DIARIO").SetAsFloat(i.desconto_diario);
  d.FieldByName("DIAS_ATRASO").SetAsInteger(i.dias_atraso);
  if (i.dia_desconto != 0) d.FieldByName("DATA_DESCONTO1").SetAsDateTime(EncodeDate(2026, 12, i.dia_desconto));
  if (i.dia_vencimento != 0) {
    d.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(EncodeDate(2026, 12, i.dia_vencimento));
  }
  d.Post();
}

TEST(TotaisDoItem, EachStepOfTheRule) {
  struct Case {
    const char* why;
    Item item;
    int hoje;  // day of December 2026; the batch is paid on the 17th
    std::int64_t acrescimos, descontos, valor_documento;  // cents, the same for both layouts
  };
  const std::vector<Case> cases = {
      {"expenses and a fine when late: the fine is the interest", {.despesas = 2, .multa = 1, .valor_mora = 0.3, .dias_atraso = 2},
       15, 300, 0, 99700},
      {"expenses, no fine but a daily interest", {.despesas = 2, .mora_diaria = 0.15, .valor_mora = 0.3, .dias_atraso = 2},
       15, 230, 0, 99770},
      {"no expenses, late: the fine is the fee and the interest is added",
       {.multa = 1, .valor_mora = 0.3, .dias_atraso = 2}, 15, 130, 0, 99870},
      {"a fine is no addition when not late", {.multa = 1, .valor_mora = 0.3}, 15, 0, 0, 100000},
      {"no rebate: a discount still in date becomes the rebate, then the daily discount",
       {.desconto = 5, .desconto_diario = 0.5, .dia_desconto = 17, .dia_vencimento = 17}, 15, 0, 600, 100600},
      {"a rebate and a discount in date: no daily discount",
       {.abatimento = 4, .desconto = 10, .desconto_diario = 0.5, .tipo_desconto = "P", .dia_desconto = 18,
        .dia_vencimento = 18},
       15, 0, 10400, 110400},
      {"a discount date before the payment counts for nothing", {.desconto = 5, .dia_desconto = 16}, 15, 0, 0, 100000},
      {"a transfer has no totals", {.tipo = "T", .despesas = 2, .abatimento = 4, .dias_atraso = 2}, 15, 0, 0, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Dataset d;
    Linha(d, c.item);
    const auto t = CalcularTotais(d, EncodeDate(2026, 12, 17), EncodeDate(2026, 12, c.hoje));
    EXPECT_EQ(t.acrescimos.valor, c.acrescimos);
    EXPECT_EQ(t.descontos.valor, c.descontos);
    EXPECT_EQ(t.valor_documento.valor, c.valor_documento);
  }
}

TEST(TotaisDoItem, NoDailyDiscountOnceTheOriginalDueDateHasPassed) {
  // Paid on the 17th, due on the 17th, today the 18th or the 20th: the days left are none, so
  // the discount never becomes an addition that lowers the document's value.
  for (const int hoje : {18, 20}) {
    Dataset d;
    Linha(d, {.desconto_diario = 0.5, .dia_vencimento = 17});
    const auto t = CalcularTotais(d, EncodeDate(2026, 12, 17), EncodeDate(2026, 12, hoje));
    EXPECT_EQ(t.descontos.valor, 0) << hoje;
    EXPECT_EQ(t.valor_documento.valor, 100000) << hoje;
  }
}

// The same for the layouts of one record per payment (Pag-For, Unibanco, Safra): two days left
// count, a due date passed counts none.
TEST(AcrescimosDescontos, DailyDiscountCountsOnlyTheDaysLeft) {
  const struct {
    int hoje;
    std::int64_t desconto;
  } cases[] = {{15, 100}, {17, 0}, {18, 0}, {20, 0}};
  for (const auto& c : cases) {
    Dataset d;
    Linha(d, {.desconto_diario = 0.5, .dia_vencimento = 17});
    const AcrescimoDesconto t = TotaisDoItem(d, EncodeDate(2026, 12, 17), EncodeDate(2026, 12, c.hoje));
    EXPECT_EQ(t.desconto.valor, c.desconto) << c.hoje;
    EXPECT_EQ(t.acrescimo.valor, 0) << c.hoje;
  }
}

}  // namespace
}  // namespace kelto::remessa
