// The one way the library shows a workspace window that an export created.
#pragma once

#include <memory>

#include "platform/ui/form.h"

namespace kelto {

// The largest difference between the server's clock and the local clock with which a
// modal workspace still opens: three hours.
inline constexpr double kDiferencaMaximaRelogio = 0.125;  // days

// Reads the server's clock in both modes. Non-modal: the window is shown and handed to the
// application object, which keeps it alive. Modal: when the server's clock is more than
// 0.125 day away from the local clock, shows the warning "Data/hora do servidor é muito
// diferente do computador local." instead of the window; otherwise shows the window and
// waits until it closes. A modal window is freed in both cases, and on failure.
void ExibirForm(std::unique_ptr<platform::ui::Form> form, bool modal);

}  // namespace kelto
