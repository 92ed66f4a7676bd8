// The command line of keltohost:
//   keltohost [--db DIR] [--clock "YYYY-MM-DD HH:MM:SS"] [--yes] [--roteiro FILE] [--ui console|desktop]
//             COMMAND [ARGS...]
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/datetime.h"

namespace host {

// A command line that cannot be run; the message says why, for stderr.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string db_dir = "./kelto-data";                // the embedded database's directory, or a server's
                                                      // "postgresql://" URI or libpq keyword string
  std::optional<std::string> arquivos;                // --arquivos DIR: the demo's file folders (server only)
  std::optional<platform::sys::DateTime> clock;       // fixes today and now when set
  bool unattended = false;                            // --yes
  bool help = false;                                  // --help before the command
  std::optional<std::string> saida;                   // --saida FILE: print jobs to FILE (.pdf, .prn, .txt)
  std::optional<std::string> impressora;              // --impressora QUEUE: print jobs to the print server's QUEUE
  std::string command;                                // empty when only options were given
  std::vector<std::string> arguments;                 // what follows the command
  std::string roteiro;                                // --roteiro: the script of a clerk's session; empty for none
  std::string ui;                                     // --ui: "console" or "desktop"; empty when not given
};

// True when --db names a database server rather than a directory.
bool OnServer(const Options& options);

// Where the demo's remittance and return folders go: --arquivos, else the embedded
// database's directory, else (on a server) ./kelto-data.
std::string FilesDir(const Options& options);

// --db as it may be shown: a server's password replaced by "***".
std::string DatabaseLabel(const Options& options);

// Reads the options that precede the command. Throws UsageError for an unknown option, a
// missing value, a --ui other than console or desktop, a --clock that is not "YYYY-MM-DD HH:MM:SS", a --saida whose name does not
// end in .pdf, .prn or .txt, or --saida together with --impressora.
Options ParseOptions(const std::vector<std::string>& args);

// The text of `keltohost --help`.
std::string Usage();

// `text` read as a whole number: optional "-", then digits only, within 64 bits. Nothing
// when any other character is there ("1abc", " 1", "1.0", "") or the number does not fit.
std::optional<std::int64_t> WholeNumber(std::string_view text);

}  // namespace host
