#include "host/options.h"

#include <charconv>

#include "platform/db/connection.h"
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
    } else if (arg == "--arquivos") {
      options.arquivos = value_of(arg);
      if (options.arquivos->empty()) throw UsageError("--arquivos wants a directory");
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

bool OnServer(const Options& options) { return platform::db::IsServerConnectionText(options.db_dir); }

std::string FilesDir(const Options& options) {
  if (options.arquivos) return *options.arquivos;
  return OnServer(options) ? "./kelto-data" : options.db_dir;
}

std::string DatabaseLabel(const Options& options) {
  std::string text = options.db_dir;
  if (!OnServer(options)) return text;
  const std::size_t scheme = text.find("://");
  if (scheme != std::string::npos) {
    // postgresql://user:password@host/...: the password sits between the first ":" after
    // the scheme and the "@".
    const std::size_t at = text.find('@', scheme + 3);
    const std::size_t colon = text.find(':', scheme + 3);
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
      text.replace(colon + 1, at - colon - 1, "***");
    }
  }
  // password=... as a keyword (also in a URI's query, "?password=...").
  for (std::size_t at = text.find("password="); at != std::string::npos; at = text.find("password=", at + 1)) {
    const std::size_t start = at + 9;
    std::size_t end = start;
    if (end < text.size() && text[end] == '\'') {
      end = text.find('\'', end + 1);
      end = end == std::string::npos ? text.size() : end + 1;
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '&') ++end;
    }
    text.replace(start, end - start, "***");
  }
  return text;
}

std::string Usage() {
  return "Usage: keltohost [--db DIR|URI] [--arquivos DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--yes] [--roteiro FILE]\n"
         "                 [--ui console|desktop] COMMAND [ARGS...]\n"
         "\n"
         "The stand-in host: opens the embedded database, hands it to the bank plug-in\n"
         "(libkeltobank.so) the way the host application does, and runs one command.\n"
         "\n"
         "Options:\n"
         "  --db DIR     directory of the embedded database (default ./kelto-data)\n"
         "  --db URI     a PostgreSQL server instead: \"postgresql://user@host/db\" or a libpq\n"
         "               keyword string (\"host=/tmp/pg dbname=kelto\"); the password from\n"
         "               PGPASSWORD or ~/.pgpass\n"
         "  --arquivos DIR  with a server, where init --demo puts the remittance and return\n"
         "               folders (default ./kelto-data)\n"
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
