// The report window base: its buttons, their guard against a second click, Enter.
#include "plugin/forms/print_form.h"

#include "plugin/forms/form_bases.h"

namespace kelto {

using platform::ui::Key;

namespace {

// Sets a flag for one scope and clears it at its end, by return or by exception.
class FlagAtivo {
 public:
  // Keeps a reference, so the flag must outlive this object.
  explicit FlagAtivo(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag instead of restoring its earlier value, so two of these must not be nested on
  // one flag; Guarda makes sure of that by testing it first.
  ~FlagAtivo() { flag_ = false; }
  // A copy would clear the flag when it is destroyed, while the original scope is still running.
  FlagAtivo(const FlagAtivo&) = delete;
  FlagAtivo& operator=(const FlagAtivo&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TF_Print_Form::TF_Print_Form(platform::ui::Component* owner, std::string name)
    : Form(owner, std::move(name), "Relatorio"),
      ToolBar1(this, "ToolBar1"),
      B_Visualiza(this, "B_Visualiza", "&Visualiza"),
      B_Imprime(this, "B_Imprime", "&Imprime"),
      B_Sair(this, "B_Sair", "&Sair"),
      PopupMenu1(this, "PopupMenu1"),
      Visualiza1(PopupMenu1, "Visualiza1", "&Visualiza", {platform::ui::LetterKey('L'), platform::ui::kCtrl}),
      Imprime1(PopupMenu1, "Imprime1", "&Imprime", {platform::ui::LetterKey('P'), platform::ui::kCtrl}),
      Sair1(PopupMenu1, "Sair1", "&Sair", {Key::kEscape}),
      PrintDialog1(this, "PrintDialog1") {
  PrintDialog1.PageNumbers = true;
  SetBorderStyle(platform::ui::BorderStyle::kSingle);
  SetPosition(platform::ui::Position::kScreenCenter);
  // With key preview the form's KeyDown sees a key before the focused control does, which the
  // Enter handling there relies on.
  SetKeyPreview(true);
  SetPopupMenu(&PopupMenu1);
  for (platform::ui::TSpeedButton* botao : {&B_Visualiza, &B_Imprime, &B_Sair}) botao->SetParent(&ToolBar1);
  B_Visualiza.SetHint("Exibe o relatório no vídeo");
  B_Imprime.SetHint("Imprime o relatório");
  B_Sair.SetHint("Fecha a tela");
  // The action is looked up at each click, not now, so a derived window can assign or replace it
  // after this constructor has run.
  B_Visualiza.OnClick = [this] { Guarda(EventoVisualizaFilho); };
  B_Imprime.OnClick = [this] { Guarda(EventoImprimeFilho); };
  B_Sair.OnClick = [this] { Close(); };
  // The menu items go through the buttons, so a shortcut meets the same guard as a mouse click.
  Visualiza1.OnClick = [this] { B_Visualiza.Click(); };
  Imprime1.OnClick = [this] { B_Imprime.Click(); };
  Sair1.OnClick = [this] { B_Sair.Click(); };
}

void TF_Print_Form::Guarda(std::function<void()> evento) {  // a copy: the action may replace itself
  DefocusControl();
  // Both report buttons share this flag, so B_Imprime is ignored while a preview is being built,
  // and the other way round.
  if (BotaoClicado) return;
  const FlagAtivo clicado(BotaoClicado);
  // A window that sets no action gets a button that does nothing; calling an empty std::function
  // would throw.
  if (evento) evento();
}

void TF_Print_Form::DoShow() {
  B_Visualiza.SetEnabled(true);
  B_Imprime.SetEnabled(true);
  Form::DoShow();
}

void TF_Print_Form::KeyDown(Key& key, platform::ui::Shift shift) {
  MoverComEnter(*this, key, false);
  // MoverComEnter may clear the key; one it has used up is not passed on to the base class.
  if (key != Key::kNone) Form::KeyDown(key, shift);
}

}  // namespace kelto
