// The check of a written remittance file: line lengths, header, trailer, record counts and
// total, by the batch's bank and layout name.
#include <string>
#include <vector>

#include "platform/sys/format.h"
#include "platform/sys/text_file.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {
namespace {

constexpr char kHeaderArquivo[] = "Problemas com o Header do arquivo, tente gerá-lo novamente!";
constexpr char kHeaderLote[] = "Problemas com o Header do Lote, tente gerá-lo novamente!";
constexpr char kHeaderLinha1[] = "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!";
constexpr char kSemTrailler[] = "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
constexpr char kFaltamLinhas[] = "Faltando linhas no arquivo, tente gerá-lo novamente!";
constexpr char kQuantidadeTitulos[] =
    "A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!";
constexpr char kQuantidadeLancamentos[] =
    "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!";
constexpr char kValorTotal[] = "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!";

std::string TraillerNaLinha(int contagem) {
  return "Problemas com o registro Trailler(linha " + std::to_string(contagem) + ")! Tente gerá-lo novamente!";
}

// Characters `inicio`..`fim` (1-based, inclusive) of a line, as far as the line goes.
std::string Trecho(const std::string& linha, int inicio, int fim) {
  return platform::sys::SubCharacters(linha, static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

// The characters read as an integer, as the system reads record types and counts: a text
// that is not a number (also an empty one) is a conversion error.
std::int64_t Inteiro(const std::string& linha, int inicio, int fim) {
  return platform::sys::StrToInt64(Trecho(linha, inicio, fim));
}

// The kind of header, trailer and count check a bank gets.
enum class Familia { kOutros, kCnab240, kBradesco500, kUnibanco320, kCitibank };

struct Regras {
  Familia familia = Familia::kOutros;
  int tamanho = 0;                  // expected line length; 0 when no line has one
  bool trailler_com_linha = false;  // 240-character trailer message names the line (237, 341, 356)
};

// The expected line length, first matching row. Citibank's lines are measured by their
// record kind instead (PAY 600, TRL 100), whatever this gives.
int TamanhoDaLinha(std::int64_t banco, const std::string& leiaute) {
  if (banco == 1) return 240;
  if (banco == 237 && leiaute == "CNAB 500") return 500;
  if (banco == 237 && leiaute == "CNAB 240") return 240;
  if (banco == 341 || banco == 356 || banco == 399) return 240;
  if (banco == 409) return 320;
  if (banco == 33 || banco == 756) return 240;
  if (leiaute == "CNAB 240") return 240;
  if (banco == 745) return 600;
  if (leiaute == "CNAB 320") return 320;
  if (leiaute == "CNAB 400") return 400;
  if (leiaute == "CNAB 500") return 500;
  if (leiaute == "CNAB 600") return 600;
  return 0;
}

// Header, trailer and count checks go by the bank (and the layout name for 237 only).
Familia FamiliaDoBanco(std::int64_t banco, const std::string& leiaute) {
  if (banco == 1 || banco == 341 || banco == 356 || banco == 399) return Familia::kCnab240;
  if (banco == 237 && leiaute == "CNAB 240") return Familia::kCnab240;
  if (banco == 237 && leiaute == "CNAB 500") return Familia::kBradesco500;
  if (banco == 409) return Familia::kUnibanco320;
  if (banco == 745) return Familia::kCitibank;
  return Familia::kOutros;
}

Regras RegrasDoBanco(std::int64_t banco, const std::string& leiaute) {
  Regras r;
  r.familia = FamiliaDoBanco(banco, leiaute);
  r.tamanho = TamanhoDaLinha(banco, leiaute);
  r.trailler_com_linha = r.familia == Familia::kCnab240 && banco != 1 && banco != 399;
  return r;
}

class Verificacao {
 public:
  Verificacao(const TF_Enviar_Pagamento_Banco_Senha& senha, EstadoRemessa& estado, Regras regras, std::int64_t banco)
      : senha_(senha), estado_(estado), regras_(regras), banco_(banco) {}

  // The file is read as a stream, twice as the check reads it (the line lengths, then the
  // header, the lines after it and the trailer), never held whole in memory.
  void Executar() {
    ConferirTamanhos();
    platform::sys::TextFileReader arquivo(estado_.Arquivo_Remessa);
    std::string primeira;
    std::string segunda;
    const bool tem_primeira = arquivo.ReadLine(primeira);
    const bool tem_segunda = regras_.familia == Familia::kCnab240 && tem_primeira && arquivo.ReadLine(segunda);
    std::int64_t contagem = 0;
    if (!ConferirHeader(tem_primeira ? primeira : std::string(), tem_segunda ? segunda : std::string(), contagem)) return;
    // The file's last line, which is a header's own line when nothing follows it.
    std::string ultima = tem_segunda ? segunda : tem_primeira ? primeira : std::string();
    // Citibank: the "PAY" records, which its trailer counts.
    std::int64_t pagamentos_citibank = tem_primeira && primeira.rfind("PAY", 0) == 0 ? 1 : 0;
    std::int64_t linhas = (tem_primeira ? 1 : 0) + (tem_segunda ? 1 : 0);
    std::string linha;
    while (arquivo.ReadLine(linha)) {
      ++contagem;
      ++linhas;
      if (regras_.familia == Familia::kCitibank && linha.rfind("PAY", 0) == 0) ++pagamentos_citibank;
      ultima.swap(linha);
    }
    ConferirTrailler(ultima, contagem, pagamentos_citibank);
    ConferirQuantidades(contagem);
    if (estado_.Erro_Remessa == 0) ConferirContagemDoTrailler(ultima, linhas);
    if (platform::sys::FormatFloat("0.00", senha_.Valor_Gerado) != platform::sys::FormatFloat("0.00", senha_.Valor_Esperado)) {
      Falha(kValorTotal);
    }
  }

 private:
  void Falha(const std::string& mensagem) {
    platform::ui::GetApplication().MessageInformation(mensagem);
    estado_.Erro_Remessa = 1;
  }

  void ConferirTamanhos() {
    platform::sys::TextFileReader arquivo(estado_.Arquivo_Remessa);
    std::string linha;
    for (std::size_t i = 0; arquivo.ReadLine(linha); ++i) {
      const auto tamanho = static_cast<int>(platform::sys::CharLength(linha));
      bool falhou = false;
      if (regras_.familia == Familia::kCitibank) {
        if (linha.rfind("PAY", 0) == 0) falhou = tamanho != 600;
        if (linha.rfind("TRL", 0) == 0) falhou = tamanho != 100;
      } else {
        falhou = tamanho != regras_.tamanho;
      }
      if (falhou) {
        Falha("Arquivo com erro na linha " + std::to_string(i + 1) + " (Tamanho inválido).\rTente gerá-lo novamente!");
        return;
      }
    }
  }

  // Returns false when the header fails, which ends the check. Sets the count the trailer
  // check starts from.
  bool ConferirHeader(const std::string& primeira, const std::string& segunda, std::int64_t& contagem) {
    switch (regras_.familia) {
      case Familia::kCnab240: {
        if (Inteiro(primeira, 1, 3) != banco_ || Inteiro(primeira, 8, 8) != 0) return FalhaHeader(kHeaderArquivo);
        contagem = Inteiro(segunda, 8, 8);
        if (Inteiro(segunda, 1, 3) != banco_ || contagem != 1) return FalhaHeader(kHeaderLote);
        return true;
      }
      case Familia::kBradesco500:
        contagem = Inteiro(primeira, 495, 500);
        if (Inteiro(primeira, 1, 1) != 0 || contagem != 1) return FalhaHeader(kHeaderArquivo);
        return true;
      case Familia::kUnibanco320:
        contagem = Inteiro(primeira, 315, 320);
        if (Inteiro(primeira, 1, 1) != 0 || contagem != 1) return FalhaHeader(kHeaderLinha1);
        return true;
      case Familia::kCitibank:
      case Familia::kOutros:
        return true;
    }
    return true;
  }

  bool FalhaHeader(const char* mensagem) {
    Falha(mensagem);
    return false;
  }

  // `contagem`: the header's count plus the lines after those the header check read.
  void ConferirTrailler(const std::string& ultima, std::int64_t contagem, std::int64_t pagamentos_citibank) {
    switch (regras_.familia) {
      case Familia::kBradesco500:
        if (Inteiro(ultima, 1, 1) != 9) return Falha(kSemTrailler);
        if (contagem != Inteiro(ultima, 495, 500)) Falha(kFaltamLinhas);
        return;
      case Familia::kCnab240:
        if (Inteiro(ultima, 8, 8) != 9) Falha(regras_.trailler_com_linha ? TraillerNaLinha(static_cast<int>(contagem)) : kSemTrailler);
        return;
      case Familia::kUnibanco320:
        if (Inteiro(ultima, 1, 1) != 9) return Falha(TraillerNaLinha(static_cast<int>(contagem)));
        if (contagem != Inteiro(ultima, 315, 320)) Falha(kFaltamLinhas);
        return;
      case Familia::kCitibank:
        if (ultima.rfind("TRL", 0) != 0) return Falha(TraillerNaLinha(static_cast<int>(contagem)));
        // The trailer counts the payment records: the file has no header, so every "PAY"
        // line is one, the first included.
        if (Inteiro(ultima, 4, 18) != pagamentos_citibank) Falha(kFaltamLinhas);
        return;
      case Familia::kOutros:
        return;
    }
  }

  // Itau and HSBC: the record count the file trailer carries (24-29) must be the file's
  // number of lines, which the bank counts; the run's own counters are no proof of it.
  void ConferirContagemDoTrailler(const std::string& ultima, std::int64_t linhas) {
    if (banco_ != 341 && banco_ != 399) return;
    if (Inteiro(ultima, 24, 29) != linhas) Falha(kFaltamLinhas);
  }

  void ConferirQuantidades(std::int64_t contagem) {
    const double detalhes = estado_.Qtde_Detalhes;
    switch (regras_.familia) {
      case Familia::kCnab240:
        if (senha_.Qtde_Registros - senha_.Qtde_Controle != detalhes) {
          Falha(banco_ == 1 ? kQuantidadeLancamentos : kQuantidadeTitulos);
        }
        return;
      case Familia::kBradesco500:
        if (static_cast<double>(contagem - 2) != detalhes) Falha(kQuantidadeTitulos);
        return;
      case Familia::kUnibanco320:
        if (senha_.Qtde_Registros + senha_.Qtde_Controle != detalhes) Falha(kQuantidadeTitulos);
        return;
      case Familia::kCitibank:
      case Familia::kOutros:
        return;
    }
  }

  const TF_Enviar_Pagamento_Banco_Senha& senha_;
  EstadoRemessa& estado_;
  Regras regras_;
  std::int64_t banco_;
};

}  // namespace

void Verificar_Arquivo_Remessa(const TF_Enviar_Pagamento_Banco& janela, const TF_Enviar_Pagamento_Banco_Senha& senha,
                               EstadoRemessa& estado, std::string_view leiaute_do_arquivo) {
  const std::int64_t banco = janela.Q_Pagamento.FieldByName("CODIGO_BANCO").AsInteger();
  const std::string leiaute = leiaute_do_arquivo.empty() ? janela.Q_Pagamento.FieldByName("LEIAUTE_PAGFOR").AsString()
                                                         : std::string(leiaute_do_arquivo);
  Verificacao(senha, estado, RegrasDoBanco(banco, leiaute), banco).Executar();
}

}  // namespace kelto::remessa
