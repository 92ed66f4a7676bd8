/*
 * Lays out and fills a character-grid report in which supplier headings, payments and subtotals
 * are all rows of one dataset, Linhas, told apart only by the columns they fill, so a single
 * detail band prints them. The constructor places the labels and fields, defines the dataset's
 * fields, has Carregar fill it and only then hands it to the report. Carregar reads the cheques in
 * order, opens and closes groups as the supplier changes, and sums in whole cents.
 */
#include "plugin/printing/rel_cheque_emitido.h"

#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/format.h"
#include "plugin/frame/data_base.h"

namespace kelto {

namespace {

using platform::db::FieldType;
using platform::report::Alignment;
using platform::report::Placement;

constexpr const char* kMascara = "###,###,##0.00";

// The columns of a line, left to right, with where they print.
struct Coluna {
  const char* campo;
  const char* titulo;
  Placement lugar;
};
// Each column starts one cell after the previous one ends (0 + 13, then 14), and the last ends at
// 120. The same entry gives the header label, the detail field and the field of Linhas, so a
// column is added or moved here alone.
const Coluna kColunas[] = {
    {"CONTA", "Cta. Contabil", {.line = 0, .left = 0, .width = 13, .alignment = Alignment::kRight}},
    {"TITULO", "No. Título", {.line = 0, .left = 14, .width = 12}},
    {"TITULO_BANCO", "No. Tit. Banco", {.line = 0, .left = 27, .width = 20}},
    {"DATA", "Data", {.line = 0, .left = 48, .width = 10}},
    {"CHEQUE", "Cheque", {.line = 0, .left = 59, .width = 10}},
    {"FAVORECIDO", "Favorecido", {.line = 0, .left = 70, .width = 34}},
    {"VALOR", "Valor", {.line = 0, .left = 105, .width = 15, .alignment = Alignment::kRight}},
};

}  // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(platform::ui::Component* owner, const std::vector<std::int64_t>& movimentos,
                                             const std::string& banco)
    : TF_Relatorio_Default(owner, "F_Rel_Cheque_Emitido"),
      QRLabel2(PageHeader().AddLabel("QRLabel2", "Banco: " + banco, {.line = 2, .left = 0, .width = 80})) {
  QRLabel1.SetCaption("Relação Cheques Emitidos");
  SetReportTitle(QRLabel1.Caption());
  for (const Coluna& c : kColunas) {
    ColumnHeader().AddLabel(std::string("T_") + c.campo, c.titulo, c.lugar);
    Detail().AddDataField(std::string("D_") + c.campo, c.campo, c.lugar);
  }
  // A group's heading: "Fornecedor" at the left and the supplier's name from the number's
  // column on, over the columns a payment line fills (a heading line fills none of them).
  Detail().AddDataField("D_GRUPO_ROTULO", "GRUPO_ROTULO", {.line = 0, .left = 0, .width = 13});
  // From 14, 90 cells end at 104, just short of VALOR at 105.
  Detail().AddDataField("D_GRUPO", "GRUPO", {.line = 0, .left = 14, .width = 90});
  ColumnHeader().AddRule("QRShape3", {.line = 1});
  Summary().AddRule("QRShape4", {.line = 0, .left = 105, .width = 15});
  platform::db::FieldDefList& defs = Linhas.FieldDefs();
  // Values are stored as text already formatted for print, so sums have to come from the query's
  // numbers, not from Linhas.
  for (const Coluna& c : kColunas) defs.Add(c.campo, FieldType::kText, 60);
  defs.Add("GRUPO_ROTULO", FieldType::kText, 13);
  defs.Add("GRUPO", FieldType::kText, 90);
  Linhas.SetCachedUpdates(true);
  // Carregar opens Linhas, so every field must be defined by now.
  Carregar(movimentos);
  SetDataSet(&Linhas);
}

// Linhas is a member of this class and is destroyed before the base report, which must not be left
// pointing at it.
TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido() { SetDataSet(nullptr); }

void TF_Rel_Cheque_Emitido::Carregar(const std::vector<std::int64_t>& movimentos) {
  Linhas.Open();
  // An empty list would make "IN ()", which is not valid SQL; Linhas stays open without rows and
  // no total label is added.
  if (movimentos.empty()) return;
  std::string lista;
  for (const std::int64_t m : movimentos) lista += (lista.empty() ? "" : ",") + std::to_string(m);
  // Keys are integers of the program's own, never a person's text.
  platform::db::Query q(Data_Base());
  // The loop below reads the result by position, 0 to 8, so both SELECTs must keep the same nine
  // columns in the same order.
  q.SQL().Add("SELECT movimento.documento, fornecedor.codigo_conta_contabil, fornecedor.razao_social razao_social_fornecedor,");
  q.SQL().Add("       titulo.codigo_fornecedor, movimento.nominal, pagamento.valor_liquido valor,");
  q.SQL().Add("       titulo.numero_titulo, titulo.numero_titulo_banco, movimento.data");
  q.SQL().Add("  FROM kelto_fin.movimento_bancario movimento");
  q.SQL().Add("  JOIN kelto_fin.pagamento_titulo pagamento");
  q.SQL().Add("    ON pagamento.sequencial_movimento_bancario = movimento.sequencial_movimento_bancario");
  q.SQL().Add("  JOIN kelto_fin.titulo_pagar titulo ON titulo.sequencial_titulo_pagar = pagamento.sequencial_titulo_pagar");
  q.SQL().Add("  LEFT JOIN kelto_mat.fornecedor fornecedor ON fornecedor.codigo_fornecedor = titulo.codigo_fornecedor");
  q.SQL().Add(" WHERE movimento.sequencial_movimento_bancario IN (" + lista + ")");
  // ALL keeps payments whose columns happen to be equal. The second half gives a cheque without a
  // payable one line, with its nominal standing in for the supplier's name, code 0 and the
  // movement's full value.
  q.SQL().Add("UNION ALL ");
  q.SQL().Add("SELECT movimento.documento, 0, movimento.nominal, 0, movimento.nominal, movimento.valor,");
  q.SQL().Add("       NULL, NULL, movimento.data");
  q.SQL().Add("  FROM kelto_fin.movimento_bancario movimento");
  q.SQL().Add(" WHERE movimento.sequencial_movimento_bancario IN (" + lista + ")");
  q.SQL().Add("   AND NOT EXISTS (SELECT 1 FROM kelto_fin.pagamento_titulo p");
  q.SQL().Add("                    WHERE p.sequencial_movimento_bancario = movimento.sequencial_movimento_bancario");
  q.SQL().Add("                      AND p.sequencial_titulo_pagar > 0)");
  // Positions count from 1: date, supplier code, document. With suppliers 5 and 8 on one day and 5
  // again on the next, supplier 5 gets two groups.
  q.SQL().Add("ORDER BY 9, 4, 1 ");
  q.Open();

  // Columns not named in the call are left unset, which is what makes a heading or subtotal row.
  const auto linha = [this](std::initializer_list<std::pair<const char*, std::string>> valores) {
    Linhas.Append();
    for (const auto& [campo, valor] : valores) Linhas.FieldByName(campo).SetAsString(valor);
    Linhas.Post();
  };
  std::int64_t centavos_grupo = 0;
  std::int64_t centavos_total = 0;
  std::string grupo;
  bool primeiro = true;
  // Reads the running sum by reference, so it must be called before that sum is reset for the next
  // group.
  const auto fecha_grupo = [&] {
    linha({{"VALOR", platform::sys::FormatFloat(kMascara, static_cast<double>(centavos_grupo) / 100.0)}});
  };
  for (q.First(); !q.Eof(); q.Next()) {
    // A new group whenever the supplier differs from the previous line's.
    const std::string fornecedor = q.Fields()[3].AsString() + "|" + q.Fields()[2].AsString();
    // The key joins code and name because cheques without a payable all share code 0 and differ
    // only by name.
    if (primeiro || fornecedor != grupo) {
      if (!primeiro) fecha_grupo();
      linha({{"GRUPO_ROTULO", "Fornecedor"}, {"GRUPO", q.Fields()[2].AsString()}});
      grupo = fornecedor;
      centavos_grupo = 0;
      primeiro = false;
    }
    const std::int64_t centavos = platform::sys::AmountInCents(q.Fields()[5].AsFloat());
    centavos_grupo += centavos;
    centavos_total += centavos;
    linha({{"CONTA", q.Fields()[1].AsString()},
           {"TITULO", q.Fields()[6].AsString()},
           {"TITULO_BANCO", q.Fields()[7].AsString()},
           {"DATA", q.Fields()[8].IsNull() ? std::string() : platform::sys::DateToStr(q.Fields()[8].AsDateTime())},
           {"CHEQUE", q.Fields()[0].AsString()},
           {"FAVORECIDO", q.Fields()[4].AsString()},
           {"VALOR", platform::sys::FormatFloat(kMascara, q.Fields()[5].AsFloat())}});
  }
  // No later supplier closes the last group; without rows no group was opened and there is nothing
  // to close.
  if (!primeiro) fecha_grupo();
  Summary().AddLabel("QRLabel_Total", platform::sys::FormatFloat(kMascara, static_cast<double>(centavos_total) / 100.0),
                     {.line = 1, .left = 105, .width = 15, .alignment = Alignment::kRight});
}

}  // namespace kelto
