// The decisions of Itau's payment layout: its item checks, the batches, the records each
// modality writes, the batch trailer that follows each kind of batch, and the counting the
// file check relies on.
#include "plugin/remittance/itau.h"

#include <map>
#include <optional>

#include "platform/sys/clock.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/itau_registros.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/valores_item.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;
using platform::sys::DateTime;

bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// A column holding nothing but spaces counts as empty, the same as one with no text.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }

// The records each modality writes for an item, and the batch trailer that follows.
enum class Familia {
  kCredito,  // A, B
  kPix,      // A, B, J (PIX), J-52 (PIX)
  kBoleto,   // J, J-52, B
  kConta,    // O
  kTributo,  // N, B of taxes
};

// One table serves both sides: VerificarItem refuses a code that is absent here, and Escrever uses
// the family found here to choose the records. Codes match as exact text, so "1" is not "01". The
// map is static, so the reference and its iterators stay valid between calls.
const std::map<std::string, Familia, std::less<>>& Modalidades() {
  static const std::map<std::string, Familia, std::less<>> modalidades = {
      {"01", Familia::kCredito}, {"02", Familia::kCredito}, {"03", Familia::kCredito}, {"05", Familia::kCredito},
      {"06", Familia::kCredito}, {"07", Familia::kCredito}, {"10", Familia::kCredito}, {"41", Familia::kCredito},
      {"43", Familia::kCredito}, {"60", Familia::kCredito}, {"45", Familia::kCredito}, {"47", Familia::kPix},
      {"30", Familia::kBoleto},  {"31", Familia::kBoleto},  {"13", Familia::kConta},   {"19", Familia::kConta},
      {"28", Familia::kConta},   {"17", Familia::kTributo}, {"16", Familia::kTributo}, {"18", Familia::kTributo},
      {"22", Familia::kTributo}, {"25", Familia::kTributo}, {"27", Familia::kTributo},
  };
  return modalidades;
}

}  // namespace

bool ModalidadeItau(const std::string& modalidade) { return Modalidades().count(modalidade) != 0; }

// Takes the expected total from the first row alone, or zero when there are no rows. Escrever
// builds the matching figure, Valor_Gerado, item by item as it writes.
void LeiauteItau::Preparar(Execucao& run) {
  run.janela.Q_Arquivo.First();
  run.senha.Valor_Esperado = run.janela.Q_Arquivo.IsEmpty() ? 0 : run.janela.Q_Arquivo.FieldByName("VALOR_TOTAL").AsFloat();
}

// Checks the row Q_Arquivo stands on and does not move it. The checks are independent, so one item
// can log several messages.
void LeiauteItau::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };

  // These fields are demanded only of rows of TIPO "D"; the checks further down run for every type
  // of row.
  if (Texto(item, "TIPO") == "D") {
    if (modalidade.empty()) log("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    if (Vazio(item, "FINALIDADE_DOC")) log("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (Em(modalidade, {"13", "19", "28"}) && Vazio(item, "LINHA_DIGITAVEL_BOLETO")) {
      log("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    }
  }
  // Items the file could not carry, or could carry only as a line of the wrong length or a
  // division by zero: refused here rather than dropped, cut or written wrong.
  if (!modalidade.empty() && !ModalidadeItau(modalidade)) {
    // An empty code does not reach this message; for "D" rows it has its own message above.
    log("A modalidade de pagamento " + modalidade + " não tem registro de detalhe no arquivo Itaú!");
  }
  if (modalidade == "18" && item.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0) {
    log("O valor da receita bruta acumulada do DARF Simples não pode ser zero!");
  }
  // The limit is inclusive and counted in characters, not bytes: a CAMPO_LIVRE of 25 passes and
  // one of 26 is refused.
  if (Em(modalidade, {"30", "31"}) &&
      (Vazio(item, "DIGITO_CODIGO_BARRA") || platform::sys::CharLength(Texto(item, "CAMPO_LIVRE")) > 25)) {
    log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
  }
  if (modalidade == "47" && (platform::sys::CharLength(Texto(item, "PIX_QRCODE")) > 77 ||
                             platform::sys::CharLength(Texto(item, "CHAVE_PIX")) > 32)) {
    log("O QR Code do PIX não pode passar de 77 caracteres, nem a chave de 32!");
  }
}

void LeiauteItau::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  itau::Contexto contexto(janela);
  contexto.agora = platform::sys::Now();
  const DateTime hoje = platform::sys::DateOf(contexto.agora);
  const DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  // The order of these columns must match the order of the parts in chave below, or the lookup
  // finds no items.
  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  static const std::vector<int> kNenhum;

  platform::db::Query& lote = janela.Q_Lote;
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  // The count starts at 1 to stand for the batch trailer, which must carry a total that includes
  // itself. With one credit item it goes 1, 2 after the header, 3 at record B and 4 after the
  // item: header, A, B, trailer.
  contexto.qtde_registros_lote = 1;
  // The batch trailer follows the kind of the last detail written, also across batches.
  const Record* trailer = &itau::TrailerLote();
  bool primeiro = true;
  for (lote.First(); !lote.Eof(); lote.Next()) {
    if (primeiro) {
      escrever(itau::HeaderArquivo());
      run.Controle();
      primeiro = false;
    }
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    // A blank purpose is looked up as nullopt, so an empty text and one of spaces reach the same
    // group. A filled one is used untrimmed.
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    const auto achado = grupos.find(chave);
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;

    escrever(itau::HeaderLote());
    contexto.qtde_registros_lote += 1;
    run.Controle();
    // These three sums belong to one batch and start from zero here; valor_lote is cleared after
    // the trailer instead.
    contexto.acrescimos_lote = Centavos{};
    contexto.descontos_ipva_lote = Centavos{};
    contexto.principal_lote = Centavos{};

    const auto familia = Modalidades().find(modalidade);
    contexto.numero_lote_registro = 0;
    for (const int registro : itens) {
      item.SetRecNo(registro);
      // This numbers the item's first record, and detalhe advances the number for the later ones.
      // Two credit items in a batch give A 1, B 2, A 3, B 4.
      contexto.numero_lote_registro += 1;
      // A transfer's number is marked "T": transfers and payment items are numbered apart, and
      // the return must not take a transfer's line for the payment item of the same number.
      const std::string marca = Texto(item, "TIPO") == "T" ? "T" : "";
      contexto.referencia = Espacos_Direita(marca + Aparar_Espacos(Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO")), 20);
      const ValoresItem valores = CalcularValoresItem(item, data_pagamento, hoje, true);
      contexto.acrescimos = valores.acrescimos;
      contexto.deducoes = valores.deducoes;
      const Centavos bruto = EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
      // Works back from the gross amount to the value before additions and deductions, in whole
      // cents: 10500 gross with 700 of additions and 200 of deductions gives 10000.
      contexto.valor_face = Centavos{bruto.valor - valores.acrescimos.valor + valores.deducoes.valor};

      bool primeiro_registro = true;
      // Counts one step late: each call after the first counts the record before it, and the
      // item's last record is counted after the switch. The counters move before escrever because
      // the record is rendered from contexto at that moment.
      auto detalhe = [&](const Record& r) {
        if (!primeiro_registro) {
          contexto.numero_lote_registro += 1;
          run.Detalhe();
          contexto.qtde_registros_lote += 1;
        }
        primeiro_registro = false;
        escrever(r);
      };
      // Called once per item, after its first record, so an item that spans several records adds
      // its gross amount only once.
      auto pago = [&] { run.senha.Valor_Gerado += static_cast<double>(bruto.valor) / 100; };
      if (familia != Modalidades().end()) {
        switch (familia->second) {
          case Familia::kCredito:
            detalhe(itau::SegmentoA());
            pago();
            detalhe(itau::SegmentoB());
            trailer = &itau::TrailerLote();
            break;
          case Familia::kPix:
            detalhe(itau::SegmentoA());
            pago();
            detalhe(itau::SegmentoB());
            detalhe(itau::SegmentoJ());
            detalhe(itau::SegmentoJ52Pix());
            trailer = &itau::TrailerLote();
            break;
          case Familia::kBoleto:
            detalhe(itau::SegmentoJ());
            pago();
            detalhe(itau::SegmentoJ52());
            detalhe(itau::SegmentoB());
            trailer = &itau::TrailerLote();
            break;
          case Familia::kConta:
            detalhe(itau::SegmentoO());
            pago();
            trailer = &itau::TrailerLoteO();
            break;
          case Familia::kTributo:
            detalhe(itau::SegmentoN(modalidade));
            pago();
            contexto.acrescimos_lote += valores.acrescimos;
            // Deductions of other taxes are not summed here; they show only through valor_face,
            // which goes into principal_lote.
            if (modalidade == "25" || modalidade == "27") contexto.descontos_ipva_lote += valores.deducoes;
            contexto.principal_lote += contexto.valor_face;
            detalhe(itau::SegmentoBTributos());
            trailer = &itau::TrailerLoteN();
            break;
        }
        // Only what is written is summed: an item without records (refused by the checks)
        // would otherwise make the trailers disagree with the file.
        run.Detalhe();
        contexto.qtde_registros_lote += 1;
        contexto.valor_lote += bruto;
      }
    }

    // Must be rendered before the resets below, while contexto still holds this batch's count and
    // amount.
    escrever(*trailer);
    run.Controle();
    contexto.qtde_registros_lote = 1;
    contexto.valor_lote = Centavos{};
  }
  // Here the count comes before the write, unlike the other control records, so that the total
  // read next already takes in the file trailer that carries it.
  run.Controle();
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(itau::TrailerArquivo());
}

std::vector<const Record*> LeiauteItau::Registros() const { return itau::TodosOsRegistros(); }

std::vector<std::string> LeiauteItau::ColunasLidas() const {
  std::vector<std::string> colunas = {"FINALIDADE_DOC", "LINHA_DIGITAVEL_BOLETO", "VALOR_RECEITA_BRUTA_ACUMULADA",
                                      "DIGITO_CODIGO_BARRA", "CAMPO_LIVRE",
                                      "PIX_QRCODE",     "CHAVE_PIX",              "SEQUENCIAL_ITEM_PAGAMENTO",
                                      "VALOR_TOTAL"};
  // The columns CalcularValoresItem needs come from its own list, so a change there needs no edit
  // here.
  for (const std::string& coluna : ColunasValoresItem()) colunas.push_back(coluna);
  return colunas;
}

namespace {
// The constant exists for its initializer, which registers the layout under "itau" during static
// initialization, with a factory that makes a new object on each call.
const bool kRegistrado = RegistrarLeiaute("itau", [] { return std::make_unique<LeiauteItau>(); });
}  // namespace

}  // namespace kelto::remessa
