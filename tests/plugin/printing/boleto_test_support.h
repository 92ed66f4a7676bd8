// The fixture of the boleto tests: the host's database with the demo company and demo
// invoice 1 (three titles, first boleto number 1000), the library synchronized with it, the
// host's invoice-printing window on the invoice, and a scripted frontend that answers the
// printer set-up.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/invoice_printing.h"
#include "platform/print/text_output.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/printing/boleto.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {

// A text expected on a page: where it starts, what it says, with which ImpF styles.
struct Esperado {
  int linha;
  int coluna;
  std::string texto;
  unsigned estilos = 0;
};

class BoletoTest : public HostDatabaseTest {
 protected:
  BoletoTest() {
    host::CreateDemoData(*db_, demo_dir_.path());
    Sync();
    previous_ = platform::ui::SetApplication(&app_);
    janela_ = host::CreateInvoicePrintingWindow(*db_, nullptr, host::kDemoNota);
  }
  ~BoletoTest() override { platform::ui::SetApplication(previous_); }

  // Prints invoice 1 with `leiaute`, the set-up answered with `escolha` (nullopt cancels).
  void Imprimir(const boletos::LeiauteBoleto& leiaute, std::optional<platform::ui::PrinterChoice> escolha) {
    frontend_.AnswerPrinterSetup(std::move(escolha));
    boletos::ImprimirBoletos(janela_->Q_Impressao_Boleto, janela_->RDprint, leiaute);
  }

  // A file in the test's directory, as the set-up's answer.
  platform::ui::PrinterChoice Arquivo(const std::string& nome) {
    return platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, (demo_dir_.path() / nome).string()};
  }

  const platform::print::Job& Trabalho() const { return janela_->RDprint.Trabalho(); }

  // NUMERO_TITULO_BANCO and SITUACAO of the three demo titles, "1000 I" or " A".
  std::vector<std::string> Carimbos() {
    std::vector<std::string> result;
    platform::db::Query q(*db_,
                          "SELECT NUMERO_TITULO_BANCO, SITUACAO FROM KELTO_FIN.TITULO_RECEBER "
                          "WHERE NUMERO_NOTA IS NOT NULL ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      result.push_back(q.FieldByName("NUMERO_TITULO_BANCO").AsString() + " " + q.FieldByName("SITUACAO").AsString());
    }
    return result;
  }

  // Compares page `pagina` (from 0) of the last job with `esperados`: the text grid cell by
  // cell, and the style of every text.
  void CompararPagina(std::size_t pagina, const std::vector<Esperado>& esperados) {
    const platform::print::Job& job = Trabalho();
    ASSERT_LT(pagina, job.pages.size());
    std::vector<std::u32string> grade(static_cast<std::size_t>(job.grid.rows));
    for (const Esperado& e : esperados) {
      const std::u32string texto = platform::sys::DecodeUtf8(e.texto);
      std::u32string& linha = grade[static_cast<std::size_t>(e.linha - 1)];
      const std::size_t inicio = static_cast<std::size_t>(e.coluna - 1);
      if (linha.size() < inicio + texto.size()) linha.resize(inicio + texto.size(), U' ');
      linha.replace(inicio, texto.size(), texto);
    }
    const std::vector<std::string> obtidas = platform::print::PageLines(job.grid, job.pages[pagina]);
    for (std::size_t i = 0; i < grade.size(); ++i) {
      EXPECT_EQ(obtidas[i], platform::sys::EncodeUtf8(grade[i])) << "page " << pagina + 1 << ", row " << i + 1;
    }
    std::vector<const platform::print::Cell*> celulas;
    for (const platform::print::Cell& c : job.pages[pagina].cells) {
      if (!c.text.empty()) celulas.push_back(&c);
    }
    EXPECT_EQ(celulas.size(), esperados.size()) << "texts on page " << pagina + 1;
    for (const Esperado& e : esperados) {
      const platform::print::Cell* achada = nullptr;
      for (const platform::print::Cell* c : celulas) {
        if (c->row == e.linha && c->column == e.coluna && c->text == e.texto) achada = c;
      }
      if (achada == nullptr) {
        ADD_FAILURE() << "no text \"" << e.texto << "\" at row " << e.linha << ", column " << e.coluna;
        continue;
      }
      const platform::print::CellStyle estilo = achada->style;
      EXPECT_EQ(estilo.bold, (e.estilos & platform::print::negrito) != 0) << e.texto;
      std::optional<platform::print::Pitch> pitch;
      if (e.estilos & platform::print::comp12) pitch = platform::print::Pitch::kCpi12;
      if (e.estilos & platform::print::comp17) pitch = platform::print::Pitch::kCpi17;
      if (e.estilos & platform::print::comp20) pitch = platform::print::Pitch::kCpi20;
      EXPECT_EQ(estilo.pitch, pitch) << e.texto;
    }
  }

  TempDirectory demo_dir_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> janela_;
};

}  // namespace kelto::testing
