// The columns of the FEBRABAN CNAB240 payment file that the bank simulator reads and
// answers, as the manual numbers them: first column counted from 1, and width. Every
// other column of a record is echoed from the remittance unchanged, so only these are
// declared.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace banksim::cnab240 {

inline constexpr int kLineWidth = 240;

// A field of a record: 1-based first column and width in characters (one byte each in the
// file, which is Windows-1252).
struct Field {
  int pos;
  int width;
  std::string_view name;  // the field's name in the manual
};

// Columns every record has.
inline constexpr Field kBank{1, 3, "Codigo do banco na compensacao"};
inline constexpr Field kLot{4, 4, "Lote de servico"};
inline constexpr Field kRecordType{8, 1, "Tipo de registro"};

// Record types (column 8), and the lot numbers of the file's own header and trailer.
inline constexpr char kFileHeader = '0';
inline constexpr char kBatchHeader = '1';
inline constexpr char kDetail = '3';
inline constexpr char kBatchTrailer = '5';
inline constexpr char kFileTrailer = '9';
inline constexpr std::string_view kFileHeaderLot = "0000";
inline constexpr std::string_view kFileTrailerLot = "9999";

// File header: remittance ("1") or return ("2").
inline constexpr Field kRemittanceOrReturn{143, 1, "Codigo remessa / retorno"};
inline constexpr std::string_view kRemittance = "1";
inline constexpr std::string_view kReturn = "2";

// Batch trailer: the batch's records, its header and trailer included.
inline constexpr Field kBatchRecordCount{18, 6, "Quantidade de registros do lote"};

// File trailer: the file's batches, and all its records.
inline constexpr Field kFileBatchCount{18, 6, "Quantidade de lotes do arquivo"};
inline constexpr Field kFileRecordCount{24, 6, "Quantidade de registros do arquivo"};

// Detail records (type 3): the segment, and the bank's answer in up to five occurrence
// codes of two characters.
inline constexpr Field kSegment{14, 1, "Codigo de segmento do registro detalhe"};
inline constexpr Field kOccurrences{231, 10, "Codigos das ocorrencias para retorno"};

// Segment J holds two records: the payment, and its optional record "52" (the parties of
// the boleto), which has a blank movement type and "52" at 18-19.
inline constexpr Field kMovementTypeJ{15, 1, "Tipo de movimento"};
inline constexpr Field kOptionalRecordJ{18, 2, "Identificacao do registro opcional"};
inline constexpr std::string_view kOptionalRecordJ52 = "52";

// A payment detail: the columns the bank reads and answers.
struct PaymentSegment {
  char segment;
  Field reference;                   // the company's reference of the payment ("D4711")
  Field date_asked;                  // the payment date the company asked for, DDMMYYYY
  Field date_answered;               // where the bank answers its date (the same field but for A)
  Field amount;                      // the amount asked for, in cents
  std::optional<Field> amount_paid;  // where the bank answers the amount it paid, if anywhere
};

inline constexpr std::array<PaymentSegment, 4> kPaymentSegments{{
    // Credit to an account, transfer: the bank answers the date and the amount it paid in
    // fields of their own, zeros in the remittance.
    {'A',
     {74, 20, "Numero do documento atribuido pela empresa"},
     {94, 8, "Data do pagamento"},
     {155, 8, "Data real da efetivacao do pagamento"},
     {120, 15, "Valor do pagamento"},
     Field{163, 15, "Valor real da efetivacao do pagamento"}},
    // Boleto.
    {'J',
     {183, 20, "Numero do documento atribuido pela empresa"},
     {145, 8, "Data do pagamento"},
     {145, 8, "Data do pagamento"},
     {153, 15, "Valor do pagamento"},
     std::nullopt},
    // Bill or tax with a barcode.
    {'O',
     {123, 20, "Numero do documento atribuido pela empresa"},
     {100, 8, "Data do pagamento"},
     {100, 8, "Data do pagamento"},
     {108, 15, "Valor do pagamento"},
     std::nullopt},
    // Tax without a barcode.
    {'N',
     {18, 20, "Numero do documento atribuido pela empresa"},
     {88, 8, "Data do pagamento"},
     {88, 8, "Data do pagamento"},
     {96, 15, "Valor do pagamento"},
     std::nullopt},
}};

// Details that complete the payment before them and get no answer of their own: the
// favoured party's address (B) and the FGTS complement (W). The J record "52" is the third.
inline constexpr std::string_view kComplementSegments = "BW";

// The characters of `field` in `line` (Windows-1252 bytes). REQUIRES: the line reaches the
// field's last column.
inline std::string_view At(std::string_view line, Field field) {
  return line.substr(static_cast<std::size_t>(field.pos - 1), static_cast<std::size_t>(field.width));
}

}  // namespace banksim::cnab240
