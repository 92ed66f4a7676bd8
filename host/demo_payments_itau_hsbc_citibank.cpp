// Demo batches 4 (Itau), 5 (HSBC) and 6 (Citibank): every record kind and modality family
// each layout writes, with valid documents, accented names and cents.
#include "host/demo_payments_itau_hsbc_citibank.h"

#include <string>
#include <system_error>
#include <utility>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "host/payment_windows.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::sys::Variant;

// Fills the demo database with three payment batches, each at its own bank and account, by
// inserting rows table by table. The entry function at the end inserts bank rows, then the
// accounts, and the payments last, because payments carry only numbers that point to rows inserted
// earlier. One number ties a bank's data together: 4, 5 or 6 is at once the agency, the account
// and the batch, and payment n belongs to batch n / 100. Rows are lists of column and value pairs,
// so shared column groups are joined to an item's own columns before the insert.
Variant Dez(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// The path is made absolute before it is returned, so the text stored in the parameters does not
// depend on the working directory of whoever reads it later. Appending an empty name adds the
// trailing separator, so a file name can be joined straight to it.
std::string Folder(const std::filesystem::path& db_dir, const std::string& name) {
  const std::filesystem::path folder = (std::filesystem::absolute(db_dir) / name).lexically_normal();
  std::error_code error;
  // A folder that already exists sets no error and is simply reused. The error_code overload keeps
  // this call from throwing its own exception type for a failed creation; the next line turns that
  // failure into a FileError naming the folder.
  std::filesystem::create_directories(folder, error);
  if (error) throw platform::FileError(folder.string(), "create directory", error.message());
  return (folder / "").string();
}

// Codes are text where digits must keep their leading zeros, as in agency "0912", and where a
// check digit has two characters, as "91" does. The pointers are not owned: the callers pass
// string literals, which outlive the inserts. Field order matters, since the accounts are written
// as plain brace lists.
struct Conta {
  std::int64_t banco;
  std::int64_t agencia;  // sequencial_agencia, sequencial_conta_corrente and batch number alike
  const char *codigo_agencia, *digito_agencia, *nome_agencia, *numero, *digito, *nome, *identificacao;
};

// Goes from agency to account to parameters and batch, so a row refers to keys inserted before it.
// The bank's own row is not added here and has to come first.
void InsertAccount(Connection& c, const std::filesystem::path& db_dir, const Conta& conta) {
  InsertRow(c, "kelto_fin.agencia",
            {{"sequencial_agencia", conta.agencia}, {"codigo_banco", conta.banco},
             {"codigo_agencia", conta.codigo_agencia}, {"digito", conta.digito_agencia}, {"nome", conta.nome_agencia}});
  InsertRow(c, "kelto_fin.conta_corrente",
            {{"sequencial_conta_corrente", conta.agencia}, {"sequencial_agencia", conta.agencia},
             {"codigo_empresa", kDemoEmpresa}, {"numero_conta", conta.numero}, {"digito", conta.digito},
             {"nome", conta.nome}});
  // With the bank code in the folder names the three accounts keep their files apart: bank 341
  // gets remessa-341 and retorno-341.
  const std::string pasta = std::to_string(conta.banco);
  InsertRow(c, "kelto_fin.parametro_pagamento_eletronico",
            {{"sequencial_conta_corrente", conta.agencia},
             {"diretorio_arquivo_remessa", Folder(db_dir, "remessa-" + pasta)},
             {"diretorio_arquivo_retorno", Folder(db_dir, "retorno-" + pasta)},
             {"identificacao_empresa", conta.identificacao}, {"quantidade_aprovacao", 1},
             {"numero_pagamento", conta.agencia}, {"sequencial_paga_eletronico", 0}, {"codigo_historico_bancario", 1},
             {"codigo_especie_movimento", 1}, {"codigo_tipo_baixa", 1}});
  // This key has to equal the n / 100 that InsertPayable computes, or the items would point to
  // another batch. The payment date stays at 15/12/2026 although the titles fall due between the
  // 13th and the 21st.
  InsertRow(c, "kelto_fin.pagamento_eletronico",
            {{"sequencial_pagamento", conta.agencia}, {"numero_pagamento", conta.agencia},
             {"codigo_empresa", kDemoEmpresa}, {"sequencial_conta_corrente", conta.agencia},
             {"data_pagamento", Dez(15)}, {"situacao", kBatchWaiting}, {"tipo", "E"}, {"remessa_pix", 0}});
}

// Title 1000 + n of `fornecedor`, its modality n (registered for `banco`) and item n of
// batch n / 100.
void InsertPayable(Connection& c, std::int64_t n, std::int64_t banco, std::int64_t fornecedor, const char* numero,
                   const Variant& vencimento, double valor, Row titulo_extra, Row modalidade) {
  // The base title has no discount, fine or interest, and its original due date equals the current
  // one. The bank's title number repeats the supplier's.
  Row titulo = {{"sequencial_titulo_pagar", 1000 + n}, {"codigo_empresa", kDemoEmpresa},
                {"codigo_fornecedor", fornecedor}, {"numero_titulo", numero}, {"numero_titulo_banco", numero},
                {"data_emissao", Dez(1)}, {"data_vencimento", vencimento}, {"data_vencimento_original", vencimento},
                {"tipo_desconto", "V"}, {"desconto", 0.0}, {"desconto_diario", 0.0}, {"despesas", 0.0},
                {"abatimento", 0.0}, {"multa", 0.0}, {"mora_diaria", 0.0}, {"taxa_boleto", 0.0}, {"valor", valor},
                {"origem", "N"}};
  // Overwrites in place instead of appending, so a column name does not stand twice in the insert.
  // For item 404 the 0.0 of multa becomes 49.60 and that of mora_diaria 0.83, while the other
  // zeros stay.
  for (auto& coluna : titulo_extra) {
    for (auto& existente : titulo) {
      if (existente.first == coluna.first) existente.second = coluna.second;
    }
  }
  InsertRow(c, "kelto_fin.titulo_pagar", titulo);
  // The modality takes `valor` as passed in, the same amount as the title. Since the item's own
  // columns are appended unchecked, `modalidade` must not hold one of these four names again.
  Row m = {{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", 1000 + n}, {"codigo_banco_modalidade", banco},
           {"valor", valor}};
  // `modalidade` was taken by value, so moving its columns out leaves the caller's data alone.
  for (auto& coluna : modalidade) m.push_back(std::move(coluna));
  InsertRow(c, "kelto_fin.titulo_pagar_modalidade", m);
  // Goes last because it refers to both rows above. For n = 410 it is item 410 of batch 410 / 100
  // = 4, with title 1410 and modality 410; the integer division gives each batch the numbers from
  // its hundred up to 99 more.
  InsertRow(c, "kelto_fin.item_pagamento_eletronico",
            {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", n / 100}, {"sequencial_titulo_pagar", 1000 + n},
             {"id_titulo_pagar_modalidade", n}});
}

// Copies `row`, so a shared constant passed in stays unchanged. Columns are appended without a
// search for repeats, so the two lists must have no name in common.
Row With(Row row, const Row& more) {
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

// Used by boletos 404 and 504, which give the barcode in parts. Boleto 603 gives the whole line
// and goes without the payer.
const Row kPagador = {{"razao_social_pagador", "Kelto Demonstração Indústria e Comércio Ltda"},
                      {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", "12.345.678/0001-95"}};
// Used by the tax items 406, 407, 408 and 503. Bill 405 leaves it out because it puts the
// utility's name in nome_contribuinte, a column that With would then hold twice.
const Row kContribuinte = {{"id_contribuinte", "12.345.678/0001-95"},
                           {"nome_contribuinte", "Kelto Demonstração Indústria e Comércio Ltda"}};

// Batch 4 at Itau: a credit at Itau, a TED to another bank, a PIX by key and one by QR
// code, a boleto (its title paid 2 days late), a bill by its line, GPS, DARF and IPVA, and a
// transfer.
void InsertItauBatch(Connection& c) {
  // The payee's bank is the paying bank, 341, and the compensation code is "000". The agency is a
  // number here, while account and digit are text.
  InsertPayable(c, 401, 341, 101, "004518-3", Dez(15), 5320.75, {},
                {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente Itaú"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "01"},
                 {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 912},
                 {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "7"},
                 {"codigo_compensacao", "000"}});
  // Here the payee's bank, 237, differs from the paying one and the compensation code is "018".
  // The digit "0X" needs a text column for its two characters.
  InsertPayable(c, 402, 341, 102, "RPA-121/26", Dez(15), 1890.40, {},
                {{"modalidade_pagamento", "41"}, {"descricao_modalidade", "TED outra titularidade"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "01"},
                 {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 3381},
                 {"conta_corrente_fornecedor", "98712"}, {"digito_conta_fornecedor", "0X"},
                 {"codigo_compensacao", "018"}});
  // A key replaces agency and account. Type "04" goes with an e-mail key; item 410 uses "03" with
  // a phone number.
  InsertPayable(c, 403, 341, 103, "NF 88390", Dez(15), 987.65, {},
                {{"modalidade_pagamento", "45"}, {"descricao_modalidade", "PIX transferência"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 1},
                 {"tipo_chave", "04"}, {"chave_pix", "cobranca@papelariaacao.com.br"}});
  // Due date and amount each stand in two places that must agree: Dez(13) is factor 1659, as the
  // factor grows by one a day and 1664 is 18/12/2026, and valor_documento repeats 2480.15. The
  // fine of 49.60 is 2% of that amount.
  InsertPayable(c, 404, 341, 104, "DUP 7790/1", Dez(13), 2480.15,
                {{"multa", 49.60}, {"mora_diaria", 0.83}},
                With(kPagador, {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Títulos de outros bancos"},
                                {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 237},
                                {"campo_livre", "3381090000004518300987120"}, {"digito_codigo_barra", "5"},
                                {"fator_vencimento", 1659}, {"valor_documento", 2480.15}, {"codigo_indice", 9},
                                {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."},
                                {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.901/0001-75"}}));
  // The line repeats the amount, so both change together: without the check digit that ends its
  // first group of twelve, 0000004 and 1237 run on as 41237 cents, which is 412.37.
  InsertPayable(c, 405, 341, 105, "CONTA 11/2026", Dez(18), 412.37, {},
                {{"modalidade_pagamento", "13"}, {"descricao_modalidade", "Concessionárias"}, {"finalidade_doc", 22},
                 {"tipo_documento", "01"}, {"linha_digitavel_boleto", "836000000048 123700572026 121800000004 821370150000"},
                 {"nome_contribuinte", "Companhia Energética do Vale Ltda"}});
  // The form of exercicio follows the tax: "112026" is month and year here, "30112026" in the DARF
  // is a full date, and "2026" in the IPVA is a year alone. INSS parameter 1 must exist
  // beforehand.
  InsertPayable(c, 406, 341, 107, "GPS 2100 11/2026", Dez(18), 7340.00, {},
                With(kContribuinte, {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"},
                                     {"finalidade_doc", 22}, {"tipo_documento", "01"}, {"exercicio", "112026"},
                                     {"id_parametro_pagamento_inss", 1}}));
  InsertPayable(c, 407, 341, 106, "DARF 0561 11/2026", Dez(18), 3215.88, {},
                With(kContribuinte, {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"},
                                     {"finalidade_doc", 22}, {"tipo_documento", "01"},
                                     {"codigo_receita_tributo", "0561"}, {"tipo_contribuinte", "2"},
                                     {"exercicio", "30112026"}}));
  // The vehicle columns are specific to this tax. The renavam is text so that its leading zeros
  // survive.
  InsertPayable(c, 408, 341, 106, "IPVA 2026 ABC1D23", Dez(18), 1875.42, {},
                With(kContribuinte, {{"modalidade_pagamento", "25"}, {"descricao_modalidade", "IPVA"},
                                     {"finalidade_doc", 22}, {"tipo_documento", "01"}, {"tipo_contribuinte", "2"},
                                     {"exercicio", "2026"}, {"renavam", "00123456789"}, {"unidade_federativa", "SP"},
                                     {"codigo_municipio", "71072"}, {"placa", "ABC1D23"},
                                     {"numero_parcela_notificacao", "1"}}));
  // The QR text contains the same phone key as chave_pix, so one cannot change without the other.
  // The number jumps from 408 to 410 because the transfer below takes 409.
  InsertPayable(c, 410, 341, 101, "NF 88415", Dez(15), 2345.67, {},
                {{"modalidade_pagamento", "47"}, {"descricao_modalidade", "PIX QR Code"}, {"finalidade_doc", 20},
                 {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 341}, {"tipo_chave", "03"},
                 {"chave_pix", "+5511987654321"},
                 {"pix_qrcode", "00020126360014br.gov.bcb.pix0114+5511987654321520400005303986540723"},
                 {"razao_social_favorecido", "Distribuidora Irmãos Gonçalves Ltda"}, {"tipo_pessoa_favorecido", "J"},
                 {"cnpj_cpf_favorecido", "23.456.789/0001-95"}});
  // A transfer has no title or modality, so it bypasses InsertPayable: batch 4 is written out
  // instead of derived from n, and the modality columns sit on the item itself. Destination
  // account 2 has to exist already.
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
            {{"id_item_pagamento_transf", 409}, {"sequencial_pagamento", 4}, {"sequencial_conta_destino", 2},
             {"documento", "TRANSF-2026-12-409"}, {"complemento", "Reforço de caixa"}, {"valor", 15000.00},
             {"modalidade_pagamento", "01"}, {"finalidade_doc", "20"}, {"tipo_doc", "01"}, {"tipo_conta", "01"}});
}

// Batch 5 at HSBC: a credit at HSBC, a DOC, a GPS paid by credit (records A, B and D) and a
// boleto with a discount; and a transfer (InsertHsbcTransfer).
void InsertHsbcBatch(Connection& c) {
  InsertPayable(c, 501, 399, 101, "004530-9", Dez(15), 2750.30, {},
                {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta HSBC"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "01"},
                 {"codigo_banco_fornecedor", 399}, {"codigo_agencia_fornecedor", 1020},
                 {"conta_corrente_fornecedor", "0123456"}, {"digito_conta_fornecedor", "3"},
                 {"codigo_compensacao", "000"}});
  // The DOC carries compensation code "700", where a TED has "018" and a credit within the paying
  // bank "000".
  InsertPayable(c, 502, 399, 102, "RPA-122/26", Dez(15), 640.00, {},
                {{"modalidade_pagamento", "03"}, {"descricao_modalidade", "DOC"}, {"finalidade_doc", 20},
                 {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 341},
                 {"codigo_agencia_fornecedor", 912}, {"conta_corrente_fornecedor", "54321"},
                 {"digito_conta_fornecedor", "8"}, {"codigo_compensacao", "700"}});
  // GPS has modality "34" in this batch, not the "17" of the Itau one, and names the paying bank,
  // 399, as the payee's bank.
  InsertPayable(c, 503, 399, 107, "GPS 2100 11/2026", Dez(18), 5120.55, {},
                With(kContribuinte, {{"modalidade_pagamento", "34"}, {"descricao_modalidade", "GPS"},
                                     {"finalidade_doc", 22}, {"tipo_documento", "01"},
                                     {"codigo_banco_fornecedor", 399}, {"id_parametro_pagamento_inss", 1}}));
  // Factor 1667 is 21/12/2026, three days after 1664, and matches the due date. The discount is an
  // amount, 2% of 1234.56 rounded to 24.69, as tipo_desconto stays "V". The 25 digits of
  // campo_livre begin with the carteira, 109.
  InsertPayable(c, 504, 399, 103, "NF 88402", Dez(21), 1234.56, {{"desconto", 24.69}, {"data_desconto", Dez(18)}},
                With(kPagador, {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Títulos de outros bancos"},
                                {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 341},
                                {"carteira", "109"}, {"campo_livre", "1090004567890912456787000"},
                                {"digito_codigo_barra", "8"}, {"fator_vencimento", 1667},
                                {"valor_documento", 1234.56}, {"codigo_indice", 9},
                                {"razao_social_favorecido", "Papelaria Ação & Cia Ltda"},
                                {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "34.567.890/0001-30"}}));
}

// A transfer to the payroll account in an HSBC batch of its own (service 50), which the
// return matches with the transfer.
void InsertHsbcTransfer(Connection& c) {
  // The finalidade_doc of "50" sets this transfer apart from the Itau one, which has "20" and is
  // otherwise built alike.
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
            {{"id_item_pagamento_transf", 505}, {"sequencial_pagamento", 5}, {"sequencial_conta_destino", 2},
             {"documento", "TRANSF-2026-12-505"}, {"complemento", "Folha 12/2026"}, {"valor", 8000.00},
             {"modalidade_pagamento", "01"}, {"finalidade_doc", "50"}, {"tipo_doc", "01"}, {"tipo_conta", "01"}});
}

// Batch 6 at Citibank: a payee at Citibank, one at another bank, and a boleto by its line.
void InsertCitibankBatch(Connection& c) {
  // All three items of this batch spell out the payee's name, person type and document in the
  // modality, even when an account is given.
  InsertPayable(c, 601, 745, 101, "004541-2", Dez(15), 8450.90, {},
                {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta Citibank"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 745},
                 {"codigo_agencia_fornecedor", 1}, {"conta_corrente_fornecedor", "3300123456"},
                 {"digito_conta_fornecedor", "1"}, {"codigo_compensacao", "000"},
                 {"razao_social_favorecido", "Distribuidora Irmãos Gonçalves Ltda"}, {"tipo_pessoa_favorecido", "J"},
                 {"cnpj_cpf_favorecido", "23.456.789/0001-95"}});
  // Person type "F" goes with a CPF and "J" with a CNPJ, so type and document number change
  // together.
  InsertPayable(c, 602, 745, 102, "RPA-123/26", Dez(15), 315.25, {},
                {{"modalidade_pagamento", "41"}, {"descricao_modalidade", "TED"}, {"finalidade_doc", 20},
                 {"tipo_documento", "03"}, {"codigo_banco_fornecedor", 1}, {"codigo_agencia_fornecedor", 452},
                 {"conta_corrente_fornecedor", "45120"}, {"digito_conta_fornecedor", "7"},
                 {"codigo_compensacao", "018"}, {"razao_social_favorecido", "José Antônio da Conceição"},
                 {"tipo_pessoa_favorecido", "F"}, {"cnpj_cpf_favorecido", "529.982.247-25"}});
  // The last fourteen digits of the line repeat due date and amount: factor 1664 is 18/12/2026,
  // and 0000221000 is 2210.00 in cents.
  InsertPayable(c, 603, 745, 104, "DUP 7802/1", Dez(18), 2210.00, {},
                {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"finalidade_doc", 20},
                 {"tipo_documento", "05"}, {"codigo_banco_fornecedor", 237}, {"codigo_compensacao", "000"},
                 {"linha_digitavel_boleto", "23793381029000000451830098712001916640000221000"},
                 {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."}, {"tipo_pessoa_favorecido", "J"},
                 {"cnpj_cpf_favorecido", "45.678.901/0001-75"}});
}

}  // namespace

void InsertItauHsbcCitibankBatches(Connection& c, const std::filesystem::path& db_dir) {
  struct Banco {
    std::int64_t codigo;
    const char *nome, *ispb, *remessa;
  };
  // Bank 341 has no entry, so the Itau account below relies on a row for it being present
  // beforehand.
  const Banco bancos[] = {
      {399, "HSBC Bank Brasil S.A.", "01701201", "HSBC"},
      {745, "Banco Citibank S.A.", "33479023", "CITIBANK"},
  };
  for (const Banco& b : bancos) {
    // Of these two banks, 745 gets the CNAB 600 layout and 399 gets CNAB 240; a bank added to the
    // list would get CNAB 240 too.
    InsertRow(c, "kelto_fin.banco",
              {{"codigo_banco", b.codigo}, {"nome", b.nome}, {"codigo_ispb", b.ispb},
               {"leiaute_pagfor", b.codigo == 745 ? "CNAB 600" : "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "020"},
               {"densidade_gravacao_pagfor", "01600"}, {"remessa_pagamento_eletronico", b.remessa}});
  }
  // The second value, 4, becomes agency, account and batch key, and is the batch that items 401 to
  // 410 land in. The next two calls do the same with 5 and 6.
  InsertAccount(c, db_dir, {341, 4, "0912", "0", "Agência Itaú Paulista", "45901", "2",
                            "Conta Movimento Itaú", "000000000000"});
  InsertAccount(c, db_dir, {399, 5, "1020", "0", "Agência HSBC Centro", "0345678", "91",
                            "Conta Movimento HSBC", "123456"});
  InsertAccount(c, db_dir, {745, 6, "0001", "0", "Agência Citibank Paulista", "3300987654", "0",
                            "Conta Movimento Citibank", "000000"});
  // The accounts must come first because they create the batches these items point to. Among
  // themselves the four calls are independent, as their numbers start at 401, 501 and 601 and do
  // not meet.
  InsertItauBatch(c);
  InsertHsbcBatch(c);
  InsertHsbcTransfer(c);
  InsertCitibankBatch(c);
}

}  // namespace host
