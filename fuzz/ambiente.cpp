#include "fuzz/ambiente.h"

#include <fstream>
#include <memory>

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/temp_directory.h"

namespace kelto::fuzz {

platform::ui::MessageButton FrontendMudo::ShowMessage(const platform::ui::MessageRequest& request) {
  switch (request.buttons) {
    case platform::ui::ButtonSet::kOk:
    case platform::ui::ButtonSet::kOkCancel:
      return platform::ui::MessageButton::kOk;
    case platform::ui::ButtonSet::kYesNo:
    case platform::ui::ButtonSet::kYesNoCancel:
      return platform::ui::MessageButton::kYes;
  }
  return platform::ui::MessageButton::kOk;
}

void FrontendMudo::RunModal(platform::ui::Form& form) { form.SetModalResult(platform::ui::ModalResult::kCancel); }

void InstalarFrontendMudo() {
  // Never freed: the application object and what it owns outlive every entry call and every
  // object left at exit, whatever the order statics go in.
  static FrontendMudo* const frontend = new FrontendMudo;
  static platform::ui::Application* const aplicacao = new platform::ui::Application(*frontend);
  static const bool instalado = (platform::ui::SetApplication(aplicacao), true);
  (void)instalado;
}

const std::string& GravarRascunho(std::string_view bytes) {
  static const kelto::testing::TempDirectory diretorio;
  static const std::string caminho = (diretorio.path() / "entrada.dat").string();
  std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
  arquivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  arquivo.close();
  if (!arquivo) throw platform::FileError(caminho, "write", "the scratch file could not be written");
  return caminho;
}

std::pair<std::string_view, std::string_view> PrimeiraLinha(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view tudo(reinterpret_cast<const char*>(dados), tamanho);
  const std::size_t fim = tudo.find('\n');
  if (fim == std::string_view::npos) return {tudo, {}};
  return {tudo.substr(0, fim), tudo.substr(fim + 1)};
}

}  // namespace kelto::fuzz
