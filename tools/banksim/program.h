// The whole run of banksim for one command line, with its exit status: 0 when the return
// file is written (the summary goes to `out`), 1 when the remittance is refused, the
// choices do not fit it or the return cannot be written (the message goes to `err` and no
// return file is left), 2 for a command line that cannot be run (message and usage to
// `err`).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace banksim {

int RunBanksim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace banksim
