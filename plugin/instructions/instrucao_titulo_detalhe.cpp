// The detail dialog of one instruction: complement checks by the instruction's kind.
#include "plugin/instructions/instrucao_titulo_detalhe.h"

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {
namespace {

using platform::ui::Key;

constexpr char kMensagemNegativo[] = "Não são permitidos valores negativos!";
constexpr char kMensagemDataInvalida[] = "Data inválida. Por favor, verifique!";

// Drops blanks and control characters at both ends, since they compare <= ' '. The cast to
// unsigned char matters for UTF-8: bytes from 0x80 up could otherwise compare as negative and
// accented letters would be cut.
std::string Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(platform::ui::Component* owner)
    : TFilter(owner, "F_Instrucao_Titulo_Detalhe"),
      Label1(this, "Label1", "Complemento"),
      DBEdit1(this, "DBEdit1"),
      Label2(this, "Label2", "Data"),
      AdrockDBDateTimeEdit1(this, "AdrockDBDateTimeEdit1"),
      Label3(this, "Label3", "Observação"),
      DBMemo1(this, "DBMemo1") {
  SetCaption("Detalhes Instrução");
  DBEdit1.SetMaxLength(30);
  DBEdit1.SetTabOrder(0);
  AdrockDBDateTimeEdit1.SetTabOrder(1);
  DBMemo1.SetTabOrder(2);
  B_OK.OnClick = [this] { B_OKClick(); };
}

// Turns a missing Vincular call into a logic_error; DoShow and B_OKClick both reach the row
// through here.
platform::db::Dataset& TF_Instrucao_Titulo_Detalhe::Lista() const {
  if (lista_ == nullptr) throw std::logic_error("F_Instrucao_Titulo_Detalhe is bound to no list");
  return *lista_;
}

// Refills the edits from the row at each showing, so text left from an earlier title does not
// carry over. PrepararLinha has set the complement's mask, read-only and enabled states before
// this runs.
void TF_Instrucao_Titulo_Detalhe::DoShow() {
  platform::db::Dataset& lista = Lista();
  DBEdit1.SetText(lista.FieldByName("COMPLEMENTO").AsString());
  DBMemo1.SetText(lista.FieldByName("OBSERVACAO").AsString());
  AdrockDBDateTimeEdit1.SetDate(platform::sys::DateOf(GetDataServidor()));
  AdrockDBDateTimeEdit1.SetEnabled(false);
  TFilter::DoShow();
  // The complement cannot take the focus when PrepararLinha disabled it for an instruction that
  // has none.
  if (DBEdit1.CanFocus()) DBEdit1.SetFocus();
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick() {
  // The checks come before the first write, and a refusal leaves through Abort, so a refused
  // complement does not alter the pending row.
  platform::db::Dataset& lista = Lista();
  platform::ui::Application& app = OwningApplication();
  std::string tipo;
  {
    platform::db::Query q(Data_Base());
    q.SQL().Add("select codigo_instrucao_cobranca,tipo_complemento");
    q.SQL().Add("from kelto_fin.instrucao_cobranca");
    q.SQL().Add("where codigo_instrucao_cobranca = :codigo_instrucao_cobranca");
    q.ParamByName("codigo_instrucao_cobranca").SetValue(lista.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.Open();
    if (!q.IsEmpty()) tipo = q.FieldByName("tipo_complemento").AsString();
  }
  const std::string complemento = Aparar(DBEdit1.Text());
  const auto recusar = [&](const char* mensagem) {
    app.MessageError(mensagem);
    if (DBEdit1.CanFocus()) DBEdit1.SetFocus();
    platform::Abort();
  };
  // "-5" converts to -5 and is refused, "0" passes. When the query finds no instruction, tipo
  // stays empty and neither check applies.
  if (tipo == "N") {
    // A text that is no number is refused by the conversion itself.
    if (platform::sys::StrToFloat(complemento) < 0) recusar(kMensagemNegativo);
  } else if (tipo == "D") {
    try {
      platform::sys::StrToDate(complemento);
    } catch (const platform::ConversionError&) {
      recusar(kMensagemDataInvalida);
    }
  }
  // Fields can be written in edit or insert state; a row appended by PrepararLinha is already in
  // insert state and stays there.
  if (lista.State() == platform::db::DatasetState::kBrowse) lista.Edit();
  // The trimmed copy serves the checks alone; the row receives the text as typed. A read-only or
  // disabled edit leaves the row's own "." in place.
  if (!DBEdit1.ReadOnly() && DBEdit1.Enabled()) lista.FieldByName("COMPLEMENTO").SetAsString(DBEdit1.Text());
  // With several titles b_adicionaClick reads COMPLEMENTO back from this row and repeats it in the
  // others, so it is written whatever the state of the edit.
  if (quantidade_titulos_ >= 2) lista.FieldByName("COMPLEMENTO").SetAsString(DBEdit1.Text());
  if (const auto data = AdrockDBDateTimeEdit1.Date()) lista.FieldByName("DATA").SetAsDateTime(*data);
  std::string observacao = DBMemo1.Text();
  lista.FieldByName("OBSERVACAO").SetAsString(observacao);
}

void TF_Instrucao_Titulo_Detalhe::KeyDown(Key& key, platform::ui::Shift shift) {
  // The key is cleared before the click and the base class is skipped, so one press does not act
  // twice.
  if (key == Key::kInsert) {
    key = Key::kNone;
    B_OK.Click();
    return;
  }
  if (key == Key::kEscape) {
    key = Key::kNone;
    B_Cancela.Click();
    return;
  }
  TFilter::KeyDown(key, shift);
}

}  // namespace kelto
