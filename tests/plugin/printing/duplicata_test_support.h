// The fixture of the duplicata tests: the host's database with the demo company, a small
// invoice of their own (invoice 7 of customer 301, titles 7001 and 7002), the library
// synchronized, the host's invoice workspace with that invoice chosen, and a scripted
// frontend that answers the input box and the printer set-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/duplicatas.h"
#include "host/host_database.h"
#include "host/insert_row.h"
#include "platform/sys/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {

class DuplicataTest : public HostDatabaseTest {
 protected:
  static constexpr std::int64_t kNota = 7;

  DuplicataTest() {
    host::CreateDemoData(*db_, dir_.path());
    using platform::sys::EncodeDate;
    using platform::sys::Variant;
    host::InsertRow(*db_, "kelto_ven.cliente",
                    {{"codigo_cliente", 301}, {"razao_social", "Agropecuária São João Ltda"},
                     {"cgc", "76.543.210/0001-00"}, {"tipo_pessoa", "J"}, {"inscricao_estadual", "901.23456-78"},
                     {"endereco", "Rua XV de Novembro 88"}, {"cidade", "  Londrina "}, {"uf", "PR"},
                     {"cep", "86010-100"}});
    host::InsertRow(*db_, "kelto_fis.nota_fiscal_saida",
                    {{"numero_nota", kNota}, {"codigo_empresa", kEmpresa}, {"codigo_cliente", 301}});
    struct Titulo {
      std::int64_t chave;
      const char* numero;
      Variant vencimento;
      double valor;
      const char* situacao;
    };
    const Titulo titulos[] = {
        {7001, "7/1", Variant(EncodeDate(2026, 4, 1)), 987654321.99, "G"},
        {7002, "7/2", Variant(EncodeDate(2026, 5, 1)), 45.00, "I"},
    };
    for (const Titulo& t : titulos) {
      host::InsertRow(*db_, "kelto_fin.titulo_receber",
                      {{"sequencial_titulo_receber", t.chave}, {"numero_nota", kNota}, {"codigo_cliente", 301},
                       {"numero_titulo", t.numero}, {"data_emissao", Variant(EncodeDate(2026, 3, 2))},
                       {"data_vencimento", t.vencimento}, {"valor", t.valor}, {"situacao_duplicata", t.situacao},
                       {"id_especie_cobranca", 1}});
    }
    Sync();
    previous_ = platform::ui::SetApplication(&app_);
  }
  ~DuplicataTest() override { platform::ui::SetApplication(previous_); }

  // The workspace with `notas` chosen.
  TF_Nota_Faturada& Janela(const std::vector<std::int64_t>& notas = {kNota}) {
    janela_ = host::CreateInvoiceWorkspace(*db_, nullptr, notas);
    return *janela_;
  }

  // A file in the test's directory, as the set-up's answer.
  platform::ui::PrinterChoice Arquivo(const std::string& nome) const {
    return platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, (dir_.path() / nome).string()};
  }

  // The duplicata situation of each title, in key order: "7001 G".
  std::vector<std::string> Situacoes(const std::string& onde = "numero_nota = 7") {
    std::vector<std::string> result;
    platform::db::Query q(*db_,
                          "SELECT sequencial_titulo_receber, situacao_duplicata FROM kelto_fin.titulo_receber WHERE " +
                              onde + " ORDER BY sequencial_titulo_receber");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      result.push_back(q.Fields()[0].AsString() + " " + q.Fields()[1].AsString());
    }
    return result;
  }

  TempDirectory dir_;
  platform::ui::ScriptedFrontend frontend_;
  platform::ui::Application app_{frontend_};
  platform::ui::Application* previous_ = nullptr;
  std::unique_ptr<TF_Nota_Faturada> janela_;
};

}  // namespace kelto::testing
