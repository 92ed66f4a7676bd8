// The return run: emptying the host's dataset, the count and the reading of the file, the
// match of each detail with its payment item, and the rows appended for the matched lines.
#include "plugin/returns/retorno.h"

#include <cstdint>
#include <optional>

#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"

namespace kelto::retorno {
namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::db::RowLookup;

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

// The layout's item query, its lines joined as a query's SQL joins them.
std::string TextoConsulta(const LeiauteRetorno& leiaute) {
  std::string sql;
  for (const std::string& linha : leiaute.ConsultaItem()) sql.append(linha).append("\n");
  return sql;
}

// The layout's item query, parsed once per load and run again for each detail with its
// key bound to :sequencial. A key that is not a whole number and an item not found (or
// already confirmed) leave the line unmatched, without a word: the return shows what it
// could match. A query that fails ends the load: a damaged table must not pass for a
// return with nothing to match.
class BuscaItem {
 public:
  BuscaItem(Connection& conexao, const LeiauteRetorno& leiaute)
      : leiaute_(leiaute), item_(conexao, TextoConsulta(leiaute)) {
    try {
      sequencial_ = &item_.ParamByName("sequencial");
    } catch (const platform::DatabaseError&) {
      sequencial_ = nullptr;  // a query without :sequencial matches no line
    }
  }

  // Opens the item query for the key of `linha`; true when it found the item, which is
  // then the query's current row.
  bool Localizar(const LinhaRetorno& linha, Agrupamento& grupo) {
    std::int64_t chave = 0;
    try {
      chave = platform::sys::StrToInt64(leiaute_.Chave(linha));
    } catch (const platform::ConversionError&) {
      return false;
    }
    grupo.Abrir();
    if (sequencial_ == nullptr) return false;
    sequencial_->AsInteger(chave);
    return item_.Find();
  }

  const RowLookup& item() const { return item_; }

 private:
  const LeiauteRetorno& leiaute_;
  RowLookup item_;
  platform::db::Param* sequencial_;
};

// Close, open (the host's query yields one placeholder row) and delete that row: from here
// on the dataset lives in its cache.
void Esvaziar(Query& retorno) {
  retorno.Close();
  retorno.Open();
  if (!retorno.IsEmpty()) retorno.Delete();
}

// Appends, fills and posts the row of a matched detail.
void CarregarDetalhe(Query& retorno, const ColunaRetorno& id_coluna, LeiauteRetorno& leiaute,
                     const LinhaRetorno& linha, const RowLookup& item, int id) {
  retorno.Append();
  try {
    id_coluna.Em(retorno).SetAsInteger(id);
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

void ColunaRetorno::Resolver(const platform::db::Dataset& retorno) { campo_ = retorno.FindField(nome_); }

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

  {
    ArquivoRetorno arquivo(janela.Edit2.Text());
    const ArquivoRetorno::Exame exame = arquivo.Examinar(leiaute.TamanhoRegistro());
    if (exame.linhas == 0 || exame.linha_defeituosa != 0) {
      platform::ui::GetApplication().MessageError(
          exame.linhas == 0 ? "O arquivo " + arquivo.caminho() + " está vazio: nenhum retorno foi carregado."
                            : "O arquivo " + arquivo.caminho() + " não é um retorno deste leiaute: a linha " +
                                  std::to_string(exame.linha_defeituosa) + " " + exame.defeito +
                                  ". Nenhum retorno foi carregado.");
      platform::Abort();
    }
    const int j = exame.linhas;
    leiaute.Iniciar(janela, arquivo);
    ColunaRetorno id_coluna("ID");
    id_coluna.Resolver(retorno);
    BuscaItem busca(conexao, leiaute);
    Agrupamento grupo(conexao);
    int i = 0;
    LinhaRetorno linha;
    while (i < j - 2 && arquivo.Ler(linha)) {
      const TipoLinha tipo = leiaute.Classificar(linha);
      if (tipo == TipoLinha::kPassada) continue;
      if (tipo == TipoLinha::kDetalhe) {
        if (busca.Localizar(linha, grupo)) CarregarDetalhe(retorno, id_coluna, leiaute, linha, busca.item(), i + 1);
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
