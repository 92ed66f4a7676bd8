// The error window: translation through the database, the accounting-inconsistency path,
// and the copy of the technical information.
#include "plugin/forms/erro.h"

#include <memory>

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/console_frontend.h"
#include "plugin/forms/processar_contabilizacao_inconsistencia.h"
#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/frame/data_base.h"

namespace kelto {

using platform::ui::Key;

namespace {

constexpr char kPacoteInconsistencia[] = "KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL";

// The connection's dialect writes the call, so callers pass only the qualified procedure name.
void ExecutarProcedimento(const std::string& procedimento) {
  platform::db::Connection& conexao = Data_Base();
  platform::db::Query q(conexao, conexao.dialect().ProcedureCallSql(procedimento, ""));
  q.ExecSQL();
}

// The clearing block: the package forgets the inconsistencies and the table is emptied.
void LimparInconsistencias() {
  ExecutarProcedimento(std::string(kPacoteInconsistencia) + ".ZERA_INCONSISTENCIA");
  platform::db::Query q(Data_Base(), "DELETE FROM KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO");
  q.ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(platform::ui::Component* owner)
    : Form(owner, "F_Erro", "Mensagem"),
      Memo1(this, "Memo1"),
      SpeedButton1(this, "SpeedButton1", "&OK"),
      PopupMenu1(this, "PopupMenu1"),
      Copiarinformaestcnicas1(PopupMenu1, "Copiarinformaestcnicas1", "Copiar informações técnicas"),
      Fechar1(PopupMenu1, "Fechar1", "Fechar", {Key::kEnter}) {
  SetBorderStyle(platform::ui::BorderStyle::kNone);
  SetPosition(platform::ui::Position::kScreenCenter);
  SetClientSize(479, 208);
  Memo1.SetBounds(72, 24, 384, 120);  // right of the message icon
  // The button's right edge, 376 + 80 = 456, meets the memo's, 72 + 384 = 456, so moving one means
  // moving the other.
  SpeedButton1.SetBounds(376, 164, 80, 28);
  Memo1.SetReadOnly(true);
  Memo1.SetPopupMenu(&PopupMenu1);
  SpeedButton1.SetCursor(platform::ui::Cursor::kHandPoint);
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  Fechar1.OnClick = [this] { SpeedButton1Click(); };
  Copiarinformaestcnicas1.OnClick = [this] { Copiarinformaestcnicas1Click(); };
}

// Setting the modal result is what ends the ShowModal call in Translate; the window object itself
// stays alive for the next message.
void TF_Erro::SpeedButton1Click() { SetModalResult(platform::ui::ModalResult::kOk); }

void TF_Erro::Copiarinformaestcnicas1Click() {
  std::string texto;
  // Translate fills Memo1 and sMensagemTecnica before it shows the window, so both halves of the
  // copied text belong to the same exception.
  for (const std::string& linha : {std::string(kBannerExibida), Memo1.Text(), std::string(),
                                   std::string(kBannerTecnica), sMensagemTecnica}) {
    texto += linha + "\r\n";
  }
  OwningApplication().SetClipboardText(texto);
}

// The marker is tested first, so an accounting message leaves Memo1 and sMensagemTecnica as the
// previous exception set them.
void TF_Erro::Translate(const std::exception& error) {
  const std::string mensagem = error.what();
  if (mensagem.find(kMarcaContabil) != std::string::npos) {
    MostrarInconsistenciasContabeis();
    return;
  }
  // Stored before the database is asked, so the raw message is kept even when the translation
  // throws.
  sMensagemTecnica = mensagem;
  {
    // The inner block destroys the query before ShowModal, so it is not held while the window
    // waits for the person.
    platform::db::Connection& conexao = Data_Base();
    platform::db::Query q(conexao);
    q.SQL().Add("select " + conexao.dialect().FunctionCall("kelto.pkg_erro.mensagem_erro", ":1") + " mensagem");
    // Bound as a parameter, so quotes inside the message cannot break the SELECT.
    q.ParamByName("1").AsString(mensagem);
    q.Open();
    Memo1.SetText(q.FieldByName("mensagem").AsString());
  }
  ShowModal();
}

void TF_Erro::MostrarInconsistenciasContabeis() {
  // This runs before the try: if recording fails, the exception leaves at once and neither the
  // window nor the clearing is reached.
  ExecutarProcedimento(std::string(kPacoteInconsistencia) + ".GRAVA_INCONSISTENCIA");
  try {
    auto janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(&OwningApplication());
    // Closing before opening makes the query read the rows just recorded, even if it was already
    // open.
    janela->Q_Inconsistencia.Close();
    janela->Q_Inconsistencia.Open();
    if (!janela->Q_Inconsistencia.IsEmpty()) janela->ShowModal();
  } catch (...) {
    // The window is already released; the recorded inconsistencies never outlive the
    // handler, whatever failed.
    LimparInconsistencias();
    // Passes on the original failure; if the clearing above throws, its exception goes out
    // instead.
    throw;
  }
  // The normal path, shown or not; janela went out of scope with the try block, so its query is
  // gone before the rows are deleted.
  LimparInconsistencias();
}

void TratarExcecaoDaAplicacao(const std::exception& error) {
  // With no error window alive there is no translation, and the raw message goes straight to a
  // message box.
  if (TF_Erro* erro = F_Erro()) {
    erro->Translate(error);
    return;
  }
  platform::ui::GetApplication().MessageError(error.what());
}

bool TF_Erro::RunOnConsole(platform::ui::ConsoleFrontend& console) {
  console.ShowMessage({platform::ui::MessageKind::kError, Caption(), Memo1.Text(), platform::ui::ButtonSet::kOk});
  // Gives the same result as a click on SpeedButton1, since nobody clicks on a console.
  SetModalResult(platform::ui::ModalResult::kOk);
  return true;
}

}  // namespace kelto
