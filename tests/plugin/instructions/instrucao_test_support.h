// The fixture of the instruction workspace's tests: the window tests' screen and library,
// plus a small receivables ledger: open titles of two companies' local units, collection
// types (one plain, two bound to banks), an instruction of every complement kind, and
// the company's collection accounts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/form_driver.h"
#include "plugin/instructions/instrucao_titulo.h"
#include "plugin/instructions/sql_titulos.h"
#include "tests/plugin/forms/forms_test_support.h"

namespace kelto::testing {

using platform::ui::Form;
using platform::ui::MessageKind;

// Instruction codes of the fixture.
inline constexpr int kBaixa = 1;        // complement "V": "." that cannot be changed
inline constexpr int kAbatimento = 2;   // complement "N"
inline constexpr int kVencimento = 3;   // complement "D"
inline constexpr int kProtesto = 4;     // barred for the database user
inline constexpr int kAlteraEspecie = 5;  // changes the collection type
inline constexpr int kSustar = 6;       // complement "C"

class InstrucaoTest : public FormsTest {
 protected:
  InstrucaoTest() {
    Exec(*db_, "INSERT INTO kelto.usuario (codigo_usuario, nome_usuario) VALUES (7, 'KELTO')");
    Exec(*db_, "INSERT INTO kelto.config_kelto (calculo_mora, calculo_multa) VALUES ('S', 'S')");
    Exec(*db_, "INSERT INTO kelto_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Kelto Filial Norte')");
    Exec(*db_, "INSERT INTO kelto_fin.especie_titulo VALUES (1, 'DM', 'Duplicata mercantil', 1)");
    Exec(*db_, "INSERT INTO kelto_fin.especie_cobranca VALUES (1, 'Carteira simples', 'CS', NULL, 0, 0)");
    Exec(*db_, "INSERT INTO kelto_fin.especie_cobranca VALUES (2, 'Cobrança Bradesco', 'CO', 237, 0.5, 2)");
    Exec(*db_, "INSERT INTO kelto_fin.especie_cobranca VALUES (3, 'Cobrança Banco do Brasil', 'CO', 1, 0.5, 2)");
    Exec(*db_, "INSERT INTO kelto_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) "
               "VALUES (3, 237, '3381', 'Paulista')");
    Exec(*db_, "INSERT INTO kelto_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, "
               "numero_conta, nome) VALUES (30, 3, 1, '45678', 'Cobrança Bradesco')");
    const char* instrucoes[] = {
        "(1, 'Pedido de baixa', NULL, 1, 'V', 1)",        "(2, 'Concessão de abatimento', NULL, 1, 'N', 1)",
        "(3, 'Alteração de vencimento', NULL, 1, 'D', 1)", "(4, 'Protestar', NULL, 1, 'N', 1)",
        "(5, 'Alteração de espécie', 'I', 0, 'V', 0)",     "(6, 'Sustar protesto', NULL, 1, 'C', 1)",
    };
    for (const char* valores : instrucoes) Exec(*db_, std::string("INSERT INTO kelto_fin.instrucao_cobranca VALUES ") + valores);
    Exec(*db_, "INSERT INTO kelto_fin.instrucao_cobranca_bloqueio VALUES (4, 'KELTO')");
    // Titles 101 to 106 are open; 107 is settled.
    AddTitulo(101, "SUPERMERCADO BOA VISTA", "NF 1/1", 100.10, "D", 1);
    AddTitulo(102, "SUPERMERCADO BOA VISTA", "NF 1/2", 200.20, "D", 1);
    AddTitulo(103, "ATACADO SAO JORGE", "NF 2/1", 300.30, "D", 1);
    AddTitulo(104, "padaria estrela", "NF 3/1", 400.40, "N", 1);
    AddTitulo(105, "Mercearia Zulmira", "NF 4/1", 500.50, "D", 237);
    AddTitulo(106, "DISTRIBUIDORA OESTE", "NF 5/1", 1000.00, "D", 1);
    AddTitulo(107, "ATACADO SAO JORGE", "NF 0/9", 50.00, "D", 1, "2025-01-10 00:00:00");
  }

  void AddTitulo(std::int64_t chave, const char* cliente, const char* numero, double valor, const char* origem,
                 std::int64_t banco, const char* baixa = nullptr) {
    Exec(*db_,
         "INSERT INTO kelto_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
         "sequencial_especie_titulo, id_especie_cobranca, codigo_cliente, descricao, numero_titulo, "
         "numero_titulo_banco, data_emissao, data_vencimento, valor, abatimento, multa, mora_diaria, origem, "
         "codigo_banco, data_baixa) VALUES (:p1, 1, 1, 1, 3, 1, :p2, :p3, :p4, '2025-02-01 00:00:00', :p5, :p6, 0, 0, "
         "0, :p7, :p8, :p9)",
         {chave, cliente, numero, "B" + std::to_string(chave), DueDate(chave), valor, origem, banco,
          baixa != nullptr ? Variant(baixa) : Variant()});
  }
  // Title n falls due on the 1st of March 2025 plus n - 100 days.
  static Variant DueDate(std::int64_t chave) {
    return Variant(platform::sys::EncodeDate(2025, 3, 1) + static_cast<double>(chave - 100));
  }

  // Shows the workspace modally; `session` plays the clerk in it, then `dialogs` play the
  // windows the session opens, in the order they open. The window stays for inspection.
  void Run(std::function<void(FormDriver&, TF_Instrucao_Titulo&)> session,
           std::vector<std::function<void(Form&)>> dialogs = {}) {
    ui_.OnModal("F_Instrucao_Titulo", [this, session](Form& form) {
      FormDriver clerk(form);
      session(clerk, static_cast<TF_Instrucao_Titulo&>(form));
      if (form.ModalResult() == ModalResult::kNone) clerk.Close();
    });
    for (auto& dialog : dialogs) ui_.OnModal(dialog);
    janela_ = std::make_unique<TF_Instrucao_Titulo>(&app_);
    janela_->ShowModal();
    EXPECT_TRUE(ui_.Unconsumed().empty()) << ui_.Unconsumed().front();
  }

  // The detail dialog: types the complement (unless null) and the observation, then OK.
  static std::function<void(Form&)> Detalhe(std::optional<std::string> complemento, std::string observacao) {
    return [complemento, observacao](Form& form) {
      EXPECT_EQ(form.Name(), "F_Instrucao_Titulo_Detalhe");
      FormDriver dialogo(form);
      if (complemento) dialogo.Type("DBEdit1", *complemento);
      dialogo.Type("DBMemo1", observacao);
      dialogo.Click("B_OK");
    };
  }

  // The keys of the titles the grid offers, in grid order.
  static std::vector<std::int64_t> ChavesDe(platform::db::Dataset& q, const char* campo = "Chave") {
    std::vector<std::int64_t> chaves;
    const int atual = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) chaves.push_back(q.FieldByName(campo).AsInteger());
    if (atual > 0) q.SetRecNo(atual);
    return chaves;
  }

  // The messages shown, as "kind: text".
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> textos;
    for (const auto& m : ui_.Messages()) textos.push_back(std::string(ToString(m.kind)) + ": " + m.text);
    return textos;
  }

  // The grid row (from 1) that shows title `chave`.
  static int LinhaDo(platform::db::Dataset& q, std::int64_t chave) {
    const std::vector<std::int64_t> chaves = ChavesDe(q);
    for (std::size_t i = 0; i < chaves.size(); ++i) {
      if (chaves[i] == chave) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << "title " << chave << " is not in the grid";
    return 1;
  }

  std::unique_ptr<TF_Instrucao_Titulo> janela_;
};

}  // namespace kelto::testing
