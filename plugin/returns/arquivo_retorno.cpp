// Return files read as Windows-1252 lines, and their line count from a scan of the bytes.
#include "plugin/returns/arquivo_retorno.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"

namespace kelto::retorno {
namespace {

constexpr std::size_t kTamanhoBloco = 64 * 1024;
constexpr char kCtrlZ = '\x1A';

// The LF bytes of `texto`.
int FinsDeLinha(std::string_view texto) {
  int fins = 0;
  const char* p = texto.data();
  const char* const fim = p + texto.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fim - p)))) != nullptr) {
    ++fins;
    ++p;
  }
  return fins;
}

bool Ascii(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

}  // namespace

LinhaRetorno::LinhaRetorno(std::string_view texto) : bytes_(platform::sys::ToCp1252(texto)) {}

std::string_view LinhaRetorno::Bytes(int pos, int largura) const {
  if (pos < 1 || largura <= 0 || static_cast<std::size_t>(pos - 1) >= bytes_.size()) return {};
  return std::string_view(bytes_).substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(largura));
}

std::string LinhaRetorno::Bruto(int pos, int largura) const { return platform::sys::FromCp1252(Bytes(pos, largura)); }

std::string LinhaRetorno::Texto(int pos, int largura, int maximo) const {
  // Only the space counts, which is the same byte in both encodings: trimming (and cutting)
  // the bytes first spares a copy.
  std::string_view campo = Bytes(pos, largura);
  const std::size_t primeiro = campo.find_first_not_of(' ');
  if (primeiro == std::string_view::npos) return {};
  campo = campo.substr(primeiro, campo.find_last_not_of(' ') - primeiro + 1);
  if (maximo > 0) campo = campo.substr(0, static_cast<std::size_t>(maximo));
  return Ascii(campo) ? std::string(campo) : platform::sys::FromCp1252(campo);
}

ArquivoRetorno::ArquivoRetorno(std::string caminho) : caminho_(std::move(caminho)) {
  do {
    fd_ = ::open(caminho_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    const int erro = errno;
    throw platform::FileError(caminho_, "open", std::strerror(erro));
  }
}

ArquivoRetorno::~ArquivoRetorno() {
  if (fd_ >= 0) ::close(fd_);
}

int ArquivoRetorno::ContarLinhas() {
  std::string bloco(kTamanhoBloco, '\0');
  off_t deslocamento = 0;
  int linhas = 0;
  bool linha_aberta = false;  // bytes after the last line end
  for (;;) {
    ssize_t n = 0;
    do {
      n = ::pread(fd_, bloco.data(), bloco.size(), deslocamento);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      const int erro = errno;
      throw platform::FileError(caminho_, "read", std::strerror(erro));
    }
    if (n == 0) break;
    deslocamento += n;
    std::string_view texto(bloco.data(), static_cast<std::size_t>(n));
    const std::size_t ctrl_z = texto.find(kCtrlZ);
    if (ctrl_z != std::string_view::npos) texto = texto.substr(0, ctrl_z);
    if (!texto.empty()) {
      linhas += FinsDeLinha(texto);
      linha_aberta = texto.back() != '\n';
    }
    if (ctrl_z != std::string_view::npos) break;
  }
  return linhas + (linha_aberta ? 1 : 0);
}

bool ArquivoRetorno::Encher() {
  if (no_fim_) return false;
  bloco_.resize(kTamanhoBloco);
  ssize_t n = 0;
  do {
    n = ::read(fd_, bloco_.data(), bloco_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int erro = errno;
    bloco_.clear();
    throw platform::FileError(caminho_, "read", std::strerror(erro));
  }
  bloco_.resize(static_cast<std::size_t>(n));
  posicao_ = 0;
  const std::size_t ctrl_z = bloco_.find(kCtrlZ);
  if (ctrl_z != std::string::npos) {
    bloco_.resize(ctrl_z);
    no_fim_ = true;
  }
  if (n == 0) no_fim_ = true;
  return !bloco_.empty() || !no_fim_;
}

bool ArquivoRetorno::Ler(LinhaRetorno& linha) {
  std::string& bytes = linha.bytes_;
  bytes.clear();
  bool alguma = false;  // bytes of this line were found, even if none but its end
  for (;;) {
    const std::size_t fim = bloco_.find('\n', posicao_);
    if (fim != std::string::npos) {
      bytes.append(bloco_, posicao_, fim - posicao_);
      posicao_ = fim + 1;
      alguma = true;
      break;
    }
    if (posicao_ < bloco_.size()) {
      bytes.append(bloco_, posicao_, std::string::npos);
      alguma = true;
    }
    bloco_.clear();
    posicao_ = 0;
    if (!Encher()) break;
  }
  if (!alguma) return false;
  // The CR of CR LF; also the lone CR of a last line cut between CR and LF.
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  return true;
}

}  // namespace kelto::retorno
