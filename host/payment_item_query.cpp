// The columns of the item select as a table: each column's name and its expression in
// the branch of payable titles and in the branch of transfers, so that the two branches
// always list the same columns in the same order.
#include "host/payment_item_query.h"

#include <vector>

#include "host/sql_expressions.h"

namespace host {
namespace {

using sql::AccountWithDigitRoot;
using sql::Concat;
using sql::Digits;
using sql::DocumentWithPaddedRoot;
using sql::LastCharacter;
using sql::LeftPadZeros;
using sql::Yyyymmdd;

// The modality's bank decides some columns.
constexpr const char* kModalityBank = "M.CODIGO_BANCO_MODALIDADE";

// The favoured party of a "D" item: the modality's, or for the banks 399, 341 and 1 the
// supplier's when the modality has none.
std::string Favoured(const std::string& modality_column, const std::string& supplier_column) {
  return std::string("CASE WHEN ") + kModalityBank + " IN (399, 341, 1) THEN COALESCE(NULLIF(" + modality_column +
         ", ''), " + supplier_column + ") ELSE " + modality_column + " END";
}
std::string FavouredDocument() {
  return std::string("CASE WHEN ") + kModalityBank +
         " IN (399, 341, 1) THEN TRIM(COALESCE(NULLIF(TRIM(M.CNPJ_CPF_FAVORECIDO), ''), F.CGC)) "
         "ELSE TRIM(M.CNPJ_CPF_FAVORECIDO) END";
}

// Days from the original due date to the payment date; on a Monday payment a due date on
// Saturday or Sunday first moves to that Monday.
std::string DaysLate(sql::Engine engine) {
  const std::string shift = "CASE WHEN " + sql::Weekday(engine, ":DATA_PAGAMENTO") + " <> 1 THEN 0 WHEN " +
                            sql::Weekday(engine, "T.DATA_VENCIMENTO_ORIGINAL") + " = 6 THEN 2 WHEN " +
                            sql::Weekday(engine, "T.DATA_VENCIMENTO_ORIGINAL") + " = 0 THEN 1 ELSE 0 END";
  return sql::DaysBetween(engine, "T.DATA_VENCIMENTO_ORIGINAL", shift, ":DATA_PAGAMENTO");
}

// One column of the item select: its name and its expression in the branch of payable
// titles ("D") and in the branch of transfers ("T"). "NULL" where a branch has no value.
// A column worked out from other columns of the select (over "B", the two branches) is
// `derivado` instead: the engine then works it out only for the rows of a select that
// asks for it, where the branches' columns are worked out for every row.
struct ItemColumn {
  const char* name;
  std::string titulo;
  std::string transferencia;
  std::string derivado{};
};

// A derived column: `titulo` over the branches' columns for a "D" row, `transferencia`
// for a "T" row.
ItemColumn Derived(const char* name, const std::string& titulo, const std::string& transferencia) {
  return {name, "", "", "CASE WHEN B.TIPO = 'D' THEN " + titulo + " ELSE " + transferencia + " END"};
}

std::vector<ItemColumn> ItemColumns(sql::Engine engine) {
  // A transfer's zero in a column that is text for payable items: the server wants one type
  // per column of a UNION, the embedded engine keeps the number it has always given.
  const std::string text_zero = engine == sql::Engine::kEmbedded ? "0" : "'0'";
  const std::string favoured_document = FavouredDocument();
  return {
      // name                         branch "D"                                   branch "T"
      {"TIPO", "'D'", "'T'"},
      {"CODIGO_EMPRESA", "T.CODIGO_EMPRESA", "E.CODIGO_EMPRESA"},
      {"SEQUENCIAL_ITEM_PAGAMENTO", "I.SEQUENCIAL_ITEM_PAGAMENTO", "I.ID_ITEM_PAGAMENTO_TRANSF"},
      {"SEQUENCIAL_TITULO_PAGAR", "T.SEQUENCIAL_TITULO_PAGAR", "0"},
      {"RAZAO_SOCIAL_EMPRESA", "E.RAZAO_SOCIAL", "E.RAZAO_SOCIAL"},
      {"CGC_EMPRESA", "E.CGC", "E.CGC"},
      {"INSCRICAO_EMPRESA", "E.INSCRICAO_ESTADUAL", "E.INSCRICAO_ESTADUAL"},
      {"NUMERO_TITULO", "T.NUMERO_TITULO", Concat({"SUBSTR(I.DOCUMENTO, 1, 35)", "'/'", "I.COMPLEMENTO"})},
      {"NUMERO_TITULO_BANCO", "T.NUMERO_TITULO_BANCO", "I.DOCUMENTO"},
      {"DATA_EMISSAO_SEM_FORMATO", "T.DATA_EMISSAO", "NULL"},
      Derived("DATA_EMISSAO", Yyyymmdd("B.DATA_EMISSAO_SEM_FORMATO"), "'00000000'"),
      {"DATA_VENCIMENTO_SEM_FORMATO", "T.DATA_VENCIMENTO", "P.DATA_PAGAMENTO"},
      {"DATA_VENCIMENTO",
       std::string("CASE WHEN ") + kModalityBank + " = 399 THEN " + sql::Ddmmyyyy(engine, "T.DATA_VENCIMENTO") + " ELSE " +
           Yyyymmdd("T.DATA_VENCIMENTO") + " END",
       Yyyymmdd("P.DATA_PAGAMENTO")},
      Derived("DATA_DESCONTO", Yyyymmdd("B.DATA_DESCONTO1"), "'00000000'"),
      {"DATA_DESCONTO1", "T.DATA_DESCONTO", "NULL"},
      {"DATA_VENCIMENTO_ORIGINAL", "T.DATA_VENCIMENTO_ORIGINAL", "P.DATA_PAGAMENTO"},
      {"TIPO_DESCONTO", "T.TIPO_DESCONTO", "'P'"},
      {"DESCONTO", "T.DESCONTO", "0"},
      {"DESCONTO_DIARIO", "T.DESCONTO_DIARIO", "0"},
      {"DESPESAS", "T.DESPESAS", "0"},
      {"ABATIMENTO", "T.ABATIMENTO", "0"},
      {"MULTA", "T.MULTA", "0"},
      {"MORA_DIARIA", "T.MORA_DIARIA", "0"},
      {"TIPO_DOCUMENTO", "M.TIPO_DOCUMENTO", "'01'"},
      {"DIGITO_CODIGO_BARRA", "M.DIGITO_CODIGO_BARRA", text_zero},
      {"DATA_VENCIMENTO_BOLETO", "M.DATA_VENCIMENTO_BOLETO", "NULL"},
      {"DATA_PAGAMENTO_BOLETO", "M.DATA_PAGAMENTO_BOLETO", "NULL"},
      {"CODIGO_INDICE", "CASE WHEN M.CODIGO_INDICE = 1 THEN 9 ELSE M.CODIGO_INDICE END", "9"},
      {"CODIGO_MOEDA", "M.CODIGO_INDICE", "9"},
      {"VALOR_DOCUMENTO", "M.VALOR_DOCUMENTO", "I.VALOR"},
      {"DIAS_ATRASO", DaysLate(engine), "0"},
      {"CARTEIRA", "M.CARTEIRA", text_zero},
      {"NOSSO_NUMERO", "M.NOSSO_NUMERO", "NULL"},
      {"FATOR_VENCIMENTO", "M.FATOR_VENCIMENTO", "0"},
      {"MODALIDADE_PAGAMENTO", "M.MODALIDADE_PAGAMENTO", "I.MODALIDADE_PAGAMENTO"},
      {"DESCRICAO_MODALIDADE", "M.DESCRICAO_MODALIDADE", "' '"},
      {"CAMPO_LIVRE", "M.CAMPO_LIVRE", "I.TIPO_DOC"},
      {"INSTRUCAO", "M.INSTRUCAO", "NULL"},
      {"FINALIDADE_DOC", "CAST(M.FINALIDADE_DOC AS TEXT)", "I.FINALIDADE_DOC"},
      {"TIPO_CONTA_TITULO_PAGAR", "M.TIPO_CONTA", "I.TIPO_CONTA"},
      {"TIPO_PESSOA", "F.TIPO_PESSOA", "F.TIPO_PESSOA"},
      {"CODIGO_FORNECEDOR", "F.CODIGO_FORNECEDOR", "F.CODIGO_EMPRESA"},
      {"RAZAO_SOCIAL_FORNECEDOR", "F.RAZAO_SOCIAL", "F.RAZAO_SOCIAL"},
      {"ENDERECO_FORNECEDOR", Concat({"F.ENDERECO", "' '", "F.NUMERO"}), Concat({"F.ENDERECO", "' '", "F.NUMERO"})},
      {"BAIRRO_FORNECEDOR", "F.BAIRRO", "F.BAIRRO"},
      {"CIDADE_FORNECEDOR", "F.CIDADE", "F.CIDADE"},
      {"CEP_FORNECEDOR", "F.CEP", "F.CEP"},
      {"CGC_FORNECEDOR", "F.CGC", "F.CGC"},
      {"UF_FORNECEDOR", "F.UF", "F.UF"},
      Derived("CPF_FORNECEDOR", DocumentWithPaddedRoot("B.CGC_FORNECEDOR"), DocumentWithPaddedRoot("B.CGC_FORNECEDOR")),
      // Bank 033 keeps the stored kind; elsewhere "CC" is 1, "PP" is 2, and a numeric
      // kind loses its leading zeros.
      {"TIPO_CONTA",
       std::string("CASE WHEN ") + kModalityBank +
           " = 33 THEN M.TIPO_CONTA WHEN M.TIPO_CONTA = 'CC' THEN '1' WHEN M.TIPO_CONTA = 'PP' THEN '2' "
           "ELSE CAST(CAST(M.TIPO_CONTA AS INTEGER) AS TEXT) END",
       "'1'"},
      {"CODIGO_BANCO_FORNECEDOR", "M.CODIGO_BANCO_FORNECEDOR", "A.CODIGO_BANCO"},
      {"CODIGO_AGENCIA_FORNECEDOR", "CAST(M.CODIGO_AGENCIA_FORNECEDOR AS TEXT)", "A.CODIGO_AGENCIA"},
      {"DIGITO_AGENCIA_FORNECEDOR", "M.DIGITO_AGENCIA_FORNECEDOR", "A.DIGITO"},
      {"CONTA_CORRENTE", "M.CONTA_CORRENTE_FORNECEDOR", "C.NUMERO_CONTA"},
      Derived("CONTA_CORRENTE_HSBC", AccountWithDigitRoot("B.CONTA_CORRENTE", "B.DIGITO_CONTA_CORRENTE"),
              "B.CONTA_CORRENTE"),
      {"DIGITO_CONTA_CORRENTE", "M.DIGITO_CONTA_FORNECEDOR", "C.DIGITO"},
      Derived("DIGITO_CONTA_CORRENTE_HSBC", LastCharacter("B.DIGITO_CONTA_CORRENTE"), "B.DIGITO_CONTA_CORRENTE"),
      {"RAZAO_SOCIAL_FAVORECIDO", Favoured("M.RAZAO_SOCIAL_FAVORECIDO", "F.RAZAO_SOCIAL"), "F.RAZAO_SOCIAL"},
      {"TIPO_PESSOA_FAVORECIDO", Favoured("M.TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA"), "F.TIPO_PESSOA"},
      {"CNPJ_FAVORECIDO", favoured_document, "F.CGC"},
      Derived("CPF_FAVORECIDO", DocumentWithPaddedRoot("B.CNPJ_FAVORECIDO"), "B.CNPJ_FAVORECIDO"),
      {"HORA_CONSULTA_SALDO", sql::Hhmm(engine, "M.HORA_CONSULTA_SALDO"), "NULL"},
      {"VALOR_BRUTO", "M.VALOR", "I.VALOR"},
      {"CODIGO_COMPENSACAO", "M.CODIGO_COMPENSACAO", "''"},
      {"CODIGO_PARAMETRO_PAG_INSS", "PP.CODIGO", text_zero},
      {"TIPO_CONTRIBUINTE", "M.TIPO_CONTRIBUINTE", "NULL"},
      {"ID_CONTRIBUINTE", "M.ID_CONTRIBUINTE", "NULL"},
      {"NOME_CONTRIBUINTE", "M.NOME_CONTRIBUINTE", "NULL"},
      {"CODIGO_RECEITA_TRIBUTO", "M.CODIGO_RECEITA_TRIBUTO", "NULL"},
      {"NUMERO_REFERENCIA_TRIBUTO", "M.NUMERO_REFERENCIA_TRIBUTO", "NULL"},
      {"CODIGO_DIVIDA_ATIVA", "M.CODIGO_DIVIDA_ATIVA", "NULL"},
      {"INSCRICAO_ESTADUAL_TRIBUTO", "M.INSCRICAO_ESTADUAL", "NULL"},
      {"NUMERO_PARCELA_NOTIFICACAO", "M.NUMERO_PARCELA_NOTIFICACAO", "NULL"},
      {"EXERCICIO", "M.EXERCICIO", "NULL"},
      {"RENAVAM", "M.RENAVAM", "NULL"},
      {"NOVO_RENAVAM", "M.NOVO_RENAVAM", "NULL"},
      {"UNIDADE_FEDERATIVA", "M.UNIDADE_FEDERATIVA", "NULL"},
      {"CODIGO_MUNICIPIO", "M.CODIGO_MUNICIPIO", "NULL"},
      {"PLACA", "M.PLACA", "NULL"},
      {"VALOR_RECEITA_BRUTA_ACUMULADA", "M.VALOR_RECEITA_BRUTA_ACUMULADA", "NULL"},
      {"PAGAMENTO_FGTS", "M.PAGAMENTO_FGTS", "NULL"},
      {"ID_FGTS", "M.ID_FGTS", "NULL"},
      {"NUMERO_LACRE_CONECT_SOCIAL", "M.NUMERO_LACRE_CONECT_SOCIAL", "NULL"},
      {"DIGITO_LACRE_CONECT_SOCIAL", "M.DIGITO_LACRE_CONECT_SOCIAL", "NULL"},
      {"NOME_BANCO_FORNECEDOR", "BF.NOME", "NULL"},
      {"CODIGO_FILIAL", "M.CODIGO_FILIAL", "NULL"},
      {"EMAIL_FORNECEDOR", "F.E_MAIL", "NULL"},
      {"FONE_FORNECEDOR", "F.FONE", "NULL"},
      {"LINHA_DIGITAVEL_BOLETO", "M.LINHA_DIGITAVEL_BOLETO", "NULL"},
      {"CODIGO_BARRA_BOLETO", "M.CODIGO_BARRA_BOLETO", "NULL"},
      {"VALOR_HONORARIO", "M.VALOR_HONORARIO", "0"},
      {"TAXA_BOLETO", "T.TAXA_BOLETO", "0"},
      {"VALOR_NOMINAL_TITULO", "T.VALOR", "I.VALOR"},
      {"VALOR_OUTRAS_ENTIDADES", "M.VALOR_OUTRAS_ENTIDADES", "0"},
      {"ORIGEM", "T.ORIGEM", "'X'"},
      {"CODIGO_RASTREAMENTO", "M.CODIGO_RASTREAMENTO", "NULL"},
      {"CODIGO_MOTIVO_ALEGACAO", "M.CODIGO_MOTIVO_ALEGACAO", "NULL"},
      {"RECONHECIMENTO_DIVIDA", "M.RECONHECIMENTO_DIVIDA", "NULL"},
      {"MOEDA", "M.MOEDA", "NULL"},
      {"RAZAO_SOCIAL_PAGADOR", "M.RAZAO_SOCIAL_PAGADOR", "NULL"},
      {"TIPO_PESSOA_PAGADOR", "M.TIPO_PESSOA_PAGADOR", "NULL"},
      {"CNPJ_CPF_PAGADOR", "M.CNPJ_CPF_PAGADOR", "NULL"},
      {"RAZAO_SOCIAL_SACADOR", "M.RAZAO_SOCIAL_SACADOR", "NULL"},
      {"TIPO_PESSOA_SACADOR", "M.TIPO_PESSOA_SACADOR", "NULL"},
      {"CNPJ_CPF_SACADOR", "M.CNPJ_CPF_SACADOR", "NULL"},
      {"TIPO_CHAVE", "M.TIPO_CHAVE", "NULL"},
      {"CHAVE_PIX", "M.CHAVE_PIX", "NULL"},
      {"PIX_QRCODE", "M.PIX_QRCODE", "NULL"},
      {"CODIGO_ISPB", "BF.CODIGO_ISPB", "NULL"},
      {"REMESSA_PIX", "CASE WHEN M.MODALIDADE_PAGAMENTO IN ('45', '47') THEN 1 ELSE 0 END", "P.REMESSA_PIX"},
      // The favoured party's document, the payee bank's ISPB code and the stored account kind.
      Derived("INFORMACAO_PIX",
              Concat({LeftPadZeros(Digits("B.CNPJ_FAVORECIDO"), 14), "B.CODIGO_ISPB", "B.TIPO_CONTA_TITULO_PAGAR"}),
              "NULL"),
      {"COMP_TIPO_SERVICO", "M.COMP_TIPO_SERVICO", "NULL"},
      {"DATA_PAGAMENTO_SEM_FORMATO", "P.DATA_PAGAMENTO", "P.DATA_PAGAMENTO"},
      {"OBSERVACAO_PAGFOR", "T.OBSERVACAO_PAGFOR", "''"},
      {"INDICATIVO_FORMA_PAGAMENTO", "M.INDICATIVO_FORMA_PAGAMENTO", "'1'"},
  };
}

// The select list of one branch: every column not derived.
std::string SelectList(const std::vector<ItemColumn>& columns, std::string ItemColumn::*branch) {
  std::string out;
  for (const ItemColumn& column : columns) {
    if (!column.derivado.empty()) continue;
    out += out.empty() ? "SELECT " : ",\n       ";
    out += column.*branch + " AS " + column.name;
  }
  return out + "\n";
}

// The select list over the branches ("B"): every column in the table's order, the derived
// ones worked out, then VALOR_MORA.
std::string OuterList(const std::vector<ItemColumn>& columns) {
  std::string out;
  for (const ItemColumn& column : columns) {
    out += out.empty() ? "SELECT " : ",\n       ";
    out += (column.derivado.empty() ? std::string("B.") + column.name : column.derivado) + " AS " + column.name;
  }
  return out + ",\n       CASE WHEN B.DIAS_ATRASO > 0 THEN B.DIAS_ATRASO * B.MORA_DIARIA ELSE 0 END AS VALOR_MORA\n";
}

}  // namespace

std::string PaymentItemSql(sql::Engine engine) {
  const std::vector<ItemColumn> columns = ItemColumns(engine);
  // The outer select is plain, so that the engine can merge the two below it into a select
  // around it and work out only the derived columns that select asks for.
  return "SELECT V.*\n"
         "FROM (\n" +
         OuterList(columns) +
         "FROM (\n" +
         SelectList(columns, &ItemColumn::titulo) +
         "  FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
         "  JOIN KELTO_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\n"
         "  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
         "  JOIN KELTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
         "  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
         "  JOIN KELTO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
         "  LEFT JOIN KELTO_RH.PARAMETRO_PAGAMENTO_INSS PP\n"
         "    ON PP.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\n"
         "  LEFT JOIN KELTO_FIN.BANCO BF ON BF.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
         " WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
         "UNION ALL\n" +
         SelectList(columns, &ItemColumn::transferencia) +
         "  FROM KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I\n"
         "  JOIN KELTO_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\n"
         "  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
         "  JOIN KELTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = I.SEQUENCIAL_CONTA_DESTINO\n"
         "  JOIN KELTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
         "  JOIN KELTO_FIS.EMPRESA F ON F.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
         " WHERE P.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
         // The order of the rows that the outer select and a caller's WHERE keep.
         " ORDER BY TIPO, SEQUENCIAL_ITEM_PAGAMENTO\n"
         ") B\n"
         ") V";
}

}  // namespace host
