// Text helpers shared by the fixed-width bank files and the printed documents: digits
// only, zero-filled and blank fields, trims, right alignment, transliteration to plain
// ASCII, month names and the parts of a date-time. All are pure: inputs by value, a new
// text out. Texts are UTF-8; "character" and "length" always mean code points, not bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/datetime.h"

namespace kelto {

// The characters "0".."9" of `texto`, in their order; every other character is dropped.
// Apenas_Digitos("12.345.678/0001-95") == "12345678000195".
std::string Apenas_Digitos(std::string_view texto);

// The characters of a taxpayer number (CNPJ or CPF) as a bank field carries them: "0".."9"
// and the letters of an alphanumeric CNPJ, "a".."z" upper-cased, in their order; separators
// and every other character dropped. For a numeric number it equals Apenas_Digitos.
// Caracteres_Do_Documento("12.abc.345/01DE-35") == "12ABC34501DE35".
std::string Caracteres_Do_Documento(std::string_view texto);

// The digits of `texto` read as a non-negative number and left-filled with zeros to 15
// characters; fifteen zeros when `texto` holds no digit. Leading zeros of the input go
// into the fill; a number of more than 15 digits comes out whole, never cut. Any number of
// digits is accepted (no integer conversion takes place).
std::string Digitos_Com_Zeros_15(std::string_view texto);
// The same with a width of 8: Digitos_Com_Zeros_8("1.234-5") == "00012345".
std::string Digitos_Com_Zeros_8(std::string_view texto);

// `quantidade` spaces; empty when `quantidade` is 0 or negative.
std::string Gerar_Espacos(int quantidade);

// `quantidade` copies of `caractere`; empty when `quantidade` is 0 or negative.
std::string Repetir_Caractere(char32_t caractere, int quantidade);

// `texto` without its trailing / leading spaces. Only U+0020 counts as a space: tabs and
// other white space stay.
std::string Aparar_Espacos_Fim(std::string_view texto);
std::string Aparar_Espacos_Inicio(std::string_view texto);
// Aparar_Espacos_Fim, then Aparar_Espacos_Inicio on its result.
std::string Aparar_Espacos(std::string_view texto);

// Spaces, as many as `largura` minus the length of `texto` as passed (before trimming),
// followed by Aparar_Espacos(texto). A text with its own outer spaces therefore comes out
// shorter than `largura`; a text longer than `largura` comes out whole, never cut.
// Alinhar_Direita(" 12 ", 6) == "  12".
std::string Alinhar_Direita(std::string_view texto, int largura);

// `texto` with each accented letter or symbol of the transliteration map replaced by its
// one plain character (ã -> a, Œ -> R, ß -> b, quotation marks and apostrophes -> space);
// characters outside the map (Ü, ü, en dash, every other ASCII character) pass unchanged.
// The result has as many characters as `texto`. A byte that is not valid UTF-8 is read as
// the Latin-1 character of the same value (U+0080 to U+00FF), then mapped like any other.
std::string Texto_Sem_Acentos(std::string_view texto);

// `texto` with every `antigo` replaced by `novo`. Bytes that are not valid UTF-8 are read
// as the Latin-1 characters of the same value, so they come back re-encoded as UTF-8.
std::string Trocar_Caractere(std::string_view texto, char32_t antigo, char32_t novo);

// Portuguese month name with its first letter upper case: 1 -> "Janeiro", 3 -> "Março",
// 12 -> "Dezembro". REQUIRES: 1 <= mes <= 12; any other value gives an empty text.
std::string Nome_Mes(std::uint8_t mes);

// The calendar and clock parts of a date-time value.
struct Data_Hora_Decomposta {
  std::uint16_t Ano = 0;           // four digits
  std::uint16_t Mes = 0;           // 1..12
  std::uint16_t Dia = 0;           // 1..31
  std::uint16_t Hora = 0;          // 0..23
  std::uint16_t Minuto = 0;        // 0..59
  std::uint16_t Segundo = 0;       // 0..59
  std::uint16_t Milissegundo = 0;  // 0..999
  friend bool operator==(const Data_Hora_Decomposta&, const Data_Hora_Decomposta&) = default;
};

// Splits `valor` (days since 30/12/1899 plus the fraction of the day) by the ordinary
// calendar. The time is taken to the nearest millisecond; a value that rounds up to
// midnight belongs to the next day. REQUIRES: a date in the years 1..9999.
Data_Hora_Decomposta Decompor_Data_Hora(platform::sys::DateTime valor);

}  // namespace kelto
