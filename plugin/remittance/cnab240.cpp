// The decisions of the CNAB240 payment layout: its item checks, the grouping of items into
// batches, the detail records of each modality and the counting the file check relies on.
#include "plugin/remittance/cnab240.h"

#include <cmath>
#include <map>
#include <optional>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/frame/codigo_barras.h"
#include "plugin/remittance/cnab240_calculos.h"
#include "plugin/remittance/cnab240_registros.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;
using platform::sys::DateTime;
using namespace cnab240;

// Exact comparison: a value with surrounding blanks matches nothing, so callers that may hold such
// text trim it first.
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// A column holding only blanks counts as empty, but "0" does not.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }
double Valor(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

// The detail records of each modality: the only place that says which modalities the
// file carries and how. An item of any other modality is refused by the checks.
enum class Familia {
  kCredito,        // A, then B
  kBoleto,         // J with the barcode, then J-52
  kConcessionaria, // O, then W for an FGTS payment
  kTributo,        // N of the tax
};
// Holds functions rather than records, so a record is fetched only when an item needs it.
struct DetalhesDaModalidade {
  Familia familia;
  const Record& (*primeiro)();
  const Record& (*segundo)();  // nullptr: none
};
// SegmentoN takes the tax as an argument, but the table needs functions without parameters; these
// three bind it.
const Record& SegmentoDarf() { return SegmentoN("16"); }
const Record& SegmentoGps() { return SegmentoN("17"); }
const Record& SegmentoDarfSimples() { return SegmentoN("18"); }

const std::map<std::string, DetalhesDaModalidade, std::less<>>& Modalidades() {
  // A modality added here passes the check in VerificarItem and gets its records from Escrever.
  // VersaoLote keeps its own lists, so it must learn the new modality too, or the batch header may
  // go out without a layout version.
  static const std::map<std::string, DetalhesDaModalidade, std::less<>> modalidades = {
      {"01", {Familia::kCredito, SegmentoA, SegmentoB}},
      {"03", {Familia::kCredito, SegmentoA, SegmentoB}},
      {"05", {Familia::kCredito, SegmentoA, SegmentoB}},
      {"41", {Familia::kCredito, SegmentoA, SegmentoB}},
      {"43", {Familia::kCredito, SegmentoA, SegmentoB}},
      {"30", {Familia::kBoleto, SegmentoJ, SegmentoJ52}},
      {"31", {Familia::kBoleto, SegmentoJ, SegmentoJ52}},
      {"11", {Familia::kConcessionaria, SegmentoO, SegmentoW}},
      {"16", {Familia::kTributo, SegmentoDarf, nullptr}},
      {"17", {Familia::kTributo, SegmentoGps, nullptr}},
      {"18", {Familia::kTributo, SegmentoDarfSimples, nullptr}},
  };
  return modalidades;
}

bool ModalidadeComDetalhe(const std::string& m) { return Modalidades().count(m) != 0; }

// Additions of an item: DESPESAS + TAXA_BOLETO + VALOR_MORA + MULTA for titles, 0 for transfers.
Centavos Acrescimos(const Dataset& item) {
  if (Texto(item, "TIPO") != "D") return {};
  // Each part is rounded to cents before the sum: 2.50, 3.00, 1.25 and 0 give 675 cents.
  return EmCentavos(Valor(item, "DESPESAS")) + EmCentavos(Valor(item, "TAXA_BOLETO")) +
         EmCentavos(Valor(item, "VALOR_MORA")) + EmCentavos(Valor(item, "MULTA"));
}

// Deductions of an item: the abatement, the discount while its date has not passed the
// payment date, and the daily discount for the days left until the due date.
// A percentage discount has fractions of a cent: each part is rounded to cents as the
// field's mask rounds it, and at most one part has a fraction.
Centavos Deducoes(const Dataset& item, DateTime pagamento, DateTime hoje) {
  if (Texto(item, "TIPO") != "D") return {};
  Centavos deducoes = EmCentavos(Valor(item, "ABATIMENTO"));
  const platform::db::Field& data_desconto = item.FieldByName("DATA_DESCONTO1");
  // A discount dated on the payment day itself still counts; one without a date is not applied.
  if (!data_desconto.IsNull() && data_desconto.AsDateTime() >= pagamento) {
    // Only "P" makes DESCONTO a percentage of VALOR_BRUTO; any other type, an empty one included,
    // makes it an amount. With "P", 3 on 250.00 deducts 7.50, that is 750 cents.
    deducoes += EmCentavos(Texto(item, "TIPO_DESCONTO") != "P" ? Valor(item, "DESCONTO")
                                                                : Valor(item, "VALOR_BRUTO") * Valor(item, "DESCONTO") / 100);
  }
  const platform::db::Field& vencimento = item.FieldByName("DATA_VENCIMENTO_ORIGINAL");
  // The daily discount needs a due date that is after today and not before the payment date.
  if (!vencimento.IsNull() && vencimento.AsDateTime() >= pagamento && hoje < vencimento.AsDateTime()) {
    // Days run from today, not from the payment date, and a part of a day is dropped: 0.40 a day
    // with five days left deducts 2.00.
    deducoes += EmCentavos(Valor(item, "DESCONTO_DIARIO") * std::trunc(vencimento.AsDateTime() - hoje));
  }
  return deducoes;
}

// The 44 digits of the boleto's barcode in FEBRABAN order: bank, currency, check digit,
// due-date factor, value, free field. A boleto without a document value gets its factor
// from the original due date and its check digit recomputed.
std::string CodigoBarras(const Dataset& item, const char* coluna_vencimento = "DATA_VENCIMENTO_ORIGINAL") {
  // Accents go first because the upper-casing below touches ASCII letters only, and the padding to
  // 25 comes last so that it measures the final text.
  const std::string campo_livre = Texto_Sem_Acentos(Texto(item, "CAMPO_LIVRE"));
  auto maiusculas = [](std::string s) {
    platform::sys::UpperAsciiInPlace(s);
    return s;
  };
  const std::string livre = Espacos_Direita(maiusculas(campo_livre), 25);
  const std::string banco = Zeros_Esquerda(Texto(item, "CODIGO_BANCO_FORNECEDOR"), 3);
  std::string codigo;
  if (Valor(item, "VALOR_DOCUMENTO") != 0) {
    // With a document value, the check digit and the due-date factor are used as stored on the
    // item. The parts add up to 3 + 1 + 1 + 4 + 10 + 25 = 44 characters.
    codigo = banco + "9" + Zeros_Esquerda(Texto(item, "DIGITO_CODIGO_BARRA").substr(0, 1), 1) +
             Zeros_Esquerda(Texto(item, "FATOR_VENCIMENTO"), 4) +
             ValorEmDigitos(EmCentavos(Valor(item, "VALOR_DOCUMENTO")), 10) + livre;
  } else {
    // The caller can name another due-date column; it matters only in this branch, where
    // VALOR_BRUTO also takes the place of the missing document value.
    const DateTime vencimento = item.FieldByName(coluna_vencimento).AsDateTime();
    // The "0" after the currency digit holds the place of the check digit, which can be computed
    // only once the other digits are in position.
    codigo = banco + "9" + "0" + Zeros_Esquerda(std::to_string(FatorVencimento(vencimento)), 4) +
             ValorEmDigitos(EmCentavos(Valor(item, "VALOR_BRUTO")), 10) + livre;
    // Index 4 follows the three bank digits and the currency digit, so it holds only for a
    // three-digit bank code. The sum with '0' needs a result from 0 to 9.
    codigo[4] = static_cast<char>('0' + DigitoGeralCodigoBarras(codigo));
  }
  return Zeros_Esquerda(maiusculas(Texto_Sem_Acentos(codigo)), 44);
}

// The batch layout version for the batch header.
// Only modalities the checks refuse reach the last line.
std::string VersaoLote(const Dataset& lote, const Dataset& parametro, const Dataset* item) {
  const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
  if (Em(modalidade, {"01", "02", "03", "05", "41", "43", "44", "45", "47"})) {
    // Bank 41 takes the version from its own parameters, padded to three digits; the other banks
    // use the fixed one.
    return parametro.FieldByName("CODIGO_BANCO").AsInteger() == 41
               ? Zeros_Esquerda(Texto(parametro, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), 3)
               : "045";
  }
  if (Em(modalidade, {"30", "31"})) return "040";
  if (Em(modalidade, {"11", "16", "17", "18", "21", "22", "23", "24"})) return "012";
  // The item is null for a batch without items, so it is tested before it is read.
  return item != nullptr && Texto(*item, "PAGAMENTO_FGTS") == "1" ? "012" : "";
}

}  // namespace

int FatorVencimento(DateTime vencimento) {
  // The floor drops the time of day, so every hour of a due date gives the same factor.
  const int dias = static_cast<int>(std::floor(vencimento - platform::sys::EncodeDate(1997, 10, 7)));
  // The factor has four digits, so after 9999 it returns to 1000 and not to 0: day 9999 gives
  // 9999, day 10000 gives 1000, day 18999 gives 9999 and day 19000 gives 1000 again.
  return dias < 10000 ? dias : 1000 + (dias - 10000) % 9000;
}

// Escrever in this layout adds nothing to Valor_Gerado, so no amount is expected here.
void LeiauteCnab240::Preparar(Execucao& run) { run.senha.Valor_Esperado = 0; }

// Checks the row Q_Arquivo stands on. The checks are independent and none returns early, so one
// item can log several messages.
void LeiauteCnab240::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const Dataset& parametro = run.janela.Q_Parametro;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };

  if (Em(modalidade, {"01", "03", "05", "41", "43", "30", "31"}) && Vazio(item, "CODIGO_BANCO_FORNECEDOR")) {
    log("Código banco fornecedor incorreto!");
  }
  // Modality 02 needs only the agency here, but it has no entry in Modalidades(), so the later
  // check refuses it as well.
  if (modalidade == "02" && (Vazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "DIGITO_AGENCIA_FORNECEDOR"))) {
    log("Verifique a Agencia e dígito da Agência!");
  }
  if (Em(modalidade, {"01", "03", "05", "41", "43"}) &&
      (Vazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "DIGITO_AGENCIA_FORNECEDOR") ||
       Vazio(item, "CONTA_CORRENTE") || Vazio(item, "DIGITO_CONTA_CORRENTE"))) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  const std::string banco_fornecedor = Texto(item, "CODIGO_BANCO_FORNECEDOR");
  if (modalidade == "31" && banco_fornecedor == "237" && Vazio(item, "CARTEIRA")) {
    log("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  if (modalidade == "31") {
    // For bank 237 the reference is NOSSO_NUMERO, for the others the barcode's free field.
    const std::string referencia = Aparar_Espacos(Texto(item, banco_fornecedor != "237" ? "CAMPO_LIVRE" : "NOSSO_NUMERO"));
    // The length is counted in characters after trimming: "1234" is refused and "12345" passes.
    if (platform::sys::CharLength(referencia) <= 4 || Vazio(item, "DIGITO_CODIGO_BARRA") || Vazio(item, "CODIGO_INDICE")) {
      log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    }
    if (Vazio(item, "FATOR_VENCIMENTO")) {
      log("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
  }
  if (Texto(item, "TIPO") == "D" && modalidade == "01" && Em(Texto(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
    // The number is cut to ten characters before the separators go, and only the first hyphen and
    // the first slash are removed: "12345-6/78" becomes "12345678".
    std::string numero = Texto(item, "NUMERO_TITULO").substr(0, 10);
    if (const auto traco = numero.find('-'); traco != std::string::npos) numero.erase(traco, 1);
    if (const auto barra = numero.find('/'); barra != std::string::npos) numero.erase(barra, 1);
    try {
      // The result is dropped; the conversion runs only for the exception it throws when the text
      // is not a number.
      platform::sys::StrToFloat(numero);
    } catch (const platform::ConversionError&) {
      log("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
  }
  // These are settings of the bank, not of the item, so a missing one is logged again for every
  // item checked.
  if (Vazio(parametro, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || Vazio(parametro, "DENSIDADE_GRAVACAO_PAGFOR")) {
    log("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no "
        "Cadastro do Banco " + Texto(parametro, "CODIGO_BANCO"));
  }
  // Items the file could not carry: refused here rather than dropped or counted unwritten.
  if (!modalidade.empty() && !ModalidadeComDetalhe(modalidade)) {
    log("A modalidade de pagamento " + modalidade + " não tem registro de detalhe no arquivo CNAB240!");
  }
  if (!modalidade.empty() && Vazio(item, "FINALIDADE_DOC")) {
    log("A finalidade do pagamento (tipo de serviço) não está preenchida!");
  }
  if (modalidade == "18" && Valor(item, "VALOR_RECEITA_BRUTA_ACUMULADA") == 0) {
    log("O valor da receita bruta acumulada do DARF Simples não pode ser zero!");
  }
}

// Writes the file header, then for each batch its header, details and trailer, and last the file
// trailer. Records are rendered from the context and from the rows the queries stand on, so every
// counter, amount and row position must be set before the record that prints it.
void LeiauteCnab240::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  cnab240::Contexto contexto(janela);
  // The clock is read once, and today's date comes from that same instant, so a run that crosses
  // midnight keeps one date.
  contexto.agora = platform::sys::Now();
  const DateTime hoje = platform::sys::DateOf(contexto.agora);
  const DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  // Each batch's items, from the one reading of the items: those whose modality is the
  // batch's and whose service is the batch's (null when the batch's is blank), in order.
  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  // The batch's items are held by reference, so the empty case needs a list that outlives the
  // lookup.
  static const std::vector<int> kNenhum;

  platform::db::Query& lote = janela.Q_Lote;
  // Closed and opened again so that the query runs with this payment's number.
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  // Starts at 1 to count the batch trailer in advance; the batch header and each detail add one.
  // Two transfers, with segments A and B each, give 1 + 1 + 4 = 6.
  contexto.qtde_registros_lote = 1;
  bool primeiro = true;
  for (lote.First(); !lote.Eof(); lote.Next()) {
    if (primeiro) {
      escrever(HeaderArquivo());
      run.Controle();
      primeiro = false;
    }
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    const auto achado = grupos.find(chave);
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;

    // The batch header is rendered before the item loop, so the query is put on the batch's first
    // item now. Without items it stays where it was, which is why VersaoLote then gets a null
    // item.
    if (!itens.empty()) item.SetRecNo(itens.front());
    contexto.versao_lote = VersaoLote(lote, janela.Q_Parametro, itens.empty() ? nullptr : &item);
    escrever(HeaderLote());
    contexto.qtde_registros_lote += 1;
    run.Controle();

    const auto modalidade_com_detalhe = Modalidades().find(modalidade);
    // Detail numbers restart in each batch and run on through its items: two transfers number
    // their segments 1 to 4.
    contexto.numero_lote_registro = 0;
    for (const int registro : itens) {
      // The list holds record numbers of the query, and the calls below read whichever row it
      // stands on.
      item.SetRecNo(registro);
      contexto.numero_lote_registro += 1;
      // TIPO "D" with item 1234 gives "D1234", padded with blanks to 20 characters.
      contexto.seu_numero = Espacos_Direita(Aparar_Espacos(Texto(item, "TIPO") + Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO")), 20);
      contexto.acrescimos = Acrescimos(item);
      contexto.deducoes = Deducoes(item, data_pagamento, hoje);
      // The second record takes its own detail number and counts itself, because the lines at the
      // end of the loop count one record per item.
      auto segundo = [&](const Record& registro) {
        contexto.numero_lote_registro += 1;
        run.Detalhe();
        contexto.qtde_registros_lote += 1;
        escrever(registro);
      };
      if (modalidade_com_detalhe != Modalidades().end()) {
        const DetalhesDaModalidade& detalhes = modalidade_com_detalhe->second;
        // Must come before the first segment is rendered, which prints it; the other families do
        // not need the boleto's columns.
        if (detalhes.familia == Familia::kBoleto) contexto.codigo_barras = CodigoBarras(item);
        escrever(detalhes.primeiro());
        // Segment W follows O only when PAGAMENTO_FGTS is "1"; credits and boletos get their
        // second segment without a condition.
        const bool tem_segundo = detalhes.segundo != nullptr &&
                                 (detalhes.familia != Familia::kConcessionaria || Texto(item, "PAGAMENTO_FGTS") == "1");
        if (tem_segundo) segundo(detalhes.segundo());
      }
      run.Detalhe();
      contexto.qtde_registros_lote += 1;
      // Added once per item, however many records it has, and without the additions and
      // deductions.
      contexto.valor_lote += EmCentavos(Valor(item, "VALOR_BRUTO"));
    }

    escrever(TrailerLote());
    run.Controle();
    // Reset only after the trailer has printed both figures, ready for the next batch.
    contexto.qtde_registros_lote = 1;
    contexto.valor_lote = Centavos{};
  }
  // Counted before it is written, so that the total read on the next line includes the file
  // trailer itself.
  run.Controle();
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(TrailerArquivo());
}

std::vector<const Record*> LeiauteCnab240::Registros() const { return cnab240::TodosOsRegistros(); }

std::vector<std::string> LeiauteCnab240::ColunasLidas() const {
  // A column newly read by the checks or by the calculations above belongs in the matching group.
  return {// the checks
          "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
          "DIGITO_CONTA_CORRENTE", "CARTEIRA", "CAMPO_LIVRE", "NOSSO_NUMERO", "DIGITO_CODIGO_BARRA", "CODIGO_INDICE",
          "FATOR_VENCIMENTO", "TIPO_DOCUMENTO", "NUMERO_TITULO", "FINALIDADE_DOC", "VALOR_RECEITA_BRUTA_ACUMULADA",
          // the batches, the reference, the additions and deductions, the barcode
          "SEQUENCIAL_ITEM_PAGAMENTO", "PAGAMENTO_FGTS", "DESPESAS", "TAXA_BOLETO", "VALOR_MORA", "MULTA", "ABATIMENTO",
          "DATA_DESCONTO1", "TIPO_DESCONTO", "DESCONTO", "DATA_VENCIMENTO_ORIGINAL", "DESCONTO_DIARIO",
          "VALOR_DOCUMENTO"};
}

namespace cnab240 {

// These three functions give code outside this source the same calculations Escrever uses, since
// the originals are local to it.
Centavos AcrescimosDoItem(const Dataset& item) { return Acrescimos(item); }

Centavos DeducoesDoItem(const Dataset& item, DateTime pagamento, DateTime hoje) {
  return Deducoes(item, pagamento, hoje);
}

std::string CodigoBarrasDoBoleto(const Dataset& item, const char* coluna_vencimento) {
  // The due-date column has an effect only for a boleto without a document value; otherwise the
  // stored factor is used.
  return CodigoBarras(item, coluna_vencimento);
}

}  // namespace cnab240

namespace {
// Registers the layout under "cnab240" when the program loads; each call of the lambda makes a new
// object.
const bool kRegistrado = RegistrarLeiaute("cnab240", [] { return std::make_unique<LeiauteCnab240>(); });
}  // namespace

}  // namespace kelto::remessa
