// The bank layouts banksim answers, by keltohost's layout name. Each layout reads its own
// remittance (its own reading of the bank's manual, kept apart from the plug-in's tables:
// banksim is the other side of the wire) and writes its own return.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

struct BankLayout {
  std::string_view name;   // keltohost's LAYOUT: "cnab240", "itau", ...
  std::string_view title;  // for messages: "CNAB240"
  // Whether `lines` (Windows-1252, without line ends; at least one) look like a remittance
  // of this layout: the first line's width and its header marks. Cheap. The generic
  // "cnab240" takes every bank's CNAB240 file; never true for two banks' own layouts.
  bool (*recognises)(const std::vector<std::string>& lines);
  // Checks that `lines` make a remittance of this layout and finds its payments. Throws
  // RemittanceError naming the first fault.
  Remittance (*check)(std::vector<std::string> lines);
  // The return answering `remittance` (Windows-1252 lines). Decide's codes for a paid and
  // a scheduled payment are CNAB240's ("00", "BD"); a layout whose bank answers with other
  // codes writes its own for Answer::kPaid and Answer::kScheduled.
  std::vector<std::string> (*answer)(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices);
  // The rejection written when the command line names none.
  std::string_view default_rejection;
};

// Every layout, in the order keltohost lists them.
const std::vector<BankLayout>& BankLayouts();

// The layout named `name`, or nullptr.
const BankLayout* FindBankLayout(std::string_view name);

// The layout of `lines`: the bank's own that recognises them, else the generic "cnab240" if it
// does, else nullptr.
const BankLayout* RecogniseLayout(const std::vector<std::string>& lines);

// "cnab240, itau, ...": the names, for messages.
std::string BankLayoutNames();

// The lines of the file at `path`, as Windows-1252 bytes without line ends. Throws
// platform::FileError.
std::vector<std::string> ReadRemittanceLines(const std::string& path);

}  // namespace banksim
