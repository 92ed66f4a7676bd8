/*
 * Copies unnumbered cheques from the bank movements into a temporary table, prints them on the
 * bank's form and, after delivery, writes their numbers back. TrabalhoCheques must be alive while
 * ImprimirCheques runs, because the print list is read from, and updated in, the table it creates.
 * ImprimirCheques returns movement ids in the form that ImprimirVersos and the copy listing take.
 * Faces and backs drive the printer in one sequence: grid, guard, Abrir, the Imp calls, Setup,
 * grid again, Fechar. ImprimirCopias instead turns the lines of LinhasCopias into a text file and
 * raw bytes.
 */
#include "plugin/printing/cheque.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/db/query.h"
#include "platform/print/raw_document.h"
#include "platform/sys/cp1252.h"
#include "platform/sys/text_file.h"
#include "platform/ui/application.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/extenso.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"

namespace kelto::cheques {

namespace {

using platform::db::Query;

// The sessions that hold a work table now.
std::set<const platform::db::Connection*>& SessoesComTrabalho() {
  // Built on the first call and shared by all TrabalhoCheques objects of the process. Entries are
  // connection addresses, so two objects clash only when they use the same connection object.
  static std::set<const platform::db::Connection*> sessoes;
  return sessoes;
}

constexpr int kLarguraNominal = 55;

// The bank's cheque form.
struct Formulario {
  // LerFormulario fills this struct by position, so the order of the members here and of the
  // values there must change together.
  int linhas, largura, quantidade;
  bool oitavos;
  int linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2;
  int linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano;
};

Formulario LerFormulario(std::int64_t codigo_banco) {
  Query q(Data_Base(), "SELECT * FROM kelto_fin.banco WHERE codigo_banco = :banco");
  q.ParamByName("banco").AsInteger(codigo_banco);
  q.Open();
  const auto n = [&q](const char* coluna) { return static_cast<int>(q.FieldByName(coluna).AsInteger()); };
  // IsEmpty is tested first, so no field is read from a missing row. The three sizes must be
  // positive: `quantidade` is the divisor that places each cheque on the page, and the other two
  // give the size of the grid.
  if (q.IsEmpty() || n("quantidade_linhas") <= 0 || n("largura") <= 0 || n("quantidade_cheques") <= 0) {
    throw platform::Error("Banco " + std::to_string(codigo_banco) + " sem formulário de cheque");
  }
  return Formulario{n("quantidade_linhas"), n("largura"), n("quantidade_cheques"), n("impressao_oitavos") == 1,
                    n("linha_valor"), n("coluna_valor"), n("linha_extenso1"), n("coluna_extenso1"),
                    n("linha_extenso2"), n("coluna_extenso2"), n("linha_nominal"), n("coluna_nominal"),
                    n("linha_data"), n("coluna_data"), n("linha_ano"), n("coluna_ano")};
}

void PrepararGrade(platform::print::TRDprint& rd, const Formulario& f, bool lpp) {
  // The backs pass false and leave the line spacing of `rd` as they find it; only the faces choose
  // between eight and six lines per inch.
  if (lpp) rd.TamanhoQteLPP = f.oitavos ? platform::print::Oito : platform::print::Seis;
  // Cheques lie side by side, so the page is as wide as all of them: with a width of 80 and 3
  // cheques it has 240 columns.
  rd.TamanhoQteColunas = f.largura * f.quantidade;
  rd.TamanhoQteLinhas = f.linhas;
}

// Ends a job the run opened and could not finish, so no half-composed job is sent later.
class JobGuard {
 public:
  explicit JobGuard(platform::print::TRDprint& rd) : rd_(rd) {}
  ~JobGuard() {
    // After a normal Fechar the job is no longer open and nothing happens here; the discard is for
    // an exception that leaves the job open on the way out.
    if (rd_.Aberto()) rd_.Descartar();
  }
  // A copy would be a second guard over the same job, so copying is ruled out.
  JobGuard(const JobGuard&) = delete;
  JobGuard& operator=(const JobGuard&) = delete;

 private:
  platform::print::TRDprint& rd_;
};

// The line procedure: the characters of `w` from position s to e (from 1); one position
// after the words adds nothing, the next closes the line with asterisks up to position f
// and ")". `terminou` tells whether the line was closed.
std::string Trecho(const std::u32string& w, int s, int e, int f, bool& terminou) {
  // Positions count characters and not bytes, since `w` is already decoded; an accented letter
  // takes one column.
  const int l = static_cast<int>(w.size());
  std::u32string linha;
  terminou = false;
  for (int p = s; p <= e; ++p) {
    if (p <= l) {
      linha += w[static_cast<std::size_t>(p - 1)];
    } else if (p == l + 2) {
      for (int q = l + 3; q <= f; ++q) linha += U'*';
      linha += U')';
      terminou = true;
      break;
    }
  }
  return platform::sys::EncodeUtf8(linha);
}

struct Cheque {
  std::int64_t movimento;
  std::string nominal;
  double valor;
  platform::sys::DateTime data;
};

std::vector<Cheque> ChequesDaLista(std::int64_t conta, std::int64_t quantidade) {
  Query q(Data_Base());
  q.SQL().Add("SELECT Documento, Nominal, DATA, Valor, Sequencial_Movimento_Bancario");
  q.SQL().Add("  FROM Work_Cheque");
  q.SQL().Add(" WHERE (imprime = 1) AND (sequencial_conta_corrente = :conta)");
  // The movement id breaks ties between equal numbers and names, so the order is fully determined.
  // The limit applies after the sort, so a range shorter than the list takes its first cheques.
  q.SQL().Add(" ORDER BY Documento, Nominal, Sequencial_Movimento_Bancario");
  q.SQL().Add(" LIMIT :qtde");
  q.ParamByName("conta").AsInteger(conta);
  q.ParamByName("qtde").AsInteger(quantidade);
  q.Open();
  std::vector<Cheque> cheques;
  for (q.First(); !q.Eof(); q.Next()) {
    cheques.push_back({q.FieldByName("Sequencial_Movimento_Bancario").AsInteger(), q.FieldByName("Nominal").AsString(),
                       q.FieldByName("Valor").AsFloat(), q.FieldByName("DATA").AsDateTime()});
  }
  return cheques;
}

bool ComValorPorExtenso(std::int64_t movimento) {
  // Asked for each cheque because the setting belongs to the company of the movement, reached
  // through the join, and not to the current company that CidadeDaEmpresa uses.
  Query q(Data_Base());
  q.SQL().Add("SELECT IMPRIMIR_VALOR_EXTENSO");
  q.SQL().Add("  FROM KELTO_FIN.PARAMETROS P, KELTO_FIN.MOVIMENTO_BANCARIO M");
  q.SQL().Add(" WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA");
  q.SQL().Add("   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO");
  q.ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").AsInteger(movimento);
  q.Open();
  return q.FieldByName("IMPRIMIR_VALOR_EXTENSO").AsInteger() != 0;
}

std::string CidadeDaEmpresa() {
  Query q(Data_Base(), "SELECT cidade FROM KELTO_FIS.Empresa WHERE codigo_empresa = :empresa");
  q.ParamByName("empresa").AsInteger(GetEmpresaAtual());
  q.Open();
  return q.FieldByName("cidade").AsString();
}

void Numerar(const std::vector<Cheque>& cheques, std::int64_t inicial) {
  // One transaction spans both updates of all the cheques, and Commit comes after the last one, so
  // an exception on the way never reaches it.
  platform::db::Transaction transacao(Data_Base());
  std::int64_t numero = inicial;
  for (const Cheque& c : cheques) {
    // Numbers follow the position in `cheques`, which has to be the very list that was printed:
    // starting at 101, three cheques get 101, 102 and 103.
    const std::string documento = std::to_string(numero++);
    Query trabalho(Data_Base(),
                   "UPDATE Work_Cheque SET documento = :doc, imprime = 0 WHERE sequencial_movimento_bancario = :seq");
    trabalho.ParamByName("doc").AsString(documento);
    trabalho.ParamByName("seq").AsInteger(c.movimento);
    trabalho.ExecSQL();
    Query movimento(Data_Base());
    movimento.SQL().Add("UPDATE Kelto_Fin.Movimento_Bancario");
    movimento.SQL().Add("   SET Documento = :doc, Nominal = :nome");
    movimento.SQL().Add(" WHERE (Sequencial_Movimento_Bancario = :sequencial)");
    movimento.ParamByName("doc").AsString(documento);
    // The name goes back as it was printed, taken from the work table, so the movement agrees with
    // the paper.
    movimento.ParamByName("nome").AsString(c.nominal);
    movimento.ParamByName("sequencial").AsInteger(c.movimento);
    movimento.ExecSQL();
  }
  transacao.Commit();
}

}  // namespace

TrabalhoCheques::TrabalhoCheques(platform::db::Connection& conexao) : conexao_(conexao) {
  // Registration comes before any SQL: a second object on the same connection must fail here,
  // before its DROP removes the table the first one is using. The other functions reach the table
  // through Data_Base(), so `conexao` has to be that same session for them to see it.
  if (!SessoesComTrabalho().insert(&conexao_).second) {
    throw platform::Error("A impressão de cheques já está aberta nesta sessão");
  }
  try {
    // Clears a table of this name left over in the session, which would make the CREATE below
    // fail.
    Query(conexao_, "DROP TABLE IF EXISTS work_cheque").ExecSQL();
    Query cria(conexao_);
    cria.SQL().Add("CREATE TEMP TABLE work_cheque");
    cria.SQL().Add("( documento VARCHAR(10) NOT NULL, nominal VARCHAR(40), valor NUMERIC(12,2) NOT NULL,");
    cria.SQL().Add("  imprime NUMERIC(1), recibo NUMERIC(1), sequencial_movimento_bancario NUMERIC NOT NULL,");
    cria.SQL().Add("  sequencial_conta_corrente NUMERIC NOT NULL, DATA date )");
    cria.ExecSQL();
    // Unqualified, the table and its index are the session's own on either engine (a temporary
    // table is found before any other of its name).
    Query(conexao_, "CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO)").ExecSQL();
    Query enche(conexao_);
    enche.SQL().Add("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,");
    enche.SQL().Add("                         VALOR,IMPRIME,RECIBO,DATA)");
    // The literal 1 goes into imprime, so every cheque starts out selected for printing.
    enche.SQL().Add("SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,");
    enche.SQL().Add("       imprime_recibo,data");
    enche.SQL().Add("FROM kelto_fin.movimento_bancario");
    enche.SQL().Add("WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )");
    enche.SQL().Add("order by documento, nominal, sequencial_movimento_bancario");
    enche.ExecSQL();
  } catch (...) {
    // A constructor that throws never gets its destructor run, so the entry has to be removed
    // here; otherwise the connection would stay refused.
    SessoesComTrabalho().erase(&conexao_);
    throw;
  }
}

TrabalhoCheques::~TrabalhoCheques() {
  // An exception must not leave a destructor, so a failed drop is swallowed and the connection is
  // still released below.
  try {
    Query(conexao_, "DROP TABLE IF EXISTS work_cheque").ExecSQL();
  } catch (...) {  // NOLINT: a temporary table goes with its session anyway
  }
  // Released only after the drop, so a new object on this connection cannot create its table and
  // then lose it to this one's DROP.
  SessoesComTrabalho().erase(&conexao_);
}

std::int64_t ProximoNumero(std::int64_t sequencial_conta_corrente) {
  // The highest number among the account's cheques whose document is all digits, read as a
  // number ("10" above "9"); the test of the digits is ours, so the statement is the same on
  // every engine.
  Query q(Data_Base());
  q.SQL().Add("select documento from kelto_fin.movimento_bancario ");
  q.SQL().Add("where sequencial_conta_corrente = :sequencial ");
  q.SQL().Add("  and codigo_especie_movimento = 'CHE' ");
  q.SQL().Add("  and documento <> '-' and documento <> '' ");
  q.ParamByName("sequencial").AsInteger(sequencial_conta_corrente);
  q.Open();
  // Starting from 0 makes the result 1 for an account with no usable number.
  std::int64_t maior = 0;
  for (; !q.Eof(); q.Next()) {
    const std::string documento = q.FieldByName("documento").AsString();
    // Eighteen digits fit in 64 bits whatever they are, so neither stoll nor the final + 1 can
    // overflow. Documents of "9", "10" and "A7" give 11, the last one being skipped.
    if (documento.empty() || documento.size() > 18 ||
        documento.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    maior = std::max(maior, static_cast<std::int64_t>(std::stoll(documento)));
  }
  return maior + 1;
}

std::optional<std::string> ValidarNumeracao(std::int64_t inicial, std::int64_t final_) {
  // Zero is tested first, so the range 0 to 5 gets this message. Equal ends pass both tests and
  // mean one cheque, because ImprimirCheques asks for final_ - inicial + 1 of them.
  if (inicial == 0 || final_ == 0) return "Número inicial e/ou final não pode ser ZERO !";
  if (inicial > final_) return "Número inicial não pode ser maior que o final !";
  return std::nullopt;
}

LinhasExtenso MontarExtenso(const std::string& palavras, const std::string& valor, bool com_valor) {
  const std::u32string w = platform::sys::DecodeUtf8(palavras);
  const int n = static_cast<int>(platform::sys::DecodeUtf8(valor).size());
  LinhasExtenso linhas;
  bool terminou = false;
  if (!com_valor) {
    linhas.linha1 = "(" + Trecho(w, 1, 55, 55, terminou);
    linhas.linha2 = terminou ? "(" + std::string(54, '*') + ")" : Trecho(w, 56, 110, 110, terminou);
  } else {
    linhas.linha1 = "(" + valor + ")(" + Trecho(w, 1, 52 - n, 52 - n, terminou);
    linhas.linha2 = terminou ? "(" + std::string(57, '*') + ")" : Trecho(w, 53 - n, 110, 107 - n, terminou);
  }
  return linhas;
}

std::vector<std::int64_t> ImprimirCheques(platform::print::TRDprint& rd, std::int64_t codigo_banco, std::int64_t conta,
                                          std::int64_t inicial, std::int64_t final_) {
  // The form, the list and the city are read before the job opens, so a bank without a form or an
  // empty list leaves the printer untouched.
  const Formulario f = LerFormulario(codigo_banco);
  const std::vector<Cheque> cheques = ChequesDaLista(conta, final_ - inicial + 1);
  if (cheques.empty()) return {};
  const std::string cidade = CidadeDaEmpresa();
  TExtenso extenso;
  PrepararGrade(rd, f, true);
  // Created before Abrir, so everything from the opening of the job onwards is covered.
  const JobGuard guarda(rd);
  rd.Abrir();
  for (std::size_t i = 0; i < cheques.size(); ++i) {
    const Cheque& c = cheques[i];
    // Place of the cheque across the page, from 0. With 3 cheques of 80 columns, cheques 0, 1 and
    // 2 get offsets 0, 80 and 160, and cheque 3 starts a new page at offset 0. The i > 0 test
    // keeps the job from starting with a page break.
    const int k = static_cast<int>(i % static_cast<std::size_t>(f.quantidade));
    if (i > 0 && k == 0) rd.Novapagina();
    const int desvio = f.largura * k;
    const std::string v = platform::sys::FormatFloat("###,###,##0.00", c.valor);
    const LinhasExtenso linhas =
        MontarExtenso(platform::sys::UpperCase(extenso.GetExtenso(c.valor)), v, ComValorPorExtenso(c.movimento));
    const std::string data = platform::sys::DateToStr(c.data);
    // The day, month and year are cut out by position, so the text must have the shape dd/mm/yyyy:
    // "05/03/2024" gives "05", 3 and "2024".
    const int mes = std::stoi(data.substr(3, 2));
    rd.Imp(f.linha_valor, f.coluna_valor + desvio, "(" + v + ")");
    rd.Imp(f.linha_extenso1, f.coluna_extenso1 + desvio, linhas.linha1);
    rd.Imp(f.linha_extenso2, f.coluna_extenso2 + desvio, linhas.linha2);
    const int tamanho_nominal = static_cast<int>(platform::sys::DecodeUtf8(c.nominal).size());
    // Asterisks fill the rest of the payee line against additions. The length is in characters, so
    // "JOÃO" gets 51 of them; the work table holds at most 40 characters of name, so at least 15
    // are printed.
    rd.Imp(f.linha_nominal, f.coluna_nominal + desvio, c.nominal + Repetir_Caractere(U'*', kLarguraNominal - tamanho_nominal));
    rd.Imp(f.linha_data, f.coluna_data + desvio,
           cidade + ", " + data.substr(0, 2) + "    " + Nome_Mes(static_cast<std::uint8_t>(mes)));
    rd.Imp(f.linha_ano, f.coluna_ano + desvio, data.substr(6, 4));
  }
  rd.Setup();
  // Assigned again so that Fechar works with the form's dimensions whatever Setup did to them.
  PrepararGrade(rd, f, true);
  rd.Fechar();
  // Numbers are written only past this point; a job that was not delivered leaves the cheques in
  // the print list for another run.
  if (!rd.Entregue()) return {};
  Numerar(cheques, inicial);
  std::vector<std::int64_t> movimentos;
  for (const Cheque& c : cheques) movimentos.push_back(c.movimento);
  return movimentos;
}

void ImprimirVersos(platform::print::TRDprint& rd, std::int64_t codigo_banco, const std::vector<std::int64_t>& movimentos) {
  const Formulario f = LerFormulario(codigo_banco);
  // What each cheque pays: for each payable its type code, "-" and its bank number, or its
  // own number when the bank gave none.
  std::vector<std::u32string> listas;
  for (const std::int64_t movimento : movimentos) {
    Query q(Data_Base());
    q.SQL().Add("SELECT TRIM(Titulo_Pagar.Numero_Titulo) NUMERO_TITULO,");
    q.SQL().Add("       TRIM(Titulo_Pagar.Numero_Titulo_Banco) NUMERO_TITULO_BANCO,");
    q.SQL().Add("       TRIM(Especie_Titulo.Codigo_Especie) CODIGO_ESPECIE");
    q.SQL().Add("  FROM Kelto_Fin.Pagamento_Titulo Pagamento_Titulo");
    q.SQL().Add("  JOIN Kelto_Fin.Titulo_Pagar Titulo_Pagar");
    q.SQL().Add("    ON Titulo_Pagar.Sequencial_Titulo_Pagar = Pagamento_Titulo.Sequencial_Titulo_Pagar");
    // A left join, so that a payable without a type is still listed.
    q.SQL().Add("  LEFT JOIN Kelto_Fin.Especie_Titulo Especie_Titulo");
    q.SQL().Add("    ON Especie_Titulo.Sequencial_Especie_Titulo = Titulo_Pagar.Sequencial_Especie_Titulo");
    q.SQL().Add(" WHERE Pagamento_Titulo.Sequencial_Movimento_Bancario = :seq");
    q.SQL().Add(" ORDER BY Pagamento_Titulo.Sequencial_Pagamento_Titulo");
    q.ParamByName("seq").AsInteger(movimento);
    q.Open();
    if (q.IsEmpty()) continue;
    std::string lista;
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string banco = q.FieldByName("NUMERO_TITULO_BANCO").AsString();
      // "." and "-" stand for no bank number: type "DP", own number "123" and bank number "." give
      // "DP-123".
      const std::string numero = (banco == "." || banco == "-") ? q.FieldByName("NUMERO_TITULO").AsString() : banco;
      if (!lista.empty()) lista += ", ";
      lista += q.FieldByName("CODIGO_ESPECIE").AsString() + "-" + numero;
    }
    // Decoded so that the cuts below count characters and cannot split an accented letter.
    listas.push_back(platform::sys::DecodeUtf8(lista));
  }
  if (listas.empty()) return;  // no cheque pays a payable: there is no back to print

  PrepararGrade(rd, f, false);
  const JobGuard guarda(rd);
  rd.Abrir();
  for (std::size_t i = 0; i < listas.size(); ++i) {
    const int k = static_cast<int>(i % static_cast<std::size_t>(f.quantidade));
    if (i > 0 && k == 0) rd.Novapagina();
    const int c = k * f.largura + 5;
    const std::u32string& texto = listas[i];
    rd.Imp(f.linha_extenso1, c, "Este cheque destina-se ao pagamento de: ");
    // The label is 40 characters long, so the list starts one blank column after it, and only 20
    // characters are put beside it.
    rd.Imp(f.linha_extenso1, c + 41, platform::sys::EncodeUtf8(texto.substr(0, 20)));
    // Then up to five lines of 60 under the label, so 320 characters at most are printed. A list
    // of 150 is cut at 20, 80 and 140, which makes three more lines.
    for (std::size_t inicio = 20, linha = 1; inicio < texto.size() && linha <= 5; inicio += 60, ++linha) {
      rd.Imp(f.linha_extenso1 + static_cast<int>(linha), c, platform::sys::EncodeUtf8(texto.substr(inicio, 60)));
    }
  }
  rd.Setup();
  PrepararGrade(rd, f, false);
  // Whether the job was delivered is not asked, since printing the backs changes nothing in the
  // database.
  rd.Fechar();
}

namespace {

constexpr std::size_t kTitulosPorPagina = 14;
// Lines below the header of a copy page, blanks included. With the 12 header lines a page has 34
// lines, and the last page of a copy with several has 33.
constexpr std::size_t kLinhasAreaCopia = 22;
constexpr std::size_t kLinhasAreaUltimaPagina = 21;

// A payable a cheque pays, as its copy lists it.
struct TituloCopia {
  std::string especie, numero, favorecido;
  double liquido;
};

// The characters [inicio, inicio + quantidade) of `texto`, fewer at its end.
std::string Caracteres(const std::string& texto, std::size_t inicio, std::size_t quantidade) {
  return platform::sys::SubCharacters(texto, inicio, quantidade);
}

// `texto` cut or blank-filled to `largura` characters.
std::string Ajustar(const std::string& texto, std::size_t largura) {
  const std::string cortado = platform::sys::FirstCharacters(texto, largura);
  // Cutting first keeps the subtraction from going below zero, which in an unsigned type would
  // become a huge width.
  return cortado + Gerar_Espacos(static_cast<int>(largura - platform::sys::DecodeUtf8(cortado).size()));
}

}  // namespace

std::vector<std::string> LinhasCopias(const std::string& banco, const std::string& agencia,
                                      const std::vector<std::int64_t>& movimentos, std::int64_t primeira_copia) {
  const platform::db::Dialect& dialeto = Data_Base().dialect();
  TExtenso extenso;
  std::vector<std::string> linhas;
  // Advances only for cheques that produce a copy: those skipped by the `continue` below use no
  // number, so the numbering has no gaps.
  std::int64_t copia = primeira_copia;
  for (const std::int64_t movimento : movimentos) {
    Query q(Data_Base());
    q.SQL().Add("SELECT Movimento_Bancario.Data, Movimento_Bancario.Documento, Movimento_Bancario.Nominal,");
    q.SQL().Add("       Movimento_Bancario.Valor, TRIM(Titulo_Pagar.Numero_Titulo) NUMERO_TITULO,");
    q.SQL().Add("       " + dialeto.FunctionCall("KELTO_FIN.DESCRICAO_TITULO", "Titulo_Pagar.Sequencial_Titulo_Pagar") +
                " RAZAO_SOCIAL,");
    q.SQL().Add("       Pagamento_Titulo.Valor_Liquido, TRIM(Especie_Titulo.Codigo_Especie) CODIGO_ESPECIE");
    q.SQL().Add("  FROM Kelto_Fin.Movimento_Bancario Movimento_Bancario");
    q.SQL().Add("  JOIN Kelto_Fin.Pagamento_Titulo Pagamento_Titulo");
    q.SQL().Add("    ON Pagamento_Titulo.Sequencial_Movimento_Bancario = Movimento_Bancario.Sequencial_Movimento_Bancario");
    q.SQL().Add("  JOIN Kelto_Fin.Titulo_Pagar Titulo_Pagar");
    q.SQL().Add("    ON Titulo_Pagar.Sequencial_Titulo_Pagar = Pagamento_Titulo.Sequencial_Titulo_Pagar");
    q.SQL().Add("  LEFT JOIN Kelto_Fin.Especie_Titulo Especie_Titulo");
    q.SQL().Add("    ON Especie_Titulo.Sequencial_Especie_Titulo = Titulo_Pagar.Sequencial_Especie_Titulo");
    q.SQL().Add(" WHERE Movimento_Bancario.Sequencial_Movimento_Bancario = :seq");
    q.SQL().Add(" ORDER BY Pagamento_Titulo.Sequencial_Pagamento_Titulo");
    q.ParamByName("seq").AsInteger(movimento);
    q.Open();
    // A cheque that pays no payable may pay budget commitments: each is a line of its own,
    // "-" for kind and number, its description as the payee, the cheque's value.
    Query empenhos(Data_Base());
    empenhos.SQL().Add("SELECT Movimento_Bancario.Data, Movimento_Bancario.Documento, Movimento_Bancario.Nominal,");
    empenhos.SQL().Add("       Movimento_Bancario.Valor, '-' NUMERO_TITULO, Empenho.Descricao RAZAO_SOCIAL,");
    empenhos.SQL().Add("       Movimento_Bancario.Valor Valor_Liquido, '-' CODIGO_ESPECIE");
    empenhos.SQL().Add("  FROM Kelto_Fin.Movimento_Bancario Movimento_Bancario");
    empenhos.SQL().Add("  JOIN Kelto_Ger.Empenho Empenho");
    empenhos.SQL().Add("    ON Empenho.Sequencial_Movimento_Bancario = Movimento_Bancario.Sequencial_Movimento_Bancario");
    empenhos.SQL().Add(" WHERE Movimento_Bancario.Sequencial_Movimento_Bancario = :seq");
    empenhos.SQL().Add("   AND Movimento_Bancario.Codigo_Especie_Movimento = 'CHE'");
    empenhos.SQL().Add(" ORDER BY Empenho.Sequencial_Empenho");
    // The second query is opened only when the first finds no payable, so a cheque with both shows
    // its payables alone.
    const bool de_empenhos = q.IsEmpty();
    if (de_empenhos) {
      empenhos.ParamByName("seq").AsInteger(movimento);
      empenhos.Open();
      if (empenhos.IsEmpty()) continue;
    }
    // Both statements give their columns the same names, which lets everything below read either
    // one. A column added to one has to be added to the other.
    Query& pagos = de_empenhos ? empenhos : q;
    // The movement's own columns repeat on every row, so they are read once from the first.
    const std::string data = platform::sys::DateToStr(pagos.FieldByName("Data").AsDateTime());
    const std::string documento = pagos.FieldByName("Documento").AsString();
    const std::string nominal = pagos.FieldByName("Nominal").AsString();
    const double valor = pagos.FieldByName("Valor").AsFloat();
    const std::string palavras = platform::sys::UpperCase(extenso.GetExtenso(valor));
    std::vector<TituloCopia> titulos;
    for (pagos.First(); !pagos.Eof(); pagos.Next()) {
      const std::string favorecido = pagos.FieldByName("RAZAO_SOCIAL").AsString();
      titulos.push_back({pagos.FieldByName("CODIGO_ESPECIE").AsString(), pagos.FieldByName("NUMERO_TITULO").AsString(),
                         de_empenhos ? platform::sys::FirstCharacters(favorecido, 38) : favorecido,
                         pagos.FieldByName("Valor_Liquido").AsFloat()});
    }
    // Up to 14 payables fit on one page; 15 give (15 + 13) / 14 = 2 pages, 28 still 2, and 29 give
    // 3.
    const std::size_t paginas = titulos.size() < 15 ? 1 : (titulos.size() + kTitulosPorPagina - 1) / kTitulosPorPagina;
    for (std::size_t pagina = 1; pagina <= paginas; ++pagina) {
      const std::string numero_pagina = std::to_string(copia) + "/" + std::to_string(pagina);
      const bool primeira = pagina == 1;
      linhas.push_back(primeira ? Gerar_Espacos(46) + "Copia: " + numero_pagina
                                : "       CONTINUACAO DA COPIA ANTERIOR         Copia: " + numero_pagina);
      linhas.push_back(Gerar_Espacos(12) + platform::sys::FirstCharacters(banco, 40));
      linhas.push_back(Gerar_Espacos(12) + agencia + Gerar_Espacos(44) + data);
      linhas.push_back("");
      linhas.push_back("");
      // The later pages keep the lines of the value and the words, empty, so that every
      // page of the form has the same shape.
      linhas.push_back(Gerar_Espacos(8) + Alinhar_Direita(documento, 10) +
                       (primeira ? Gerar_Espacos(30) + platform::sys::FormatFloat("#,###,##0.00", valor) : ""));
      linhas.push_back("");
      linhas.push_back(primeira ? Gerar_Espacos(7) + Caracteres(palavras, 0, 65) : "");
      // Goes on at character 65, where the line above stopped, and takes up to 100 more.
      linhas.push_back(primeira ? Gerar_Espacos(7) + Caracteres(palavras, 65, 100) : "");
      linhas.push_back("");
      linhas.push_back(Gerar_Espacos(29) + platform::sys::FirstCharacters(nominal, 45));
      linhas.push_back("     =====================================================================");
      const std::size_t inicio = paginas == 1 ? 0 : (pagina - 1) * kTitulosPorPagina;
      const std::size_t fim = paginas == 1 ? titulos.size() : std::min(titulos.size(), inicio + kTitulosPorPagina);
      std::size_t area = 0;
      for (std::size_t i = inicio; i < fim; ++i, ++area) {
        const TituloCopia& t = titulos[i];
        linhas.push_back(Gerar_Espacos(3) + Alinhar_Direita(t.especie, 5) + " " + Alinhar_Direita(t.numero, 8) + " " +
                         Ajustar(t.favorecido, 40) + " " +
                         Alinhar_Direita(platform::sys::FormatFloat("#,###,##0.00", t.liquido), 12));
      }
      if (pagina < paginas) {
        linhas.push_back("");
        linhas.push_back("       CONTINUA NA PROXIMA COPIA");
        // The two lines of the notice count as part of the area. A full page that continues uses
        // 14 + 2 = 16 lines and gets 6 blank ones, which keeps the next page at its place on the
        // paper.
        area += 2;
      }
      const std::size_t total = (paginas > 1 && pagina == paginas) ? kLinhasAreaUltimaPagina : kLinhasAreaCopia;
      for (; area < total; ++area) linhas.push_back("");
    }
    ++copia;
  }
  return linhas;
}

bool ImprimirCopias(const std::string& arquivo, const std::string& banco, const std::string& agencia,
                    const std::vector<std::int64_t>& movimentos, std::int64_t primeira_copia) {
  // Composed before the file is opened, so a database error leaves an existing file as it was.
  const std::vector<std::string> linhas = LinhasCopias(banco, agencia, movimentos, primeira_copia);
  std::string bytes;
  {
    platform::sys::TextFileWriter texto(arquivo, platform::sys::kCreateOrTruncate);
    for (const std::string& linha : linhas) {
      texto.WriteLine(linha);
      // Builds in memory what is written to the file, line by line, so the printer gets the same
      // content without the file being read back.
      bytes += platform::sys::ToCp1252(linha) + "\r\n";
    }
    texto.Close();
  }
  // Tested only after the writing, so a run without copies still leaves the file emptied and not
  // holding an older listing.
  if (linhas.empty()) return false;
  platform::ui::Application& app = platform::ui::GetApplication();
  const std::optional<platform::ui::PrinterChoice> destino =
      app.SetupPrinter(platform::ui::PrinterSetupRequest{.title = "Cópias de cheques", .pages = 0});
  if (!destino) return false;
  return platform::print::DeliverRaw("Cópias de cheques", bytes, *destino, app);
}

}  // namespace kelto::cheques
