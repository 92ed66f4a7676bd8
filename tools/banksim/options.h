// The command line of banksim:
//   banksim [options] REMITTANCE RETURN
// Scripts rely on these options: keep their names and meanings once released.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

// A command line that cannot be run; the message says why, for stderr.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string remittance;   // the remittance file to answer
  std::string return_file;  // the return file to write
  bool force = false;       // --force: overwrite an existing return file
  bool help = false;        // --help: show the usage and do nothing else
  std::string layout;       // --leiaute NAME: the remittance's layout; "" to recognise it from the file
  Choices choices;          // how the bank answers
  bool rejection_code_given = false;  // --codigo given: else the layout's own default rejection
};

// Reads the arguments (without the program's name); options and the two files may come in
// any order, and "--" ends the options. Throws UsageError for an unknown option, a missing
// or malformed value, an option given twice that takes one value, --semente without
// --rejeitar-parte, or not exactly two files. With --help nothing else is checked.
Options ParseOptions(const std::vector<std::string>& args);

// The text of `banksim --help`.
std::string Usage();

}  // namespace banksim
