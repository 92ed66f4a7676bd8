// keltohost: the stand-in host program. Opens the host's database, writes its session
// rows, loads the bank plug-in with dlopen, hands it the connection with DBSync, runs one
// command and calls LibExit, the way the host application drives the library.
#include <iostream>
#include <string>
#include <vector>

#include "host/host_program.h"
#ifdef KELTO_DESKTOP
#include "frontends/qt/qt_frontend.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KELTO_DESKTOP
  host::SetDesktopFrontendFactory(frontends::qt::MakeDesktopFrontend);
#endif
  return host::RunHost(args, std::cout, std::cerr);
}
