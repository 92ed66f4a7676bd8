// keltohost started as a clerk starts it, for the tests that run several at once or kill one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace host::testing {

// keltohost with `args`, its stdout and stderr into `output`.
inline pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& output) {
  return kelto::testing::StartProcess(KELTO_HOST_PATH, args, output);
}

// The exit status, or -1 when the process did not exit by itself (killed).
inline int Wait(pid_t pid) { return kelto::testing::WaitProcess(pid); }

}  // namespace host::testing
