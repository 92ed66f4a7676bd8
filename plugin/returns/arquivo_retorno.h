// A return file as the run reads it: lines kept in the file's own single-byte code page
// (Windows-1252), so that a field's position is its byte offset and only the fields that
// become text columns are turned into UTF-8, and the line count taken by a scan of the
// bytes instead of a decoding of every line.
#pragma once

#include <string>
#include <string_view>

namespace kelto::retorno {

// One line of a return file, without its line end. Positions count characters from 1, as
// the banks' manuals do; the line is held as Windows-1252, one byte per character, so an
// accented payee name does not shift the fields after it.
class LinhaRetorno {
 public:
  LinhaRetorno() = default;
  // The line whose text is the UTF-8 `texto` (a character Windows-1252 lacks becomes "?").
  explicit LinhaRetorno(std::string_view texto);

  // The Windows-1252 bytes `pos`..`pos` + `largura` - 1 as far as the line goes, unchanged:
  // empty when the line ends before `pos`. Valid until the line changes.
  std::string_view Bytes(int pos, int largura) const;
  // The same characters as UTF-8.
  std::string Bruto(int pos, int largura) const;
  // The same without their leading and trailing spaces (Aparar_Espacos), as UTF-8; with
  // `maximo` > 0, only the first `maximo` characters of that, as a text column of that
  // width keeps them.
  std::string Texto(int pos, int largura, int maximo = 0) const;

  // The whole line in Windows-1252.
  const std::string& bytes() const { return bytes_; }

 private:
  friend class ArquivoRetorno;
  std::string bytes_;
};

// Reads a return file line by line, splitting it as platform::sys::TextFileReader does: a
// line ends at LF, a CR just before it is dropped, a last line without a line end is still a
// line, and a Ctrl-Z byte (0x1A) ends the text. Lines are not decoded (LinhaRetorno).
// Not copyable; the file is closed by the destructor.
class ArquivoRetorno {
 public:
  // Opens `caminho` for reading. Throws platform::FileError naming the path when it cannot
  // be opened or is not a regular file (a pipe or a device is never waited on nor read).
  explicit ArquivoRetorno(std::string caminho);
  ~ArquivoRetorno();
  ArquivoRetorno(const ArquivoRetorno&) = delete;
  ArquivoRetorno& operator=(const ArquivoRetorno&) = delete;

  // The number of lines in the whole file, as ReadLine would give them, counted from the
  // line ends without building a line; the next line read is the same as before the call.
  // Throws platform::FileError when the file cannot be read.
  int ContarLinhas();

  // What a scan of the whole file finds: its line count, as ContarLinhas gives it, and the
  // first line that cannot be a record of a return whose records have `tamanho_registro`
  // characters: a line holding a byte that is not text (below 0x20; a CR only before its
  // LF), a line of another length, or an empty line other than the last. With
  // `tamanho_registro` 0 any length up to kMaiorLinha goes, empty lines too. Nothing is
  // kept of the lines, so memory does not grow with the file. The next line read is the
  // same as before the call. Throws platform::FileError when the file cannot be read.
  struct Exame {
    int linhas = 0;
    int linha_defeituosa = 0;  // from 1; 0 when every line can be a record
    std::string defeito;       // what is wrong with it ("tem 239 caracteres, não 240")
  };
  static constexpr std::size_t kMaiorLinha = 4096;
  Exame Examinar(std::size_t tamanho_registro);

  // Puts the next line in `linha` (its storage reused) and returns true; returns false, with
  // `linha` empty, at the end of the text. Throws platform::FileError when reading fails.
  bool Ler(LinhaRetorno& linha);

  const std::string& caminho() const { return caminho_; }

 private:
  // Reads the next block into bloco_; false at the end of the text.
  bool Encher();

  std::string caminho_;
  int fd_ = -1;
  std::size_t tamanho_bloco_ = 0;
  std::string bloco_;
  std::size_t posicao_ = 0;  // next unread byte of bloco_
  bool no_fim_ = false;      // end of file or Ctrl-Z seen
};

}  // namespace kelto::retorno
