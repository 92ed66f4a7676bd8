// The general check digit of a 44-digit FEBRABAN boleto barcode.
#pragma once

#include <string_view>

namespace kelto {

// Modulo 11 over the 43 digits other than position 5 (the check digit's own place),
// weighted 2..9 from the right. The text is trimmed, cut to 44 characters or padded on the
// right with "0"; a character that is not a digit counts as 0. Remainders 0, 1 and 10 give
// 1, any other r gives 11 - r: the result is always 1..9.
int DigitoGeralCodigoBarras(std::string_view codigo_barras);

}  // namespace kelto
