/*
 * Prints cheque receipts from a list of bank movement keys. The dialog at the end collects the
 * keys of the selected grid rows and hands them with their account to Preparar, which only
 * composes the SQL. When the report starts, BeforePrint runs that SQL and copies each row into the
 * Recibos set, adding the texts the database does not supply: payer, amount in words, and place
 * and date. The layout reads Recibos alone, so Preparar must come before the preview or printing.
 * The kValores table drives the amounts in the layout, the field definitions and the copying, and
 * its field names must match the column names of the query.
 */
#include "plugin/printing/recibo_cheque.h"

#include <array>
#include <string>

#include "platform/report/pdf_renderer.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/frame/data_base.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {

namespace {

using platform::db::FieldType;
using platform::report::Alignment;
using platform::report::Placement;

// The widest amount this mask groups, 99,999,999.99, takes 13 characters, the width of
// kLarguraValores.
constexpr const char* kMascara = "##,###,##0.00";

// The receipt's places, from its millimetres: line = top / 4.233 (six lines to the inch),
// column = left / 2.117 (twelve columns to the inch), both rounded. The amounts end at
// 86.8 mm, column 41.
constexpr int kColunaValores = 29;
// Starting at column 29, 13 characters occupy columns 29 to 41.
constexpr int kLarguraValores = 13;

// The six amounts: label, field, line.
struct Valor {
  const char* rotulo;
  const char* campo;
  int linha;
  bool rotulo_a_direita;
};
// campo names both the column of Q_Recibo and the field of Recibos. A new amount needs a line here
// and a column in both halves of the UNION in Preparar.
constexpr Valor kValores[] = {
    {"VALOR............... R$", "VALOR_BRUTO", 6, false}, {"ACRÉSCIMOS.......... R$", "ACRESCIMO1", 7, false},
    {".....................R$", "ACRESCIMO2", 8, true},   {"DESCONTOS........... R$", "DESCONTO1", 10, false},
    {".....................R$", "DESCONTO2", 11, true},   {"LÍQUIDO............. R$", "VALOR_LIQUIDO", 12, false},
};

constexpr std::array<const char*, 12> kMeses = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// `texto` broken at blanks into lines of at most `largura` characters; a word longer than
// a line is cut.
std::vector<std::string> Quebrar(const std::string& texto, std::size_t largura) {
  std::vector<std::string> linhas;
  std::u32string linha;
  // Widths are counted in characters, not bytes: an accented letter takes two bytes in UTF-8 but
  // one place on the line.
  const std::u32string todo = platform::sys::DecodeUtf8(texto);
  std::size_t i = 0;
  while (i < todo.size()) {
    const std::size_t fim = todo.find(U' ', i);
    std::u32string palavra = todo.substr(i, fim == std::u32string::npos ? std::u32string::npos : fim - i);
    i = fim == std::u32string::npos ? todo.size() : fim + 1;
    // Two blanks in a row give an empty word, which is skipped, so the lines hold single blanks
    // only.
    if (palavra.empty()) continue;
    // The 1 is the blank that would join the word. With largura 6, "UM MIL REAIS" gives "UM MIL"
    // (2 + 1 + 3 = 6 still fits) and then "REAIS" (6 + 1 + 5 = 12 does not).
    if (!linha.empty() && linha.size() + 1 + palavra.size() > largura) {
      linhas.push_back(platform::sys::EncodeUtf8(linha));
      linha.clear();
    }
    if (!linha.empty()) linha += U' ';
    // A word longer than the line has already forced a new line above, so the cut keeps the line
    // within largura; the rest of the word is dropped.
    linha += palavra.substr(0, largura);
  }
  if (!linha.empty()) linhas.push_back(platform::sys::EncodeUtf8(linha));
  return linhas;
}

// Joins the keys for an SQL IN list: 7, 12 and 30 give "7,12,30". They are integers, so no quoting
// is needed. No keys give an empty text, which would make IN () invalid, hence the early return in
// Preparar.
std::string Lista(const std::vector<std::int64_t>& chaves) {
  std::string lista;
  for (const std::int64_t chave : chaves) lista += (lista.empty() ? "" : ",") + std::to_string(chave);
  return lista;
}

}  // namespace

// Expects data as dd/mm/yyyy with two-digit day and month, because the parts are cut by position.
// "Recife" with "05/03/2024" takes "03", picks kMeses[2] and gives "RECIFE, 05 de MARÇO de 2024".
// A text shorter than five characters, the empty one included, has no month and raises the error
// below.
std::string LinhaLocalData(const std::string& cidade, const std::string& data) {
  const std::string mes_texto = data.size() >= 5 ? data.substr(3, 2) : std::string();
  int mes = 0;
  try {
    std::size_t lidos = 0;
    mes = std::stoi(mes_texto, &lidos);
    // stoi stops at the first character that is not a digit, so "3/" would pass as 3; comparing
    // the count read with the length refuses it. The exception is caught just below and turned
    // into the same platform::Error as the others.
    if (lidos != mes_texto.size()) throw std::invalid_argument(mes_texto);
  } catch (const std::exception&) {
    throw platform::Error("'" + mes_texto + "' is not a valid integer value");
  }
  // A number outside 1 to 12 raises nothing; the month name is just left empty.
  const std::string nome = (mes >= 1 && mes <= 12) ? kMeses[static_cast<std::size_t>(mes - 1)] : "";
  return platform::sys::UpperCase(cidade) + ", " + data.substr(0, 2) + " de " + nome + " de " +
         (data.size() > 6 ? data.substr(6, 4) : std::string());
}

// Lays out one receipt as a detail band of kLinhasRecibo lines and defines the Recibos fields it
// prints. Every data field placed here must also be defined at the end, since BeforePrint fills
// them by name.
TF_Recibo_Cheque::TF_Recibo_Cheque(platform::ui::Component* owner)
    : Report(owner, "F_Recibo_Cheque"), Extenso1(this, "Extenso1"), Q_Recibo(Data_Base()) {
  SetReportTitle("Recibos");
  SetPageWidth(kLarguraPagina);
  SetPageLength(kLinhasPagina);
  SetPrintIfEmpty(false);
  platform::report::Band& b = Detail();
  b.SetHeight(kLinhasRecibo);
  b.AddLabel("QRLabel1", "R E C I B O", {.line = 3, .left = 4, .width = 11}).SetFontSize(16);
  b.AddLabel("QRLabel2", "NUMERO DO CHEQUE:", {.line = 3, .left = 24, .width = 17});
  b.AddDataField("QRDBText1", "DOCUMENTO", {.line = 3, .left = 42, .width = 9, .alignment = Alignment::kRight});
  b.AddLabel("QRLabel3", "Banco: ", {.line = 3, .left = 57, .width = 7}).SetFontSize(9);
  b.AddDataField("QRDBText2", "NOME_BANCO", {.line = 3, .left = 64, .width = 32}).SetFontSize(9);
  b.AddRule("QRShape1", {.line = 4, .left = 1});
  int n = 0;
  for (const Valor& v : kValores) {
    ++n;
    // The amounts are numbered in table order only to give each label its own component name; the
    // data fields take theirs from campo.
    b.AddLabel("QRLabel_Valor" + std::to_string(n), v.rotulo,
               {.line = v.linha, .left = 6, .width = 23, .alignment = v.rotulo_a_direita ? Alignment::kRight : Alignment::kLeft});
    b.AddDataField(std::string("QRDBText_") + v.campo, v.campo,
                   {.line = v.linha, .left = kColunaValores, .width = kLarguraValores, .alignment = Alignment::kRight});
  }
  b.AddRule("QRShape2", {.line = 14, .left = 1});
  b.AddDataField("QRLabel_Pagador", "PAGADOR", {.line = 15, .left = 3, .width = 93});
  b.AddLabel("QRLabel10", "A Importância de :", {.line = 16, .left = 3, .width = 18});
  for (int i = 1; i <= 3; ++i) {
    b.AddDataField("QRRichText1_" + std::to_string(i), "EXTENSO" + std::to_string(i),
                   {.line = 15 + i, .left = 23, .width = kLarguraExtenso});
  }
  b.AddLabel("QRLabel11", "Referente a:", {.line = 20, .left = 3, .width = 12});
  b.AddDataField("QRDBText_Relacao", "RELACAO_TITULOS", {.line = 20, .left = 17, .width = 79});
  b.AddDataField("QRLabel_LocalData", "LOCAL_DATA", {.line = 22, .left = 44, .width = 50});
  b.AddRule("QRShape3", {.line = 25, .left = 44});
  b.AddDataField("QRDBText_RazaoSocial", "RAZAO_SOCIAL", {.line = 26, .left = 47, .width = 49});
  b.AddDataField("QRDBText_Endereco", "ENDERECO", {.line = 27, .left = 48, .width = 48});
  b.AddDataField("QRDBText_Cidade", "CIDADE", {.line = 29, .left = 48, .width = 30});
  b.AddDataField("QRDBText_UF", "UF", {.line = 29, .left = 79, .width = 2});
  b.AddLabel("QRLabel12", "CNPJ/CPF", {.line = 30, .left = 48, .width = 8});
  b.AddDataField("QRDBText_CGC", "CGC", {.line = 30, .left = 57, .width = 20});
  // The mask is set in a pass over the finished band: the cast skips labels and rules, and the
  // name comparison leaves text fields unmasked.
  for (const auto& e : b.Elements()) {
    if (auto* campo = dynamic_cast<platform::report::DataField*>(e.get()); campo != nullptr) {
      for (const Valor& v : kValores) {
        if (campo->FieldName() == v.campo) campo->SetDisplayMask(kMascara);
      }
    }
  }

  platform::db::FieldDefList& defs = Recibos.FieldDefs();
  for (const char* texto : {"DOCUMENTO", "NOME_BANCO", "PAGADOR", "EXTENSO1", "EXTENSO2", "EXTENSO3", "RELACAO_TITULOS",
                            "LOCAL_DATA", "RAZAO_SOCIAL", "ENDERECO", "CIDADE", "UF", "CGC"}) {
    defs.Add(texto, FieldType::kText, 0);
  }
  // The amounts are float fields, not text, so that the display mask can format them.
  for (const Valor& v : kValores) defs.Add(v.campo, FieldType::kFloat, 0);
  Recibos.SetCachedUpdates(true);
  SetDataSet(&Recibos);
}

// Members are destroyed before the base class, so the report is detached from Recibos first and is
// not left pointing at a destroyed data set.
TF_Recibo_Cheque::~TF_Recibo_Cheque() { SetDataSet(nullptr); }

// Composes the statement and binds its parameters without opening it; BeforePrint does that. One
// account serves all the keys, so a movement of another account yields no receipt.
void TF_Recibo_Cheque::Preparar(const std::vector<std::int64_t>& movimentos, std::int64_t conta) {
  if (movimentos.empty()) {  // no cheque: no statement, and no receipt
    Q_Recibo.Close();
    // The empty SQL text is the sign BeforePrint tests to run no query.
    Q_Recibo.SQL().Clear();
    return;
  }
  const platform::db::Dialect& d = Data_Base().dialect();
  const std::string lista = Lista(movimentos);
  // These expressions are kept in strings because they appear more than once, and the SELECT and
  // GROUP BY of the first half must use the same text. FunctionCall writes the call in the syntax
  // of the connected database.
  const std::string relacao =
      d.FunctionCall("KELTO_FIN.F_TITULOS_PAGOS_CHEQUE", "MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO");
  const std::string favorecido = d.FunctionCall("KELTO_FIN.DESCRICAO_TITULO", "PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR");
  const std::string nome_banco = "BANCO.CODIGO_BANCO || ' - ' || BANCO.NOME";
  const std::string endereco = "FORNECEDOR.ENDERECO || ' ' || FORNECEDOR.NUMERO";
  platform::db::SqlLines& s = Q_Recibo.SQL();
  Q_Recibo.Close();
  s.Clear();
  // Cheques that pay payables: one receipt per cheque and payee, the payments summed.
  s.Add("SELECT MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO,");
  s.Add("       MOVIMENTO_BANCARIO.DOCUMENTO, MOVIMENTO_BANCARIO.DATA,");
  // COALESCE counts a null amount as zero, so a group with only nulls gives 0 and not null.
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.VALOR_BRUTO, 0)) VALOR_BRUTO,");
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.ACRESCIMO1, 0)) ACRESCIMO1,");
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.ACRESCIMO2, 0)) ACRESCIMO2,");
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.DESCONTO1, 0)) DESCONTO1,");
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.DESCONTO2, 0)) DESCONTO2,");
  s.Add("       SUM(COALESCE(PAGAMENTO_TITULO.VALOR_LIQUIDO, 0)) VALOR_LIQUIDO,");
  // LIQUIDO is the movement's own value and supplies the amount in words; VALOR_LIQUIDO above is
  // the sum of the payments and is the figure printed.
  s.Add("       MOVIMENTO_BANCARIO.VALOR LIQUIDO,");
  s.Add("       " + favorecido + " RAZAO_SOCIAL,");
  s.Add("       " + endereco + " ENDERECO,");
  s.Add("       FORNECEDOR.UF, FORNECEDOR.CIDADE, FORNECEDOR.CGC,");
  s.Add("       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMPRESA.CIDADE CIDADE_EMPRESA,");
  s.Add("       " + relacao + " RELACAO_TITULOS,");
  s.Add("       " + nome_banco + " NOME_BANCO");
  s.Add("  FROM KELTO_FIN.MOVIMENTO_BANCARIO MOVIMENTO_BANCARIO");
  s.Add("  JOIN KELTO_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO");
  s.Add("    ON PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO = MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO");
  s.Add("  JOIN KELTO_FIN.CONTA_CORRENTE CONTA_CORRENTE");
  s.Add("    ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE");
  s.Add("  JOIN KELTO_FIN.AGENCIA AGENCIA ON AGENCIA.SEQUENCIAL_AGENCIA = CONTA_CORRENTE.SEQUENCIAL_AGENCIA");
  s.Add("  JOIN KELTO_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = AGENCIA.CODIGO_BANCO");
  s.Add("  JOIN KELTO_FIN.TITULO_PAGAR TITULO_PAGAR");
  s.Add("    ON TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR");
  // Left joins, because a payable may have no supplier or no kind and must still give a receipt;
  // the address columns are then null.
  s.Add("  LEFT JOIN KELTO_MAT.FORNECEDOR FORNECEDOR ON FORNECEDOR.CODIGO_FORNECEDOR = TITULO_PAGAR.CODIGO_FORNECEDOR");
  s.Add("  LEFT JOIN KELTO_FIN.ESPECIE_TITULO ESPECIE_TITULO");
  s.Add("    ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO");
  s.Add("  JOIN KELTO_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TITULO_PAGAR.CODIGO_EMPRESA");
  s.Add(" WHERE 1 = 1");
  // The setting narrows only the cheques that pay payables; the second half has no payable to
  // test.
  if (GetParametro("obrigatorio_banco_pagar").AsText() == "1") s.Add("   AND TITULO_PAGAR.CODIGO_BANCO IS not NULL");
  // A payable without a kind or an origin is neither a receipt ("REC") nor of origin "F".
  s.Add("   AND ((COALESCE(ESPECIE_TITULO.CODIGO_ESPECIE, ' ') <> 'REC' AND COALESCE(TITULO_PAGAR.ORIGEM, ' ') <> 'F')");
  // The net effect is that origin F passes whatever its kind, while any other origin passes unless
  // the kind is REC. Without the COALESCE, a null kind or origin would make the comparison unknown
  // and drop the row.
  s.Add("        OR (TITULO_PAGAR.ORIGEM = 'F'))");
  s.Add("   AND TITULO_PAGAR.CODIGO_EMPRESA = :empresa");
  s.Add("   AND MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
  s.Add("   AND MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO in (" + lista + ")");
  // Lists every selected column that is not summed. Two payments of one cheque to the same payee
  // and address, 100 and 50, become one receipt of 150, provided the other columns agree too;
  // different payees give separate receipts.
  s.Add(" GROUP BY MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO,");
  s.Add("       MOVIMENTO_BANCARIO.DOCUMENTO, MOVIMENTO_BANCARIO.DATA, MOVIMENTO_BANCARIO.VALOR,");
  s.Add("       " + favorecido + ", " + endereco + ",");
  s.Add("       FORNECEDOR.UF, FORNECEDOR.CIDADE, FORNECEDOR.CGC, EMPRESA.RAZAO_SOCIAL, EMPRESA.CIDADE,");
  s.Add("       " + relacao + ", " + nome_banco);
  s.Add("UNION ALL");
  // Cheques that pay no payable: the movement's own value and nominal.
  s.Add("SELECT MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO,");
  s.Add("       MOVIMENTO_BANCARIO.DOCUMENTO, MOVIMENTO_BANCARIO.DATA,");
  // UNION ALL matches columns by position and takes the names from the first half. The value
  // stands for VALOR_BRUTO, the four zeros for additions and discounts, and the last two for
  // VALOR_LIQUIDO and LIQUIDO. NOMINAL then falls under RAZAO_SOCIAL, and the four empty texts
  // under address, UF, city and CGC.
  s.Add("       MOVIMENTO_BANCARIO.VALOR, 0, 0, 0, 0, MOVIMENTO_BANCARIO.VALOR, MOVIMENTO_BANCARIO.VALOR,");
  s.Add("       MOVIMENTO_BANCARIO.NOMINAL, '', '', '', '',");
  s.Add("       EMPRESA.RAZAO_SOCIAL, EMPRESA.CIDADE,");
  s.Add("       " + relacao + ",");
  s.Add("       " + nome_banco);
  s.Add("  FROM KELTO_FIN.MOVIMENTO_BANCARIO MOVIMENTO_BANCARIO");
  s.Add("  JOIN KELTO_FIN.CONTA_CORRENTE CONTA_CORRENTE");
  s.Add("    ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE");
  s.Add("  JOIN KELTO_FIN.AGENCIA AGENCIA ON AGENCIA.SEQUENCIAL_AGENCIA = CONTA_CORRENTE.SEQUENCIAL_AGENCIA");
  s.Add("  JOIN KELTO_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = AGENCIA.CODIGO_BANCO");
  // With no payable to lead to a company, the current one is joined directly by its code.
  s.Add("  JOIN KELTO_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = :empresa");
  s.Add(" WHERE MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
  s.Add("   AND MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO in (" + lista + ")");
  // A payment row with a zero or null payable does not count, so its cheque belongs to this half.
  // A cheque whose payables were all filtered out above, by company or kind for example, appears
  // in neither half and gets no receipt.
  s.Add("   AND NOT EXISTS (SELECT 1 FROM KELTO_FIN.PAGAMENTO_TITULO P");
  s.Add("                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO");
  s.Add("                      AND P.SEQUENCIAL_TITULO_PAGAR > 0)");
  // Sorts the whole union, not just the second half, using the column names of the first.
  s.Add("ORDER BY DOCUMENTO, DATA");
  Q_Recibo.ParamByName("empresa").AsInteger(GetEmpresaAtual());
  Q_Recibo.ParamByName("sequencial_conta_corrente").AsInteger(conta);
}

// Turns each row of Q_Recibo into one row of Recibos, which the detail band then prints as one
// receipt.
void TF_Recibo_Cheque::BeforePrint() {
  // Done before the test for an empty statement, so the report finds its data set open even when
  // there is nothing to copy.
  Recibos.Close();
  Recibos.Open();
  if (Q_Recibo.SQL().Text().empty()) return;
  Q_Recibo.Close();
  Q_Recibo.Open();
  for (Q_Recibo.First(); !Q_Recibo.Eof(); Q_Recibo.Next()) {
    const auto texto = [this](const char* campo) { return Q_Recibo.FieldByName(campo).AsString(); };
    Recibos.Append();
    const auto poe = [this](const char* campo, const std::string& valor) { Recibos.FieldByName(campo).SetAsString(valor); };
    for (const char* campo : {"DOCUMENTO", "NOME_BANCO", "RELACAO_TITULOS", "RAZAO_SOCIAL", "ENDERECO", "CIDADE", "UF", "CGC"}) {
      poe(campo, texto(campo));
    }
    // Copied as values and not as text, leaving the formatting to the display mask.
    for (const Valor& v : kValores) Recibos.FieldByName(v.campo).SetValue(Q_Recibo.FieldByName(v.campo).Value());
    poe("PAGADOR", "Recebemos de " + platform::sys::UpperCase(texto("RAZAO_SOCIAL_EMPRESA")));
    Extenso1.SetValue(Q_Recibo.FieldByName("LIQUIDO").AsFloat());
    const std::vector<std::string> linhas = Quebrar(platform::sys::UpperCase(Extenso1.Text()), kLarguraExtenso);
    // The receipt has three places for the words: lines beyond the third are not printed, and
    // unused places are not set.
    for (std::size_t i = 0; i < 3 && i < linhas.size(); ++i) poe(("EXTENSO" + std::to_string(i + 1)).c_str(), linhas[i]);
    const platform::db::Field& data = Q_Recibo.FieldByName("DATA");
    poe("LOCAL_DATA", LinhaLocalData(texto("CIDADE_EMPRESA"),
                                     data.IsNull() ? std::string() : platform::sys::DateToStr(data.AsDateTime())));
    Recibos.Post();
  }
}

TF_Relatorio_Recibo::TF_Relatorio_Recibo(platform::ui::Component* owner, platform::db::Dataset& TB_Work_Cheque,
                                         platform::ui::TDBGrid& DBGrid1)
    : TF_Print_Form(owner, "F_Relatorio_Recibo"), work_(TB_Work_Cheque), grid_(DBGrid1) {
  SetCaption("Impressão de Recibos");
  // Both buttons share one handler, which tells them apart by the address of the control passed.
  EventoVisualizaFilho = [this] { B_ImprimeClick(&B_Visualiza); };
  EventoImprimeFilho = [this] { B_ImprimeClick(&B_Imprime); };
}

// Gathers the keys of the selected rows and previews or prints their receipts, depending on
// Sender.
void TF_Relatorio_Recibo::B_ImprimeClick(platform::ui::Control* Sender) {
  if (!PrintDialog1.Execute("Recibos")) return;
  std::vector<std::int64_t> movimentos;
  std::int64_t conta = 0;
  // Finding the selected rows means walking the whole table, which moves the grid's current row;
  // the position is saved here and restored after the loop.
  const int atual = work_.RecNo();
  for (work_.First(); !work_.Eof(); work_.Next()) {
    if (grid_.IsRowSelected(work_.RecNo())) {
      movimentos.push_back(work_.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").AsInteger());
      // The last selected row sets the account for the whole run, as Preparar accepts only one.
      conta = work_.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger();
    }
  }
  if (atual > 0) work_.SetRecNo(atual);
  if (Sender == &B_Imprime && !PrintDialog1.Execute("Recibos")) return;
  TF_Recibo_Cheque recibo(this);
  // With no row selected nothing is prepared, previewed or printed.
  if (movimentos.empty()) return;
  // Must precede the preview or printing, because BeforePrint runs the statement composed here.
  recibo.Preparar(movimentos, conta);
  platform::ui::Application& app = platform::ui::GetApplication();
  if (Sender == &B_Visualiza) {
    platform::report::PreviewReport(recibo, app);
  } else if (PrintDialog1.Choice()) {
    platform::report::PrintReport(recibo, app, *PrintDialog1.Choice());
  }
}

}  // namespace kelto
