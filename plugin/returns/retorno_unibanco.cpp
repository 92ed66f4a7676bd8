// The Unibanco return's record kinds, positions and decisions.
//
// A paid row carries the date the bank paid it (the record's payment-date field, which
// decides that the row has a situation at all), not its due date.
#include "plugin/returns/retorno_unibanco.h"

#include <memory>

#include "platform/db/field.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;

// kRegistro1 is record "1"; the others divide record "2" by the character at 65. kSemChave takes
// the characters that have no table.
enum class Tipo { kRegistro1, kGeral, kBarras, kTributo, kSemChave };

// Where one kind of record gives each column; 0 where it gives none.
struct Registro {
  Tipo tipo;
  // Tables are filled by position in the order of these members, so a member added or moved here
  // means changing all five tables.
  int chave, chave_largura;
  int fornecedor;
  int banco, banco_largura;
  int agencia, agencia_largura;
  int digito_agencia;
  int conta, conta_largura;
  int digito_conta;
  int valor_documento, valor_pago;
  // Status codes at 376-377 that mark the row for processing. A nullptr is an unused slot, which
  // Processar has to skip.
  const char* status_processar[2];
  int ocorrencias[5];
  int vencimento;
  // True when the six digits are year, month, day; false when they are day, month, year.
  bool vencimento_ano_primeiro;
  int data_pagamento;
};

// pos: key, supplier, bank, agency, agency digit, account, account digit, amounts, status,
// occurrences, due date, payment date.
const Registro kRegistro1{Tipo::kRegistro1, 273, 10, 165, 215, 3, 195, 4, 0, 199, 6, 205, 405, 488,
                          {"17", "22"}, {0, 0, 0, 0, 0}, 399, false, 378};
// Document and paid amount share position 66. The occurrences are not contiguous: after 388 the
// next is at 400.
const Registro kGeral{Tipo::kGeral, 79, 15, 106, 44, 4, 48, 4, 324, 52, 10, 325, 66, 66,
                      {"52", nullptr}, {384, 386, 388, 400, 402}, 253, false, 351};
// The zeros for agency and account make Preencher blank those columns. The occurrence places
// differ from kGeral's, starting at 378.
const Registro kBarras{Tipo::kBarras, 231, 15, 106, 44, 4, 0, 0, 0, 0, 0, 0, 66, 66,
                       {"52", nullptr}, {378, 380, 383, 385, 387}, 253, false, 100};
// Has no bank position, as Preencher writes a fixed "409". Due and payment date are the same field
// at 351, year first.
const Registro kTributo{Tipo::kTributo, 357, 11, 13, 0, 0, 2, 4, 0, 6, 6, 12, 66, 66,
                        {"52", nullptr}, {384, 386, 388, 400, 402}, 351, true, 351};
// Chave returns an empty key for this kind before any of its zero positions is read.
const Registro kSemChave{Tipo::kSemChave, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {nullptr, nullptr}, {0, 0, 0, 0, 0},
                         0, false, 0};

const Registro& RegistroDa(const LinhaRetorno& linha) {
  // The record number is decided first; the kind at 65 has a meaning on the other records only.
  if (linha.Bytes(1, 1) == "1") return kRegistro1;
  const std::string_view tipo = linha.Bytes(65, 1);
  // The size test keeps tipo[0] from reading an empty view. A "5", for instance, is in none of the
  // lists and ends up without a key.
  if (tipo.size() == 1 && std::string_view("0123478").find(tipo[0]) != std::string_view::npos) return kGeral;
  if (tipo == "9") return kBarras;
  if (tipo == "6") return kTributo;
  return kSemChave;
}

bool Processar(const Registro& r, const LinhaRetorno& linha) {
  const std::string status = linha.Texto(376, 2);
  for (const char* s : r.status_processar) {
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    // "22" is accepted on record "1" alone, "52" on the three keyed kinds of record "2".
    if (s != nullptr && status == s) return true;
  }
  return false;
}

}  // namespace

void LeiauteRetornoUnibanco::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  LinhaRetorno header;
  // The header's content is not used; reading it moves the file on to the first record.
  arquivo.Ler(header);
  colunas_.Resolver(janela.Q_Retorno);
  // Taken once per file, so all its two-digit years are read against the same year even if the
  // load runs past a year's end.
  ano_atual_ = platform::sys::DecodeDate(platform::sys::Today()).year;
}

TipoLinha LeiauteRetornoUnibanco::Classificar(const LinhaRetorno& linha) {
  const std::string_view registro = linha.Bytes(1, 1);
  return registro == "1" || registro == "2" ? TipoLinha::kDetalhe : TipoLinha::kPassada;
}

const std::vector<std::string>& LeiauteRetornoUnibanco::ConsultaItem() const {
  // Items whose RETORNO is still null need their own condition, since null <> 'O' does not hold in
  // SQL.
  static const std::vector<std::string> sql = {
      "Select /*PRG #7973*/ 1 AS rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
      "from kelto_fin.item_pagamento_eletronico ",
      " where sequencial_item_pagamento = :sequencial ",
      "   and (retorno <> 'O' or retorno is null) ",
  };
  return sql;
}

std::string LeiauteRetornoUnibanco::Chave(const LinhaRetorno& linha) const {
  const Registro& r = RegistroDa(linha);
  if (r.tipo == Tipo::kSemChave) return {};
  // The key is the field's text, not a number, so leading zeros stay in it. Place and width vary
  // by kind: 10 characters at 273 on record "1", 11 at 357 on a tax.
  return linha.Texto(r.chave, r.chave_largura);
}

void LeiauteRetornoUnibanco::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const ColunasRetorno& c = colunas_;
  const Registro& r = RegistroDa(linha);
  c.Texto(retorno, Col::kNumeroPagamento, linha, r.chave, r.chave_largura);
  c.Texto(retorno, Col::kFornecedor, linha, r.fornecedor, 30);
  if (r.tipo == Tipo::kTributo) {
    c(retorno, Col::kBanco).SetAsString("409");
  } else {
    c.Texto(retorno, Col::kBanco, linha, r.banco, r.banco_largura);
  }
  if (r.tipo == Tipo::kBarras) {
    c(retorno, Col::kAgencia).SetAsString("");
    c(retorno, Col::kContaCorrente).Clear();
    c(retorno, Col::kDigitoContaCorrente).SetAsString("");
  } else {
    c.Texto(retorno, Col::kAgencia, linha, r.agencia, r.agencia_largura);
    c.Texto(retorno, Col::kContaCorrente, linha, r.conta, r.conta_largura);
    c.Texto(retorno, Col::kDigitoContaCorrente, linha, r.digito_conta, 1);
  }
  // Where the table has 0, DIGITO_AGENCIA is not touched, unlike the agency and account columns,
  // which kBarras blanks.
  if (r.digito_agencia != 0) c.Texto(retorno, Col::kDigitoAgencia, linha, r.digito_agencia, 1);
  const auto g = [&](Col col) { return c.Gravado(retorno, col); };
  // CAMPO_TOTAL is put together from columns of the row, so it has to come after they are set. On
  // record "1", bank 123, agency 0456, account 000789, digit 1 and supplier ACME give
  // "123/0456/000789-1/ACME".
  switch (r.tipo) {
    case Tipo::kRegistro1:
      c(retorno, Col::kCampoTotal).SetAsString(g(Col::kBanco) + "/" + g(Col::kAgencia) + "/" + g(Col::kContaCorrente) +
                                               "-" + g(Col::kDigitoContaCorrente) + "/" + g(Col::kFornecedor));
      break;
    case Tipo::kGeral:
      c(retorno, Col::kCampoTotal).SetAsString(g(Col::kBanco) + "/" + g(Col::kAgencia) + "-" + g(Col::kDigitoAgencia) +
                                               "/" + g(Col::kContaCorrente) + "-" + g(Col::kDigitoContaCorrente));
      break;
    case Tipo::kBarras: c(retorno, Col::kCampoTotal).SetAsString(g(Col::kBanco) + "/" + g(Col::kFornecedor)); break;
    case Tipo::kTributo: {
      // The character at 334 picks the label in the middle. For a value other than "1" or "2",
      // CAMPO_TOTAL is not written.
      const std::string_view tributo = linha.Bytes(334, 1);
      if (tributo == "1") c(retorno, Col::kCampoTotal).SetAsString(g(Col::kBanco) + "/DARF/" + g(Col::kFornecedor));
      if (tributo == "2") c(retorno, Col::kCampoTotal).SetAsString(g(Col::kBanco) + "/GPS/" + g(Col::kFornecedor));
      break;
    }
    case Tipo::kSemChave: break;
  }
  // A ConversionError from Valor is not caught here, so an amount that is not a number ends
  // Preencher at this point.
  c(retorno, Col::kValorDocumento).SetAsFloat(Valor(linha.Texto(r.valor_documento, 13)));
  c(retorno, Col::kValorPagamento).SetAsFloat(Valor(linha.Texto(r.valor_pago, 13)));
  // Stored in the row because Situacao reads it back from there when deciding on OK.
  c(retorno, Col::kProcessar).SetAsInteger(Processar(r, linha) ? 1 : 0);
  const Col ir[] = {Col::kIr1, Col::kIr2, Col::kIr3, Col::kIr4, Col::kIr5};
  for (int k = 0; k < 5; ++k) {
    // Record "1" has no occurrence positions, so its five codes are emptied. An empty IR1 is what
    // keeps Situacao from rejecting the row.
    if (r.ocorrencias[k] == 0) {
      c(retorno, ir[k]).SetAsString("");
    } else {
      c.Texto(retorno, ir[k], linha, r.ocorrencias[k], 2);
    }
  }
  if (const auto vencimento = DataCurta(linha.Texto(r.vencimento, 6), r.vencimento_ano_primeiro, ano_atual_)) {
    c(retorno, Col::kDataVencimento).SetAsDateTime(*vencimento);
  } else {
    c(retorno, Col::kDataVencimento).Clear();
  }
  c(retorno, Col::kTipo).SetAsString("D");
  c(retorno, Col::kTipoDocumento).SetAsString("00");
  c(retorno, Col::kFormaPagamento).Clear();
  c(retorno, Col::kNumeroTitulo).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
  c(retorno, Col::kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  c(retorno, Col::kCodigoBanco).SetAsInteger(409);
}

void LeiauteRetornoUnibanco::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const Registro& r = RegistroDa(linha);
  const std::string data = linha.Texto(r.data_pagamento, 6);
  if (data.empty() || data == "000000") return;
  const ColunasRetorno& c = colunas_;
  // Reads IR1 from the row, so Preencher must have run for this same line. Any text there rejects
  // the row, whatever PROCESSAR says.
  if (!c.Gravado(retorno, Col::kIr1).empty()) {
    c(retorno, Col::kSituacao).SetAsString("REJEITADO");
    c(retorno, Col::kDataPagamento).Clear();
    return;
  }
  // A dated row without a rejection code whose status is not one for processing keeps its
  // situation unset.
  if (c(retorno, Col::kProcessar).AsInteger() != 1) return;
  // Year-first reading applies when the payment date is the due-date field itself, which is the
  // tax kind (351 for both): "251231" is 31 December 2025. The other kinds are read day first.
  const auto pagamento = DataCurta(data, r.vencimento_ano_primeiro && r.data_pagamento == r.vencimento, ano_atual_);
  // Raised before SITUACAO is written, so an unreadable date does not leave an OK behind.
  if (!pagamento) throw platform::ConversionError("'" + data + "' is not a valid date");
  c(retorno, Col::kSituacao).SetAsString("OK");
  c(retorno, Col::kDataPagamento).SetAsDateTime(*pagamento);
}

void LeiauteRetornoUnibanco::Terminar(TF_Processar_Retorno& janela) { janela.b_processa.SetEnabled(true); }

namespace {
// Runs during static initialisation to make the layout known as "unibanco"; the constant's value
// is not used afterwards.
const bool kRegistrado =
    RegistrarLeiauteRetorno("unibanco", [] { return std::make_unique<LeiauteRetornoUnibanco>(); });
}  // namespace

}  // namespace kelto::retorno
