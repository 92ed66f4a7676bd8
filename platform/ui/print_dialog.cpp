/*
 * Passes the print's title to the application's printer set-up and keeps the answer, a cancel
 * included.
 */
#include "platform/ui/print_dialog.h"

#include "platform/ui/application.h"

namespace platform::ui {

bool TPrintDialog::Execute(const std::string& title) {
  choice_ = GetApplication().SetupPrinter(PrinterSetupRequest{.title = title, .pages = 0});
  return choice_.has_value();
}

}  // namespace platform::ui
