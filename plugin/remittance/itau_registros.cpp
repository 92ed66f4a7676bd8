// The records of Itau's payment file, row by row as the bank's tables list them: position,
// width, fill, source, and the field's name. Amounts paid are VALOR_BRUTO; a boleto's or a
// tax's nominal value (principal) is VALOR_BRUTO less its additions plus its deductions, so
// that nominal - deductions + additions is always what the batch trailer adds up.
#include "plugin/remittance/itau_registros.h"

#include <cctype>
#include <stdexcept>

#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"

namespace kelto::remessa::itau {
namespace {

// Describes the 240-character lines of Itau's payment file as tables of fields and hands them out
// as shared constant records. A field pairs a position, width and fill with a Source, which is
// evaluated against a Contexto when a line is written, so building a table reads no data. Literal,
// Run, Item, Lote, Parametro and Pagamento cover the plain cases, and Computed lambdas those that
// depend on the batch modality or combine columns. Detalhe, SegmentoNCom, J52 and Trailer add the
// parts that related records share. The writer must have the queries on the right rows and the
// counters, face value and totals in Contexto set before a record is rendered. In each table the
// positions run on without a gap, so changing one width means moving the fields after it.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

Source Banco() { return Literal("341"); }
Source NumeroLote() { return Lote("NUMERO_LOTE"); }
// Read from the context at rendering time, so the counter must already hold this record's number
// within the batch when a detail is written.
Source Registro() { return Run(&Contexto::numero_lote_registro); }
// The date of the payment as a whole, used by segments J, N and O. Segment A takes the item's own
// DATA_PAGAMENTO_SEM_FORMATO instead, so the two can differ.
Source DataPagamento() { return Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"); }
Source Vencimento() { return Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"); }
Source Referencia() { return Run(&Contexto::referencia); }
// The nominal value, kept in Contexto as cents and recomputed for the current item before its
// records are written. Example: 105.00 paid with 7.00 of additions and 2.00 of deductions gives
// 105.00 - 7.00 + 2.00 = 100.00.
Source ValorFace() { return Run(&Contexto::valor_face); }

// The first `n` characters, a..z upper-cased, accents replaced.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }
// Accents replaced first, then the first `n` characters upper-cased.
Source NomeSemAcentos(Source source, int n) { return source.NoAccents().First(n).Upper(); }

// The cast is unchecked: these records must be rendered with a Contexto, since another kind of
// RecordContext would be undefined behaviour here.
const Contexto& Ctx(const RecordContext& c) { return static_cast<const Contexto&>(c); }
// Goes through DataSet, so Contexto decides which query an origin means, and the value is the one
// on that query's current row.
std::string Coluna(const RecordContext& c, Origin origem, const char* nome) {
  return c.DataSet(origem).FieldByName(nome).AsString();
}
// The modality belongs to the batch, not the item, so the items of one batch take the same branch
// in the lambdas below. It is compared as text, which is why codes such as "02" keep their leading
// zero.
std::string ModalidadeLote(const RecordContext& c) { return Coluna(c, Origin::kLote, "MODALIDADE_PAGAMENTO"); }

// "1" for a person ("F"), "2" for anyone else.
Source TipoPessoa(std::string coluna) {
  // The copy must be made before the lambda's capture moves the string away; after the move the
  // column name could no longer be listed. The list tells what the lambda reads, which cannot be
  // seen from outside it, so the two have to change together. The same holds for the column lists
  // of the other Computed sources, which name item columns and leave out the batch modality.
  std::vector<std::string> colunas = {coluna};
  return Computed([coluna = std::move(coluna)](const RecordContext& c) {
    // The test is for exactly "F", so an empty column, or a lower-case "f", gives "2".
    return Variant(Coluna(c, Origin::kItem, coluna.c_str()) == "F" ? "1" : "2");
  }, std::move(colunas));
}

// Positions 18-20 of segment A: "009" for a PIX transfer (batch modality 45).
Source CamaraCentralizadora() {
  // The other modalities give "000", including 47, the PIX by QR code.
  return Computed([](const RecordContext& c) { return Variant(ModalidadeLote(c) == "45" ? "009" : "000"); });
}

// Positions 21-43 of segment A: payee bank (3), agency (5), blank, account (12), digits (2).
// A payee at Itau has agency "0" + 4 digits and account seven zeros + 5 digits (zeros for
// modalities 02 and 10), with a blank and the account's digit; elsewhere the account digit
// takes one or both of the last two places. A PIX transfer by key (45) leaves it blank.
Source ContaFavorecido() {
  return Computed([](const RecordContext& c) {
    const std::string modalidade = ModalidadeLote(c);
    // The 23 blanks are the width of the whole block. The payee is found by the key in segment B,
    // so this return also leaves out the bank and agency columns.
    if (modalidade == "45") return Variant(std::string(23, ' '));
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    const std::string banco = item.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString();
    const std::string agencia = item.FieldByName("CODIGO_AGENCIA_FORNECEDOR").AsString();
    const std::string conta = item.FieldByName("CONTA_CORRENTE").AsString();
    // Trimmed first because the digit's length decides its layout below, and padding from the
    // database would make one digit look like two.
    const std::string digito = Aparar_Espacos(item.FieldByName("DIGITO_CONTA_CORRENTE").AsString());
    std::string bloco = Zeros_Esquerda(banco, 3);
    // Compared after padding to three places, the same form that goes into the file, so the branch
    // taken and the bank number written cannot disagree.
    if (Zeros_Esquerda(banco, 3) == "341") {
      // For these two modalities the agency is still written, but account and digit become zeros,
      // whatever the item's columns hold.
      const bool sem_conta = modalidade == "02" || modalidade == "10";
      // Lengths in this branch: 3 for the bank, 5 for the agency, 1 blank, 12 for the account, 1
      // blank and 1 digit, 23 in all. Agency 1234, account 56789 and digit 0 give "341", "01234",
      // a blank, "000000056789", a blank and "0".
      bloco += "0" + Zeros_Esquerda(platform::sys::FirstCharacters(agencia, 4), 4) + " ";
      bloco += "0000000" + (sem_conta ? std::string("00000") : Zeros_Esquerda(conta, 5));
      bloco += " ";
      bloco += sem_conta ? std::string("0") : Espacos_Direita(platform::sys::FirstCharacters(digito, 1), 1);
    } else {
      // The same 23 places with a full five-digit agency and up to twelve characters of account;
      // longer values are cut from the right so that the digit keeps the last two places.
      bloco += Zeros_Esquerda(platform::sys::FirstCharacters(agencia, 5), 5) + " ";
      bloco += Zeros_Esquerda(platform::sys::FirstCharacters(conta, 12), 12);
      // A single digit goes in the last place with a blank before it: "7" becomes " 7". A missing
      // digit leaves both places blank, and "12" fills both. A longer one keeps its first two
      // characters.
      if (platform::sys::CharLength(digito) < 2) {
        bloco += " " + Espacos_Direita(platform::sys::FirstCharacters(digito, 1), 1);
      } else {
        bloco += platform::sys::SubCharacters(digito, 0, 2);
      }
    }
    return Variant(bloco);
  }, {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"});
}

// Positions 105-119 of segment A: for PIX (45, 47) the payee bank's ISPB, "04", "00000".
Source IspbPix() {
  // The three parts make 8 + 2 + 5 = 15 characters, exactly the field's width. For other
  // modalities the empty value leaves the field to its zero fill, which suits its other meaning, a
  // quantity of currency.
  return Computed([](const RecordContext& c) {
    const std::string modalidade = ModalidadeLote(c);
    if (modalidade != "45" && modalidade != "47") return Variant("");
    return Variant(Zeros_Esquerda(Coluna(c, Origin::kItem, "CODIGO_ISPB"), 8) + "04" + "00000");
  }, {"CODIGO_ISPB"});
}

// Positions 15-17 of segment B: the PIX key's kind (45).
Source TipoChave() {
  // Other modalities give an empty value, so these three positions stay blank for an ordinary
  // credit. ChaveOuEmail tests the same modality, which keeps the kind and the key together in one
  // record.
  return Computed([](const RecordContext& c) {
    return Variant(ModalidadeLote(c) == "45" ? Coluna(c, Origin::kItem, "TIPO_CHAVE") : std::string());
  }, {"TIPO_CHAVE"});
}

// Positions 128-227 of segment B: the PIX key as typed (a random key is case-sensitive),
// or the supplier's e-mail upper-cased.
Source ChaveOuEmail() {
  return Computed([](const RecordContext& c) {
    // Neither upper-cased nor stripped of accents, unlike the e-mail below: changing a letter
    // would make it a different key.
    if (ModalidadeLote(c) == "45") return Variant(platform::sys::FirstCharacters(Coluna(c, Origin::kItem, "CHAVE_PIX"), 100));
    // Accents are replaced before the upper-casing, which handles ASCII letters only and would
    // leave an accented letter as it was.
    std::string email = platform::sys::FirstCharacters(Texto_Sem_Acentos(Coluna(c, Origin::kItem, "EMAIL_FORNECEDOR")), 100);
    platform::sys::UpperAsciiInPlace(email);
    return Variant(email);
  }, {"CHAVE_PIX", "EMAIL_FORNECEDOR"});
}

// Positions 18-61 of segment J: the boleto's barcode (bank, currency "9", check digit,
// due-date factor, document value, free field), or zeros for a PIX by QR code (47).
Source CodigoBarras() {
  return Computed([](const RecordContext& c) {
    // No boleto exists in this case. The QR code itself travels in positions 132-208 of the J-52
    // PIX record, so the barcode columns are not read.
    if (ModalidadeLote(c) == "47") return Variant(std::string(44, '0'));
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    // The free field is treated as text, not as a number, and is padded on the right below, so a
    // short one keeps its characters in their places.
    std::string livre = Texto_Sem_Acentos(item.FieldByName("CAMPO_LIVRE").AsString());
    platform::sys::UpperAsciiInPlace(livre);
    const std::string digito = platform::sys::FirstCharacters(item.FieldByName("DIGITO_CODIGO_BARRA").AsString(), 1);
    // The parts add up to 3 + 1 + 1 + 4 + 10 + 25 = 44. Bank 341, check digit 7, factor 1234 and a
    // document of 150.00 begin with "341", "9", "7", "1234", "0000015000". The amount is
    // VALOR_DOCUMENTO, the one printed in the barcode, and not the nominal or paid value, because
    // the check digit was worked out over it.
    return Variant(Zeros_Esquerda(item.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), 3) + "9" +
                   Zeros_Esquerda(digito, 1) + Zeros_Esquerda(item.FieldByName("FATOR_VENCIMENTO").AsString(), 4) +
                   ValorEmDigitos(EmCentavos(item.FieldByName("VALOR_DOCUMENTO").AsFloat()), 10) +
                   Espacos_Direita(livre, 25));
  }, {"CODIGO_BANCO_FORNECEDOR", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CAMPO_LIVRE"});
}

// A vehicle plate: its letters and digits, upper-cased (a plate is "ABC1D23", not "123").
Source Placa() {
  return Computed([](const RecordContext& c) {
    std::string placa;
    // The cast to unsigned char is required: std::isalnum is undefined for negative values, which
    // bytes of accented UTF-8 text can be where char is signed.
    for (const char ch : Coluna(c, Origin::kItem, "PLACA")) {
      if (std::isalnum(static_cast<unsigned char>(ch))) placa += ch;
    }
    platform::sys::UpperAsciiInPlace(placa);
    // Cut after the filtering, so that separators do not use up places: "abc-1d23" becomes
    // "ABC1D23", while cutting first would lose the final 3.
    return Variant(platform::sys::FirstCharacters(placa, 7));
  }, {"PLACA"});
}

// The DARF Simples rate: the principal over the accumulated gross revenue, in hundredths
// of a percent, rounded half to even. A revenue of 0 never gets here: the checks refuse it.
Source PercentualSobreReceita() {
  return Computed([](const RecordContext& c) {
    const double receita = c.DataSet(Origin::kItem).FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat();
    // The face value is in cents and the revenue column in whole currency units, so it is divided
    // by 100 before the two are compared.
    const double principal = static_cast<double>(Ctx(c).valor_face.valor) / 100;
    // A principal of 150.00 over a revenue of 10000.00 is 0.015; times 10000 it is 150, written
    // "0150" and meaning 1.50%. The four positions hold rates up to 99.99%.
    return Variant(platform::sys::FormatFloat("0000", platform::sys::RoundHalfEven(principal / receita * 10000, 0)));
  }, {"VALOR_RECEITA_BRUTA_ACUMULADA"});
}

// Positions 128-166 of a tax's segment B: for GARE-SP (22) the supplier's phone (11), the
// additions (14) and the lawyer's fees (14).
Source ComplementoGare() {
  return Computed([](const RecordContext& c) {
    if (ModalidadeLote(c) != "22") return Variant("");
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    // Punctuation is dropped before the cut, so brackets and hyphens in a phone number do not push
    // out its last digits.
    std::string fone = platform::sys::FirstCharacters(Apenas_Digitos(item.FieldByName("FONE_FORNECEDOR").AsString()), 11);
    // 11 + 14 + 14 = 39 characters, the width of the field in SegmentoBTributos. The phone is
    // padded even when empty, since otherwise the two amounts would slide to the left.
    return Variant(Espacos_Direita(fone, 11) + ValorEmDigitos(Ctx(c).acrescimos, 14) +
                   ValorEmDigitos(EmCentavos(item.FieldByName("VALOR_HONORARIO").AsFloat()), 14));
  }, {"FONE_FORNECEDOR", "VALOR_HONORARIO"});
}

// Positions 38-51 of a tax batch trailer: GPS other entities (its additions), IPVA and
// DPVAT deductions, zeros for the others.
Source SegundoTotalTributos() {
  return Computed([](const RecordContext& c) {
    const std::string modalidade = ModalidadeLote(c);
    // The GPS detail shows its additions as the value of other entities, so the batch total must
    // go under the same heading. AcrescimosTributos then gives zero for this modality, or the
    // additions would be counted twice.
    if (modalidade == "17") return RunValue(Ctx(c).acrescimos_lote);
    // The vehicle taxes are the ones whose detail has a discount field, and this total matches it.
    if (modalidade == "25" || modalidade == "27") return RunValue(Ctx(c).descontos_ipva_lote);
    return RunValue(Centavos{});
  });
}

// Positions 52-65 of a tax batch trailer: the additions, which GPS carries in 38-51.
Source AcrescimosTributos() {
  return Computed([](const RecordContext& c) {
    // The exact counterpart of SegundoTotalTributos: for GPS one of them carries the additions and
    // the other zero. A change to the test for "17" in one must be made in both.
    return RunValue(ModalidadeLote(c) == "17" ? Centavos{} : Ctx(c).acrescimos_lote);
  });
}

// The first positions of every detail record: bank, batch, type "3", record number, segment.
std::vector<Field> Inicio(const char* segmento) {
  // These fields take positions 1-14, so the fields a segment adds start at 15.
  return {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Codigo do lote"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero do registro"},
    {  14,  1, B, Literal(segmento),                                          "Segmento"},
  };
}

// The fields in `resto` must cover positions 15 to 240 in order; they are appended as given,
// without a check here. Used for segments A, B, J, N and O, while headers and trailers build their
// own beginning because their record type is not "3".
Record Detalhe(std::string nome, const char* segmento, std::vector<Field> resto) {
  std::vector<Field> fields = Inicio(segmento);
  fields.insert(fields.end(), resto.begin(), resto.end());
  return Record{std::move(nome), 240, std::move(fields)};
}

}  // namespace

// Returns a reference to the window's own query, not a copy. Moving that query to another row
// therefore changes what the fields read next, so a record has to be rendered before its query
// moves on.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Reached when an origin has no case above. A new Origin value needs its own case, or the first
  // field that uses it throws while the file is being written.
  throw std::logic_error("unknown origin");
}

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// other records here work the same way. Batch "0000" and type "0" mark the line as belonging to
// the file rather than to a batch. The date and the time come from the same `agora`, so they
// describe one instant even around midnight.
const Record& HeaderArquivo() {
  static const Record r{"Header de arquivo", 240, {
    // pos width fill source                                                 name in the layout
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, Literal("0000"),                                            "Codigo do lote"},
    {   8,  1, Z, Literal("0"),                                               "Tipo de registro"},
    {   9,  6, B, Blank(),                                                    "Brancos"},
    {  15,  3, Z, Literal("080"),                                             "Layout de arquivo"},
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").Digits().First(14),               "CNPJ da empresa"},
    {  33, 20, B, Blank(),                                                    "Brancos"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia debitada"},
    {  58,  1, B, Blank(),                                                    "Brancos"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Conta debitada"},
    {  71,  1, B, Blank(),                                                    "Brancos"},
    {  72,  1, Z, Parametro("DIGITO_CONTA").Char(1).Upper(),                  "DAC da agencia/conta debitada"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 30, B, Literal("BANCO ITAU SA"),                                   "Nome do banco"},
    { 133, 10, B, Blank(),                                                    "Brancos"},
    { 143,  1, Z, Literal("1"),                                               "Arquivo-codigo (remessa)"},
    { 144,  8, Z, Run(&Contexto::agora).Date("ddmmyyyy"),                     "Data de geracao"},
    { 152,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                       "Hora de geracao"},
    { 158,  9, Z, Literal("000000000"),                                       "Zeros"},
    { 167,  5, Z, Literal("00000"),                                           "Densidade de gravacao"},
    { 172, 69, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

// Opens a batch: purpose and modality are written here once and apply to the details that follow,
// which is why a payment of another kind needs a batch of its own. Positions 18-102, the company
// and its debited account, repeat those of the file header and must be kept equal to them. The
// postal code comes from two parameter columns, five digits and then three, unlike the supplier's,
// which is a single column.
const Record& HeaderLote() {
  static const Record r{"Header de lote", 240, {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Codigo do lote"},
    {   8,  1, Z, Literal("1"),                                               "Tipo de registro"},
    {   9,  1, B, Literal("C"),                                               "Tipo de operacao"},
    {  10,  2, Z, Lote("FINALIDADE_DOC"),                                     "Tipo de pagamento"},
    {  12,  2, Z, Lote("MODALIDADE_PAGAMENTO"),                               "Forma de pagamento"},
    {  14,  3, Z, Literal("040"),                                             "Layout do lote"},
    {  17,  1, B, Blank(),                                                    "Brancos"},
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").Digits().First(14),               "CNPJ da empresa"},
    {  33, 20, B, Blank(),                                                    "Brancos"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia debitada"},
    {  58,  1, B, Blank(),                                                    "Brancos"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Conta debitada"},
    {  71,  1, B, Blank(),                                                    "Brancos"},
    {  72,  1, Z, Parametro("DIGITO_CONTA").Char(1).Upper(),                  "DAC da agencia/conta debitada"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 30, B, Blank(),                                                    "Finalidade do lote"},
    { 133, 10, B, Blank(),                                                    "Historico de C/C debitada"},
    { 143, 30, B, Nome(Parametro("ENDERECO"), 30),                            "Endereco da empresa"},
    { 173,  5, Z, Literal("00000"),                                           "Numero"},
    { 178, 15, B, Blank(),                                                    "Complemento"},
    { 193, 20, B, Nome(Parametro("CIDADE"), 20),                              "Cidade"},
    { 213,  5, Z, Parametro("CEP"),                                           "CEP"},
    { 218,  3, Z, Parametro("COMPLEMENTO_CEP"),                               "Complemento do CEP"},
    { 221,  2, B, Nome(Parametro("UF"), 2),                                   "Estado"},
    { 223,  8, B, Blank(),                                                    "Brancos"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// A credit to an account or a PIX transfer. Three fields depend on the modality: the clearing
// house, the payee's account and the ISPB block. For 45 they become "009", blanks, and the ISPB
// followed by "04" and "00000". The amount is VALOR_BRUTO directly, because this record has no
// places for a nominal value, discounts or additions. Effective date and value are sent as zeros.
const Record& SegmentoA() {
  static const Record r = Detalhe("Segmento A", "A", {
    {  15,  3, Z, Literal("000"),                                             "Tipo de movimento"},
    {  18,  3, Z, CamaraCentralizadora(),                                     "Camara centralizadora"},
    {  21, 23, B, ContaFavorecido(),                                          "Banco, agencia e conta do favorecido"},
    {  44, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  74, 20, B, Referencia(),                                               "Seu numero"},
    {  94,  8, Z, Item("DATA_PAGAMENTO_SEM_FORMATO").Date("ddmmyyyy"),        "Data de pagamento"},
    { 102,  3, B, Literal("009"),                                             "Tipo da moeda"},
    { 105, 15, Z, IspbPix(),                                                  "Codigo ISPB / quantidade da moeda"},
    { 120, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 135, 15, B, Blank(),                                                    "Nosso numero"},
    { 150,  5, B, Blank(),                                                    "Brancos"},
    { 155,  8, Z, Literal("0"),                                               "Data efetiva"},
    { 163, 15, Z, Literal("0"),                                               "Valor efetivo"},
    { 178, 18, B, Blank(),                                                    "Finalidade detalhe"},
    { 196,  2, B, Blank(),                                                    "Brancos"},
    { 198,  6, Z, Literal("000000"),                                          "Numero do documento"},
    { 204, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "Numero de inscricao do favorecido"},
    { 218,  2, B, Blank(),                                                    "Finalidade DOC e status do funcionario"},
    { 220,  5, B, Blank(),                                                    "Finalidade TED"},
    { 225,  5, B, Blank(),                                                    "Brancos"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// Completes the payment with the payee's identification and address. With modality 45 positions
// 15-17 and 128-227 hold the PIX key and its kind; otherwise the first is blank and the second is
// the e-mail. Name and address columns differ in origin: the registration number is that of the
// FAVORECIDO columns, the address that of the FORNECEDOR ones.
const Record& SegmentoB() {
  static const Record r = Detalhe("Segmento B", "B", {
    {  15,  3, B, TipoChave(),                                                "Tipo de chave PIX"},
    {  18,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do favorecido"},
    {  19, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "Numero de inscricao do favorecido"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Endereco"},
    {  63,  5, B, Blank(),                                                    "Numero"},
    {  68, 15, B, Blank(),                                                    "Complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  8, Z, Item("CEP_FORNECEDOR").Digits8().First(8),                  "CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").First(2).Upper(),                     "Estado"},
    { 128,100, B, ChaveOuEmail(),                                             "Chave PIX / e-mail"},
    { 228,  3, B, Blank(),                                                    "Brancos"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// The amounts must agree within the record: nominal value less discounts plus additions equals the
// payment. With 100.00, 2.00 and 7.00 the payment is 105.00. The first three come from Contexto in
// cents and the last from the item, so the context must have been computed from this same item.
// For a PIX by QR code the record is the same, with zeros as its barcode.
const Record& SegmentoJ() {
  static const Record r = Detalhe("Segmento J", "J", {
    {  15,  3, Z, Literal("000"),                                             "Tipo de movimento"},
    {  18, 44, Z, CodigoBarras(),                                             "Codigo de barras"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  92,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 100, 15, Z, ValorFace().Cents(15),                                      "Valor do titulo"},
    { 115, 15, Z, Run(&Contexto::deducoes).Cents(15),                         "Descontos"},
    { 130, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Acrescimos"},
    { 145,  8, Z, DataPagamento(),                                            "Data de pagamento"},
    { 153, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 168, 15, Z, Literal("0"),                                               "Zeros"},
    { 183, 20, B, Nome(Referencia(), 20),                                     "Seu numero"},
    { 203, 13, B, Blank(),                                                    "Brancos"},
    { 216, 15, B, Blank(),                                                    "Nosso numero"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

namespace {

// Positions 15-131 of both J-52 records: payer and beneficiary.
std::vector<Field> PagadorEBeneficiario() {
  // Shared so that payer and beneficiary cannot differ between the two J-52 records. Registration
  // numbers have 15 places here against 14 in segments A and B, so a 14-digit CNPJ is completed by
  // the zero fill.
  return {
    {  15,  3, Z, Literal("000"),                                             "Tipo de movimento"},
    {  18,  2, Z, Literal("52"),                                              "Identificacao do registro opcional"},
    {  20,  1, Z, TipoPessoa("TIPO_PESSOA_PAGADOR"),                          "Tipo de inscricao do pagador"},
    {  21, 15, Z, Item("CNPJ_CPF_PAGADOR").Digits().First(15),                "Numero de inscricao do pagador"},
    {  36, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_PAGADOR"), 40),           "Nome do pagador"},
    {  76,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do beneficiario"},
    {  77, 15, Z, Item("CNPJ_FAVORECIDO").Digits().First(15),                 "Numero de inscricao do beneficiario"},
    {  92, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_FAVORECIDO"), 40),        "Nome do beneficiario"},
  };
}

// The segment letter is "J" here too; it is the "52" in positions 18-19 that tells these records
// from a plain segment J. `resto` has to start at 132 and end at 240.
Record J52(std::string nome, std::vector<Field> resto) {
  std::vector<Field> fields = PagadorEBeneficiario();
  fields.insert(fields.end(), resto.begin(), resto.end());
  return Detalhe(std::move(nome), "J", std::move(fields));
}

}  // namespace

// The boleto variant, which ends with the drawer (sacador). When the drawer's person type is
// empty, TipoPessoa gives "2", and the name stays blank.
const Record& SegmentoJ52() {
  static const Record r = J52("Segmento J-52", {
    { 132,  1, Z, TipoPessoa("TIPO_PESSOA_SACADOR"),                          "Tipo de inscricao do sacador"},
    { 133, 15, Z, Item("CNPJ_CPF_SACADOR").Digits().First(15),                "Numero de inscricao do sacador"},
    { 148, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_SACADOR"), 40),           "Nome do sacador"},
    { 188, 53, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The QR code and the key are not cut: the checks refuse a QR code over 77 characters and
// a key over 32.
const Record& SegmentoJ52Pix() {
  // The two fields fill 77 + 32 = 109 positions, exactly what is left after 131, so there is no
  // room for blanks between or after them.
  static const Record r = J52("Segmento J-52 PIX", {
    { 132, 77, B, Item("PIX_QRCODE"),                                         "URL / QR code"},
    { 209, 32, B, Item("CHAVE_PIX"),                                          "Chave PIX"},
  });
  return r;
}

namespace {

// Accepts a CPF as well as a CNPJ: punctuation is removed, and an 11-digit CPF is completed to 14
// places by the zero fill.
Source Contribuinte() { return Item("ID_CONTRIBUINTE").Digits().First(14); }
Source NomeContribuinte() { return Nome(Item("NOME_CONTRIBUINTE"), 30); }

// Frames a tax's own block: `codigo` in 18-19 says which tax it is, and `bloco` must cover 20 to
// 195 exactly, since the closing fields start at 196. The blocks below all end with the taxpayer's
// name in 166-195.
Record SegmentoNCom(std::string nome, const char* codigo, std::vector<Field> bloco) {
  std::vector<Field> fields = {
    {  15,  3, Z, Literal("000"),                                             "Tipo de movimento"},
    {  18,  2, Z, Literal(codigo),                                            "Identificacao do tributo"},
  };
  fields.insert(fields.end(), bloco.begin(), bloco.end());
  fields.insert(fields.end(), {
    { 196, 20, B, Referencia(),                                               "Seu numero"},
    { 216, 15, B, Blank(),                                                    "Nosso numero"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return Detalhe(std::move(nome), "N", std::move(fields));
}

}  // namespace

const Record& SegmentoN(const std::string& modalidade) {
  // GPS has no field called additions: they go in as the value of other entities, and the batch
  // trailer follows this through SegundoTotalTributos. EXERCICIO is cut to 6 characters here, to 8
  // for DARF and to 4 for the vehicle taxes, so its text must suit the tax of the item.
  static const Record gps = SegmentoNCom("Segmento N (GPS)", "01", {
    {  20,  4, Z, Item("CODIGO_PARAMETRO_PAG_INSS").First(4),                 "Codigo de pagamento"},
    {  24,  6, Z, Item("EXERCICIO").First(6),                                 "Competencia"},
    {  30, 14, Z, Contribuinte(),                                             "Identificador"},
    {  44, 14, Z, ValorFace().Cents(14),                                      "Valor previsto do INSS"},
    {  58, 14, Z, Run(&Contexto::acrescimos).Cents(14),                       "Valor de outras entidades"},
    {  72, 14, Z, Literal("0"),                                               "Atualizacao monetaria"},
    {  86, 14, Z, Item("VALOR_BRUTO").Amount(14),                             "Valor arrecadado"},
    { 100,  8, Z, DataPagamento(),                                            "Data da arrecadacao"},
    { 108,  8, B, Blank(),                                                    "Brancos"},
    { 116, 50, B, Blank(),                                                    "Informacoes complementares"},
    { 166, 30, B, NomeContribuinte(),                                         "Nome do contribuinte"},
  });
  // Additions are reported as one sum in the interest field and the fine is sent as zero, so that
  // principal plus the two still gives the total. The revenue code is filled with blanks, not
  // zeros, because it is sent as text.
  static const Record darf = SegmentoNCom("Segmento N (DARF)", "02", {
    {  20,  4, B, Item("CODIGO_RECEITA_TRIBUTO").First(4),                    "Codigo da receita"},
    {  24,  1, Z, Item("TIPO_CONTRIBUINTE").First(1),                         "Tipo de inscricao do contribuinte"},
    {  25, 14, Z, Contribuinte(),                                             "CPF ou CNPJ do contribuinte"},
    {  39,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    {  47, 17, Z, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
    {  64, 14, Z, ValorFace().Cents(14),                                      "Valor principal"},
    {  78, 14, Z, Literal("0"),                                               "Valor da multa"},
    {  92, 14, Z, Run(&Contexto::acrescimos).Cents(14),                       "Valor dos juros / encargos"},
    { 106, 14, Z, Item("VALOR_BRUTO").Amount(14),                             "Valor total"},
    { 120,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 128,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 136, 30, B, Blank(),                                                    "Brancos"},
    { 166, 30, B, NomeContribuinte(),                                         "Nome do contribuinte"},
  });
  // The same as the DARF block except for positions 47-63, where the reference number gives way to
  // the accumulated revenue, the rate and four blanks: 9 + 4 + 4 = 17 places. A change to the
  // common fields belongs in both tables.
  static const Record simples = SegmentoNCom("Segmento N (DARF Simples)", "03", {
    {  20,  4, B, Item("CODIGO_RECEITA_TRIBUTO").First(4),                    "Codigo da receita"},
    {  24,  1, Z, Item("TIPO_CONTRIBUINTE").First(1),                         "Tipo de inscricao do contribuinte"},
    {  25, 14, Z, Contribuinte(),                                             "CPF ou CNPJ do contribuinte"},
    {  39,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    {  47,  9, Z, Item("VALOR_RECEITA_BRUTA_ACUMULADA").Amount(9),            "Valor da receita bruta acumulada"},
    {  56,  4, Z, PercentualSobreReceita(),                                   "Percentual sobre a receita bruta"},
    {  60,  4, B, Blank(),                                                    "Brancos"},
    {  64, 14, Z, ValorFace().Cents(14),                                      "Valor principal"},
    {  78, 14, Z, Literal("0"),                                               "Valor da multa"},
    {  92, 14, Z, Run(&Contexto::acrescimos).Cents(14),                       "Valor dos juros / encargos"},
    { 106, 14, Z, Item("VALOR_BRUTO").Amount(14),                             "Valor total"},
    { 120,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 128,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 136, 30, B, Blank(),                                                    "Brancos"},
    { 166, 30, B, NomeContribuinte(),                                         "Nome do contribuinte"},
  });
  // Additions go in the field for fine and interest, with the separate interest field at zero. For
  // this tax they are written again in segment B by ComplementoGare, and both read the same value
  // in Contexto.
  static const Record gare = SegmentoNCom("Segmento N (GARE-SP ICMS)", "05", {
    {  20,  4, B, Item("CODIGO_RECEITA_TRIBUTO").First(4),                    "Codigo da receita"},
    {  24,  1, Z, Item("TIPO_CONTRIBUINTE").First(1),                         "Tipo de inscricao do contribuinte"},
    {  25, 14, Z, Contribuinte(),                                             "CPF ou CNPJ do contribuinte"},
    {  39, 12, Z, Item("INSCRICAO_ESTADUAL_TRIBUTO").Digits().First(12),      "Inscricao estadual"},
    {  51, 13, Z, Item("CODIGO_DIVIDA_ATIVA").Digits().First(13),             "Divida ativa / etiqueta"},
    {  64,  6, Z, Item("EXERCICIO").First(6),                                 "Mes e ano de referencia"},
    {  70, 13, Z, Item("NUMERO_PARCELA_NOTIFICACAO").Digits().First(13),      "Numero da parcela / notificacao"},
    {  83, 14, Z, ValorFace().Cents(14),                                      "Valor da receita"},
    {  97, 14, Z, Literal("0"),                                               "Valor dos juros"},
    { 111, 14, Z, Run(&Contexto::acrescimos).Cents(14),                       "Valor da multa e juros"},
    { 125, 14, Z, Item("VALOR_BRUTO").Amount(14),                             "Valor do pagamento"},
    { 139,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 147,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 155, 11, B, Blank(),                                                    "Brancos"},
    { 166, 30, B, NomeContribuinte(),                                         "Nome do contribuinte"},
  });
  // IPVA and DPVAT share one block and differ in name and tax code. It has a field for the
  // discount and none for additions, the reverse of the four blocks above. Position 66, the
  // payment option, comes from NUMERO_PARCELA_NOTIFICACAO, the column in which GARE-SP keeps its
  // instalment number.
  const auto veiculo = [](const char* nome, const char* codigo) {
    return SegmentoNCom(nome, codigo, {
      {  20,  4, B, Blank(),                                                  "Brancos"},
      {  24,  1, Z, Item("TIPO_CONTRIBUINTE").First(1),                       "Tipo de inscricao do contribuinte"},
      {  25, 14, Z, Contribuinte(),                                           "CPF ou CNPJ do contribuinte"},
      {  39,  4, Z, Item("EXERCICIO").First(4),                               "Ano base"},
      {  43,  9, Z, Item("RENAVAM").Digits().First(9),                        "Renavam"},
      {  52,  2, B, Item("UNIDADE_FEDERATIVA").First(2),                      "Unidade da federacao"},
      {  54,  5, Z, Item("CODIGO_MUNICIPIO").Digits().First(5),               "Codigo do municipio"},
      {  59,  7, B, Placa(),                                                  "Placa"},
      {  66,  1, B, Item("NUMERO_PARCELA_NOTIFICACAO").First(1),              "Opcao de pagamento"},
      {  67, 14, Z, ValorFace().Cents(14),                                    "Valor da receita"},
      {  81, 14, Z, Run(&Contexto::deducoes).Cents(14),                       "Valor do desconto"},
      {  95, 14, Z, Item("VALOR_BRUTO").Amount(14),                           "Valor do pagamento"},
      { 109,  8, Z, Vencimento(),                                             "Data de vencimento"},
      { 117,  8, Z, DataPagamento(),                                          "Data do pagamento"},
      { 125, 41, B, Blank(),                                                  "Brancos"},
      { 166, 30, B, NomeContribuinte(),                                       "Nome do contribuinte"},
    });
  };
  static const Record ipva = veiculo("Segmento N (IPVA)", "07");
  static const Record dpvat = veiculo("Segmento N (DPVAT)", "08");
  // The modality is the batch's code and not the tax code written in the record: 17 gives "01", 16
  // "02", 18 "03", 22 "05", 25 "07" and 27 "08". The six tables are built together on the first
  // call, whichever modality is asked for.
  if (modalidade == "17") return gps;
  if (modalidade == "16") return darf;
  if (modalidade == "18") return simples;
  if (modalidade == "22") return gare;
  if (modalidade == "25") return ipva;
  if (modalidade == "27") return dpvat;
  throw std::logic_error("no Itau tax block for modality " + modalidade);
}

// Positions 33-127, the address, are those of SegmentoB, but there is no registration number
// before them and no PIX key or e-mail after them. Positions 128-166 carry data for GARE-SP and
// stay blank for the other taxes.
const Record& SegmentoBTributos() {
  static const Record r = Detalhe("Segmento B de tributos", "B", {
    {  15, 18, B, Blank(),                                                    "Brancos"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Endereco"},
    {  63,  5, B, Blank(),                                                    "Numero"},
    {  68, 15, B, Blank(),                                                    "Complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  8, Z, Item("CEP_FORNECEDOR").Digits8().First(8),                  "CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").First(2).Upper(),                     "Estado"},
    { 128, 39, B, ComplementoGare(),                                          "Telefone, acrescimos e honorarios (GARE)"},
    { 167, 74, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The code has 48 places and a blank fill: a typed line of 48 digits fills them, while a 44-digit
// barcode is followed by four blanks rather than by zeros that would read as part of it. The
// record shows nominal and paid value but has no places for the discounts or additions that
// separate them.
const Record& SegmentoO() {
  static const Record r = Detalhe("Segmento O", "O", {
    {  15,  3, Z, Literal("000"),                                             "Tipo de movimento"},
    {  18, 48, B, Item("LINHA_DIGITAVEL_BOLETO").Digits().First(48),          "Codigo de barras"},
    {  66, 30, B, NomeContribuinte(),                                         "Nome da concessionaria / contribuinte"},
    {  96,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 104,  3, B, Literal("REA"),                                             "Moeda"},
    { 107, 15, Z, ValorFace().Cents(15),                                      "Valor a pagar"},
    { 122, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor pago"},
    { 137,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 145, 15, Z, Literal("0"),                                               "Valor efetivo"},
    { 160, 15, B, Blank(),                                                    "Brancos"},
    { 175, 20, B, Referencia(),                                               "Seu numero"},
    { 195, 21, B, Blank(),                                                    "Brancos"},
    { 216, 15, B, Blank(),                                                    "Nosso numero"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

namespace {

// The record count is read when the trailer is rendered, so it must be final by then. These fields
// end at 23, and the totals that differ between kinds of batch start at 24.
std::vector<Field> InicioTrailer() {
  return {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Codigo do lote"},
    {   8,  1, Z, Literal("5"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Brancos"},
    {  18,  6, Z, Run(&Contexto::qtde_registros_lote),                        "Total de registros do lote"},
  };
}

// `totais` must cover 24 to 230; the closing field is added here so that the three trailers end
// alike.
Record Trailer(std::string nome, std::vector<Field> totais) {
  std::vector<Field> fields = InicioTrailer();
  fields.insert(fields.end(), totais.begin(), totais.end());
  fields.push_back({231, 10, B, Blank(),                                      "Ocorrencias"});
  return Record{std::move(nome), 240, std::move(fields)};
}

}  // namespace

// For batches of credits and boletos, whose total is the sum of the amounts paid. As the total is
// 18 digits wide, it has three more places than a detail's amount.
const Record& TrailerLote() {
  static const Record r = Trailer("Trailer de lote", {
    {  24, 18, Z, Run(&Contexto::valor_lote).Cents(18),                       "Total dos valores pagos"},
    {  42, 18, Z, Literal("0"),                                               "Zeros"},
    {  60,171, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The bills trailer repeats the batch total as the effective value, in 15 places instead of 18,
// which moves the blanks to 57.
const Record& TrailerLoteO() {
  static const Record r = Trailer("Trailer de lote (contas)", {
    {  24, 18, Z, Run(&Contexto::valor_lote).Cents(18),                       "Total dos valores pagos"},
    {  42, 15, Z, Run(&Contexto::valor_lote).Cents(15),                       "Total dos valores efetivos"},
    {  57,174, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The four totals must balance in the way the details do. A GPS batch of 1000.00 with 50.00 of
// additions gives 1000.00, 50.00, 0 and 1050.00; the same amounts in a DARF batch give 1000.00, 0,
// 50.00 and 1050.00. For IPVA the second total is subtracted: 500.00 less 25.00 gives 475.00.
const Record& TrailerLoteN() {
  static const Record r = Trailer("Trailer de lote (tributos)", {
    {  24, 14, Z, Run(&Contexto::principal_lote).Cents(14),                   "Total do valor principal"},
    {  38, 14, Z, SegundoTotalTributos().Cents(14),                           "Total de outras entidades / descontos"},
    {  52, 14, Z, AcrescimosTributos().Cents(14),                             "Total dos acrescimos"},
    {  66, 14, Z, Run(&Contexto::valor_lote).Cents(14),                       "Total arrecadado"},
    {  80,151, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// Batch "9999" and type "9" close the file. The number of batches is a column of the batch query
// rather than a counter, so that query must still have a row to read after the last batch. The
// number of records comes from Contexto and must be complete before this line is rendered.
const Record& TrailerArquivo() {
  static const Record r{"Trailer de arquivo", 240, {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, Literal("9999"),                                            "Codigo do lote"},
    {   8,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Brancos"},
    {  18,  6, Z, Lote("QTDE_LOTES"),                                         "Total de lotes"},
    {  24,  6, Z, Run(&Contexto::qtde_registros),                             "Total de registros"},
    {  30,211, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

// Lists the records for code that needs the tables themselves rather than a written line. The
// pointers are to function-local statics and stay valid until the program ends; the caller must
// not delete them. SegmentoN appears once per modality because each has its own table. A new
// record has to be added here by hand, as nothing registers itself.
std::vector<const Record*> TodosOsRegistros() {
  return {&HeaderArquivo(),   &HeaderLote(),        &SegmentoA(),         &SegmentoB(),        &SegmentoJ(),
          &SegmentoJ52(),     &SegmentoJ52Pix(),    &SegmentoN("17"),     &SegmentoN("16"),    &SegmentoN("18"),
          &SegmentoN("22"),   &SegmentoN("25"),     &SegmentoN("27"),     &SegmentoBTributos(), &SegmentoO(),
          &TrailerLote(),     &TrailerLoteO(),      &TrailerLoteN(),      &TrailerArquivo()};
}

}  // namespace kelto::remessa::itau
