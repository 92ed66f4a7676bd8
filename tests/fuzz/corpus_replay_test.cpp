// Every input kept for a fuzz target, seeds and the inputs that once made it fail, fed to
// the target's entry as libFuzzer feeds it: the entry must handle each in a way its
// contract allows (see fuzz/entradas.h), so a fault fixed once stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/entradas.h"
#include "plugin/returns/registro.h"
#include "tests/support/read_bytes.h"

namespace kelto::fuzz {

// The target's name in test names and messages.
void PrintTo(const Alvo& alvo, std::ostream* os) { *os << alvo.nome; }

namespace {

std::filesystem::path Pasta(std::string_view alvo) {
  return std::filesystem::path(KELTO_TEST_DATA_DIR) / "fuzz" / std::string(alvo);
}

std::vector<std::filesystem::path> Entradas(std::string_view alvo) {
  std::vector<std::filesystem::path> entradas;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Pasta(alvo))) {
    if (e.is_regular_file()) entradas.push_back(e.path());
  }
  std::sort(entradas.begin(), entradas.end());
  return entradas;
}

class ReplayTest : public ::testing::TestWithParam<Alvo> {};

TEST_P(ReplayTest, EveryKeptInputIsHandledAsTheEntryAllows) {
  const Alvo alvo = GetParam();
  const std::vector<std::filesystem::path> entradas = Entradas(alvo.nome);
  ASSERT_FALSE(entradas.empty()) << "no inputs under " << Pasta(alvo.nome);
  for (const std::filesystem::path& caminho : entradas) {
    const std::string bytes = kelto::testing::ReadBytes(caminho);
    try {
      alvo.entrada(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const std::exception& e) {
      ADD_FAILURE() << caminho << ": " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Alvos, ReplayTest, ::testing::ValuesIn(Alvos()),
                         [](const ::testing::TestParamInfo<Alvo>& info) { return std::string(info.param.nome); });

// The return target reaches a parser through the name on an input's first line: each
// registered parser has seeds of its own, so none is left out of the fuzzing.
TEST(ReplayRetornoTest, EveryRegisteredParserHasInputs) {
  std::vector<std::string> nomes;
  for (const std::filesystem::path& caminho : Entradas("retorno")) {
    const std::string bytes = kelto::testing::ReadBytes(caminho);
    nomes.push_back(bytes.substr(0, bytes.find('\n')));
  }
  for (const std::string& parser : retorno::LeiautesRetornoRegistrados()) {
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), parser), nomes.end()) << parser;
  }
}

}  // namespace
}  // namespace kelto::fuzz
