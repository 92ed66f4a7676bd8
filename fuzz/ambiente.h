// What the fuzz entries share: a frontend that answers every box and keeps nothing (a
// fuzzer runs millions of inputs in one process), a scratch file in memory, and the split
// of an input into its first line and the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/frontend.h"

namespace kelto::fuzz {

// Answers each box with its first button, cancels modal forms, shows nothing, keeps nothing.
class FrontendMudo : public platform::ui::Frontend {
 public:
  platform::ui::MessageButton ShowMessage(const platform::ui::MessageRequest& request) override;
  void RunModal(platform::ui::Form& form) override;
  void ShowForm(platform::ui::Form& /*form*/) override {}
  std::optional<std::string> AskOpenFile(const platform::ui::FileDialogRequest& /*request*/) override {
    return std::nullopt;
  }
  void ShowReport(const std::string& /*title*/, const std::string& /*text*/) override {}
};

// Installs one FrontendMudo as the process's application frontend, once; later calls do
// nothing.
void InstalarFrontendMudo();

// The path of this process's scratch file, a file in memory (/proc/self/fd/N), after
// writing `bytes` to it, replacing what it held. Throws platform::FileError.
const std::string& GravarRascunho(std::string_view bytes);

// The input split at its first LF: the line before it and the bytes after it. No LF: the
// whole input is the line and the rest is empty.
std::pair<std::string_view, std::string_view> PrimeiraLinha(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace kelto::fuzz
