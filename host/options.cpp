#include "host/options.h"

#include <charconv>

#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

namespace host {

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  auto value_of = [&](const std::string& option) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--db") {
      options.db_dir = value_of(arg);
    } else if (arg == "--clock") {
      const std::string& text = value_of(arg);
      try {
        options.clock = platform::sys::ParseClockArgument(text);
      } catch (const platform::ConversionError&) {
        throw UsageError("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
      }
    } else if (arg == "--yes") {
      options.unattended = true;
    } else if (arg == "--roteiro") {
      options.roteiro = value_of(arg);
      if (options.roteiro.empty()) throw UsageError("--roteiro wants the path of a script");
    } else if (arg == "--ui") {
      options.ui = value_of(arg);
      if (options.ui != "console" && options.ui != "desktop") {
        throw UsageError("--ui wants console or desktop, not \"" + options.ui + "\"");
      }
    } else if (arg == "--saida") {
      const std::string& file = value_of(arg);
      const std::size_t dot = file.rfind('.');
      const std::string ending = dot == std::string::npos ? "" : file.substr(dot);
      if (ending != ".pdf" && ending != ".prn" && ending != ".txt") {
        throw UsageError("--saida wants a file ending in .pdf, .prn or .txt, not \"" + file + "\"");
      }
      options.saida = file;
    } else if (arg == "--impressora") {
      options.impressora = value_of(arg);
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (!arg.empty() && arg[0] == '-') {
      throw UsageError("unknown option " + arg);
    } else {
      break;
    }
  }
  if (options.saida && options.impressora) throw UsageError("--saida and --impressora exclude each other");
  if (i < args.size()) {
    options.command = args[i];
    options.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  }
  return options;
}

std::string Usage() {
  return "Usage: keltohost [--db DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--yes] [--roteiro FILE] [--ui console|desktop]\n"
         "                 COMMAND [ARGS...]\n"
         "\n"
         "The stand-in host: opens the embedded database, hands it to the bank plug-in\n"
         "(libkeltobank.so) the way the host application does, and runs one command.\n"
         "\n"
         "Options:\n"
         "  --db DIR     directory of the embedded database (default ./kelto-data)\n"
         "  --clock T    fixes today and now, T = \"YYYY-MM-DD HH:MM:SS\", for reproducible files\n"
         "  --yes        runs unattended: confirmations answered Yes, OK pressed,\n"
         "               file dialogs cancelled\n"
         "  --roteiro FILE  plays the windows a command opens from the script FILE, a clerk's\n"
         "               session in the form driver's words (docs/roteiro.md)\n"
         "  --ui UI      console (the default) or desktop: the windows on screen (Qt); the\n"
         "               command desktop opens the main window on screen unless --ui console\n"
         "  --saida FILE print jobs go to FILE: .pdf a PDF, .prn printer bytes (ESC/P),\n"
         "               .txt the text of the pages (default: shown on the terminal)\n"
         "  --impressora QUEUE  print jobs go to QUEUE of the print server (CUPS)\n"
         "  --help       shows this text; COMMAND --help shows the command's\n"
         "\n"
         "Environment:\n"
         "  KELTO_PLUGIN  path of libkeltobank.so (default: the one built beside keltohost)\n"
         "\n"
         "Commands:\n";
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace host
