#include "plugin/frame/exibir_form.h"

#include <cmath>
#include <cstdlib>

#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {
namespace {

constexpr char kMensagemRelogio[] = "Data/hora do servidor é muito diferente do computador local.";

// Compared in whole milliseconds, so a difference of exactly 0.125 day is not taken for
// more by the rounding of two large day counts.
bool RelogiosConferem(DateTime servidor, DateTime local) {
  const auto diferenca = std::llround((servidor - local) * platform::sys::kMillisecondsPerDay);
  const auto limite = std::llround(kDiferencaMaximaRelogio * platform::sys::kMillisecondsPerDay);
  return std::llabs(diferenca) <= limite;
}

}  // namespace

void ExibirForm(std::unique_ptr<platform::ui::Form> form, bool modal) {
  const DateTime servidor = GetDataServidor();
  const DateTime local = platform::sys::Now();
  platform::ui::Application& app = platform::ui::GetApplication();
  if (!modal) {
    app.Show(std::move(form));
    return;
  }
  if (!RelogiosConferem(servidor, local)) {
    app.MessageWarning(kMensagemRelogio);
    return;
  }
  form->ShowModal();
}

}  // namespace kelto
