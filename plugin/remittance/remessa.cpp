#include "plugin/remittance/remessa.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/progress.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"
#include "plugin/remittance/relatorio_log_remessa.h"

namespace kelto::remessa {
namespace {

using platform::db::Query;

constexpr char kMensagemLiquidado[] = "Título já está liquidado!";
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

// The columns of Q_Arquivo that the run and `leiaute` read: the run's own, those the
// layout's records read and those it declares.
std::vector<std::string> ColunasDoLeiaute(const Leiaute& leiaute) {
  // The run's own: the checks, the log and the total.
  std::vector<std::string> colunas = {"TIPO", "CODIGO_FORNECEDOR", "SEQUENCIAL_TITULO_PAGAR", "MODALIDADE_PAGAMENTO",
                                      "CGC_FORNECEDOR", "VALOR_BRUTO", "SEQUENCIAL_ITEM_PAGAMENTO"};
  for (const Record* registro : leiaute.Registros()) {
    for (std::string& coluna : ItemColumns(*registro)) colunas.push_back(std::move(coluna));
  }
  for (std::string& coluna : leiaute.ColunasLidas()) colunas.push_back(std::move(coluna));
  return colunas;
}

// The item columns that hold a CNPJ (or a CPF) which some layout writes to a numeric field.
constexpr std::string_view kColunasComCnpj[] = {"CGC_FORNECEDOR", "CNPJ_FAVORECIDO", "CNPJ_CPF_PAGADOR",
                                                "CNPJ_CPF_SACADOR", "ID_CONTRIBUINTE"};

// True when `documento` holds a letter among its characters: an alphanumeric CNPJ.
bool TemLetra(std::string_view documento) {
  return Caracteres_Do_Documento(documento) != Apenas_Digitos(documento);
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

void Execucao::Escrever(std::string_view linha) {
  if (!arquivo_) throw std::logic_error("remittance file is not open");
  arquivo_->WriteLine(linha);
}

// The item select as the host gives it, asked only for the columns the run and the layout
// read: the same rows in the same order with the same values, and none of the work of the
// others. The query's aggregate fields are the dataset's and never asked of the engine.
void Execucao::AbrirItens() {
  Query& itens = janela.Q_Arquivo;
  itens.Close();
  std::string colunas;
  std::set<std::string> vistas;
  for (const std::string& coluna : ColunasDoLeiaute(leiaute)) {
    const std::string nome = platform::sys::UpperCase(coluna);
    if (itens.IsAggregateField(nome) || !vistas.insert(nome).second) continue;
    colunas += colunas.empty() ? "SELECT V." : ", V.";
    colunas += nome;
  }
  itens.SQL().SetText(colunas + "\n  FROM (\n" + janela.SQL_Arquivo + "\n) V");
  itens.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  itens.ParamByName("DATA_PAGAMENTO").AsDateTime(janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime());
  itens.Open();
  estado.Erro_Remessa = 0;
  leiaute.Preparar(*this);
}

std::unordered_map<std::int64_t, std::int64_t> Execucao::TitulosLiquidados() {
  std::vector<std::int64_t> titulos;
  Query& item = janela.Q_Arquivo;
  const platform::db::Field& tipo = item.FieldByName("TIPO");
  const platform::db::Field& titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR");
  for (item.First(); !item.Eof(); item.Next()) {
    if (tipo.AsString() == "D") titulos.push_back(titulo.AsInteger());
  }
  std::sort(titulos.begin(), titulos.end());
  titulos.erase(std::unique(titulos.begin(), titulos.end()), titulos.end());

  std::unordered_map<std::int64_t, std::int64_t> liquidados;
  // Keys bound per statement: one text for every full group, so the engine compiles it once.
  constexpr std::size_t kPorConsulta = 100;
  for (std::size_t inicio = 0; inicio < titulos.size(); inicio += kPorConsulta) {
    const std::size_t fim = std::min(titulos.size(), inicio + kPorConsulta);
    std::string lista;
    for (std::size_t i = inicio; i < fim; ++i) lista += (i == inicio ? ":t" : ", :t") + std::to_string(i - inicio);
    Query liquidado(Data_Base());
    liquidado.SQL().Add(Tagged(leiaute, "SELECT", " sequencial_titulo_pagar, codigo_fornecedor from kelto_fin.Titulo_Pagar "
                                                  "where sequencial_titulo_pagar in (" + lista + ") and data_baixa is not null"));
    // The parameters in order of appearance: :t0, :t1, ...
    platform::db::ParamList& parametros = liquidado.Params();
    for (std::size_t i = inicio; i < fim; ++i) parametros[static_cast<int>(i - inicio)].AsInteger(titulos[i]);
    liquidado.Open();
    for (liquidado.First(); !liquidado.Eof(); liquidado.Next()) {
      liquidados.emplace(liquidado.FieldByName("sequencial_titulo_pagar").AsInteger(),
                         liquidado.FieldByName("codigo_fornecedor").AsInteger());
    }
  }
  return liquidados;
}

void Execucao::VerificarItens() {
  bool verificar_documentos = false;
  if (leiaute.VerificaDocumentos()) {
    const platform::sys::Variant chave = GetParametro("validar_cnpj_cpf");
    verificar_documentos = !chave.IsNull() && chave.AsInteger() == 1;
  }
  const std::unordered_map<std::int64_t, std::int64_t> liquidados = TitulosLiquidados();
  // A supplier's person type, read once per supplier.
  Query pessoa(Data_Base());
  pessoa.SQL().Add(Tagged(leiaute, "select", " tipo_pessoa from kelto_mat.fornecedor"));
  pessoa.SQL().Add(" where codigo_fornecedor = :codigo_fornecedor");
  std::unordered_map<std::int64_t, std::string> pessoas;
  auto tipo_pessoa = [&](std::int64_t fornecedor) -> const std::string& {
    auto found = pessoas.find(fornecedor);
    if (found != pessoas.end()) return found->second;
    pessoa.Close();
    pessoa.ParamByName("codigo_fornecedor").AsInteger(fornecedor);
    pessoa.Open();
    return pessoas.emplace(fornecedor, pessoa.FieldByName("tipo_pessoa").AsString()).first->second;
  };

  Query& item = janela.Q_Arquivo;
  const platform::db::Field& campo_fornecedor = item.FieldByName("CODIGO_FORNECEDOR");
  const platform::db::Field& campo_titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR");
  const platform::db::Field& campo_tipo = item.FieldByName("TIPO");
  const platform::db::Field& campo_modalidade = item.FieldByName("MODALIDADE_PAGAMENTO");
  platform::ui::Progress progresso("Verificando os itens", item.RecordCount());
  for (item.First(); !item.Eof(); item.Next(), progresso.Step()) {
    const std::int64_t fornecedor = campo_fornecedor.AsInteger();
    const std::int64_t titulo = campo_titulo.AsInteger();
    if (campo_tipo.AsString() == "D") {
      if (const auto found = liquidados.find(titulo); found != liquidados.end()) {
        Gravar_Log_Remessa(kMensagemLiquidado, found->second, found->first);
      }
      if (verificar_documentos) {
        const std::string documento = item.FieldByName("CGC_FORNECEDOR").AsString();
        if (tipo_pessoa(fornecedor) != "F") {
          senha.CheckCGC1.SetDocumento(documento);
          if (!senha.CheckCGC1.Valid()) Gravar_Log_Remessa("CNPJ " + documento + " está inválido!", fornecedor, titulo);
        } else {
          senha.CheckCPF1.SetDocumento(documento);
          if (!senha.CheckCPF1.Valid()) Gravar_Log_Remessa("CPF " + documento + " está inválido!", fornecedor, titulo);
        }
      }
    }
    if (Aparar_Espacos(campo_modalidade.AsString()).empty()) {
      Gravar_Log_Remessa(leiaute.MensagemModalidade(), fornecedor, titulo);
    }
    leiaute.VerificarItem(*this);
  }
  VerificarCnpjAlfanumerico();
}

void Execucao::VerificarCnpjAlfanumerico() {
  if (leiaute.CarregaCnpjAlfanumerico()) return;
  constexpr char kNaoAceito[] = " é alfanumérico e o leiaute deste banco não o aceita!";
  const Query& parametro = janela.Q_Parametro;
  if (!parametro.IsEmpty() && parametro.FindField("CNPJ_EMPRESA") != nullptr) {
    const std::string cnpj = parametro.FieldByName("CNPJ_EMPRESA").AsString();
    if (TemLetra(cnpj)) Gravar_Log_Remessa("CNPJ da empresa " + cnpj + kNaoAceito, 0, 0);
  }
  // Only the columns the layout's records write: the run's own reading of CGC_FORNECEDOR
  // for the document check puts nothing in the file.
  std::set<std::string> lidas;
  for (const Record* registro : leiaute.Registros()) {
    for (const std::string& coluna : ItemColumns(*registro)) lidas.insert(platform::sys::UpperCase(coluna));
  }
  for (const std::string& coluna : leiaute.ColunasLidas()) lidas.insert(platform::sys::UpperCase(coluna));
  std::vector<std::pair<std::string_view, const platform::db::Field*>> campos;
  Query& item = janela.Q_Arquivo;
  for (std::string_view coluna : kColunasComCnpj) {
    if (lidas.count(std::string(coluna)) != 0) campos.emplace_back(coluna, &item.FieldByName(coluna));
  }
  if (campos.empty()) return;
  const platform::db::Field& campo_item = item.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO");
  const platform::db::Field& campo_fornecedor = item.FieldByName("CODIGO_FORNECEDOR");
  const platform::db::Field& campo_titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR");
  for (item.First(); !item.Eof(); item.Next()) {
    for (const auto& [coluna, campo] : campos) {
      const std::string documento = campo->AsString();
      if (!TemLetra(documento)) continue;
      Gravar_Log_Remessa("Item " + campo_item.AsString() + " do fornecedor " + campo_fornecedor.AsString() + ": CNPJ " +
                             documento + kNaoAceito,
                         campo_fornecedor.AsInteger(), campo_titulo.AsInteger());
      break;  // one row per item
    }
  }
}

GruposDeItens Execucao::AgruparItens(const std::vector<std::string_view>& colunas) const {
  Query& item = janela.Q_Arquivo;
  std::vector<const platform::db::Field*> campos;
  for (std::string_view coluna : colunas) campos.push_back(&item.FieldByName(coluna));
  GruposDeItens grupos;
  ChaveGrupo chave(colunas.size());
  for (item.First(); !item.Eof(); item.Next()) {
    for (std::size_t i = 0; i < campos.size(); ++i) {
      chave[i] = campos[i]->IsNull() ? std::nullopt : std::optional<std::string>(campos[i]->AsString());
    }
    grupos[chave].push_back(item.RecNo());
  }
  return grupos;
}

void Execucao::Controle() {
  ++qtde_controle_;
  ++qtde_registros_;
  senha.Qtde_Controle = static_cast<double>(qtde_controle_);
  senha.Qtde_Registros = static_cast<double>(qtde_registros_);
}

void Execucao::Detalhe() {
  if (progresso_gravacao_) progresso_gravacao_->Step();
  ++estado.Qtde_Detalhes;
  ++qtde_registros_;
  senha.Qtde_Registros = static_cast<double>(qtde_registros_);
}

void Execucao::ZerarContadores() {
  qtde_controle_ = 0;
  qtde_registros_ = 0;
  estado.Qtde_Detalhes = 0;
  senha.Qtde_Controle = 0;
  senha.Qtde_Registros = 0;
  senha.Valor_Gerado = 0;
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

// Offers the dialog while the proposed file exists, then creates the file beside it that
// the run writes (exclusively, with this process's number in its name), so an existing
// file is never overwritten and a write that fails never leaves a file under the name. A
// name chosen in the dialog replaces the proposed one, as typed, without directory and
// extension; only the file's name on disk is upper-cased.
void Execucao::CriarArquivo(std::string caminho) {
  caminho = WithUpperCaseName(caminho);
  for (;;) {
    RemoverArquivosInterrompidos(caminho);
    if (!platform::sys::FileExists(caminho)) break;
    App().MessageWarning("O arquivo " + caminho + " já existe no diretório! Por favor, digite outro nome!");
    senha.OpenDialog1.FileName = caminho;
    if (!senha.OpenDialog1.Execute()) platform::Abort();
    nome_arquivo_puro_ = std::filesystem::path(senha.OpenDialog1.FileName).stem().string();
    caminho = WithUpperCaseName(senha.OpenDialog1.FileName);
  }
  caminho_final_ = caminho;
  const std::string base = caminho + ".parcial-" + std::to_string(static_cast<long long>(::getpid()));
  for (int tentativa = 0;; ++tentativa) {
    const std::string parcial = tentativa == 0 ? base : base + "-" + std::to_string(tentativa);
    try {
      arquivo_ = std::make_unique<platform::sys::TextFileWriter>(parcial, platform::sys::kCreateNew);
      caminho_parcial_ = parcial;
      estado.Arquivo_Remessa = parcial;
      return;
    } catch (const platform::FileError& e) {
      if (!platform::sys::FileExists(parcial)) NenhumArquivoGravado(e);
    }
  }
}

void Execucao::PorNoLugar() {
  // A hard link fails when the name exists: a file that appeared there meanwhile stays.
  if (const int erro = platform::sys::HardLink(caminho_parcial_, caminho_final_); erro != 0) {
    std::error_code ignorado;
    std::filesystem::remove(caminho_parcial_, ignorado);
    throw platform::Error(erro == EEXIST ? "O arquivo " + caminho_final_ +
                                               " apareceu no diretório durante a gravação; nenhum arquivo foi gravado."
                                         : "Não foi possível gravar o arquivo " + caminho_final_ + ": " +
                                               std::strerror(erro) + ". Nenhum arquivo foi gravado.");
  }
  estado.Arquivo_Remessa = caminho_final_;
}

// The clerk meets the file by its final name: the failure names it and says that nothing
// is left under it.
void Execucao::NenhumArquivoGravado(const platform::FileError& e) const {
  throw platform::FileError(caminho_final_, e.operation(),
                            (e.detail().empty() ? std::string() : e.detail() + ". ") + "Nenhum arquivo foi gravado.");
}

void Execucao::RemoverParcial() {
  std::error_code ignorado;
  std::filesystem::remove(caminho_parcial_, ignorado);
}

// A run whose process died (killed, the machine down) after putting its file in place but
// before its final updates leaves the file under its name and, beside it, the same file
// under the name it was written with. When no batch stores that name, the file was never
// sent: it goes with its partial name, so the name is free for the batch's rerun instead of
// holding a file that no batch owns (which a rerun would copy under the next name). A dead
// run's partial file alone goes too. Files of runs still alive, and any other file, stay.
void Execucao::RemoverArquivosInterrompidos(const std::string& caminho) {
  const std::filesystem::path final_path(caminho);
  const std::string prefixo = final_path.filename().string() + ".parcial-";
  std::error_code erro;
  std::filesystem::directory_iterator pasta(final_path.parent_path().empty() ? "." : final_path.parent_path(), erro);
  if (erro) return;
  std::vector<std::filesystem::path> parciais;
  for (const auto& entrada : pasta) {
    const std::string nome = entrada.path().filename().string();
    if (nome.rfind(prefixo, 0) != 0) continue;
    const std::string resto = nome.substr(prefixo.size());
    const std::size_t fim = resto.find_first_not_of("0123456789");
    if (fim == 0 || resto.empty()) continue;
    const long long pid = std::stoll(resto.substr(0, fim));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
    parciais.push_back(entrada.path());
  }
  for (const std::filesystem::path& parcial : parciais) {
    std::error_code diferente;
    if (std::filesystem::equivalent(parcial, final_path, diferente) && !diferente) {
      Query enviado(Data_Base());
      enviado.SQL().Add(Tagged(leiaute, "SELECT", " COUNT(*) QTDE FROM KELTO_FIN.PAGAMENTO_ELETRONICO"));
      enviado.SQL().Add(" WHERE UPPER(NOME_ARQUIVO) = :nome");
      enviado.ParamByName("nome").AsString(platform::sys::UpperCase(final_path.stem().string()));
      enviado.Open();
      if (enviado.FieldByName("QTDE").AsInteger() == 0) std::filesystem::remove(final_path, diferente);
    }
    std::filesystem::remove(parcial, diferente);
  }
}

// The three final updates in one transaction, the first conditional on the batch still
// waiting: of two runs on one batch at the same moment only one marks it sent. The other
// removes the file it wrote and says so. The checked file takes its name inside the
// transaction, just before the commit, so a run that dies in between leaves only the pair
// of names that a later run recognises (RemoverArquivosInterrompidos). When the updates or
// the commit fail, the file goes too, so no file is left for a batch that still waits.
void Execucao::AtualizarBanco(const std::string& nome_arquivo_puro) {
  const std::int64_t pagamento = janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger();
  bool no_lugar = false;  // only a name this run gave is ever removed
  const auto remover_arquivo = [this, &no_lugar] {
    if (!no_lugar) return;
    std::error_code ignorado;
    std::filesystem::remove(caminho_final_, ignorado);
  };
  bool enviado_por_outro = false;
  try {
    platform::db::Transaction transacao(Data_Base());
    {
      Query situacao(Data_Base());
      situacao.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PAGAMENTO_ELETRONICO "));
      situacao.SQL().Add("   SET SITUACAO = 'E' ");
      situacao.SQL().Add(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento");
      situacao.SQL().Add("   AND SITUACAO = 'A'");
      situacao.ParamByName("sequencial_pagamento").AsInteger(pagamento);
      situacao.ExecSQL();
      enviado_por_outro = situacao.RowsAffected() == 0;
    }
    if (!enviado_por_outro) {
      Query contador(Data_Base());
      contador.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"));
      contador.SQL().Add("   SET SEQUENCIAL_PAGA_ELETRONICO = COALESCE(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ");
      // The batch's account only: raising every account's counter would give the other
      // accounts' next files a number their bank has not seen follow.
      contador.SQL().Add(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL");
      contador.ParamByName("SEQUENCIAL").AsInteger(
          janela.Q_Pagamento.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger());
      contador.ExecSQL();

      Query nome(Data_Base());
      nome.SQL().Add(Tagged(leiaute, "UPDATE", " KELTO_FIN.PAGAMENTO_ELETRONICO "));
      nome.SQL().Add("   SET NOME_ARQUIVO = :nome_arquivo_puro ");
      nome.SQL().Add("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ");
      nome.ParamByName("nome_arquivo_puro").AsString(nome_arquivo_puro);
      nome.ParamByName("sequencial_pagamento").AsInteger(pagamento);
      nome.ExecSQL();
      PorNoLugar();
      no_lugar = true;
      transacao.Commit();
    }
  } catch (const platform::DatabaseError& e) {
    remover_arquivo();
    throw platform::Error("O pagamento eletrônico " + std::to_string(pagamento) +
                          " não pôde ser marcado como enviado (" + e.what() + "); " +
                          (no_lugar ? "o arquivo " + caminho_final_ + " foi removido."
                                    : "nenhum arquivo foi gravado em " + caminho_final_ + "."));
  }
  if (enviado_por_outro) {
    remover_arquivo();
    App().MessageError("O pagamento eletrônico " + std::to_string(pagamento) +
                       " já foi enviado por outra estação; o arquivo " + caminho_final_ + " foi removido.");
    platform::Abort();
  }
}

// Each run starts from an empty log: the rows of an earlier run of this session (refused,
// then fixed) are not this run's. The log is the session's own, so another clerk's rows
// are neither seen nor deleted.
void Execucao::EsvaziarLog() {
  Query apagar(Data_Base());
  apagar.SQL().Add(Tagged(leiaute, "DELETE", " FROM KELTO_FIN.LOG_REMESSA_PAGFOR"));
  apagar.ExecSQL();
}

void Execucao::Executar() {
  EsvaziarLog();
  AbrirItens();
  VerificarItens();
  ConferirLog();
  CriarArquivo(ProporCaminho());

  ZerarContadores();
  progresso_gravacao_.emplace("Gravando os registros de detalhe de " + caminho_final_, 0);
  try {
    leiaute.Escrever(*this);
    arquivo_->Close();
    progresso_gravacao_.reset();
  } catch (const platform::FileError& e) {
    progresso_gravacao_.reset();
    arquivo_.reset();
    RemoverParcial();
    NenhumArquivoGravado(e);
  } catch (...) {
    progresso_gravacao_.reset();
    // A file whose writing failed never takes the file's name: the error goes to the host
    // with the batch unchanged and no file.
    arquivo_.reset();
    RemoverParcial();
    throw;
  }
  arquivo_.reset();

  // The file is checked under its partial name. The partial name stays beside the final one
  // until the batch is marked sent (or the run ends otherwise): a run that dies in between
  // leaves the pair, which tells the next run that the file under the name was never sent.
  try {
    Verificar_Arquivo_Remessa(janela, senha, estado, leiaute.LeiauteDoArquivo());
    if (estado.Erro_Remessa != 0) {
      // A complete file that fails its check takes its name and stays, as the check says.
      PorNoLugar();
    } else {
      AtualizarBanco(nome_arquivo_puro_);
    }
  } catch (...) {
    RemoverParcial();
    throw;
  }
  RemoverParcial();
  if (estado.Erro_Remessa != 0) return;
  App().MessageInformation(leiaute.MensagemGerado(estado.Arquivo_Remessa));
}

void GerarRemessa(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha, Leiaute& leiaute) {
  Execucao run(janela, senha, leiaute);
  run.Executar();
}

}  // namespace kelto::remessa
