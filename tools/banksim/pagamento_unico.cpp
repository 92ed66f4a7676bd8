/*
 * Checks a remittance in one of three fixed-width layouts and writes the bank's return for it.
 * Each check function validates the frame first, since the fixed-position reads rely on the line
 * width, then lists the payments with the index of their line and compares the trailer's total
 * with its own sum. The matching answer function goes back to the lines through those indexes and
 * takes decisions[k] as the answer to payments[k], so both lists must keep the same order and
 * length. Field positions are 1-based, as in the bank's tables.
 */
#include "tools/banksim/pagamento_unico.h"

#include <cstdint>
#include <string>
#include <utility>

#include "tools/banksim/text.h"

namespace banksim::pagamento_unico {
namespace {

[[noreturn]] void Refuse(std::size_t index, const std::string& fault) {
  throw RemittanceError("line " + std::to_string(index + 1) + ": " + fault);
}

// Characters `pos`..`pos` + `width` - 1 (1-based) of a line known to be long enough.
std::string_view At(const std::string& line, int pos, int width) {
  // The result is a view into `line`, so it must be copied before the line is changed or goes
  // away.
  return std::string_view(line).substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width));
}
// The length of `text` decides how many characters are replaced, so a caller brings it to the
// field's width first. Empty text changes nothing, and a line keeps its length as long as the text
// ends within it.
void Put(std::string& line, int pos, std::string_view text) { line.replace(static_cast<std::size_t>(pos - 1), text.size(), text); }

// Text already as wide as the field comes back whole, never cut, so the caller answers for it
// fitting: "4711" at width 11 gives "00000004711", while twelve digits would stay twelve.
std::string ZeroFill(std::string text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// A field that must be digits, as a number.
std::int64_t Number(const std::string& line, std::size_t index, int pos, int width, const char* what) {
  // The widest field read here has 17 digits, which a 64-bit integer holds. The digit test comes
  // first because std::stoll would accept leading blanks or a sign and stop quietly at the first
  // other character.
  const std::string_view text = At(line, pos, width);
  if (!AllDigits(text)) Refuse(index, std::string(what) + " " + Quote(text) + " is not a number");
  return std::stoll(std::string(text));
}

// `text` without its leading zeros ("0" stays).
std::string NoLeadingZeros(std::string_view text) {
  // A text of zeros alone has no first non-zero character and gives "0"; an empty text does too.
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

// The frame every one of the three shares: every line `width` wide, a header "0" first and
// a trailer "9" last, details `details` in between, each numbered at `seq_pos` (6 digits)
// by its line.
void CheckFrame(const std::vector<std::string>& lines, std::size_t width, std::string_view details, int seq_pos) {
  // With two lines at least, the header and the trailer are different lines; the check functions
  // count on this when they read the first and last line and loop over those between.
  if (lines.size() < 2) throw RemittanceError("the file has no header and trailer");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The width is tested before anything else in the line is read, because the record type and
    // sequence below are taken from fixed positions.
    if (lines[i].size() != width) {
      Refuse(i, std::to_string(lines[i].size()) + " characters, not " + std::to_string(width));
    }
    const char type = lines[i][0];
    const bool ok = i == 0 ? type == '0' : i + 1 == lines.size() ? type == '9' : details.find(type) != std::string_view::npos;
    if (!ok) Refuse(i, "record type " + Quote(std::string(1, type)) + " out of place");
    // Sequences count from 1 and include the header, so the line at index 2 must carry 000003. A
    // missing, repeated or swapped record shows up here.
    if (Number(lines[i], i, seq_pos, 6, "record sequence") != static_cast<std::int64_t>(i + 1)) {
      Refuse(i, "record sequence " + Quote(At(lines[i], seq_pos, 6)) + " is not the line's number");
    }
  }
}

// The date the bank pays a payment on: the one asked on the command line (DDMMYYYY), else
// `asked` as the remittance gives it.
struct Dia {
  std::string dd, mm, yyyy;
};
Dia DiaDe(const Choices& choices, const Dia& pedido) {
  // "05032024" gives day "05", month "03" and year "2024", and then applies to each payment alike.
  // A date of another length, such as an empty one, leaves each payment the day its own record
  // asks for.
  if (choices.date.size() == 8) return {choices.date.substr(0, 2), choices.date.substr(2, 2), choices.date.substr(4, 4)};
  return pedido;
}

// --- Pag-For ------------------------------------------------------------------------------

constexpr int kPagForSequencia = 495;

}  // namespace

// `lines` must hold at least one line. The width test stands first so that the sequence is read
// only from a line long enough to have it.
bool LooksLikePagFor(const std::vector<std::string>& lines) {
  const std::string& first = lines.front();
  return first.size() == 500 && first[0] == '0' && At(first, 495, 6) == "000001";
}

Remittance CheckPagFor(std::vector<std::string> lines) {
  CheckFrame(lines, 500, "1", kPagForSequencia);
  if (At(lines[0], 68, 1) != "1") Refuse(0, "the header's origin at 68 is " + Quote(At(lines[0], 68, 1)) + ", a remittance has \"1\"");
  Remittance remittance{std::move(lines), {}};
  // From here the lines are read through the remittance, as the parameter has been moved from.
  const std::vector<std::string>& l = remittance.lines;
  std::int64_t total = 0;
  for (std::size_t i = 1; i + 1 < l.size(); ++i) {
    total += Number(l[i], i, 205, 15, "amount paid");
    // The line index is kept because AnswerPagFor needs it to find the record it must alter.
    remittance.payments.push_back({i, nullptr, Trim(At(l[i], 120, 16))});
  }
  const std::size_t last = l.size() - 1;
  // The count takes in header and trailer: a file with three payments must say 000005.
  if (Number(l[last], last, 2, 6, "record count") != static_cast<std::int64_t>(l.size())) {
    Refuse(last, "the trailer counts " + std::string(At(l[last], 2, 6)) + " records, the file has " + std::to_string(l.size()));
  }
  if (Number(l[last], last, 8, 17, "total") != total) {
    Refuse(last, "the trailer's total " + Quote(At(l[last], 8, 17)) + " is not the sum of the amounts paid");
  }
  return remittance;
}

std::vector<std::string> AnswerPagFor(const Remittance& remittance, const std::vector<Decision>& decisions,
                                      const Choices& choices) {
  // The return starts as a copy of the remittance, so whatever is not overwritten below goes back
  // to the company unchanged.
  std::vector<std::string> lines = remittance.lines;
  Put(lines[0], 68, "2");
  Put(lines[0], 106, "1");
  for (std::size_t k = 0; k < remittance.payments.size(); ++k) {
    std::string& line = lines[remittance.payments[k].line];
    const std::string pedido(At(line, 266, 8));  // YYYYMMDD
    // The record has the year first, so the parts are picked in reverse: "20240305" becomes "05",
    // "03", "2024". They are joined year first again when written.
    const Dia dia = DiaDe(choices, {pedido.substr(6, 2), pedido.substr(4, 2), pedido.substr(0, 4)});
    Put(line, 266, dia.yyyy + dia.mm + dia.dd);
    std::string codigos = decisions[k].answer == Answer::kPaid        ? "BW"
                          : decisions[k].answer == Answer::kScheduled ? "BD"
                                                                      : decisions[k].code;
    // Padding to ten characters fills 279-288 completely, so that nothing the remittance had there
    // survives behind a two-letter code.
    codigos.resize(10, ' ');
    Put(line, 279, codigos);
  }
  return lines;
}

// --- Unibanco -----------------------------------------------------------------------------

namespace {

// Which record of the return a detail of the remittance becomes.
enum class Uni { kCobranca, kCredito, kBoleto, kTributo };

// The order of the tests matters: a tax record is recognised by its item at 248-258 before the
// payee's account is looked at, so one with a blank account is not taken for a boleto.
Uni UniDe(const std::string& line) {
  if (line[0] == '1') return Uni::kCobranca;
  if (At(line, 248, 11) != "00000000000") return Uni::kTributo;  // the tax records carry the item there
  if (Trim(At(line, 37, 14)).empty()) return Uni::kBoleto;        // no payee agency or account
  return Uni::kCredito;
}

// The item's place depends on the record: 44-68 for a collection, 248-258 for a tax, 68-82 for the
// rest. Zeros are dropped here, and AnswerUnibanco fills them in again to the width of the
// return's field.
std::string ItemUni(const std::string& line) {
  switch (UniDe(line)) {
    case Uni::kCobranca: return NoLeadingZeros(At(line, 44, 25));
    case Uni::kTributo: return NoLeadingZeros(At(line, 248, 11));
    case Uni::kCredito:
    case Uni::kBoleto: break;
  }
  return NoLeadingZeros(At(line, 68, 15));
}

}  // namespace

bool LooksLikeUnibanco(const std::vector<std::string>& lines) {
  const std::string& first = lines.front();
  return first.size() == 320 && At(first, 1, 9) == "01REMESSA" && At(first, 67, 3) == "409";
}

Remittance CheckUnibanco(std::vector<std::string> lines) {
  CheckFrame(lines, 320, "12", 315);
  Remittance remittance{std::move(lines), {}};
  const std::vector<std::string>& l = remittance.lines;
  std::int64_t total = 0;
  for (std::size_t i = 1; i + 1 < l.size(); ++i) {
    const std::string& line = l[i];
    // The value sits at 142-154 in a record "1" and at 55-67 in a record "2"; CheckFrame has
    // already ruled out other types.
    total += line[0] == '1' ? Number(line, i, 142, 13, "document value") : Number(line, i, 55, 13, "document value");
    remittance.payments.push_back({i, nullptr, ItemUni(line)});
  }
  const std::size_t last = l.size() - 1;
  if (Number(l[last], last, 21, 6, "record count") != static_cast<std::int64_t>(l.size())) {
    Refuse(last, "the trailer counts " + std::string(At(l[last], 21, 6)) + " records, the file has " + std::to_string(l.size()));
  }
  if (Number(l[last], last, 8, 13, "total") != total) {
    Refuse(last, "the trailer's total " + Quote(At(l[last], 8, 13)) + " is not the sum of the document values");
  }
  return remittance;
}

std::vector<std::string> AnswerUnibanco(const Remittance& remittance, const std::vector<Decision>& decisions,
                                        const Choices& choices) {
  std::vector<std::string> out;
  // The return is wider than the remittance, so its lines are built from blanks instead of copied;
  // a field not put below stays blank.
  std::string header(500, ' ');
  Put(header, 1, "02RETORNO");
  Put(header, 67, At(remittance.lines[0], 67, 18));
  out.push_back(header);
  for (std::size_t k = 0; k < remittance.payments.size(); ++k) {
    const std::string& in = remittance.lines[remittance.payments[k].line];
    const Decision& d = decisions[k];
    const bool rejeitado = d.answer == Answer::kRejected;
    std::string line(500, ' ');
    const std::string item = remittance.payments[k].reference;
    switch (UniDe(in)) {
      case Uni::kCobranca: {
        const std::string pedido(At(in, 84, 6));  // DDMMYY
        // The remittance has a two-digit year, completed with "20" so that both sources of the
        // date have the same form: "050324" gives the year "2024", and substr(2) takes it back to
        // "24" when written.
        const Dia dia = DiaDe(choices, {pedido.substr(0, 2), pedido.substr(2, 2), "20" + pedido.substr(4, 2)});
        Put(line, 1, "1");
        Put(line, 195, At(in, 2, 4));
        Put(line, 199, At(in, 6, 6));
        Put(line, 205, At(in, 12, 1));
        Put(line, 215, "409");
        Put(line, 273, ZeroFill(item, 10));
        Put(line, 376, rejeitado ? d.code.substr(0, 2) : "17");
        Put(line, 378, dia.dd + dia.mm + dia.yyyy.substr(2));
        // The date asked for is returned here even when the payment date at 378 differs because
        // the command line set another.
        Put(line, 399, pedido);
        Put(line, 405, At(in, 142, 13));
        // A rejected collection has zero as the amount paid, while 405 still shows the document's
        // value.
        Put(line, 488, rejeitado ? "0000000000000" : std::string(At(in, 142, 13)));
        break;
      }
      case Uni::kCredito:
      case Uni::kBoleto:
      case Uni::kTributo: {
        const Uni tipo = UniDe(in);
        const std::string pedido(At(in, 89, 6));  // DDMMYY
        const Dia dia = DiaDe(choices, {pedido.substr(0, 2), pedido.substr(2, 2), "20" + pedido.substr(4, 2)});
        const std::string ddmmyy = dia.dd + dia.mm + dia.yyyy.substr(2);
        Put(line, 1, "2");
        Put(line, 65, tipo == Uni::kCredito ? "0" : tipo == Uni::kBoleto ? "9" : "6");
        Put(line, 66, At(in, 55, 13));
        Put(line, 376, "52");
        // Empty unless rejected, and putting empty text writes nothing, so the occurrence field of
        // a paid or scheduled payment stays blank.
        const std::string codigo = rejeitado ? d.code.substr(0, 2) : "";
        if (tipo == Uni::kTributo) {
          Put(line, 2, At(in, 2, 11));
          Put(line, 13, At(in, 95, 30));
          Put(line, 334, At(in, 237, 1));
          Put(line, 351, dia.yyyy.substr(2) + dia.mm + dia.dd);  // AAMMDD
          Put(line, 357, ZeroFill(item, 11));
          Put(line, 384, codigo);
        } else if (tipo == Uni::kBoleto) {
          Put(line, 44, At(in, 33, 4));
          Put(line, 100, ddmmyy);
          Put(line, 106, At(in, 95, 30));
          Put(line, 231, ZeroFill(item, 15));
          Put(line, 253, At(in, 242, 6));
          Put(line, 378, codigo);
        } else {
          Put(line, 44, At(in, 33, 4));
          Put(line, 48, At(in, 37, 4));
          Put(line, 52, At(in, 41, 10));
          Put(line, 79, ZeroFill(item, 15));
          Put(line, 106, At(in, 95, 30));
          Put(line, 253, pedido);
          Put(line, 324, At(in, 313, 2));
          Put(line, 351, ddmmyy);
          Put(line, 384, codigo);
        }
        break;
      }
    }
    out.push_back(line);
  }
  std::string trailer(500, ' ');
  Put(trailer, 1, "9");
  out.push_back(trailer);
  return out;
}

// --- Safra --------------------------------------------------------------------------------

namespace {

// Account payments and cheques answer on kind "L", boletos on kind "K": by the remittance's
// modality at 140-142 and what it wrote at 143-165 (a boleto has its bank then zeros).
bool BoletoSafra(const std::string& line) {
  // Only the modality decides: "DOC" is found in the list and "CHQ" is caught by the second test,
  // so both are account payments or cheques. A blank modality trims to empty text, which find
  // always matches, and counts as an account payment too.
  const std::string modalidade = Trim(At(line, 140, 3));
  const std::string_view contas = "CC, DOC, TED";
  if (contas.find(modalidade) != std::string_view::npos) return false;
  return modalidade.find("CHQ") == std::string::npos;
}

}  // namespace

bool LooksLikeSafra(const std::vector<std::string>& lines) {
  const std::string& first = lines.front();
  return first.size() == 400 && At(first, 1, 9) == "01REMESSA";
}

Remittance CheckSafra(std::vector<std::string> lines) {
  CheckFrame(lines, 400, "1", 395);
  Remittance remittance{std::move(lines), {}};
  const std::vector<std::string>& l = remittance.lines;
  std::int64_t total = 0;
  for (std::size_t i = 1; i + 1 < l.size(); ++i) {
    const std::string& line = l[i];
    total += Number(line, i, 367, 13, "amount paid");
    const std::string_view referencia = At(line, 38, 25);
    // All 24 characters after the kind letter must be digits; only then does dropping the zeros
    // give a usable reference, such as "D4711".
    if (!AllDigits(referencia.substr(1))) Refuse(i, "the company's reference " + Quote(referencia) + " has no item number");
    remittance.payments.push_back({i, nullptr, std::string(1, referencia[0]) + NoLeadingZeros(referencia.substr(1))});
  }
  const std::size_t last = l.size() - 1;
  if (Number(l[last], last, 125, 15, "total") != total) {
    Refuse(last, "the trailer's total " + Quote(At(l[last], 125, 15)) + " is not the sum of the amounts paid");
  }
  return remittance;
}

std::vector<std::string> AnswerSafra(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices) {
  std::vector<std::string> out;
  std::string header = remittance.lines[0];
  Put(header, 2, "2");
  // Seven characters replace those at 3-9; the rest of the header goes back as it came.
  Put(header, 3, "RETORNO");
  out.push_back(header);
  for (std::size_t k = 0; k < remittance.payments.size(); ++k) {
    const std::string& in = remittance.lines[remittance.payments[k].line];
    const Decision& d = decisions[k];
    const std::string pedido(At(in, 361, 6));  // DDMMYY
    const Dia dia = DiaDe(choices, {pedido.substr(0, 2), pedido.substr(2, 2), "20" + pedido.substr(4, 2)});
    const std::string ddmmyy = dia.dd + dia.mm + dia.yyyy.substr(2);
    std::string line(400, ' ');
    Put(line, 1, "1");
    Put(line, 38, At(in, 38, 25));
    Put(line, 63, At(in, 63, 14));
    Put(line, 80, At(in, 80, 10));
    // Index 37 is position 38, the kind letter. The number shrinks from 24 characters to 15 by
    // losing its zeros and being filled again.
    if (in[37] == 'T') Put(line, 121, ZeroFill(NoLeadingZeros(At(in, 39, 24)), 15));
    Put(line, 147, At(in, 121, 6));
    Put(line, 296, At(in, 264, 30));
    const std::string_view pago = At(in, 367, 13);
    // The kind decides where the amount paid goes: 153 when rejected, 358 for a boleto, 218 for an
    // account payment or cheque. The payment date is written only for the last two.
    if (d.answer == Answer::kRejected) {
      Put(line, 108, "C");
      Put(line, 109, d.code.substr(0, 2));
      // Kind C's bank at 127-129 lies inside a transfer's number (121-135), which wins.
      if (in[37] != 'T') Put(line, 127, At(in, 143, 3));
      Put(line, 153, pago);
      Put(line, 346, At(in, 146, 7));
      Put(line, 353, At(in, 156, 10));
    } else if (BoletoSafra(in)) {
      Put(line, 108, "K");
      Put(line, 109, "00");
      Put(line, 358, pago);
      Put(line, 371, ddmmyy);
    } else {
      Put(line, 108, "L");
      Put(line, 109, "00");
      Put(line, 153, At(in, 127, 13));
      Put(line, 218, pago);
      Put(line, 247, At(in, 143, 3));
      Put(line, 250, At(in, 146, 7));
      Put(line, 260, At(in, 156, 10));
      Put(line, 385, ddmmyy);
    }
    out.push_back(line);
  }
  std::string trailer(400, ' ');
  Put(trailer, 1, "9");
  out.push_back(trailer);
  return out;
}

}  // namespace banksim::pagamento_unico
