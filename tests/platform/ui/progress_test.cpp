// Progress of a long run: a bounded number of reports whatever the run's length, the last
// one finished; drawn on the console only when its error stream is a terminal.
#include "platform/ui/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/console_frontend.h"
#include "platform/ui/scripted_frontend.h"

namespace platform::ui {
namespace {

struct Installed {
  explicit Installed(Frontend& frontend) : app(frontend), previous(SetApplication(&app)) {}
  ~Installed() { SetApplication(previous); }
  Application app;
  Application* previous;
};

TEST(Progress, ReportsAtTheStartAtEachHundredthAndOnceFinished) {
  struct Case {
    std::int64_t total;
    std::int64_t steps;
    std::size_t reports;  // the start, one per stride crossed, the end
  };
  const Case cases[] = {
      {100000, 100000, 1 + 100 + 1},
      {250, 250, 1 + 125 + 1},  // a stride of 2
      {50, 50, 1 + 50 + 1},     // fewer steps than a hundred: each one
      {0, 5000, 1 + 4 + 1},     // unknown total: every 1,024
      {1000, 0, 1 + 1},         // ended before any step (a refused run)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    ScriptedFrontend frontend;
    Installed installed(frontend);
    {
      Progress progress("Tarefa", c.total);
      for (std::int64_t k = 0; k < c.steps; ++k) progress.Step();
    }
    const std::vector<ProgressReport>& r = frontend.ProgressReports();
    ASSERT_EQ(r.size(), c.reports);
    EXPECT_EQ(r.front().done, 0);
    EXPECT_FALSE(r.front().finished);
    EXPECT_EQ(r.back().done, c.steps);
    EXPECT_EQ(r.back().total, c.total);
    EXPECT_TRUE(r.back().finished);
    for (std::size_t k = 1; k < r.size(); ++k) EXPECT_GE(r[k].done, r[k - 1].done);
  }
}

TEST(Progress, TheConsoleDrawsItOnlyOnATerminal) {
  for (const bool terminal : {false, true}) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleFrontend frontend(in, out, err, ConsoleFrontend::Options{.progress_on_terminal = terminal});
    Installed installed(frontend);
    {
      Progress progress("Lendo r.ret", 4);
      progress.Step(2);
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), terminal ? "\rLendo r.ret: 0 de 4 (0%)\rLendo r.ret: 2 de 4 (50%)\rLendo r.ret: 2 de 4 (50%)\n"
                                  : "");
  }
}

}  // namespace
}  // namespace platform::ui
