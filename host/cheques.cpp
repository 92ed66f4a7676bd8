/*
 * Sets bank 1 up for cheque printing and gives account 1 its cheques. The bank's form and the
 * company's parameter are changed by UPDATE, so both rows must already be there. The cheques, a
 * title kind, two settled titles and their payments are then inserted, and the payment rows tie
 * both titles to cheque 5003.
 */
#include "host/cheques.h"

#include "host/host_database.h"
#include "host/insert_row.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

namespace host {

void InsertDemoCheques(platform::db::Connection& c) {
  platform::db::Query banco(c,
                            "UPDATE kelto_fin.banco SET quantidade_linhas = 24, largura = 80, quantidade_cheques = 2,"
                            " impressao_oitavos = 0, linha_valor = 2, coluna_valor = 58, linha_extenso1 = 5,"
                            " coluna_extenso1 = 12, linha_extenso2 = 7, coluna_extenso2 = 3, linha_nominal = 9,"
                            " coluna_nominal = 5, linha_data = 11, coluna_data = 36, linha_ano = 11, coluna_ano = 66,"
                            " sequencial_conta_corrente = 1"
                            " WHERE codigo_banco = 1");
  // An UPDATE that matches no row is no error in SQL: without bank 1 the form would stay unset in
  // silence.
  banco.ExecSQL();
  platform::db::Query parametros(c, "UPDATE kelto_fin.parametros SET imprimir_valor_extenso = 0 WHERE codigo_empresa = :e");
  parametros.ParamByName("e").AsInteger(kDemoEmpresa);
  parametros.ExecSQL();
  struct Cheque {
    std::int64_t chave;
    const char* documento;
    const char* nominal;
    double valor;
    int dia;
  };
  // A documento of "-" marks a cheque still without its number; 5001 and 5002 already carry 99 and
  // 100.
  const Cheque cheques[] = {
      {5001, "99", "Transportadora Rápida Ltda", 780.00, 10},
      {5002, "100", "Gráfica Estrela", 95.50, 11},
      {5003, "-", "Papelaria Central Ltda", 1234.56, 14},
      {5004, "-", "Oficina Mecânica Dois Irmãos", 10.00, 14},
      {5005, "-", "Associação Comercial de Campinas", 350.00, 15},
      {5006, "-", "Condomínio Edifício Aurora", 2890.17, 15},
  };
  for (const Cheque& ch : cheques) {
    InsertRow(c, "kelto_fin.movimento_bancario",
              {{"sequencial_movimento_bancario", ch.chave}, {"sequencial_conta_corrente", 1},
               {"codigo_empresa", kDemoEmpresa}, {"codigo_especie_movimento", "CHE"}, {"documento", ch.documento},
               {"nominal", ch.nominal}, {"valor", ch.valor},
               {"data", platform::sys::Variant(platform::sys::EncodeDate(2026, 12, ch.dia))}, {"imprime_recibo", 1}});
  }
  // Papelaria's cheque pays two of its invoices, one with interest and one with a discount.
  InsertRow(c, "kelto_fin.especie_titulo", {{"sequencial_especie_titulo", 5100}, {"codigo_especie", "NF"},
                                           {"descricao", "Nota fiscal"}});
  // liquido has to be bruto plus acrescimo less desconto, as nothing here works it out.
  struct Pago {
    std::int64_t chave;
    const char* numero;
    double bruto, acrescimo, desconto, liquido;
  };
  // 734.56 + 10.00 is 744.56 and 500.00 - 10.00 is 490.00; together they make the 1234.56 of
  // cheque 5003.
  const Pago pagos[] = {{5101, "NF 8812", 734.56, 10.00, 0.00, 744.56}, {5102, "NF 8830", 500.00, 0.00, 10.00, 490.00}};
  for (const Pago& p : pagos) {
    InsertRow(c, "kelto_fin.titulo_pagar",
              {{"sequencial_titulo_pagar", p.chave}, {"codigo_empresa", kDemoEmpresa}, {"codigo_fornecedor", 103},
               {"numero_titulo", p.numero}, {"numero_titulo_banco", "-"}, {"sequencial_especie_titulo", 5100},
               {"valor", p.bruto}, {"origem", "F"}, {"codigo_banco", 1},
               {"data_baixa", platform::sys::Variant(platform::sys::EncodeDate(2026, 12, 14))}});
    // Title and payment can share one key, 5101 or 5102, because they live in separate tables.
    InsertRow(c, "kelto_fin.pagamento_titulo",
              {{"sequencial_pagamento_titulo", p.chave}, {"sequencial_movimento_bancario", 5003},
               {"sequencial_titulo_pagar", p.chave}, {"valor_bruto", p.bruto}, {"acrescimo1", p.acrescimo},
               {"desconto1", p.desconto}, {"valor_liquido", p.liquido}});
  }
}

}  // namespace host
