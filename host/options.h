// The command line of keltohost:
//   keltohost [--db DIR] [--clock "YYYY-MM-DD HH:MM:SS"] [--yes] COMMAND [ARGS...]
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/datetime.h"

namespace host {

// A command line that cannot be run; the message says why, for stderr.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string db_dir = "./kelto-data";                // the embedded database's directory
  std::optional<platform::sys::DateTime> clock;       // fixes today and now when set
  bool unattended = false;                            // --yes
  bool help = false;                                  // --help before the command
  std::optional<std::string> saida;                   // --saida FILE: print jobs to FILE (.pdf, .prn, .txt)
  std::optional<std::string> impressora;              // --impressora QUEUE: print jobs to the print server's QUEUE
  std::string command;                                // empty when only options were given
  std::vector<std::string> arguments;                 // what follows the command
};

// Reads the options that precede the command. Throws UsageError for an unknown option, a
// missing value, a --clock that is not "YYYY-MM-DD HH:MM:SS", a --saida whose name does not
// end in .pdf, .prn or .txt, or --saida together with --impressora.
Options ParseOptions(const std::vector<std::string>& args);

// The text of `keltohost --help`.
std::string Usage();

}  // namespace host
