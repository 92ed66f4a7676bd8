#include "host/host_program.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "host/desktop_windows.h"
#include "host/duplicatas.h"
#include "host/host_database.h"
#include "host/invoice_printing.h"
#include "host/options.h"
#include "host/payment_windows.h"
#include "host/plugin_library.h"
#include "host/return_window.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/console_frontend.h"
#include "platform/ui/roteiro_frontend.h"

namespace host {
namespace {

// What a command gets to work with: the options, the host's open database and session,
// and the plug-in already synchronized with the connection.
struct CommandContext {
  const Options& options;
  platform::db::Connection& connection;
  HostSession& session;
  PluginLibrary& plugin;
  std::ostream& out;
};

struct Command {
  std::string usage;    // "init [--demo]"
  std::string summary;  // one line for the general help
  std::function<int(CommandContext&)> run;
};

int RunInit(CommandContext& context) {
  bool demo = false;
  for (const std::string& arg : context.options.arguments) {
    if (arg == "--demo") {
      demo = true;
    } else {
      throw UsageError("init: unknown argument " + arg);
    }
  }
  if (demo) {
    const bool created = CreateDemoData(context.connection, FilesDir(context.options));
    context.out << (created ? "Demo data created" : "Demo data already present") << " in "
                << DatabaseLabel(context.options) << "\n";
  } else {
    context.out << "Database ready in " << DatabaseLabel(context.options) << "\n";
  }
  return 0;
}

// remessa LAYOUT --pagamento N: the host's payment screen sending batch N through the
// export ex_gera_pagamento_eletronico_<LAYOUT>.
int RunRemessa(CommandContext& context) {
  const std::vector<std::string>& args = context.options.arguments;
  std::string layout;
  std::optional<std::int64_t> pagamento;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pagamento") {
      if (i + 1 >= args.size()) throw UsageError("remessa: --pagamento needs the batch number");
      pagamento = WholeNumber(args[++i]);
      if (!pagamento) throw UsageError("remessa: --pagamento wants a number, not \"" + args[i] + "\"");
    } else if (layout.empty() && !args[i].empty() && args[i][0] != '-') {
      layout = args[i];
    } else {
      throw UsageError("remessa: unknown argument " + args[i]);
    }
  }
  if (layout.empty() || !pagamento) throw UsageError("remessa wants a LAYOUT and --pagamento N");
  const std::string export_name = kelto::exports::kRemessaPrefix + layout;
  kelto::exports::RemessaFn remessa = nullptr;
  try {
    remessa = context.plugin.Export<kelto::exports::RemessaFn>(export_name.c_str());
  } catch (const std::runtime_error&) {
    throw UsageError("remessa: the plug-in has no remittance layout \"" + layout + "\" (no export " + export_name + ")");
  }
  std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = CreatePaymentWindow(context.connection, nullptr, *pagamento);
  std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = CreateConfirmationWindow(nullptr);
  TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = janela.get();
  remessa(&F_Enviar_Pagamento_Banco, senha.get());
  return 0;
}

// retorno LAYOUT FILE [--processar]: the host's return screen loading FILE through the
// export ex_processar_retorno_<LAYOUT>, then showing the rows it loaded, its banner and
// whether its process button is enabled. Nothing is applied to the database unless
// --processar presses the process button once the load is done: the occurrence codes of
// the rows are shown with their descriptions, and the rows applied in one transaction
// (ApplyReturnRows); with the button disabled nothing is applied.
int RunRetorno(CommandContext& context) {
  std::vector<std::string> args;
  bool processar = false;
  for (const std::string& arg : context.options.arguments) {
    if (arg == "--processar") {
      processar = true;
    } else if (!arg.empty() && arg[0] == '-') {
      throw UsageError("retorno: unknown argument " + arg);
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 2 || args[0].empty() || args[1].empty()) throw UsageError("retorno wants a LAYOUT and a FILE");
  const std::string& layout = args[0];
  const std::string export_name = kelto::exports::kRetornoPrefix + layout;
  kelto::exports::RetornoFn retorno = nullptr;
  try {
    retorno = context.plugin.Export<kelto::exports::RetornoFn>(export_name.c_str());
  } catch (const std::runtime_error&) {
    throw UsageError("retorno: the plug-in has no return layout \"" + layout + "\" (no export " + export_name + ")");
  }
  std::unique_ptr<TF_Processar_Retorno> janela = CreateReturnWindow(context.connection, nullptr);
  janela->Edit2.SetText(args[1]);
  TF_Processar_Retorno* F_Processar_Retorno = janela.get();
  retorno(&F_Processar_Retorno);
  PrintReturnRows(janela->Q_Retorno, context.out);
  context.out << "Label8: " << janela->Label8.Caption() << "\n"
              << "b_processa: " << (janela->b_processa.Enabled() ? "enabled" : "disabled") << "\n";
  if (!processar) return 0;
  PrintOccurrenceDescriptions(context.connection, janela->Q_Retorno, context.out);
  if (!janela->b_processa.Enabled()) {
    context.out << "Nothing applied: the process button is disabled\n";
    return 0;
  }
  const AppliedReturn applied = ApplyReturnRows(context.connection, *janela);
  context.out << "Applied: " << applied.pagos << " paid, " << applied.agendados << " scheduled, " << applied.rejeitados
              << " rejected, " << applied.sem_efeito << " without effect\n";
  return 0;
}

// instrucao: the host's menu opening the collection-instruction workspace through the
// export ex_instrucao, modally: the command ends when the window is closed.
int RunInstrucao(CommandContext& context) {
  for (const std::string& arg : context.options.arguments) throw UsageError("instrucao: unknown argument " + arg);
  const auto instrucao = context.plugin.Export<kelto::exports::InstrucaoFn>(kelto::exports::kInstrucao);
  instrucao(nullptr, true);
  return 0;
}

// boletos LAYOUT --nota N: the host's invoice-printing screen printing invoice N's boletos
// through the layout's export, then showing each title's boleto number and situation.
int RunBoletos(CommandContext& context) {
  const std::vector<std::string>& args = context.options.arguments;
  std::string layout;
  std::optional<std::int64_t> nota;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--nota") {
      if (i + 1 >= args.size()) throw UsageError("boletos: --nota needs the invoice number");
      nota = WholeNumber(args[++i]);
      if (!nota) throw UsageError("boletos: --nota wants a number, not \"" + args[i] + "\"");
    } else if (layout.empty() && !args[i].empty() && args[i][0] != '-') {
      layout = args[i];
    } else {
      throw UsageError("boletos: unknown argument " + args[i]);
    }
  }
  if (layout.empty() || !nota) throw UsageError("boletos wants a LAYOUT and --nota N");
  const std::string export_name = layout == "pelvora" ? std::string(kelto::exports::kBoletoPelvora)
                                                      : kelto::exports::kBoletoNotaSaidaPrefix + layout;
  kelto::exports::BoletoFn boletos = nullptr;
  try {
    boletos = context.plugin.Export<kelto::exports::BoletoFn>(export_name.c_str());
  } catch (const std::runtime_error&) {
    throw UsageError("boletos: the plug-in has no boleto layout \"" + layout + "\" (no export " + export_name + ")");
  }
  std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> janela = CreateInvoicePrintingWindow(context.connection, nullptr, *nota);
  platform::db::Dataset* Q_Impressao_Boleto = &janela->Q_Impressao_Boleto;
  platform::print::TRDprint* RDprint = &janela->RDprint;
  boletos(&Q_Impressao_Boleto, &RDprint);
  PrintTitleStamps(context.connection, *nota, context.out);
  return 0;
}

// duplicatas LAYOUT --nota N[,N...]: the host's invoice workspace with invoices N chosen,
// printing their duplicatas through the layout's export, then showing each title's
// duplicata situation. The marquetano layout runs in a transaction of the host's, committed
// when the export returns and rolled back when it fails.
int RunDuplicatas(CommandContext& context) {
  const std::vector<std::string>& args = context.options.arguments;
  std::string layout;
  std::vector<std::int64_t> notas;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--nota") {
      if (i + 1 >= args.size()) throw UsageError("duplicatas: --nota needs the invoice numbers");
      const std::string& lista = args[++i];
      std::size_t inicio = 0;
      for (;;) {
        const std::size_t virgula = lista.find(',', inicio);
        const std::string numero = lista.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
        const std::optional<std::int64_t> nota = WholeNumber(numero);
        if (!nota) throw UsageError("duplicatas: --nota wants numbers separated by commas, not \"" + lista + "\"");
        notas.push_back(*nota);
        if (virgula == std::string::npos) break;
        inicio = virgula + 1;
      }
    } else if (layout.empty() && !args[i].empty() && args[i][0] != '-') {
      layout = args[i];
    } else {
      throw UsageError("duplicatas: unknown argument " + args[i]);
    }
  }
  if (layout.empty() || notas.empty()) throw UsageError("duplicatas wants a LAYOUT and --nota N[,N...]");
  const std::string export_name = kelto::exports::kDuplicataPrefix + layout;
  kelto::exports::DuplicataFn duplicatas = nullptr;
  try {
    duplicatas = context.plugin.Export<kelto::exports::DuplicataFn>(export_name.c_str());
  } catch (const std::runtime_error&) {
    throw UsageError("duplicatas: the plug-in has no duplicata layout \"" + layout + "\" (no export " + export_name + ")");
  }
  std::unique_ptr<TF_Nota_Faturada> janela = CreateInvoiceWorkspace(context.connection, nullptr, notas);
  TF_Nota_Faturada* F_Nota_Faturada = janela.get();
  if (layout == "marquetano") {
    platform::db::Transaction transacao(context.connection);
    duplicatas(&F_Nota_Faturada);
    transacao.Commit();
  } else {
    duplicatas(&F_Nota_Faturada);
  }
  PrintDuplicataSituations(context.connection, notas, context.out);
  return 0;
}

// cheques: the host's menu opening the cheque printing workspace through the export
// ex_impressao_cheque_solveri, modally: the command ends when the window is closed.
int RunCheques(CommandContext& context) {
  for (const std::string& arg : context.options.arguments) throw UsageError("cheques: unknown argument " + arg);
  const auto cheques = context.plugin.Export<kelto::exports::InstrucaoFn>(kelto::exports::kImpressaoCheque);
  cheques(nullptr, true);
  return 0;
}

// desktop: the host's main window, from which a clerk opens the payment send, the return,
// the boletos, the duplicatas, the cheques and the instruction workspace; the command ends
// when the main window is closed.
int RunDesktop(CommandContext& context) {
  for (const std::string& arg : context.options.arguments) throw UsageError("desktop: unknown argument " + arg);
  DesktopContext desktop{context.connection, context.plugin, context.options.db_dir};
  TF_Principal principal(nullptr, desktop);
  principal.ShowModal();
  return 0;
}

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"init", {"init [--demo]", "creates the host's tables; --demo adds a demo company, users and parameters", RunInit}},
      {"remessa", {"remessa LAYOUT --pagamento N",
                   "writes the remittance file of payment batch N with the layout's export (e.g. cnab240)", RunRemessa}},
      {"retorno", {"retorno LAYOUT FILE [--processar]",
                   "loads the bank's return FILE with the layout's export (e.g. cnab240) and shows the rows loaded; "
                   "--processar then shows their occurrences and applies them as the process button does (paid items "
                   "confirmed, schedulings and rejections recorded), in one transaction",
                   RunRetorno}},
      {"instrucao", {"instrucao",
                     "opens the collection-instruction workspace (with --roteiro, plays a clerk's session in it)",
                     RunInstrucao}},
      {"boletos", {"boletos LAYOUT --nota N",
                   "prints the boletos of outgoing invoice N on the LAYOUT's form (banco_do_brasil, bradesco, "
                   "credinosp, real, pelvora) to the preview, --saida FILE or --impressora QUEUE",
                   RunBoletos}},
      {"duplicatas", {"duplicatas LAYOUT --nota N[,N...]",
                      "prints the duplicatas of outgoing invoices N on the LAYOUT (marquetano: the file Dup.txt in "
                      "the current directory sent as printer bytes; norvelita: one job per title) to the preview, "
                      "--saida FILE or --impressora QUEUE",
                      RunDuplicatas}},
      {"cheques", {"cheques",
                   "opens the cheque printing workspace (with --roteiro, plays a clerk's session in it; the faces "
                   "and backs go to the preview, --saida FILE or --impressora QUEUE)",
                   RunCheques}},
      {"desktop", {"desktop",
                   "opens the host's main window on screen (--ui desktop, the default for this command): payment "
                   "send, return, boletos, duplicatas, cheques and the instruction workspace on the --db database",
                   RunDesktop}},
  };
  return commands;
}

// Makes `app` the process's application for one run, then puts back the one before it.
class InstalledApplication {
 public:
  explicit InstalledApplication(platform::ui::Application& app) : previous_(platform::ui::SetApplication(&app)) {}
  ~InstalledApplication() { platform::ui::SetApplication(previous_); }
  InstalledApplication(const InstalledApplication&) = delete;
  InstalledApplication& operator=(const InstalledApplication&) = delete;

 private:
  platform::ui::Application* previous_;
};

// An exception that left the plug-in may need the plug-in's code to be read or freed, and
// the plug-in is unloaded as soon as the run's scope ends. This turns the exception being
// handled into one the platform or the host owns, with the same message, so it outlives
// the unload.
[[noreturn]] void RethrowWithoutPluginCode() {
  try {
    throw;
  } catch (const platform::SilentAbort&) {
    platform::Abort();
  } catch (const UsageError& e) {
    throw UsageError(e.what());
  } catch (const std::exception& e) {
    throw platform::Error(e.what());
  } catch (...) {
    throw platform::Error("The plug-in failed with an exception of an unknown kind");
  }
}

DesktopFrontendFactory& DesktopFactory() {
  static DesktopFrontendFactory factory;
  return factory;
}

// The frontend of the run: the desktop one for --ui desktop (and for the command desktop
// unless --ui console or a script says otherwise), else the console, or the console
// playing the script of --roteiro. Throws platform::FileError when the script cannot be
// read, platform::ui::RoteiroError when it cannot be parsed, and platform::Error when the
// desktop is asked of a keltohost built without it.
std::unique_ptr<platform::ui::Frontend> MakeFrontend(const Options& options) {
  std::optional<platform::ui::PrinterChoice> printer;
  if (options.saida) printer = platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, *options.saida};
  if (options.impressora) printer = platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kQueue, *options.impressora};
  const bool desktop = options.ui == "desktop" || (options.ui.empty() && options.roteiro.empty() && options.command == "desktop");
  if (desktop) {
    if (!DesktopFactory()) {
      throw platform::Error("This keltohost was built without the desktop frontend (Qt 6): use --ui console");
    }
    return DesktopFactory()(printer);
  }
  std::unique_ptr<platform::ui::ConsoleFrontend> console;
  if (options.roteiro.empty()) {
    console = std::make_unique<platform::ui::ConsoleFrontend>(options.unattended);
  } else {
    std::ifstream script(options.roteiro);
    if (!script) throw platform::FileError(options.roteiro, "open", "cannot be read");
    console = std::make_unique<platform::ui::RoteiroFrontend>(
        platform::ui::ParseRoteiro(script, options.roteiro), options.roteiro, std::cin, std::cout, std::cerr,
        platform::ui::ConsoleFrontend::Options{.unattended = options.unattended, .interactive = false});
  }
  if (printer) console->SetPrinter(printer);
  return console;
}

int RunCommand(const Options& options, const Command& command, std::ostream& out) {
  // The fixed clock lasts for this run only; whoever runs it gets its own clock back.
  std::optional<platform::sys::ScopedClock> fixed_clock;
  if (options.clock) fixed_clock.emplace(*options.clock);
  const std::unique_ptr<platform::ui::Frontend> shown = MakeFrontend(options);
  platform::ui::Frontend& frontend = *shown;
  // Freed by the plug-in session before the plug-in is unloaded: the windows the library
  // leaves with it run the library's code when they go.
  auto app = std::make_unique<platform::ui::Application>(frontend);
  const InstalledApplication installed(*app);

  // Only init creates a database: any other command on a folder that holds none would
  // leave empty database files behind it.
  if (options.command != "init" && !OnServer(options) &&
      !std::filesystem::is_regular_file(std::filesystem::path(options.db_dir) / "main.db")) {
    throw platform::Error("There is no database in " + options.db_dir + " (nothing was created): run keltohost --db " +
                          options.db_dir + " init --demo");
  }
  std::unique_ptr<platform::db::Connection> connection = OpenHostDatabase(options.db_dir);
  if (options.command == "init") {
    CreateSchema(*connection);
  } else if (!SchemaExists(*connection)) {
    throw platform::Error("The database in " + DatabaseLabel(options) + " has no tables yet: run keltohost --db " +
                          DatabaseLabel(options) + " init --demo");
  }
  HostSession session(*connection, kDemoEmpresa);
  WriteSessionRows(*connection, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", std::to_string(session.empresa())}});

  PluginSession plugin(DefaultPluginPath(), std::move(app));
  try {
    plugin.library().Export<kelto::exports::DBSyncFn>(kelto::exports::kDBSync)(nullptr, connection.get(), nullptr);
    CommandContext context{options, *connection, session, plugin.library(), out};
    return command.run(context);
  } catch (...) {
    RethrowWithoutPluginCode();
  }
}

std::string GeneralUsage() {
  std::string text = Usage();
  for (const auto& [name, command] : Commands()) text += "  " + command.usage + "\n      " + command.summary + "\n";
  return text;
}

}  // namespace

void SetDesktopFrontendFactory(DesktopFrontendFactory factory) { DesktopFactory() = std::move(factory); }

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& e) {
    err << "keltohost: " << e.what() << " (see keltohost --help)\n";
    return 2;
  }
  // --help before a command asks for this text, not for the command to run.
  if (options.help || options.command.empty()) {
    (options.help ? out : err) << GeneralUsage();
    return options.help ? 0 : 2;
  }
  const auto found = Commands().find(options.command);
  if (found == Commands().end()) {
    err << "keltohost: unknown command " << options.command << " (see keltohost --help)\n";
    return 2;
  }
  const Command& command = found->second;
  for (const std::string& arg : options.arguments) {
    if (arg == "--help" || arg == "-h") {
      out << "Usage: keltohost [options] " << command.usage << "\n  " << command.summary << "\n";
      return 0;
    }
  }
  try {
    return RunCommand(options, command, out);
  } catch (const platform::SilentAbort&) {
    return 0;  // the user was told and cancelled
  } catch (const UsageError& e) {
    err << "keltohost: " << e.what() << " (see keltohost " << options.command << " --help)\n";
    return 2;
  } catch (const std::exception& e) {
    err << "keltohost: " << e.what() << "\n";
    return 1;
  } catch (...) {
    err << "keltohost: the run failed with an exception of an unknown kind\n";
    return 1;
  }
}

}  // namespace host
