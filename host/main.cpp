// keltohost: the stand-in host program. Opens the host's database, writes its session
// rows, loads the bank plug-in with dlopen, hands it the connection with DBSync, runs one
// command and calls LibExit, the way the host application drives the library.
#include <iostream>
#include <string>
#include <vector>

#include "host/host_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return host::RunHost(args, std::cout, std::cerr);
}
