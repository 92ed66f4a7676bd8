// The decisions of HSBC's payment layout: its item checks, the batches, the records of each
// item and the counting the file check relies on. Every record carries its own number in
// the batch, as the bank's batch trailer counts them.
#include "plugin/remittance/hsbc.h"

#include <optional>

#include "platform/sys/clock.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/hsbc_registros.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/valores_item.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;

// Compares whole strings with no trimming, so callers pass values already trimmed: "01 " would not
// match "01".
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }
// True only when the column has no character at all; a value of spaces counts as filled, unlike in
// Vazio.
bool TextoVazio(const Dataset& d, const char* coluna) { return Texto(d, coluna).empty(); }

}  // namespace

void LeiauteHsbc::Preparar(Execucao& run) {
  run.janela.Q_Arquivo.First();
  // An empty item set expects 0. Escrever adds up the counterpart, Valor_Gerado, item by item.
  run.senha.Valor_Esperado = run.janela.Q_Arquivo.IsEmpty() ? 0 : run.janela.Q_Arquivo.FieldByName("VALOR_TOTAL").AsFloat();
}

// Works on the current row of Q_Arquivo and never moves it. The checks are independent: none
// returns early, so an item with several problems logs one message for each.
void LeiauteHsbc::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  const std::string banco = Aparar_Espacos(Texto(item, "CODIGO_BANCO_FORNECEDOR"));

  if (Em(modalidade, {"01", "02", "03", "05", "07", "30", "31", "34"}) && banco.empty()) {
    log("Código banco fornecedor incorreto!");
  }
  // 399 is this layout's own bank. For these modalities the account is demanded only when the
  // payee banks there too; modality 03 below demands it whatever the bank.
  if (Em(modalidade, {"01", "30", "31"}) && banco == "399" &&
      (TextoVazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "CONTA_CORRENTE") ||
       TextoVazio(item, "DIGITO_CONTA_CORRENTE"))) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  if (modalidade == "02" && Vazio(item, "CODIGO_AGENCIA_FORNECEDOR")) log("Verifique a Agencia e dígito da Agência!");
  if (modalidade == "03" && (Vazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "CONTA_CORRENTE") ||
                             TextoVazio(item, "DIGITO_CONTA_CORRENTE"))) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  if (Em(modalidade, {"30", "31"}) && banco == "399" && Vazio(item, "CARTEIRA")) {
    log("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
  }
  // Purpose 50 is the exception: such an item passes without NOSSO_NUMERO.
  if (modalidade == "03" && banco == "399" && Aparar_Espacos(Texto(item, "FINALIDADE_DOC")) != "50" &&
      Vazio(item, "NOSSO_NUMERO")) {
    log("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  // A barcode without its check digit, or with a free field over its 25 characters, is a
  // boleto the bank cannot pay and a record of the wrong length: refused here.
  if (Em(modalidade, {"30", "31"}) &&
      (Vazio(item, "DIGITO_CODIGO_BARRA") || platform::sys::CharLength(Texto(item, "CAMPO_LIVRE")) > 25)) {
    // The length is counted in characters, not bytes, so an accented letter takes one place of the
    // 25. That is the width of the free field in record J, which is written without a cut.
    log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
  }
}

// Writes the file in one pass over Q_Lote. The context carries the running counts and sums from
// record to record, so each is updated at a fixed point around the write that uses it. Q_Lote has
// to stay open after the loop, because the file trailer still reads QTDE_LOTES from it.
void LeiauteHsbc::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  hsbc::Contexto contexto(janela);
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  static const std::vector<int> kNenhum;

  escrever(hsbc::HeaderArquivo());
  run.Controle();
  // Stands for the batch trailer, which is then already counted when it is rendered. A batch of
  // three boletos reaches 1 + 1 + 3 = 5.
  contexto.qtde_registros_lote = 1;

  platform::db::Query& lote = janela.Q_Lote;
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  for (lote.First(); !lote.Eof(); lote.Next()) {
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    // A batch row with no matching items still gets its header and trailer, with `itens` empty.
    const auto achado = grupos.find(chave);
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;

    escrever(hsbc::HeaderLote());
    run.Controle();
    contexto.qtde_registros_lote += 1;

    contexto.numero_lote_registro = 0;
    const bool boletos = modalidade == "30" || modalidade == "31";
    for (const int registro : itens) {
      item.SetRecNo(registro);
      // Depends on the row set just above. The records read the additions and deductions from the
      // context, so both are stored before the first `detalhe` call.
      const ValoresItem valores = CalcularValoresItem(item, data_pagamento, hoje, false);
      contexto.acrescimos = valores.acrescimos;
      contexto.deducoes = valores.deducoes;
      auto detalhe = [&](const Record& r) {
        // The number goes up before the write, since the record carries it; an item of modality 34
        // that opens its batch gets 1, 2 and 3 for A, B and D.
        contexto.numero_lote_registro += 1;
        escrever(r);
        run.Detalhe();
        contexto.qtde_registros_lote += 1;
      };
      const Centavos bruto = EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
      if (boletos) {
        detalhe(hsbc::RegistroJ());
      } else {
        detalhe(hsbc::RegistroA());
        detalhe(hsbc::RegistroB());
        if (Texto(item, "MODALIDADE_PAGAMENTO") == "34") detalhe(hsbc::RegistroD());
      }
      // The same cents feed both totals: 150.75 is 15075 in the batch sum and 150.75 again here.
      // Adding the amount per item, not per record, keeps A, B and D from counting it three times.
      run.senha.Valor_Gerado += static_cast<double>(bruto.valor) / 100;
      contexto.valor_lote += bruto;
    }

    escrever(hsbc::TrailerLote());
    run.Controle();
    // Reset only after the trailer has used both values, ready for the next batch.
    contexto.qtde_registros_lote = 1;
    contexto.valor_lote = Centavos{};
  }
  // Counted ahead of its own write, so that the total in the file trailer includes the trailer
  // itself.
  run.Controle();
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(hsbc::TrailerArquivo());
}

std::vector<const Record*> LeiauteHsbc::Registros() const { return hsbc::TodosOsRegistros(); }

std::vector<std::string> LeiauteHsbc::ColunasLidas() const {
  std::vector<std::string> colunas = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
                                      "DIGITO_CONTA_CORRENTE",   "CARTEIRA",                  "FINALIDADE_DOC",
                                      "NOSSO_NUMERO",            "DIGITO_CODIGO_BARRA",       "CAMPO_LIVRE",
                                      "VALOR_TOTAL"};
  // The columns CalcularValoresItem needs, added to those the checks above read by name.
  for (const std::string& coluna : ColunasValoresItem()) colunas.push_back(coluna);
  return colunas;
}

namespace {
// The constant exists for its initializer, which registers the layout under "hsbc" at program
// start; each call of the factory makes a new object.
const bool kRegistrado = RegistrarLeiaute("hsbc", [] { return std::make_unique<LeiauteHsbc>(); });
}  // namespace

}  // namespace kelto::remessa
