// The return run: emptying the host's dataset, the two readings of the file, the match of
// each detail with its payment item, and the rows appended for the matched lines.
#include "plugin/returns/retorno.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"

namespace kelto::retorno {
namespace {

using platform::db::Connection;
using platform::db::Query;

// Details whose lookups share the engine's read locks (Agrupamento).
constexpr int kDetalhesPorGrupo = 1000;

// Lets the lookups of up to kDetalhesPorGrupo consecutive details keep the engine's read
// locks between them: each statement alone would take, check and release its shared lock on
// every file. A writer on another connection waits one group at most; a write of the host's
// after-insert handler lets the locks go first and runs as it would without them. Nothing is
// written, no transaction is opened, and a host transaction stays the host's.
class Agrupamento {
 public:
  explicit Agrupamento(Connection& conexao) : conexao_(conexao) {}
  ~Agrupamento() { Encerrar(); }
  Agrupamento(const Agrupamento&) = delete;
  Agrupamento& operator=(const Agrupamento&) = delete;

  // Before a detail's lookup: keeps the locks unless a group is open.
  void Abrir() {
    if (aberto_) return;
    conexao_.HoldReadLocks();
    aberto_ = true;
  }
  // After a detail: ends the group once it holds kDetalhesPorGrupo details.
  void Contar() {
    if (aberto_ && ++detalhes_ == kDetalhesPorGrupo) Encerrar();
  }
  // Lets the locks go, if kept.
  void Encerrar() {
    if (aberto_) conexao_.ReleaseReadLocks();
    aberto_ = false;
    detalhes_ = 0;
  }

 private:
  Connection& conexao_;
  bool aberto_ = false;
  int detalhes_ = 0;
};

// Close, open (the host's query yields one placeholder row) and delete that row: from here
// on the dataset lives in its cache.
void Esvaziar(Query& retorno) {
  retorno.Close();
  retorno.Open();
  if (!retorno.IsEmpty()) retorno.Delete();
}

// The number of lines TextFileReader gives for the file: the first of its two readings.
int ContarLinhas(const std::string& caminho) {
  platform::sys::TextFileReader arquivo(caminho);
  int linhas = 0;
  std::string linha;
  while (arquivo.ReadLine(linha)) ++linhas;
  return linhas;
}

// Opens `item` for the key of `linha`. A key that is not a whole number, an item not found
// (or already confirmed) and a query that fails all leave the line unmatched, without a
// word: the return shows what it could match and nothing else.
bool Localizar(Query& item, const LeiauteRetorno& leiaute, const LinhaRetorno& linha, Agrupamento& grupo) {
  std::int64_t chave = 0;
  try {
    chave = platform::sys::StrToInt64(leiaute.Chave(linha));
  } catch (const platform::ConversionError&) {
    return false;
  }
  grupo.Abrir();
  try {
    item.ParamByName("sequencial").AsInteger(chave);
    item.Open();
  } catch (const platform::Error&) {
    return false;
  }
  return !item.IsEmpty();
}

// One detail: its own item query, created and freed here, and the row of a match.
void CarregarDetalhe(Connection& conexao, Agrupamento& grupo, Query& retorno, LeiauteRetorno& leiaute,
                     const LinhaRetorno& linha, int id) {
  Query item(conexao);
  for (const std::string& sql : leiaute.ConsultaItem()) item.SQL().Add(sql);
  if (!Localizar(item, leiaute, linha, grupo)) return;

  retorno.Append();
  try {
    retorno.FieldByName("ID").SetAsInteger(id);
    leiaute.Preencher(retorno, linha, item);
    leiaute.Situacao(retorno, linha);
    retorno.Post();
  } catch (...) {
    // A row that could not be filled is not left half-filled in the dataset; the rows
    // posted before it stay, and the failure ends the load.
    retorno.Cancel();
    throw;
  }
}

}  // namespace

LinhaRetorno::LinhaRetorno(std::string texto) : texto_(std::move(texto)) {
  const bool ascii = std::none_of(texto_.begin(), texto_.end(), [](char c) { return (c & 0x80) != 0; });
  if (ascii) return;
  inicio_.reserve(texto_.size());
  for (std::size_t i = 0; i < texto_.size(); ++i) {
    if ((static_cast<unsigned char>(texto_[i]) & 0xC0) != 0x80) inicio_.push_back(i);
  }
}

std::string_view LinhaRetorno::Bruto(int pos, int largura) const {
  const std::size_t caracteres = inicio_.empty() ? texto_.size() : inicio_.size();
  if (pos < 1 || largura <= 0 || static_cast<std::size_t>(pos - 1) >= caracteres) return {};
  const std::size_t primeiro = static_cast<std::size_t>(pos - 1);
  const std::size_t fim = std::min(primeiro + static_cast<std::size_t>(largura), caracteres);
  if (inicio_.empty()) return std::string_view(texto_).substr(primeiro, fim - primeiro);
  const std::size_t de = inicio_[primeiro];
  const std::size_t ate = fim < caracteres ? inicio_[fim] : texto_.size();
  return std::string_view(texto_).substr(de, ate - de);
}

std::string LinhaRetorno::Texto(int pos, int largura) const { return Aparar_Espacos(Bruto(pos, largura)); }

double Valor(std::string_view texto) { return platform::sys::StrToFloat(texto) / 100; }

platform::sys::DateTime Data(std::string_view ddmmaaaa) {
  const auto parte = [&](std::size_t de, std::size_t n) {
    return de < ddmmaaaa.size() ? ddmmaaaa.substr(de, n) : std::string_view();
  };
  std::string texto;
  texto.append(parte(0, 2)).append("/").append(parte(2, 2)).append("/").append(parte(4, 4));
  return platform::sys::StrToDate(texto);
}

std::optional<platform::sys::DateTime> DataOuNada(std::string_view ddmmaaaa) {
  if (ddmmaaaa == "00000000") return std::nullopt;
  try {
    return Data(ddmmaaaa);
  } catch (const platform::ConversionError&) {
    return std::nullopt;
  }
}

void ProcessarRetorno(TF_Processar_Retorno& janela, LeiauteRetorno& leiaute) {
  Connection& conexao = Data_Base();
  Query& retorno = janela.Q_Retorno;
  // Disabled before anything else, so that a load that fails or is refused never leaves
  // the button of an earlier load enabled over an emptied dataset.
  janela.b_processa.SetEnabled(false);
  Esvaziar(retorno);

  const std::string caminho = janela.Edit2.Text();
  const int j = ContarLinhas(caminho);
  {
    platform::sys::TextFileReader arquivo(caminho);
    leiaute.Iniciar(janela, arquivo);
    Agrupamento grupo(conexao);
    int i = 0;
    std::string texto;
    while (i < j - 2 && arquivo.ReadLine(texto)) {
      const LinhaRetorno linha(std::move(texto));
      const TipoLinha tipo = leiaute.Classificar(linha);
      if (tipo == TipoLinha::kPassada) continue;
      if (tipo == TipoLinha::kDetalhe) {
        CarregarDetalhe(conexao, grupo, retorno, leiaute, linha, i + 1);
        grupo.Contar();
      }
      ++i;
    }
    grupo.Encerrar();
  }
  retorno.First();
  leiaute.Terminar(janela);
}

}  // namespace kelto::retorno
