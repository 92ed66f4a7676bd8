// The batches and return files of the benchmarks of the layouts of one record per payment
// (Bradesco Pag-For, Unibanco, Safra): items cycling over each layout's modality families,
// every one passing the checks, on the demo's paying account at the layout's bank; and
// return files of n paid lines naming items 1..n of batch 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/cnab240_retorno.h"
#include "host/host_database.h"
#include "bench/multi_row_insert.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/text_file.h"

namespace kelto::bench::pagamento_unico {

using platform::db::Connection;
using kelto::bench::MultiRowInsert;
using platform::db::Query;
using platform::sys::Variant;

// Fills a database for two benchmarks of three layouts. For the remittance, each layout's wrapper
// hands its bank code and modality families to the shared InsereLote, which writes one batch row
// and then a title, a modality and an item per payment under one common number, kPrimeiro + i. For
// the return, each PreparaRetorno function inserts the items through cnab240::InsertItems, builds
// a detail line once as a template, and lets EscreveRetorno write it n times with the item number
// and payee name put in. Rows wait in MultiRowInsert objects, which have to be flushed before the
// commit.
constexpr std::int64_t kPrimeiro = 200000;  // first title, modality and item number

// One modality family of a layout: the modality row's own values.
struct Familia {
  const char* modalidade;
  std::int64_t banco;         // CODIGO_BANCO_FORNECEDOR
  // Empty means the family has no branch, which InsereLote stores as null.
  const char* agencia;
  const char* conta;          // with its check digit in `digito`
  const char* digito;
  const char* compensacao;
  // False leaves the eight columns from carteira to codigo_barra_boleto null.
  bool boleto;                // carteira, nosso número, barcode fields
  // False leaves the favoured party's name, person type and CNPJ null.
  bool favorecido;            // a favoured party of its own
};

// Inserts batch `lote` on `conta` with `itens` items cycling over `familias`, the layout's
// bank being `banco_lote`, in one transaction.
inline void InsereLote(Connection& c, std::int64_t lote, std::int64_t conta, int itens, std::int64_t banco_lote,
                       const std::vector<Familia>& familias) {
  // Opened before the first insert and committed after the last flush, so the batch row and its
  // items belong to one transaction.
  platform::db::Transaction tx(c);
  {
    Query q(c,
            "INSERT INTO kelto_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
            "sequencial_conta_corrente, data_pagamento, situacao, tipo, remessa_pix) "
            "VALUES (:seq, :seq2, :empresa, :conta, :data, 'A', 'E', 0)");
    q.ParamByName("seq").AsInteger(lote);
    q.ParamByName("seq2").AsInteger(lote);
    q.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    q.ParamByName("conta").AsInteger(conta);
    // One day after the clock that remessa_bench.cpp fixes for the export, 14 December 2026; the
    // due dates below are set against this date.
    q.ParamByName("data").AsDateTime(platform::sys::EncodeDate(2026, 12, 15));
    q.ExecSQL();
  }
  // The fine of 2.5 and the daily interest of 0.33 are literals here, and the paid value worked
  // out in the loop repeats them: change both together.
  MultiRowInsert titulo(c,
      "INSERT INTO kelto_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
      "numero_titulo, numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, "
      "tipo_desconto, desconto, desconto_diario, despesas, abatimento, multa, mora_diaria, taxa_boleto, valor, "
      "origem) VALUES (:seq, :empresa, :fornecedor, :numero, :numero2, :emissao, :vencimento, :vencimento2, "
      "'V', 0, 0, 0, 0, 2.5, 0.33, 0, :valor, 'N')");
  // With 21 parameters a row this insert sends 6000 / 21 = 285 rows at a time, while the titles
  // and items, with 9 and 4, go 500 at a time. A modality can therefore reach the database before
  // its title, within the same transaction.
  MultiRowInsert modalidade(c,
      "INSERT INTO kelto_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
      "codigo_banco_modalidade, valor, modalidade_pagamento, descricao_modalidade, finalidade_doc, "
      "tipo_documento, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
      "digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, codigo_compensacao, "
      "razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, carteira, nosso_numero, "
      "campo_livre, digito_codigo_barra, fator_vencimento, valor_documento, codigo_indice, "
      "codigo_barra_boleto, valor_receita_bruta_acumulada, indicativo_forma_pagamento) "
      "VALUES (:id, :titulo, :banco_lote, :valor, :modalidade, 'Pagamento', 1, '02', 'CC', :banco, "
      ":agencia, '6', :conta, :digito, :compensacao, :favorecido, :pessoa, :cnpj, :carteira, :nosso, "
      ":livre, :digito_barra, :fator, :valor_documento, :indice, :barra, 96500, '1')");
  MultiRowInsert item(c,
      "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
      "sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES (:item, :lote, :titulo, :modalidade)");
  const Variant nulo;
  const std::int64_t fornecedores[] = {101, 102, 103, 104, 105};
  for (int i = 0; i < itens; ++i) {
    // The same number keys the title, the modality and the item, so the links between the three
    // rows need no lookup. A second batch in the same database would reuse these numbers.
    const std::int64_t n = kPrimeiro + i;
    // Item i takes family i modulo the number of families, so `familias` must not be empty.
    const Familia& f = familias[static_cast<std::size_t>(i) % familias.size()];
    // Values run from 100 to 7,380.76 and start again every 997 items.
    const double valor = 100 + (i % 997) * 7.31;
    // Due on the payment date, or two days before it (fine and interest) every third item.
    const int dia = i % 3 == 0 ? 13 : 15;
    // The paid value of an overdue title adds the fine and two days of interest, 2 x 0.33 = 0.66.
    // Item 3 is worth 100 + 3 x 7.31 = 121.93, is due on the 13th and is paid at 125.09.
    const double pago = dia == 13 ? valor + 2.5 + 0.66 : valor;
    titulo.ParamByName("seq").AsInteger(n);
    titulo.ParamByName("empresa").AsInteger(host::kDemoEmpresa);
    titulo.ParamByName("fornecedor").AsInteger(fornecedores[i % 5]);
    const std::string numero = "NF " + std::to_string(n);
    titulo.ParamByName("numero").AsString(numero);
    titulo.ParamByName("numero2").AsString(numero);
    titulo.ParamByName("emissao").AsDateTime(platform::sys::EncodeDate(2026, 12, 1));
    titulo.ParamByName("vencimento").AsDateTime(platform::sys::EncodeDate(2026, 12, dia));
    titulo.ParamByName("vencimento2").AsDateTime(platform::sys::EncodeDate(2026, 12, dia));
    titulo.ParamByName("valor").AsFloat(valor);
    titulo.ExecSQL();

    modalidade.ParamByName("id").AsInteger(n);
    modalidade.ParamByName("titulo").AsInteger(n);
    modalidade.ParamByName("banco_lote").AsInteger(banco_lote);
    // The modality carries what is paid, fine and interest included, while the title keeps its own
    // value.
    modalidade.ParamByName("valor").AsFloat(pago);
    modalidade.ParamByName("modalidade").AsString(f.modalidade);
    modalidade.ParamByName("banco").AsInteger(f.banco);
    // No branch is null: the column is a number, which "" is not on a server.
    modalidade.ParamByName("agencia").SetValue(*f.agencia != '\0' ? Variant(f.agencia) : nulo);
    modalidade.ParamByName("conta").AsString(f.conta);
    modalidade.ParamByName("digito").AsString(f.digito);
    modalidade.ParamByName("compensacao").AsString(f.compensacao);
    // Null has to be set explicitly: a parameter keeps its value for the next rows, so an item
    // without a favoured party would otherwise inherit the one of an earlier item.
    modalidade.ParamByName("favorecido").SetValue(f.favorecido ? Variant("Papelaria Ação & Cia Ltda") : nulo);
    modalidade.ParamByName("pessoa").SetValue(f.favorecido ? Variant("J") : nulo);
    modalidade.ParamByName("cnpj").SetValue(f.favorecido ? Variant("34.567.890/0001-30") : nulo);
    modalidade.ParamByName("carteira").SetValue(f.boleto ? Variant("09") : nulo);
    modalidade.ParamByName("nosso").SetValue(f.boleto ? Variant("000000" + std::to_string(n)) : nulo);
    modalidade.ParamByName("livre").SetValue(f.boleto ? Variant("3381090000001239900456780") : nulo);
    modalidade.ParamByName("digito_barra").SetValue(f.boleto ? Variant("4") : nulo);
    modalidade.ParamByName("fator").SetValue(f.boleto ? Variant(1664) : nulo);
    // The document's value is the title's, without fine or interest. Between boletos only this and
    // the nosso número vary; the barcode fields are constants.
    modalidade.ParamByName("valor_documento").SetValue(f.boleto ? Variant(valor) : nulo);
    modalidade.ParamByName("indice").SetValue(f.boleto ? Variant(9) : nulo);
    modalidade.ParamByName("barra").SetValue(f.boleto ? Variant("34197166000001890001090077833456789123450000") : nulo);
    modalidade.ExecSQL();

    item.ParamByName("item").AsInteger(n);
    item.ParamByName("lote").AsInteger(lote);
    item.ParamByName("titulo").AsInteger(n);
    item.ParamByName("modalidade").AsInteger(n);
    item.ExecSQL();
  }
  // Rows short of a full statement exist only in memory until flushed. With 1,000 items the
  // modalities have gone out as 3 x 285 = 855 rows and 145 still wait here; without these calls
  // the commit would leave them out.
  titulo.Flush();
  modalidade.Flush();
  item.Flush();
  tx.Commit();
}

// Four families against a due date that changes every third item: the combinations repeat every 12
// items, so each family gets both overdue and punctual titles.
inline void InsereLotePagFor(Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  InsereLote(c, lote, conta, itens, 237,
             {{"01", 237, "3381", "77120", "3", "0", false, false},
              {"31", 237, "3381", "0045678", "2", "0", true, true},
              {"03", 341, "912", "55120", "4", "0", false, false},
              {"31", 341, "912", "55120", "4", "0", true, false}});
}

// Every family here has a favoured party, and each has a compensation code other than the "0" used
// by the other two layouts.
inline void InsereLoteUnibanco(Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  InsereLote(c, lote, conta, itens, 409,
             {{"01", 237, "3381", "77120", "3", "5", false, true},
              {"31", 341, "912", "55120", "4", "7", true, true},
              {"30", 409, "123", "998877", "1", "1", true, true},
              {"04", 409, "123", "998877", "1", "1", false, true}});
}

// Three families meet a due date that also repeats every three items, so the TED items are the
// overdue ones and CHQ and COB fall due on the payment date. Both of these have an empty branch,
// stored as null; CHQ also has bank 0, stored as the number 0.
inline void InsereLoteSafra(Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  InsereLote(c, lote, conta, itens, 422,
             {{"TED", 341, "912", "45678", "7", "0", false, false},
              {"CHQ", 0, "", "", "", "0", false, false},
              {"COB", 341, "", "", "", "0", true, false}});
}

// n paid lines naming items 1..n, between a header and a trailer, built by `linha`.
template <class Linha>
void EscreveRetorno(const std::string& path, std::int64_t n, std::size_t largura, const std::string& header,
                    Linha linha) {
  // The file comes out with n + 2 lines. `linha` must return a complete line, as its width is not
  // checked against `largura`.
  platform::sys::TextFileWriter file(path, platform::sys::kCreateNew);
  std::string h(largura, ' ');
  cnab240::Put(h, 1, header);
  file.WriteLine(h);
  for (std::int64_t item = 1; item <= n; ++item) file.WriteLine(linha(item));
  std::string t(largura, ' ');
  cnab240::Put(t, 1, "9");
  file.WriteLine(t);
  // Closed here, so that the file is complete when the function returns and the import can read
  // it.
  file.Close();
}

// The payee's name over the 30 characters from `pos`: accented letters take two bytes here
// and one in the file, so the name replaces 30 bytes, not its own length.
inline void PutNome(std::string& line, int pos) {
  // The name is 30 characters but 32 bytes in UTF-8, so the line grows by two bytes and everything
  // after the name moves right by two. Call this last, once the fields placed by position are in.
  line.replace(static_cast<std::size_t>(pos - 1), 30, "DISTRIBUIDORA IRMÃOS GONÇALVES");
}

// Pads with zeros on the left: Zeros(42, 15) is thirteen zeros and "42". `v` must not be negative
// nor have more than `w` digits, since the subtraction below is unsigned.
inline std::string Zeros(std::int64_t v, std::size_t w) {
  std::string s = std::to_string(v);
  return std::string(w - s.size(), '0') + s;
}

// The items go into the database first, numbered to match the lines, since the import looks for
// them by the number each line carries.
inline void PreparaRetornoPagFor(Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  std::string d(500, ' ');
  cnab240::Put(d, 1, "12067812345000110");
  cnab240::Put(d, 96, "23703381600000000771203 ");
  cnab240::Put(d, 166, "20261215");
  cnab240::Put(d, 195, "0000012345000000000012345");
  cnab240::Put(d, 250, "04");
  cnab240::Put(d, 264, "0120261215");
  cnab240::Put(d, 279, "BW");
  cnab240::Put(d, 416, "NF 88290");
  // Each call copies the template, so nothing of one item's line is left in the next.
  EscreveRetorno(path, n, 500, "0", [&](std::int64_t item) {
    std::string l = d;
    // The number follows the "D" without padding, as "D7" for item 7; the template's spaces fill
    // the rest up to the next field at 166.
    cnab240::Put(l, 120, "D" + std::to_string(item));
    PutNome(l, 18);
    return l;
  });
}

inline void PreparaRetornoUnibanco(Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  std::string d(500, ' ');
  cnab240::Put(d, 1, "2");
  cnab240::Put(d, 44, "023733810000077120");
  cnab240::Put(d, 65, "00000000012345");
  cnab240::Put(d, 253, "151226");
  cnab240::Put(d, 324, "63");
  cnab240::Put(d, 351, "151226");
  cnab240::Put(d, 376, "52");
  EscreveRetorno(path, n, 500, "0", [&](std::int64_t item) {
    std::string l = d;
    // Fifteen digits take columns 79 to 93, straight after the fourteen characters the template
    // has at 65.
    cnab240::Put(l, 79, Zeros(item, 15));
    PutNome(l, 106);
    return l;
  });
}

inline void PreparaRetornoSafra(Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  std::string d(400, ' ');
  cnab240::Put(d, 1, "1");
  cnab240::Put(d, 63, "34567890000130");
  cnab240::Put(d, 80, "NF 88290");
  cnab240::Put(d, 108, "L00");
  cnab240::Put(d, 147, "1512260000000012345");
  cnab240::Put(d, 218, "0000000012345");
  cnab240::Put(d, 247, "34100009120000045678");
  cnab240::Put(d, 385, "151226");
  EscreveRetorno(path, n, 400, "02", [&](std::int64_t item) {
    std::string l = d;
    // "D" and 24 digits fill columns 38 to 62 exactly; one digit more would overwrite the field at
    // 63.
    cnab240::Put(l, 38, "D" + Zeros(item, 24));
    // The template's field at 385 lies after the name, so it has to be in place before the name
    // shifts it.
    PutNome(l, 296);
    return l;
  });
}

}  // namespace kelto::bench::pagamento_unico
