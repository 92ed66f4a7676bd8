// TF_Erro: the error window. The application object hands it every exception that escapes
// an event of the library's own windows: the database turns the exception's message into
// the text a person reads, and the raw message is kept for "Copiar informações técnicas".
// A message that marks an accounting inconsistency ("CTB_ONLINE") opens the list of the
// recorded inconsistencies instead.
#pragma once

#include <exception>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace kelto {

// A borderless window captioned "Mensagem", 479 x 208, centred on the screen. One
// instance, F_Erro, lives from library start-up to LibExit and is reused for every message.
class TF_Erro : public platform::ui::Form {
 public:
  static constexpr char kMarcaContabil[] = "CTB_ONLINE";
  static constexpr char kBannerExibida[] = "****** Mensagem Exibida ******";
  static constexpr char kBannerTecnica[] = "****** Mensagem Técnica ******";

  explicit TF_Erro(platform::ui::Component* owner);

  // The application's exception handler. A message without "CTB_ONLINE" (case-sensitive):
  // kept in sMensagemTecnica, translated on "Data_Base" by
  // kelto.pkg_erro.mensagem_erro(message), put in Memo1, and the window shown modally; a
  // failure of the translation ends the handler with that failure, and nothing is shown.
  // A message with "CTB_ONLINE": the database records the inconsistencies
  // (PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia), TF_ProcessarContabilizacaoInconsistencia
  // is shown modally only when its query has rows, and then, always (also when showing it
  // failed, before that failure goes on), the window is freed and the recorded
  // inconsistencies are cleared (zera_inconsistencia and the table emptied). This window is
  // never shown then.
  void Translate(const std::exception& error);

  // Closes the window with OK (also Fechar1, Enter).
  void SpeedButton1Click();
  // Puts on the clipboard the lines "****** Mensagem Exibida ******", Memo1's text, an empty
  // line, "****** Mensagem Técnica ******" and sMensagemTecnica, each ended by CR LF.
  void Copiarinformaestcnicas1Click();

  platform::ui::TMemo Memo1;
  platform::ui::TSpeedButton SpeedButton1;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Copiarinformaestcnicas1;
  platform::ui::TMenuItem Fechar1;

  // The raw message of the last exception shown.
  std::string sMensagemTecnica;

  // On a text console the message is printed as an error box and the window closes with OK.
  bool RunOnConsole(platform::ui::ConsoleFrontend& console) override;

 private:
  void MostrarInconsistenciasContabeis();
};

// The handler DBSync installs on the application object: F_Erro's Translate while the
// library lives; after LibExit an error box with the message.
void TratarExcecaoDaAplicacao(const std::exception& error);

}  // namespace kelto
