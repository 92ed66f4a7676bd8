// The CNAB240 return's tables, one per detail segment, and its few decisions: which lines
// are details, the batch's payment method, the situation of a payment.
#include "plugin/returns/retorno_cnab240.h"

#include <iterator>
#include <memory>

#include "platform/db/field.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/returns/itens_e_transferencias.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;
using platform::db::Field;

// How a field of the line becomes the value of its column.
enum class Conversao {
  kTexto,             // the characters, trimmed (a number column reads them as a number)
  kDigitos,           // the digits of the trimmed characters
  kValor,             // trimmed, an amount with two implied decimals
  kValorSemAparar,    // the same read from the field as it is (the number may have spaces around)
  kData,              // DDMMAAAA; null when "00000000" or not a date
  kVazio,             // no position: the column is set empty
  kDadosBancarios,    // no position: BANCO "/" AGENCIA "-" DIGITO_AGENCIA "/" CONTA_CORRENTE "-"
                      // DIGITO_CONTA_CORRENTE, as the row holds them
  kBancoFornecedor,   // no position: BANCO "/" FORNECEDOR, as the row holds them
};

struct Posicao {
  int pos;      // 1-based first column
  int largura;  // columns
};

// One column of the return row and where the line gives it.
struct Campo {
  int pos;
  int largura;
  const char* coluna;
  Conversao conversao;
};

// What a detail segment gives: the key of its item, its payment date and its columns.
struct Segmento {
  const char* nome;
  int indice;              // which of the parser's resolved tables holds its columns
  Posicao chave;           // matched with sequencial_item_pagamento
  Posicao data_pagamento;  // decides the situation with IR1
  std::vector<Campo> campos;
};

// Line classification.
constexpr Posicao kCodigoBanco{1, 3};        // bank of the file: CODIGO_BANCO of every row
constexpr Posicao kTipoRegistro{8, 1};       // "1" batch header, "3" detail
constexpr Posicao kFormaPagamento{12, 2};    // batch header: the batch's payment method
constexpr Posicao kSegmento{14, 1};          // detail segment
constexpr Posicao kTipoMovimento{15, 1};     // segment J: blank on a J-52 complement
constexpr Posicao kRegistroOpcional{18, 2};  // segment J: "52" on a J-52 complement
constexpr Posicao kBancoSegmentoO{18, 3};    // segment O: the bank that decides its columns
constexpr Posicao kOcorrencia1{231, 2};      // IR1, which decides the situation

constexpr Conversao kTexto = Conversao::kTexto;
constexpr Conversao kDigitos = Conversao::kDigitos;
constexpr Conversao kValor = Conversao::kValor;
constexpr Conversao kValorSemAparar = Conversao::kValorSemAparar;
constexpr Conversao kData = Conversao::kData;
constexpr Conversao kVazio = Conversao::kVazio;
constexpr Conversao kDadosBancarios = Conversao::kDadosBancarios;
constexpr Conversao kBancoFornecedor = Conversao::kBancoFornecedor;

// `campos` followed by the bank's five occurrence codes, the same in every segment.
std::vector<Campo> ComOcorrencias(std::vector<Campo> campos) {
  campos.insert(campos.end(), {
    { 231,  2, "IR1",                     kTexto},
    { 233,  2, "IR2",                     kTexto},
    { 235,  2, "IR3",                     kTexto},
    { 237,  2, "IR4",                     kTexto},
    { 239,  2, "IR5",                     kTexto},
  });
  return campos;
}

// Segment A: credit to an account.
const Segmento& SegmentoA() {
  static const Segmento s{"A", 0, {74, 20}, {155, 8}, ComOcorrencias({
    // pos width column                   conversion
    {  74, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  44, 30, "FORNECEDOR",              kTexto},
    {  21,  3, "BANCO",                   kTexto},
    {  24,  5, "AGENCIA",                 kTexto},
    {  29,  1, "DIGITO_AGENCIA",          kTexto},
    {  30, 12, "CONTA_CORRENTE",          kTexto},
    {  42,  1, "DIGITO_CONTA_CORRENTE",   kTexto},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    { 163, 15, "VALOR_DOCUMENTO",         kValor},
    { 163, 15, "VALOR_PAGAMENTO",         kValor},
    {  94,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment J: a boleto paid by its barcode. DIGITO_AGENCIA is not set.
const Segmento& SegmentoJ() {
  static const Segmento s{"J", 1, {183, 20}, {145, 8}, ComOcorrencias({
    { 183, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 153, 15, "VALOR_DOCUMENTO",         kValorSemAparar},
    { 153, 15, "VALOR_PAGAMENTO",         kValorSemAparar},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment O: a bill with a barcode, from any bank but 356.
const Segmento& SegmentoO() {
  static const Segmento s{"O", 2, {123, 20}, {100, 8}, ComOcorrencias({
    { 123, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 108, 15, "VALOR_DOCUMENTO",         kValor},
    { 108, 15, "VALOR_PAGAMENTO",         kValor},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment O of bank 356 (positions 18-20): its barcode carries the branch and the account.
const Segmento& SegmentoO356() {
  static const Segmento s{"O (356)", 3, {123, 20}, {100, 8}, ComOcorrencias({
    { 123, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
    {  38,  4, "AGENCIA",                 kTexto},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {  42,  7, "CONTA_CORRENTE",          kTexto},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    { 108, 15, "VALOR_DOCUMENTO",         kValor},
    { 108, 15, "VALOR_PAGAMENTO",         kValor},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment N: a tax paid without a barcode. BANCO is the file's bank.
const Segmento& SegmentoN() {
  static const Segmento s{"N", 4, {18, 20}, {88, 8}, ComOcorrencias({
    {  18, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  58, 30, "FORNECEDOR",              kTexto},
    {   1,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    {  96, 15, "VALOR_DOCUMENTO",         kValor},
    {  96, 15, "VALOR_PAGAMENTO",         kValor},
    {  88,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Every segment, each at the place its `indice` names.
const Segmento* const kTodosSegmentos[] = {&SegmentoA(), &SegmentoJ(), &SegmentoO(), &SegmentoO356(), &SegmentoN()};

// The columns every row gets, and those CAMPO_TOTAL reads back from the row: each one's
// place in the parser's resolved list, and its name in the host's return row.
enum class Coluna {
  kFormaPagamento,
  kTipo,
  kTipoDocumento,
  kNumeroTitulo,
  kIdTituloPagarModalidade,
  kCodigoBanco,
  kSituacao,
  kAgendamento,
  kDataPagamento,
  kBanco,
  kAgencia,
  kDigitoAgencia,
  kContaCorrente,
  kDigitoContaCorrente,
  kFornecedor,
  kQuantas,
};
constexpr const char* kNomesColunas[] = {
    "FORMA_PAGAMENTO",
    "TIPO",
    "TIPO_DOCUMENTO",
    "NUMERO_TITULO",
    "ID_TITULO_PAGAR_MODALIDADE",
    "CODIGO_BANCO",
    "SITUACAO",
    "AGENDAMENTO",
    "DATA_PAGAMENTO",
    "BANCO",
    "AGENCIA",
    "DIGITO_AGENCIA",
    "CONTA_CORRENTE",
    "DIGITO_CONTA_CORRENTE",
    "FORNECEDOR",
};
static_assert(std::size(kNomesColunas) == static_cast<std::size_t>(Coluna::kQuantas));

std::string Ler(const LinhaRetorno& linha, Posicao p) { return linha.Texto(p.pos, p.largura); }

// REQUIRES: Classificar found `linha` a detail.
const Segmento& SegmentoDa(const LinhaRetorno& linha) {
  const std::string segmento = Ler(linha, kSegmento);
  if (segmento == "A") return SegmentoA();
  if (segmento == "J") return SegmentoJ();
  if (segmento == "N") return SegmentoN();
  return Ler(linha, kBancoSegmentoO) == "356" ? SegmentoO356() : SegmentoO();
}

// The column's text as the row holds it: a text column keeps at most its width.
std::string Gravado(const Field& campo) {
  std::string texto = campo.AsString();
  if (campo.Size() > 0 && platform::sys::CharLength(texto) > static_cast<std::size_t>(campo.Size())) {
    std::u32string caracteres = platform::sys::DecodeUtf8(texto);
    caracteres.resize(static_cast<std::size_t>(campo.Size()));
    texto = platform::sys::EncodeUtf8(caracteres);
  }
  return texto;
}

// Sets `coluna` of the row being filled from `linha` as `c` says; `colunas` are the
// parser's resolved columns, which CAMPO_TOTAL reads back.
void Aplicar(Field& coluna, const LinhaRetorno& linha, const Campo& c, const Dataset& retorno,
             const std::vector<ColunaRetorno>& colunas) {
  const auto gravado = [&](Coluna k) { return Gravado(colunas[static_cast<std::size_t>(k)].Em(retorno)); };
  switch (c.conversao) {
    case Conversao::kTexto:
      // Cut to the column's width here, in the file's code page, rather than decoded first
      // and cut when the row is posted: the row keeps the same characters.
      coluna.SetAsString(linha.Texto(c.pos, c.largura, coluna.Size()));
      return;
    case Conversao::kDigitos: coluna.SetAsString(Apenas_Digitos(linha.Texto(c.pos, c.largura))); return;
    case Conversao::kValor: coluna.SetAsFloat(Valor(linha.Texto(c.pos, c.largura))); return;
    case Conversao::kValorSemAparar: coluna.SetAsFloat(Valor(linha.Bruto(c.pos, c.largura))); return;
    case Conversao::kData:
      if (const auto data = DataOuNada(linha.Texto(c.pos, c.largura))) {
        coluna.SetAsDateTime(*data);
      } else {
        coluna.Clear();
      }
      return;
    case Conversao::kVazio: coluna.Clear(); return;
    case Conversao::kDadosBancarios:
      coluna.SetAsString(gravado(Coluna::kBanco) + "/" + gravado(Coluna::kAgencia) + "-" +
                         gravado(Coluna::kDigitoAgencia) + "/" + gravado(Coluna::kContaCorrente) + "-" +
                         gravado(Coluna::kDigitoContaCorrente));
      return;
    case Conversao::kBancoFornecedor:
      coluna.SetAsString(gravado(Coluna::kBanco) + "/" + gravado(Coluna::kFornecedor));
      return;
  }
}

}  // namespace

void LeiauteRetornoCnab240::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& /*arquivo*/) {
  forma_pagamento_.clear();
  janela.FlagAgendamento = 0;
  janela.Label8.SetCaption("Confirmação de Pagamentos");
  const Dataset& retorno = janela.Q_Retorno;
  for (const Segmento* segmento : kTodosSegmentos) {
    std::vector<ColunaRetorno>& colunas = campos_[static_cast<std::size_t>(segmento->indice)];
    colunas.clear();
    for (const Campo& campo : segmento->campos) colunas.emplace_back(campo.coluna).Resolver(retorno);
  }
  colunas_.clear();
  for (const char* nome : kNomesColunas) colunas_.emplace_back(nome).Resolver(retorno);
}

TipoLinha LeiauteRetornoCnab240::Classificar(const LinhaRetorno& linha) {
  const std::string tipo_registro = Ler(linha, kTipoRegistro);
  if (tipo_registro == "1") {
    forma_pagamento_ = Ler(linha, kFormaPagamento);
    return TipoLinha::kPassada;
  }
  if (tipo_registro != "3") return TipoLinha::kPassada;
  const std::string segmento = Ler(linha, kSegmento);
  if (segmento == "A" || segmento == "O" || segmento == "N") return TipoLinha::kDetalhe;
  if (segmento == "J") {
    const bool complemento_j52 = Ler(linha, kTipoMovimento).empty() && Ler(linha, kRegistroOpcional) == "52";
    return complemento_j52 ? TipoLinha::kPassada : TipoLinha::kDetalhe;
  }
  return TipoLinha::kPassada;
}

const std::vector<std::string>& LeiauteRetornoCnab240::ConsultaItem() const {
  // A payment item of a title or, for a key "T…", a transfer item, each only while not yet
  // confirmed by an earlier return.
  static const std::vector<std::string> sql = ConsultaItemOuTransferencia("/*PRG #8027*/");
  return sql;
}

std::string LeiauteRetornoCnab240::Chave(const LinhaRetorno& linha) const {
  // Only the digits count: a remittance's "D4711" is item 4711. A transfer's "T12" names
  // transfer 12 of kelto_fin.item_pagamento_transferencia, never payment item 12.
  const std::string chave = Aparar_Espacos(Ler(linha, SegmentoDa(linha).chave));
  if (!chave.empty() && (chave.front() == 'T' || chave.front() == 't')) {
    return ChaveTransferencia(Apenas_Digitos(chave));
  }
  return Apenas_Digitos(chave);
}

void LeiauteRetornoCnab240::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const Segmento& segmento = SegmentoDa(linha);
  const std::vector<ColunaRetorno>& colunas = campos_[static_cast<std::size_t>(segmento.indice)];
  for (std::size_t k = 0; k < segmento.campos.size(); ++k) {
    Aplicar(colunas[k].Em(retorno), linha, segmento.campos[k], retorno, colunas_);
  }
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[static_cast<std::size_t>(k)].Em(retorno); };
  coluna(Coluna::kFormaPagamento).SetAsString(forma_pagamento_);
  // "T" for a transfer item, whose row carries no title (0) and no modality (null).
  coluna(Coluna::kTipo).SetAsString(item.Value("tipo").AsText());
  coluna(Coluna::kTipoDocumento).SetAsString("00");
  coluna(Coluna::kNumeroTitulo).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
  coluna(Coluna::kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  coluna(Coluna::kCodigoBanco).SetAsString(Ler(linha, kCodigoBanco));
}

void LeiauteRetornoCnab240::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const std::string data_pagamento = Ler(linha, SegmentoDa(linha).data_pagamento);
  if (data_pagamento.empty() || data_pagamento == "00000000") return;
  const std::string ocorrencia = Ler(linha, kOcorrencia1);
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[static_cast<std::size_t>(k)].Em(retorno); };
  if (ocorrencia == "00" || ocorrencia == "BD") {
    coluna(Coluna::kSituacao).SetAsString("OK");
    coluna(Coluna::kAgendamento).SetAsInteger(ocorrencia == "BD" ? 1 : 0);
    coluna(Coluna::kDataPagamento).SetAsDateTime(Data(data_pagamento));
  } else {
    coluna(Coluna::kSituacao).SetAsString("REJEITADO");
    coluna(Coluna::kAgendamento).SetAsInteger(0);
    coluna(Coluna::kDataPagamento).Clear();
  }
}

void LeiauteRetornoCnab240::Terminar(TF_Processar_Retorno& janela) { janela.b_processa.SetEnabled(true); }

namespace {
const bool kRegistrado =
    RegistrarLeiauteRetorno("cnab240", [] { return std::make_unique<LeiauteRetornoCnab240>(); });
}  // namespace

}  // namespace kelto::retorno
