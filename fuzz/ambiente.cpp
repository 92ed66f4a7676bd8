#include "fuzz/ambiente.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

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

namespace {

// A file that lives in memory only (memfd), opened once for the process and never closed:
// the readers open it by its /proc path as they would open any file, while writing an input
// costs no disk and no directory entry.
class Rascunho {
 public:
  Rascunho() {
    fd_ = ::memfd_create("kelto-fuzz-entrada", MFD_CLOEXEC);
    if (fd_ < 0) Falhar("create");
    caminho_ = "/proc/self/fd/" + std::to_string(fd_);
  }

  const std::string& Gravar(std::string_view bytes) {
    if (::ftruncate(fd_, 0) != 0) Falhar("truncate");
    std::size_t gravados = 0;
    while (gravados < bytes.size()) {
      const ssize_t n = ::pwrite(fd_, bytes.data() + gravados, bytes.size() - gravados, static_cast<off_t>(gravados));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Falhar("write");
      gravados += static_cast<std::size_t>(n);
    }
    return caminho_;
  }

 private:
  [[noreturn]] void Falhar(const char* operacao) const {
    throw platform::FileError(caminho_.empty() ? "memfd" : caminho_, operacao, std::strerror(errno));
  }

  int fd_ = -1;
  std::string caminho_;
};

}  // namespace

const std::string& GravarRascunho(std::string_view bytes) {
  // Never freed, like the frontend: entries may run while statics are being destroyed.
  static Rascunho* const rascunho = new Rascunho;
  return rascunho->Gravar(bytes);
}

std::pair<std::string_view, std::string_view> PrimeiraLinha(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view tudo(reinterpret_cast<const char*>(dados), tamanho);
  const std::size_t fim = tudo.find('\n');
  if (fim == std::string_view::npos) return {tudo, {}};
  return {tudo.substr(0, fim), tudo.substr(fim + 1)};
}

}  // namespace kelto::fuzz
