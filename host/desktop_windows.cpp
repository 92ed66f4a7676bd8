/*
 * Builds the clerk's screens over one shared DesktopContext and turns their action buttons into
 * calls of plug-in exports. A print, send or load handler composes the export's name from the
 * chosen or stored layout, resolves it, builds the host window the export works on and calls it.
 * It then shows what that window or the database holds afterwards. The handler keeps ownership of
 * the window and lends the plug-in pointers to it. The main window builds a screen for a click and
 * shows it modally, so the screen's datasets and grid bindings end when it closes.
 */
#include "host/desktop_windows.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "host/duplicatas.h"
#include "host/invoice_printing.h"
#include "host/options.h"
#include "host/payment_windows.h"
#include "host/plugin_library.h"
#include "host/return_window.h"
#include "include/kelto/exports.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"

namespace host {
namespace ui = platform::ui;
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of an accented letter are where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Design of the tool bars: 30 pixels high along the top, buttons 24 high side by side, each
// wide enough for its caption (75 at least).
constexpr int kToolBarHeight = 30;

// Estimates 7 pixels a character plus 16 of margin, so the minimum rules up to 8 characters.
// "&Sair" has 4, giving 44 and so 75; "Envio de &Pagamento" has 18, giving 142.
int ButtonWidth(const std::string& caption) {
  const auto letters = static_cast<int>(std::count_if(caption.begin(), caption.end(), [](unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "ç", two bytes long,
    // counts once and "&Instruções" comes to 10 characters.
    return c != '&' && (c & 0xC0) != 0x80;  // one per character, the accelerator mark left out
  }));
  return std::max(75, 16 + 7 * letters);
}

// The tool bar every screen opens with: its own action first, then "&Sair", which closes it.
void SetUpToolBar(ui::TToolBar& bar, ui::TButton& sair, std::initializer_list<ui::TButton*> buttons) {
  bar.SetAlign(ui::Align::kTop);
  bar.SetBounds(0, 0, 0, kToolBarHeight);
  // The running left edge packs the buttons without gaps. On the send screen B_Enviar takes 4 to
  // 79 and B_Sair starts at 79. Captions must be set beforehand, since the widths come from them.
  int left = 4;
  for (ui::TButton* b : buttons) {
    b->SetParent(&bar);
    b->SetBounds(left, 3, ButtonWidth(b->Caption()), 24);
    left += b->Width();
  }
  sair.SetParent(&bar);
  sair.SetBounds(left, 3, ButtonWidth(sair.Caption()), 24);
  sair.SetHint("Fecha a tela");
  sair.SetModalResult(ui::ModalResult::kClose);
}

// The texts are later appended to an export prefix, so they must match the plug-in's names letter
// for letter. A chosen text found in the list becomes its index, "norvelita" after "marquetano"
// giving 1; one that is not found leaves the index as it was.
void FillLayouts(ui::TComboBox& combo, const std::vector<std::string>& layouts, std::string_view chosen) {
  combo.SetStyle(ui::TComboBox::Style::kDropDownList);
  combo.Items() = layouts;
  const auto found = std::find(layouts.begin(), layouts.end(), chosen);
  if (found != layouts.end()) combo.SetItemIndex(static_cast<int>(found - layouts.begin()));
}

// Fn can't be deduced from the arguments, so the caller names it, and it must be the export's real
// signature because the result is called through it directly. A std::runtime_error from the lookup
// becomes a message naming the routine.
template <class Fn>
Fn ExportOf(PluginLibrary& plugin, const std::string& name) {
  try {
    return plugin.Export<Fn>(name.c_str());
  } catch (const std::runtime_error&) {
    throw platform::Error("O plug-in não tem a rotina " + name);
  }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Carregar appends the chosen entry unchanged to kRetornoPrefix, so a new entry needs
// an export of that exact name.
const std::vector<std::string>& ReturnLayouts() {
  static const std::vector<std::string> layouts = {"cnab240", "bradescocnab240", "itau",  "bradesco",
                                                   "brasil",  "santander",       "real",  "unibanco",
                                                   "safra",   "hsbc"};
  return layouts;
}

// ---- Payment send ----

TF_Envio_Pagamento::TF_Envio_Pagamento(ui::Component* owner, DesktopContext& context)
    : Form(owner, "F_Envio_Pagamento", "Envio de Pagamento ao Banco"),
      ToolBar1(this, "ToolBar1"),
      B_Enviar(this, "B_Enviar", "&Enviar"),
      B_Sair(this, "B_Sair", "&Sair"),
      Label1(this, "Label1", "Pagamentos aprovados aguardando envio:"),
      DBGrid1(this, "DBGrid1"),
      Q_Lotes(context.connection),
      context_(context) {
  SetUpToolBar(ToolBar1, B_Sair, {&B_Enviar});
  B_Enviar.SetHint("Gera o arquivo de remessa do pagamento selecionado");
  B_Enviar.SetOnClick([this] { Enviar(); });
  SetClientSize(760, 420);
  Label1.SetBounds(8, 38, 400, 17);
  DBGrid1.SetBounds(8, 58, 744, 354);
  // Rows must have SITUACAO 'A' and TIPO 'E'; a batch whose row stops matching drops out at the
  // next reading. LEIAUTE is here for display, as Enviar looks the layout up again by bank. The
  // fixed order keeps rows in place across rereads.
  Q_Lotes.SQL().Add(
      "SELECT SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, DATA_PAGAMENTO, CODIGO_BANCO, NOME_BANCO,\n"
      "       TRIM(REMESSA_PAGAMENTO_ELETRONICO) AS LEIAUTE, CODIGO_AGENCIA, NUMERO_CONTA\n"
      "  FROM KELTO_FIN.V_PAGAMENTO_ELETRONICO\n"
      " WHERE SITUACAO = 'A' AND TIPO = 'E'\n"
      " ORDER BY SEQUENCIAL_PAGAMENTO");
  DBGrid1.SetRowSelect(true);
  DBGrid1.Columns() = {{"SEQUENCIAL_PAGAMENTO", "Pagamento", "", true}, {"NUMERO_PAGAMENTO", "Número", "", true},
                       {"DATA_PAGAMENTO", "Data", "dd/mm/yyyy", true},  {"CODIGO_BANCO", "Banco", "000", true},
                       {"NOME_BANCO", "Nome do banco", "", true},        {"LEIAUTE", "Leiaute", "", true},
                       {"CODIGO_AGENCIA", "Agência", "", true},         {"NUMERO_CONTA", "Conta", "", true}};
  Q_Lotes.Open();
  DBGrid1.SetDataSet(&Q_Lotes);
  // Double-clicking goes through the button, so both ways of sending run the same handler.
  DBGrid1.OnDblClick = [this] { B_Enviar.Click(); };
}

// Sends the batch under the grid's cursor. The checks and the export lookup come before any window
// is built, so a refusal there leaves the list as it is.
void TF_Envio_Pagamento::Enviar() {
  if (Q_Lotes.IsEmpty()) {
    OwningApplication().MessageWarning("Não há pagamento aguardando envio.");
    return;
  }
  // The key is copied out of the row now because Q_Lotes is closed and reopened before this method
  // ends.
  const std::int64_t lote = Q_Lotes.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger();
  // The stored layout name is lowered to fit the export names: a bank stored with "BRADESCO" would
  // call kRemessaPrefix followed by "bradesco".
  const std::string layout = Lower(RemittanceLayoutOfBank(context_.connection, Q_Lotes.FieldByName("CODIGO_BANCO").AsInteger()));
  // With no layout the name would be the bare prefix, and the clerk would read about a missing
  // routine instead of the bank's missing setting.
  if (layout.empty()) {
    OwningApplication().MessageWarning("O banco do pagamento " + std::to_string(lote) + " não tem leiaute de remessa.");
    return;
  }
  const auto remessa = ExportOf<kelto::exports::RemessaFn>(context_.plugin, kelto::exports::kRemessaPrefix + layout);
  std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = CreatePaymentWindow(context_.connection, nullptr, lote);
  std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = CreateConfirmationWindow(nullptr);
  // The export takes the address of a window pointer, so it gets a local copy. Even if it assigns
  // to that pointer, janela still owns the window and frees it.
  TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
  // Doing this in a destructor covers an exception thrown by the export as well as a normal
  // return. Declared after janela and senha, the guard is destroyed first, so the rereading
  // happens while both windows still exist.
  struct Reread {  // the list is read again also when the run is refused or cancelled
    TF_Envio_Pagamento& tela;
    ~Reread() {
      // The grid is detached while the query is closed and reopened, and bound again once there
      // are rows to show.
      tela.DBGrid1.SetDataSet(nullptr);
      tela.Q_Lotes.Close();
      tela.Q_Lotes.Open();
      tela.DBGrid1.SetDataSet(&tela.Q_Lotes);
    }
  } reread{*this};
  remessa(&F_Enviar_Pagamento_Banco, senha.get());
}

// ---- Return ----

TF_Retorno_Host::TF_Retorno_Host(ui::Component* owner, DesktopContext& context)
    : Form(owner, "F_Retorno_Host", "Retorno Bancário"),
      ToolBar1(this, "ToolBar1"),
      B_Carregar(this, "B_Carregar", "&Carregar"),
      B_Sair(this, "B_Sair", "&Sair"),
      Label1(this, "Label1", "Leiaute:"),
      ComboLeiaute(this, "ComboLeiaute"),
      Label2(this, "Label2", "Arquivo de retorno:"),
      Edit_Arquivo(this, "Edit_Arquivo"),
      B_Arquivo(this, "B_Arquivo", "&Procurar..."),
      Label8(this, "Label8"),
      DBGrid1(this, "DBGrid1"),
      context_(context) {
  SetUpToolBar(ToolBar1, B_Sair, {&B_Carregar});
  B_Carregar.SetHint("Carrega o arquivo de retorno do banco");
  B_Carregar.SetOnClick([this] { Carregar(); });
  FillLayouts(ComboLeiaute, ReturnLayouts(), "cnab240");
  // Cancelling the dialog yields no value, and the path already typed stays in the edit.
  B_Arquivo.SetOnClick([this] {
    const std::optional<std::string> escolhido =
        OwningApplication().OpenFileDialog("Arquivo de retorno", "Retorno|*.ret;*.RET|Todos|*", context_.db_dir + "/retorno");
    if (escolhido) Edit_Arquivo.SetText(*escolhido);
  });
  DBGrid1.SetRowSelect(true);
  DBGrid1.SetMultiSelect(true);
  DBGrid1.Columns() = {{"ID", "ID", "", true},
                       {"SITUACAO", "Situação", "", true},
                       {"FORNECEDOR", "Fornecedor", "", true},
                       {"NUMERO_TITULO", "Título", "", true},
                       {"VALOR_PAGAMENTO", "Valor pago", "###,##0.00", true},
                       {"DATA_PAGAMENTO", "Pagamento", "dd/mm/yyyy", true},
                       {"TIPO", "Tipo", "", true}};
  SetClientSize(820, 460);
  ui::PlaceControls({
      {Label1, 8, 42, 52, 17},
      {ComboLeiaute, 64, 38, 160, 23},
      {Label2, 240, 42, 120, 17},
      {Edit_Arquivo, 364, 38, 340, 23},
      {B_Arquivo, 712, 37, 100, 25},
      {Label8, 8, 70, 804, 17},
      {DBGrid1, 8, 92, 804, 360},
  });
}

// retorno_ is declared after DBGrid1 and is therefore destroyed before it. Without this unbinding
// the grid would for a while point at a dataset that is already gone.
TF_Retorno_Host::~TF_Retorno_Host() { DBGrid1.SetDataSet(nullptr); }

// Every load gets a new return window, which stays in retorno_ afterwards because the grid shows
// that window's own Q_Retorno rather than a copy of the rows.
void TF_Retorno_Host::Carregar() {
  // A negative index means that nothing is selected, so there is no layout to name the export
  // with.
  if (ComboLeiaute.ItemIndex() < 0) {
    OwningApplication().MessageWarning("Escolha o leiaute do retorno.");
    return;
  }
  if (Edit_Arquivo.Text().empty()) {
    OwningApplication().MessageWarning("Informe o arquivo de retorno.");
    return;
  }
  const std::string layout = ComboLeiaute.Text();
  // Resolving the export comes before the previous result is given up: if the routine is missing,
  // the earlier rows stay on the screen.
  const auto retorno = ExportOf<kelto::exports::RetornoFn>(context_.plugin, kelto::exports::kRetornoPrefix + layout);
  // The grid must let go first, because the assignment to retorno_ below destroys the window whose
  // dataset it is showing. Clearing the caption keeps the previous load's text from standing
  // beside a load that fails.
  DBGrid1.SetDataSet(nullptr);
  Label8.SetCaption({});
  retorno_ = CreateReturnWindow(context_.connection, nullptr);
  // The export receives nothing but the window, so the file's path travels in its Edit2.
  retorno_->Edit2.SetText(Edit_Arquivo.Text());
  TF_Processar_Retorno* F_Processar_Retorno = retorno_.get();
  retorno(&F_Processar_Retorno);
  Label8.SetCaption(retorno_->Label8.Caption());
  // The export may leave Q_Retorno closed, and then there is no first row to go to. An open one is
  // rewound so that the grid starts at the top.
  if (retorno_->Q_Retorno.Active()) retorno_->Q_Retorno.First();
  DBGrid1.SetDataSet(&retorno_->Q_Retorno);
}

// ---- Boletos ----

TF_Boletos_Host::TF_Boletos_Host(ui::Component* owner, DesktopContext& context)
    : Form(owner, "F_Boletos_Host", "Impressão de Boletos"),
      ToolBar1(this, "ToolBar1"),
      B_Imprimir(this, "B_Imprimir", "&Imprimir"),
      B_Sair(this, "B_Sair", "&Sair"),
      Label1(this, "Label1", "Leiaute:"),
      ComboLeiaute(this, "ComboLeiaute"),
      Label2(this, "Label2", "Nota fiscal:"),
      SpinNota(this, "SpinNota"),
      Memo_Situacao(this, "Memo_Situacao"),
      context_(context) {
  SetUpToolBar(ToolBar1, B_Sair, {&B_Imprimir});
  B_Imprimir.SetOnClick([this] { Imprimir(); });
  // Apart from "pelvora", these are suffixes of kBoletoNotaSaidaPrefix; Imprimir holds the
  // exception.
  FillLayouts(ComboLeiaute, {"banco_do_brasil", "bradesco", "credinosp", "real", "pelvora"}, "banco_do_brasil");
  // The limits keep the invoice number between 1 and 999999, so Imprimir needs no check of its
  // own.
  SpinNota.SetLimits(1, 999999);
  SpinNota.SetValue(1);
  Memo_Situacao.SetReadOnly(true);
  SetClientSize(640, 360);
  ui::PlaceControls({
      {Label1, 8, 42, 56, 17},
      {ComboLeiaute, 68, 38, 180, 23},
      {Label2, 268, 42, 80, 17},
      {SpinNota, 352, 38, 100, 23},
      {Memo_Situacao, 8, 72, 624, 280},
  });
}

void TF_Boletos_Host::Imprimir() {
  const std::string layout = ComboLeiaute.Text();
  // "pelvora" has a complete export name of its own, while the others are built: "real" gives
  // kBoletoNotaSaidaPrefix followed by "real".
  const std::string name = layout == "pelvora" ? std::string(kelto::exports::kBoletoPelvora)
                                               : kelto::exports::kBoletoNotaSaidaPrefix + layout;
  const auto boletos = ExportOf<kelto::exports::BoletoFn>(context_.plugin, name);
  const std::int64_t nota = SpinNota.Value();
  std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> janela = CreateInvoicePrintingWindow(context_.connection, nullptr, nota);
  // The export works on two members of the printing window, passed as addresses of local pointers.
  // They are valid while janela lives, so it has to outlast the call.
  platform::db::Dataset* Q_Impressao_Boleto = &janela->Q_Impressao_Boleto;
  platform::print::TRDprint* RDprint = &janela->RDprint;
  boletos(&Q_Impressao_Boleto, &RDprint);
  std::ostringstream situacao;
  // The situations are queried after the export has returned, so the memo shows what is stored
  // then. Its text is replaced, and a run that throws leaves the previous report standing.
  PrintTitleStamps(context_.connection, nota, situacao);
  Memo_Situacao.SetText(situacao.str());
}

// ---- Duplicatas ----

TF_Duplicatas_Host::TF_Duplicatas_Host(ui::Component* owner, DesktopContext& context)
    : Form(owner, "F_Duplicatas_Host", "Impressão de Duplicatas"),
      ToolBar1(this, "ToolBar1"),
      B_Imprimir(this, "B_Imprimir", "&Imprimir"),
      B_Sair(this, "B_Sair", "&Sair"),
      Label1(this, "Label1", "Leiaute:"),
      ComboLeiaute(this, "ComboLeiaute"),
      Label2(this, "Label2", "Notas (1,2,...):"),
      Edit_Notas(this, "Edit_Notas"),
      Memo_Situacao(this, "Memo_Situacao"),
      context_(context) {
  SetUpToolBar(ToolBar1, B_Sair, {&B_Imprimir});
  B_Imprimir.SetOnClick([this] { Imprimir(); });
  FillLayouts(ComboLeiaute, {"marquetano", "norvelita"}, "norvelita");
  Memo_Situacao.SetReadOnly(true);
  SetClientSize(640, 360);
  ui::PlaceControls({
      {Label1, 8, 42, 56, 17},
      {ComboLeiaute, 68, 38, 160, 23},
      {Label2, 248, 42, 100, 17},
      {Edit_Notas, 352, 38, 280, 23},
      {Memo_Situacao, 8, 72, 624, 280},
  });
}

// Parses the whole list before doing anything else, so one bad number stops the run with nothing
// printed or written.
void TF_Duplicatas_Host::Imprimir() {
  std::vector<std::int64_t> notas;
  std::string lista = Edit_Notas.Text();
  std::size_t inicio = 0;
  for (;;) {
    // For "1,2" the first comma is at 1, giving "1" and a new start of 2; no further comma is
    // found, so the rest, "2", is the last piece. A trailing comma yields an empty last piece,
    // which is put to WholeNumber like the others.
    const std::size_t virgula = lista.find(',', inicio);
    const std::string numero = lista.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
    const std::optional<std::int64_t> nota = WholeNumber(numero);
    if (!nota) {
      OwningApplication().MessageWarning("Informe os números das notas separados por vírgulas.");
      return;
    }
    notas.push_back(*nota);
    if (virgula == std::string::npos) break;
    inicio = virgula + 1;
  }
  const std::string layout = ComboLeiaute.Text();
  const auto duplicatas = ExportOf<kelto::exports::DuplicataFn>(context_.plugin, kelto::exports::kDuplicataPrefix + layout);
  // Throws for an invoice that does not exist, and also records the chosen invoices in the
  // database. That happens before the transaction below begins.
  std::unique_ptr<TF_Nota_Faturada> janela = CreateInvoiceWorkspace(context_.connection, nullptr, notas);
  TF_Nota_Faturada* F_Nota_Faturada = janela.get();
  // Under "marquetano" the export's changes belong to a transaction opened here, and an exception
  // skips the Commit. The other layout is called without one from this side.
  if (layout == "marquetano") {
    platform::db::Transaction transacao(context_.connection);
    duplicatas(&F_Nota_Faturada);
    transacao.Commit();
  } else {
    duplicatas(&F_Nota_Faturada);
  }
  std::ostringstream situacao;
  PrintDuplicataSituations(context_.connection, notas, situacao);
  Memo_Situacao.SetText(situacao.str());
}

// ---- Main window ----

TF_Principal::TF_Principal(ui::Component* owner, DesktopContext& context)
    : Form(owner, "F_Principal", "Kelto - Sistema Hospedeiro"),
      ToolBar1(this, "ToolBar1"),
      B_Pagamento(this, "B_Pagamento", "Envio de &Pagamento"),
      B_Retorno(this, "B_Retorno", "&Retorno"),
      B_Boletos(this, "B_Boletos", "&Boletos"),
      B_Duplicatas(this, "B_Duplicatas", "&Duplicatas"),
      B_Cheques(this, "B_Cheques", "C&heques"),
      B_Instrucao(this, "B_Instrucao", "&Instruções"),
      B_Sair(this, "B_Sair", "&Sair"),
      Label_Banco(this, "Label_Banco", "Banco de dados: " + context.db_dir),
      PopupMenu1(this, "PopupMenu1"),
      Pagamento1(PopupMenu1, "Pagamento1", "Envio de &Pagamento", ui::Key::kF2),
      Retorno1(PopupMenu1, "Retorno1", "&Retorno", ui::Key::kF3),
      Boletos1(PopupMenu1, "Boletos1", "&Boletos", ui::Key::kF4),
      Duplicatas1(PopupMenu1, "Duplicatas1", "&Duplicatas", ui::Key::kF5),
      Cheques1(PopupMenu1, "Cheques1", "C&heques", ui::Key::kF6),
      Instrucao1(PopupMenu1, "Instrucao1", "&Instruções", ui::Key::kF7),
      Sair1(PopupMenu1, "Sair1", "&Sair", ui::Key::kEscape),
      context_(context) {
  SetUpToolBar(ToolBar1, B_Sair, {&B_Pagamento, &B_Retorno, &B_Boletos, &B_Duplicatas, &B_Cheques, &B_Instrucao});
  B_Sair.SetHint("Fecha o sistema");
  SetPopupMenu(&PopupMenu1);
  SetClientSize(760, 120);
  Label_Banco.SetBounds(8, 48, 744, 17);
  // A generic lambda whose screen type can't be deduced, hence the explicit template operator() in
  // the handlers. They hold copies of it, since this local ends with the constructor. The screen
  // is destroyed when ShowModal returns, so reopening it starts from fresh data.
  const auto screen = [this]<class Screen>() {
    Screen tela(nullptr, context_);
    tela.ShowModal();
  };
  B_Pagamento.SetOnClick([screen] { screen.template operator()<TF_Envio_Pagamento>(); });
  B_Retorno.SetOnClick([screen] { screen.template operator()<TF_Retorno_Host>(); });
  B_Boletos.SetOnClick([screen] { screen.template operator()<TF_Boletos_Host>(); });
  B_Duplicatas.SetOnClick([screen] { screen.template operator()<TF_Duplicatas_Host>(); });
  // Cheques and instructions use the same function type and need no host window. Their exports are
  // looked up at the click, so a missing one does not keep the main window from opening.
  B_Cheques.SetOnClick([this] {
    ExportOf<kelto::exports::InstrucaoFn>(context_.plugin, kelto::exports::kImpressaoCheque)(nullptr, true);
  });
  B_Instrucao.SetOnClick([this] {
    ExportOf<kelto::exports::InstrucaoFn>(context_.plugin, kelto::exports::kInstrucao)(nullptr, true);
  });
  // The menu items click the buttons instead of repeating the handlers, so the keys F2 to F7
  // follow whatever the buttons do.
  Pagamento1.OnClick = [this] { B_Pagamento.Click(); };
  Retorno1.OnClick = [this] { B_Retorno.Click(); };
  Boletos1.OnClick = [this] { B_Boletos.Click(); };
  Duplicatas1.OnClick = [this] { B_Duplicatas.Click(); };
  Cheques1.OnClick = [this] { B_Cheques.Click(); };
  Instrucao1.OnClick = [this] { B_Instrucao.Click(); };
  // B_Sair has no click handler here; it closes the window through the modal result set in
  // SetUpToolBar.
  Sair1.OnClick = [this] { B_Sair.Click(); };
}

}  // namespace host
