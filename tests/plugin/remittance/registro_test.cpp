// Layouts register by name, and a layout whose table does not cover its record exactly
// once is refused when it registers: never written with, never found.
#include "plugin/remittance/registro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sys/errors.h"
#include "plugin/returns/registro.h"

namespace kelto::remessa {
namespace {

// A layout of one record of ten columns, declared by the case.
class LeiauteDeTeste : public Leiaute {
 public:
  explicit LeiauteDeTeste(Record registro) : registro_(std::move(registro)) {}
  std::string_view Programa() const override { return "/*teste*/"; }
  std::vector<const Record*> Registros() const override { return {&registro_}; }
  std::vector<std::string> ColunasLidas() const override { return {}; }
  void Preparar(Execucao&) override {}
  bool VerificaDocumentos() const override { return false; }
  void VerificarItem(Execucao&) override {}
  void Escrever(Execucao&) override {}

 private:
  Record registro_;
};

Field F(int pos, int width) { return Field{pos, width, Fill::kBlanks, Blank(), "campo " + std::to_string(pos)}; }

FabricaDeLeiaute Fabrica(Record registro) {
  return [registro] { return std::make_unique<LeiauteDeTeste>(registro); };
}

TEST(RegistrarLeiaute, RefusesATableThatLeavesAGapOrOverlapsAndKeepsNothing) {
  const Record lacuna{"lacuna", 10, {F(1, 4), F(6, 5)}};
  const Record sobreposto{"sobreposto", 10, {F(1, 5), F(5, 6)}};
  EXPECT_THROW(RegistrarLeiaute("teste-lacuna", Fabrica(lacuna)), platform::LayoutError);
  EXPECT_THROW(RegistrarLeiaute("teste-sobreposto", Fabrica(sobreposto)), platform::LayoutError);
  EXPECT_THROW(CriarLeiaute("teste-lacuna"), std::logic_error) << "a refused layout is not registered";
  EXPECT_THROW(CriarLeiaute("teste-sobreposto"), std::logic_error);
  EXPECT_THAT(LeiautesRegistrados(), ::testing::Not(::testing::Contains("teste-lacuna")));
}

TEST(RegistrarLeiaute, RegistersACoveredTableOnceUnderItsName) {
  const Record exato{"exato", 10, {F(1, 4), F(5, 6)}};
  EXPECT_TRUE(RegistrarLeiaute("teste-exato", Fabrica(exato)));
  const std::unique_ptr<Leiaute> leiaute = CriarLeiaute("teste-exato");
  ASSERT_NE(leiaute, nullptr);
  EXPECT_EQ(leiaute->Registros().front()->name, "exato");
  EXPECT_THROW(RegistrarLeiaute("teste-exato", Fabrica(exato)), std::logic_error) << "a name is taken once";
}

TEST(RegistrarLeiaute, TheLibrarysLayoutsRegisteredThemselvesWhenItLoaded) {
  EXPECT_THAT(LeiautesRegistrados(), ::testing::Contains("cnab240"));
  EXPECT_NE(CriarLeiaute("cnab240"), nullptr);
}

// Every remittance layout with a return has its parser registered under the same name,
// and every parser has its remittance layout.
TEST(RegistrarLeiaute, EachReturnParserIsRegisteredUnderItsRemittanceLayoutsName) {
  const std::vector<std::string> retornos = retorno::LeiautesRetornoRegistrados();
  EXPECT_THAT(retornos, ::testing::Contains("cnab240"));
  for (const std::string& nome : retornos) EXPECT_THAT(LeiautesRegistrados(), ::testing::Contains(nome)) << nome;
  EXPECT_NE(retorno::CriarLeiauteRetorno("cnab240"), nullptr);
  EXPECT_THROW(retorno::CriarLeiauteRetorno("sem-retorno"), std::logic_error);
}

}  // namespace
}  // namespace kelto::remessa
