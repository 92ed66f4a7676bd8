// The cheque printing workspace worked by a clerk through the form driver, on the demo's
// cheques of account 12345 (Banco do Brasil, agency 1607), the last numbered 100.
#include <gtest/gtest.h>

#include "host/host_database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/form_driver.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/printing/impressao_cheque.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {
namespace {

using platform::ui::FormDriver;
using platform::ui::MessageButton;

class ImpressaoChequeTest : public HostDatabaseTest {
 protected:
  ImpressaoChequeTest() {
    host::CreateDemoData(*db_, dir_.path());
    Sync();
    previous_ = platform::ui::SetApplication(&app_);
  }
  ~ImpressaoChequeTest() override {
    janela_.reset();
    platform::ui::SetApplication(previous_);
  }

  void Run(std::function<void(FormDriver&, TF_Impressao_Cheque_Solveri&)> sessao) {
    frontend_.OnModal("F_Impressao_Cheque_Solveri", [sessao](platform::ui::Form& form) {
      FormDriver clerk(form);
      sessao(clerk, static_cast<TF_Impressao_Cheque_Solveri&>(form));
      if (form.ModalResult() == platform::ui::ModalResult::kNone) clerk.Close();
    });
    janela_ = std::make_unique<TF_Impressao_Cheque_Solveri>(&app_);
    janela_->ShowModal();
    EXPECT_TRUE(frontend_.Unconsumed().empty()) << frontend_.Unconsumed().front();
  }

  platform::ui::PrinterChoice Arquivo(const std::string& nome) const {
    return platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, (dir_.path() / nome).string()};
  }

  std::string Documento(std::int64_t movimento) {
    return SelectValue(*db_, "SELECT documento FROM kelto_fin.movimento_bancario WHERE sequencial_movimento_bancario = " +
                                 std::to_string(movimento))
        .AsText();
  }

  static std::vector<std::string> Nominais(TF_Impressao_Cheque_Solveri& janela) {
    std::vector<std::string> nominais;
    for (const auto& linha : janela.DBGrid1.RowsText()) nominais.push_back(linha.at(0) + " " + linha.at(1));
    return nominais;
  }

  std::vector<std::string> Erros() const {
    std::vector<std::string> erros;
    for (const auto& m : frontend_.Messages()) {
      if (m.kind == platform::ui::MessageKind::kError) erros.push_back(m.text);
    }
    return erros;
  }

  TempDirectory dir_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  std::unique_ptr<TF_Impressao_Cheque_Solveri> janela_;
};

TEST_F(ImpressaoChequeTest, AClerkChoosesTheAccountRemovesACancelsThenPrintsAndNumbers) {
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    EXPECT_FALSE(janela.B_Print.Enabled());  // no account yet: no list
    clerk.Type("AdrockSpinEdit1", "1");
    clerk.Type("Edit1", "1607");
    clerk.Type("AdrockSpinEdit2", "12345");
    clerk.Click("b_executa");
    EXPECT_EQ(janela.Edit2.Text(), "Banco do Brasil S.A.");
    EXPECT_EQ(janela.Edit3.Text(), "Agência Avenida Paulista");
    EXPECT_EQ(janela.Edit4.Text(), "Conta Movimento Banco do Brasil");
    EXPECT_EQ(janela.AdrockSpinEdit3.Value(), 101);  // after cheque 100
    EXPECT_EQ(Nominais(janela), (std::vector<std::string>{"- Associação Comercial de Campinas",
                                                          "- Condomínio Edifício Aurora",
                                                          "- Oficina Mecânica Dois Irmãos", "- Papelaria Central Ltda"}));
    EXPECT_EQ(janela.DBEdit1.Text(), "4.484,73");
    EXPECT_TRUE(janela.B_Print.Enabled());

    clerk.ClickRow("DBGrid1", 3);
    frontend_.AnswerNext(MessageButton::kYes);
    clerk.Click("b_exclui");
    EXPECT_EQ(janela.DBGrid1.RowsText().size(), 3u);
    EXPECT_EQ(janela.DBEdit1.Text(), "4.474,73");

    // One cheque (101 to 101); the set-up is cancelled: nothing is numbered.
    clerk.Type("AdrockSpinEdit4", "101");
    frontend_.AnswerNext(MessageButton::kYes);
    frontend_.AnswerPrinterSetup(std::nullopt);
    clerk.Click("B_Print");
    EXPECT_EQ(Documento(5005), "-");
    EXPECT_EQ(janela.DBGrid1.RowsText().size(), 3u);

    // Again, to a file: the first cheque of the list gets 101 and leaves the list.
    frontend_.AnswerNext(MessageButton::kYes);
    frontend_.AnswerPrinterSetup(Arquivo("faces.txt"));
    frontend_.AnswerNext(MessageButton::kNo);   // no backs
    frontend_.AnswerNext(MessageButton::kYes);  // the list of issued cheques, previewed
    clerk.Click("B_Print");
    EXPECT_EQ(Documento(5005), "101");
    EXPECT_EQ(Documento(5006), "-");
    EXPECT_EQ(Nominais(janela), (std::vector<std::string>{"- Condomínio Edifício Aurora", "- Papelaria Central Ltda"}));
    EXPECT_EQ(janela.movimentos_impressos, (std::vector<std::int64_t>{5005}));
  });
  EXPECT_TRUE(Erros().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "faces.txt"));
  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.Reports()[0].title, "Relação Cheques Emitidos");
  const std::string& relacao = frontend_.Reports()[0].text;
  EXPECT_NE(relacao.find("Banco: Banco do Brasil S.A."), std::string::npos) << relacao;
  EXPECT_NE(relacao.find("Associação Comercial de Campinas"), std::string::npos) << relacao;
  EXPECT_NE(relacao.find("350,00"), std::string::npos) << relacao;
  EXPECT_EQ(relacao.find("Papelaria"), std::string::npos) << "only the cheque printed: " << relacao;
  EXPECT_EQ(Documento(5004), "-");  // removed from the list, not from the account
}

TEST_F(ImpressaoChequeTest, RefusalsKeepTheWindowAsItWas) {
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    clerk.Type("AdrockSpinEdit1", "999");
    clerk.Focus("Edit1");
    EXPECT_TRUE(janela.AdrockSpinEdit1.Focused());
    clerk.Type("AdrockSpinEdit1", "1");
    clerk.Type("Edit1", "0000");
    clerk.Focus("AdrockSpinEdit2");
    clerk.Type("Edit1", "1607");
    clerk.Type("AdrockSpinEdit2", "55555");
    clerk.Click("b_executa");
    clerk.Type("AdrockSpinEdit2", "12345");
    clerk.Click("b_executa");
    clerk.Type("AdrockSpinEdit3", "0");
    clerk.Click("B_Print");
    EXPECT_TRUE(janela.AdrockSpinEdit3.Focused());
    clerk.Type("AdrockSpinEdit3", "120");
    clerk.Type("AdrockSpinEdit4", "110");
    clerk.Click("B_Print");
  });
  EXPECT_EQ(Erros(), (std::vector<std::string>{"Banco Inexistente !", "Agência Inexistente !", "Conta Inexistente !",
                                               "Número inicial e/ou final não pode ser ZERO !",
                                               "Número inicial não pode ser maior que o final !"}));
  EXPECT_TRUE(frontend_.PrinterSetups().empty());
  EXPECT_EQ(Documento(5003), "-");
}

}  // namespace
}  // namespace kelto::testing
