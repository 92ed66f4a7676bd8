// keltohost: the stand-in host program. Opens the host's database, hands it to the
// plug-in the way the host application does, and runs one command.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Usage: keltohost [--db DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--yes] COMMAND ...\n"
    "\n"
    "Options:\n"
    "  --db DIR     directory of the embedded database (default ./kelto-data)\n"
    "  --clock T    fixes today and now, for reproducible files\n"
    "  --yes        runs unattended: confirmations answered Yes, OK pressed,\n"
    "               file dialogs cancelled\n"
    "  --help       shows this text\n"
    "\n"
    "Commands:\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args.front() == "--help" || args.front() == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  std::cerr << "keltohost: unknown command or option '" << args.front() << "' (see --help)\n";
  return 2;
}
