// Each form's pages worked out by hand from its cell table and demo invoice 1:
//   company CNPJ 12.345.678/0001-95; customer 201 "Comercial Ipê Amarelo Ltda",
//   11.222.333/0001-81, "Rua das Palmeiras, 455", "Jardim América", 13015-000, Campinas, SP,
//   representative R07; invoice issued 15/12/2026, first boleto 1000, minimum boleto 500,00
//   with a fee of 3,50, collection note "DUPLICATA MERCANTIL", late-charge rate 0,0033;
//   title 1: 000123/1, due 14/01/2027, 1.234,56, discount 24,69 until 09/01/2027, 0,41 a day,
//            notes "000123", "PEDIDO 4471";
//   title 3: 000123/3, due 15/03/2027, 450,00, no discount, 0,15 a day, three notes.
// A text that ends at column C starts at C + 1 - its length.
#include <gtest/gtest.h>

#include "plugin/printing/boleto.h"
#include "tests/plugin/printing/boleto_test_support.h"

namespace kelto::testing {
namespace {

using platform::print::comp12;
using platform::print::comp17;
using platform::print::comp20;
using platform::print::negrito;

class BoletoFormsTest : public BoletoTest {
 protected:
  void ComNotas() { Exec(*db_, "UPDATE kelto.config_kelto SET codigo_cooperativa = 7"); }
};

TEST_P(BoletoFormsTest, BancoDoBrasil) {
  Imprimir(boletos::LeiauteBancoDoBrasil(), Arquivo("bb.txt"));
  const platform::print::Job& job = Trabalho();
  EXPECT_EQ(job.grid.columns, 82);
  EXPECT_EQ(job.grid.rows, 24);
  EXPECT_EQ(job.grid.pitch, platform::print::Pitch::kCpi12);
  ASSERT_EQ(job.pages.size(), 3u);
  CompararPagina(0, {
      {2, 67, "14/01/2027", negrito | comp12},
      {5, 2, "15/12/2026"},
      {5, 14, "000123/1"},
      {5, 38, "DM"},
      {5, 47, "N"},
      {5, 51, "15/12/2026"},
      {6, 73, "1.234,56"},  // 8 characters ending at 80
      {8, 2, "1.000"},      // the boleto number with its thousands separator
      {9, 2, "Permanencia por dia: R$ 0,41"},
      {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."},
      {11, 2, "CNPJ cedente : 12.345.678/0001-95"},
      {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {15, 6, "Comercial Ipê Amarelo Ltda, 11.222.333/0001-81"},
      {16, 6, "Rua das Palmeiras, 455 - Jardim América"},
      {17, 6, "13015-000 - Campinas"},
      {17, 74, "201/R07"},  // 7 characters ending at 80
  });
}

TEST_P(BoletoFormsTest, BradescoWithTheFeeOnlyBelowTheMinimum) {
  Imprimir(boletos::LeiauteBradesco(), Arquivo("bradesco.txt"));
  ASSERT_EQ(Trabalho().pages.size(), 3u);
  CompararPagina(0, {
      {1, 68, "14/01/2027", negrito | comp12},
      {2, 1, "Campinas"},
      {5, 1, "15/12/2026"},
      {5, 13, "000123/1"},
      {5, 43, "15/12/2026"},
      {6, 70, "1.234,56"},  // ends at 77
      {8, 1, "R$ 24,69"},
      {8, 23, "09/01/2027"},
      {8, 35, "R$ 0,41"},
      {10, 1, "1.000"},
      {11, 1, "CNPJ cedente: 12.345.678/0001-95"},
      {12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      // no row 13: 1.234,56 is not below the minimum of 500,00
      {14, 1, "DUPLICATA MERCANTIL"},
      {15, 5, "Comercial Ipê Amarelo Ltda - 11.222.333/0001-81"},
      {16, 5, "Rua das Palmeiras, 455 - Jardim América"},
      {17, 5, "13015-000 - Campinas - SP"},
      {17, 71, "201/R07"},  // ends at 77
  });
  CompararPagina(2, {
      {1, 68, "15/03/2027", negrito | comp12},
      {2, 1, "Campinas"},
      {5, 1, "15/12/2026"},
      {5, 13, "000123/3"},
      {5, 43, "15/12/2026"},
      {6, 72, "450,00"},
      {8, 1, "R$ 0,00"},
      // no discount date: the cell at row 8, column 23 stays blank
      {8, 35, "R$ 0,15"},
      {10, 1, "1.002"},
      {11, 1, "CNPJ cedente: 12.345.678/0001-95"},
      {12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {13, 1, "Taxa Adicional: 3,50"},  // 450,00 is below the minimum
      {14, 1, "DUPLICATA MERCANTIL"},
      {15, 5, "Comercial Ipê Amarelo Ltda - 11.222.333/0001-81"},
      {16, 5, "Rua das Palmeiras, 455 - Jardim América"},
      {17, 5, "13015-000 - Campinas - SP"},
      {17, 71, "201/R07"},
  });
}

TEST_P(BoletoFormsTest, CredinospWithTheInvoiceNotes) {
  ComNotas();
  Imprimir(boletos::LeiauteCredinosp(), Arquivo("credinosp.txt"));
  const platform::print::Job& job = Trabalho();
  EXPECT_EQ(job.grid.rows, 32);
  EXPECT_EQ(job.grid.lines_per_inch, 8);
  ASSERT_EQ(job.pages.size(), 3u);
  CompararPagina(0, {
      {3, 62, "14/01/2027", negrito | comp12},
      {7, 1, "15/12/2026"},
      {7, 13, "000123/1"},
      {7, 44, "15/12/2026", comp17},
      {9, 62, "1.234,56"},  // ends at 69
      {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", comp12},
      {13, 1, "DE 5% AO MES", comp12},
      {15, 1, "Nota Fiscal: 000123/PEDIDO 4471", comp20},
      {21, 3, "Comercial Ipê Amarelo Ltda - 11.222.333/0001-81", comp20},
      {22, 3, "Rua das Palmeiras, 455 - Jardim América", comp20},
      {23, 3, "13015-000 - Campinas - SP", comp20},
  });
}

TEST_P(BoletoFormsTest, RealWithoutNotesWhenNoCooperative) {
  // The demo's CODIGO_COOPERATIVA is empty: the note rows stay blank.
  Imprimir(boletos::LeiauteReal(), Arquivo("real.txt"));
  ASSERT_EQ(Trabalho().pages.size(), 3u);
  CompararPagina(0, {
      {2, 1, "Campinas"},
      {2, 68, "14/01/2027", negrito | comp12},
      {6, 1, "15/12/2026"},
      {6, 13, "000123/1"},
      {6, 47, "15/12/2026"},
      {7, 70, "1.234,56"},  // ends at 77
      {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
      {10, 1, "AO MES"},
      {15, 5, "Comercial Ipê Amarelo Ltda - 11.222.333/0001-81", comp20},
      {16, 5, "Rua das Palmeiras, 455 - Jardim América", comp20},
      {17, 5, "13015-000 - Campinas - SP", comp20},
  });
}

TEST_P(BoletoFormsTest, RealNoteOfThreeRowsAndALongNoteCut) {
  ComNotas();
  // Title 2 gets a note long enough to be cut: 13 + 200 characters, cut at 166.
  Exec(*db_, "DELETE FROM kelto_fin.titulo_receber_observacao WHERE sequencial_titulo_receber = 1002");
  Exec(*db_,
       "INSERT INTO kelto_fin.titulo_receber_observacao (sequencial_titulo_receber, sequencia, observacao2)"
       " VALUES (1002, 1, :p1)",
       {Variant(std::string(100, 'a') + std::string(100, 'b'))});
  Imprimir(boletos::LeiauteReal(), Arquivo("real.txt"));
  ASSERT_EQ(Trabalho().pages.size(), 3u);
  // "Nota Fiscal: " (13) + 42 a's fill characters 1-55; 58 a's and 53 b's fill 56-166.
  const auto& page2 = Trabalho().pages[1].cells;
  std::vector<std::string> notas;
  for (const auto& c : page2) {
    if (c.row == 12 || c.row == 13) notas.push_back(std::to_string(c.row) + ":" + c.text);
  }
  EXPECT_EQ(notas, (std::vector<std::string>{"12:Nota Fiscal: " + std::string(42, 'a'),
                                             "13:" + std::string(58, 'a') + std::string(53, 'b')}));
  const auto& page3 = Trabalho().pages[2].cells;
  bool achou = false;
  for (const auto& c : page3) {
    if (c.row == 12) {
      EXPECT_EQ(c.text, "Nota Fiscal: 000123/PEDIDO 4471/PEDIDO 4502");
      EXPECT_EQ(c.column, 1);
      achou = true;
    }
  }
  EXPECT_TRUE(achou);
}

TEST_P(BoletoFormsTest, PelvoraOnTheHostsGrid) {
  Imprimir(boletos::LeiautePelvora(), Arquivo("pelvora.txt"));
  const platform::print::Job& job = Trabalho();
  EXPECT_EQ(job.grid.columns, 82);  // the invoice-printing window's own grid
  EXPECT_EQ(job.grid.rows, 24);
  ASSERT_EQ(job.pages.size(), 3u);
  CompararPagina(0, {
      {2, 2, "Campinas"},
      {2, 62, "14/01/2027"},
      {6, 2, "15/12/2026"},
      {6, 14, "000123/1"},
      {6, 30, "DUPL."},
      {6, 39, "N"},
      {7, 64, "1.234,56"},  // 72 minus 8 characters
      {9, 36, "R$ 4,07"},   // 0,0033 x 1.234,56 = 4,074...
      {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
      {12, 2, "NAO EFETUAR DEPOSITOS"},
      {16, 9, "Comercial Ipê Amarelo Ltda, 11.222.333/0001-81"},
      {17, 9, "Rua das Palmeiras, 455 - Jardim América"},
      {18, 9, "13015-000 - Campinas"},
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, BoletoFormsTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
