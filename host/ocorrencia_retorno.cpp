/*
 * Holds the bank return codes with their descriptions, copies them into the database for the banks
 * that use the CNAB 240 layout, and looks up the description of one code for one bank. The lookup
 * reads the table and not the built-in list, so InsertFebrabanOccurrences, or some other writer of
 * the table, must have run for that bank first. A change to the list therefore reaches only banks
 * filled afterwards; rows already stored keep their text.
 */
#include "host/ocorrencia_retorno.h"

#include "platform/db/query.h"

namespace host {

// The list is built on the first call and lives until the program ends, so callers may keep the
// returned reference. Each code appears once; nothing downstream filters duplicates, so a repeated
// entry would be inserted twice for every bank. The ten positions of the field hold up to five
// codes of two characters, while each entry here describes a single code.
const std::vector<OcorrenciaFebraban>& OcorrenciasFebraban() {
  // The payment occurrences of the FEBRABAN CNAB240 layout (positions 231 to 240 of a
  // detail), without those of payroll loans.
  static const std::vector<OcorrenciaFebraban> codigos = {
      {"00", "Crédito ou Débito Efetivado"},
      {"01", "Insuficiência de Fundos - Débito Não Efetuado"},
      {"02", "Crédito ou Débito Cancelado pelo Pagador/Credor"},
      {"03", "Débito Autorizado pela Agência - Efetuado"},
      {"AA", "Controle Inválido"},
      {"AB", "Tipo de Operação Inválido"},
      {"AC", "Tipo de Serviço Inválido"},
      {"AD", "Forma de Lançamento Inválida"},
      {"AE", "Tipo/Número de Inscrição Inválido"},
      {"AF", "Código de Convênio Inválido"},
      {"AG", "Agência/Conta Corrente/DV Inválido"},
      {"AH", "Número Sequencial do Registro no Lote Inválido"},
      {"AI", "Código de Segmento de Detalhe Inválido"},
      {"AJ", "Tipo de Movimento Inválido"},
      {"AK", "Código da Câmara de Compensação do Banco Favorecido/Depositário Inválido"},
      {"AL", "Código do Banco Favorecido, Instituição de Pagamento ou Depositário Inválido"},
      {"AM", "Agência Mantenedora da Conta Corrente do Favorecido Inválida"},
      {"AN", "Conta Corrente/DV/Conta de Pagamento do Favorecido Inválido"},
      {"AO", "Nome do Favorecido Não Informado"},
      {"AP", "Data do Lançamento Inválida"},
      {"AQ", "Tipo/Quantidade da Moeda Inválido"},
      {"AR", "Valor do Lançamento Inválido"},
      {"AS", "Aviso ao Favorecido - Identificação Inválida"},
      {"AT", "Tipo/Número de Inscrição do Favorecido Inválido"},
      {"AU", "Logradouro do Favorecido Não Informado"},
      {"AV", "Número do Local do Favorecido Não Informado"},
      {"AW", "Cidade do Favorecido Não Informada"},
      {"AX", "CEP/Complemento do Favorecido Inválido"},
      {"AY", "Sigla do Estado do Favorecido Inválida"},
      {"AZ", "Código/Nome do Banco Depositário Inválido"},
      {"BA", "Código/Nome da Agência Depositária Não Informado"},
      {"BB", "Seu Número Inválido"},
      {"BC", "Nosso Número Inválido"},
      {"BD", "Inclusão Efetuada com Sucesso"},
      {"BE", "Alteração Efetuada com Sucesso"},
      {"BF", "Exclusão Efetuada com Sucesso"},
      {"BG", "Agência/Conta Impedida Legalmente"},
      {"CA", "Código de Barras - Código do Banco Inválido"},
      {"CB", "Código de Barras - Código da Moeda Inválido"},
      {"CC", "Código de Barras - Dígito Verificador Geral Inválido"},
      {"CD", "Código de Barras - Valor do Título Inválido"},
      {"CE", "Código de Barras - Campo Livre Inválido"},
      {"CF", "Valor do Documento Inválido"},
      {"CG", "Valor do Abatimento Inválido"},
      {"CH", "Valor do Desconto Inválido"},
      {"CI", "Valor de Mora Inválido"},
      {"CJ", "Valor da Multa Inválido"},
      {"CK", "Valor do IR Inválido"},
      {"CL", "Valor do ISS Inválido"},
      {"CM", "Valor do IOF Inválido"},
      {"CN", "Valor de Outras Deduções Inválido"},
      {"CO", "Valor de Outros Acréscimos Inválido"},
      {"CP", "Valor do INSS Inválido"},
      {"HA", "Lote Não Aceito"},
      {"HB", "Inscrição da Empresa Inválida para o Contrato"},
      {"HC", "Convênio com a Empresa Inexistente/Inválido para o Contrato"},
      {"HD", "Agência/Conta Corrente da Empresa Inexistente/Inválido para o Contrato"},
      {"HE", "Tipo de Serviço Inválido para o Contrato"},
      {"HF", "Conta Corrente da Empresa com Saldo Insuficiente"},
      {"HG", "Lote de Serviço Fora de Sequência"},
      {"HH", "Lote de Serviço Inválido"},
      {"HI", "Arquivo Não Aceito"},
      {"HJ", "Tipo de Registro Inválido"},
      {"HK", "Código Remessa/Retorno Inválido"},
      {"HL", "Versão de Layout Inválida"},
      {"H1", "Arquivo sem Trailer"},
      {"H4", "Retorno de Crédito Não Pago"},
      {"TA", "Lote Não Aceito - Totais do Lote com Diferença"},
      {"YA", "Título Não Encontrado"},
      {"YB", "Identificador Registro Opcional Inválido"},
      {"YC", "Código Padrão Inválido"},
      {"YD", "Código de Ocorrência Inválido"},
      {"YE", "Complemento de Ocorrência Inválido"},
      {"YF", "Alegação Já Informada"},
      {"ZA", "Agência/Conta do Favorecido Substituída"},
      {"ZB", "Divergência entre o Primeiro e o Último Nome do Beneficiário e os da Receita Federal"},
      {"ZC", "Confirmação de Antecipação de Valor"},
      {"ZD", "Antecipação Parcial de Valor"},
      {"ZE", "Título Bloqueado na Base"},
      {"ZF", "Sistema em Contingência - Título com Valor Maior que o de Referência"},
      {"ZG", "Sistema em Contingência - Título Vencido"},
      {"ZH", "Sistema em Contingência - Título Indexado"},
      {"ZI", "Beneficiário Divergente"},
      {"ZJ", "Limite de Pagamentos Parciais Excedido"},
      {"ZK", "Boleto Já Liquidado"},
  };
  return codigos;
}

// Fills only banks that have no occurrence at all. A bank with even one row is skipped whole: its
// own descriptions stay as they are, and codes it lacks are not added. Running it again after a
// complete run therefore inserts nothing for the banks already filled.
void InsertFebrabanOccurrences(platform::db::Connection& connection) {
  // The bank keys are collected first and the query is destroyed at the end of the block, before
  // any insert. The SELECT tests the same table that the inserts fill, so reading and writing are
  // kept apart.
  std::vector<std::int64_t> bancos;
  {
    // The layout must equal 'CNAB 240' exactly, with the space; a bank with another spelling or a
    // null layout is not chosen.
    platform::db::Query q(connection,
                          "SELECT b.codigo_banco FROM kelto_fin.banco b WHERE b.leiaute_pagfor = 'CNAB 240' "
                          "AND NOT EXISTS (SELECT 1 FROM kelto_fin.ocorrencia_retorno o "
                          "WHERE o.codigo_banco = b.codigo_banco) ORDER BY b.codigo_banco");
    q.Open();
    // Open leaves the query on the first row, so the loop needs no First; with no matching bank it
    // ends at once and nothing is inserted below.
    for (; !q.Eof(); q.Next()) bancos.push_back(q.FieldByName("codigo_banco").AsInteger());
  }
  // One statement serves all the rows; only its three bound values change between executions.
  platform::db::Query insert(connection,
                             "INSERT INTO kelto_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) "
                             "VALUES (:banco, :codigo, :descricao)");
  // Every chosen bank gets the full list of 85 codes, so two banks make 170 inserts.
  for (std::int64_t banco : bancos) {
    for (const OcorrenciaFebraban& o : OcorrenciasFebraban()) {
      insert.ParamByName("banco").AsInteger(banco);
      // Bound as text, since codes such as "00" and "01" would lose their leading zero as numbers.
      insert.ParamByName("codigo").AsString(std::string(o.codigo));
      insert.ParamByName("descricao").AsString(std::string(o.descricao));
      insert.ExecSQL();
    }
  }
}

// Gives the stored description of one code, for example "Inclusão Efetuada com Sucesso" for "BD"
// at a bank filled from the list above. The code is bound as received, without trimming or change
// of case, so the caller must first split a field that holds several codes. The bank is part of
// the search because each bank has its own rows and may word the same code differently.
std::string OccurrenceDescription(platform::db::Connection& connection, std::int64_t codigo_banco,
                                  std::string_view codigo) {
  platform::db::Query q(connection,
                        "SELECT descricao FROM kelto_fin.ocorrencia_retorno "
                        "WHERE codigo_banco = :banco AND digito_bancario = :codigo");
  q.ParamByName("banco").AsInteger(codigo_banco);
  q.ParamByName("codigo").AsString(std::string(codigo));
  q.Open();
  // An unknown code or bank gives an empty string, not an error, so a caller that must show
  // something has to supply its own text. Emptiness is tested before the field is read, as there
  // is no current row to read from otherwise. Should several rows match, the first one returned is
  // used, and the query sets no order among them.
  return q.IsEmpty() ? std::string() : q.FieldByName("descricao").AsString();
}

}  // namespace host
