// The norvelita duplicata: one page per title on the form's character-grid printer, the
// payer's address taken from the rural property the goods went to when there is one.
#include <cstdint>
#include <optional>

#include "platform/db/query.h"
#include "platform/sys/date_format.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/common/extenso.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"
#include "plugin/printing/duplicata.h"

namespace kelto::duplicatas {

namespace {

using platform::print::comp12;
using platform::print::comp17;
constexpr unsigned padrao = 0;

// Three lines of this many characters start at column 38, so each one fills columns 38 to 80 of
// the grid.
constexpr std::size_t kTamanhoLinhaExtenso = 43;
// Row of the first observation; each further one goes one row down, so the second lands on row 14.
constexpr int kLinhaObservacoes = 13;

// The titles listed under key 2, still open. The customer's own table of the host is
// kelto_ven.cliente; the invoice is the one the title is linked to, else its own.
void SqlDuplicatas(platform::db::SqlLines& sql) {
  // The query belongs to the form and keeps its text between runs, so without this a second print
  // would append a second select to the first.
  sql.Clear();
  sql.Add("select titulo.sequencial_titulo_receber, titulo.numero_titulo,");
  sql.Add("       titulo.data_emissao,");
  // The original due date is taken only when the setting is 'O'; another value, a null or an
  // absent settings row falls to the current due date.
  sql.Add("       case when c.impressao_vencimento_fat = 'O' then titulo.data_vencimento_original"
          " else titulo.data_vencimento end data_vencimento,");
  sql.Add("       titulo.valor, titulo.valor_desconto desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,");
  // In standard SQL a null joined with || makes the whole text null, so each part is coalesced;
  // otherwise one missing house number would blank the entire address.
  sql.Add("       cli.razao_social, coalesce(cli.endereco, '') || ' ' || coalesce(cli.numero, '') endereco, cli.cep, cli.cgc,");
  sql.Add("       cli.tipo_pessoa, cli.inscricao_estadual,");
  sql.Add("       coalesce(cli.endereco_cobranca, '') || ' ' || coalesce(cli.numero_cobranca, '')");
  // The separators sit inside the coalesce, so a missing part takes its own ' - CEP.' or dash away
  // with it instead of leaving it dangling.
  sql.Add("       || coalesce(' - CEP.' || cli.cep_cobranca, '') || coalesce(' - ' || cli.cidade_cobranca, '')");
  sql.Add("       || coalesce('-' || cli.uf_cobranca, '') praca_pagamento,");
  sql.Add("       coalesce(cli.bairro_cobranca, cli.bairro, ' - ') bairro_cobranca,");
  sql.Add("       cli.cidade descricao, cli.uf,");
  // The inner coalesce keeps the code when the name is missing; the outer one gives an empty text
  // when the left join found no representative. The bank column below works the same way.
  sql.Add("       coalesce(rep.codigo_representante || ' - ' || coalesce(rep.razao_social, ''), '') representante,");
  sql.Add("       coalesce(banco.codigo_banco || ' - ' || coalesce(banco.nome, ''), '') banco,");
  sql.Add("       titulo.abatimento,");
  sql.Add("       ns.data_saida nota_data_saida");
  sql.Add("  from kelto_fin.titulo_receber titulo");
  // The plain joins here and to especie_cobranca drop a title that lacks either row, while the
  // left joins only leave their own columns null.
  sql.Add("  join kelto_ven.cliente cli on cli.codigo_cliente = titulo.codigo_cliente");
  sql.Add("  left join kelto_fin.representante rep on rep.codigo_representante = titulo.codigo_representante");
  sql.Add("  left join kelto_fin.banco banco on banco.codigo_banco = titulo.codigo_banco");
  sql.Add("  join kelto_fin.especie_cobranca ec on ec.id_especie_cobranca = titulo.id_especie_cobranca");
  // The condition is true for every row, so the settings are attached to each title, and the left
  // join keeps the titles when there are no settings. It relies on at most one settings row, as a
  // second would repeat every title.
  sql.Add("  left join kelto.config_kelto c on 1 = 1");
  sql.Add("  left join kelto_fin.relacionamento_titulo_receber rt on rt.sequencial_titulo_receber = titulo.sequencial_titulo_receber");
  sql.Add("  left join kelto_fis.nota_fiscal_saida ns on ns.numero_nota = coalesce(rt.sequencial_nota_saida, titulo.numero_nota)");
  sql.Add(" where titulo.data_baixa is null");
  sql.Add("   and titulo.sequencial_titulo_receber in ( select numero from kelto.clausula_in where chave = 2 )");
  sql.Add(" order by titulo.sequencial_titulo_receber");
}

// The title is the only parameter, so the text is set once per run and ImprimirTitulo reopens it
// with a new value for each title.
void SqlObservacoes(platform::db::SqlLines& sql) {
  sql.Clear();
  sql.Add("select t.sequencia id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,");
  sql.Add("t.observacao2, t.observacao3, t.observacao4");
  sql.Add(" From Kelto_fin.titulo_receber_observacao t");
  sql.Add(" Where t.sequencial_titulo_receber =:sequencial_titulo_receber");
  sql.Add(" order by t.sequencia");
}

// Goes from the title through its link row to the sale and on to the property. A title whose sale
// names no property gives no row, which da_propriedade takes as the sign to use the customer's
// data. The lines are appended without a Clear, so the query passed in must have no text yet.
void SqlPropriedade(platform::db::SqlLines& sql) {
  sql.Add("SELECT p.inscricao_produtor,");
  sql.Add("       p.endereco,p.cidade, p.cep, p.uf,");
  sql.Add("       tr.sequencial_titulo_receber");
  sql.Add("  FROM  kelto_fin.titulo_receber tr");
  sql.Add("       ,kelto_fin.relacionamento_titulo_receber r");
  sql.Add("       ,kelto_fin.venda_pdv v");
  sql.Add("       ,kelto_coop.propriedade_rural p");
  sql.Add(" WHERE tr.sequencial_titulo_receber = r.sequencial_titulo_receber");
  sql.Add("   AND r.Id_Venda_Pdv               = v.Id_Venda_Pdv");
  sql.Add("   AND v.Id_Propriedade_Rural       = p.Id_Propriedade_Rural");
  sql.Add("   AND tr.sequencial_titulo_receber = :p_sequencial_titulo_receber");
}

// Gives rows only when the title has an instruction of kind 'A' and also a linked order with an
// item whose contractual discount is above zero. The caller looks only at whether a row came back,
// hence the constant 1. It appends without clearing, like SqlPropriedade.
void SqlAcordo(platform::db::SqlLines& sql) {
  sql.Add(" SELECT 1 ");
  sql.Add("   FROM kelto_fin.instrucao_titulo i ");
  sql.Add("       ,kelto_fin.instrucao_cobranca ic ");
  sql.Add("  WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca ");
  sql.Add("    AND ic.campo_modificacao = 'A' ");
  sql.Add("    AND EXISTS (SELECT 1 ");
  sql.Add("                  FROM kelto_fin.relacionamento_titulo_receber r ");
  sql.Add("                      ,kelto_ven.pedido p ");
  sql.Add("                      ,kelto_ven.item_pedido ip ");
  sql.Add("                 WHERE p.sequencial_pedido = r.sequencial_pedido ");
  sql.Add("                   AND p.sequencial_pedido = ip.sequencial_pedido ");
  sql.Add("                   AND ip.desconto_contratual > 0 ");
  sql.Add("                   AND r.sequencial_titulo_receber = i.sequencial_titulo_receber) ");
  sql.Add("    AND i.sequencial_titulo_receber = :sequencial_titulo_receber ");
}

// Asks for the late-charge rate the first time the form prints duplicatas.
void PerguntarCondicoes(TF_Nota_Faturada& form) {
  // The flag lives on the form, so later prints from the same form reuse the first answer, even an
  // empty one.
  if (form.Condicoes_Perguntadas) return;
  const std::string resposta =
      platform::ui::GetApplication().InputBox("Condições Especiais", "Comissão de permanência ao mês", "5,00%");
  // A blank answer stores an empty text and no charge sentence is printed. An answer of 2,00%
  // gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2,00% AO MES".
  form.Condicoes_Especiais =
      Aparar_Espacos(resposta).empty() ? std::string() : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
  form.Condicoes_Perguntadas = true;
}

// Cuts by decoded characters, not bytes, so an accented letter counts as one and is never split in
// half. A text of n characters or fewer comes back whole.
std::string Primeiros(const std::string& texto, std::size_t n) {
  std::u32string caracteres = platform::sys::DecodeUtf8(texto);
  if (caracteres.size() > n) caracteres.resize(n);
  return platform::sys::EncodeUtf8(caracteres);
}

// A null date becomes an empty text, so its place on the page stays blank.
std::string Data(const platform::db::Field& campo) {
  return campo.IsNull() ? std::string() : platform::sys::DateToStr(campo.AsDateTime());
}

// Ends a job the run opened and could not finish, so no half-composed job is sent later.
class JobGuard {
 public:
  explicit JobGuard(platform::print::TRDprint& rd) : rd_(rd) {}
  // Acts only while the job is still open, as when an exception leaves ImprimirTitulo between
  // Abrir and Fechar.
  ~JobGuard() {
    if (rd_.Aberto()) rd_.Descartar();
  }
  // Two guards on one printer would both try to end the same job, so copying is barred.
  JobGuard(const JobGuard&) = delete;
  JobGuard& operator=(const JobGuard&) = delete;

 private:
  platform::print::TRDprint& rd_;
};

// Prints the title on the current row of Q_Impressao_Duplicata as a job of its own and does not
// move that cursor. The property query and the extenso object come from the caller and are reused
// from title to title, so both are given this title's values before being read.
void ImprimirTitulo(TF_Nota_Faturada& form, platform::db::Query& propriedade, TExtenso& extenso) {
  const platform::db::Dataset& d = form.Q_Impressao_Duplicata;
  platform::print::TRDprint& rd = form.RDprint_Duplicata;
  const std::int64_t sequencial = d.FieldByName("sequencial_titulo_receber").AsInteger();
  const auto campo = [&d](const char* nome) { return d.FieldByName(nome).AsString(); };

  // Declared before Abrir so that a failure in any query or print call below discards the open
  // job.
  const JobGuard guarda(rd);
  rd.Abrir();

  platform::db::Query acordo(Data_Base());
  SqlAcordo(acordo.SQL());
  acordo.ParamByName("sequencial_titulo_receber").AsInteger(sequencial);
  acordo.Open();
  const std::string nota_acordo = acordo.IsEmpty() ? std::string() : "REF. ACORDO COMERCIAL";

  // The query still holds the previous title's result, so it is closed, given the new number and
  // opened again.
  propriedade.Close();
  propriedade.ParamByName("p_sequencial_titulo_receber").AsInteger(sequencial);
  propriedade.Open();
  // The property's column when it has one, else the title's.
  const auto da_propriedade = [&](const char* coluna, const char* do_titulo) {
    // Decided column by column: a property with a city but no CEP prints its own city beside the
    // customer's CEP.
    if (!propriedade.IsEmpty()) {
      std::string valor = propriedade.FieldByName(coluna).AsString();
      if (!valor.empty()) return valor;
    }
    return campo(do_titulo);
  };

  const Data_Hora_Decomposta emissao = Decompor_Data_Hora(d.FieldByName("data_emissao").AsDateTime());
  const std::string mes = platform::sys::UpperCase(Nome_Mes(static_cast<std::uint8_t>(emissao.Mes)));
  const std::string ano = std::to_string(emissao.Ano);
  // Two digits, so day 5 prints as 05.
  const std::string dia = platform::sys::FormatFloat("00", emissao.Dia);
  rd.Imp(7, 56, dia + " DE " + mes + " DE " + ano);
  rd.Imp(9, 7, mes);
  rd.Imp(9, 22, ano);

  const double valor = d.FieldByName("valor").AsFloat();
  rd.ImpF(11, 29, campo("numero_titulo"), comp17);
  rd.Imp(11, 38, "R$");
  // Aligned to the right in 10 characters, so a shorter amount still ends at column 50.
  rd.Imp(11, 41, Alinhar_Direita(platform::sys::FormatFloat(",0.00", valor), 10));
  rd.ImpF(11, 53, campo("numero_titulo"), comp17);
  // A title due on its issue date is payable on presentation, so the words replace the date.
  const bool na_apresentacao = d.FieldByName("data_vencimento").AsDateTime() == d.FieldByName("data_emissao").AsDateTime();
  rd.ImpF(11, 62, na_apresentacao ? std::string("C/Apresen.") : Data(d.FieldByName("data_vencimento")), comp12);

  // The rebate wins: when it is above zero the discount and its date are not printed. The
  // agreement note goes only on the rebate's line, so a title without a rebate never shows it.
  if (d.FieldByName("abatimento").AsFloat() > 0) {
    rd.ImpF(13, 36, "R$ " + campo("abatimento") + " " + nota_acordo, comp17);
  } else if (d.FieldByName("desconto").AsFloat() > 0) {
    rd.Imp(13, 38, campo("desconto"));
    rd.Imp(13, 60, Data(d.FieldByName("data_desconto")));
  }
  rd.ImpF(14, 38, form.Condicoes_Especiais, comp17);
  rd.Imp(15, 39, campo("razao_social"));
  rd.Imp(16, 39, da_propriedade("ENDERECO", "ENDERECO"));
  rd.Imp(17, 39, da_propriedade("CIDADE", "descricao"));
  rd.ImpF(17, 66, da_propriedade("CEP", "cep"), comp17);
  rd.ImpF(17, 77, da_propriedade("UF", "uf") + " ", comp17);
  // The text is joined from several address columns and can grow long, so it is cut before
  // printing.
  rd.ImpF(18, 39, Primeiros(campo("praca_pagamento"), 70), comp17);
  rd.ImpF(19, 39, Primeiros(campo("bairro_cobranca"), 50), comp17);
  rd.ImpF(20, 39, DocumentoNorvelita(campo("cgc"), campo("tipo_pessoa")), comp17);
  rd.ImpF(20, 66, da_propriedade("INSCRICAO_PRODUTOR", "inscricao_estadual"), comp17);

  // The value must be set before Text is read, since the same object served the previous title.
  extenso.SetValue(valor);
  const std::vector<std::string> linhas = ExtensoNorvelita(extenso.Text());
  for (std::size_t i = 0; i < linhas.size(); ++i) rd.Imp(22 + static_cast<int>(i), 38, linhas[i]);

  // Without a linked invoice, or with one that has no departure date, the day is left blank.
  if (!d.FieldByName("nota_data_saida").IsNull()) {
    rd.Imp(31, 29, platform::sys::FormatDateTime("dd", d.FieldByName("nota_data_saida").AsDateTime()));
  }
  rd.Imp(32, 29, campo("descricao_especie_cobranca"));
  rd.Imp(33, 29, Primeiros("REPRESENTANTE.: " + campo("representante"), 52));

  platform::db::Query& observacoes = form.Q_Observacao;
  observacoes.Close();
  observacoes.ParamByName("sequencial_titulo_receber").AsInteger(sequencial);
  observacoes.Open();
  int linha = kLinhaObservacoes;
  // Runs down the left side of the page beside the rows already composed; observacao4 is a number,
  // right-aligned in columns 17 to 26.
  for (observacoes.First(); !observacoes.Eof(); observacoes.Next(), ++linha) {
    rd.Imp(linha, 2, observacoes.FieldByName("observacao1").AsString());
    rd.Imp(linha, 5, observacoes.FieldByName("observacao2").AsString());
    rd.Imp(linha, 13, observacoes.FieldByName("observacao3").AsString());
    rd.Imp(linha, 17,
           Alinhar_Direita(platform::sys::FormatFloat("0.00", observacoes.FieldByName("observacao4").AsFloat()), 10));
  }

  // Setup is asked once the page is composed, and its answer is kept because the job must be
  // closed either way. The title is marked only when the user confirmed and the printer reports
  // delivery.
  const bool confirmado = rd.Setup();
  rd.Fechar();
  if (!confirmado || !rd.Entregue()) return;
  platform::db::Query atualiza(Data_Base());
  atualiza.SQL().Add("UPDATE kelto_fin.titulo_receber");
  atualiza.SQL().Add("   SET situacao_duplicata = 'I'");
  atualiza.SQL().Add(" WHERE sequencial_titulo_receber = :p_sequencial_titulo_receber");
  // Only a title still in 'G' moves to 'I', so reprinting one in another state leaves that state
  // alone.
  atualiza.SQL().Add("   AND situacao_duplicata = 'G'");
  atualiza.ParamByName("p_sequencial_titulo_receber").AsInteger(sequencial);
  atualiza.ExecSQL();
}

}  // namespace

// Any type other than "J", an empty one included, is treated as an 11-digit CPF.
std::string DocumentoNorvelita(const std::string& cgc, const std::string& tipo_pessoa) {
  const bool cnpj = tipo_pessoa == "J";
  // A CNPJ may be alphanumeric: its letters take their places in the mask like digits.
  const std::string digitos = cnpj ? Caracteres_Do_Documento(cgc) : Apenas_Digitos(cgc);
  const std::size_t largura = cnpj ? 14 : 11;
  // Nothing usable gives an empty text rather than a mask full of zeros, and a document too long
  // for its mask is returned exactly as stored.
  if (digitos.empty()) return {};
  if (digitos.size() > largura) return cgc;
  // Zeros lost on the left are put back before masking: 1234567890 becomes 01234567890 and prints
  // as 012.345.678-90. The fixed width is also what keeps the substr calls below within range.
  const std::string d = std::string(largura - digitos.size(), '0') + digitos;
  if (cnpj) return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

// Returns exactly three lines. The 135 asterisks exceed the 129 characters used, so even a short
// amount fills them and leaves no blank where words could be added. The cut ignores word
// boundaries, and words past character 129 are dropped.
std::vector<std::string> ExtensoNorvelita(const std::string& palavras) {
  const std::u32string texto =
      platform::sys::DecodeUtf8(Aparar_Espacos(palavras + " " + Repetir_Caractere(U'*', 135)));
  std::vector<std::string> linhas;
  // The starts are 0, 43 and 86. Cutting is done on decoded characters, before accents are removed
  // and capitals applied.
  for (std::size_t inicio = 0; inicio < 3 * kTamanhoLinhaExtenso; inicio += kTamanhoLinhaExtenso) {
    const std::string trecho =
        inicio < texto.size() ? platform::sys::EncodeUtf8(texto.substr(inicio, kTamanhoLinhaExtenso)) : std::string();
    linhas.push_back(platform::sys::UpperCase(Texto_Sem_Acentos(trecho)));
  }
  return linhas;
}

// Expects the titles to be listed under key 2 beforehand. The question comes before any query is
// opened, and the SQL of the two reused queries is set here so that ImprimirTitulo only changes
// parameters.
void ImprimirNorvelita(TF_Nota_Faturada& form) {
  PerguntarCondicoes(form);
  platform::db::Query& duplicatas = form.Q_Impressao_Duplicata;
  duplicatas.Close();
  SqlDuplicatas(duplicatas.SQL());
  duplicatas.Open();
  form.Q_Observacao.Close();
  SqlObservacoes(form.Q_Observacao.SQL());
  // A fresh query for each run, as SqlPropriedade appends to whatever text is there.
  platform::db::Query propriedade(Data_Base());
  SqlPropriedade(propriedade.SQL());
  TExtenso extenso;
  for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next()) ImprimirTitulo(form, propriedade, extenso);
}

}  // namespace kelto::duplicatas
