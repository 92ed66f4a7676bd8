// The item checks of the Bradesco CNAB240 and Banco do Brasil layouts, each message from
// one fault given to one item of the fixture batch (a table of cases), and the file
// check's refusal of a file that a value too long for its field has damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "tests/plugin/remittance/cnab240_variantes_run.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::cnab240_variantes;

struct Falha {
  const char* nome;
  const fixture::Caso* caso;
  std::vector<std::string> sql;  // gives an item its fault
  std::string mensagem;          // expected among the log's rows
};

std::ostream& operator<<(std::ostream& out, const Falha& f) { return out << f.caso->leiaute << "/" << f.nome; }

// Modality rows are item + 200: D701 is 901, D801 is 1001.
std::string Modalidade(int item, const std::string& set) {
  return "UPDATE kelto_fin.titulo_pagar_modalidade SET " + set + " WHERE id_titulo_pagar_modalidade = " +
         std::to_string(item + 200);
}
// D705 as a boleto of Bradesco itself, with the payee's account filled.
const std::string kBoletoBradesco = Modalidade(
    705, "codigo_banco_fornecedor = 237, codigo_agencia_fornecedor = 3381, digito_agencia_fornecedor = '2', "
         "conta_corrente_fornecedor = '45678', digito_conta_fornecedor = '0'");
const fixture::Caso* const kBradesco = &fixture::kBradesco;
const fixture::Caso* const kBrasil = &fixture::kBrasil;

const Falha kFalhas[] = {
    {"TedSemBanco", kBradesco, {Modalidade(701, "codigo_banco_fornecedor = NULL")},
     "Código banco fornecedor incorreto!"},
    {"BoletoBradescoSemConta", kBradesco, {Modalidade(705, "codigo_banco_fornecedor = 237")},
     "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
    {"OrdemSemDigitoDaAgencia", kBradesco,
     {Modalidade(702, "modalidade_pagamento = '02', digito_agencia_fornecedor = ' '")},
     "Verifique a Agencia e dígito da Agência!"},
    {"CreditoSemDigitoDaConta", kBradesco,
     {Modalidade(702, "modalidade_pagamento = '01', digito_conta_fornecedor = NULL")},
     "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
    {"TedSemConta", kBradesco, {Modalidade(701, "conta_corrente_fornecedor = NULL")},
     "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"},
    {"BoletoBradescoSemCarteira", kBradesco, {kBoletoBradesco, Modalidade(705, "carteira = NULL")},
     "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"},
    {"BoletoBradescoSemNossoNumero", kBradesco, {kBoletoBradesco, Modalidade(705, "nosso_numero = ''")},
     "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"},
    {"CreditoComNumeroDeTituloInvalido", kBradesco,
     {Modalidade(702, "modalidade_pagamento = '01', tipo_documento = '03'"),
      "UPDATE kelto_fin.titulo_pagar SET numero_titulo = 'RPA-12/X' WHERE sequencial_titulo_pagar = 802"},
     "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"},
    {"BoletoComCampoLivreCurto", kBradesco, {Modalidade(705, "campo_livre = '1234'")},
     "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"},
    {"BoletoSemFatorDeVencimento", kBradesco, {Modalidade(705, "fator_vencimento = NULL")},
     "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"},
    // Modality 05 has no detail record in Bradesco's file: refused, not counted unwritten.
    {"ModalidadeSemRegistro", kBradesco, {Modalidade(702, "modalidade_pagamento = '05'")},
     "A modalidade de pagamento 05 não tem registro de detalhe no arquivo CNAB240 do Bradesco!"},
    // An item without a purpose would belong to no batch: refused, not left out.
    {"ItemSemFinalidade", kBradesco, {Modalidade(701, "finalidade_doc = NULL")},
     "A finalidade do pagamento (tipo de serviço) não está preenchida!"},
    {"CartaoSalarioForaDaFolha", kBrasil, {Modalidade(801, "modalidade_pagamento = '04'")},
     "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"},
    {"PoupancaParaFornecedor", kBrasil, {Modalidade(801, "modalidade_pagamento = '05'")},
     "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"},
    {"BoletoForaDePagamentosDiversos", kBrasil, {Modalidade(804, "finalidade_doc = 20")},
     "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"},
    {"BoletoSemCampoLivre", kBrasil, {Modalidade(804, "campo_livre = ' '")},
     "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"},
    {"ModalidadeSemRegistro", kBrasil, {Modalidade(801, "modalidade_pagamento = '41'")},
     "A modalidade de pagamento 41 não tem registro de detalhe no arquivo do Banco do Brasil!"},
    {"ItemSemFinalidade", kBrasil, {Modalidade(806, "finalidade_doc = NULL")},
     "A finalidade do pagamento (tipo de serviço) não está preenchida!"},
    {"DarfSimplesSemReceitaBruta", kBrasil, {Modalidade(806, "modalidade_pagamento = '18'")},
     "O valor da receita bruta acumulada do DARF Simples não pode ser zero!"},
};

class VerificacaoDoItemTest : public fixture::EnvioTest<Falha> {
 protected:
  fixture::Envio envio_{*Parametro().caso, std::get<1>(GetParam())};
};

std::vector<std::string> Log(platform::db::Connection& db) {
  std::vector<std::string> rows;
  platform::db::Query log(db, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
  for (log.Open(); !log.Eof(); log.Next()) rows.push_back(log.Fields()[0].AsString());
  return rows;
}

// The run is refused with "Envio do arquivo cancelado !", the log holds the message, no
// file is written and the batch stays waiting.
TEST_P(VerificacaoDoItemTest, RefusesTheBatchWithTheItemsMessage) {
  for (const std::string& sql : Parametro().sql) fixture::Executar(*envio_.db_, sql);

  EXPECT_THROW(envio_.SendBatch(), platform::SilentAbort) << envio_.Shown();

  EXPECT_THAT(Log(*envio_.db_), ::testing::Contains(Parametro().mensagem));
  ASSERT_FALSE(envio_.ui_.Messages().empty());
  EXPECT_EQ(envio_.ui_.Messages().back().text, "Envio do arquivo cancelado !");
  EXPECT_FALSE(std::filesystem::exists(envio_.Caminho()));
  EXPECT_EQ(envio_.Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                          std::to_string(Parametro().caso->pagamento))
                .AsText(),
            "A");
}

INSTANTIATE_TEST_SUITE_P(Falhas, VerificacaoDoItemTest,
                         ::testing::Combine(::testing::ValuesIn(kFalhas), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Falha>([](const Falha& falha) {
                           return std::string(falha.caso->leiaute) + "_" + falha.nome;
                         }));

// A value longer than its field lengthens its record; the file check names the line, the
// file stays for inspection and nothing in the database changes.
struct Danificado {
  const fixture::Caso* caso;
  std::string sql;
  int linha;  // the lengthened record
};

class ArquivoDanificadoTest : public fixture::EnvioTest<Danificado> {
 protected:
  fixture::Envio envio_{*Parametro().caso, std::get<1>(GetParam())};
};

TEST_P(ArquivoDanificadoTest, TheFileCheckNamesTheLongLineAndNothingIsUpdated) {
  fixture::Executar(*envio_.db_, Parametro().sql);

  ASSERT_NO_THROW(envio_.SendBatch()) << envio_.Shown();

  ASSERT_THAT(envio_.ui_.Messages(), ::testing::SizeIs(1)) << envio_.Shown();
  EXPECT_EQ(envio_.ui_.Messages()[0].text, "Arquivo com erro na linha " + std::to_string(Parametro().linha) +
                                                " (Tamanho inválido).\rTente gerá-lo novamente!");
  EXPECT_TRUE(std::filesystem::exists(envio_.Caminho()));
  const std::string pagamento = std::to_string(Parametro().caso->pagamento);
  EXPECT_EQ(envio_.Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                          pagamento)
                .AsText(),
            "A");
  EXPECT_TRUE(envio_.Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " +
                            pagamento)
                  .IsNull());
}

INSTANTIATE_TEST_SUITE_P(
    Leiautes, ArquivoDanificadoTest,
    ::testing::Combine(::testing::Values(
        // D704's QR code of 32 characters in segment B (line 20: header, batches 1-3 of 4, 6
        // and 6 lines, then batch 4's header and segment A).
        Danificado{kBradesco, Modalidade(704, "pix_qrcode = 'QR.FERRAGENS3IRMAOS/000008800000'"), 20},
        // D802's account of 13 digits in segment A (line 9: header, batch 1 of 6 lines, batch
        // 2's header).
        Danificado{kBrasil, Modalidade(802, "conta_corrente_fornecedor = '1234567890123'"), 9}),
                       kelto::testing::kEngines),
    kelto::testing::NameWithEngine<Danificado>([](const Danificado& d) { return std::string(d.caso->leiaute); }));

}  // namespace
}  // namespace kelto::remessa

namespace kelto::remessa {
namespace {

// A failure while Banco do Brasil's records are written (a due date that is no date, read
// for the last batch's boleto) reaches the host: the partial file is neither checked nor
// reported as sent, and the batch, its name and the account's counter stay as they were.
// The embedded engine only: the server refuses to store the text in a date column at all.
TEST(EscritaInterrompida, TheErrorReachesTheHostAndTheBatchIsNotSent) {
  fixture::Envio envio(fixture::kBrasil, kelto::testing::Engine::kSqlite);
  fixture::Executar(*envio.db_, "UPDATE kelto_fin.titulo_pagar SET data_vencimento = 'trinta de dezembro' "
                                "WHERE sequencial_titulo_pagar = 904");

  EXPECT_THROW(
      {
        try {
          envio.SendBatch();
        } catch (const platform::SilentAbort&) {
          ADD_FAILURE() << "a silent end hides the error" << envio.Shown();
        }
      },
      platform::Error);

  EXPECT_THAT(envio.ui_.Messages(), ::testing::IsEmpty()) << envio.Shown();
  EXPECT_FALSE(std::filesystem::exists(envio.Caminho())) << "a write that fails leaves no file under the name";
  for (const auto& entrada : std::filesystem::directory_iterator(std::filesystem::path(envio.Caminho()).parent_path())) {
    ADD_FAILURE() << "left behind: " << entrada.path();
  }
  EXPECT_EQ(envio.Select("SELECT situacao || '/' || COALESCE(nome_arquivo, '-') FROM kelto_fin.pagamento_eletronico "
                         "WHERE sequencial_pagamento = 4002")
                .AsText(),
            "A/-");
  EXPECT_EQ(envio.Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                         "WHERE sequencial_conta_corrente = 24")
                .AsInteger(),
            3);
}

}  // namespace
}  // namespace kelto::remessa
