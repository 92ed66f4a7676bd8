// The host's windows that the library receives from the export calls, with exactly the
// members the library reads and fills. The host creates, fills and owns them; the library
// only borrows them for the length of one export call. Both sides compile this header
// against the same platform library, so every member is one and the same type on both.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/print/rdprint.h"
#include "platform/ui/check_cgc.h"
#include "platform/ui/check_cpf.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/open_dialog.h"

// The host's payment window: the batch being sent and the queries the remittance run
// works with, all on the host's connection.
class TF_Enviar_Pagamento_Banco : public platform::ui::Form {
 public:
  TF_Enviar_Pagamento_Banco(platform::ui::Component* owner, platform::db::Connection& connection)
      : Form(owner, "F_Enviar_Pagamento_Banco", "Envio de Pagamento ao Banco"),
        Q_Pagamento(connection),
        Q_Parametro(connection),
        Q_Arquivo(connection),
        Q_Remessa(connection),
        Q_Lote(connection) {}

  // The batch being sent, positioned on its row by the host.
  platform::db::Query Q_Pagamento;
  // The paying account's parameters, one row, open.
  platform::db::Query Q_Parametro;
  // The batch's payment items; its SQL is restored from SQL_Arquivo before each opening.
  platform::db::Query Q_Arquivo;
  // The day's file number (REMESSA) for :data.
  platform::db::Query Q_Remessa;
  // The batches of a CNAB240 file, one row per payment purpose and modality.
  platform::db::Query Q_Lote;
  // The base SQL of Q_Arquivo: the item select wrapped as the derived table "V", with no
  // WHERE of its own.
  std::string SQL_Arquivo;
};

// The host's send-confirmation window: the dialog, the document checks and the counters
// of the run, all zero when the window is created.
class TF_Enviar_Pagamento_Banco_Senha : public platform::ui::Form {
 public:
  explicit TF_Enviar_Pagamento_Banco_Senha(platform::ui::Component* owner)
      : Form(owner, "F_Enviar_Pagamento_Banco_Senha", "Confirmação de Envio"),
        CheckCGC1(this, "CheckCGC1"),
        CheckCPF1(this, "CheckCPF1") {
    OpenDialog1.DefaultExt = "REM";
  }

  platform::ui::TOpenDialog OpenDialog1;
  platform::ui::TCheckCGC CheckCGC1;
  platform::ui::TCheckCPF CheckCPF1;

  double Valor_Gerado = 0;    // sum of the amounts the layout wrote
  double Valor_Esperado = 0;  // the total the file must carry (0 where not compared)
  double Qtde_Controle = 0;   // header and trailer records written
  double Qtde_Registros = 0;  // all records written
};

// The host's return window: the file to load, the in-memory dataset that receives one
// row per matched return line (RegistroRetorno), the banner, the process button and the
// scheduling flag. The host applies the loaded rows itself when the user presses
// b_processa; the library only fills Q_Retorno.
class TF_Processar_Retorno : public platform::ui::Form {
 public:
  TF_Processar_Retorno(platform::ui::Component* owner, platform::db::Connection& connection)
      : Form(owner, "F_Processar_Retorno", "Processar Retorno"),
        Edit2(this, "Edit2"),
        Q_Retorno(connection),
        Label8(this, "Label8"),
        b_processa(this, "b_processa", "&Processa Retorno"),
        Q_LocalizaPagamento(connection) {
    b_processa.SetEnabled(false);
  }

  platform::ui::TEdit Edit2;           // full path of the return file
  // Cached updates; its columns are the RegistroRetorno row (ID, SITUACAO, CGC, FORNECEDOR,
  // BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, CAMPO_TOTAL,
  // NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO, TIPO_DOCUMENTO, FORMA_PAGAMENTO,
  // DATA_VENCIMENTO, DATA_PAGAMENTO, IR1..IR5, NUMERO_TITULO, TIPO, CODIGO_BANCO,
  // ID_TITULO_PAGAR_MODALIDADE, PROCESSAR, AGENDAMENTO), as the host declares them.
  platform::db::Query Q_Retorno;
  platform::ui::TLabel Label8;         // "Confirmação de Pagamentos" / "Confirmação de Agendamento"
  platform::ui::TButton b_processa;    // disabled when the window opens
  platform::db::Query Q_LocalizaPagamento;
  int FlagAgendamento = 0;             // 1 when the file confirms schedulings
};

// The host's invoice-printing window: its boleto query (one row per receivable title of the
// invoice, in printing order, with every column the boleto forms read) and its printer
// component, which the boleto exports receive. The printer's grid is the window's own
// (82 columns at 12 cpi, 24 lines at 6 lines per inch) until an export sets another.
class TF_Nota_Faturada_Detalhe_Impressao : public platform::ui::Form {
 public:
  TF_Nota_Faturada_Detalhe_Impressao(platform::ui::Component* owner, platform::db::Connection& connection)
      : Form(owner, "F_Nota_Faturada_Detalhe_Impressao", "Impressão da Nota Faturada"),
        Q_Impressao_Boleto(connection),
        RDprint(this, "RDprint") {
    RDprint.FonteTamanhoPadrao = platform::print::S12cpp;
    RDprint.TamanhoQteColunas = 82;
    RDprint.TamanhoQteLinhas = 24;
    RDprint.TamanhoQteLPP = platform::print::Seis;
    RDprint.Titulo = "Boletos";
  }

  platform::db::Query Q_Impressao_Boleto;
  platform::print::TRDprint RDprint;
};

// The host's invoice workspace: what the duplicata exports read and fill. The host writes
// the SQL of its queries; the exports replace or extend Q_Impressao_Duplicata's and
// Q_Observacao's. Q_Romaneio stands on the current load (a row with SEQUENCIAL_ROMANEIO,
// or no row when no load is chosen).
class TF_Nota_Faturada : public platform::ui::Form {
 public:
  TF_Nota_Faturada(platform::ui::Component* owner, platform::db::Connection& connection)
      : Form(owner, "F_Nota_Faturada", "Notas Faturadas"),
        Q_Impressao_Duplicata(connection),
        Q_Romaneio(connection),
        Q_Quantidade_Romaneio(connection),
        Q_Duplicata_Romaneio(connection),
        Q_Observacao(connection),
        RDprint_Duplicata(this, "RDprint_Duplicata") {
    RDprint_Duplicata.FonteTamanhoPadrao = platform::print::S10cpp;
    RDprint_Duplicata.TamanhoQteColunas = 96;
    RDprint_Duplicata.TamanhoQteLinhas = 36;
    RDprint_Duplicata.TamanhoQteLPP = platform::print::Seis;
    RDprint_Duplicata.Titulo = "Duplicata";
  }

  // The titles to print, one row per duplicata.
  platform::db::Query Q_Impressao_Duplicata;
  // The base SELECT of the duplicatas, ready for more "and ..." conditions: the titles of
  // the invoices as the derived table "nf", with sequencial_nota_saida, nota_saida,
  // sequencial_titulo_receber, numero_titulo, data_emissao, data_vencimento, valor,
  // razao_social, endereco, descricao (the city), uf, cep, cgc, inscricao_estadual.
  std::string SQL_Duplicata;
  // The current load, and the count of its invoices (:SEQUENCIAL_ROMANEIO -> QUANTIDADE).
  platform::db::Query Q_Romaneio;
  platform::db::Query Q_Quantidade_Romaneio;
  // The base SELECT for the titles of a load's invoices, in the shape of SQL_Duplicata;
  // only its SQL text is read.
  platform::db::Query Q_Duplicata_Romaneio;
  // The amount in words cut into the three lines of a duplicata, and the whole text.
  std::string Linha_Extenso1;
  std::string Linha_Extenso2;
  std::string Linha_Extenso3;
  std::string Texto_Extenso;
  // The observations of one title.
  platform::db::Query Q_Observacao;
  // The printer of the duplicata form printed one title at a time.
  platform::print::TRDprint RDprint_Duplicata;
  // The late-charge sentence of the duplicatas and whether it was asked for on this form.
  std::string Condicoes_Especiais;
  bool Condicoes_Perguntadas = false;
};
