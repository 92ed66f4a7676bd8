/*
 * Counts the steps of a run and reports to the frontend when the count reaches a threshold; each
 * report sets the next one.
 */
#include "platform/ui/progress.h"

#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/frontend.h"

namespace platform::ui {

Progress::Progress(std::string task, std::int64_t total) : task_(std::move(task)), total_(total) { Report(false); }

Progress::~Progress() { Report(true); }

void Progress::Report(bool finished) {
  const std::int64_t stride = total_ > 0 ? (total_ >= 100 ? total_ / 100 : 1) : 1024;
  // The next multiple of the stride above done_: total 1000 gives stride 10, so 37 done gives 40.
  next_ = (done_ / stride + 1) * stride;
  Application& app = GetApplication();
  if (!app.HasFrontend()) return;
  try {
    app.frontend().ShowProgress(ProgressReport{task_, done_, total_, finished});
  } catch (...) {
    // Showing progress never stops the run it reports on.
  }
}

}  // namespace platform::ui
