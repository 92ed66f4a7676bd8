// Progress of a long run (a remittance of 100,000 items, a return of a million lines),
// reported to the application's frontend a bounded number of times whatever the run's
// length: at the start, at each hundredth of the total (each 1,024 steps when the total is
// unknown), and once finished, when the object goes.
#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {

class Progress {
 public:
  // Reports `task` at 0 of `total` (0: unknown). Without an application nothing is shown.
  Progress(std::string task, std::int64_t total);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `n` more steps done.
  void Step(std::int64_t n = 1) {
    done_ += n;
    if (done_ >= next_) Report(false);
  }
  std::int64_t done() const { return done_; }

 private:
  void Report(bool finished);

  std::string task_;
  std::int64_t total_;
  std::int64_t done_ = 0;
  std::int64_t next_ = 0;  // the step count of the next report
};

}  // namespace platform::ui
