// The cheque printing workspace worked by a clerk through the form driver, on the demo's
// cheques of account 12345 (Banco do Brasil, agency 1607), the last numbered 100.
#include <gtest/gtest.h>

#include "host/host_database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/form_driver.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/printing/impressao_cheque.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/pdf_words.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {
namespace {

using platform::ui::FormDriver;
using platform::ui::MessageButton;

// Works the cheque printing window end to end: a test queues the answers the window will ask for,
// plays the clerk inside the modal loop, then checks the grid, the database, the messages and the
// files left in the test's directory. Answers, messages, previews and printer set-ups pass through
// the one scripted frontend, so their order is part of what is tested. An answer has to be queued
// before the click that needs it, because the click runs its whole dialogue before it returns.
// Checks placed after Run still read the database and the frontend once the window has closed.
class ImpressaoChequeTest : public HostDatabaseTest {
 protected:
  // The application is set before Restart and Sync, so that what the library builds belongs to
  // this test's application and not to the one current before.
  ImpressaoChequeTest() {
    host::CreateDemoData(*db_, dir_.path());
    previous_ = platform::ui::SetApplication(&app_);
    Restart();  // the shared search windows under this test's application
    Sync();
  }
  // Teardown runs backwards: the window goes first, then the library, both while app_ is still the
  // current application, and only then does the previous one return. The members are destroyed
  // after this body, so app_ and frontend_ are still alive here.
  ~ImpressaoChequeTest() override {
    janela_.reset();
    TearDownLibrary();
    platform::ui::SetApplication(previous_);
  }

  // Registers the session under the window's name, and ShowModal then plays it. The session may
  // leave the window open: it is closed here unless a modal result is already set. The static_cast
  // relies on that name belonging to this form class.
  void Run(std::function<void(FormDriver&, TF_Impressao_Cheque_Solveri&)> sessao) {
    frontend_.OnModal("F_Impressao_Cheque_Solveri", [sessao](platform::ui::Form& form) {
      FormDriver clerk(form);
      sessao(clerk, static_cast<TF_Impressao_Cheque_Solveri&>(form));
      if (form.ModalResult() == platform::ui::ModalResult::kNone) clerk.Close();
    });
    // Created only after the handler is registered, since ShowModal needs it at once. The window
    // stays in janela_ after closing, until the fixture's destructor releases it.
    janela_ = std::make_unique<TF_Impressao_Cheque_Solveri>(&app_);
    janela_->ShowModal();
    // An answer nobody asked for is a failure too: it means a question was skipped. front() is
    // evaluated only when the check fails, so it does not run on an empty list.
    EXPECT_TRUE(frontend_.Unconsumed().empty()) << frontend_.Unconsumed().front();
  }

  // A set-up answer that sends the printing to a file in the test's directory, where its bytes can
  // be read back.
  platform::ui::PrinterChoice Arquivo(const std::string& nome) const {
    return platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, (dir_.path() / nome).string()};
  }

  // Reads the cheque number from the table and not from the form, so it shows what was really
  // stored. The tests expect "-" for a cheque not yet numbered.
  std::string Documento(std::int64_t movimento) {
    return SelectValue(*db_, "SELECT documento FROM kelto_fin.movimento_bancario WHERE sequencial_movimento_bancario = " +
                                 std::to_string(movimento))
        .AsText();
  }

  // Joins the first two columns of each row, number and nominal, in grid order: "- Papelaria
  // Central Ltda" before numbering, "101 Associação Comercial de Campinas" after. A row with fewer
  // than two columns throws from at().
  static std::vector<std::string> Nominais(const platform::ui::TDBGrid& grade) {
    std::vector<std::string> nominais;
    for (const auto& linha : grade.RowsText()) nominais.push_back(linha.at(0) + " " + linha.at(1));
    return nominais;
  }
  static std::vector<std::string> Nominais(TF_Impressao_Cheque_Solveri& janela) { return Nominais(janela.DBGrid1); }

  // The clerk searches `palavra` and picks the row whose second column is `nome`.
  void EscolherNaPesquisa(const std::string& palavra, const std::string& nome) {
    // Only registers the handler, so call it before the click that opens the search. The two
    // strings are captured by copy because the handler runs after this function has returned.
    frontend_.OnModal("F_PesquisaGlobal", [palavra, nome](platform::ui::Form& form) {
      FormDriver pesquisa(form);
      pesquisa.Type("Word_Search", palavra);
      pesquisa.Click("B_Pesquisa");
      const auto linhas = pesquisa.Get<platform::ui::TDBGrid>("DBGrid1").RowsText();
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The vector counts from 0 and the grid's rows from 1, hence the added one.
        if (linhas[i].at(1) == nome) pesquisa.ClickRow("DBGrid1", static_cast<int>(i) + 1);
      }
      // If no row matched, nothing was clicked and the current row is whatever the search left.
      // The assertion then leaves the handler before B_OK, so a wrong row is not taken silently.
      ASSERT_EQ(pesquisa.Get<platform::ui::TDBGrid>("DBGrid1").RowsText().at(
                    static_cast<std::size_t>(pesquisa.Get<platform::ui::TDBGrid>("DBGrid1").Row() - 1))[1],
                nome);
      pesquisa.Click("B_OK");
    });
  }

  // Texts of the information messages alone, in the order shown; questions and errors are left
  // out.
  std::vector<std::string> Informacoes() const {
    std::vector<std::string> textos;
    for (const auto& m : frontend_.Messages()) {
      if (m.kind == platform::ui::MessageKind::kInformation) textos.push_back(m.text);
    }
    return textos;
  }

  // Same filter for errors. The tests compare the whole list, so an extra, missing or misplaced
  // refusal fails.
  std::vector<std::string> Erros() const {
    std::vector<std::string> erros;
    for (const auto& m : frontend_.Messages()) {
      if (m.kind == platform::ui::MessageKind::kError) erros.push_back(m.text);
    }
    return erros;
  }

  // Declaration order matters: app_ is built on frontend_ and the window on app_, and destruction
  // runs the other way round.
  TempDirectory dir_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  std::unique_ptr<TF_Impressao_Cheque_Solveri> janela_;
};

// Follows one list through load, removal, a cancelled print, a real print and a cheque put back.
// Movement 5005 is Associação's cheque, 5004 Oficina's and 5006 Condomínio's.
TEST_P(ImpressaoChequeTest, AClerkChoosesTheAccountRemovesACancelsThenPrintsAndNumbers) {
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
    // In the expected lists unnumbered cheques come first, by nominal, and numbered ones follow.
    EXPECT_EQ(Nominais(janela), (std::vector<std::string>{"- Associação Comercial de Campinas",
                                                          "- Condomínio Edifício Aurora",
                                                          "- Oficina Mecânica Dois Irmãos", "- Papelaria Central Ltda"}));
    EXPECT_EQ(janela.DBEdit1.Text(), "4.484,73");
    EXPECT_TRUE(janela.B_Print.Enabled());

    // Row 3, counted from 1, is Oficina's cheque. Removing it takes 10,00 off the total: 4.484,73
    // becomes 4.474,73.
    clerk.ClickRow("DBGrid1", 3);
    frontend_.AnswerNext(MessageButton::kYes);
    clerk.Click("b_exclui");
    EXPECT_EQ(janela.DBGrid1.RowsText().size(), 3u);
    EXPECT_EQ(janela.DBEdit1.Text(), "4.474,73");

    // One cheque (101 to 101); the set-up is cancelled: nothing is numbered.
    clerk.Type("AdrockSpinEdit4", "101");
    // Yes to the question asked before the set-up; the cancel then ends the printing, so no
    // question about backs, copies or list is queued.
    frontend_.AnswerNext(MessageButton::kYes);
    frontend_.AnswerPrinterSetup(std::nullopt);
    clerk.Click("B_Print");
    EXPECT_EQ(Documento(5005), "-");
    EXPECT_EQ(janela.DBGrid1.RowsText().size(), 3u);

    // Again, to a file: the first cheque of the list gets 101 and leaves the list.
    frontend_.AnswerNext(MessageButton::kYes);
    frontend_.AnswerPrinterSetup(Arquivo("faces.txt"));
    frontend_.AnswerNext(MessageButton::kNo);   // no backs
    frontend_.AnswerNext(MessageButton::kNo);   // no copies
    frontend_.AnswerNext(MessageButton::kYes);  // the list of issued cheques, previewed
    // One click uses the whole queue in order: confirmation, set-up, backs, copies, list. With 101
    // as both first and last number, only the first row is numbered.
    clerk.Click("B_Print");
    EXPECT_EQ(Documento(5005), "101");
    EXPECT_EQ(Documento(5006), "-");
    EXPECT_EQ(Nominais(janela), (std::vector<std::string>{"- Condomínio Edifício Aurora", "- Papelaria Central Ltda"}));
    // Holds the movement's key, 5005, and not the cheque number 101.
    EXPECT_EQ(janela.movimentos_impressos, (std::vector<std::int64_t>{5005}));

    // Cheque 101, printed in this window, can be put back in the list from "Impressos".
    frontend_.OnModal("F_Impressao_Cheque_Adiciona_Solveri", [](platform::ui::Form& form) {
      FormDriver adiciona(form);
      adiciona.Click("RadioButton2");
      adiciona.Type("DateEdit1", "15/12/2026");
      adiciona.Type("DateEdit2", "15/12/2026");
      adiciona.Click("B_Pesquisa");
      EXPECT_EQ(adiciona.Get<platform::ui::TDBGrid>("DBGrid1").RowsText().size(), 1u);
      // B_OK adds the chosen cheque and leaves the window open; B_Sair closes it.
      adiciona.Click("B_OK");
      adiciona.Click("B_Sair");
    });
    clerk.Click("b_adiciona");
    EXPECT_EQ(Nominais(janela), (std::vector<std::string>{"- Condomínio Edifício Aurora", "- Papelaria Central Ltda",
                                                          "101 Associação Comercial de Campinas"}));
  });
  EXPECT_TRUE(Erros().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "faces.txt"));
  // The faces went to a file, so the list of issued cheques is the only preview.
  ASSERT_EQ(frontend_.Reports().size(), 1u);
  EXPECT_EQ(frontend_.Reports()[0].title, "Relação Cheques Emitidos");
  const std::string& relacao = frontend_.Reports()[0].text;
  EXPECT_NE(relacao.find("Banco: Banco do Brasil S.A."), std::string::npos) << relacao;
  EXPECT_NE(relacao.find("Associação Comercial de Campinas"), std::string::npos) << relacao;
  EXPECT_NE(relacao.find("350,00"), std::string::npos) << relacao;
  EXPECT_EQ(relacao.find("Papelaria"), std::string::npos) << "only the cheque printed: " << relacao;
  EXPECT_EQ(Documento(5005), "101");
  EXPECT_EQ(Documento(5004), "-");  // removed from the list, not from the account
}

// Makes five mistakes in turn, each corrected before the next, so the list of errors at the end
// also proves which check answered which step.
TEST_P(ImpressaoChequeTest, RefusalsKeepTheWindowAsItWas) {
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    clerk.Type("AdrockSpinEdit1", "999");
    // Moving to the next field makes the clerk leave the bank, which is when its number is
    // checked; the focus has to come back to the refused field.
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
    // Both refusals of the range come from B_Print with the cheques already listed: first a start
    // of 0, then 120 to 110.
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
  // The range was refused before the printer was asked for, and Papelaria's cheque, 5003, keeps
  // its "-".
  EXPECT_TRUE(frontend_.PrinterSetups().empty());
  EXPECT_EQ(Documento(5003), "-");
}

// Covers the other ways of filling the window: searches in place of typed codes, cheques added
// from both lists, and a nominal edited from the grid.
TEST_P(ImpressaoChequeTest, AClerkSearchesTheAccountAddsCheckedAndPrintedChequesAndChangesANominal) {
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    // The bank found by name brings its default account with it.
    EscolherNaPesquisa("brasil", "Banco do Brasil S.A.");
    clerk.Click("b_conta");
    EXPECT_EQ(janela.AdrockSpinEdit1.Value(), 1);
    EXPECT_EQ(janela.Edit2.Text(), "Banco do Brasil S.A.");
    EXPECT_EQ(janela.Edit1.Text(), "1607");
    EXPECT_EQ(janela.AdrockSpinEdit2.Value(), 12345);
    EXPECT_EQ(janela.AdrockSpinEdit3.Value(), 101);
    // The agency and the account searched again: only the bank's agencies and the
    // agency's accounts are offered.
    EscolherNaPesquisa("paulista", "Agência Avenida Paulista");
    clerk.Click("SpeedButton3");
    EXPECT_EQ(janela.Edit3.Text(), "Agência Avenida Paulista");
    // Handled without EscolherNaPesquisa, because the rows offered on opening, before any word is
    // typed, are themselves the check.
    frontend_.OnModal("F_PesquisaGlobal", [](platform::ui::Form& form) {
      FormDriver pesquisa(form);
      EXPECT_EQ(pesquisa.Get<platform::ui::TDBGrid>("DBGrid1").RowsText(),
                (std::vector<std::vector<std::string>>{{"12345", "Conta Movimento Banco do Brasil"}}));
      pesquisa.ClickRow("DBGrid1", 1);
      pesquisa.Click("B_OK");
    });
    clerk.Click("SpeedButton4");
    EXPECT_EQ(janela.Edit4.Text(), "Conta Movimento Banco do Brasil");
    clerk.Click("b_executa");
    // An assertion that stops the session, since the steps below pick rows by position.
    ASSERT_EQ(janela.DBGrid1.RowsText().size(), 4u);

    // Oficina's cheque leaves the list and comes back through "Não Impressos"; cheque 100
    // (Gráfica, numbered on the 11th) is added from "Impressos" by a double click.
    clerk.ClickRow("DBGrid1", 3);
    frontend_.AnswerNext(MessageButton::kYes);
    clerk.Click("b_exclui");
    frontend_.OnModal("F_Impressao_Cheque_Adiciona_Solveri", [](platform::ui::Form& form) {
      FormDriver adiciona(form);
      auto& grade = adiciona.Get<platform::ui::TDBGrid>("DBGrid1");
      // "Nº", "Data", "Nominal", "Valor".
      const auto Nominais = [&grade] {
        std::vector<std::string> nominais;
        for (const auto& linha : grade.RowsText()) nominais.push_back(linha.at(0) + " " + linha.at(2));
        return nominais;
      };
      // The window opens on the unnumbered cheques missing from the list. The other three are
      // still listed, so only Oficina's is offered.
      EXPECT_EQ(Nominais(), (std::vector<std::string>{"- Oficina Mecânica Dois Irmãos"}));
      EXPECT_FALSE(adiciona.Find("DateEdit1").Enabled());
      adiciona.ClickRow("DBGrid1", 1);
      adiciona.Click("B_OK");
      EXPECT_TRUE(grade.RowsText().empty());  // added: no longer offered

      adiciona.Click("RadioButton2");
      adiciona.Click("B_Pesquisa");  // no period yet
      // A period from the 15th back to the 1st is refused; with the blank one above, it gives the
      // two errors checked at the end.
      adiciona.Type("DateEdit1", "15/12/2026");
      adiciona.Type("DateEdit2", "01/12/2026");
      adiciona.Click("B_Pesquisa");
      adiciona.Type("DateEdit1", "11/12/2026");
      adiciona.Type("DateEdit2", "31/12/2026");
      adiciona.Click("B_Pesquisa");
      EXPECT_EQ(Nominais(), (std::vector<std::string>{"100 Gráfica Estrela"}));  // 99 is of the 10th
      // A double click adds the row at once, with no B_OK.
      adiciona.DoubleClickRow("DBGrid1", 1);
      EXPECT_TRUE(grade.RowsText().empty());
      adiciona.Click("B_Sair");
    });
    clerk.Click("b_adiciona");
    EXPECT_EQ(Nominais(janela),
              (std::vector<std::string>{"- Associação Comercial de Campinas", "- Condomínio Edifício Aurora",
                                        "- Oficina Mecânica Dois Irmãos", "- Papelaria Central Ltda",
                                        "100 Gráfica Estrela"}));
    // Oficina's 10,00 left and came back, so only cheque 100 changes the original total.
    EXPECT_EQ(janela.DBEdit1.Text(), "4.580,23");  // 4.484,73 + 95,50

    // The nominal of the first cheque shortened in "Modificar Cheque".
    frontend_.OnModal("F_Impressao_Cheque_Modifica_Solveri", [](platform::ui::Form& form) {
      FormDriver modifica(form);
      EXPECT_EQ(modifica.Get<platform::ui::TEdit>("DBEdit2").Text(), "Associação Comercial de Campinas");
      EXPECT_EQ(modifica.Get<platform::ui::TEdit>("DBEdit3").Text(), "350,00");
      modifica.Type("DBEdit2", "Associação Comercial");
      modifica.Click("B_OK");
    });
    clerk.DoubleClickRow("DBGrid1", 1);
    EXPECT_EQ(Nominais(janela).front(), "- Associação Comercial");
  });
  EXPECT_EQ(Erros(), (std::vector<std::string>{"Período inicial e/ou final não pode ficar em branco !",
                                               "Período inicial não pode ser maior que o final !"}));
}

// Numbers all four cheques in one run and takes the optional steps. The three set-up answers are
// used in order: faces, backs, copies.
TEST_P(ImpressaoChequeTest, AfterTheFacesTheBacksAndCopiesAreThoseOfTheChequesJustNumbered) {
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    // Sends Cheque.txt to the test's directory, where it is read back below.
    janela.diretorio_copia = dir_.path();
    clerk.Type("AdrockSpinEdit1", "1");
    clerk.Focus("Edit1");
    clerk.Click("b_executa");
    clerk.Type("AdrockSpinEdit4", "104");  // all four: 101 to 104, Papelaria last
    frontend_.AnswerNext(MessageButton::kYes);
    frontend_.AnswerPrinterSetup(Arquivo("faces.txt"));
    frontend_.AnswerNext(MessageButton::kYes);  // backs
    frontend_.AnswerPrinterSetup(Arquivo("versos.txt"));
    frontend_.AnswerNext(MessageButton::kYes);  // copies
    // Accepts the proposed copy number as it stands, which is why the copy is numbered 1.
    frontend_.OnModal("F_Impressao_Cheque_Solveri_Numero", [](platform::ui::Form& form) { FormDriver(form).Click("B_OK"); });
    frontend_.AnswerPrinterSetup(Arquivo("copias.prn"));
    frontend_.AnswerNext(MessageButton::kNo);  // no list
    clerk.Click("B_Print");
    EXPECT_TRUE(janela.DBGrid1.RowsText().empty());
  });
  // Numbers follow the rows from 101, so the fourth row gets 101 + 3 = 104.
  EXPECT_EQ(Documento(5003), "104");
  // Papelaria's is the only cheque that pays payables: the one back, first on its form
  // (row 5, column 5; the list from column 46, its 21st character on the next row).
  const std::string versos = ReadBytes(dir_.path() / "versos.txt");
  // "NF-NF 8812, NF-NF 8830" has 22 characters and 20 fit on the row, so it breaks after "88" and
  // "30" falls to the next one.
  EXPECT_NE(versos.find("    Este cheque destina-se ao pagamento de:  NF-NF 8812, NF-NF 88"), std::string::npos) << versos;
  // Searches again from one character past the first match, so a second back would be found.
  EXPECT_EQ(versos.find("Este cheque", versos.find("Este cheque") + 1), std::string::npos) << versos;
  // Its one copy, numbered 1, shows the number it was just given.
  const std::string copia = ReadBytes(dir_.path() / "Cheque.txt");
  EXPECT_NE(copia.find("\r\n" + std::string(15, ' ') + "104" + std::string(30, ' ') + "1.234,56\r\n"), std::string::npos)
      << copia;
  EXPECT_EQ(copia.find("Copia: 2/1"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir_.path() / "copias.prn"), copia);
}

TEST_P(ImpressaoChequeTest, CopiesAndReceiptsOfTheListedCheques) {
  // Changed before the window opens, because the receipts print the company's city, in capitals,
  // in front of their date.
  Exec(*db_, "UPDATE kelto_fis.empresa SET cidade = 'Recife' WHERE codigo_empresa = 1");
  Run([this](FormDriver& clerk, TF_Impressao_Cheque_Solveri& janela) {
    janela.diretorio_copia = dir_.path();
    clerk.Type("AdrockSpinEdit1", "1");
    clerk.Focus("Edit1");  // leaving the bank brings its default account
    clerk.Click("b_executa");
    // Rows: Associação (350,00), Condomínio, Oficina, Papelaria (pays two invoices).

    // Copies from number 7: only Papelaria's cheque pays payables.
    frontend_.OnModal("F_Impressao_Cheque_Solveri_Numero", [](platform::ui::Form& form) {
      FormDriver numero(form);
      numero.Type("AdrockSpinEdit1", "7");
      numero.Click("B_OK");
    });
    frontend_.AnswerPrinterSetup(Arquivo("copias.prn"));
    clerk.Click("SpeedButton1");

    // Receipts: none selected, then Associação and Papelaria printed to a PDF.
    clerk.Click("SpeedButton2");
    // Rows 1 and 4 are Associação, which pays no payable, and Papelaria, which pays two, so both
    // forms of the receipt are printed.
    clerk.SelectRows("DBGrid1", {1, 4});
    frontend_.OnModal("F_Relatorio_Recibo", [](platform::ui::Form& form) {
      FormDriver recibos(form);
      recibos.Click("B_Imprime");
      recibos.Click("B_Sair");
    });
    frontend_.AnswerPrinterSetup(Arquivo("primeira.pdf"));
    frontend_.AnswerPrinterSetup(Arquivo("recibos.pdf"));
    clerk.Click("SpeedButton2");
  });
  EXPECT_TRUE(Erros().empty());
  EXPECT_EQ(Informacoes(), (std::vector<std::string>{"ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"}));

  // The copy file as written is what left for the printer.
  const std::string copia = ReadBytes(dir_.path() / "Cheque.txt");
  EXPECT_EQ(ReadBytes(dir_.path() / "copias.prn"), copia);
  // The 70 characters are 46 spaces, the 10 of "Copia: 7/1", CR LF and the first 12 spaces of the
  // next line.
  EXPECT_EQ(copia.substr(0, 70), std::string(46, ' ') + "Copia: 7/1\r\n" + std::string(12, ' '));
  EXPECT_NE(copia.find("NF 8830"), std::string::npos);
  EXPECT_EQ(copia.find("Copia: 8/1"), std::string::npos) << "one copy only";

  // Printing asks where twice; the receipts went where the second answer said.
  ASSERT_EQ(frontend_.PrinterSetups().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "primeira.pdf"));
  const std::filesystem::path pdf = dir_.path() / "recibos.pdf";
  EXPECT_EQ(ReadPdfWords(pdf).page_sizes.size(), 1u) << "two receipts to a page";
  // The net amount is the value plus additions less discounts: 1.234,56 + 10,00 - 10,00 =
  // 1.234,56. Papelaria's receipt comes first although its row is the last in the grid.
  const std::vector<std::string> esperadas = {
      // Papelaria's cheque (14 December): two invoices summed.
      "R E C I B O NUMERO DO CHEQUE: - Banco: 1 - Banco do Brasil S.A.",
      "VALOR............... R$ 1.234,56",
      "ACRÉSCIMOS.......... R$ 10,00",
      ".....................R$ 0,00",
      "DESCONTOS........... R$ 10,00",
      ".....................R$ 0,00",
      "LÍQUIDO............. R$ 1.234,56",
      "Recebemos de KELTO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA",
      "A Importância de : UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS",
      "Referente a: NF 8812, NF 8830",
      "RECIFE, 14 de DEZEMBRO de 2026",
      "Papelaria Ação & Cia Ltda",
      "Avenida Brigadeiro Faria Lima 980",
      "São Paulo SP",
      "CNPJ/CPF 34.567.890/0001-30",
      // Associação's cheque (15 December) pays no payable: its nominal and value.
      "R E C I B O NUMERO DO CHEQUE: - Banco: 1 - Banco do Brasil S.A.",
      "VALOR............... R$ 350,00",
      "ACRÉSCIMOS.......... R$ 0,00",
      ".....................R$ 0,00",
      "DESCONTOS........... R$ 0,00",
      ".....................R$ 0,00",
      "LÍQUIDO............. R$ 350,00",
      "Recebemos de KELTO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA",
      "A Importância de : TREZENTOS E CINQUENTA REAIS",
      "Referente a:",
      "RECIFE, 15 de DEZEMBRO de 2026",
      "Associação Comercial de Campinas",
      "CNPJ/CPF",
  };
  // Compares the full text in order, so a moved, missing or extra line fails, including the bare
  // "Referente a:" and "CNPJ/CPF" of a cheque without payables.
  EXPECT_EQ(ReadPdfLines(pdf), esperadas);
}

// Runs each test above once per engine in kEngines, with EngineName supplying the suffix of its
// name.
INSTANTIATE_TEST_SUITE_P(Engines, ImpressaoChequeTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
