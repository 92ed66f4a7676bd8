// Amount in words: the amount is rounded to cents once, cut into three-digit groups
// (billions, millions, thousands, units, cents), each group worded on its own, then the
// groups are joined by the system's rules.
#include "plugin/common/extenso.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/sys/format.h"

namespace kelto {
namespace {

constexpr std::array<std::string_view, 10> kUnidades{
    "", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
constexpr std::array<std::string_view, 10> kDezenas{
    "", "dez", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::array<std::string_view, 10> kCentenas{
    "",           "cento",      "duzentos",  "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
constexpr std::array<std::string_view, 10> kDezMais{
    "", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};

// The words of one group (0..999) followed by `singular` when it is below 2, else
// `plural`; empty, suffix included, when the group is 0.
std::string GroupWords(int group, std::string_view singular, std::string_view plural) {
  if (group == 0) return std::string();
  const int d1 = group / 100;
  const int d2 = group / 10 % 10;
  const int d3 = group % 10;
  const std::string_view centena = group == 100 ? std::string_view("cem") : kCentenas[d1];
  std::string_view dezena = kDezenas[d2];
  std::string_view unidade = kUnidades[d3];
  if (d2 == 1 && d3 != 0) {
    dezena = kDezMais[d3];
    unidade = {};
  }
  std::string words;
  for (std::string_view word : {centena, dezena, unidade}) {
    if (word.empty()) continue;
    if (!words.empty()) words += " e ";
    words += word;
  }
  words += group < 2 ? singular : plural;
  return words;
}

// The amount with exactly two decimals and no thousands separator ("1234.56"), rounded
// as the number masks round it (half away from zero on its 15-digit decimal form), so the
// words always match the figures printed beside them.
// REQUIRES: 0 <= amount < 10^12.
std::string RoundedToCents(double amount) {
  std::string text = platform::sys::FormatFloat("0.00", amount);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

int GroupValue(std::string_view three_digits) {
  return (three_digits[0] - '0') * 100 + (three_digits[1] - '0') * 10 + (three_digits[2] - '0');
}

// ", " when a group of 100 or more is not a multiple of 100 ("um mil, cento e um").
bool NeedsComma(int group) { return group >= 100 && group % 100 != 0; }

}  // namespace

TExtenso::TExtenso(platform::ui::Component* owner, std::string name)
    : Component(owner, std::move(name)), currency_{"real", "reais", "centavo", "centavos"} {}

void TExtenso::SetValue(double value) {
  if (value == value_) return;
  value_ = value;
  text_ = GetExtenso(value_);
}

void TExtenso::SetCurrency(std::span<const std::string> names) {
  for (std::size_t i = 0; i < names.size() && i < currency_.size(); ++i) currency_[i] = names[i];
  text_ = GetExtenso(value_);
}

std::string TExtenso::GetExtenso(double amount) const {
  return GetExtensoFmt(amount, currency_[0], currency_[1], currency_[2], currency_[3]);
}

std::string TExtenso::GetExtensoFmt(double AValue, std::string_view AUnit, std::string_view AUnits,
                                    std::string_view AFrac, std::string_view AFracs) {
  if (!(AValue > 0.0) || AValue >= 1e12) return std::string();

  // Twelve zeros in front, the last 15 characters kept: "bbbmmmtttuuu.cc".
  const std::string padded = std::string(12, '0') + RoundedToCents(AValue);
  const std::string_view fixed = std::string_view(padded).substr(padded.size() - 15);
  const int valor_milhoes = GroupValue(fixed.substr(3, 3));
  const int valor_milhares = GroupValue(fixed.substr(6, 3));
  const int valor_unidades = GroupValue(fixed.substr(9, 3));
  const int valor_centavos = (fixed[13] - '0') * 10 + (fixed[14] - '0');

  const std::string bilhoes = GroupWords(GroupValue(fixed.substr(0, 3)), " bilhão", " bilhões");
  const std::string milhoes = GroupWords(valor_milhoes, " milhão", " milhões");
  const std::string milhares = GroupWords(valor_milhares, " mil", " mil");
  const std::string unidades = GroupWords(valor_unidades, "", "");
  const std::string centavos = GroupWords(valor_centavos, " " + std::string(AFrac), " " + std::string(AFracs));

  std::string result = bilhoes;
  if (!result.empty() && !milhoes.empty()) {
    if (NeedsComma(valor_milhoes)) {
      result += ", ";
    } else {
      result += !milhares.empty() || !unidades.empty() ? ", " : " e ";
    }
  }
  result += milhoes;
  if (!result.empty()) {
    if (milhares.empty() && unidades.empty()) {
      result += " de";  // whole millions or billions: "um milhão de reais"
    } else if (valor_milhares * valor_unidades != 0) {
      result += ", ";
    } else if (!milhares.empty()) {
      result += NeedsComma(valor_milhares) ? ", " : " e ";
    }
  }
  result += milhares;
  if (!result.empty() && !unidades.empty()) result += NeedsComma(valor_unidades) ? ", " : " e ";
  result += unidades;
  // The unit name follows the amount as given, not the rounded one.
  if (AValue >= 2.0) {
    result += " " + std::string(AUnits);
  } else if (AValue >= 1.0) {
    result += " " + std::string(AUnit);
  }
  if (!result.empty() && !centavos.empty()) result += " e ";
  result += centavos;
  return result;
}

}  // namespace kelto
