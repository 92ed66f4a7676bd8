// TPrintDialog: the print dialog component of a window. Executing it asks the frontend of
// the process's application where a print goes (Application::SetupPrinter) and keeps the
// answer for the print that follows.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/dialogs.h"

namespace platform::ui {

class TPrintDialog : public Component {
 public:
  explicit TPrintDialog(Component* owner = nullptr, std::string name = {}) : Component(owner, std::move(name)) {}

  // Whether the window allows choosing a range of pages (the runtime's poPageNums). Kept
  // for the window's own use: every output prints all pages.
  bool PageNumbers = false;

  // Shows the dialog for a print named `title`. Returns false when the person cancels; the
  // last answer stays in Choice() either way (nullopt after a cancel). Throws what the
  // frontend throws.
  bool Execute(const std::string& title = {});

  const std::optional<PrinterChoice>& Choice() const { return choice_; }

 private:
  std::optional<PrinterChoice> choice_;
};

}  // namespace platform::ui
