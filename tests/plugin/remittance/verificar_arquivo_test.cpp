// The check of a written remittance file, run on small files made record by record: for
// every bank branch a file it accepts, one line too short or too long, bad headers, bad or
// missing trailers, counters that disagree with the file, and the amounts. Files hold
// Windows-1252 bytes ended by CR LF, as the layouts write them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/remittance/remessa.h"
#include "tests/support/temp_directory.h"
#include "tests/support/host_test_database.h"

namespace kelto::remessa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The system's messages, verbatim ("\r" is the CR that splits a box's text).
constexpr char kHeaderArquivo[] = "Problemas com o Header do arquivo, tente gerá-lo novamente!";
constexpr char kHeaderLote[] = "Problemas com o Header do Lote, tente gerá-lo novamente!";
constexpr char kHeaderLinha1[] = "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!";
constexpr char kSemTrailler[] =
    "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
constexpr char kFaltamLinhas[] = "Faltando linhas no arquivo, tente gerá-lo novamente!";
constexpr char kQtdeTitulos[] =
    "A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!";
constexpr char kQtdeLancamentos[] =
    "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\r"
    "não confere com a quantidade gerada!";
constexpr char kValorTotal[] = "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!";

std::string TamanhoInvalido(int linha) {
  return "Arquivo com erro na linha " + std::to_string(linha) + " (Tamanho inválido).\rTente gerá-lo novamente!";
}

std::string TraillerNaLinha(int linha) {
  return "Problemas com o registro Trailler(linha " + std::to_string(linha) + ")! Tente gerá-lo novamente!";
}

// A payee name with a Windows-1252 letter (É is one byte, 0xC9): lines are measured in
// characters of the file, not in bytes of their UTF-8 reading.
constexpr std::string_view kNome = "JOS\xC9 DA SILVA";

// A text placed at a 1-based column.
struct At {
  int column;
  std::string_view text;
};

// A record of `width` blanks with each text at its column.
std::string Record(int width, std::initializer_list<At> fields) {
  std::string line(static_cast<std::size_t>(width), ' ');
  for (const At& f : fields) {
    if (f.column < 1 || f.column - 1 + static_cast<int>(f.text.size()) > width) {
      throw std::logic_error("field beyond the record: column " + std::to_string(f.column));
    }
    line.replace(static_cast<std::size_t>(f.column - 1), f.text.size(), f.text);
  }
  return line;
}

std::string Zeros(long value, int width) {
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// `lines` with `text` written over line `number` (1-based) from `column` on.
std::vector<std::string> Set(std::vector<std::string> lines, int number, int column, std::string_view text) {
  std::string& line = lines.at(static_cast<std::size_t>(number - 1));
  line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return lines;
}

std::vector<std::string> WithoutLast(std::vector<std::string> lines) {
  lines.pop_back();
  return lines;
}

std::vector<std::string> WithoutFirst(std::vector<std::string> lines) {
  lines.erase(lines.begin());
  return lines;
}

std::vector<std::string> FirstLines(const std::vector<std::string>& lines, int count) {
  return {lines.begin(), lines.begin() + count};
}

// A CNAB240 record of `banco`: bank code in 1-3, batch in 4-7, record type in 8.
std::string Cnab240Record(int banco, std::string_view lote, std::string_view tipo) {
  return Record(240, {{1, Zeros(banco, 3)}, {4, lote}, {8, tipo}});
}

// File header, one batch of `detalhes` A segments, batch trailer, file trailer counting
// the file's records in 24-29. Counters that agree: registros detalhes + 4, controle 4.
std::vector<std::string> Cnab240(int banco, int detalhes) {
  std::vector<std::string> lines{Cnab240Record(banco, "0000", "0"), Cnab240Record(banco, "0001", "1")};
  for (int i = 0; i < detalhes; ++i) {
    lines.push_back(Record(240, {{1, Zeros(banco, 3)}, {4, "0001"}, {8, "3"}, {14, "A"}, {44, kNome}}));
  }
  lines.push_back(Cnab240Record(banco, "0001", "5"));
  lines.push_back(Record(240, {{1, Zeros(banco, 3)}, {4, "9999"}, {8, "9"}, {24, Zeros(detalhes + 4, 6)}}));
  return lines;
}

// What a CNAB240 layout writes when there is no batch: the file trailer alone, claiming
// 0 batches and 1 record.
std::vector<std::string> Cnab240SoTrailer(int banco) {
  return {Record(240, {{1, Zeros(banco, 3)}, {4, "9999"}, {8, "9"}, {18, "000000"}, {24, "000001"}})};
}

// Record type in column 1 and the record's sequence in the last six columns, header 1.
std::vector<std::string> Sequenciado(int width, int detalhes) {
  const int seq_column = width - 5;
  std::vector<std::string> lines{Record(width, {{1, "0"}, {seq_column, "000001"}})};
  for (int i = 0; i < detalhes; ++i) {
    lines.push_back(Record(width, {{1, "1"}, {18, kNome}, {seq_column, Zeros(i + 2, 6)}}));
  }
  lines.push_back(Record(width, {{1, "9"}, {seq_column, Zeros(detalhes + 2, 6)}}));
  return lines;
}

// Bradesco Pag-For: 500 columns, sequence in 495-500.
std::vector<std::string> PagFor500(int detalhes) { return Sequenciado(500, detalhes); }
// Unibanco: 320 columns, sequence in 315-320.
std::vector<std::string> Unibanco320(int detalhes) { return Sequenciado(320, detalhes); }

// Citibank: one PAY record of 600 per payment (country, account and date in 4-22, as the
// layout writes them) and a TRL record of 100 carrying the PAY count in 4-18.
std::vector<std::string> Citibank(int pagamentos) {
  std::vector<std::string> lines;
  for (int i = 1; i <= pagamentos; ++i) {
    lines.push_back(Record(600, {{1, "PAY"}, {4, "0760012345678241217"}, {100, kNome}}));
  }
  lines.push_back(Record(100, {{1, "TRL"}, {4, Zeros(pagamentos, 15)}}));
  return lines;
}

// Lines of `width` with letters where other banks keep record types: only lengths count.
// Width 0 gives empty lines.
std::vector<std::string> Livre(int width, int count) {
  const std::string line = width == 0 ? std::string() : Record(width, {{1, "ABC"}, {8, "Z"}, {20, kNome}});
  return std::vector<std::string>(static_cast<std::size_t>(count), line);
}

struct Counters {
  double registros = 0;  // Qtde_Registros
  double controle = 0;   // Qtde_Controle
  double detalhes = 0;   // Qtde_Detalhes
};

struct Amounts {
  double gerado = 0;    // Valor_Gerado
  double esperado = 0;  // Valor_Esperado
};

struct Outcome {
  std::vector<std::string> messages;
  int erro = 0;  // Erro_Remessa afterwards
};

// One bank branch of the check with a file it accepts and counters that agree with it.
struct Branch {
  const char* name;
  int banco;
  const char* leiaute;
  std::vector<std::string> lines;
  Counters counters;
};

std::vector<Branch> Branches() {
  return {
      {"1", 1, "CNAB 240", Cnab240(1, 1), {5, 4, 1}},
      {"237 CNAB 240", 237, "CNAB 240", Cnab240(237, 2), {6, 4, 2}},
      {"341", 341, "CNAB 240", Cnab240(341, 1), {5, 4, 1}},
      {"356, whatever the layout name", 356, "CNAB 400", Cnab240(356, 1), {5, 4, 1}},
      {"399 without a layout name", 399, "", Cnab240(399, 3), {7, 4, 3}},
      // Counted from the file's own lines; Qtde_Registros and Qtde_Controle stay 0.
      {"237 CNAB 500", 237, "CNAB 500", PagFor500(2), {0, 0, 2}},
      // Qtde_Registros + Qtde_Controle = Qtde_Detalhes; the bank wins over "CNAB 240".
      {"409, whatever the layout name", 409, "CNAB 240", Unibanco320(1), {1, 2, 3}},
      // No header, trailer or count check below: counters that agree with nothing.
      {"33, whatever the layout name", 33, "CNAB 500", Livre(240, 3), {7, 0, 1}},
      {"756", 756, "CNAB 240", Livre(240, 3), {7, 0, 1}},
      {"another bank with CNAB 240", 104, "CNAB 240", Livre(240, 3), {7, 0, 1}},
      {"745", 745, "CNAB 600", Citibank(2), {2, 1, 3}},
      // The bank's own line and trailer rules hold whatever the layout name.
      {"745 named CNAB 240", 745, "CNAB 240", Citibank(2), {2, 1, 3}},
      {"237 CNAB 400", 237, "CNAB 400", Livre(400, 3), {7, 0, 1}},
      {"unknown bank CNAB 320", 999, "CNAB 320", Livre(320, 3), {7, 0, 1}},
      {"unknown bank CNAB 400", 999, "CNAB 400", Livre(400, 3), {7, 0, 1}},
      {"unknown bank CNAB 500", 999, "CNAB 500", Livre(500, 3), {7, 0, 1}},
      {"unknown bank CNAB 600", 999, "CNAB 600", Livre(600, 3), {7, 0, 1}},
      // No rule at all: every line must be empty.
      {"no rule", 999, "", Livre(0, 2), {7, 0, 1}},
  };
}

// Citibank measures its PAY and TRL records only; every other bank every line.
bool Measured(const Branch& b, const std::string& line) {
  return b.banco != 745 || line.rfind("PAY", 0) == 0 || line.rfind("TRL", 0) == 0;
}

// The run's file in a fresh directory, the host's two windows on an in-memory database,
// and a scripted frontend installed as the application to catch the boxes.
class VerificarArquivoTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  VerificarArquivoTest() {
    previous_ = platform::ui::SetApplication(&app_);
  }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
  ~VerificarArquivoTest() override {
    platform::ui::SetApplication(previous_);
  }

  // Writes `lines` as the run's file, puts bank and layout name on the batch and the
  // counters in the confirmation window, runs the check and returns the boxes it showed.
  Outcome Check(int banco, const std::string& leiaute, const std::vector<std::string>& lines, Counters counters,
                Amounts amounts = {}) {
    const std::string path = (dir_ / "PG220200.REM").string();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    janela_.Q_Pagamento.Close();
    janela_.Q_Pagamento.SQL().SetText("SELECT :banco AS CODIGO_BANCO, :leiaute AS LEIAUTE_PAGFOR");
    janela_.Q_Pagamento.ParamByName("banco").AsInteger(banco);
    janela_.Q_Pagamento.ParamByName("leiaute").AsString(leiaute);
    janela_.Q_Pagamento.Open();
    senha_.Qtde_Registros = counters.registros;
    senha_.Qtde_Controle = counters.controle;
    senha_.Valor_Gerado = amounts.gerado;
    senha_.Valor_Esperado = amounts.esperado;
    EstadoRemessa estado;
    estado.Arquivo_Remessa = path;
    estado.Qtde_Detalhes = counters.detalhes;

    const std::size_t before = ui_.Messages().size();
    Verificar_Arquivo_Remessa(janela_, senha_, estado);
    Outcome outcome;
    outcome.erro = estado.Erro_Remessa;
    for (std::size_t i = before; i < ui_.Messages().size(); ++i) {
      const auto& shown = ui_.Messages()[i];
      EXPECT_EQ(shown.kind, platform::ui::MessageKind::kInformation) << shown.text;
      EXPECT_EQ(shown.buttons, platform::ui::ButtonSet::kOk) << shown.text;
      outcome.messages.push_back(shown.text);
    }
    return outcome;
  }

  Outcome Check(const Branch& b, const std::vector<std::string>& lines, Amounts amounts = {}) {
    return Check(b.banco, b.leiaute, lines, b.counters, amounts);
  }

  kelto::testing::TempDirectory temp_;
  const std::filesystem::path& dir_ = temp_.path();
  kelto::testing::HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
  TF_Enviar_Pagamento_Banco janela_{nullptr, *db_};
  TF_Enviar_Pagamento_Banco_Senha senha_{nullptr};
};

TEST_P(VerificarArquivoTest, EveryBranchAcceptsItsGoodFileSilently) {
  for (const Branch& b : Branches()) {
    SCOPED_TRACE(b.name);
    const Outcome got = Check(b, b.lines, {1234.56, 1234.56});
    EXPECT_THAT(got.messages, IsEmpty());
    EXPECT_EQ(got.erro, 0);
  }
}

// Each measured line in turn one character short, then one too long: the message names
// that line (later checks may add their own messages after it).
TEST_P(VerificarArquivoTest, ALineOfTheWrongLengthIsNamedByItsNumber) {
  for (const Branch& b : Branches()) {
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
      if (!Measured(b, b.lines[i])) continue;
      const int numero = static_cast<int>(i) + 1;
      SCOPED_TRACE(std::string(b.name) + ", line " + std::to_string(numero));
      if (!b.lines[i].empty()) {
        std::vector<std::string> curta = b.lines;
        curta[i].pop_back();
        const Outcome got = Check(b, curta);
        ASSERT_FALSE(got.messages.empty());
        EXPECT_EQ(got.messages[0], TamanhoInvalido(numero));
        EXPECT_EQ(got.erro, 1);
      }
      std::vector<std::string> longa = b.lines;
      longa[i] += ' ';
      const Outcome got = Check(b, longa);
      ASSERT_FALSE(got.messages.empty());
      EXPECT_EQ(got.messages[0], TamanhoInvalido(numero));
      EXPECT_EQ(got.erro, 1);
    }
  }
}

TEST_P(VerificarArquivoTest, OnlyTheFirstWrongLineIsReportedAndTheOtherChecksGoOn) {
  // Lines 3 and 4 short; the detail count disagrees too.
  std::vector<std::string> lines = Cnab240(341, 2);
  lines[2].pop_back();
  lines[3].pop_back();
  const Outcome got = Check(341, "CNAB 240", lines, {6, 4, 3});
  EXPECT_THAT(got.messages, ElementsAre(TamanhoInvalido(3), kQtdeTitulos));
  EXPECT_EQ(got.erro, 1);
}

TEST_P(VerificarArquivoTest, CitibankLeavesLinesOtherThanPayAndTrlUnmeasured) {
  std::vector<std::string> lines = Citibank(2);
  // Any other line, of any length, first or among the payments; only PAY lines are counted.
  lines.insert(lines.begin() + 1, "OBS NOTA");
  // A PAY record's 4-18 is its country, account and date, never read as a number.
  lines[2].replace(9, 1, "X");
  lines.insert(lines.begin(), "CITIBANK PAYMENT FILE");
  const Outcome got = Check(745, "CNAB 600", lines, {});
  EXPECT_THAT(got.messages, IsEmpty());
  EXPECT_EQ(got.erro, 0);
}

struct HeaderCase {
  const char* why;
  int banco;
  const char* leiaute;
  std::vector<std::string> lines;
  int tipo_column;  // where the last line's record type sits
  const char* want;
};

std::vector<HeaderCase> HeaderCases() {
  std::vector<HeaderCase> cases;
  const struct {
    int banco;
    const char* leiaute;
  } cnab240_banks[] = {{1, "CNAB 240"}, {237, "CNAB 240"}, {341, "CNAB 240"}, {356, "CNAB 240"}, {399, "CNAB 240"}};
  for (const auto& bank : cnab240_banks) {
    const std::vector<std::string> good = Cnab240(bank.banco, 1);
    cases.push_back({"file header of another bank", bank.banco, bank.leiaute, Set(good, 1, 1, "033"), 8, kHeaderArquivo});
    cases.push_back({"file header of record type 1", bank.banco, bank.leiaute, Set(good, 1, 8, "1"), 8, kHeaderArquivo});
    cases.push_back({"batch header of another bank", bank.banco, bank.leiaute, Set(good, 2, 1, "033"), 8, kHeaderLote});
    cases.push_back({"batch header of record type 3", bank.banco, bank.leiaute, Set(good, 2, 8, "3"), 8, kHeaderLote});
  }
  const std::vector<std::string> pagfor = PagFor500(1);
  cases.push_back({"Pag-For header of record type 1", 237, "CNAB 500", Set(pagfor, 1, 1, "1"), 1, kHeaderArquivo});
  cases.push_back({"Pag-For header numbered 2", 237, "CNAB 500", Set(pagfor, 1, 495, "000002"), 1, kHeaderArquivo});
  const std::vector<std::string> unibanco = Unibanco320(1);
  cases.push_back({"Unibanco header of record type 1", 409, "CNAB 320", Set(unibanco, 1, 1, "1"), 1, kHeaderLinha1});
  cases.push_back({"Unibanco header numbered 0", 409, "CNAB 320", Set(unibanco, 1, 315, "000000"), 1, kHeaderLinha1});
  return cases;
}

// A header failure ends the check: the last line carries a letter where its record type is
// read, and counters and amounts disagree, yet the header's message is the only one.
TEST_P(VerificarArquivoTest, AHeaderFailureIsTheOnlyMessageAndEndsTheCheck) {
  for (const HeaderCase& c : HeaderCases()) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + ": " + c.why);
    const std::vector<std::string> lines = Set(c.lines, static_cast<int>(c.lines.size()), c.tipo_column, "X");
    Outcome got;
    ASSERT_NO_THROW(got = Check(c.banco, c.leiaute, lines, {9, 1, 1}, {10.00, 20.00}));
    EXPECT_THAT(got.messages, ElementsAre(c.want));
    EXPECT_EQ(got.erro, 1);
  }
}

// A CNAB240 file without any batch is its file trailer alone: record type 9 where the file
// header's 0 is expected.
TEST_P(VerificarArquivoTest, AFileTrailerAloneFailsTheHeaderCheckWhereThereIsOne) {
  const struct {
    int banco;
    bool refused;
  } cases[] = {{1, true}, {237, true}, {341, true}, {356, true}, {399, true},
               {33, false}, {756, false}, {104, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banco);
    const Outcome got = Check(c.banco, "CNAB 240", Cnab240SoTrailer(c.banco), {1, 1, 0});
    if (c.refused) {
      EXPECT_THAT(got.messages, ElementsAre(kHeaderArquivo));
      EXPECT_EQ(got.erro, 1);
    } else {
      EXPECT_THAT(got.messages, IsEmpty());
      EXPECT_EQ(got.erro, 0);
    }
  }
}

struct TrailerCase {
  const char* why;
  int banco;
  const char* leiaute;
  std::vector<std::string> lines;
  Counters counters;  // as the layout counted what it wrote
  std::vector<std::string> want;
};

// The count in "Trailler(linha N)" worked out by hand: for CNAB240 it starts at the batch
// header's record type (1) and rises by one per line after line 2; for Unibanco it starts
// at the header's sequence (1) and rises per line after line 1; for Citibank it starts at
// 0 and rises per line after line 1.
std::vector<TrailerCase> TrailerCases() {
  return {
      // header, batch header, detail, batch trailer: 1 + 2.
      {"file trailer missing", 341, "CNAB 240", WithoutLast(Cnab240(341, 1)), {4, 3, 1}, {TraillerNaLinha(3)}},
      // header, batch header, 3 details, batch trailer: 1 + 4.
      {"file trailer missing", 237, "CNAB 240", WithoutLast(Cnab240(237, 3)), {6, 3, 3}, {TraillerNaLinha(5)}},
      // Writing stopped after the batch header: the last line is the batch header; count 1.
      {"file ends after the batch header", 356, "CNAB 240", FirstLines(Cnab240(356, 1), 2), {2, 2, 0},
       {TraillerNaLinha(1)}},
      {"last line of record type 5", 356, "CNAB 240", Set(Cnab240(356, 2), 6, 8, "5"), {6, 4, 2},
       {TraillerNaLinha(5)}},
      {"file trailer missing", 1, "CNAB 240", WithoutLast(Cnab240(1, 1)), {4, 3, 1}, {kSemTrailler}},
      {"file ends after the batch header", 399, "CNAB 240", FirstLines(Cnab240(399, 1), 2), {2, 2, 0},
       {kSemTrailler}},
      // Pag-For: header, 2 details, trailer: the count 1 + 3 matches the trailer's 4.
      {"trailer of record type 8", 237, "CNAB 500", Set(PagFor500(2), 4, 1, "8"), {0, 0, 2}, {kSemTrailler}},
      // The first failure of the trailer check is its only message.
      {"trailer of record type 8 numbered 9", 237, "CNAB 500", Set(Set(PagFor500(2), 4, 1, "8"), 4, 495, "000009"),
       {0, 0, 2}, {kSemTrailler}},
      {"trailer numbered 5 after 4 lines", 237, "CNAB 500", Set(PagFor500(2), 4, 495, "000005"), {0, 0, 2},
       {kFaltamLinhas}},
      {"a detail line lost", 237, "CNAB 500", [] {
         std::vector<std::string> lines = PagFor500(2);
         lines.erase(lines.begin() + 1);
         return lines;
       }(), {0, 0, 1}, {kFaltamLinhas}},
      // The header is the last line: no trailer; the count 1 less 2 is no detail count.
      {"header alone", 237, "CNAB 500", FirstLines(PagFor500(1), 1), {0, 0, 0}, {kSemTrailler, kQtdeTitulos}},
      // Unibanco: header, detail, trailer: 1 + 2.
      {"trailer of record type 8", 409, "CNAB 320", Set(Unibanco320(1), 3, 1, "8"), {1, 2, 3}, {TraillerNaLinha(3)}},
      {"trailer of record type 8 numbered 9", 409, "CNAB 320", Set(Set(Unibanco320(1), 3, 1, "8"), 3, 315, "000009"),
       {1, 2, 3}, {TraillerNaLinha(3)}},
      {"trailer numbered 2 after 3 lines", 409, "CNAB 320", Set(Unibanco320(1), 3, 315, "000002"), {1, 2, 3},
       {kFaltamLinhas}},
      {"header alone", 409, "CNAB 320", FirstLines(Unibanco320(1), 1), {0, 1, 1}, {TraillerNaLinha(1)}},
      // Citibank: PAY, PAY: 1 line after the first.
      {"TRL missing", 745, "CNAB 600", WithoutLast(Citibank(2)), {2, 0, 2}, {TraillerNaLinha(1)}},
      {"TRL missing, layout named CNAB 240", 745, "CNAB 240", WithoutLast(Citibank(2)), {2, 0, 2},
       {TraillerNaLinha(1)}},
      {"TRL claiming 3 payments after 2", 745, "CNAB 600", Set(Citibank(2), 3, 4, Zeros(3, 15)), {2, 1, 3},
       {kFaltamLinhas}},
      {"a payment lost", 745, "CNAB 600", WithoutFirst(Citibank(2)), {2, 1, 3}, {kFaltamLinhas}},
      // Itau and HSBC: the file trailer's record count is held against the file's lines.
      {"a detail lost", 341, "CNAB 240", [] {
         std::vector<std::string> lines = Cnab240(341, 2);
         lines.erase(lines.begin() + 2);
         return lines;
       }(), {5, 4, 1}, {kFaltamLinhas}},
      {"trailer counting one record more", 399, "CNAB 240", Set(Cnab240(399, 1), 5, 24, "000006"), {5, 4, 1},
       {kFaltamLinhas}},
  };
}

TEST_P(VerificarArquivoTest, TrailerFailuresNameTheCountedLineOrTheMissingLines) {
  for (const TrailerCase& c : TrailerCases()) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + ": " + c.why);
    Outcome got;
    EXPECT_NO_THROW(got = Check(c.banco, c.leiaute, c.lines, c.counters));
    EXPECT_EQ(got.messages, c.want);
    EXPECT_EQ(got.erro, 1);
  }
}

TEST_P(VerificarArquivoTest, CountersThatDisagreeWithTheDetailsAreRefused) {
  const struct {
    int banco;
    const char* leiaute;
    std::vector<std::string> lines;
    Counters counters;
    const char* want;
  } cases[] = {
      {1, "CNAB 240", Cnab240(1, 1), {5, 4, 2}, kQtdeLancamentos},
      {237, "CNAB 240", Cnab240(237, 1), {5, 4, 0}, kQtdeTitulos},
      {341, "CNAB 240", Cnab240(341, 1), {6, 4, 1}, kQtdeTitulos},
      {356, "CNAB 240", Cnab240(356, 1), {5, 3, 1}, kQtdeTitulos},
      {399, "CNAB 240", Cnab240(399, 1), {5, 4, 2}, kQtdeTitulos},
      // The Pag-For count comes from the file: 3 lines less header and trailer.
      {237, "CNAB 500", PagFor500(1), {3, 1, 2}, kQtdeTitulos},
      // Qtde_Registros + Qtde_Controle: 1 + 2 is not 4.
      {409, "CNAB 320", Unibanco320(1), {1, 2, 4}, kQtdeTitulos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute);
    const Outcome got = Check(c.banco, c.leiaute, c.lines, c.counters);
    EXPECT_THAT(got.messages, ElementsAre(c.want));
    EXPECT_EQ(got.erro, 1);
  }
}

TEST_P(VerificarArquivoTest, AmountsAreComparedToTheCent) {
  const struct {
    double gerado;
    double esperado;
    bool agree;
    const char* why;
  } cases[] = {
      {10.004, 10.001, true, "differ beyond the second decimal"},
      {10.006, 10.01, true, "rounded, not cut, to the cent"},
      {10.004, 10.006, false, "one rounds down, the other up"},
      {10.00, 10.01, false, "one cent apart"},
      {0.0, 0.0, true, "nothing compared"},
      {-5.0, 5.0, false, "sign counts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome got = Check(341, "CNAB 240", Cnab240(341, 1), {5, 4, 1}, {c.gerado, c.esperado});
    if (c.agree) {
      EXPECT_THAT(got.messages, IsEmpty());
      EXPECT_EQ(got.erro, 0);
    } else {
      EXPECT_THAT(got.messages, ElementsAre(kValorTotal));
      EXPECT_EQ(got.erro, 1);
    }
  }
}

TEST_P(VerificarArquivoTest, EveryBranchComparesTheAmounts) {
  for (const Branch& b : Branches()) {
    SCOPED_TRACE(b.name);
    const Outcome got = Check(b, b.lines, {10.00, 10.01});
    EXPECT_THAT(got.messages, ElementsAre(kValorTotal));
    EXPECT_EQ(got.erro, 1);
  }
}

TEST_P(VerificarArquivoTest, ANonDigitWhereARecordTypeOrCountIsReadIsAConversionError) {
  const struct {
    const char* why;
    int banco;
    const char* leiaute;
    std::vector<std::string> lines;
  } cases[] = {
      {"file header's bank code", 341, "CNAB 240", Set(Cnab240(341, 1), 1, 2, "X")},
      {"file header's record type", 341, "CNAB 240", Set(Cnab240(341, 1), 1, 8, "X")},
      {"batch header's record type", 1, "CNAB 240", Set(Cnab240(1, 1), 2, 8, "X")},
      {"no line 2 to read", 399, "CNAB 240", FirstLines(Cnab240(399, 1), 1)},
      {"file trailer's record type", 237, "CNAB 240", Set(Cnab240(237, 1), 5, 8, "X")},
      {"file trailer's record type", 1, "CNAB 240", Set(Cnab240(1, 1), 5, 8, "X")},
      {"Pag-For header's record type", 237, "CNAB 500", Set(PagFor500(1), 1, 1, "X")},
      {"Pag-For header's sequence", 237, "CNAB 500", Set(PagFor500(1), 1, 500, "X")},
      {"Pag-For trailer's record type", 237, "CNAB 500", Set(PagFor500(1), 3, 1, "X")},
      {"Pag-For trailer's sequence", 237, "CNAB 500", Set(PagFor500(1), 3, 495, "X")},
      {"Unibanco trailer's record type", 409, "CNAB 320", Set(Unibanco320(1), 3, 1, "X")},
      {"Unibanco trailer's sequence", 409, "CNAB 320", Set(Unibanco320(1), 3, 320, "X")},
      {"Citibank TRL number, first digit", 745, "CNAB 600", Set(Citibank(2), 3, 4, "X")},
      {"Citibank TRL number", 745, "CNAB 600", Set(Citibank(2), 3, 18, "X")},
      {"Itau file trailer's record count", 341, "CNAB 240", Set(Cnab240(341, 1), 5, 29, "X")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + ": " + c.why);
    EXPECT_THROW(Check(c.banco, c.leiaute, c.lines, {}), platform::ConversionError);
  }
}


INSTANTIATE_TEST_SUITE_P(Engines, VerificarArquivoTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::remessa
