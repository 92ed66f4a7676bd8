// The boleto run: pages from the cell tables, the invoice note, and the stamps.
#include "plugin/printing/boleto.h"

#include <utility>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/sys/variant.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"

namespace kelto::boletos {

namespace {

// Counted in characters, the 13 of "Nota Fiscal: " included, which leaves 153 for the
// observations. The layouts that print the note slice it up to this same position.
constexpr std::size_t kTamanhoNota = 166;

struct Carimbo {
  std::int64_t sequencial_titulo_receber;
  std::int64_t numero_titulo_banco;
};

// One transaction spans the whole list, so titles of one job are stamped together or not at all.
// An empty list commits without an update.
void Carimbar(const std::vector<Carimbo>& carimbos) {
  platform::db::Connection& conexao = Data_Base();
  platform::db::Transaction transacao(conexao);
  for (const Carimbo& carimbo : carimbos) {
    platform::db::Query q(conexao);
    q.SQL().Add("update KELTO_FIN.TITULO_RECEBER");
    q.SQL().Add("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'");
    q.SQL().Add("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
    q.ParamByName("numero_titulo_banco").AsInteger(carimbo.numero_titulo_banco);
    q.ParamByName("sequencial_titulo_receber").AsInteger(carimbo.sequencial_titulo_receber);
    q.ExecSQL();
  }
  transacao.Commit();
}

// Ends a job the run opened and could not finish, so no half-composed job is sent later.
class JobGuard {
 public:
  explicit JobGuard(platform::print::TRDprint& rd) : rd_(rd) {}
  // Also runs after a normal end, where the test makes it do nothing because the job is no longer
  // open.
  ~JobGuard() {
    if (rd_.Aberto()) rd_.Descartar();
  }
  JobGuard(const JobGuard&) = delete;
  JobGuard& operator=(const JobGuard&) = delete;

 private:
  platform::print::TRDprint& rd_;
};

}  // namespace

Conteudo Texto(std::string literal) {
  return [literal = std::move(literal)](const Contexto&) -> std::optional<std::string> { return literal; };
}

// Only the name is stored; the field is looked up when a page is composed, so one static table
// serves each row and a wrong name shows up during printing, not when the table is built.
Conteudo Campo(std::string nome) {
  return [nome = std::move(nome)](const Contexto& c) -> std::optional<std::string> {
    return c.titulo.FieldByName(nome).AsString();
  };
}

Conteudo Valor(std::string nome) {
  return [nome = std::move(nome)](const Contexto& c) -> std::optional<std::string> {
    return platform::sys::FormatFloat("###,##0.00", c.titulo.FieldByName(nome).AsFloat());
  };
}

Conteudo Moeda(std::string nome) {
  return [nome = std::move(nome)](const Contexto& c) -> std::optional<std::string> {
    return platform::sys::FormatCurrency(c.titulo.FieldByName(nome).AsFloat());
  };
}

Conteudo NumeroBoleto() {
  return [](const Contexto& c) -> std::optional<std::string> {
    return platform::sys::FormatFloat("###,##0", static_cast<double>(c.numero_boleto));
  };
}

// One blank part blanks the whole cell and stops the evaluation. An empty string is not blank:
// with an empty second field, "A" and " - " still print as "A - ".
Conteudo Juntar(std::vector<Conteudo> partes) {
  return [partes = std::move(partes)](const Contexto& c) -> std::optional<std::string> {
    std::string texto;
    for (const Conteudo& parte : partes) {
      const std::optional<std::string> pedaco = parte(c);
      if (!pedaco) return std::nullopt;
      texto += *pedaco;
    }
    return texto;
  };
}

// Positions count from 1 and include both ends: (56, 166) starts at index 55 and takes up to 111
// characters, so a 60-character note yields its last five. Past the end the result is an empty
// text, not a blank cell.
Conteudo TrechoNota(int primeiro, int ultimo) {
  return [primeiro, ultimo](const Contexto& c) -> std::optional<std::string> {
    const std::u32string nota = platform::sys::DecodeUtf8(c.nota);
    const std::size_t inicio = static_cast<std::size_t>(primeiro - 1);
    if (inicio >= nota.size()) return std::string();
    return platform::sys::EncodeUtf8(nota.substr(inicio, static_cast<std::size_t>(ultimo - primeiro + 1)));
  };
}

std::string NotaFiscal(std::int64_t sequencial) {
  const Variant cooperativa = GetParametro("CODIGO_COOPERATIVA");
  if (cooperativa.IsNull() || cooperativa.AsFloat() <= 0) return {};
  platform::db::Query q(Data_Base());
  q.SQL().Add("Select Observacao2 from Kelto_Fin.Titulo_Receber_Observacao ");
  q.SQL().Add(" where sequencial_titulo_receber = :seq ");
  q.ParamByName("seq").AsInteger(sequencial);
  q.Open();
  if (q.IsEmpty()) return {};
  std::string nota = "Nota Fiscal: " + q.FieldByName("Observacao2").AsString();
  // The first row is already in the text, so the loop starts at the second: rows 101 and 102 give
  // "Nota Fiscal: 101/102".
  for (q.Next(); !q.Eof(); q.Next()) nota += "/" + q.FieldByName("Observacao2").AsString();
  // Cut after decoding, so that an accented character of several bytes is neither split nor
  // counted more than once.
  std::u32string caracteres = platform::sys::DecodeUtf8(nota);
  if (caracteres.size() > kTamanhoNota) caracteres.resize(kTamanhoNota);
  return platform::sys::EncodeUtf8(caracteres);
}

std::optional<TextoPosicionado> Posicionar(const Celula& celula, const Contexto& contexto) {
  std::optional<std::string> texto = celula.conteudo(contexto);
  if (!texto) return std::nullopt;
  int coluna = celula.coluna;
  // The text's last character lands on the column: "1.234,56" has 8 characters, so with column 80
  // it starts at 73.
  if (celula.ate_coluna) coluna = celula.coluna + 1 - static_cast<int>(platform::sys::CharLength(*texto));
  return TextoPosicionado{coluna, std::move(*texto)};
}

void ImprimirBoletos(platform::db::Dataset& titulos, platform::print::TRDprint& rd, const LeiauteBoleto& leiaute) {
  titulos.Open();
  titulos.First();
  // The starting number is read once, from the first row; later titles count up from it whatever
  // their own field holds.
  std::int64_t numero_boleto = titulos.IsEmpty() ? 0 : titulos.FieldByName("numero_primeiro_boleto").AsInteger();
  if (leiaute.grade) {
    rd.FonteTamanhoPadrao = leiaute.grade->fonte;
    rd.TamanhoQteColunas = leiaute.grade->colunas;
    rd.TamanhoQteLinhas = leiaute.grade->linhas;
    if (leiaute.grade->lpp) rd.TamanhoQteLPP = *leiaute.grade->lpp;
  }
  // Declared before Abrir so that an exception from there onwards discards an open job.
  const JobGuard guarda(rd);
  rd.Abrir();
  std::vector<Carimbo> carimbos;
  while (!titulos.Eof()) {
    const std::int64_t sequencial = titulos.FieldByName("sequencial_titulo_receber").AsInteger();
    // Kept in a local because Contexto holds just a reference to it, which must stay valid while
    // the cells are evaluated.
    const std::string nota = leiaute.usa_nota ? NotaFiscal(sequencial) : std::string();
    const Contexto contexto{titulos, numero_boleto, nota};
    for (const Celula& celula : leiaute.celulas) {
      if (const std::optional<TextoPosicionado> posto = Posicionar(celula, contexto)) {
        rd.ImpF(celula.linha, posto->coluna, posto->texto, celula.estilos);
      }
    }
    carimbos.push_back({sequencial, numero_boleto});
    titulos.Next();
    // Leaves before the page break, so no empty page follows the last title. Three titles from
    // 10245 print 10245 to 10247 with two breaks.
    if (titulos.Eof()) break;
    rd.Novapagina();
    ++numero_boleto;
  }
  rd.Setup();
  rd.Fechar();
  // Asked after Fechar, since only then is it known whether the pages went out; otherwise the
  // titles keep their earlier number and situation.
  if (rd.Entregue()) Carimbar(carimbos);
}

}  // namespace kelto::boletos
