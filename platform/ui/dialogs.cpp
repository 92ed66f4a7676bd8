// Button sets, default captions and names of the message-box values.
#include "platform/ui/dialogs.h"

namespace platform::ui {

// Maps message kinds, buttons and button sets to a yes/no answer or to fixed text, with no state
// of its own. Offers checks one button against a set, which lets a caller test an answer against
// the set it showed. DefaultCaption gives Portuguese wording for the person, while the ToString
// overloads give English names. The returned views refer to string literals, so they stay valid
// for the whole run.
bool Offers(ButtonSet buttons, MessageButton button) {
  switch (buttons) {
    case ButtonSet::kOk:
      return button == MessageButton::kOk;
    case ButtonSet::kOkCancel:
      return button == MessageButton::kOk || button == MessageButton::kCancel;
    case ButtonSet::kYesNo:
      return button == MessageButton::kYes || button == MessageButton::kNo;
    case ButtonSet::kYesNoCancel:
      return button == MessageButton::kYes || button == MessageButton::kNo ||
             button == MessageButton::kCancel;
  }
  return false;
}

std::string_view DefaultCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return "Erro";
    case MessageKind::kWarning:
      return "Aviso";
    case MessageKind::kInformation:
      return "Informação";
    case MessageKind::kConfirmation:
      return "Confirmação";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast; each listed kind
  // has returned already. A new kind needs its own case here and in ToString.
  return "";
}

std::string_view ToString(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return "error";
    case MessageKind::kWarning:
      return "warning";
    case MessageKind::kInformation:
      return "information";
    case MessageKind::kConfirmation:
      return "confirmation";
  }
  return "?";
}

std::string_view ToString(MessageButton button) {
  switch (button) {
    case MessageButton::kOk:
      return "OK";
    case MessageButton::kCancel:
      return "Cancel";
    case MessageButton::kYes:
      return "Yes";
    case MessageButton::kNo:
      return "No";
  }
  return "?";
}

std::string_view ToString(ButtonSet buttons) {
  switch (buttons) {
    case ButtonSet::kOk:
      return "OK";
    case ButtonSet::kOkCancel:
      return "OK/Cancel";
    case ButtonSet::kYesNo:
      return "Yes/No";
    case ButtonSet::kYesNoCancel:
      return "Yes/No/Cancel";
  }
  return "?";
}

}  // namespace platform::ui
