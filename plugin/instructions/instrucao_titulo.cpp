// The instruction workspace: its controls, opening, and the choice of the instruction and
// the collection type.
#include "plugin/instructions/instrucao_titulo.h"

#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "platform/ui/console_frontend.h"
#include "plugin/forms/pesquisa_global2.h"
#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/instructions/sql_titulos.h"

namespace kelto {

using instrucao::Aparar;
using platform::db::FieldType;
using platform::db::Query;
using platform::ui::Key;
using platform::ui::Shift;

namespace {

// Caption of both name labels while nothing is chosen; DoShow restores it at each showing.
constexpr char kNenhum[] = "< Nenhum >";
constexpr char kMensagemInstrucaoInvalida[] = "Instrução cobrança inválida !";
constexpr char kMensagemSelecionarEspecie[] = "É necessário selecionar uma Espécie Cobrança!";

// The company as the lookup lists it: "(" + the code as the server's to_char(code, '09')
// writes it (a blank for the sign, two digits at least) + ") " + the name.
std::string RotuloEmpresa(std::int64_t codigo, const std::string& razao_social) {
  // The sign is taken off first so that the padding counts digits only: 7 gives "( 07) ", -3 gives
  // "(-03) " and 123 gives "( 123) ".
  std::string digitos = std::to_string(codigo < 0 ? -codigo : codigo);
  if (digitos.size() < 2) digitos.insert(0, 2 - digitos.size(), '0');
  return "(" + std::string(codigo < 0 ? "-" : " ") + digitos + ") " + razao_social;
}

}  // namespace

// The initialisers give each control its owner and name and bind four queries to Data_Base(),
// which throws when the library is not ready, so the construction fails before the body runs. In
// the body, controls get their parents before they are placed. Events are attached after that, so
// the starting checks and texts set in CriarControles cannot run a handler of this window.
TF_Instrucao_Titulo::TF_Instrucao_Titulo(platform::ui::Component* owner)
    : TF_Single_Form(owner, "F_Instrucao_Titulo"),
      b_confirmar(this, "b_confirmar", "&Confirmar"),
      Panel2(this, "Panel2"),
      Label1(this, "Label1", "Ins&trução"),
      Edit_Instrucao(this, "Edit_Instrucao"),
      b_instrucao(this, "b_instrucao"),
      Lb_Instrucao(this, "Lb_Instrucao", kNenhum),
      Label2(this, "Label2", "Espécie Co&brança"),
      Edit_Especie(this, "Edit_Especie"),
      b_especie(this, "b_especie"),
      Lb_Especie(this, "Lb_Especie", kNenhum),
      pnlContaCorrente(this, "pnlContaCorrente"),
      lblEmpresaLocal(this, "lblEmpresaLocal", "Local "),
      EdtEmpresaLocal(this, "EdtEmpresaLocal"),
      b_pesquisaEmpresaLocal(this, "b_pesquisaEmpresaLocal"),
      lblDescricaoEmpresaLocal(this, "lblDescricaoEmpresaLocal"),
      lblContaCorrente(this, "lblContaCorrente", "Conta Corrente "),
      EdtContaCorrente(this, "EdtContaCorrente"),
      b_pesquisaContaCorrente(this, "b_pesquisaContaCorrente"),
      lblDescricaoContaCorrente(this, "lblDescricaoContaCorrente"),
      lblBanco(this, "lblBanco", "Banco"),
      lblDescricaoBanco(this, "lblDescricaoBanco"),
      lblAgencia(this, "lblAgencia", "Agência"),
      lblDescricaoAgencia(this, "lblDescricaoAgencia"),
      pnlMoraMulta(this, "pnlMoraMulta"),
      lblMoraDiaria(this, "lblMoraDiaria", "Mora Diária"),
      lblMoraDiariaValor(this, "lblMoraDiariaValor"),
      lblMulta(this, "lblMulta", "Multa"),
      lblMultaValor(this, "lblMultaValor"),
      GroupBox1(this, "GroupBox1", "Títulos"),
      Panel4(this, "Panel4"),
      Label3(this, "Label3", "E&mpresa"),
      DBLookupComboBox1(this, "DBLookupComboBox1"),
      Label4(this, "Label4", "Filtro"),
      ComboBox1(this, "ComboBox1"),
      ComboBox2(this, "ComboBox2"),
      Word_Search(this, "Word_Search"),
      Panel5(this, "Panel5"),
      RadioMaiuscula(this, "RadioMaiuscula", "&Maiúsculas"),
      RadioMinuscula(this, "RadioMinuscula", "Mi&núsculas"),
      RadioIdentico(this, "RadioIdentico", "&Idêntico"),
      B_Pesquisa(this, "B_Pesquisa", "&Pesquisar"),
      SpeedButton2(this, "SpeedButton2", "Pesquisar e &Incluir"),
      b_seleciona(this, "b_seleciona", "Selecionar &Todos"),
      CheckBox1(this, "CheckBox1", "Período"),
      Panel6(this, "Panel6"),
      RadioButton1(this, "RadioButton1", "Vencimento"),
      RadioButton2(this, "RadioButton2", "Emissão"),
      AdrockDateTimeEdit1(this, "AdrockDateTimeEdit1"),
      AdrockDateTimeEdit2(this, "AdrockDateTimeEdit2"),
      CheckBox2(this, "CheckBox2", "Todos os Títulos de Pastas Fechadas"),
      cbEspecie(this, "cbEspecie", "Espécie"),
      edEspecie(this, "edEspecie"),
      SpeedButton1(this, "SpeedButton1"),
      lbEspecie(this, "lbEspecie"),
      DBGrid1(this, "DBGrid1"),
      PopupMenu1(this, "PopupMenu1"),
      Adiciona1(PopupMenu1, "Adiciona1", "&Adiciona", {Key::kInsert}),
      GroupBox2(this, "GroupBox2", "Instruções"),
      DBGrid2(this, "DBGrid2"),
      Label5(this, "Label5", "Total"),
      Label6(this, "Label6", "0,00"),
      PopupMenu2(this, "PopupMenu2"),
      Remove1(PopupMenu2, "Remove1", "&Remove", {Key::kDelete, platform::ui::kCtrl}),
      Panel3(this, "Panel3"),
      b_adiciona(this, "b_adiciona", "&Adiciona"),
      b_remove(this, "b_remove", "&Remove"),
      Q_Titulo(Data_Base()),
      Q_Empresa(Data_Base()),
      Q_Parametro(Data_Base()),
      Q_Auxiliar(Data_Base()) {
  SetCaption("Instruções");
  CriarControles();
  Desenhar();
  LigarEventos();

  // On creation: the design SQL, the detail dialog, the company lookup on "<Todas>".
  sql_anterior_titulo = instrucao::SqlTitulos(Data_Base().dialect());
  // DoShow opens the titles with this text, so the first showing runs the design statement.
  sql_apos_pesquisa = sql_anterior_titulo;
  Q_Titulo.SQL().SetText(sql_anterior_titulo);
  // The dialog works on the same dataset as the lower grid. Its columns are declared further down,
  // and the dataset itself is created in DoShow.
  F_Instrucao_Titulo_Detalhe = std::make_unique<TF_Instrucao_Titulo_Detalhe>(this);
  F_Instrucao_Titulo_Detalhe->Vincular(Q_Instrucao);

  Q_Empresa.SQL().Add("select * from(");
  Q_Empresa.SQL().Add("select codigo_empresa, razao_social");
  Q_Empresa.SQL().Add("from kelto_fis.empresa");
  // The permission function is evaluated for each company row, so the lookup offers just the
  // companies for which it returns 1.
  Q_Empresa.SQL().Add("where " + Data_Base().dialect().FunctionCall("KELTO.PERMISSAO_EMPRESA", "EMPRESA.CODIGO_EMPRESA") +
                      "=1");
  Q_Empresa.SQL().Add(") X order by codigo_empresa");
  Q_Empresa.Open();
  DBLookupComboBox1.Items().push_back("<Todas>");
  // empresas_ runs parallel to the lookup's items: the code at index i belongs to item i, and 0
  // stands for "<Todas>". Both lists must grow together, here and in the loop, or
  // EmpresaSelecionada would return another company's code.
  empresas_.push_back(0);
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    const std::int64_t codigo = Q_Empresa.FieldByName("codigo_empresa").AsInteger();
    DBLookupComboBox1.Items().push_back(RotuloEmpresa(codigo, Q_Empresa.FieldByName("razao_social").AsString()));
    empresas_.push_back(codigo);
  }
  DBLookupComboBox1.SetItemIndex(0);

  // Only the text is prepared here. DoShow binds the current company and opens the query at each
  // showing.
  Q_Parametro.SQL().Add("select codigo_instrucao_cobranca");
  Q_Parametro.SQL().Add("from kelto_fin.parametros");
  Q_Parametro.SQL().Add("where codigo_empresa = :codigo_empresa");

  // The list of chosen instructions has no select statement in this constructor; its columns are
  // declared by hand and DoShow builds an empty dataset from them. DBGrid2 finds its columns by
  // these names, so a renamed field must be renamed in CriarControles too. OBSERVACAO takes its
  // length from the detail dialog, which keeps the two limits equal.
  platform::db::FieldDefList& defs = Q_Instrucao.FieldDefs();
  defs.Add("SEQUENCIAL_TITULO_RECEBER", FieldType::kInteger);
  defs.Add("NUMERO_TITULO", FieldType::kText, 30);
  defs.Add("NUMERO_TITULO_BANCO", FieldType::kText, 30);
  defs.Add("DATA_VENCIMENTO", FieldType::kDate);
  defs.Add("VALOR", FieldType::kFloat);
  defs.Add("FAVORECIDO", FieldType::kText, 40);
  defs.Add("CODIGO_INSTRUCAO_COBRANCA", FieldType::kInteger);
  defs.Add("DATA", FieldType::kDate);
  defs.Add("USUARIO", FieldType::kInteger);
  defs.Add("COMPLEMENTO", FieldType::kText, 30);
  defs.Add("DESCRICAO_INSTRUCAO", FieldType::kText, 40);
  defs.Add("ID_ESPECIE_COBRANCA", FieldType::kInteger);
  defs.Add("OBSERVACAO", FieldType::kText, TF_Instrucao_Titulo_Detalhe::kTamanhoObservacao);
  defs.Add("SEQUENCIAL_CONTA_CORRENTE", FieldType::kInteger);
  Q_Instrucao.SetCachedUpdates(true);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
  // The grids let go of their datasets before the datasets go.
  DBGrid1.SetDataSet(nullptr);
  DBGrid2.SetDataSet(nullptr);
}

void TF_Instrucao_Titulo::Desenhar() {
  using platform::ui::Align;
  // Along the top: the instruction, the account and the interest panels (these two shown
  // only for the instructions that need them), then the titles; the instructions chosen
  // take the rest, over the buttons along the bottom.
  Panel2.SetAlign(Align::kTop);
  // The bands follow one another without gaps: 38 + 56 = 94, 94 + 58 = 152, 152 + 28 = 180 and 180
  // + 300 = 480. GroupBox2 takes the space from 480 to 604, where Panel3 starts, and 604 + 36 =
  // 640 is the client height. A changed height means moving the bands below it.
  Panel2.SetBounds(0, 38, 880, 56);
  pnlContaCorrente.SetAlign(Align::kTop);
  pnlContaCorrente.SetBounds(0, 94, 880, 58);
  pnlMoraMulta.SetAlign(Align::kTop);
  pnlMoraMulta.SetBounds(0, 152, 880, 28);
  GroupBox1.SetAlign(Align::kTop);
  GroupBox1.SetBounds(0, 180, 880, 300);
  GroupBox2.SetAlign(Align::kClient);
  Panel3.SetAlign(Align::kBottom);
  Panel3.SetBounds(0, 604, 880, 36);
  DBGrid2.SetAlign(Align::kClient);
  Label6.SetAlign(Align::kBottom);
  Label6.SetBounds(8, 20, 0, 20);  // the total under its caption, at the group's foot
  Label5.SetAlign(Align::kBottom);
  Label5.SetBounds(8, 0, 0, 20);
  // Positions count from the parent's corner, so they depend on the parents set in CriarControles.
  // Inside GroupBox1, for example, Panel4 ends at 6 + 300 = 306, just before DBGrid1 at 310, and
  // the grid ends at 310 + 564 = 874 of 880.
  platform::ui::PlaceControls({
      // the instruction and the collection type, each its code, search button and name
      {Label1, 8, 8, 110, 17}, {Edit_Instrucao, 120, 4, 60, 23}, {b_instrucao, 182, 4, 23, 23},
      {Lb_Instrucao, 212, 8, 400, 17}, {Label2, 8, 34, 110, 17}, {Edit_Especie, 120, 30, 60, 23},
      {b_especie, 182, 30, 23, 23}, {Lb_Especie, 212, 34, 400, 17},
      // the account
      {lblEmpresaLocal, 8, 8, 90, 17}, {EdtEmpresaLocal, 100, 4, 60, 23}, {b_pesquisaEmpresaLocal, 162, 4, 23, 23},
      {lblDescricaoEmpresaLocal, 192, 8, 250, 17}, {lblContaCorrente, 450, 8, 100, 17},
      {EdtContaCorrente, 552, 4, 80, 23}, {b_pesquisaContaCorrente, 634, 4, 23, 23},
      {lblDescricaoContaCorrente, 664, 8, 208, 17}, {lblBanco, 8, 36, 90, 17}, {lblDescricaoBanco, 100, 36, 340, 17},
      {lblAgencia, 450, 36, 100, 17}, {lblDescricaoAgencia, 552, 36, 320, 17},
      // interest and fine
      {lblMoraDiaria, 8, 6, 90, 17}, {lblMoraDiariaValor, 100, 6, 120, 17}, {lblMulta, 250, 6, 50, 17},
      {lblMultaValor, 304, 6, 120, 17},
      // the titles: the filter on the left, the grid on the right
      {Panel4, 6, 20, 300, 276}, {DBGrid1, 310, 20, 564, 276},
      {Label3, 6, 8, 50, 17}, {DBLookupComboBox1, 60, 4, 234, 23}, {Label4, 6, 36, 50, 17},
      {ComboBox1, 60, 32, 234, 23}, {ComboBox2, 6, 60, 120, 23}, {Word_Search, 130, 60, 164, 23},
      {Panel5, 6, 88, 288, 26}, {RadioMaiuscula, 4, 3, 90, 21}, {RadioMinuscula, 96, 3, 90, 21},
      {RadioIdentico, 188, 3, 90, 21}, {B_Pesquisa, 6, 118, 90, 25}, {SpeedButton2, 100, 118, 140, 25},
      {b_seleciona, 6, 146, 140, 25}, {CheckBox1, 6, 176, 70, 21}, {Panel6, 80, 174, 214, 25},
      {RadioButton1, 4, 2, 100, 21}, {RadioButton2, 108, 2, 100, 21}, {AdrockDateTimeEdit1, 6, 202, 100, 23},
      {AdrockDateTimeEdit2, 112, 202, 100, 23}, {CheckBox2, 6, 228, 288, 21}, {cbEspecie, 6, 252, 70, 21},
      {edEspecie, 80, 250, 50, 23}, {SpeedButton1, 132, 250, 23, 23}, {lbEspecie, 160, 254, 134, 17},
      // the buttons under the instructions
      {b_adiciona, 8, 6, 100, 25}, {b_remove, 112, 6, 100, 25},
  });
  SetClientSize(880, 640);
}

// Sets the parents, the tab order, the starting state and the grid columns. The owner given in the
// constructor does not place a control; the parent set here does.
void TF_Instrucao_Titulo::CriarControles() {
  b_confirmar.SetParent(&ToolBar1);
  b_confirmar.SetHint("Confirmar operação");
  B_Sair.SetHint("Sair do programa");

  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &Label1, &Edit_Instrucao, &b_instrucao, &Lb_Instrucao, &Label2, &Edit_Especie, &b_especie, &Lb_Especie}) {
    c->SetParent(&Panel2);
  }
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &lblEmpresaLocal, &EdtEmpresaLocal, &b_pesquisaEmpresaLocal, &lblDescricaoEmpresaLocal, &lblContaCorrente,
           &EdtContaCorrente, &b_pesquisaContaCorrente, &lblDescricaoContaCorrente, &lblBanco, &lblDescricaoBanco,
           &lblAgencia, &lblDescricaoAgencia}) {
    c->SetParent(&pnlContaCorrente);
  }
  for (platform::ui::Control* c :
       std::initializer_list<platform::ui::Control*>{&lblMoraDiaria, &lblMoraDiariaValor, &lblMulta, &lblMultaValor}) {
    c->SetParent(&pnlMoraMulta);
  }
  Panel4.SetParent(&GroupBox1);
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &Label3, &DBLookupComboBox1, &Label4, &ComboBox1, &ComboBox2, &Word_Search, &Panel5, &B_Pesquisa,
           &SpeedButton2, &b_seleciona, &CheckBox1, &Panel6, &AdrockDateTimeEdit1, &AdrockDateTimeEdit2, &CheckBox2,
           &cbEspecie, &edEspecie, &SpeedButton1, &lbEspecie}) {
    c->SetParent(&Panel4);
  }
  // The radio buttons sit in two panels, which keeps the letter-case choice in Panel5 apart from
  // the date choice in Panel6. Each set starts with its first button checked.
  for (platform::ui::Control* c :
       std::initializer_list<platform::ui::Control*>{&RadioMaiuscula, &RadioMinuscula, &RadioIdentico}) {
    c->SetParent(&Panel5);
  }
  RadioButton1.SetParent(&Panel6);
  RadioButton2.SetParent(&Panel6);
  DBGrid1.SetParent(&GroupBox1);
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&DBGrid2, &Label5, &Label6}) {
    c->SetParent(&GroupBox2);
  }
  b_adiciona.SetParent(&Panel3);
  b_remove.SetParent(&Panel3);

  // The tab order: instruction, collection type, account, filter, grids, buttons.
  int ordem = 0;
  // The position in this list is the tab position, 0 to 6. Counting starts again at 0 for Panel4
  // and DBGrid1 below, since they are ordered within GroupBox1.
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &Panel_ToolBar, &Panel2, &pnlContaCorrente, &pnlMoraMulta, &GroupBox1, &GroupBox2, &Panel3}) {
    c->SetTabOrder(ordem++);
  }
  Panel4.SetTabOrder(0);
  DBGrid1.SetTabOrder(1);

  DBLookupComboBox1.SetStyle(platform::ui::TComboBox::Style::kDropDownList);
  ComboBox1.SetStyle(platform::ui::TComboBox::Style::kDropDownList);
  ComboBox2.SetStyle(platform::ui::TComboBox::Style::kDropDownList);
  // DoShow selects index 0, so "Contendo" is the default as long as it stays first.
  ComboBox2.Items() = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
  // Agrees with RadioMaiuscula, which starts checked: both begin with capitals.
  Word_Search.SetCharCase(platform::ui::CharCase::kUpperCase);
  RadioMaiuscula.SetChecked(true);
  RadioButton1.SetChecked(true);
  // The period and collection-type filters start out of sight. SpeedButton1 is also disabled
  // below, so F3 in edEspecie does nothing until the button is enabled.
  for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
           &Panel6, &AdrockDateTimeEdit1, &AdrockDateTimeEdit2, &cbEspecie, &edEspecie, &SpeedButton1, &lbEspecie}) {
    c->SetVisible(false);
  }
  edEspecie.SetEnabled(false);
  SpeedButton1.SetEnabled(false);
  // Edit_InstrucaoExit enables these two when the instruction has campo_modificacao "I", and
  // disables them again for any other valid instruction.
  Edit_Especie.SetEnabled(false);
  b_especie.SetEnabled(false);
  pnlContaCorrente.SetVisible(false);
  pnlMoraMulta.SetVisible(false);

  DBGrid1.SetDataSet(&Q_Titulo);
  // Several titles can be marked at once in this grid; the instruction grid below gets row
  // selection only.
  DBGrid1.SetMultiSelect(true);
  DBGrid1.SetRowSelect(true);
  // The first text of each column is a field name of the title query, so a renamed field in that
  // statement must be renamed here too.
  DBGrid1.Columns() = {{"Codigo Empresa", "Empresa", "", true},
                       {"Chave", "Chave", "", true},
                       {"Especie", "Esp.", "", true},
                       {"Numero", "Número", "", true},
                       {"numero_titulo_banco", "No Titulo Banco", "", true},
                       {"Favorecido", "Favorecido", "", true},
                       {"Vencimento", "Vencimento", "dd/mm/yyyy", true},
                       {"Valor", "Valor", ",0.00", true}};
  DBGrid1.SetPopupMenu(&PopupMenu1);
  DBGrid2.SetDataSet(&Q_Instrucao);
  DBGrid2.SetRowSelect(true);
  // Shows eight of the fields declared in the constructor. The others, such as USUARIO and
  // ID_ESPECIE_COBRANCA, travel with the row without being displayed.
  DBGrid2.Columns() = {{"SEQUENCIAL_TITULO_RECEBER", "Chave", "", true},
                       {"NUMERO_TITULO", "Número", "", true},
                       {"NUMERO_TITULO_BANCO", "No Título Banco", "", true},
                       {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy", true},
                       {"VALOR", "Valor", ",0.00", true},
                       {"DESCRICAO_INSTRUCAO", "Instrução", "", true},
                       {"COMPLEMENTO", "Complemento", "", true},
                       {"OBSERVACAO", "Observação", "", true}};
  DBGrid2.SetPopupMenu(&PopupMenu2);
}

// The handlers capture this window, and the controls that hold them are its members, so neither
// outlives the other. Leaving an edit goes through AoSair, while buttons call their handlers
// directly; Focar relies on that difference.
void TF_Instrucao_Titulo::LigarEventos() {
  b_confirmar.OnClick = [this] { b_confirmarClick(); };
  b_instrucao.OnClick = [this] { b_instrucaoClick(); };
  Edit_Instrucao.OnExit = [this] { AoSair(&TF_Instrucao_Titulo::Edit_InstrucaoExit); };
  b_especie.OnClick = [this] { b_especieClick(); };
  Edit_Especie.OnExit = [this] { AoSair(&TF_Instrucao_Titulo::Edit_EspecieExit); };
  b_pesquisaEmpresaLocal.OnClick = [this] { Validar_Empresa_Local(true); };
  EdtEmpresaLocal.OnExit = [this] { AoSair(&TF_Instrucao_Titulo::EdtEmpresaLocalExit); };
  b_pesquisaContaCorrente.OnClick = [this] { Validar_Conta_Corrente(true); };
  EdtContaCorrente.OnExit = [this] { AoSair(&TF_Instrucao_Titulo::EdtContaCorrenteExit); };
  CheckBox1.OnClick = [this] { CheckBox1Click(); };
  CheckBox2.OnClick = [this] { CheckBox2Click(); };
  cbEspecie.OnClick = [this] { cbEspecieClick(); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  edEspecie.OnExit = [this] { AoSair(&TF_Instrucao_Titulo::edEspecieExit); };
  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  b_seleciona.OnClick = [this] { b_selecionaClick(); };
  DBGrid1.OnTitleClick = [this](const platform::ui::TColumn& coluna) { Ordenar_Grade(coluna); };
  b_adiciona.OnClick = [this] { b_adicionaClick(); };
  // The menu command clicks the button instead of calling the handler, so menu and button share
  // one path. Remove1 does the same with b_remove.
  Adiciona1.OnClick = [this] { b_adiciona.Click(); };
  b_remove.OnClick = [this] { b_removeClick(); };
  Remove1.OnClick = [this] { b_remove.Click(); };

  // F3 in an edit clicks the search button beside it, when that button is enabled.
  const auto f3 = [](platform::ui::TSpeedButton& botao) {
    // The handler keeps a reference to the button itself, not to f3's parameter, so it stays valid
    // after f3 returns. F3 with Shift, Ctrl or Alt is left alone. A plain F3 is marked as used
    // before the click, because the click may open a search window, and it is used up even when
    // the button is disabled.
    return [&botao](Key& key, Shift shift) {
      if (key != Key::kF3 || shift != platform::ui::kNoShift) return;
      key = Key::kNone;
      if (botao.EffectivelyEnabled()) botao.Click();
    };
  };
  Edit_Instrucao.OnKeyDown = f3(b_instrucao);
  Edit_Especie.OnKeyDown = f3(b_especie);
  edEspecie.OnKeyDown = f3(SpeedButton1);
  EdtEmpresaLocal.OnKeyDown = f3(b_pesquisaEmpresaLocal);
  EdtContaCorrente.OnKeyDown = f3(b_pesquisaContaCorrente);
}

// Runs one exit handler at a time. A handler can show a message or change controls and so cause
// another exit; that nested exit is dropped. The local object resets the flag when the handler
// throws as well. Without it, one platform::Abort() would leave the flag set and later exits would
// go unchecked.
void TF_Instrucao_Titulo::AoSair(void (TF_Instrucao_Titulo::*handler)()) {
  if (em_saida_) return;
  em_saida_ = true;
  struct Fim {
    bool& flag;
    ~Fim() { flag = false; }
  } fim{em_saida_};
  (this->*handler)();
}

// Does nothing during an exit handler, since the focus is then already on its way to the control
// the user chose. It acts when the same code is reached from a search button, as when
// b_instrucaoClick calls Edit_InstrucaoExit directly.
void TF_Instrucao_Titulo::Focar(platform::ui::Control& controle) {
  if (!em_saida_ && controle.CanFocus()) controle.SetFocus();
}

// Rebuilds the working state at each showing, so an instance shown again starts with an empty
// instruction list. The base class's DoShow comes last, once the data and panels are ready. An
// exception from a query leaves before that call.
void TF_Instrucao_Titulo::DoShow() {
  filtro_pesquisar_incluir.clear();
  pnlContaCorrente.SetVisible(false);
  // Rows left under keys 0 and 5 go before the title query is opened.
  LimparClausulaIn(0);
  LimparClausulaIn(5);
  Lb_Instrucao.SetCaption(kNenhum);
  Lb_Especie.SetCaption(kNenhum);

  Q_Titulo.Close();
  Q_Titulo.SQL().SetText(sql_apos_pesquisa);
  AbrirTitulo(Q_Titulo);
  // Names and types are taken from the opened result, not from a fixed list. Index i means the
  // same field in campos_titulo_, in tipos_titulo_ and in the items of ComboBox1.
  campos_titulo_.clear();
  tipos_titulo_.clear();
  for (const platform::db::Field& campo : Q_Titulo.Fields()) {
    campos_titulo_.push_back(campo.FieldName());
    tipos_titulo_.push_back(campo.DataType());
  }
  ComboBox1.Items() = campos_titulo_;
  // With five fields or more the fifth is preselected, index 4; with fewer, nothing is selected.
  ComboBox1.SetItemIndex(campos_titulo_.size() >= 5 ? 4 : -1);
  ComboBox2.SetItemIndex(0);

  // Closing the dataset and creating it again discards the instructions of an earlier showing.
  Q_Instrucao.Close();
  Q_Instrucao.CreateDataset();
  AtualizarBotoesLista();
  // Closed before the parameter changes, because a new value counts only from the next Open. The
  // company is asked for again each time, as the session's company may have changed since the last
  // showing.
  Q_Parametro.Close();
  Q_Parametro.ParamByName("codigo_empresa").AsInteger(GetEmpresaAtual());
  Q_Parametro.Open();
  Exibir_Mora_Multa();
  TF_Single_Form::DoShow();
}

// With nothing selected the index is -1 and the result is 0, the same as for "<Todas>". Index 1
// gives the first company read from the database.
std::int64_t TF_Instrucao_Titulo::EmpresaSelecionada() const {
  const int indice = DBLookupComboBox1.ItemIndex();
  return indice >= 0 && indice < static_cast<int>(empresas_.size()) ? empresas_[static_cast<std::size_t>(indice)] : 0;
}

// Prints what both grids display, one line per row. The separator is added once the line has text,
// so the cells "12" and "ABC" print as "12 | ABC".
bool TF_Instrucao_Titulo::RunOnConsole(platform::ui::ConsoleFrontend& console) {
  const auto imprimir = [&console](const char* titulo, const platform::ui::TDBGrid& grade) {
    console.Out() << titulo << ":\n";
    for (const auto& linha : grade.RowsText()) {
      std::string celulas;
      for (const std::string& celula : linha) celulas += (celulas.empty() ? "" : " | ") + celula;
      console.Out() << "  " << celulas << "\n";
    }
  };
  imprimir("Títulos", DBGrid1);
  imprimir("Instruções", DBGrid2);
  return false;
}

// ---- the instruction ----

std::string TF_Instrucao_Titulo::MensagemSemPermissao(const std::string& usuario, const std::string& descricao) {
  return "Operação não permitida! Usuário: \"" + usuario + "\", não tem permissão na instrução de cobrança: \"" +
         descricao + "\".  Por favor, verifique";
}

// Offers only instructions the user may use, then passes the chosen code through the same check as
// a typed one. The exit handler is called directly, not through AoSair, so it may move the focus.
void TF_Instrucao_Titulo::b_instrucaoClick() {
  std::string sql = "SELECT UPPER(descricao) \"Descrição\", codigo_instrucao_cobranca \"Código\"\n"
                    "  FROM KELTO_FIN.Instrucao_Cobranca\n WHERE " +
                    Data_Base().dialect().FunctionCall("KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO",
                                                       "codigo_instrucao_cobranca") +
                    " = 1";
  // The limit applies only when the company has a parameter row with a value; without one, the
  // permission test alone decides. A stored 50 adds "AND codigo_instrucao_cobranca <= 50".
  if (Q_Parametro.Active() && !Q_Parametro.IsEmpty() && !Q_Parametro.FieldByName("codigo_instrucao_cobranca").IsNull()) {
    // A number of the company's parameters, written as a whole number.
    sql += " AND codigo_instrucao_cobranca <= " +
           std::to_string(Q_Parametro.FieldByName("codigo_instrucao_cobranca").AsInteger());
  }
  const platform::sys::Variant codigo = F_PesquisaGlobal2()->Open(sql, 2, pgWordSearch, 1, 1);
  // Null means nothing was chosen; the code and its description stay as they were.
  if (codigo.IsNull()) return;
  Edit_Instrucao.SetText(codigo.AsText());
  Edit_InstrucaoExit();
}

// Checks the typed code and prepares the controls that depend on it. The caption is reset first,
// so a refused code never keeps the description of an earlier one. A blank field is accepted
// without a message, so the user can leave it.
void TF_Instrucao_Titulo::Edit_InstrucaoExit() {
  Lb_Instrucao.SetCaption(kNenhum);
  const std::string texto = Aparar(Edit_Instrucao.Text());
  if (texto.empty()) return;
  platform::ui::Application& app = OwningApplication();
  Query q(Data_Base());
  // The permission is read as a column and not used as a filter. That way an unknown code and a
  // forbidden one give different messages, and the second can name the instruction.
  q.SQL().Add("SELECT campo_modificacao, descricao, " +
              Data_Base().dialect().FunctionCall("KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO",
                                                 "CODIGO_INSTRUCAO_COBRANCA") +
              " PERMISSAO_USUARIO");
  q.SQL().Add("  FROM KELTO_FIN.Instrucao_Cobranca ");
  q.SQL().Add(" WHERE codigo_instrucao_cobranca = :codigo");
  q.ParamByName("codigo").AsString(texto);
  q.Open();
  if (q.IsEmpty()) {
    app.MessageError(kMensagemInstrucaoInvalida);
    platform::Abort();  // the focus stays in Edit_Instrucao
  }
  // The message needs the description, so this test follows the check for a missing row. Abort
  // ends the handler before any panel or edit below is changed.
  if (q.FieldByName("PERMISSAO_USUARIO").AsInteger() == 0) {
    app.MessageInformation(MensagemSemPermissao(GetUsuario(), q.FieldByName("descricao").AsString()));
    platform::Abort();
  }
  Lb_Instrucao.SetCaption(q.FieldByName("descricao").AsString());
  // "I" marks an instruction that changes the collection type; Instrucao_Altera_Especie makes the
  // same test. For other values the type and account are cleared, so nothing entered for an
  // earlier instruction stays behind.
  if (q.FieldByName("campo_modificacao").AsString() != "I") {
    Edit_Especie.SetEnabled(false);
    b_especie.SetEnabled(false);
    pnlContaCorrente.SetVisible(false);
    LimparEspecie();
    Exibir_Mora_Multa();
    Focar(ComboBox1);
  } else {
    // Enabled before Focar is called, since a disabled edit cannot take the focus.
    Edit_Especie.SetEnabled(true);
    b_especie.SetEnabled(true);
    Exibir_Mora_Multa();
    Focar(Edit_Especie);
  }
}

// Clears texts and captions only. Hiding the panels and disabling the edits is left to the caller.
void TF_Instrucao_Titulo::LimparEspecie() {
  EdtEmpresaLocal.SetText({});
  EdtContaCorrente.SetText({});
  Edit_Especie.SetText({});
  for (platform::ui::TLabel* l : {&lblDescricaoEmpresaLocal, &lblDescricaoContaCorrente, &lblDescricaoBanco,
                                   &lblDescricaoAgencia, &Lb_Especie}) {
    l->SetCaption({});
  }
}

// Asks the database about the code now in the field and does not rely on whether Edit_Especie is
// enabled, so the answer also holds when the text has changed since the last check. Text such as
// "abc", an empty field, zero and negative codes give false without a query. Database errors pass
// to the caller.
bool TF_Instrucao_Titulo::Instrucao_Altera_Especie() {
  std::int64_t codigo = 0;
  try {
    codigo = platform::sys::StrToInt64(Aparar(Edit_Instrucao.Text()));
  } catch (const platform::ConversionError&) {
    return false;
  }
  if (codigo <= 0) return false;
  Query q(Data_Base());
  q.SQL().Add("SELECT campo_modificacao FROM KELTO_FIN.Instrucao_Cobranca");
  q.SQL().Add(" WHERE codigo_instrucao_cobranca = :codigo");
  q.ParamByName("codigo").AsInteger(codigo);
  q.Open();
  return !q.IsEmpty() && q.FieldByName("campo_modificacao").AsString() == "I";
}

// ---- the collection type ----

void TF_Instrucao_Titulo::b_especieClick() {
  const platform::sys::Variant codigo = F_PesquisaGlobal2()->Open(
      "SELECT id_especie_cobranca \"Código\", descricao \"Descrição\"\n  FROM KELTO_FIN.ESPECIE_COBRANCA", 1,
      pgWordSearch, 1, 2);
  if (codigo.IsNull()) return;
  Edit_Especie.SetText(codigo.AsText());
  Edit_EspecieExit();
}

void TF_Instrucao_Titulo::Edit_EspecieExit() {
  // Unlike the instruction, the type may not be left blank: the warning is shown and Abort stops
  // the handler before any panel changes.
  if (Aparar(Edit_Especie.Text()).empty()) {
    OwningApplication().MessageWarning(kMensagemSelecionarEspecie);
    platform::Abort();  // the focus stays
  }
  Exibir_Mora_Multa();
  Query q(Data_Base());
  q.SQL().Add(" SELECT ec.descricao ");
  q.SQL().Add("       ,ec.tipo      ");
  q.SQL().Add("   FROM KELTO_FIN.Especie_Cobranca ec ");
  q.SQL().Add("  WHERE ec.id_especie_cobranca = :id_especie_cobranca ");
  q.ParamByName("id_especie_cobranca").AsString(Aparar(Edit_Especie.Text()));
  q.Open();
  // The account panel is hidden first and comes back only for a type whose tipo is "CO". An
  // unknown code therefore leaves it hidden.
  pnlContaCorrente.SetVisible(false);
  if (!q.IsEmpty()) {
    Lb_Especie.SetCaption(q.FieldByName("descricao").AsString());
    pnlContaCorrente.SetVisible(q.FieldByName("tipo").AsString() == "CO");
  }
  Lb_Especie.SetCaption(BuscarValor("KELTO_FIN.Especie_Cobranca", "Descricao", "id_especie_cobranca",
                                    Aparar(Edit_Especie.Text()))
                            .AsText());
}

// Shows interest and fine only when the instruction changes the type and the type code is above
// zero. Both are read from the edits, so the texts must be set before this is called. Text that is
// not a number counts as 0 and hides the panel.
void TF_Instrucao_Titulo::Exibir_Mora_Multa() {
  std::int64_t especie = 0;
  try {
    especie = platform::sys::StrToInt64(Aparar(Edit_Especie.Text()));
  } catch (const platform::ConversionError&) {
    especie = 0;
  }
  if (!Instrucao_Altera_Especie() || especie <= 0) {
    // The values are emptied along with the panel, so those of an earlier type cannot reappear
    // with it.
    pnlMoraMulta.SetVisible(false);
    lblMoraDiariaValor.SetCaption({});
    lblMultaValor.SetCaption({});
    return;
  }
  pnlMoraMulta.SetVisible(true);
  Query q(Data_Base());
  q.SQL().Add("SELECT tipo, codigo_banco, percentual_mora_diaria, multa ");
  q.SQL().Add("  FROM KELTO_FIN.ESPECIE_COBRANCA");
  q.SQL().Add(" WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
  q.ParamByName("ID_ESPECIE_COBRANCA").AsInteger(especie);
  q.Open();
  // A positive code that matches no type keeps the panel visible with zeros.
  if (q.IsEmpty()) {
    lblMoraDiariaValor.SetCaption("0,00");
    lblMultaValor.SetCaption("0,00");
    return;
  }
  // A null rate counts as 0, so a type without a rate still displays a number; the fine below is
  // handled the same way.
  lblMoraDiariaValor.SetCaption(
      platform::sys::FormatFloat(",0.00", q.FieldByName("percentual_mora_diaria").IsNull()
                                               ? 0.0
                                               : q.FieldByName("percentual_mora_diaria").AsFloat()));
  lblMultaValor.SetCaption(
      platform::sys::FormatFloat(",0.00", q.FieldByName("multa").IsNull() ? 0.0 : q.FieldByName("multa").AsFloat()));
}

}  // namespace kelto
