// banksim: a bank simulator that answers a CNAB240 payment remittance with the bank's
// return file, so the whole payment cycle can be rehearsed without a bank.
#include <iostream>
#include <string>
#include <vector>

#include "tools/banksim/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return banksim::RunBanksim(args, std::cout, std::cerr);
}
