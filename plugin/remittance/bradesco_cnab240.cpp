// Bradesco's CNAB240 payment layout. Its records are those of the FEBRABAN file
// (cnab240_registros.cpp) with Bradesco's differences declared field by field; its item
// checks are its own; the batches, the record numbering and the counting are the shared
// writer's (cnab240_variantes.h).
#include "plugin/remittance/bradesco_cnab240.h"

#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/cnab240_registros.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace bradesco_cnab240 {
namespace {

using platform::db::Dataset;
using cnab240::Contexto;
using cnab240::Variante;

// A field is written as start column counted from 1, length, fill, source and name; start 227 with
// length 14 therefore ends at column 240, the end of the record.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// A column holding only spaces counts as empty, which the checks in VerificarItem rely on.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }

// Compares the whole text exactly, so "1" does not match "01"; the caller trims first where that
// matters.
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

std::string Modalidade(const RecordContext& c) {
  return c.DataSet(Origin::kItem).FieldByName("MODALIDADE_PAGAMENTO").AsString();
}

// Every record of this layout carries this field, either listed directly or inherited from another
// record of this file, such as the PIX form of segment A.
Field Banco() { return {1, 3, Z, Literal("237"), "Banco"}; }

// The clearing code of segment A by the payee's bank and the item's modality.
Source Camara() {
  // The order of the tests matters. PIX comes first, so it gives "009" even when the payee banks
  // at 237; the payee's bank comes next, so modality 41 gives "000" for bank 237 and "018" for
  // another. The list after the function names the columns it reads and must follow any change to
  // it.
  return Computed([](const RecordContext& c) {
    const std::string modalidade = Modalidade(c);
    const bool pix = modalidade == "45" || modalidade == "47";
    if (pix) return Variant("009");
    if (c.DataSet(Origin::kItem).FieldByName("CODIGO_BANCO_FORNECEDOR").AsInteger() == 237) return Variant("000");
    if (modalidade == "03") return Variant("700");
    if (modalidade == "41" || modalidade == "43" || modalidade == "44") return Variant("018");
    return Variant("000");
  }, {"MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR"});
}

// The item's FINALIDADE_DOC zero-filled to `largura` for the modalities listed, blank for
// the others.
Source FinalidadeSe(std::initializer_list<const char*> modalidades, int largura) {
  // Copied into a vector because the function is kept in a record that outlives this call, while
  // the array behind an initializer_list does not.
  std::vector<std::string> lista(modalidades.begin(), modalidades.end());
  return Computed([lista, largura](const RecordContext& c) {
    const std::string modalidade = Modalidade(c);
    for (const std::string& m : lista) {
      if (m == modalidade) {
        // With a width of 5, a purpose of "10" becomes "00010"; the field's blank fill then
        // matters only for the modalities not listed.
        return Variant(Zeros_Esquerda(c.DataSet(Origin::kItem).FieldByName("FINALIDADE_DOC").AsString(), largura));
      }
    }
    return Variant("");
  }, {"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
}

// "PP" for a savings account ("02" or "12"), else "CC", for a DOC or TED; blank otherwise.
Source TipoConta() {
  return Computed([](const RecordContext& c) {
    if (!Em(Modalidade(c), {"03", "41", "43", "44"})) return Variant("");
    const std::string tipo = c.DataSet(Origin::kItem).FieldByName("TIPO_CONTA_TITULO_PAGAR").AsString();
    // Any other account type, an empty one included, counts as a current account.
    return Variant(tipo == "02" || tipo == "12" ? "PP" : "CC");
  }, {"MODALIDADE_PAGAMENTO", "TIPO_CONTA_TITULO_PAGAR"});
}

const Record& HeaderArquivo() {
  // Built on the first call and kept until the program ends, as are the other records here. The
  // references returned stay valid, which the modality table and Registros need because they store
  // the records' addresses.
  static const Record r = Variante(cnab240::HeaderArquivo(), "Header de arquivo", {
    Banco(),
    { 103, 30, B, Literal("BANCO BRADESCO"),                                  "Nome do banco"},
    { 164,  3, Z, Literal("089"),                                             "Numero da versao do layout"},
    { 167,  5, Z, Literal("01600"),                                           "Densidade de gravacao"},
  });
  return r;
}

const Record& HeaderLote() {
  // The agreement code is cut to its first 9 characters although its field has 20 columns; blanks
  // fill the rest.
  static const Record r = Variante(cnab240::HeaderLote(), "Header de lote", {
    Banco(),
    {  33, 20, B, Parametro("CODIGO_CONVENIO_PAGAMENTO").First(9),            "Codigo do convenio no banco"},
    { 223,  2, B, Literal("01"),                                              "Indicativo da forma de pagamento"},
  });
  return r;
}

const Record& SegmentoA() {
  // The two purpose fields depend on separate modalities, so at most one is filled: columns
  // 218-219 for 03, or 220-224 for 41, 43 and 44.
  static const Record r = Variante(cnab240::SegmentoA(), "Segmento A", {
    Banco(),
    {  18,  3, Z, Camara(),                                                   "Codigo da camara centralizadora"},
    { 218,  2, B, FinalidadeSe({"03"}, 2),                                    "Finalidade do DOC"},
    { 220,  5, B, FinalidadeSe({"41", "43", "44"}, 5),                        "Finalidade da TED"},
    { 225,  2, B, TipoConta(),                                                "Tipo de conta"},
  });
  return r;
}

// A PIX transfer: the payee is named by the PIX data, not by an account.
const Record& SegmentoAPix() {
  // Starts from this file's segment A, not the shared one, so it keeps the bank code and the
  // clearing code, which is "009" for the PIX modalities.
  static const Record r = Variante(SegmentoA(), "Segmento A (PIX)", {
    {  21, 23, B, Blank(),                                                    "Banco, agencia e conta do favorecido"},
    { 178, 40, B, Item("INFORMACAO_PIX"),                                     "Informacoes PIX"},
  });
  return r;
}

const Record& SegmentoB() {
  static const Record r = Variante(cnab240::SegmentoB(), "Segmento B", {
    Banco(),
    { 227, 14, B, Blank(),                                                    "Uso exclusivo do banco"},
  });
  return r;
}

std::vector<Field> DadosPix() {
  // Returned as a new list each time so that the QR code form can append to it. From column 63 on
  // the fields adjoin, 63-127, 128-226 and 227-240, so a change of one length moves the next
  // start.
  return {
    Banco(),
    {  15,  3, B, Item("TIPO_CHAVE"),                                         "Tipo da chave PIX"},
    {  63, 65, B, Item("INFORMACAO_PIX"),                                     "Informacoes PIX"},
    { 128, 99, B, Item("CHAVE_PIX"),                                          "Chave PIX"},
    { 227, 14, B, Blank(),                                                    "Uso exclusivo do banco"},
  };
}

const Record& SegmentoBPix() {
  static const Record r = Variante(cnab240::SegmentoB(), "Segmento B (PIX)", DadosPix());
  return r;
}

const Record& SegmentoBPixQrCode() {
  static const Record r = [] {
    std::vector<Field> campos = DadosPix();
    // Columns 33-62, ending just before the PIX information at 63.
    campos.push_back({33, 30, B, Item("PIX_QRCODE"), "QR code PIX"});
    return Variante(cnab240::SegmentoB(), "Segmento B (PIX QR code)", std::move(campos));
  }();
  return r;
}

const Record& SegmentoJ() {
  static const Record r = Variante(cnab240::SegmentoJ(), "Segmento J", {Banco()});
  return r;
}

const Record& SegmentoJ52() {
  static const Record r = Variante(cnab240::SegmentoJ52(), "Segmento J-52", {Banco()});
  return r;
}

const Record& SegmentoJ52Pix() {
  // Starts from this file's J-52, which already has the bank code. The blank field covers columns
  // 132 to 240, the stretch that the QR code form fills.
  static const Record r = Variante(SegmentoJ52(), "Segmento J-52 (PIX)", {
    {  16,  2, Z, Literal("01"),                                              "Codigo de movimento remessa"},
    { 132,109, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  return r;
}

const Record& SegmentoJ52PixQrCode() {
  // Splits columns 132-240 between the QR code (132-210) and the key (211-240).
  static const Record r = Variante(SegmentoJ52(), "Segmento J-52 (PIX QR code)", {
    {  16,  2, Z, Literal("01"),                                              "Codigo de movimento remessa"},
    { 132, 79, B, Item("PIX_QRCODE"),                                         "QR code PIX"},
    { 211, 30, B, Item("CHAVE_PIX"),                                          "Chave PIX"},
  });
  return r;
}

const Record& SegmentoO() {
  static const Record r = Variante(cnab240::SegmentoO(), "Segmento O", {Banco()});
  return r;
}

const Record& SegmentoW() {
  static const Record r = [] {
    // The shared fields that carry the FGTS contributor come as a list, to which the bank code is
    // added before the record is made.
    std::vector<Field> campos = cnab240::FgtsComContribuinte();
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoW(), "Segmento W", std::move(campos));
  }();
  return r;
}

const Record& SegmentoDarf() {
  static const Record r = Variante(cnab240::SegmentoN("16"), "Segmento N (DARF)", {Banco()});
  return r;
}
const Record& SegmentoGps() {
  static const Record r = Variante(cnab240::SegmentoN("17"), "Segmento N (GPS)", {Banco()});
  return r;
}
const Record& SegmentoDarfSimples() {
  static const Record r = Variante(cnab240::SegmentoN("18"), "Segmento N (DARF Simples)", {Banco()});
  return r;
}
const Record& SegmentoDarj() {
  static const Record r = [] {
    // DARJ and GARE-SP have no segment N of their own to start from here: both take the one made
    // for "16" and replace its tax data with their block, asked for with blank fill.
    std::vector<Field> campos = cnab240::BlocoDarj(B);
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoN("16"), "Segmento N (DARJ)", std::move(campos));
  }();
  return r;
}
const Record& SegmentoGare() {
  static const Record r = [] {
    std::vector<Field> campos = cnab240::BlocoGare(B);
    campos.push_back(Banco());
    return Variante(cnab240::SegmentoN("16"), "Segmento N (GARE-SP)", std::move(campos));
  }();
  return r;
}

const Record& TrailerLote() {
  static const Record r = Variante(cnab240::TrailerLote(), "Trailer de lote", {Banco()});
  return r;
}
// The writer asks for the batch trailer by modality; this layout answers with the same one for
// each.
const Record& TrailerLoteDe(std::string_view) { return TrailerLote(); }

const Record& TrailerArquivo() {
  static const Record r = Variante(cnab240::TrailerArquivo(), "Trailer de arquivo", {Banco()});
  return r;
}

std::string VersaoLote(std::string_view modalidade) {
  // The same credit, transfer and PIX modalities that the table in Variante lists. One added there
  // but not here would fall through to "012".
  for (const char* m : {"01", "02", "03", "41", "43", "44", "45", "47"}) {
    if (modalidade == m) return "045";
  }
  if (modalidade == "30" || modalidade == "31") return "040";
  return "012";  // 11 and the taxes: the only others the checks let through
}

std::string SeuNumero(const Dataset& item) {
  // Type "D" with item key 512 gives "D512" followed by 16 blanks. The type in front keeps items
  // of different types with the same key apart.
  return Espacos_Direita(Aparar_Espacos(Texto(item, "TIPO") + Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO")), 20);
}

}  // namespace

const cnab240::VarianteCnab240& Variante() {
  // The one table that both the item check and the writer use, so a modality is accepted and
  // written from the same entry. It is built once, on first use, and holds addresses of the
  // records above.
  static const cnab240::VarianteCnab240 v = [] {
    cnab240::VarianteCnab240 x{&HeaderArquivo(), &HeaderLote(), TrailerLoteDe, &TrailerArquivo(), {}, VersaoLote, SeuNumero};
    const cnab240::DetalheDaModalidade credito{{&SegmentoA(), &SegmentoB()}};
    for (const char* m : {"01", "02", "03", "41", "43", "44"}) x.modalidades[m] = credito;
    // 45 and 47 share segments A and J; they differ in B and J-52, where 47 takes the forms with
    // the QR code.
    x.modalidades["45"] = {{&SegmentoAPix(), &SegmentoBPix(), &SegmentoJ(), &SegmentoJ52Pix()}};
    x.modalidades["47"] = {{&SegmentoAPix(), &SegmentoBPixQrCode(), &SegmentoJ(), &SegmentoJ52PixQrCode()}};
    // The second slot, empty here, is where modality 11 puts its segment W; the third names the
    // column for the due date.
    const cnab240::DetalheDaModalidade boleto{{&SegmentoJ(), &SegmentoJ52()}, nullptr, "DATA_VENCIMENTO_ORIGINAL"};
    x.modalidades["30"] = boleto;
    x.modalidades["31"] = boleto;
    x.modalidades["11"] = {{&SegmentoO()}, &SegmentoW()};
    x.modalidades["16"] = {{&SegmentoDarf()}};
    x.modalidades["17"] = {{&SegmentoGps()}};
    x.modalidades["18"] = {{&SegmentoDarfSimples()}};
    x.modalidades["21"] = {{&SegmentoDarj()}};
    // The three GARE modalities share one record.
    for (const char* m : {"22", "23", "24"}) x.modalidades[m] = {{&SegmentoGare()}};
    return x;
  }();
  return v;
}

}  // namespace bradesco_cnab240

void LeiauteBradescoCnab240::Preparar(Execucao& run) { run.senha.Valor_Esperado = 0; }

// Logs every problem it finds instead of stopping at the first, so one item can leave several
// messages, each tied to its supplier and title. Some checks depend on the payee's bank as well as
// the modality, because a boleto of bank 237 is checked by account, portfolio and bank number.
void LeiauteBradescoCnab240::VerificarItem(Execucao& run) {
  using bradesco_cnab240::Em;
  using bradesco_cnab240::Texto;
  using bradesco_cnab240::Vazio;
  const platform::db::Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  const std::string banco_fornecedor = Texto(item, "CODIGO_BANCO_FORNECEDOR");
  const bool boleto_bradesco = modalidade == "31" && banco_fornecedor == "237";
  // These four flags are true when the column is empty, so a true value means data is missing.
  const bool agencia = Vazio(item, "CODIGO_AGENCIA_FORNECEDOR");
  const bool digito_agencia = Vazio(item, "DIGITO_AGENCIA_FORNECEDOR");
  const bool conta = Vazio(item, "CONTA_CORRENTE");
  const bool digito_conta = Vazio(item, "DIGITO_CONTA_CORRENTE");

  // For a boleto the bank also decides which checks follow: with an empty bank it is treated as
  // another bank's, and the checks for 237 are passed over.
  if (Em(modalidade, {"03", "41", "43", "44", "31"}) && Vazio(item, "CODIGO_BANCO_FORNECEDOR")) {
    log("Código banco fornecedor incorreto!");
  }
  if (boleto_bradesco && (agencia || digito_agencia || conta || digito_conta)) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  // Modality 02 needs only the branch and its digit, so the account is not looked at.
  if (modalidade == "02" && (agencia || digito_agencia)) log("Verifique a Agencia e dígito da Agência!");
  if (Em(modalidade, {"01", "05"}) && (agencia || digito_agencia || conta || digito_conta)) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  // A DOC or TED may lack the branch's check digit, unlike a credit under 01.
  if (Em(modalidade, {"03", "41", "43", "44"}) && (agencia || conta || digito_conta)) {
    log("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
  }
  if (boleto_bradesco && Vazio(item, "CARTEIRA")) {
    log("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  if (boleto_bradesco && Vazio(item, "NOSSO_NUMERO")) {
    log("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  // The number is cut to ten and loses its first "-" and first "/" before the test: "12345/1"
  // becomes "123451" and passes, while "NF-123" becomes "NF123" and is logged.
  if (Texto(item, "TIPO") == "D" && modalidade == "01" && Em(Texto(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
    std::string numero = Texto(item, "NUMERO_TITULO").substr(0, 10);
    if (const auto traco = numero.find('-'); traco != std::string::npos) numero.erase(traco, 1);
    if (const auto barra = numero.find('/'); barra != std::string::npos) numero.erase(barra, 1);
    try {
      // Converted only to see whether it can be; the result is dropped, and exceptions other than
      // a failed conversion pass on to the caller.
      platform::sys::StrToFloat(numero);
    } catch (const platform::ConversionError&) {
      log("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
  }
  if (modalidade == "31") {
    // Bank 237 is judged by its NOSSO_NUMERO, other banks by CAMPO_LIVRE. After trimming, more
    // than four characters are needed: "1234" is logged, "12345" is not.
    const std::string referencia = Aparar_Espacos(Texto(item, banco_fornecedor != "237" ? "CAMPO_LIVRE" : "NOSSO_NUMERO"));
    if (platform::sys::CharLength(referencia) <= 4 || Vazio(item, "DIGITO_CODIGO_BARRA") || Vazio(item, "CODIGO_INDICE")) {
      log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    }
    if (Vazio(item, "FATOR_VENCIMENTO")) {
      log("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
  }
  // The shared check runs last, whatever was logged above, and works from the same table as
  // Escrever.
  cnab240::VerificarDetalhe(run, bradesco_cnab240::Variante(), "CNAB240 do Bradesco");
}

void LeiauteBradescoCnab240::Escrever(Execucao& run) { cnab240::EscreverCnab240(run, bradesco_cnab240::Variante()); }

std::vector<const Record*> LeiauteBradescoCnab240::Registros() const {
  using namespace bradesco_cnab240;
  // Listed by hand, in addition to the modality table: a record added to the table must be added
  // here too. The derived PIX forms appear beside the records they start from.
  return {&HeaderArquivo(), &HeaderLote(),   &SegmentoA(),          &SegmentoAPix(),       &SegmentoB(),
          &SegmentoBPix(),  &SegmentoBPixQrCode(), &SegmentoJ(),    &SegmentoJ52(),        &SegmentoJ52Pix(),
          &SegmentoJ52PixQrCode(), &SegmentoO(), &SegmentoW(),      &SegmentoDarf(),       &SegmentoGps(),
          &SegmentoDarfSimples(),  &SegmentoDarj(), &SegmentoGare(), &TrailerLote(),       &TrailerArquivo()};
}

std::vector<std::string> LeiauteBradescoCnab240::ColunasLidas() const {
  // Starts from the columns the shared writer reads and adds the further ones VerificarItem needs.
  // A column newly read there belongs here unless the writer's list already has it.
  std::vector<std::string> colunas = cnab240::ColunasDoEscritor();
  colunas.insert(colunas.end(), {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
                                 "DIGITO_CONTA_CORRENTE", "CARTEIRA", "NOSSO_NUMERO", "CODIGO_INDICE",
                                 "TIPO_DOCUMENTO", "NUMERO_TITULO"});
  return colunas;
}

namespace {
// The constant exists so that the registration runs during static initialization, before the
// layout is looked up by its name. The function registered makes a new layout object at each call
// and hands over its ownership.
const bool kRegistrado =
    RegistrarLeiaute("bradescocnab240", [] { return std::make_unique<LeiauteBradescoCnab240>(); });
}  // namespace

}  // namespace kelto::remessa
