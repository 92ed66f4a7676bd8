// The return run itself, through a parser of a made-up one-line format: which lines are
// matched with their items when keys repeat, are unknown or name items already confirmed,
// what the host's after-insert handler changes for the lines after it, how far the file is
// read, and when a column the parser fills is missing from the host's row.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/errors.h"
#include "plugin/returns/retorno.h"
#include "tests/plugin/returns/retorno_test_support.h"

namespace kelto::retorno::testing {
namespace {

using platform::db::Dataset;
using platform::db::DatasetState;

// Lines of the made-up format: "H" a header (passed over, not counted), "C" a line counted
// but not matched, "D" a detail whose key is at 2-9 and payee name at 10-39.
class LeiauteTeste : public LeiauteRetorno {
 public:
  explicit LeiauteTeste(const char* coluna_do_nome = "FORNECEDOR") : nome_(coluna_do_nome) {}

  void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno&) override {
    nome_.Resolver(janela.Q_Retorno);
    titulo_.Resolver(janela.Q_Retorno);
  }
  TipoLinha Classificar(const LinhaRetorno& linha) override {
    const std::string tipo = linha.Texto(1, 1);
    return tipo == "D" ? TipoLinha::kDetalhe : tipo == "C" ? TipoLinha::kContada : TipoLinha::kPassada;
  }
  const std::vector<std::string>& ConsultaItem() const override {
    static const std::vector<std::string> sql = {
        "select sequencial_titulo_pagar from kelto_fin.item_pagamento_eletronico",
        " where sequencial_item_pagamento = :sequencial",
        "   and (retorno <> 'O' or retorno is null)",
    };
    return sql;
  }
  std::string Chave(const LinhaRetorno& linha) const override { return linha.Texto(2, 8); }
  void Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) override {
    titulo_.Em(retorno).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
    nome_.Em(retorno).SetAsString(linha.Texto(10, 30));
  }
  void Situacao(Dataset& retorno, const LinhaRetorno&) override {
    retorno.FieldByName("SITUACAO").SetAsString("OK");
  }
  void Terminar(TF_Processar_Retorno& janela) override { janela.b_processa.SetEnabled(true); }

 private:
  ColunaRetorno nome_;
  ColunaRetorno titulo_{"NUMERO_TITULO"};
};

std::string Detalhe(const std::string& chave, const std::string& nome = "FORNECEDOR") {
  std::string linha = "D" + chave;
  linha.resize(9, ' ');
  return linha + nome;
}

class ProcessarRetornoTest : public ReturnTest {
 protected:
  void Carregar(const std::vector<std::string>& linhas, LeiauteRetorno& leiaute) {
    window_->Edit2.SetText(Write(linhas));
    ProcessarRetorno(*window_, leiaute);
  }
  // Writes `bytes` as they are, for line ends and bytes the text writer would not write.
  std::string WriteBytes(const std::string& bytes) {
    const std::string path = (dir_.path() / "bytes.ret").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // (ID, NUMERO_TITULO) of every loaded row, in order.
  std::vector<std::pair<std::int64_t, std::string>> Linhas() {
    std::vector<std::pair<std::int64_t, std::string>> linhas;
    for (Rows().First(); !Rows().Eof(); Rows().Next()) {
      linhas.emplace_back(Rows().FieldByName("ID").AsInteger(), Rows().FieldByName("NUMERO_TITULO").AsString());
    }
    return linhas;
  }
};

using Carregadas = std::vector<std::pair<std::int64_t, std::string>>;

TEST_P(ProcessarRetornoTest, EachKeyIsLookedUpOnItsOwnWhateverTheLinesBeforeIt) {
  // The item query serves every line of the load: a line must never see the item the line
  // before it found.
  kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento = 2");
  kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'X' WHERE sequencial_item_pagamento = 3");
  LeiauteTeste leiaute;
  Carregar({"H",
            Detalhe("1"),    // ID 1: loads
            Detalhe("999"),  // ID 2: unknown key right after a found one
            Detalhe("1"),    // ID 3: the same item again loads again
            Detalhe("2"),    // ID 4: confirmed by an earlier return ('O'): never matched
            Detalhe("3"),    // ID 5: any other mark still matches
            Detalhe("ABC"),  // ID 6: not a number, right after a found key
            "C",             // ID 7 is spent on a counted line
            Detalhe("2"),    // ID 8: confirmed, after a found key
            Detalhe("00001"),  // ID 9: leading zeros name item 1
            Detalhe("5"),    // ID 10
            "C", "C"},
           leiaute);
  EXPECT_EQ(Linhas(), (Carregadas{{1, "1001"}, {3, "1001"}, {5, "1003"}, {9, "1001"}, {10, "1005"}}));
  EXPECT_TRUE(window_->b_processa.Enabled());
  EXPECT_TRUE(ui_.Messages().empty()) << "lines left out raise no message";
}

TEST_P(ProcessarRetornoTest, WhatTheAfterInsertHandlerWritesIsSeenByTheLinesAfterIt) {
  // Each line is looked up when it is read, not ahead of the rows before it: a handler that
  // confirms item 1 at its first row keeps the second line of item 1 out.
  Rows().AfterInsert = [this](Dataset&) {
    kelto::testing::Exec(*db_, "UPDATE kelto_fin.item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento = 1");
  };
  LeiauteTeste leiaute;
  Carregar({"H", Detalhe("1"), Detalhe("1"), Detalhe("2"), "C", "C"}, leiaute);
  EXPECT_EQ(Linhas(), (Carregadas{{1, "1001"}, {3, "1002"}}));
  EXPECT_FALSE(db_->InTransaction());
}

TEST_P(ProcessarRetornoTest, TheLineCountFollowsTheFilesLineEndsAndItsEndOfText) {
  // No header and no trailer: every line is counted, so the loop stops once j - 2 are, and
  // j decides how many rows load. Keys 1 to 5 in order.
  struct Case {
    const char* why;
    std::string bytes;
    Carregadas rows;
  };
  const std::string d1 = Detalhe("1"), d2 = Detalhe("2"), d3 = Detalhe("3"), d4 = Detalhe("4"), d5 = Detalhe("5");
  const Case cases[] = {
      {"five CR LF lines: j = 5, three load", d1 + "\r\n" + d2 + "\r\n" + d3 + "\r\n" + d4 + "\r\n" + d5 + "\r\n",
       {{1, "1001"}, {2, "1002"}, {3, "1003"}}},
      {"a last line without its line end still counts",
       d1 + "\r\n" + d2 + "\r\n" + d3 + "\r\n" + d4 + "\r\n" + d5, {{1, "1001"}, {2, "1002"}, {3, "1003"}}},
      {"bare LF ends a line as CR LF does", d1 + "\n" + d2 + "\n" + d3 + "\n" + d4 + "\n" + d5 + "\n",
       {{1, "1001"}, {2, "1002"}, {3, "1003"}}},
      {"an empty line counts in j, though the loop passes over it", d1 + "\r\n\r\n" + d2 + "\r\n" + d3 + "\r\n" + d4 + "\r\n",
       {{1, "1001"}, {2, "1002"}, {3, "1003"}}},
      {"nothing after Ctrl-Z counts: j = 4, two load",
       d1 + "\r\n" + d2 + "\r\n" + d3 + "\r\n" + d4 + "\r\n\x1A" + d5 + "\r\n" + d5 + "\r\n" + d5 + "\r\n",
       {{1, "1001"}, {2, "1002"}}},
      {"Ctrl-Z inside a line ends that line", d1 + "\r\n" + d2 + "\r\n" + d3 + "\r\n" + d4 + "\x1A\r\n" + d5,
       {{1, "1001"}, {2, "1002"}}},
      {"two lines or fewer load nothing", d1 + "\r\n" + d2 + "\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LeiauteTeste leiaute;
    window_->Edit2.SetText(WriteBytes(c.bytes));
    ProcessarRetorno(*window_, leiaute);
    EXPECT_EQ(Linhas(), c.rows);
  }
}

TEST_P(ProcessarRetornoTest, AColumnTheHostsRowLacksFailsOnlyWhenARowSetsIt) {
  {
    SCOPED_TRACE("no line matched: nothing is set, the load ends as usual");
    LeiauteTeste leiaute("COLUNA_QUE_NAO_EXISTE");
    Carregar({"H", Detalhe("999"), Detalhe("ABC"), "C", "C"}, leiaute);
    EXPECT_TRUE(Rows().IsEmpty());
    EXPECT_TRUE(window_->b_processa.Enabled());
  }
  {
    SCOPED_TRACE("the first row filled names the column, and is cancelled");
    LeiauteTeste leiaute("COLUNA_QUE_NAO_EXISTE");
    try {
      Carregar({"H", Detalhe("999"), Detalhe("1"), "C", "C"}, leiaute);
      ADD_FAILURE() << "the load went through";
    } catch (const platform::DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), "Field 'COLUNA_QUE_NAO_EXISTE' not found");
    }
    EXPECT_EQ(Rows().State(), DatasetState::kBrowse);
    EXPECT_TRUE(Rows().IsEmpty());
    EXPECT_FALSE(window_->b_processa.Enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProcessarRetornoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::retorno::testing
