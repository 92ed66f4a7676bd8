// The instruction workspace's account panel: the local company and the current account
// of the collection type's bank, for instructions that move titles to a "CO" type.
#include <optional>
#include <string>

#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/ui/application.h"
#include "plugin/forms/pesquisa_global2.h"
#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/frame/data_base.h"
#include "plugin/instructions/instrucao_titulo.h"
#include "plugin/instructions/sql_titulos.h"

namespace kelto {

using instrucao::Aparar;
using instrucao::NomeEntreAspas;
using platform::db::Query;
using platform::sys::Variant;
using platform::ui::ButtonSet;
using platform::ui::MessageKind;

namespace {

constexpr char kTituloAtencao[] = ".:: Atenção ::.";

// The number typed in an edit, or nullopt when it is blank or not a whole number.
std::optional<std::int64_t> NumeroDigitado(const platform::ui::TEdit& edit) {
  try {
    // Blank text has no test of its own: the conversion rejects it like any other text that is not
    // a number, and both cases come back as nullopt.
    return platform::sys::StrToInt64(Aparar(edit.Text()));
  } catch (const platform::ConversionError&) {
    return std::nullopt;
  }
}

std::string SqlEmpresas() {
  // This select serves the search dialog and also, as a subquery, the check of a typed code. The
  // quoted aliases are the names that Validar_Empresa_Local asks for, so renaming one means
  // changing it there too.
  return "select codigo_empresa \"Código\", razao_social \"Razão Social\"\n"
         "  from kelto_fis.empresa\n"
         " order by codigo_empresa";
}

// The accounts of bank `banco` held by company `empresa` or by a company of which it is a
// branch. Both numbers are written as whole numbers: the search dialog takes a finished
// select.
std::string SqlContas(std::int64_t banco, std::int64_t empresa) {
  // Validar_Conta_Corrente wraps this text in another select and filters on the aliases "Número"
  // and "Chave", so they have to stay. If company 5 is registered as a branch of company 1, a
  // search for 5 lists the accounts of 5 and of 1.
  return "select C.numero_conta \"Número\", C.nome \"Descrição\", B.codigo_banco \"Banco\", B.nome \"Nome Banco\",\n"
         "       A.codigo_agencia \"Agência\", A.nome \"Nome Agência\", C.sequencial_conta_corrente \"Chave\"\n"
         "   from kelto_fin.conta_corrente C,         kelto_fin.agencia A,         kelto_fin.banco B"
         "   where a.sequencial_agencia = C.sequencial_agencia     and B.codigo_banco       = A.codigo_banco"
         "     and B.codigo_banco       = " +
         std::to_string(banco) +
         "\n"
         "    AND ((c.codigo_empresa = " +
         std::to_string(empresa) +
         ") \n"
         "         OR (c.codigo_empresa IN (SELECT e.codigo_empresa \n"
         "                                    FROM kelto_fis.filial e \n"
         "                                   WHERE e.codigo_filial = " +
         std::to_string(empresa) +
         ")) \n"
         "         ) \n"
         "   ORDER BY b.codigo_banco, c.numero_conta ";
}

}  // namespace

// With pesquisa true the dialog is offered first; with false, as on leaving the edit, just the
// typed code is checked. A picked code goes through the same check as a typed one.
void TF_Instrucao_Titulo::Validar_Empresa_Local(bool pesquisa) {
  platform::ui::Application& app = OwningApplication();
  if (pesquisa && b_pesquisaEmpresaLocal.EffectivelyEnabled()) {
    const Variant codigo = F_PesquisaGlobal2()->Open(SqlEmpresas(), 1, pgWordSearch, 1, 2);
    // A null answer leaves the edit alone, and whatever was typed there is then validated.
    if (!codigo.IsNull()) EdtEmpresaLocal.SetText(codigo.AsText());
  }
  // A blank company is accepted without a message here; Validar_Conta_Corrente is the one that
  // insists on it.
  if (Aparar(EdtEmpresaLocal.Text()).empty()) return;
  Query q(Data_Base());
  q.SQL().Add("select * from (" + SqlEmpresas() + ") EMPRESAS where " + NomeEntreAspas("Código") +
              " = :codigo_Empresa ");
  const std::optional<std::int64_t> codigo = NumeroDigitado(EdtEmpresaLocal);
  // The query is opened just for a valid number. The test below looks at codigo first, so IsEmpty
  // is not asked of a query that was not opened.
  if (codigo) {
    q.ParamByName("codigo_Empresa").AsInteger(*codigo);
    q.Open();
  }
  if (!codigo || q.IsEmpty()) {
    app.MessageBox("Empresa Local não cadastrada!", kTituloAtencao, MessageKind::kWarning, ButtonSet::kOk);
    lblDescricaoEmpresaLocal.SetCaption({});
    // Abort throws, so neither the company name nor the new title search below is reached with an
    // unknown company.
    platform::Abort();  // the focus stays in the edit
  }
  lblDescricaoEmpresaLocal.SetCaption(q.FieldByName("Razão Social").AsString());
  // An accepted company runs the title search again through the button, just as if the person had
  // pressed it.
  B_Pesquisa.Click();
}

// Returns true once an account has been loaded and shown. The checks follow their dependencies:
// the collection type gives the bank, bank and company give the list of accounts, and the account
// must be in that list.
bool TF_Instrucao_Titulo::Validar_Conta_Corrente(bool pesquisa) {
  platform::ui::Application& app = OwningApplication();
  // Shows the message, optionally moves the focus, and returns false so that a failed check can
  // report and leave in one statement. A null foco leaves the focus where it is.
  const auto aviso = [&](const std::string& texto, MessageKind tipo, platform::ui::TEdit* foco) {
    app.MessageBox(texto, kTituloAtencao, tipo, ButtonSet::kOk);
    if (foco != nullptr && !foco->Focused()) Focar(*foco);
    return false;
  };
  if (Aparar(Edit_Especie.Text()).empty()) {
    return aviso("Informe a Epécie de Cobrança!", MessageKind::kWarning, &Edit_Especie);
  }
  std::int64_t banco = 0;
  {
    Query q(Data_Base());
    q.SQL().Add(" select codigo_banco ");
    q.SQL().Add("   from kelto_fin.especie_cobranca ");
    q.SQL().Add("  where id_especie_cobranca = :id_especie_cobranca ");
    // The typed type is bound as text without converting it first, unlike the company code, which
    // goes through NumeroDigitado.
    q.ParamByName("id_especie_cobranca").AsString(Aparar(Edit_Especie.Text()));
    q.Open();
    if (q.IsEmpty()) return aviso("Espécie de Cobrança não cadastrada!", MessageKind::kWarning, nullptr);
    // Without a bank there is nothing to restrict the accounts by, so this is refused before the
    // null could be read as a number.
    if (q.FieldByName("codigo_banco").IsNull()) {
      return aviso("Banco não informado na Epécie de Cobrança!", MessageKind::kWarning, nullptr);
    }
    banco = q.FieldByName("codigo_banco").AsInteger();
  }
  const std::optional<std::int64_t> empresa = NumeroDigitado(EdtEmpresaLocal);
  if (!empresa) return aviso("Informe a Empresa Local!", MessageKind::kInformation, nullptr);
  // The dialog and the check below use this same text, so an account offered by one is also found
  // by the other.
  const std::string contas = SqlContas(banco, *empresa);

  const auto pesquisar = [&]() -> std::int64_t {
    const Variant chave = F_PesquisaGlobal2()->Open(contas, 7, pgWordSearch, 1, 1);
    // A dialog closed without a choice becomes 0, the value that the query below reads as "no
    // particular key".
    return chave.IsNull() ? 0 : chave.AsInteger();
  };
  std::int64_t chave = 0;
  if (pesquisa && b_pesquisaContaCorrente.EffectivelyEnabled()) chave = pesquisar();

  const std::string numero = Aparar(EdtContaCorrente.Text());
  // A blank number is refused when the person typed or left the field; after a search the account
  // is identified by its key instead.
  if (numero.empty() && !pesquisa) {
    return aviso(
        "Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.",
        MessageKind::kWarning, &EdtContaCorrente);
  }
  {
    Query q(Data_Base());
    q.SQL().Add(" select * from ( " + contas + " ) CONTAS");
    // Each CASE turns its condition off for a neutral value, '0' for the number and 0 for the key,
    // by comparing the column with itself. A picked key 57 binds '0' and 57 and filters by key; a
    // typed 1234 binds '1234' and 0 and filters by number.
    q.SQL().Add(" where " + NomeEntreAspas("Número") + " = CASE WHEN :Numero_conta = '0' THEN " +
                NomeEntreAspas("Número") + " ELSE :Numero_conta END");
    q.SQL().Add("   and " + NomeEntreAspas("Chave") + " = CASE WHEN :sequencial_conta_corrente = 0 THEN " +
                NomeEntreAspas("Chave") + " ELSE :sequencial_conta_corrente END");
    q.ParamByName("Numero_conta").AsString(pesquisa ? std::string("0") : numero);
    q.ParamByName("sequencial_conta_corrente").AsInteger(chave);
    q.Open();
    if (q.IsEmpty()) {
      // The old descriptions are cleared before the warning, so they do not stand beside a number
      // that was refused.
      for (platform::ui::TLabel* l : {&lblDescricaoContaCorrente, &lblDescricaoBanco, &lblDescricaoAgencia}) {
        l->SetCaption({});
      }
      return aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!",
                   MessageKind::kWarning, &EdtContaCorrente);
    }
    // A single match is taken directly. A number that exists at two agencies of the bank gives two
    // rows, and the dialog then lets the person pick one.
    chave = q.RecordCount() == 1 ? q.FieldByName("Chave").AsInteger() : pesquisar();
  }

  contaCorrenteSelecionada.carregaDados(chave);
  // Without a positive key from the loaded account, the labels and the edit below are left
  // unchanged and the caller gets false, here without a message.
  if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0) return false;
  lblDescricaoContaCorrente.SetCaption(contaCorrenteSelecionada.descricaoConta);
  lblDescricaoBanco.SetCaption(std::to_string(contaCorrenteSelecionada.codigoBanco) + " - " +
                               contaCorrenteSelecionada.nomeBanco);
  lblDescricaoAgencia.SetCaption(contaCorrenteSelecionada.codigoAgencia + " - " + contaCorrenteSelecionada.nomeAgencia);
  // The number is written back from the loaded account, so after a search the edit shows the
  // account that was picked and not the text typed before.
  EdtContaCorrente.SetText(std::to_string(contaCorrenteSelecionada.numeroConta));
  return true;
}

}  // namespace kelto
