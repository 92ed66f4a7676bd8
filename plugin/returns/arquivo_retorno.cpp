// Return files read as Windows-1252 lines, and their line count from a scan of the bytes.
#include "plugin/returns/arquivo_retorno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"
#include "platform/sys/text_file.h"

namespace kelto::retorno {
namespace {

constexpr char kCtrlZ = '\x1A';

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
  // Without waiting: opening a pipe for reading would wait for a writer.
  do {
    fd_ = ::open(caminho_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    const int erro = errno;
    throw platform::FileError(caminho_, "open", std::strerror(erro));
  }
  struct stat estado {};
  if (::fstat(fd_, &estado) != 0 || !S_ISREG(estado.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw platform::FileError(caminho_, "open", "not a regular file");
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  tamanho_bloco_ = platform::sys::ReadBlockSize(fd_);
}

ArquivoRetorno::~ArquivoRetorno() {
  if (fd_ >= 0) ::close(fd_);
}

int ArquivoRetorno::ContarLinhas() { return Examinar(0).linhas; }

ArquivoRetorno::Exame ArquivoRetorno::Examinar(std::size_t tamanho_registro) {
  const std::size_t maior = tamanho_registro > 0 ? tamanho_registro : kMaiorLinha;
  Exame exame;
  std::string bloco(tamanho_bloco_, '\0');
  off_t deslocamento = 0;
  std::size_t tamanho = 0;        // bytes of the line being scanned, its CR included
  bool cr_no_fim = false;         // the line's last byte so far is a CR
  int linha = 0;                  // lines ended so far
  std::string byte_ruim;          // the first byte that is not text in this line
  std::size_t posicao_ruim = 0;
  int vazia = 0;                  // an empty line, allowed only as the last
  const auto fechar_linha = [&] {
    ++linha;
    const std::size_t largura = tamanho - (cr_no_fim ? 1 : 0);
    if (exame.linha_defeituosa != 0) return;
    const auto defeito = [&](int numero, std::string texto) {
      exame.linha_defeituosa = numero;
      exame.defeito = std::move(texto);
    };
    if (vazia != 0) {
      defeito(vazia, "está vazia");
    } else if (!byte_ruim.empty()) {
      defeito(linha, "tem um byte que não é texto (" + byte_ruim + ") na posição " + std::to_string(posicao_ruim));
    } else if (tamanho_registro == 0) {
      if (largura > maior) defeito(linha, "tem mais de " + std::to_string(maior) + " caracteres");
    } else if (largura == 0) {
      vazia = linha;
    } else if (largura != tamanho_registro) {
      defeito(linha, "tem " + std::to_string(largura) + " caracteres, não " + std::to_string(tamanho_registro));
    }
  };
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
    bool ctrl_z = false;
    for (ssize_t k = 0; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(bloco[static_cast<std::size_t>(k)]);
      if (c == '\n') {
        fechar_linha();
        tamanho = 0;
        cr_no_fim = false;
        byte_ruim.clear();
        continue;
      }
      if (c == static_cast<unsigned char>(kCtrlZ)) {
        ctrl_z = true;
        break;
      }
      if (cr_no_fim && byte_ruim.empty()) {  // a CR not followed by LF
        byte_ruim = "0x0D";
        posicao_ruim = tamanho;
      }
      ++tamanho;
      cr_no_fim = c == '\r';
      if (c < 0x20 && c != '\r' && byte_ruim.empty()) {
        static const char kHex[] = "0123456789ABCDEF";
        byte_ruim = std::string("0x") + kHex[c >> 4] + kHex[c & 0xF];
        posicao_ruim = tamanho;
      }
      if (tamanho > maior + 1 && exame.linha_defeituosa == 0) {
        // Too long already: no need to find where it ends to say so.
        exame.linha_defeituosa = linha + 1;
        exame.defeito = tamanho_registro > 0 ? "tem mais de " + std::to_string(tamanho_registro) + " caracteres"
                                             : "tem mais de " + std::to_string(maior) + " caracteres";
      }
    }
    if (ctrl_z) break;
  }
  if (tamanho > 0) fechar_linha();
  exame.linhas = linha;
  return exame;
}

bool ArquivoRetorno::Encher() {
  if (no_fim_) return false;
  bloco_.resize(tamanho_bloco_);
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
