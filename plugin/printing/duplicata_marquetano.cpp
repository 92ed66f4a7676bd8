// The marquetano duplicata: a text file for a dot-matrix printer in condensed print, 36
// lines per title, the fields placed by runs of spaces.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/db/query.h"
#include "platform/print/raw_document.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/text_file.h"
#include "platform/sys/utf8.h"
#include "platform/sys/variant.h"
#include "platform/ui/application.h"
#include "plugin/common/extenso.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"
#include "plugin/printing/duplicata.h"

namespace kelto::duplicatas {

namespace {

constexpr const char* kArquivo = "Dup.txt";
constexpr const char* kInicioCondensado = "\x1b\x0f";  // ESC SI
constexpr const char* kFimCondensado = "\x1b\x12";     // ESC DC2
// Every title takes exactly this many lines, blank ones included, which keeps the next one aligned
// on continuous paper.
constexpr int kLinhasPorDuplicata = 36;
constexpr std::size_t kTamanhoTrechoExtenso = 90;

void AbrirDuplicatas(TF_Nota_Faturada& form) {
  platform::db::Query& q = form.Q_Impressao_Duplicata;
  q.Close();
  // The statement is rebuilt from the base text each time, so a second call does not pile up
  // conditions. The base text must already have its WHERE, because the added line starts with
  // "and".
  q.SQL().Clear();
  q.SQL().SetText(form.SQL_Duplicata);
  q.SQL().Add("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KELTO.CLAUSULA_IN WHERE CHAVE = 0) ");
  q.SQL().Add("order by nf.nota_saida, nf.sequencial_titulo_receber");
  q.Open();
}

// With no title for the chosen invoices, the titles may hang on the current load's invoices:
// then the base text becomes the host's query for those.
bool CargaTemNotas(TF_Nota_Faturada& form) {
  platform::db::Query& contagem = form.Q_Quantidade_Romaneio;
  contagem.Close();
  // Opened only when closed, so a load already selected in the form stays the current one.
  if (!form.Q_Romaneio.Active()) form.Q_Romaneio.Open();
  contagem.ParamByName("SEQUENCIAL_ROMANEIO")
      .SetValue(form.Q_Romaneio.IsEmpty() ? platform::sys::Variant() : form.Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  contagem.Open();
  return contagem.FieldByName("QUANTIDADE").AsFloat() > 0;
}

std::string Espacos(int n) { return Gerar_Espacos(n); }

std::string Data(const platform::db::Field& campo) {
  // A missing date prints as nothing and is not converted.
  return campo.IsNull() ? std::string() : platform::sys::DateToStr(campo.AsDateTime());
}

// Characters [inicio, inicio + 90) of `texto`, fewer at its end.
std::string Trecho(const std::u32string& texto, std::size_t inicio) {
  // substr throws when the start lies past the end, so short amounts must stop here; their second
  // and third lines come out empty.
  if (inicio >= texto.size()) return {};
  return platform::sys::EncodeUtf8(texto.substr(inicio, kTamanhoTrechoExtenso));
}

void EscreverDuplicata(platform::sys::TextFileWriter& arquivo, TF_Nota_Faturada& form, TExtenso& extenso) {
  const platform::db::Dataset& d = form.Q_Impressao_Duplicata;
  const auto campo = [&d](const char* nome) { return d.FieldByName(nome).AsString(); };
  const double valor = d.FieldByName("valor").AsFloat();

  // Works on the current row and does not move the query. The words are left in the form's own
  // fields, which hold those of the last title after a run. The three cuts cover 270 characters:
  // 200 of them split into 90, 90 and 20.
  extenso.SetValue(valor);
  form.Texto_Extenso = platform::sys::UpperCase(extenso.Text());
  const std::u32string palavras = platform::sys::DecodeUtf8(form.Texto_Extenso);
  form.Linha_Extenso1 = Trecho(palavras, 0);
  form.Linha_Extenso2 = Trecho(palavras, kTamanhoTrechoExtenso);
  form.Linha_Extenso3 = Trecho(palavras, 2 * kTamanhoTrechoExtenso);

  std::vector<std::string> linhas(kLinhasPorDuplicata);
  // Takes line numbers from 1, as counted on the paper, so linha(6) is element 5. The number must
  // stay between 1 and kLinhasPorDuplicata.
  const auto linha = [&linhas](int numero) -> std::string& { return linhas[static_cast<std::size_t>(numero - 1)]; };
  // Sent again for each title, while the code that ends condensed print is written once, after the
  // last.
  linha(1) = kInicioCondensado;
  linha(6) = Espacos(90) + Data(d.FieldByName("data_emissao"));
  // The gaps are fixed but the fields are not, so a longer value pushes the rest of the line to
  // the right. The invoice number is zero-filled to six digits: 42 prints as "000042".
  linha(10) = Espacos(38) + platform::sys::FormatFloat("000000", d.FieldByName("nota_saida").AsFloat()) + Espacos(17) +
              platform::sys::FormatFloat("###,###,##0.00", valor) + Espacos(17) + campo("numero_titulo") + Espacos(9) +
              Data(d.FieldByName("data_vencimento"));
  linha(17) = Espacos(47) + campo("razao_social");
  linha(18) = Espacos(47) + campo("endereco");
  linha(19) = Espacos(47) + Aparar_Espacos(campo("descricao")) + Espacos(54) + campo("uf");
  linha(20) = Espacos(47) + campo("descricao") + " - " + campo("uf") + Espacos(43) + campo("cep");
  linha(21) = Espacos(47) + campo("endereco");
  linha(22) = Espacos(47) + campo("cgc") + Espacos(43) + campo("inscricao_estadual");
  linha(25) = Espacos(47) + form.Linha_Extenso1;
  linha(26) = Espacos(47) + form.Linha_Extenso2;
  linha(27) = Espacos(47) + form.Linha_Extenso3;
  for (const std::string& texto : linhas) arquivo.WriteLine(texto);
}

// A title whose duplicata was printed: from "G" to "I" (a title in another situation stays).
void MarcarImpressa(std::int64_t sequencial) {
  platform::db::Query atualiza(Data_Base());
  atualiza.SQL().Add("UPDATE kelto_fin.titulo_receber");
  atualiza.SQL().Add("   SET situacao_duplicata = 'I'");
  atualiza.SQL().Add(" WHERE sequencial_titulo_receber = :p_sequencial_titulo_receber");
  atualiza.SQL().Add("   AND situacao_duplicata = 'G'");
  atualiza.ParamByName("p_sequencial_titulo_receber").AsInteger(sequencial);
  atualiza.ExecSQL();
}

std::string LerBytes(const std::string& caminho) {
  // Binary mode hands over the control codes and line ends exactly as they are in the file.
  std::ifstream arquivo(caminho, std::ios::binary);
  if (!arquivo) throw platform::FileError(caminho, "open", "cannot be read");
  return std::string(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
}

}  // namespace

void ImprimirMarquetano(TF_Nota_Faturada& form, const std::filesystem::path& diretorio) {
  const std::string caminho = (diretorio / kArquivo).string();
  // Collects the ids as the titles are written, so the marking at the end covers exactly those and
  // does not depend on running the query again.
  std::vector<std::int64_t> escritas;
  {
    platform::sys::TextFileWriter arquivo(caminho, platform::sys::kCreateOrTruncate);
    AbrirDuplicatas(form);
    if (form.Q_Impressao_Duplicata.IsEmpty() && CargaTemNotas(form)) {
      // The replaced text stays in the form, so later calls on it start from the load's query too.
      form.SQL_Duplicata = form.Q_Duplicata_Romaneio.SQL().Text();
      AbrirDuplicatas(form);
    }
    TExtenso extenso;
    platform::db::Dataset& duplicatas = form.Q_Impressao_Duplicata;
    for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next()) {
      EscreverDuplicata(arquivo, form, extenso);
      escritas.push_back(duplicatas.FieldByName("sequencial_titulo_receber").AsInteger());
    }
    // Written even when there were no titles, so the file is never empty.
    arquivo.WriteLine(kFimCondensado);
    arquivo.Close();
  }
  platform::ui::Application& app = platform::ui::GetApplication();
  const std::optional<platform::ui::PrinterChoice> destino =
      app.SetupPrinter(platform::ui::PrinterSetupRequest{.title = "Duplicatas", .pages = 0});
  // The test of `destino` comes first, so it is dereferenced only when a printer was chosen. The
  // file was closed at the end of the block above, so the bytes read here are complete.
  if (!destino || !platform::print::DeliverRaw("Duplicatas", LerBytes(caminho), *destino, app)) return;
  for (const std::int64_t sequencial : escritas) MarcarImpressa(sequencial);
}

}  // namespace kelto::duplicatas
