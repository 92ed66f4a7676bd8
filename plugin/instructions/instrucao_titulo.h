// TF_Instrucao_Titulo: the workspace in which a person registers collection instructions
// for open receivable titles. The person picks an instruction (and, for one that moves
// titles to another collection type, the type and the bank account), filters the open
// titles, gathers (title, instruction, complement, date, observation) rows in a pending
// list, and confirms the list: every row becomes a row of KELTO_FIN.Instrucao_Titulo in
// one transaction. Nothing of the list reaches the database before that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/menus.h"
#include "plugin/forms/form_bases.h"
#include "plugin/instructions/conta_corrente.h"
#include "plugin/instructions/instrucao_titulo_detalhe.h"

namespace kelto {

// Captioned "Instruções". Every query runs on "Data_Base"; the window is built after
// DBSync. Handlers refuse with the system's message box and a silent abort; unexpected
// failures go to the application's error window through the event loop.
class TF_Instrucao_Titulo : public TF_Single_Form {
 public:
  explicit TF_Instrucao_Titulo(platform::ui::Component* owner);
  ~TF_Instrucao_Titulo() override;

  // ---- tool bar ----
  platform::ui::TSpeedButton b_confirmar;

  // ---- instruction panel ----
  platform::ui::TPanel Panel2;
  platform::ui::TLabel Label1;
  platform::ui::TEdit Edit_Instrucao;
  platform::ui::TSpeedButton b_instrucao;
  platform::ui::TLabel Lb_Instrucao;
  platform::ui::TLabel Label2;
  platform::ui::TEdit Edit_Especie;
  platform::ui::TSpeedButton b_especie;
  platform::ui::TLabel Lb_Especie;

  // ---- account panel (collection types of type "CO") ----
  platform::ui::TPanel pnlContaCorrente;
  platform::ui::TLabel lblEmpresaLocal;
  platform::ui::TEdit EdtEmpresaLocal;
  platform::ui::TSpeedButton b_pesquisaEmpresaLocal;
  platform::ui::TLabel lblDescricaoEmpresaLocal;
  platform::ui::TLabel lblContaCorrente;
  platform::ui::TEdit EdtContaCorrente;
  platform::ui::TSpeedButton b_pesquisaContaCorrente;
  platform::ui::TLabel lblDescricaoContaCorrente;
  platform::ui::TLabel lblBanco;
  platform::ui::TLabel lblDescricaoBanco;
  platform::ui::TLabel lblAgencia;
  platform::ui::TLabel lblDescricaoAgencia;

  // ---- fine panel ----
  platform::ui::TPanel pnlMoraMulta;
  platform::ui::TLabel lblMoraDiaria;
  platform::ui::TLabel lblMoraDiariaValor;
  platform::ui::TLabel lblMulta;
  platform::ui::TLabel lblMultaValor;

  // ---- titles ----
  platform::ui::TPanel GroupBox1;
  platform::ui::TPanel Panel4;
  platform::ui::TLabel Label3;
  platform::ui::TComboBox DBLookupComboBox1;
  platform::ui::TLabel Label4;
  platform::ui::TComboBox ComboBox1;
  platform::ui::TComboBox ComboBox2;
  platform::ui::TEdit Word_Search;
  platform::ui::TPanel Panel5;
  platform::ui::TRadioButton RadioMaiuscula;
  platform::ui::TRadioButton RadioMinuscula;
  platform::ui::TRadioButton RadioIdentico;
  platform::ui::TButton B_Pesquisa;
  platform::ui::TSpeedButton SpeedButton2;
  platform::ui::TSpeedButton b_seleciona;
  platform::ui::TCheckBox CheckBox1;
  platform::ui::TPanel Panel6;
  platform::ui::TRadioButton RadioButton1;
  platform::ui::TRadioButton RadioButton2;
  platform::ui::TDateEdit AdrockDateTimeEdit1;
  platform::ui::TDateEdit AdrockDateTimeEdit2;
  platform::ui::TCheckBox CheckBox2;
  platform::ui::TCheckBox cbEspecie;
  platform::ui::TEdit edEspecie;
  platform::ui::TSpeedButton SpeedButton1;
  platform::ui::TLabel lbEspecie;
  platform::ui::TDBGrid DBGrid1;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Adiciona1;

  // ---- pending instructions ----
  platform::ui::TPanel GroupBox2;
  platform::ui::TDBGrid DBGrid2;
  platform::ui::TLabel Label5;
  platform::ui::TLabel Label6;
  platform::ui::TPopupMenu PopupMenu2;
  platform::ui::TMenuItem Remove1;

  // ---- bottom bar ----
  platform::ui::TPanel Panel3;
  platform::ui::TButton b_adiciona;
  platform::ui::TButton b_remove;

  // ---- data ----
  platform::db::Query Q_Titulo;
  platform::db::Dataset Q_Instrucao;  // the pending list: in memory only
  platform::db::Query Q_Empresa;
  platform::db::Query Q_Parametro;
  platform::db::Query Q_Auxiliar;

  // The titles SQL as designed; after the last search; the auxiliary SQL of "Pesquisar e
  // Incluir" and its WHERE line.
  std::string sql_anterior_titulo;
  std::string sql_apos_pesquisa;
  std::string sql_apos_pesquisa2;
  std::string filtro_pesquisar_incluir;
  // The sum of VALOR over the pending list, in whole cents, so that adding and removing
  // the same titles always comes back to exactly zero.
  std::int64_t valor_total = 0;
  TContaCorrente contaCorrenteSelecionada;
  std::unique_ptr<TF_Instrucao_Titulo_Detalhe> F_Instrucao_Titulo_Detalhe;

  // ---- the instruction and the collection type ----
  void b_instrucaoClick();
  void Edit_InstrucaoExit();
  bool Instrucao_Altera_Especie();
  void b_especieClick();
  void Edit_EspecieExit();
  void Exibir_Mora_Multa();

  // ---- local company and current account ----
  void Validar_Empresa_Local(bool pesquisa);
  bool Validar_Conta_Corrente(bool pesquisa);
  void EdtEmpresaLocalExit() { Validar_Empresa_Local(false); }
  void EdtContaCorrenteExit() { Validar_Conta_Corrente(false); }

  // ---- filtering the titles ----
  void CheckBox1Click();
  void CheckBox2Click();
  void cbEspecieClick();
  void SpeedButton1Click();
  void edEspecieExit();
  // "SELECT * FROM (" + the titles SQL the check boxes choose + ")".
  std::string Texto_Base() const;
  void B_PesquisaClick();
  void SpeedButton2Click();
  void Montar_SQL_Titulo();
  void Ordenar_Grade(const platform::ui::TColumn& coluna);
  void b_selecionaClick();

  // ---- the pending list ----
  void b_adicionaClick();
  void b_removeClick();
  void b_confirmarClick();
  void Atualiza_Dados();

  // "Operação não permitida! Usuário: "<usuario>", não tem permissão na instrução de
  // cobrança: "<descricao>".  Por favor, verifique"
  static std::string MensagemSemPermissao(const std::string& usuario, const std::string& descricao);

  // The total as Label6 shows it ("0,00", "1.234,56").
  std::string TotalFormatado() const;

  // On a text console: prints the open titles and the pending list; the window then closes.
  bool RunOnConsole(platform::ui::ConsoleFrontend& console) override;

 protected:
  void DoShow() override;

 private:
  // The attributes of the instruction read when titles are added.
  struct Instrucao {
    std::string descricao;
    std::string tipo_complemento;
    bool tem_complemento = false;
  };

  void CriarControles();
  // Places every control of the window where its design puts it.
  void Desenhar();
  void LigarEventos();
  void AbrirTitulo(platform::db::Query& q);
  void DefinirParametros(platform::db::Query& q) const;
  std::string LinhaForaDaLista();
  std::string LinhaWhereDaPesquisa();
  std::int64_t EmpresaSelecionada() const;
  void AtualizarBotoesLista();
  void LimparEspecie();
  Instrucao LerInstrucao();
  void PrepararLinha(const Instrucao& instrucao);
  void PreencherLinha(const Instrucao& instrucao, platform::sys::DateTime data, const std::string& complemento,
                      const std::string& observacao, bool com_valores_comuns);
  void MostrarTotal();
  void ConfirmarLinha(const std::string& calculo_mora, const std::string& calculo_multa);

  // Runs an exit handler unless one is running already: a handler that moves the focus
  // would otherwise run the exit of the control it leaves again.
  void AoSair(void (TF_Instrucao_Titulo::*handler)());

  // Moves the focus to `controle` when it can take it, except while an exit handler runs:
  // the focus then goes where the person moved it.
  void Focar(platform::ui::Control& controle);

  bool em_saida_ = false;
  platform::sys::Variant valor_filtro_;  // the value the last search binds to :Valor
  std::vector<std::int64_t> empresas_;                    // DBLookupComboBox1's codes, by item
  std::vector<std::string> campos_titulo_;                // Q_Titulo's field names
  std::vector<platform::db::FieldType> tipos_titulo_;    // and their kinds
};

}  // namespace kelto
