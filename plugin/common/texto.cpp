// Text helpers of the bank files and printouts. Trims and digit filters work on the
// UTF-8 bytes (a space or a digit is never part of a longer sequence); the helpers that
// look at other characters decode to code points first.
#include "plugin/common/texto.h"

#include <array>
#include <string_view>

#include "platform/sys/utf8.h"

namespace kelto {
namespace {

using platform::sys::DecodeUtf8;
using platform::sys::EncodeUtf8;

// Each entry: the plain character and the source characters that become it.
struct Transliteration {
  char32_t replacement;
  std::u32string_view sources;
};

// The size is part of the type: an added entry needs a higher count, and an entry removed without
// lowering it leaves an empty one that matches nothing.
constexpr std::array<Transliteration, 26> kTransliterations{{
    {U'A', U"ÀÁÂÃÄÅÆ"},
    {U'a', U"¦ªàáâãäåæ"},
    {U'b', U"ß"},
    {U'C', U"Ç"},
    {U'c', U"¢ç"},
    {U'D', U"Ð"},
    {U'E', U"ÈÉÊË"},
    {U'e', U"èéêë"},
    {U'f', U"ƒ"},
    {U'I', U"¡ÌÍÎÏ"},
    {U'i', U"ìíîï"},
    {U'N', U"Ñ"},
    {U'n', U"ñ"},
    {U'O', U"ÒÓÔÕÖØ"},
    {U'o', U"§°ºòóôõöø"},
    {U'R', U"Œ"},
    {U'S', U"œŠ"},
    {U'U', U"ÙÚÛ"},
    {U'u', U"µùúû"},
    {U'Y', U"ÝŸ"},
    {U'y', U"¥ýÿ"},
    {U'Z', U"Ž"},
    {U'z', U"ž"},
    {U'2', U"²"},
    {U'3', U"³"},
    {U' ', U"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021"},
}};

// A new source character below U+00A0 must also be let through the early return here and handled
// in the ASCII branch of Texto_Sem_Acentos, or the map entry has no effect.
char32_t Transliterate(char32_t c) {
  // Below U+00A0 only the quotation mark and the apostrophe are in the map.
  if (c < 0xA0 && c != U'"' && c != U'\'') return c;
  for (const Transliteration& t : kTransliterations) {
    if (t.sources.find(c) != std::u32string_view::npos) return t.replacement;
  }
  return c;
}

// Filters the digits, drops the leading zeros and fills up to `largura`. With width 8, "000.120-3"
// becomes "0001203", then "1203", then "00001203". Input with no digit, or only zeros, leaves
// `numero` empty and the fill supplies the whole field.
std::string DigitsWithZeros(std::string_view texto, std::size_t largura) {
  const std::string digitos = Apenas_Digitos(texto);
  // Stripping comes first so that an input already padded beyond the width still fits:
  // "0000000000123" gives "00000123" at width 8 instead of staying at 13 characters.
  const std::size_t primeiro = digitos.find_first_not_of('0');
  const std::string numero = primeiro == std::string::npos ? std::string() : digitos.substr(primeiro);
  // Must precede the subtraction below, which is unsigned and would wrap for a longer number.
  if (numero.size() >= largura) return numero;
  return std::string(largura - numero.size(), '0') + numero;
}

constexpr std::array<std::string_view, 12> kNomesMeses{
    "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro",
};

}  // namespace

std::string Apenas_Digitos(std::string_view texto) {
  std::string digitos;
  for (char c : texto) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  return digitos;
}

std::string Caracteres_Do_Documento(std::string_view texto) {
  std::string caracteres;
  for (char c : texto) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      caracteres += c;
    } else if (c >= 'a' && c <= 'z') {
      // The arithmetic shifts ASCII letters only and does not depend on the locale; the sum is an
      // int, hence the cast.
      caracteres += static_cast<char>(c - 'a' + 'A');
    }
  }
  return caracteres;
}

std::string Digitos_Com_Zeros_15(std::string_view texto) { return DigitsWithZeros(texto, 15); }

std::string Digitos_Com_Zeros_8(std::string_view texto) { return DigitsWithZeros(texto, 8); }

std::string Gerar_Espacos(int quantidade) {
  // The sign is tested before the cast because a negative count would turn into a huge unsigned
  // length.
  return quantidade > 0 ? std::string(static_cast<std::size_t>(quantidade), ' ') : std::string();
}

std::string Repetir_Caractere(char32_t caractere, int quantidade) {
  // Encoded once and appended as bytes, so a non-ASCII character makes the text longer in bytes
  // than `quantidade`: three "é" take six bytes.
  const std::string um = EncodeUtf8(caractere);
  std::string texto;
  for (int i = 0; i < quantidade; ++i) texto += um;
  return texto;
}

std::string Aparar_Espacos_Fim(std::string_view texto) {
  // Nothing is found when the text is empty or all spaces, and both give an empty result;
  // otherwise the index plus one is the length to keep.
  const std::size_t ultimo = texto.find_last_not_of(' ');
  return ultimo == std::string_view::npos ? std::string() : std::string(texto.substr(0, ultimo + 1));
}

std::string Aparar_Espacos_Inicio(std::string_view texto) {
  const std::size_t primeiro = texto.find_first_not_of(' ');
  return primeiro == std::string_view::npos ? std::string() : std::string(texto.substr(primeiro));
}

std::string Aparar_Espacos(std::string_view texto) { return Aparar_Espacos_Inicio(Aparar_Espacos_Fim(texto)); }

std::string Alinhar_Direita(std::string_view texto, int largura) {
  // Counts code points, so "Março" takes 5 columns although it has 6 bytes. The signed 64-bit
  // difference lets a text longer than the field go negative, which the next statement turns into
  // no padding: width 3 with 5 characters gives -2, so 0 spaces.
  const long long preenchimento =
      static_cast<long long>(largura) - static_cast<long long>(platform::sys::CharLength(texto));
  return Repetir_Caractere(U' ', preenchimento > 0 ? static_cast<int>(preenchimento) : 0) + Aparar_Espacos(texto);
}

std::string Texto_Sem_Acentos(std::string_view texto) {
  bool ascii = true;
  for (char c : texto) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // Skips decoding for pure ASCII and must give the same result as the path through Transliterate.
  // One accented letter sends the whole text down that path: "D'Ávila" becomes "D Avila" there.
  if (ascii) {  // of the ASCII characters only the quotation mark and the apostrophe change
    std::string simples(texto);
    for (char& c : simples) {
      if (c == '"' || c == '\'') c = ' ';
    }
    return simples;
  }
  std::u32string caracteres = DecodeUtf8(texto);
  for (char32_t& c : caracteres) c = Transliterate(c);
  return EncodeUtf8(caracteres);
}

std::string Trocar_Caractere(std::string_view texto, char32_t antigo, char32_t novo) {
  // Works on code points because `antigo` and `novo` may differ in encoded size, which a
  // replacement in place on the bytes could not handle.
  std::u32string caracteres = DecodeUtf8(texto);
  for (char32_t& c : caracteres) {
    if (c == antigo) c = novo;
  }
  return EncodeUtf8(caracteres);
}

std::string Nome_Mes(std::uint8_t mes) {
  // The check guards the table index: a month of 0 would otherwise read before the first name.
  if (mes < 1 || mes > 12) return std::string();
  return std::string(kNomesMeses[mes - 1]);
}

Data_Hora_Decomposta Decompor_Data_Hora(platform::sys::DateTime valor) {
  // Date and time are decoded separately from the same value, so both calls must round alike;
  // otherwise a value just before midnight could pair the old day with hour 0.
  const platform::sys::CalendarDate data = platform::sys::DecodeDate(valor);
  const platform::sys::TimeOfDay hora = platform::sys::DecodeTime(valor);
  Data_Hora_Decomposta partes;
  partes.Ano = static_cast<std::uint16_t>(data.year);
  partes.Mes = static_cast<std::uint16_t>(data.month);
  partes.Dia = static_cast<std::uint16_t>(data.day);
  partes.Hora = static_cast<std::uint16_t>(hora.hour);
  partes.Minuto = static_cast<std::uint16_t>(hora.minute);
  partes.Segundo = static_cast<std::uint16_t>(hora.second);
  partes.Milissegundo = static_cast<std::uint16_t>(hora.millisecond);
  return partes;
}

}  // namespace kelto
