/*
 * Builds bank-specific CNAB240 records out of the FEBRABAN ones and writes a whole payment file
 * from a variant's declarations. The table functions run once, when a layout is declared; their
 * sources read the datasets only when a record is rendered. VerificarDetalhe looks at one item at
 * a time, on the current row of Q_Arquivo, and logs what would keep it out of the file.
 * EscreverCnab240 then groups the items, walks the Q_Lote rows and keeps one Contexto up to date,
 * which the records read as they are rendered. Values therefore have to be set in that Contexto
 * before the record that carries them is written.
 */
#include "plugin/remittance/cnab240_variantes.h"

#include <algorithm>
#include <optional>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/cnab240_calculos.h"

namespace kelto::remessa::cnab240 {
namespace {

using platform::db::Dataset;

constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }

// Interest and charges of a tax: VALOR_MORA + VALOR_OUTRAS_ENTIDADES, in cents.
Source JurosEEncargos() {
  // Each column is turned into cents before the sum, so the addition is between whole numbers:
  // 10.25 and 3.10 give 1025 + 310 = 1335. The list after the lambda names the item columns it
  // reads, which cannot be told from the lambda itself; keep the two in step.
  return Computed([](const RecordContext& c) {
    const Dataset& item = c.DataSet(Origin::kItem);
    return RunValue(EmCentavos(item.FieldByName("VALOR_MORA").AsFloat()) +
                    EmCentavos(item.FieldByName("VALOR_OUTRAS_ENTIDADES").AsFloat()));
  }, {"VALOR_MORA", "VALOR_OUTRAS_ENTIDADES"});
}

// The column with every character but 0-9, A-Z and a-z removed (an accented letter goes).
Source LetrasEDigitos(std::string coluna) {
  // The name is copied before the capture below moves `coluna` away. Building the list inside the
  // call would depend on the order in which the arguments are evaluated, which C++ leaves open.
  std::vector<std::string> colunas = {coluna};
  return Computed([coluna = std::move(coluna)](const RecordContext& c) {
    std::string texto = c.DataSet(Origin::kItem).FieldByName(coluna).AsString();
    texto.erase(std::remove_if(texto.begin(), texto.end(),
                               [](char ch) {
                                 // Plain ranges rather than isalnum, which depends on the locale
                                 // and is undefined for a negative char. Every byte of a UTF-8
                                 // accented letter falls outside the ranges, so the whole letter
                                 // goes: "12.345/AB-90" becomes "12345AB90".
                                 return !((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
                               }),
                texto.end());
    return Variant(texto);
  }, std::move(colunas));
}

}  // namespace

// A base field is kept or dropped whole, never trimmed. The differences all go in, including one
// that overlaps nothing in `base`, and the record keeps the width of `base`.
Record Variante(const Record& base, std::string nome, std::vector<Field> diferencas) {
  std::vector<Field> campos;
  for (const Field& campo : base.fields) {
    const int fim = campo.pos + campo.width;
    const bool coberto = std::any_of(diferencas.begin(), diferencas.end(), [&](const Field& d) {
      // Both fields are half-open ranges, so neighbours do not overlap. For a base field at 10 of
      // width 5, `fim` is 15: a difference at 15 leaves it in, one at 14 removes it, and columns
      // 10-13 then need a difference of their own.
      return d.pos < fim && campo.pos < d.pos + d.width;
    });
    if (!coberto) campos.push_back(campo);
  }
  campos.insert(campos.end(), diferencas.begin(), diferencas.end());
  // The differences were appended at the end, whatever their columns, so the order has to be
  // restored here. Two differences at the same column would keep the order they were declared in.
  std::stable_sort(campos.begin(), campos.end(), [](const Field& a, const Field& b) { return a.pos < b.pos; });
  return Record{std::move(nome), base.width, std::move(campos)};
}

// The eleven fields are contiguous and add up to 120 columns, so Variante drops each base field
// that touches 111-230. Changing one width means moving every position after it. The monetary
// update has no column behind it and goes out as 15 zeros.
std::vector<Field> BlocoDarj(Fill receita) {
  return {
    // pos width fill source                                                        name in the layout
    { 111,  6, receita, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita do tributo"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                               "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Item("ID_CONTRIBUINTE").Digits().First(14),                       "Identificacao do contribuinte"},
    { 133,  8, Z, Item("INSCRICAO_ESTADUAL_TRIBUTO").Digits().NoAccents().First(8), "Inscricao estadual"},
    { 141, 16, Z, Item("NUMERO_TITULO").Digits().NoAccents().First(16),             "Documento de origem"},
    { 157, 15, Z, Item("VALOR_BRUTO").Amount(15),                                   "Valor principal"},
    { 172, 15, Z, Literal("0"),                                                     "Atualizacao monetaria"},
    { 187, 15, Z, Item("VALOR_MORA").Amount(15),                                    "Valor da mora"},
    { 202, 15, Z, Item("MULTA").Amount(15),                                         "Valor da multa"},
    { 217,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),             "Data de vencimento"},
    { 225,  6, Z, Item("EXERCICIO").First(6),                                       "Periodo de parcelamento"},
  };
}

// Same span as BlocoDarj but another cut: the due date comes before the registration, which has 12
// columns instead of 8, and interest and fine have 14 instead of 15. The tax identification is the
// modality of the batch row, not of the item, and the interest is the sum made by JurosEEncargos.
std::vector<Field> BlocoGare(Fill receita) {
  return {
    { 111,  6, receita, Item("CODIGO_RECEITA_TRIBUTO").First(6),                     "Codigo da receita do tributo"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                                "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Item("ID_CONTRIBUINTE").Digits().First(14),                        "Identificacao do contribuinte"},
    { 133,  2, Z, Lote("MODALIDADE_PAGAMENTO").First(2),                             "Codigo de identificacao do tributo"},
    { 135,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),              "Data de vencimento"},
    { 143, 12, Z, Item("INSCRICAO_ESTADUAL_TRIBUTO").Digits().NoAccents().First(12), "Inscricao estadual / codigo do municipio"},
    { 155, 13, Z, Item("CODIGO_DIVIDA_ATIVA").Digits().NoAccents().First(13),        "Divida ativa / numero da etiqueta"},
    { 168,  6, Z, Item("EXERCICIO").First(6),                                        "Periodo de referencia"},
    { 174, 13, Z, Item("NUMERO_PARCELA_NOTIFICACAO").Digits().NoAccents().First(13), "Numero da parcela / notificacao"},
    { 187, 15, Z, Item("VALOR_BRUTO").Amount(15),                                    "Valor da receita"},
    { 202, 14, Z, JurosEEncargos().Cents(14),                                       "Valor dos juros / encargos"},
    { 216, 14, Z, Item("MULTA").Amount(14),                                          "Valor da multa"},
    { 230,  1, B, Blank(),                                                           "Uso exclusivo FEBRABAN"},
  };
}

// The contributor number keeps its letters and is filled with blanks, where the tax blocks keep
// digits only and fill with zeros. Only the seal and its digit are zero-filled here.
std::vector<Field> FgtsComContribuinte() {
  return {
    { 179,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                          "Codigo da receita"},
    { 185,  2, B, Item("TIPO_CONTRIBUINTE").First(2),                               "Tipo de inscricao do contribuinte"},
    { 187, 14, B, LetrasEDigitos("ID_CONTRIBUINTE").First(14),                      "CNPJ / CEI do contribuinte"},
    { 201, 16, B, Item("ID_FGTS").First(16),                                        "Identificador do FGTS"},
    { 217,  9, Z, Item("NUMERO_LACRE_CONECT_SOCIAL").First(9),                      "Lacre do conectividade social"},
    { 226,  2, Z, Item("DIGITO_LACRE_CONECT_SOCIAL").First(2),                      "Digito do lacre"},
    { 228,  1, B, Blank(),                                                          "Uso exclusivo FEBRABAN"},
  };
}

void VerificarDetalhe(Execucao& run, const VarianteCnab240& variante, std::string_view arquivo) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  if (modalidade.empty()) return;  // the run's own check reports it
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  // A refusal does not end the checks: the ones below still run, so one item can log several
  // messages in a single pass.
  if (variante.modalidades.count(modalidade) == 0) {
    log("A modalidade de pagamento " + modalidade + " não tem registro de detalhe no arquivo " + std::string(arquivo) +
        "!");
  }
  if (Vazio(item, "FINALIDADE_DOC")) log("A finalidade do pagamento (tipo de serviço) não está preenchida!");
  if (modalidade == "18" && item.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0) {
    log("O valor da receita bruta acumulada do DARF Simples não pode ser zero!");
  }
}

void EscreverCnab240(Execucao& run, const VarianteCnab240& variante) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  Contexto contexto(janela);
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  // The keys follow the order of these two columns, modality then purpose; `chave` below is built
  // in the same order and would find nothing if they differed. Each group holds record numbers of
  // Q_Arquivo, which SetRecNo takes.
  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  // A lasting empty list, so that `itens` can be a reference in both cases without copying a
  // group.
  static const std::vector<int> kNenhum;

  platform::db::Query& lote = janela.Q_Lote;
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  // Fetched once and read again after each SetRecNo, when they give the values of the row just
  // reached.
  const platform::db::Field& campo_fgts = item.FieldByName("PAGAMENTO_FGTS");
  const platform::db::Field& campo_valor = item.FieldByName("VALOR_BRUTO");
  bool primeiro = true;
  for (lote.First(); !lote.Eof(); lote.Next()) {
    if (primeiro) {
      escrever(*variante.header_arquivo);
      run.Controle();
      primeiro = false;
    }
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    // A purpose of spaces only is looked up as no purpose; any other is used as read, with its
    // spaces.
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    const auto achado = grupos.find(chave);
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;

    // Set before the batch header is rendered, since that is the record that carries it.
    contexto.versao_lote = variante.versao_lote(modalidade);
    contexto.qtde_registros_lote = 1;  // stands for the batch's trailer
    contexto.valor_lote = Centavos{};
    escrever(*variante.header_lote);
    // With the 1 for the trailer, the count is complete when the trailer is rendered: two items of
    // two records each give 1 + 1 + 4 = 6.
    contexto.qtde_registros_lote += 1;
    run.Controle();

    const auto detalhe = variante.modalidades.find(modalidade);
    contexto.numero_lote_registro = 0;
    for (const int registro : itens) {
      // Everything below reads the current row of Q_Arquivo, so the move comes first, then the run
      // values, then the records.
      item.SetRecNo(registro);
      contexto.seu_numero = variante.seu_numero(item);
      contexto.acrescimos = AcrescimosDoItem(item);
      contexto.deducoes = DeducoesDoItem(item, data_pagamento, hoje);
      // The checks refuse an item of a modality without records: none reaches here.
      if (detalhe == variante.modalidades.end()) continue;
      const DetalheDaModalidade& d = detalhe->second;
      // Assigned for every item, empty when the modality has no barcode, so that the barcode of an
      // earlier boleto never reaches another batch.
      contexto.codigo_barras = d.vencimento_do_codigo_barras != nullptr
                                   ? CodigoBarrasDoBoleto(item, d.vencimento_do_codigo_barras)
                                   : std::string();
      auto detalhe_do_item = [&](const Record& r) {
        // Raised before rendering because the record carries its own number; the first of a batch
        // is 1. The counters below follow the write.
        contexto.numero_lote_registro += 1;
        escrever(r);
        run.Detalhe();
        contexto.qtde_registros_lote += 1;
      };
      for (const Record* r : d.registros) detalhe_do_item(*r);
      if (d.fgts != nullptr && campo_fgts.AsString() == "1") detalhe_do_item(*d.fgts);
      // Added once per item, however many records it took.
      contexto.valor_lote += EmCentavos(campo_valor.AsFloat());
    }

    escrever(variante.trailer_lote(modalidade));
    run.Controle();
  }
  // The file trailer is counted before it is written, unlike the other records, because the total
  // it carries includes itself.
  run.Controle();
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(*variante.trailer_arquivo);
}

// Some names also appear in the tax blocks (VALOR_MORA, MULTA). They stay here because a variant
// without those blocks still needs them for the additions and deductions.
std::vector<std::string> ColunasDoEscritor() {
  return {"FINALIDADE_DOC", "SEQUENCIAL_ITEM_PAGAMENTO", "PAGAMENTO_FGTS", "VALOR_RECEITA_BRUTA_ACUMULADA",
          // additions, deductions and the barcode
          "DESPESAS", "TAXA_BOLETO", "VALOR_MORA", "MULTA", "ABATIMENTO", "DATA_DESCONTO1", "TIPO_DESCONTO", "DESCONTO",
          "DATA_VENCIMENTO_ORIGINAL", "DESCONTO_DIARIO", "VALOR_DOCUMENTO", "CODIGO_BANCO_FORNECEDOR",
          "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "CAMPO_LIVRE", "DATA_VENCIMENTO_SEM_FORMATO"};
}

}  // namespace kelto::remessa::cnab240
