#include "plugin/remittance/remessa.h"

#include <filesystem>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/common/texto.h"
#include "plugin/frame/library.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/remittance/record.h"
#include "plugin/remittance/relatorio_log_remessa.h"

namespace kelto::remessa {
namespace {

using platform::db::Query;

constexpr char kMensagemLiquidado[] = "Título já está liquidado!";
constexpr char kMensagemModalidade[] = "Modalidade de pagamento inválida ou não preenchida!";
constexpr char kMensagemCancelado[] = "Envio do arquivo cancelado !";
constexpr char kMensagemDiretorio[] = "É necessário parametrizar o diretório do arquivo de remessa!";

platform::ui::Application& App() { return platform::ui::GetApplication(); }

std::string Tagged(const Leiaute& leiaute, std::string_view inicio, std::string_view resto) {
  return std::string(inicio) + " " + std::string(leiaute.Programa()) + std::string(resto);
}

// The file name part upper-cased, as the system names its files; the folder stays as the
// account's parameters give it, since the file system tells cases apart.
std::string WithUpperCaseName(const std::string& caminho) {
  const std::size_t barra = caminho.find_last_of('/');
  const std::size_t inicio = barra == std::string::npos ? 0 : barra + 1;
  return caminho.substr(0, inicio) + platform::sys::UpperCase(caminho.substr(inicio));
}

}  // namespace

std::string Leiaute::NomeArquivo(Execucao& run) {
  Query& remessa = run.janela.Q_Remessa;
  remessa.Close();
  remessa.ParamByName("data").AsDateTime(run.janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime());
  remessa.Open();
  const std::string hoje = platform::sys::DateToStr(platform::sys::Today());  // dd/mm/yyyy
  return "PG" + hoje.substr(0, 2) + hoje.substr(3, 2) + Zeros_Esquerda(remessa.FieldByName("REMESSA").AsString(), 2);
}

Execucao::Execucao(TF_Enviar_Pagamento_Banco& janela_, TF_Enviar_Pagamento_Banco_Senha& senha_, Leiaute& leiaute_)
    : janela(janela_), senha(senha_), leiaute(leiaute_) {}

void Execucao::Gravar_Log_Remessa(const std::string& mensagem, std::int64_t codigo_fornecedor, std::int64_t titulo) {
  platform::db::Connection& conexao = Data_Base();
  Query q(conexao);
  q.SQL().Add("INSERT INTO KELTO_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
              "VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM)");
  q.ParamByName("SEQUENCIAL").AsInteger(titulo);
  q.ParamByName("CODIGO").AsInteger(codigo_fornecedor);
  q.ParamByName("MENSAGEM").AsString(mensagem);
  q.ExecSQL();
  if (conexao.InTransaction()) conexao.Commit();  // the row is committed at once
}

void Execucao::PrepararItens(std::initializer_list<std::string_view> linhas) {
  Query& itens = janela.Q_Arquivo;
  itens.Close();
  itens.SQL().SetText(janela.SQL_Arquivo);
  for (std::string_view linha : linhas) itens.SQL().Add(std::string(linha));
  itens.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  itens.ParamByName("DATA_PAGAMENTO").AsDateTime(janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime());
}

void Execucao::Escrever(std::string_view linha) {
  if (!arquivo_) throw std::logic_error("remittance file is not open");
  arquivo_->WriteLine(linha);
}

void Execucao::AbrirItens() {
  PrepararItens();
  janela.Q_Arquivo.Open();
  estado.Erro_Remessa = 0;
  leiaute.Preparar(*this);
}

void Execucao::VerificarItens() {
  bool verificar_documentos = false;
  if (leiaute.VerificaDocumentos()) {
    const platform::sys::Variant chave = GetParametro("validar_cnpj_cpf");
    verificar_documentos = !chave.IsNull() && chave.AsInteger() == 1;
  }
  // Each item's lookups reopen these two with their new key: the statements are parsed once.
  Query liquidado(Data_Base());
  liquidado.SQL().Add(Tagged(leiaute, "SELECT", " sequencial_titulo_pagar, codigo_fornecedor from kelto_fin.Titulo_Pagar "
                                                "where sequencial_titulo_pagar = :sequencial and data_baixa is not null"));
  Query pessoa(Data_Base());
  pessoa.SQL().Add(Tagged(leiaute, "select", " tipo_pessoa from kelto_mat.fornecedor"));
  pessoa.SQL().Add(" where codigo_fornecedor = :codigo_fornecedor");
  // One or two short reads per item: the engine keeps its read locks over the loop instead
  // of taking them for each read.
  const platform::db::HeldReadLocks leitura(Data_Base());
  Query& item = janela.Q_Arquivo;
  for (item.First(); !item.Eof(); item.Next()) {
    const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
    const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
    if (item.FieldByName("TIPO").AsString() == "D") {
      liquidado.Close();
      liquidado.ParamByName("sequencial").AsInteger(titulo);
      liquidado.Open();
      if (!liquidado.IsEmpty()) {
        Gravar_Log_Remessa(kMensagemLiquidado, liquidado.FieldByName("codigo_fornecedor").AsInteger(),
                           liquidado.FieldByName("sequencial_titulo_pagar").AsInteger());
      }
      if (verificar_documentos) {
        pessoa.Close();
        pessoa.ParamByName("codigo_fornecedor").AsInteger(fornecedor);
        pessoa.Open();
        const std::string documento = item.FieldByName("CGC_FORNECEDOR").AsString();
        if (pessoa.FieldByName("tipo_pessoa").AsString() != "F") {
          senha.CheckCGC1.SetDocumento(documento);
          if (!senha.CheckCGC1.Valid()) Gravar_Log_Remessa("CNPJ " + documento + " está inválido!", fornecedor, titulo);
        } else {
          senha.CheckCPF1.SetDocumento(documento);
          if (!senha.CheckCPF1.Valid()) Gravar_Log_Remessa("CPF " + documento + " está inválido!", fornecedor, titulo);
        }
      }
    }
    if (Aparar_Espacos(item.FieldByName("MODALIDADE_PAGAMENTO").AsString()).empty()) {
      Gravar_Log_Remessa(kMensagemModalidade, fornecedor, titulo);
    }
    leiaute.VerificarItem(*this);
  }
}

void Execucao::ConferirLog() {
  Query log(Data_Base());
  log.SQL().Add(Tagged(leiaute, "Select", " * from kelto_fin.log_remessa_pagfor"));
  log.Open();
  if (log.IsEmpty()) return;
  estado.Erro_Remessa = 1;
  Mostrar_Log_Remessa();
}

void Execucao::Mostrar_Log_Remessa() {
  {
    const platform::db::Query& pagamento = janela.Q_Pagamento;
    auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>(&janela);
    relatorio->QRLabel2.SetCaption("Empresa: " + pagamento.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString());
    relatorio->QRLabel3.SetCaption("Data Pagamento: " + pagamento.FieldByName("DATA_PAGAMENTO").AsString());
    relatorio->QRLabel11.SetCaption("Número Pagamento: " + pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsString());
    relatorio->Q_Relatorio.Close();
    relatorio->Q_Relatorio.Open();
    relatorio->Preview();
  }
  App().MessageInformation(kMensagemCancelado);
  platform::Abort();
}

std::string Execucao::ProporCaminho() {
  const Query& parametro = janela.Q_Parametro;
  const bool sem_diretorio = parametro.IsEmpty() ||
                             Aparar_Espacos(parametro.FieldByName("DIRETORIO_ARQUIVO_REMESSA").AsString()).empty();
  if (sem_diretorio) {
    App().MessageError(kMensagemDiretorio);
    platform::Abort();
  }
  nome_arquivo_puro_ = leiaute.NomeArquivo(*this);
  return parametro.FieldByName("DIRETORIO_ARQUIVO_REMESSA").AsString() + nome_arquivo_puro_ + leiaute.Extensao();
}

// Offers the dialog while the proposed file exists, then creates the file exclusively, so
// an existing file is never overwritten, not even one that appears in between. A name
// chosen in the dialog replaces the proposed one, as typed, without directory and
// extension; only the file's name on disk is upper-cased.
void Execucao::CriarArquivo(std::string caminho) {
  for (;;) {
    caminho = WithUpperCaseName(caminho);
    while (platform::sys::FileExists(caminho)) {
      App().MessageWarning("O arquivo " + caminho + " já existe no diretório! Por favor, digite outro nome!");
      senha.OpenDialog1.FileName = caminho;
      if (!senha.OpenDialog1.Execute()) platform::Abort();
      nome_arquivo_puro_ = std::filesystem::path(senha.OpenDialog1.FileName).stem().string();
      caminho = WithUpperCaseName(senha.OpenDialog1.FileName);
    }
    try {
      arquivo_ = std::make_unique<platform::sys::TextFileWriter>(caminho, platform::sys::kCreateNew);
      estado.Arquivo_Remessa = caminho;
      return;
    } catch (const platform::FileError&) {
      if (!platform::sys::FileExists(caminho)) throw;
    }
  }
}

void Execucao::AtualizarBanco(const std::string& nome_arquivo_puro) {
  const std::int64_t pagamento = janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger();
  {
    Query contador(Data_Base());
    contador.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"));
    contador.SQL().Add("   SET SEQUENCIAL_PAGA_ELETRONICO = COALESCE(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ");
    if (leiaute.ContadorDaConta()) {
      contador.SQL().Add(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL");
      contador.ParamByName("SEQUENCIAL").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger());
    }
    contador.ExecSQL();
  }
  {
    Query nome(Data_Base());
    nome.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PAGAMENTO_ELETRONICO "));
    nome.SQL().Add("   SET NOME_ARQUIVO = :nome_arquivo_puro ");
    nome.SQL().Add("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ");
    nome.ParamByName("nome_arquivo_puro").AsString(nome_arquivo_puro);
    nome.ParamByName("sequencial_pagamento").AsInteger(pagamento);
    nome.ExecSQL();
  }
  Query situacao(Data_Base());
  situacao.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PAGAMENTO_ELETRONICO "));
  situacao.SQL().Add("   SET SITUACAO = 'E' ");
  situacao.SQL().Add(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento");
  situacao.ParamByName("sequencial_pagamento").AsInteger(pagamento);
  situacao.ExecSQL();
}

void Execucao::Executar() {
  AbrirItens();
  VerificarItens();
  ConferirLog();
  CriarArquivo(ProporCaminho());

  senha.Qtde_Controle = 0;
  senha.Qtde_Registros = 0;
  senha.Valor_Gerado = 0;
  estado.Qtde_Detalhes = 0;
  try {
    leiaute.Escrever(*this);
  } catch (...) {
    // A file whose writing failed is kept for inspection but never checked nor reported
    // as sent: the error goes to the host with the batch unchanged.
    try {
      arquivo_->Close();
    } catch (const platform::FileError&) {
      // the writing error is the one to report
    }
    arquivo_.reset();
    throw;
  }
  arquivo_->Close();
  arquivo_.reset();

  Verificar_Arquivo_Remessa(janela, senha, estado);
  if (estado.Erro_Remessa != 0) return;
  AtualizarBanco(nome_arquivo_puro_);
  App().MessageInformation("Arquivo " + estado.Arquivo_Remessa + " gerado !");
}

void GerarRemessa(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha, Leiaute& leiaute) {
  Execucao run(janela, senha, leiaute);
  run.Executar();
}

}  // namespace kelto::remessa
