// Santander and Banco Real on the bank's side: banksim recognises each bank's remittance
// and refuses one that is not the bank's, and the whole cycle (keltohost writes the demo
// batch, banksim answers it with a rejection, keltohost loads the return) shows the
// rejected item as rejected and every other as paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/utf8.h"
#include "tests/support/test_database.h"
#include "tests/tools/banksim_test_support.h"
#include "tools/banksim/cnab240_return.h"
#include "tools/banksim/layouts.h"
#include "tools/banksim/real.h"
#include "tools/banksim/santander.h"

namespace banksim {
namespace {

using testing::At;
using testing::Record;

// A remittance of bank `banco` with one batch of `detalhes`, its header naming the bank as
// the bank's manual does.
std::vector<std::string> Remessa(const std::string& banco, const std::string& nome, const std::string& versao,
                                 const std::vector<std::string>& detalhes) {
  std::vector<std::string> linhas = {
      Record({{1, banco}, {4, "0000"}, {8, "0"}, {103, nome}, {143, "1"}, {164, versao}}),
      Record({{1, banco}, {4, "0001"}, {8, "1"}})};
  linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
  linhas.push_back(Record({{1, banco}, {4, "0001"}, {8, "5"}, {18, testing::Digits(static_cast<long>(detalhes.size()) + 2, 6)}}));
  linhas.push_back(Record({{1, banco}, {4, "9999"}, {8, "9"}, {18, "000001"},
                           {24, testing::Digits(static_cast<long>(detalhes.size()) + 4, 6)}}));
  return linhas;
}

TEST(SantanderRealBanksim, EachBanksRemittanceIsRecognisedAndReadWithItsOwnSegments) {
  // Santander's segment I: reference 136-155, date 128-135, amount 113-127.
  const std::vector<std::string> santander = Remessa(
      "033", "Banco Santander", "060",
      {Record({{1, "033"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "I"}, {113, "000000000075000"},
               {128, "17122026"}, {136, "604"}})});
  const std::vector<std::string> real = Remessa(
      "356", "ABN AMRO REAL S.A.", "040",
      {Record({{1, "356"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {74, "601"}, {94, "19122026"},
               {120, "000000000829568"}}),
       Record({{1, "356"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "B"}})});

  ASSERT_NE(RecogniseLayout(santander), nullptr);
  EXPECT_EQ(RecogniseLayout(santander)->name, "santander");
  ASSERT_NE(RecogniseLayout(real), nullptr);
  EXPECT_EQ(RecogniseLayout(real)->name, "real");

  const Remittance s = CheckSantander(santander);
  ASSERT_EQ(s.payments.size(), 1u);
  EXPECT_EQ(s.payments[0].reference, "604");
  const std::vector<std::string> resposta = AnswerLines(s, Decide(s, Choices{}), Choices{});
  EXPECT_EQ(testing::Columns(resposta[0], 143, 1), "2");
  EXPECT_EQ(testing::Columns(resposta[2], 128, 8), "17122026");
  EXPECT_EQ(testing::Columns(resposta[2], 231, 10), "00        ");

  // Banco Real answers segment A's date in its own date field.
  const Remittance r = CheckReal(real);
  ASSERT_EQ(r.payments.size(), 1u);
  Choices choices;
  choices.date = "20122026";
  const std::vector<std::string> pago = AnswerLines(r, Decide(r, choices), choices);
  EXPECT_EQ(testing::Columns(pago[2], 94, 8), "20122026");
  EXPECT_EQ(testing::Columns(pago[2], 120, 15), "000000000829568");
}

TEST(SantanderRealBanksim, ARemittanceThatIsNotTheBanksIsRefused) {
  struct Case {
    const char* why;
    std::vector<std::string> linhas;
    const char* erro;
  };
  std::vector<std::string> outro_banco = Remessa("356", "ABN AMRO REAL S.A.", "040", {});
  outro_banco[1].replace(0, 3, "341");
  std::vector<std::string> segmento_i = Remessa(
      "356", "ABN AMRO REAL S.A.", "040", {Record({{1, "356"}, {4, "0001"}, {8, "3"}, {14, "I"}})});
  std::vector<std::string> curta = Remessa("356", "ABN AMRO REAL S.A.", "040", {});
  curta[1].pop_back();
  const std::vector<Case> cases = {
      {"a line of another bank", outro_banco, "line 2: bank \"341\""},
      {"a segment Banco Real does not have", segmento_i, "line 3: unknown segment \"I\""},
      {"a short line", curta, "line 2: 239 characters"},
  };
  for (const Case& c : cases) {
    try {
      CheckReal(c.linhas);
      ADD_FAILURE() << c.why << ": not refused";
    } catch (const RemittanceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.erro, 0), 0u) << c.why << ": " << e.what();
    }
  }
}

std::string Apara(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// NUMERO_TITULO, SITUACAO and IR1 of each row keltohost prints for a loaded return.
std::vector<std::string> Linhas(const std::string& saida) {
  std::vector<std::string> linhas;
  std::istringstream in(saida);
  std::string cabecalho;
  for (std::string linha; std::getline(in, linha);) {
    if (linha.rfind("ID  SITUACAO", 0) == 0) {
      cabecalho = linha;
      continue;
    }
    if (cabecalho.empty() || linha.rfind("Label8:", 0) == 0) {
      if (!cabecalho.empty()) break;
      continue;
    }
    const std::u32string l = platform::sys::DecodeUtf8(linha);
    auto coluna = [&](const char* nome, const char* seguinte) {
      const std::size_t de = cabecalho.find(nome);
      const std::size_t ate = cabecalho.find(seguinte);
      return Apara(platform::sys::EncodeUtf8(l.substr(de, ate - de)));
    };
    linhas.push_back(coluna("NUMERO_TITULO", "TIPO") + " " + coluna("SITUACAO", "FORNECEDOR") + " " + coluna("IR1", "IR2"));
  }
  return linhas;
}

// Each case on each engine: the embedded database, and the server when one is configured.
class SantanderRealCycleTest : public ::testing::TestWithParam<std::tuple<const char*, kelto::testing::Engine>> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(std::get<1>(GetParam()));
    database_.emplace(std::get<1>(GetParam()));
  }

  std::string Host(std::vector<std::string> args) {
    const std::vector<std::string> common = {"--db",    database_->where(),    "--arquivos", dir_.path().string(),
                                             "--clock", "2026-12-15 10:30:00", "--yes"};
    args.insert(args.begin(), common.begin(), common.end());
    const int status = testing::RunProcess(KELTO_HOST_PATH, args, output_);
    const std::string printed = testing::ReadBytes(output_);
    EXPECT_EQ(status, 0) << args[common.size()] << ": " << printed;
    return printed;
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  testing::TempDirectory dir_;
  std::filesystem::path output_ = dir_.path() / "output.txt";
};

TEST_P(SantanderRealCycleTest, TheReturnShowsTheRejectedItemAsRejectedAndTheOthersOk) {
  const std::string leiaute = std::get<0>(GetParam());
  const bool santander = leiaute == "santander";
  Host({"init", "--demo"});
  Host({"remessa", leiaute, "--pagamento", santander ? "7" : "8"});
  std::vector<std::filesystem::path> remessas;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "remessa")) remessas.push_back(entry.path());
  ASSERT_EQ(remessas.size(), 1u);

  const std::filesystem::path resposta = dir_.path() / "retorno" / "RT151200.RET";
  const std::string rejeitado = santander ? "702" : "802";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {"--rejeitar", rejeitado + ":AN", remessas[0].string(), resposta.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);

  const std::vector<std::string> linhas = Linhas(Host({"retorno", leiaute, resposta.string()}));
  std::set<std::string> esperadas;
  // Item n pays title 10000 + n; Banco Real's transfer T801 is left out of the return.
  for (int n = santander ? 701 : 801; n <= (santander ? 709 : 808); ++n) {
    esperadas.insert(std::to_string(10000 + n) +
                     (std::to_string(n) == rejeitado ? " REJEITADO AN" : " OK 00"));
  }
  EXPECT_EQ(std::set<std::string>(linhas.begin(), linhas.end()), esperadas);
  EXPECT_EQ(linhas.size(), esperadas.size());
}

INSTANTIATE_TEST_SUITE_P(Bancos, SantanderRealCycleTest,
                         ::testing::Combine(::testing::Values("santander", "real"), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<const char*>([](const char* banco) { return banco; }));

}  // namespace
}  // namespace banksim
