// The whole run of keltohost for one command line, with its exit status: 0 when the
// command is done or the user cancelled it (the silent abort), 1 when it failed (the
// message goes to `err`), 2 for a command line that cannot be run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/frontend.h"

namespace host {

// Makes the desktop frontend, every print job answered with `printer` when one is given.
// A keltohost built with the desktop frontend sets it before RunHost; without one,
// --ui desktop fails with a message saying so.
using DesktopFrontendFactory = std::function<std::unique_ptr<platform::ui::Frontend>(
    const std::optional<platform::ui::PrinterChoice>& printer)>;
void SetDesktopFrontendFactory(DesktopFrontendFactory factory);

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
