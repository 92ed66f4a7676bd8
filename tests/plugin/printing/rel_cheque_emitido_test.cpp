// The list of issued cheques read back from its PDF: a group per run of lines of one
// supplier in the order of date, supplier and cheque, a subtotal under each group and the
// total; a cheque that pays no payable is listed under its nominal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "platform/sys/datetime.h"
#include "plugin/printing/rel_cheque_emitido.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/pdf_words.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {
namespace {

using platform::sys::EncodeDate;
using platform::sys::Variant;

std::vector<std::string> LinhasDoPdf(const std::filesystem::path& pdf) { return ReadPdfLines(pdf); }

class RelChequeEmitidoTest : public HostDatabaseTest {
 protected:
  RelChequeEmitidoTest() {
    host::CreateDemoData(*db_, dir_.path());
    Exec(*db_, "DELETE FROM kelto_fin.movimento_bancario");
    host::InsertRow(*db_, "kelto_mat.fornecedor",
                    {{"codigo_fornecedor", 801}, {"razao_social", "Alfa Insumos"}, {"codigo_conta_contabil", 2101}});
    host::InsertRow(*db_, "kelto_mat.fornecedor",
                    {{"codigo_fornecedor", 802}, {"razao_social", "Beta Serviços"}, {"codigo_conta_contabil", 2102}});
    struct Movimento {
      std::int64_t chave;
      const char* documento;
      const char* nominal;
      double valor;
      int dia;
    };
    // Ana's cheque (5 March) pays one payable of each supplier; Bruno's (6 March) pays none;
    // Papelaria's (7 March) pays Alfa again.
    const Movimento movimentos[] = {
        {9001, "503", "Papelaria Central Ltda", 7.50, 7}, {9002, "501", "Ana", 12.00, 5}, {9003, "502", "Bruno", 20.00, 6}};
    for (const Movimento& m : movimentos) {
      host::InsertRow(*db_, "kelto_fin.movimento_bancario",
                      {{"sequencial_movimento_bancario", m.chave}, {"sequencial_conta_corrente", 3},
                       {"codigo_empresa", 1}, {"codigo_especie_movimento", "CHE"}, {"documento", m.documento},
                       {"nominal", m.nominal}, {"valor", m.valor}, {"data", Variant(EncodeDate(2026, 3, m.dia))}});
    }
    struct Pagamento {
      std::int64_t chave, movimento, titulo, fornecedor;
      const char *numero, *numero_banco;
      double liquido;
    };
    const Pagamento pagamentos[] = {{1, 9002, 9101, 801, "NF 55", "-", 5.00},
                                    {2, 9002, 9102, 802, "NF 56", "23791.000", 7.00},
                                    {3, 9001, 9103, 801, "NF 57", "00457", 7.50}};
    for (const Pagamento& p : pagamentos) {
      host::InsertRow(*db_, "kelto_fin.titulo_pagar",
                      {{"sequencial_titulo_pagar", p.titulo}, {"codigo_empresa", 1}, {"codigo_fornecedor", p.fornecedor},
                       {"numero_titulo", p.numero}, {"numero_titulo_banco", p.numero_banco}});
      host::InsertRow(*db_, "kelto_fin.pagamento_titulo",
                      {{"sequencial_pagamento_titulo", p.chave}, {"sequencial_movimento_bancario", p.movimento},
                       {"sequencial_titulo_pagar", p.titulo}, {"valor_liquido", p.liquido}});
    }
    Sync();
  }

  TempDirectory dir_;
};

TEST_P(RelChequeEmitidoTest, GroupsBySupplierRunWithSubtotalsAndTotal) {
  TF_Rel_Cheque_Emitido relatorio(nullptr, {9001, 9002, 9003}, "Banco Bradesco S.A.");
  const std::filesystem::path pdf = dir_.path() / "relacao.pdf";
  relatorio.SalvarPreview(pdf.string());
  const std::vector<std::string> linhas = LinhasDoPdf(pdf);
  const std::vector<std::string> esperadas = {
      "Relação Cheques Emitidos",
      "Banco: Banco Bradesco S.A.",
      "Cta. Contabil No. Título No. Tit. Banco Data Cheque Favorecido Valor",
      "Fornecedor Alfa Insumos",
      "2101 NF 55 - 05/03/2026 501 Ana 5,00",
      "5,00",
      "Fornecedor Beta Serviços",
      "2102 NF 56 23791.000 05/03/2026 501 Ana 7,00",
      "7,00",
      "Fornecedor Bruno",
      "0 06/03/2026 502 Bruno 20,00",
      "20,00",
      "Fornecedor Alfa Insumos",  // Alfa again: not adjacent in the date order
      "2101 NF 57 00457 07/03/2026 503 Papelaria Central Ltda 7,50",
      "7,50",
      "39,50",
  };
  // Each expected line in this order, with only rules and the page footer between them.
  auto desde = linhas.begin();
  for (const std::string& esperada : esperadas) {
    const auto achada = std::find(desde, linhas.end(), esperada);
    ASSERT_NE(achada, linhas.end()) << "\"" << esperada << "\" not found in order; the PDF's lines:\n"
                                    << ::testing::PrintToString(linhas);
    EXPECT_EQ(achada, desde) << "\"" << esperada << "\" is not the line after the previous one";
    desde = achada + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, RelChequeEmitidoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
