// The whole run of keltohost for one command line, with its exit status: 0 when the
// command is done or the user cancelled it (the silent abort), 1 when it failed (the
// message goes to `err`), 2 for a command line that cannot be run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host {

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
