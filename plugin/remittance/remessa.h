// The payment remittance run that every bank layout shares: the item query, the common
// checks and the inconsistency log with its report, the file name and the refusal of an
// existing file, the counters, the check of the written file and the final updates. A bank
// layout fills the run's plug-in points (Leiaute) and registers itself (registro.h).
//
// The run reads the batch's item rows once: Q_Arquivo is opened a single time with the
// host's select (SQL_Arquivo), asking the engine only for the columns the layout reads, and
// a layout that writes its items in groups (the batches of a CNAB240 file) takes each
// group's rows from that one reading (AgruparItens) instead of reopening the query with
// WHERE lines. The rows, their order and their values are those the WHERE lines would give.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/sys/errors.h"
#include "platform/sys/text_file.h"
#include "platform/ui/progress.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa {

// What one run keeps while it works: the file being written, the refusal flag and the
// count of detail records.
struct EstadoRemessa {
  std::string Arquivo_Remessa;    // path of the file being written
  int Erro_Remessa = 0;           // 1 once the log is not empty or a file check failed
  std::int64_t Qtde_Detalhes = 0; // detail records written
};

class Execucao;

// A bank layout: the plug-in points of the run, in the order the run calls them. The
// letters are those of the run's steps: A preparation, B item checks, C file name, D-G the
// records, H the counting the file check relies on.
class Leiaute {
 public:
  virtual ~Leiaute() = default;

  // The program tag that opens the layout's statements ("/*PRG #7863*/").
  virtual std::string_view Programa() const = 0;
  // Every record the layout writes. Registration checks that each covers its positions
  // exactly once.
  virtual std::vector<const Record*> Registros() const = 0;
  // The columns of Q_Arquivo the layout reads in its own code (checks, groups, computed
  // values); those its records read through Item(...) are found in the records. The run
  // asks the engine for these, the records' and its own, and no others.
  virtual std::vector<std::string> ColunasLidas() const = 0;
  // A. Preparation before the checks (log emptied or not, Valor_Esperado).
  virtual void Preparar(Execucao& run) = 0;
  // Whether the run reads "validar_cnpj_cpf" and checks the suppliers' documents.
  virtual bool VerificaDocumentos() const = 0;
  // Whether the bank's current layout version carries an alphanumeric CNPJ (letters among
  // its first 12 characters) in the numeric fields its records write a CNPJ to. When it
  // does not, the run refuses, in the checks, every item whose CNPJ-bearing column read by
  // the layout's records holds a letter, and the account whose company's CNPJ does: its
  // fields keep only digits and would carry a different number.
  virtual bool CarregaCnpjAlfanumerico() const { return false; }
  // B. The layout's own checks of the item current in Q_Arquivo; failures go to
  // Execucao::Gravar_Log_Remessa.
  virtual void VerificarItem(Execucao& run) = 0;
  // C. The file name without directory and extension. By default "PG" + today's day and
  // month + the day's file number zero-filled to 2.
  virtual std::string NomeArquivo(Execucao& run);
  // C. The extension, with its dot.
  virtual std::string Extensao() const { return ".REM"; }
  // B. What the common check logs for an item without a modality.
  virtual std::string MensagemModalidade() const { return "Modalidade de pagamento inválida ou não preenchida!"; }
  // The closing message once the file has passed its check.
  virtual std::string MensagemGerado(const std::string& caminho) const { return "Arquivo " + caminho + " gerado !"; }
  // The layout name ("CNAB 500") the file check measures the written file by, for a layout
  // whose record length is its own whatever the bank's registration says; empty to go by
  // the bank's LEIAUTE_PAGFOR.
  virtual std::string LeiauteDoArquivo() const { return {}; }
  // D-H. Writes every record of the file through Execucao::Escrever and keeps the counters
  // through Controle, Detalhe and SomarValor.
  virtual void Escrever(Execucao& run) = 0;
};

// The item rows of each group: the key is the group's column values as the rows hold them
// as text (a null value is no text), the rows are Q_Arquivo's record numbers in order.
using ChaveGrupo = std::vector<std::optional<std::string>>;
using GruposDeItens = std::map<ChaveGrupo, std::vector<int>>;

// One run of a layout for the host's two windows, which it borrows.
class Execucao {
 public:
  Execucao(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha, Leiaute& leiaute);

  TF_Enviar_Pagamento_Banco& janela;
  TF_Enviar_Pagamento_Banco_Senha& senha;
  Leiaute& leiaute;
  EstadoRemessa estado;

  // Adds a row to the inconsistency log and commits it at once.
  void Gravar_Log_Remessa(const std::string& mensagem, std::int64_t codigo_fornecedor, std::int64_t titulo);

  // The rows of Q_Arquivo grouped by the values of `colunas`, in one pass. REQUIRES the
  // items open (from the checks on).
  GruposDeItens AgruparItens(const std::vector<std::string_view>& colunas) const;

  // Counting (H), kept as integers and mirrored in the confirmation window's counters.
  // Controle: a header or trailer written; Detalhe: a detail record written.
  void Controle();
  void Detalhe();
  std::int64_t Qtde_Registros() const { return qtde_registros_; }

  // Appends one record line (CR LF added). REQUIRES the file to be open (during Escrever).
  void Escrever(std::string_view linha);

  // The whole run. Ends with a silent abort when the user is told the run is refused or
  // cancels; lets database and file errors through.
  void Executar();

 private:
  void AbrirItens();
  void VerificarItens();
  // B. The refusals of alphanumeric CNPJs in a layout that cannot carry them.
  void VerificarCnpjAlfanumerico();
  // Titles among the "D" items that are already settled: title -> its supplier, found with
  // a statement per hundred titles instead of one per item.
  std::unordered_map<std::int64_t, std::int64_t> TitulosLiquidados();
  void EsvaziarLog();
  void ConferirLog();
  void Mostrar_Log_Remessa();
  std::string ProporCaminho();
  void CriarArquivo(std::string caminho);
  // Puts the complete file written beside its name in place, never over another file; the
  // partial name stays until RemoverParcial.
  void PorNoLugar();
  void RemoverParcial();
  // Throws `e` again naming the file's final name and saying no file was written there.
  [[noreturn]] void NenhumArquivoGravado(const platform::FileError& e) const;
  // Removes what dead runs left for `caminho`: their partial files, and the file under the
  // name when it is one of them and no batch stores the name.
  void RemoverArquivosInterrompidos(const std::string& caminho);
  void AtualizarBanco(const std::string& nome_arquivo_puro);
  void ZerarContadores();

  std::unique_ptr<platform::sys::TextFileWriter> arquivo_;
  // The file's final path, and the one beside it that is written first: only a complete
  // file ever carries the final name.
  std::string caminho_final_;
  std::string caminho_parcial_;
  // While the layout writes: the detail records written so far.
  std::optional<platform::ui::Progress> progresso_gravacao_;
  // The file's name without directory and extension: the layout's name, or the one chosen
  // in the existing-file dialog as typed. What NOME_ARQUIVO receives.
  std::string nome_arquivo_puro_;
  std::int64_t qtde_controle_ = 0;
  std::int64_t qtde_registros_ = 0;
};

// Runs `leiaute` for the host's windows: the whole remittance, from the item query to
// "Arquivo ... gerado !".
void GerarRemessa(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha, Leiaute& leiaute);

// Re-reads the written file and checks line lengths, header, trailer, counts and total by
// the batch's bank and layout; every failure is shown (information, OK) and sets
// Erro_Remessa. A non-digit where a record type or count is read throws ConversionError.
// `leiaute`, when not empty, stands for the batch's LEIAUTE_PAGFOR (Leiaute::LeiauteDoArquivo).
void Verificar_Arquivo_Remessa(const TF_Enviar_Pagamento_Banco& janela, const TF_Enviar_Pagamento_Banco_Senha& senha,
                               EstadoRemessa& estado, std::string_view leiaute = {});

}  // namespace kelto::remessa
