// The CNAB240 remittance benchmark's batch: items spread over the layout's modalities
// (credits 01 and 41, boletos 31, bills 11, taxes 16, 17 and 18), every one passing the
// checks, so the whole file is written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/host_database.h"
#include "bench/multi_row_insert.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"

namespace kelto::bench::cnab240 {

using platform::db::Connection;
using kelto::bench::MultiRowInsert;
using platform::db::Query;
using platform::sys::Variant;

// Fills a database with a synthetic payment batch that depends only on its arguments, so repeated
// runs measure the same work. InsereLote writes the batch row, then walks the items, deriving the
// fields from the index and binding null where a modality has no use for a column. The number n =
// kPrimeiro + i ties an item's title, modality and payment rows together. Each call starts again
// at kPrimeiro, so a second batch in the same database would reuse the same numbers. Ajustar in
// bancos_lote.h selects these rows by the literal 100000, which must change together with this
// constant.
constexpr std::int64_t kPrimeiro = 100000;  // first title, modality and item number

// The demo company's suppliers (accented names and addresses, people and companies).
constexpr std::int64_t kFornecedores[] = {101, 102, 103, 104, 105, 106, 107};

// Inserts batch kLote on account kContaPagadora with `itens` payable items, one title, modality and item each, all
// through three prepared statements in one transaction. Item i takes modality
// kModalidades[i % 8]; amounts, names and numbers vary with i.
inline void InsereLote(Connection& c, std::int64_t kLote, std::int64_t kContaPagadora, int itens) {
  // Covers the batch row and its items, and is committed before the function returns; the other
  // banks' batches then open a transaction of their own to adjust the rows.
  platform::db::Transaction tx(c);
  {
    Query lote(c,
               "INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
               "sequencial_conta_corrente, data_pagamento, situacao, tipo, remessa_pix) "
               "VALUES (:seq, :numero, :empresa, :conta, :data, 'A', 'E', 0)");
    lote.ParamByName("seq").AsInteger(kLote);
    lote.ParamByName("numero").AsInteger(kLote);
    lote.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    lote.ParamByName("conta").AsInteger(kContaPagadora);
    // The same date as `pagamento` below. The due dates start on this day, so no title is already
    // overdue when it is paid.
    lote.ParamByName("data").AsDateTime(platform::sys::EncodeDate(2026, 12, 15));
    lote.ExecSQL();
  }
  // :numero and :vencimento each appear twice, so one binding fills both the title's own number
  // and the bank's, and both the current and the original due date.
  MultiRowInsert titulo(c,
      "INSERT INTO kelto_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
      "numero_titulo, numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, "
      "tipo_desconto, desconto, desconto_diario, despesas, abatimento, multa, mora_diaria, taxa_boleto, valor, "
      "origem) VALUES (:seq, :empresa, :fornecedor, :numero, :numero, :emissao, :vencimento, :vencimento, "
      "'V', 0, 0, 0, 0, :multa, :mora, 0, :valor, 'N')");
  // The modality's bank is the literal 1 for every row; the Itau, HSBC and Citibank batches
  // overwrite it afterwards with their own code.
  MultiRowInsert modalidade(
      c,
      "INSERT INTO kelto_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
      "codigo_banco_modalidade, valor, modalidade_pagamento, descricao_modalidade, finalidade_doc, tipo_documento, "
      "tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, "
      "conta_corrente_fornecedor, digito_conta_fornecedor, codigo_compensacao, comp_tipo_servico, "
      "indicativo_forma_pagamento, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, "
      "carteira, nosso_numero, campo_livre, digito_codigo_barra, fator_vencimento, valor_documento, codigo_indice, "
      "codigo_barra_boleto, data_vencimento_boleto, data_pagamento_boleto, razao_social_pagador, "
      "tipo_pessoa_pagador, cnpj_cpf_pagador, pagamento_fgts, id_contribuinte, nome_contribuinte, "
      "codigo_receita_tributo, tipo_contribuinte, exercicio, valor_outras_entidades, "
      "valor_receita_bruta_acumulada, id_parametro_pagamento_inss) "
      "VALUES (:id, :titulo, 1, :valor, :modalidade, :descricao, :finalidade, '01', "
      ":tipo_conta, :banco, :agencia, :digito_agencia, :conta, :digito_conta, :compensacao, :comp, :indicativo, "
      ":favorecido, :pessoa_favorecido, :cnpj_favorecido, :carteira, :nosso_numero, :campo_livre, :digito_barra, "
      ":fator, :valor_documento, :indice, :codigo_barra, :vencimento_boleto, :pagamento_boleto, :pagador, "
      ":pessoa_pagador, :cnpj_pagador, :fgts, :id_contribuinte, :nome_contribuinte, :receita, "
      ":tipo_contribuinte, :exercicio, :outras, :receita_bruta, :inss)");
  MultiRowInsert item(c,
      "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
      "sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES (:item, :lote, :titulo, :modalidade)");

  const Variant nulo;
  const Variant pagamento = platform::sys::EncodeDate(2026, 12, 15);
  // "31" stands twice, so a quarter of the items are boletos, one for each of the two banks told
  // apart below. The other banks' batches pick rows to convert by these codes, and a code changed
  // here would silently leave their UPDATEs with nothing to match.
  const char* const kModalidades[] = {"01", "41", "31", "31", "11", "16", "17", "18"};
  for (int i = 0; i < itens; ++i) {
    const std::int64_t n = kPrimeiro + i;
    const std::string m = kModalidades[i % 8];
    // These flags decide which group of columns is filled. Modality 11 belongs to none of them and
    // is tested by its code where it needs a value.
    const bool credito = m == "01" || m == "41";
    const bool boleto = m == "31";
    const bool bradesco = boleto && (i % 8) == 2;  // value in the barcode; Itau's has none
    const bool imposto = m == "16" || m == "17" || m == "18";
    // Gives varied cents within a bounded range: i = 0 is 100.00, i = 10 is 100 + 133.70 + 0.03 =
    // 233.73, and no amount goes above 13,416.58.
    const double valor = 100.0 + (i % 997) * 13.37 + (i % 7) * 0.01;
    // The day stays between 15 and 24 December, so it is a valid date for any i.
    const Variant vencimento = platform::sys::EncodeDate(2026, 12, 15 + i % 10);

    titulo.ParamByName("seq").AsInteger(n);
    titulo.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    // The 7 must match the length of kFornecedores. Since 7 and 8 share no factor, each supplier
    // meets each modality once in every 56 items.
    titulo.ParamByName("fornecedor").AsInteger(kFornecedores[i % 7]);
    // Two shapes of number: i = 0 gives "100000-0" and i = 1 gives "NF 100001/1".
    titulo.ParamByName("numero").AsString(m == "01" ? std::to_string(n) + "-" + std::to_string(i % 10)
                                                     : "NF " + std::to_string(n) + "/" + std::to_string(i % 3));
    // Days 1 to 28 of November, so each issue date comes before its due date.
    titulo.ParamByName("emissao").AsDateTime(platform::sys::EncodeDate(2026, 11, 1 + i % 28));
    titulo.ParamByName("vencimento").SetValue(vencimento);
    // Fines go from 0 to 5.00 on taxes only: i = 5 has none, i = 6 has 1.25 and i = 7 has 2.50.
    titulo.ParamByName("multa").AsFloat(imposto ? (i % 5) * 1.25 : 0.0);
    titulo.ParamByName("mora").AsFloat(boleto ? 0.5 : 0.0);
    titulo.ParamByName("valor").AsFloat(valor);
    titulo.ExecSQL();

    // Returns the value, of whatever type, or null when the condition is false. Each parameter is
    // bound for each item, null included, so that no column depends on what the previous item
    // left. The value is computed even when it is discarded.
    const auto text_if = [&nulo](bool when, Variant value) { return when ? std::move(value) : nulo; };
    modalidade.ParamByName("id").AsInteger(n);
    modalidade.ParamByName("titulo").AsInteger(n);
    modalidade.ParamByName("valor").AsFloat(valor);
    modalidade.ParamByName("modalidade").AsString(m);
    modalidade.ParamByName("descricao").AsString("Modalidade " + m);
    modalidade.ParamByName("finalidade").AsInteger(credito || boleto ? 20 : 22);
    modalidade.ParamByName("tipo_conta").SetValue(text_if(credito, m == "41" && i % 2 == 0 ? "12" : "01"));
    // Credits go to bank 1 for modality 01 and to 341 for 41; boletos name 237 or 341; bills and
    // taxes have no supplier bank.
    modalidade.ParamByName("banco").SetValue(credito ? Variant(m == "01" ? 1 : 341)
                                                     : boleto ? Variant(bradesco ? 237 : 341) : nulo);
    // Ranges from 100 to 9099, so it never needs more than four digits.
    modalidade.ParamByName("agencia").SetValue(text_if(credito, Variant(static_cast<std::int64_t>(100 + i % 9000))));
    modalidade.ParamByName("digito_agencia").SetValue(text_if(credito, std::to_string(i % 10)));
    // Ranges from 10000 to 99998, which keeps the account at five digits.
    modalidade.ParamByName("conta").SetValue(text_if(credito, std::to_string(10000 + i % 89999)));
    // Some check digits are the letter X, so the column cannot be read as a number. Among the
    // credits the first are i = 32 and i = 65, both leaving 10 when divided by 11.
    modalidade.ParamByName("digito_conta").SetValue(text_if(credito, i % 11 == 10 ? "X" : std::to_string(i % 10)));
    modalidade.ParamByName("compensacao").SetValue(text_if(credito, m == "01" ? "000" : "018"));
    modalidade.ParamByName("comp").SetValue(text_if(credito, "01"));
    modalidade.ParamByName("indicativo").SetValue(text_if(credito, "01"));
    modalidade.ParamByName("favorecido").SetValue(text_if(boleto || m == "11", i % 2 == 0 ? "Papelaria Ação & Cia Ltda"
                                                                                        : "Metalúrgica Três Irmãos S.A."));
    modalidade.ParamByName("pessoa_favorecido").SetValue(text_if(boleto, "J"));
    modalidade.ParamByName("cnpj_favorecido").SetValue(text_if(boleto, "34.567.890/0001-30"));
    modalidade.ParamByName("carteira").SetValue(text_if(boleto, bradesco ? "09" : "109"));
    modalidade.ParamByName("nosso_numero").SetValue(text_if(boleto, std::to_string(10000000 + i)));
    modalidade.ParamByName("campo_livre").SetValue(
        text_if(boleto, bradesco ? "3381090000001234500456780" : "1090001234560912456787000"));
    modalidade.ParamByName("digito_barra").SetValue(text_if(boleto, bradesco ? "9" : "2"));
    // Moves in step with the due date, using the same i % 10: 1661 goes with 15 December and 1670
    // with 24 December. Change one and the other has to follow.
    modalidade.ParamByName("fator").SetValue(text_if(boleto, Variant(static_cast<std::int64_t>(1661 + i % 10))));
    // Where the barcode carries the value it equals the title's amount; the other boletos store 0,
    // not null.
    modalidade.ParamByName("valor_documento").SetValue(text_if(boleto, Variant(bradesco ? valor : 0.0)));
    modalidade.ParamByName("indice").SetValue(text_if(boleto, Variant(9)));
    modalidade.ParamByName("codigo_barra").SetValue(
        text_if(boleto || m == "11", m == "11" ? "83600000003184500572026121800000000048213701"
                                               : "23799166400001850003381090000001234500456780"));
    modalidade.ParamByName("vencimento_boleto").SetValue(text_if(boleto || m == "11", vencimento));
    modalidade.ParamByName("pagamento_boleto").SetValue(text_if(m == "11", pagamento));
    modalidade.ParamByName("pagador").SetValue(text_if(boleto, "Kelto Demonstração Indústria e Comércio Ltda"));
    modalidade.ParamByName("pessoa_pagador").SetValue(text_if(boleto, "J"));
    modalidade.ParamByName("cnpj_pagador").SetValue(text_if(boleto, "12.345.678/0001-95"));
    modalidade.ParamByName("fgts").SetValue(text_if(m == "11", Variant(0)));
    modalidade.ParamByName("id_contribuinte").SetValue(text_if(imposto, "12.345.678/0001-95"));
    modalidade.ParamByName("nome_contribuinte").SetValue(text_if(imposto, "Kelto Demonstração Indústria e Comércio Ltda"));
    modalidade.ParamByName("receita").SetValue(text_if(imposto, m == "16" ? "0561" : m == "17" ? "2100" : "6106"));
    modalidade.ParamByName("tipo_contribuinte").SetValue(text_if(imposto, m == "17" ? "01" : "02"));
    // Modality 17 takes a six-digit month and year, the other two taxes an eight-digit date.
    modalidade.ParamByName("exercicio").SetValue(text_if(imposto, m == "17" ? "112026" : "30112026"));
    // Taxes other than 17 store 0, while the remaining modalities store null. For 17 the amount
    // varies: i = 6 gives 12.5 * 6 = 75.00 and i = 54 gives 0.
    modalidade.ParamByName("outras").SetValue(text_if(imposto, Variant(m == "17" ? 12.5 * (i % 9) : 0.0)));
    modalidade.ParamByName("receita_bruta").SetValue(text_if(m == "18", Variant(1250000.0 + i)));
    modalidade.ParamByName("inss").SetValue(text_if(m == "17", Variant(1)));
    modalidade.ExecSQL();

    item.ParamByName("item").AsInteger(n);
    item.ParamByName("lote").AsInteger(kLote);
    item.ParamByName("titulo").AsInteger(n);
    item.ParamByName("modalidade").AsInteger(n);
    item.ExecSQL();
  }
  // Rows can still be waiting in the multi-row inserts when the loop ends, so each must be flushed
  // before the commit or the batch would be incomplete. Titles go first and items last, because
  // items carry the numbers of the other two.
  titulo.Flush();
  modalidade.Flush();
  item.Flush();
  tx.Commit();
}

}  // namespace kelto::bench::cnab240
