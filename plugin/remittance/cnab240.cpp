// The decisions of the CNAB240 payment layout: its item checks, the grouping of items into
// batches, the detail records of each modality and the counting the file check relies on.
#include "plugin/remittance/cnab240.h"

#include <cmath>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/frame/codigo_barras.h"
#include "plugin/remittance/cnab240_registros.h"

namespace kelto::remessa {
namespace {

using platform::db::Dataset;
using platform::sys::DateTime;
using namespace cnab240;

bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }
double Valor(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

// The modalities whose items have detail records in this layout.
bool ModalidadeComDetalhe(const std::string& m) {
  return Em(m, {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"});
}

// The run values and datasets the record tables read.
class Contexto : public RecordContext {
 public:
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela_(janela) {}

  const Dataset& DataSet(Origin origin) const override {
    switch (origin) {
      case Origin::kPagamento: return janela_.Q_Pagamento;
      case Origin::kParametro: return janela_.Q_Parametro;
      case Origin::kLote: return janela_.Q_Lote;
      case Origin::kItem: return janela_.Q_Arquivo;
    }
    throw std::logic_error("unknown origin");
  }

  Variant RunValue(std::string_view name) const override {
    const auto found = valores_.find(name);
    if (found == valores_.end()) throw std::logic_error("the CNAB240 layout keeps no run value " + std::string(name));
    return found->second;
  }

  void Set(std::string_view name, Variant value) {
    if (const auto found = valores_.find(name); found != valores_.end()) {
      found->second = std::move(value);
    } else {
      valores_.emplace(name, std::move(value));
    }
  }

 private:
  const TF_Enviar_Pagamento_Banco& janela_;
  std::map<std::string, Variant, std::less<>> valores_;
};

// Additions of an item: DESPESAS + TAXA_BOLETO + VALOR_MORA + MULTA for titles, 0 for transfers.
double Acrescimos(const Dataset& item) {
  if (Texto(item, "TIPO") != "D") return 0;
  return Valor(item, "DESPESAS") + Valor(item, "TAXA_BOLETO") + Valor(item, "VALOR_MORA") + Valor(item, "MULTA");
}

// Deductions of an item: the abatement, the discount while its date has not passed the
// payment date, and the daily discount for the days left until the due date.
double Deducoes(const Dataset& item, DateTime pagamento, DateTime hoje) {
  if (Texto(item, "TIPO") != "D") return 0;
  double deducoes = Valor(item, "ABATIMENTO");
  const platform::db::Field& data_desconto = item.FieldByName("DATA_DESCONTO1");
  if (!data_desconto.IsNull() && data_desconto.AsDateTime() >= pagamento) {
    deducoes += Texto(item, "TIPO_DESCONTO") != "P" ? Valor(item, "DESCONTO")
                                                     : Valor(item, "VALOR_BRUTO") * Valor(item, "DESCONTO") / 100;
  }
  const platform::db::Field& vencimento = item.FieldByName("DATA_VENCIMENTO_ORIGINAL");
  if (!vencimento.IsNull() && vencimento.AsDateTime() >= pagamento && hoje < vencimento.AsDateTime()) {
    deducoes += Valor(item, "DESCONTO_DIARIO") * std::trunc(vencimento.AsDateTime() - hoje);
  }
  return deducoes;
}

// The 44 digits of the boleto's barcode in FEBRABAN order: bank, currency, check digit,
// due-date factor, value, free field. A boleto without a document value gets its factor
// from the original due date and its check digit recomputed.
std::string CodigoBarras(const Dataset& item) {
  const std::string campo_livre = Texto_Sem_Acentos(Texto(item, "CAMPO_LIVRE"));
  auto maiusculas = [](std::string s) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
  };
  const std::string livre = Espacos_Direita(maiusculas(campo_livre), 25);
  const std::string banco = Zeros_Esquerda(Texto(item, "CODIGO_BANCO_FORNECEDOR"), 3);
  std::string codigo;
  if (Valor(item, "VALOR_DOCUMENTO") != 0) {
    codigo = banco + "9" + Zeros_Esquerda(Texto(item, "DIGITO_CODIGO_BARRA").substr(0, 1), 1) +
             Zeros_Esquerda(Texto(item, "FATOR_VENCIMENTO"), 4) +
             platform::sys::FormatFloat("0000000000", Valor(item, "VALOR_DOCUMENTO") * 100) + livre;
  } else {
    const DateTime vencimento = item.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime();
    codigo = banco + "9" + "0" + Zeros_Esquerda(std::to_string(FatorVencimento(vencimento)), 4) +
             platform::sys::FormatFloat("0000000000", Valor(item, "VALOR_BRUTO") * 100) + livre;
    codigo[4] = static_cast<char>('0' + DigitoGeralCodigoBarras(codigo));
  }
  return Zeros_Esquerda(maiusculas(Texto_Sem_Acentos(codigo)), 44);
}

// The batch layout version for the batch header.
std::string VersaoLote(const Dataset& lote, const Dataset& parametro, const Dataset& item) {
  const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
  if (Em(modalidade, {"01", "02", "03", "05", "41", "43", "44", "45", "47"})) {
    return parametro.FieldByName("CODIGO_BANCO").AsInteger() == 41
               ? Zeros_Esquerda(Texto(parametro, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), 3)
               : "045";
  }
  if (Em(modalidade, {"30", "31"})) return "040";
  if (Em(modalidade, {"11", "16", "17", "18", "21", "22", "23", "24"})) return "012";
  return Texto(item, "PAGAMENTO_FGTS") == "1" ? "012" : "";
}

}  // namespace

int FatorVencimento(DateTime vencimento) {
  const int dias = static_cast<int>(std::floor(vencimento - platform::sys::EncodeDate(1997, 10, 7)));
  return dias < 10000 ? dias : 1000 + (dias - 10000) % 9000;
}

void LeiauteCnab240::Preparar(Execucao& run) { run.senha.Valor_Esperado = 0; }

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
    const std::string referencia = Aparar_Espacos(Texto(item, banco_fornecedor != "237" ? "CAMPO_LIVRE" : "NOSSO_NUMERO"));
    if (platform::sys::CharLength(referencia) <= 4 || Vazio(item, "DIGITO_CODIGO_BARRA") || Vazio(item, "CODIGO_INDICE")) {
      log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    }
    if (Vazio(item, "FATOR_VENCIMENTO")) {
      log("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
  }
  if (Texto(item, "TIPO") == "D" && modalidade == "01" && Em(Texto(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
    std::string numero = Texto(item, "NUMERO_TITULO").substr(0, 10);
    if (const auto traco = numero.find('-'); traco != std::string::npos) numero.erase(traco, 1);
    if (const auto barra = numero.find('/'); barra != std::string::npos) numero.erase(barra, 1);
    try {
      platform::sys::StrToFloat(numero);
    } catch (const platform::ConversionError&) {
      log("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
  }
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

void LeiauteCnab240::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  TF_Enviar_Pagamento_Banco_Senha& senha = run.senha;
  Contexto contexto(janela);
  const DateTime agora = platform::sys::Now();
  const DateTime hoje = platform::sys::DateOf(agora);
  const DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  contexto.Set(kHoje, agora);
  contexto.Set(kAgora, agora);

  run.estado.Qtde_Detalhes = 0;
  senha.Valor_Gerado = 0;
  senha.Qtde_Registros = 0;
  senha.Qtde_Controle = 0;
  double qtde_registros_lote = 1;
  double valor_lote = 0;
  auto controle = [&] {
    senha.Qtde_Controle += 1;
    senha.Qtde_Registros += 1;
  };
  auto detalhe = [&] {
    run.estado.Qtde_Detalhes += 1;
    qtde_registros_lote += 1;
    senha.Qtde_Registros += 1;
  };
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  platform::db::Query& lote = janela.Q_Lote;
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  bool primeiro = true;
  for (lote.First(); !lote.Eof(); lote.Next()) {
    if (primeiro) {
      escrever(HeaderArquivo());
      controle();
      primeiro = false;
    }
    contexto.Set(kVersaoLote, VersaoLote(lote, janela.Q_Parametro, janela.Q_Arquivo));
    escrever(HeaderLote());
    qtde_registros_lote += 1;
    controle();

    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    platform::db::Query& item = janela.Q_Arquivo;
    if (!Aparar_Espacos(finalidade).empty()) {
      run.PrepararItens({"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ", "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "});
      item.ParamByName("FINALIDADE_DOC").AsString(finalidade);
    } else {
      run.PrepararItens({"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ", "  AND V.FINALIDADE_DOC is null "});
    }
    item.ParamByName("MODALIDADE_PAGAMENTO").AsString(modalidade);
    item.Open();

    double numero_lote_registro = 0;
    for (item.First(); !item.Eof(); item.Next()) {
      numero_lote_registro += 1;
      contexto.Set(kNumeroLoteRegistro, numero_lote_registro);
      contexto.Set(kSeuNumero, Espacos_Direita(Aparar_Espacos(Texto(item, "TIPO") + Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO")), 20));
      contexto.Set(kAcrescimos, Acrescimos(item));
      contexto.Set(kDeducoes, Deducoes(item, data_pagamento, hoje));
      auto segundo = [&](const Record& registro) {
        numero_lote_registro += 1;
        contexto.Set(kNumeroLoteRegistro, numero_lote_registro);
        detalhe();
        escrever(registro);
      };
      if (Em(modalidade, {"01", "03", "05", "41", "43"})) {
        escrever(SegmentoA());
        segundo(SegmentoB());
      } else if (Em(modalidade, {"30", "31"})) {
        contexto.Set(kCodigoBarras, CodigoBarras(item));
        escrever(SegmentoJ());
        segundo(SegmentoJ52());
      } else if (modalidade == "11") {
        escrever(SegmentoO());
        if (Texto(item, "PAGAMENTO_FGTS") == "1") segundo(SegmentoW());
      } else if (Em(modalidade, {"16", "17", "18"})) {
        escrever(SegmentoN(modalidade));
      }
      detalhe();
      valor_lote += Valor(item, "VALOR_BRUTO");
    }

    contexto.Set(kQtdeRegistrosLote, qtde_registros_lote);
    contexto.Set(kValorLote, valor_lote);
    escrever(TrailerLote());
    controle();
    qtde_registros_lote = 1;
    valor_lote = 0;
  }
  controle();
  contexto.Set(kQtdeRegistros, senha.Qtde_Registros);
  escrever(TrailerArquivo());
}

}  // namespace kelto::remessa
