// Banco do Brasil's CNAB240 payment layout. Its records are those of the FEBRABAN file
// (cnab240_registros.cpp) with the bank's differences declared field by field; the
// batches, the record numbering and the counting are the shared writer's
// (cnab240_variantes.h).
#include "plugin/remittance/brasil.h"

#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/cnab240_registros.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace brasil {
namespace {

using platform::db::Dataset;
using cnab240::Variante;

// Describes a bank's payment file as a set of changes laid over shared record tables, and ties
// each payment modality to the segments it writes. The record functions each build a static table
// on first use by overlaying a few fields on a base record. Variante gathers them, with the batch
// version and the company's reference, into one description. The shared checker and the shared
// writer both receive that description, so what is checked and what is written rest on the same
// modality table. The layout class adds only the checks on service and modality that are
// particular to this bank.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }

// Returns a new field each time so that it can be added to any record's list of changes.
Field Banco() { return {1, 3, Z, Literal("001"), "Banco"}; }

// The agreement: its first 9 characters zero-filled to 9, then the payment product "0126".
Field Convenio() {
  return {33, 20, B,
          Computed([](const RecordContext& c) {
            const std::string convenio = c.DataSet(Origin::kParametro).FieldByName("CODIGO_CONVENIO_PAGAMENTO").AsString();
            // Agreement "12345" gives "0000123450126", and one of ten or more characters loses
            // those after the ninth. The 13 characters leave the rest of the 20 to the field's
            // blank fill.
            return Variant(Zeros_Esquerda(convenio.substr(0, 9), 9) + "0126");
          }),
          "Codigo do convenio no banco"};
}

// The clearing code: "000" to an account at Banco do Brasil and for modalities 02, 04 and
// 05; otherwise the item's, where a TED ("018") of less than 5,000.00, document value and
// payment alike, goes as a DOC ("700").
Source Camara() {
  return Computed([](const RecordContext& c) {
    const Dataset& item = c.DataSet(Origin::kItem);
    const std::string modalidade = item.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    // The bank is compared as a number, so "1" and "001" both count as Banco do Brasil. This test
    // comes first, so the item's own clearing code is ignored in these cases.
    if (item.FieldByName("CODIGO_BANCO_FORNECEDOR").AsInteger() == 1 || modalidade == "02" || modalidade == "04" ||
        modalidade == "05") {
      return Variant("000");
    }
    std::string codigo = Texto_Sem_Acentos(item.FieldByName("CODIGO_COMPENSACAO").AsString().substr(0, 3));
    platform::sys::UpperAsciiInPlace(codigo);
    // The zero fill must come before the comparison: a code stored as "18" becomes "018" and is
    // then recognised as a TED.
    codigo = Zeros_Esquerda(codigo, 3);
    // Both amounts must be below the limit, and they are compared in whole cents. With 4,999.99 in
    // both, 499999 is under 500000 and the code becomes "700"; if either is exactly 5,000.00 it
    // stays "018".
    if (codigo == "018" && EmCentavos(item.FieldByName("VALOR_DOCUMENTO").AsFloat()).valor < 500000 &&
        EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat()).valor < 500000) {
      return Variant("700");
    }
    return Variant(codigo);
  }, {"MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_COMPENSACAO", "VALOR_DOCUMENTO", "VALOR_BRUTO"});
}

// The payee's agency digit, blank for a DOC (modality 03).
Source DigitoAgencia() {
  // The empty value is left to the blank fill of the field, and a longer digit column is cut to
  // its first character.
  return Computed([](const RecordContext& c) {
    const Dataset& item = c.DataSet(Origin::kItem);
    if (item.FieldByName("MODALIDADE_PAGAMENTO").AsString() == "03") return Variant("");
    return Variant(item.FieldByName("DIGITO_AGENCIA_FORNECEDOR").AsString().substr(0, 1));
  }, {"MODALIDADE_PAGAMENTO", "DIGITO_AGENCIA_FORNECEDOR"});
}

// The base record is built by its own function on first call, so the order in which these records
// are requested does not matter.
const Record& HeaderArquivo() {
  static const Record r = Variante(cnab240::HeaderArquivo(), "Header de arquivo", {
    Banco(),
    Convenio(),
    { 103, 30, B, Literal("BANCO DO BRASIL"),                                 "Nome do banco"},
    { 164,  3, Z, Literal("030"),                                             "Numero da versao do layout"},
    { 167,  5, Z, Literal("00000"),                                           "Densidade de gravacao"},
    { 172, 51, B, Blank(),                                                    "Uso reservado do banco e da empresa"},
    { 223,  3, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 226,  3, Z, Literal("000"),                                             "Identificacao de cobranca sem papel"},
    { 229, 12, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  return r;
}

const Record& HeaderLote() {
  static const Record r = Variante(cnab240::HeaderLote(), "Header de lote", {
    Banco(),
    Convenio(),
    { 223, 18, B, Blank(),                                                    "Uso exclusivo FEBRABAN / ocorrencias"},
  });
  return r;
}

const Record& SegmentoA() {
  static const Record r = Variante(cnab240::SegmentoA(), "Segmento A", {
    Banco(),
    {  18,  3, Z, Camara(),                                                   "Codigo da camara centralizadora"},
    {  29,  1, B, DigitoAgencia(),                                            "Digito verificador da agencia"},
    { 218, 12, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  return r;
}

// Modality 10 (payment order): no payee account.
const Record& SegmentoAOrdem() {
  // Starts from this bank's segment A, so the bank and clearing code changes are kept. The single
  // field covers 21 to 43, which includes the agency digit that SegmentoA puts at 29.
  static const Record r = Variante(SegmentoA(), "Segmento A (ordem de pagamento)", {
    {  21, 23, B, Blank(),                                                    "Banco, agencia e conta do favorecido"},
  });
  return r;
}

const Record& SegmentoB() {
  static const Record r = Variante(cnab240::SegmentoB(), "Segmento B", {
    Banco(),
    { 211, 30, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  return r;
}

// The due date is read from DATA_VENCIMENTO_SEM_FORMATO, the same column the boleto modalities
// name in Variante. Keep the two the same, so that a batch and its records speak of one date.
const Record& SegmentoJ() {
  static const Record r = Variante(cnab240::SegmentoJ(), "Segmento J", {
    Banco(),
    {  92,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 203, 20, B, Item("NOSSO_NUMERO").First(20),                             "Numero do documento atribuido pelo banco"},
  });
  return r;
}

const Record& SegmentoO() {
  static const Record r = Variante(cnab240::SegmentoO(), "Segmento O", {
    Banco(),
    {  92,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 100,  8, Z, Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"),               "Data do pagamento"},
  });
  return r;
}

const Record& SegmentoW() {
  // The contributor fields arrive as a ready list, so a lambda called on the spot adds the bank's
  // field to it before the static record is initialised.
  static const Record r = [] {
    std::vector<Field> campos = cnab240::FgtsComContribuinte();
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoW(), "Segmento W", std::move(campos));
  }();
  return r;
}

// Segment N: the revenue code is zero-filled in every tax.
Field Receita() { return {111, 6, Z, Item("CODIGO_RECEITA_TRIBUTO").First(6), "Codigo da receita do tributo"}; }

// Besides the bank and the revenue code, the reference number is declared here with zero fill, cut
// to the 17 places of its field.
const Record& SegmentoDarf() {
  static const Record r = Variante(cnab240::SegmentoN("16"), "Segmento N (DARF)", {
    Banco(),
    Receita(),
    { 143, 17, Z, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
  });
  return r;
}
const Record& SegmentoGps() {
  static const Record r = Variante(cnab240::SegmentoN("17"), "Segmento N (GPS)", {Banco(), Receita()});
  return r;
}
const Record& SegmentoDarfSimples() {
  static const Record r = Variante(cnab240::SegmentoN("18"), "Segmento N (DARF Simples)", {Banco(), Receita()});
  return r;
}
// Starts from the segment N of modality 16 and lays the DARJ block over it; the fill passed to
// BlocoDarj makes the block use zeros. The record itself is used for modality 21.
const Record& SegmentoDarj() {
  static const Record r = [] {
    std::vector<Field> campos = cnab240::BlocoDarj(Z);
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoN("16"), "Segmento N (DARJ)", std::move(campos));
  }();
  return r;
}
// Built the same way as the DARJ, with the GARE block. One record serves modalities 22, 23 and 24.
const Record& SegmentoGare() {
  static const Record r = [] {
    std::vector<Field> campos = cnab240::BlocoGare(Z);
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoN("16"), "Segmento N (GARE-SP)", std::move(campos));
  }();
  return r;
}

// A batch of boletos keeps the debit notice number "000000" at 60-65; the others leave
// 60-230 blank.
const Record& TrailerLoteBoletos() {
  static const Record r = Variante(cnab240::TrailerLote(), "Trailer de lote (boletos)", {Banco()});
  return r;
}
// Built on the boleto trailer, so the bank's field is inherited and only the notice number at
// 60-65 changes.
const Record& TrailerLote() {
  static const Record r = Variante(TrailerLoteBoletos(), "Trailer de lote", {
    {  60,  6, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  return r;
}
// Chosen by the batch's modality: "30" and "31" keep the notice number, and any other value gets
// the blank one.
const Record& TrailerLoteDe(std::string_view modalidade) {
  return modalidade == "30" || modalidade == "31" ? TrailerLoteBoletos() : TrailerLote();
}

const Record& TrailerArquivo() {
  static const Record r = Variante(cnab240::TrailerArquivo(), "Trailer de arquivo", {Banco()});
  return r;
}

// The modality is not used: every batch header of this bank carries the same version.
std::string VersaoLote(std::string_view) { return "020"; }

// The item number alone, as the bank's manual shows the company's reference. A transfer
// keeps its "T": its number counts transfers, not payment items, and without the letter
// the return would confirm the payment item that happens to bear the same number.
std::string SeuNumero(const Dataset& item) {
  // Payment item 57 gives "57" and transfer 57 gives "T57", both padded on the right to 20
  // characters. The number is trimmed first so that no space comes between the letter and the
  // digits.
  const std::string numero = Aparar_Espacos(Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO"));
  return Espacos_Direita(Texto(item, "TIPO") == "T" ? "T" + numero : numero, 20);
}

}  // namespace

const cnab240::VarianteCnab240& Variante() {
  static const cnab240::VarianteCnab240 v = [] {
    // The members are filled by position, so their order has to follow the struct's declaration.
    // The empty braces are the modality map, filled in the lines below.
    cnab240::VarianteCnab240 x{&HeaderArquivo(), &HeaderLote(), TrailerLoteDe, &TrailerArquivo(), {}, VersaoLote, SeuNumero};
    for (const char* m : {"01", "02", "03", "04", "05"}) x.modalidades[m] = {{&SegmentoA(), &SegmentoB()}};
    x.modalidades["10"] = {{&SegmentoAOrdem(), &SegmentoB()}};
    // The only modality here that gives the second member a record, segment W. The boletos pass
    // nullptr in that place to reach the third member, the due date column.
    x.modalidades["11"] = {{&SegmentoO()}, &SegmentoW()};
    x.modalidades["16"] = {{&SegmentoDarf()}};
    x.modalidades["17"] = {{&SegmentoGps()}};
    x.modalidades["18"] = {{&SegmentoDarfSimples()}};
    x.modalidades["21"] = {{&SegmentoDarj()}};
    for (const char* m : {"22", "23", "24"}) x.modalidades[m] = {{&SegmentoGare()}};
    // Segment J-52 is taken from the shared tables as it stands, and follows segment J for both
    // boleto modalities.
    const cnab240::DetalheDaModalidade boleto{{&SegmentoJ(), &cnab240::SegmentoJ52()}, nullptr,
                                              "DATA_VENCIMENTO_SEM_FORMATO"};
    x.modalidades["30"] = boleto;
    x.modalidades["31"] = boleto;
    return x;
  }();
  return v;
}

}  // namespace brasil

// The expected total starts from zero, so no amount left in the run is carried into this file.
void LeiauteBrasil::Preparar(Execucao& run) { run.senha.Valor_Esperado = 0; }

// The checks on service and modality apply to payment items of kind "D" only; a transfer skips
// them. The shared check at the end runs for both kinds, with the same description the writer
// uses.
void LeiauteBrasil::VerificarItem(Execucao& run) {
  using brasil::Texto;
  const platform::db::Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::string finalidade = Aparar_Espacos(Texto(item, "FINALIDADE_DOC"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  if (Texto(item, "TIPO") == "D") {
    if (modalidade == "04" && finalidade != "30") {
      log("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
    }
    if (modalidade == "05" && finalidade == "20") {
      log("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
    }
    if (modalidade == "30" || modalidade == "31") {
      // The two messages exclude each other: the free field is looked at only once the service is
      // "98". An item with another service and an empty free field gets the first message alone,
      // and the second once the service is corrected.
      if (finalidade != "98") {
        log("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
      } else if (Aparar_Espacos(Texto(item, "CAMPO_LIVRE")).empty()) {
        log("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
      }
    }
  }
  cnab240::VerificarDetalhe(run, brasil::Variante(), "do Banco do Brasil");
}

void LeiauteBrasil::Escrever(Execucao& run) { cnab240::EscreverCnab240(run, brasil::Variante()); }

// Lists every record that Variante can reach, the shared J-52 and both batch trailers among them.
// A record added to a modality there needs its entry here as well.
std::vector<const Record*> LeiauteBrasil::Registros() const {
  using namespace brasil;
  return {&HeaderArquivo(), &HeaderLote(), &SegmentoA(),   &SegmentoAOrdem(),      &SegmentoB(),
          &SegmentoJ(),     &cnab240::SegmentoJ52(),        &SegmentoO(),           &SegmentoW(),
          &SegmentoDarf(),  &SegmentoGps(), &SegmentoDarfSimples(), &SegmentoDarj(), &SegmentoGare(),
          &TrailerLoteBoletos(), &TrailerLote(), &TrailerArquivo()};
}

std::vector<std::string> LeiauteBrasil::ColunasLidas() const {
  std::vector<std::string> colunas = cnab240::ColunasDoEscritor();
  // The free field is read by VerificarItem and by no record declared here, so it is added to the
  // shared writer's columns by hand.
  colunas.push_back("CAMPO_LIVRE");
  return colunas;
}

namespace {
// Kept for its initialiser, which registers the layout under "brasil" at load time.
const bool kRegistrado = RegistrarLeiaute("brasil", [] { return std::make_unique<LeiauteBrasil>(); });
}  // namespace

}  // namespace kelto::remessa
