// The inconsistency report of a refused remittance, printed the way the run prints it: on
// the host's database, with the company, payment date and batch in its header, one line
// per log row (a transfer without title included), and the company logo fetched once.
#include "plugin/remittance/relatorio_log_remessa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "tests/support/host_test_database.h"

namespace kelto {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr const char* kTitulo = "Inconsistências Arquivo Remessa Pag-For";

void Exec(platform::db::Connection& db, const std::string& sql) {
  platform::db::Query q(db, sql);
  q.ExecSQL();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The line holding `text`; "" when none does.
std::string LineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return line;
  }
  return {};
}

// The character column (from 0) where `text` starts in `line`, or -1.
int Column(const std::string& line, const std::string& text) {
  const std::size_t at = line.find(text);
  return at == std::string::npos ? -1 : static_cast<int>(platform::sys::CharLength(line.substr(0, at)));
}

// The host's database on the case's engine with the library attached to it, a supplier with one
// title, and a scripted frontend installed as the process's application, on 22/02/2025.
class RelatorioLogRemessaTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  RelatorioLogRemessaTest() {
    AddNumeroTituloWhereMissing();
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
    Exec(*db_, "INSERT INTO kelto_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'KELTO DEMO LTDA')");
    Exec(*db_,
         "INSERT INTO kelto_mat.fornecedor (codigo_fornecedor, razao_social) "
         "VALUES (77, 'Papelaria Estrela Ltda')");
    Exec(*db_,
         "INSERT INTO kelto_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
         "numero_titulo) VALUES (1001, 1, 77, 'NF 4521/1')");
  }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
  ~RelatorioLogRemessaTest() override {
    platform::ui::SetApplication(previous_);
    // A fresh library, so that no data module outlives the connection.
    TearDownLibrary();
    StartUpLibrary();
  }

  // The title's number is a column of the host's payable titles; older schemas lack it.
  void AddNumeroTituloWhereMissing() {
    platform::db::Query q(*db_, "SELECT * FROM kelto_fin.titulo_pagar WHERE 1 = 0");
    q.Open();
    if (q.FindField("NUMERO_TITULO") == nullptr) {
      q.Close();
      Exec(*db_, "ALTER TABLE kelto_fin.titulo_pagar ADD COLUMN numero_titulo VARCHAR(20)");
    }
  }

  void AddLogRows() {
    Exec(*db_, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (1001, 77, 'CNPJ/CPF do fornecedor inválido')");
    // A transfer: no title (key 0) and no supplier.
    Exec(*db_, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (0, NULL, 'Conta de destino não informada')");
  }

  // What the run does with the report: header labels, the query reopened, the preview.
  void PrintAsTheRunDoes(TF_Relatorio_Log_Remessa_Pagfor& relatorio) {
    relatorio.QRLabel2.SetCaption("Empresa: KELTO DEMO LTDA");
    relatorio.QRLabel3.SetCaption("Data Pagamento: 21/02/2025");
    relatorio.QRLabel11.SetCaption("Número Pagamento: 15");
    relatorio.Q_Relatorio.Close();
    relatorio.Q_Relatorio.Open();
    relatorio.Preview();
  }

  kelto::testing::HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, 1};
  platform::sys::ScopedClock clock_{platform::sys::EncodeDate(2025, 2, 22)};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
  platform::ui::Form janela_{nullptr, "F_Enviar_Pagamento_Banco"};
};

TEST_P(RelatorioLogRemessaTest, ShowsTheHeaderTheCaptionsAndEveryLogRowUnderItsCaption) {
  AddLogRows();
  {
    auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>(&janela_);
    EXPECT_EQ(janela_.FindComponent("F_Relatorio_Log_Remessa_Pagfor"), relatorio.get());
    PrintAsTheRunDoes(*relatorio);
  }
  EXPECT_THAT(janela_.Components(), SizeIs(0)) << "the freed report left its owner";

  ASSERT_THAT(ui_.Reports(), SizeIs(1));
  EXPECT_EQ(ui_.Reports()[0].title, kTitulo);
  const std::vector<std::string> lines = Lines(ui_.Reports()[0].text);
  ASSERT_THAT(lines, SizeIs(TF_Relatorio_Default::kLinhasPagina)) << "one page";

  EXPECT_THAT(lines[0], EndsWith(kTitulo));
  EXPECT_EQ(platform::sys::CharLength(lines[0]), std::size_t{TF_Relatorio_Default::kLarguraPagina})
      << "the title ends at the page's right edge";
  EXPECT_THAT(LineWith(lines, "Empresa: "), ::testing::StartsWith("Empresa: KELTO DEMO LTDA"));
  EXPECT_THAT(LineWith(lines, "Data Pagamento: "), HasSubstr("Data Pagamento: 21/02/2025"));
  EXPECT_THAT(LineWith(lines, "Número Pagamento: "), HasSubstr("Número Pagamento: 15"));

  const std::string captions = LineWith(lines, "Observação");
  ASSERT_NE(captions, "");
  const int chave_end = Column(captions, "Chave") + 5;
  ASSERT_GE(Column(captions, "Chave"), 0);
  ASSERT_LT(Column(captions, "Chave"), Column(captions, "Título"));
  ASSERT_LT(Column(captions, "Título"), Column(captions, "Fornecedor"));
  ASSERT_LT(Column(captions, "Fornecedor"), Column(captions, "Observação"));

  // The title's row: its number and its supplier's name come from the joins.
  const std::string titulo = LineWith(lines, "CNPJ/CPF do fornecedor inválido");
  EXPECT_EQ(Column(titulo, "1001") + 4, chave_end) << "keys right-aligned under \"Chave\"";
  EXPECT_EQ(Column(titulo, "NF 4521/1"), Column(captions, "Título"));
  EXPECT_GE(Column(titulo, "77"), Column(captions, "Fornecedor"));
  EXPECT_LT(Column(titulo, "77"), Column(titulo, "Papelaria Estrela Ltda"));
  EXPECT_LT(Column(titulo, "Papelaria Estrela Ltda"), Column(captions, "Observação"));
  EXPECT_EQ(Column(titulo, "CNPJ/CPF do fornecedor inválido"), Column(captions, "Observação"));

  // The transfer's row stays although it has neither title nor supplier: key 0, blanks,
  // and its message.
  const std::string transferencia = LineWith(lines, "Conta de destino não informada");
  EXPECT_THAT(transferencia, ::testing::MatchesRegex(" *0 +Conta de destino não informada"));
  EXPECT_EQ(Column(transferencia, "0") + 1, chave_end);
  EXPECT_EQ(Column(transferencia, "Conta de destino não informada"), Column(captions, "Observação"));

  EXPECT_THAT(lines.back(), HasSubstr("Emissão: 22/02/2025"));
  EXPECT_THAT(lines.back(), EndsWith("Página: 1"));
}

TEST_P(RelatorioLogRemessaTest, ShowsTheCompanyLogoFetchedOnceWhenTheImageAsksForIt) {
  AddLogRows();
  Exec(*db_, "UPDATE kelto_fis.empresa SET logotipo = " + kelto::testing::BytesLiteral(GetParam(), "89504E470D0A1A0A") +
                 " WHERE codigo_empresa = 1");
  struct Case {
    const char* why;
    bool enabled;
    int tag;
    bool want_logo;
  };
  const Case cases[] = {
      {"enabled with tag 0: fetched", true, 0, true},
      {"tag already set: not fetched", true, 1, false},
      {"disabled: not fetched, not printed", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TF_Relatorio_Log_Remessa_Pagfor relatorio(&janela_);
    relatorio.QRImage1.SetEnabled(c.enabled);
    relatorio.QRImage1.SetTag(c.tag);
    const std::size_t shown = ui_.Reports().size();
    PrintAsTheRunDoes(relatorio);
    ASSERT_THAT(ui_.Reports(), SizeIs(shown + 1));
    const std::string first_line = Lines(ui_.Reports().back().text).at(0);
    EXPECT_EQ(first_line.rfind("[logo]", 0) == 0, c.want_logo) << first_line;
    EXPECT_EQ(relatorio.QRImage1.Picture() != nullptr, c.want_logo);
    EXPECT_EQ(relatorio.QRImage1.Tag(), c.enabled ? 1 : 0);
  }

  // Once fetched, the logo stays with the report object even when the company drops it.
  TF_Relatorio_Log_Remessa_Pagfor relatorio(&janela_);
  PrintAsTheRunDoes(relatorio);
  Exec(*db_, "UPDATE kelto_fis.empresa SET logotipo = NULL");
  PrintAsTheRunDoes(relatorio);
  EXPECT_THAT(Lines(ui_.Reports().back().text).at(0), ::testing::StartsWith("[logo]"));
  ASSERT_NE(relatorio.QRImage1.Picture(), nullptr);
  EXPECT_EQ(relatorio.QRImage1.Picture()->bytes, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_P(RelatorioLogRemessaTest, AnEmptyLogShowsNoPreview) {
  TF_Relatorio_Log_Remessa_Pagfor relatorio(&janela_);
  PrintAsTheRunDoes(relatorio);
  EXPECT_THAT(ui_.Reports(), SizeIs(0));
}


INSTANTIATE_TEST_SUITE_P(Engines, RelatorioLogRemessaTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
