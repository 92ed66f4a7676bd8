// The customer's own boleto form, printed on the grid the host set on its printer.
#include "plugin/printing/boleto.h"

#include "platform/sys/format.h"

namespace kelto::boletos {
namespace {

constexpr bool de = false;
constexpr bool ate = true;

// The late charge: the rate MORA times the amount VALOR, as currency.
Conteudo MoraSobreValor() {
  return [](const Contexto& c) -> std::optional<std::string> {
    return platform::sys::FormatCurrency(c.titulo.FieldByName("MORA").AsFloat() * c.titulo.FieldByName("VALOR").AsFloat());
  };
}

}  // namespace

const LeiauteBoleto& LeiautePelvora() {
  static const LeiauteBoleto leiaute{"pelvora", std::nullopt, false, {
    // row col  align style content
    {  2,  2, de,  0, Campo("CIDADE")},
    {  2, 62, de,  0, Campo("DATA_VENCIMENTO")},
    {  6,  2, de,  0, Campo("DATA_EMISSAO")},
    {  6, 14, de,  0, Campo("NUMERO_TITULO")},
    {  6, 30, de,  0, Texto("DUPL.")},
    {  6, 39, de,  0, Texto("N")},
    {  7, 71, ate, 0, Valor("VALOR")},
    {  9, 36, de,  0, MoraSobreValor()},
    { 11,  2, de,  0, Texto("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
    { 12,  2, de,  0, Texto("NAO EFETUAR DEPOSITOS")},
    { 16,  9, de,  0, Campo("NOME_CGC_CLIENTE")},
    { 17,  9, de,  0, Juntar({Campo("ENDERECO"), Texto(" - "), Campo("BAIRRO")})},
    { 18,  9, de,  0, Juntar({Campo("CEP"), Texto(" - "), Campo("CIDADE")})},
  }};
  return leiaute;
}

}  // namespace kelto::boletos
