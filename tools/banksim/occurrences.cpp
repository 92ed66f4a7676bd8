/*
 * Holds the table of occurrence codes and answers two questions about a code: what it means, and
 * whether it may be written as a rejection. The two are independent: a rejection need only have
 * the right form and not mean paid or scheduled, so a bank's own code passes even when the table
 * has no description for it. Nothing here keeps state, and problems come back as text rather than
 * exceptions.
 */
#include "tools/banksim/occurrences.h"

#include <utility>

namespace banksim {
namespace {

// The payment occurrences of FEBRABAN's table, by code.
constexpr std::pair<std::string_view, std::string_view> kOcorrencias[] = {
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
    {"AH", "Nº Seqüencial do Registro no Lote Inválido"},
    {"AI", "Código de Segmento de Detalhe Inválido"},
    {"AJ", "Tipo de Movimento Inválido"},
    {"AK", "Código da Câmara de Compensação do Banco Favorecido/Depositário Inválido"},
    {"AL", "Código do Banco Favorecido ou Depositário Inválido"},
    {"AM", "Agência Mantenedora da Conta Corrente do Favorecido Inválida"},
    {"AN", "Conta Corrente/DV do Favorecido Inválido"},
    {"AO", "Nome do Favorecido Não Informado"},
    {"AP", "Data Lançamento Inválido"},
    {"AQ", "Tipo/Quantidade da Moeda Inválido"},
    {"AR", "Valor do Lançamento Inválido"},
    {"AS", "Aviso ao Favorecido - Identificação Inválida"},
    {"AT", "Tipo/Número de Inscrição do Favorecido Inválido"},
    {"AU", "Logradouro do Favorecido Não Informado"},
    {"AV", "Nº do Local do Favorecido Não Informado"},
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
    {"HG", "Lote de Serviço Fora de Seqüência"},
    {"HH", "Lote de Serviço Inválido"},
    {"TA", "Lote Não Aceito - Totais do Lote com Diferença"},
};

// Plain ASCII ranges, whatever the locale. Lower case fails, so a caller that accepts "ap" must
// upper-case it first, as the command line's RejectionCode does.
bool IsCodeCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Searches the table from the top for an exact match. The view returned points at a string
// literal, so it stays valid after `code` is gone; an unlisted code gives an empty view.
std::string_view DescribeOccurrence(std::string_view code) {
  for (const auto& [codigo, descricao] : kOcorrencias) {
    if (codigo == code) return descricao;
  }
  return {};
}

// The text returned completes a message, so the caller puts the option's name before it. "AG" and
// the unlisted "ZZ" both give an empty string; "A", "ag" and "A-" fail on form, "00" and "BD" on
// meaning.
std::string RejectionCodeProblem(std::string_view code) {
  // The size is tested first, so the two characters are indexed only when both exist.
  if (code.size() != 2 || !IsCodeCharacter(code[0]) || !IsCodeCharacter(code[1])) {
    return "an occurrence code is two capital letters or digits, not \"" + std::string(code) + "\"";
  }
  // These two are well formed, but a payment carrying one would read as paid or scheduled in the
  // return although it was meant to be rejected.
  if (code == kPaid) return "\"00\" means paid, not rejected";
  if (code == kScheduled) return "\"BD\" means scheduled, not rejected (see --agendar-item)";
  return {};
}

}  // namespace banksim
