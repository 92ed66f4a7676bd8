// TExtenso: a money amount in Portuguese words, as cheques, duplicatas and receipts print
// it ("um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos").
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/component.h"

namespace kelto {

// Holds an amount and its words. Starts with Value 0, an empty Text and the currency
// names "real", "reais", "centavo", "centavos". A non-visual component: a form that holds
// one (Extenso1) finds it by its name. Not thread-safe; never throws except std::bad_alloc.
class TExtenso : public platform::ui::Component {
 public:
  // A member of `owner` (when given) named `name`.
  explicit TExtenso(platform::ui::Component* owner = nullptr, std::string name = {});

  double Value() const { return value_; }
  // Stores `value` and recomputes Text, unless `value` equals the amount held (then
  // nothing changes, Text included).
  void SetValue(double value);

  // The words of Value with the current Currency names; empty at creation.
  const std::string& Text() const { return text_; }

  // The names used by GetExtenso: [0] unit singular, [1] unit plural, [2] fraction
  // singular, [3] fraction plural.
  const std::array<std::string, 4>& Currency() const { return currency_; }
  // Copies the first four entries of `names` (fewer if it has fewer; the others keep
  // their value) over the current names, then recomputes Text for the amount held.
  void SetCurrency(std::span<const std::string> names);

  // GetExtensoFmt of `amount` with the four Currency names in order.
  std::string GetExtenso(double amount) const;

  // `AValue` in words. Empty when the amount is 0 or 10^12 or more. The words are those of
  // the amount rounded to cents: its shortest decimal form (the digits that read back as
  // the same double, so 0.995 is "0.995") rounded half away from zero to two decimals.
  // The three-digit groups take the scale names bilhão/bilhões, milhão/milhões and mil;
  // the cents take " " + AFrac or " " + AFracs. The unit name follows the unrounded
  // amount: " " + AUnits from 2 up, " " + AUnit from 1 up, none below 1 (so 0.995 gives
  // "um"). Joiners: " e ", ", " before a group above 100 that is not a multiple of 100,
  // " de" after whole millions or billions; 1.000 reads "um mil".
  // REQUIRES: AValue is not negative (a negative amount gives an empty text).
  static std::string GetExtensoFmt(double AValue, std::string_view AUnit, std::string_view AUnits,
                                   std::string_view AFrac, std::string_view AFracs);

 private:
  double value_ = 0.0;
  std::string text_;
  std::array<std::string, 4> currency_;
};

}  // namespace kelto
