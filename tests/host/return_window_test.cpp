// keltohost retorno: the host's return screen loading a bank's return file through the
// plug-in's export and showing what it loaded, with nothing written to the database.
#include "host/return_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/host_program.h"
#include "platform/db/connection.h"
#include "platform/sys/text_file.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/plugin/returns/cnab240_return_lines.h"

namespace host {
namespace {

using kelto::retorno::testing::BatchHeader;
using kelto::retorno::testing::BatchTrailer;
using kelto::retorno::testing::FileHeader;
using kelto::retorno::testing::FileTrailer;
using kelto::retorno::testing::SegmentA;
using kelto::retorno::testing::SegmentN;
using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

class RetornoCommandTest : public ::testing::Test {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  RetornoCommandTest() {
    const Result init = Run({"--db", Db(), "init", "--demo"});
    if (init.status != 0) ADD_FAILURE() << init.err;
  }

  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHost(args, out, err);
    return {status, out.str(), err.str()};
  }

  std::string Db() const { return (dir_.path() / "db").string(); }

  std::string WriteReturn(const std::vector<std::string>& lines) const {
    const std::string path = (dir_.path() / "PG1512.RET").string();
    platform::sys::TextFileWriter file(path, platform::sys::kCreateOrTruncate);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
    return path;
  }

  TempDirectory dir_;
};

TEST_F(RetornoCommandTest, ShowsTheMatchedRowsTheBannerAndTheButton) {
  const std::string file = WriteReturn({
      FileHeader(),
      BatchHeader("01"),
      SegmentA({.key = "D1", .name = "DISTRIBUIDORA IRMÃOS GONÇALVES", .paid_on = "15122026",
                .amount = "000000001248000"}),
      SegmentA({.key = "D2", .name = "JOSÉ ANTÔNIO DA CONCEIÇÃO", .paid_on = "15122026",
                .amount = "000000000375000", .occurrences = "BEAG"}),
      SegmentA({.key = "D77"}),  // no such item: ID 3 stays unused
      SegmentN({.key = "D6", .name = "RECEITA FEDERAL", .paid_on = "18122026", .amount = "000000000421537",
                .occurrences = "BD"}),
      BatchTrailer(),
      FileTrailer(),
  });
  const Result r = Run({"--db", Db(), "retorno", "cnab240", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "ID  SITUACAO   FORNECEDOR                  CAMPO_TOTAL          VALOR_PAGAMENTO  DATA_PAGAMENTO  IR1  IR2  IR3  IR4  IR5  NUMERO_TITULO  TIPO  AGENDAMENTO\n"
            "1   OK         DISTRIBUIDORA IRMÃOS GONÇA  341/00912-0/45678-7  12480,00         15/12/2026      00                       1001           D     0\n"
            "2   REJEITADO  JOSÉ ANTÔNIO DA CONCEIÇÃO   341/00912-0/45678-7  3750,00                          BE   AG                  1002           D     0\n"
            "4   OK         RECEITA FEDERAL             1/-/-                4215,37          18/12/2026      BD                       1006           D     1\n"
            "Label8: Confirmação de Pagamentos\n"
            "b_processa: enabled\n");
  auto db = platform::db::OpenSqlite(Db());
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fin.item_pagamento_eletronico WHERE retorno IS NOT NULL")
                .AsInteger(),
            0)
      << "loading applies nothing";
}

TEST_F(RetornoCommandTest, AnUnknownLayoutOrAMissingFileEndsWithoutRows) {
  const Result unknown = Run({"--db", Db(), "retorno", "nada", WriteReturn({FileHeader()})});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no export ex_processar_retorno_nada"), std::string::npos) << unknown.err;

  const Result missing = Run({"--db", Db(), "retorno", "cnab240", (dir_.path() / "none.ret").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ret"), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty()) << missing.out;

  EXPECT_EQ(Run({"--db", Db(), "retorno", "cnab240"}).status, 2) << "the file is required";
}

}  // namespace
}  // namespace host
