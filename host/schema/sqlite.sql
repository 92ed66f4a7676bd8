-- The host's tables, views and sequences that the library reads and writes, for the
-- embedded database. Each schema is an attached database named as the host's schema.
-- Only the columns the library uses are here; types follow the host's columns.

-- kelto: session, configuration, shared utilities ---------------------------------------

CREATE TABLE IF NOT EXISTS kelto.kelto_session (
  name    VARCHAR(100) NOT NULL,
  c_value VARCHAR(4000),
  n_value NUMBER
);

-- One row; one column per named parameter read by the library.
CREATE TABLE IF NOT EXISTS kelto.config_kelto (
  validar_cnpj_cpf        NUMBER,
  obrigatorio_banco_pagar NUMBER,
  calculo_mora            VARCHAR(20),
  calculo_multa           VARCHAR(20),
  -- 'O': duplicatas print the original due date of their titles
  impressao_vencimento_fat VARCHAR(1),
  codigo_cooperativa      NUMBER
);

-- Scratch lists of keys for sub-selects.
CREATE TABLE IF NOT EXISTS kelto.clausula_in (
  chave    NUMBER NOT NULL,
  numero   NUMBER,
  data     DATE,
  caracter VARCHAR(4000)
);
CREATE INDEX IF NOT EXISTS kelto.clausula_in_chave ON clausula_in (chave);

-- The host's sequences: name as the host spells it (schema.sequence, upper case) and the
-- last value handed out.
CREATE TABLE IF NOT EXISTS kelto.kelto_sequence (
  name  VARCHAR(100) PRIMARY KEY,
  value NUMBER NOT NULL DEFAULT 0
);

-- The host's users: database user name and numeric id.
CREATE TABLE IF NOT EXISTS kelto.usuario (
  codigo_usuario NUMBER PRIMARY KEY,
  nome_usuario   VARCHAR(30) NOT NULL UNIQUE
);

-- kelto_fis: companies ------------------------------------------------------------------

-- TIPO_PESSOA: 'J' company, 'F' person.
CREATE TABLE IF NOT EXISTS kelto_fis.empresa (
  codigo_empresa     NUMBER(10) PRIMARY KEY,
  razao_social       VARCHAR(60) NOT NULL,
  tipo_pessoa        VARCHAR(1),
  cgc                VARCHAR(18),
  inscricao_estadual VARCHAR(20),
  endereco           VARCHAR(60),
  numero             VARCHAR(10),
  bairro             VARCHAR(40),
  cidade             VARCHAR(40),
  uf                 VARCHAR(2),
  cep                VARCHAR(9),
  logotipo           BLOB
);

CREATE TABLE IF NOT EXISTS kelto_fis.filial (
  codigo_empresa NUMBER(10) NOT NULL,
  codigo_filial  NUMBER(10) NOT NULL,
  razao_social   VARCHAR(60),
  PRIMARY KEY (codigo_empresa, codigo_filial)
);

-- The accounting inconsistencies KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA
-- records for the library's list; emptied once the list was shown.
CREATE TABLE IF NOT EXISTS kelto_fis.inconsistencia_contabilizacao (
  codigo_empresa NUMBER(10),
  origem         VARCHAR(60),
  documento      VARCHAR(30),
  mensagem       VARCHAR(400)
);

-- kelto_fin: banks and the company's accounts ---------------------------------------------

-- LEIAUTE_PAGFOR names the bank's remittance layout ("CNAB 240", "CNAB 500", ...);
-- REMESSA_PAGAMENTO_ELETRONICO names the library's export for the bank's batches
-- ("CNAB240" for ex_gera_pagamento_eletronico_cnab240); CODIGO_ISPB is the bank's
-- identifier in the instant-payment system, eight digits.
CREATE TABLE IF NOT EXISTS kelto_fin.banco (
  codigo_banco                  NUMBER(3) PRIMARY KEY,
  nome                          VARCHAR(60),
  codigo_ispb                   VARCHAR(8),
  -- the bank's continuous cheque form: lines of a form, columns of one cheque, cheques side
  -- by side, 1 for eight lines per inch, and the row and column of each field of the first
  -- cheque (the others are shifted by LARGURA)
  quantidade_linhas             NUMBER(3),
  largura                       NUMBER(3),
  quantidade_cheques            NUMBER(2),
  impressao_oitavos             NUMBER(1),
  linha_valor                   NUMBER(3),
  coluna_valor                  NUMBER(3),
  linha_extenso1                NUMBER(3),
  coluna_extenso1               NUMBER(3),
  linha_extenso2                NUMBER(3),
  coluna_extenso2               NUMBER(3),
  linha_nominal                 NUMBER(3),
  coluna_nominal                NUMBER(3),
  linha_data                    NUMBER(3),
  coluna_data                   NUMBER(3),
  linha_ano                     NUMBER(3),
  coluna_ano                    NUMBER(3),
  leiaute_pagfor                VARCHAR(10),
  versao_leiaute_arquivo_pagfor VARCHAR(3),
  densidade_gravacao_pagfor     VARCHAR(5),
  remessa_pagamento_eletronico  VARCHAR(30),
  -- the bank's default account: choosing the bank in the cheque workspace proposes it
  sequencial_conta_corrente     NUMBER(10)
);

CREATE TABLE IF NOT EXISTS kelto_fin.agencia (
  sequencial_agencia NUMBER(10) PRIMARY KEY,
  codigo_banco       NUMBER(3) NOT NULL,
  codigo_agencia     VARCHAR(10) NOT NULL,
  digito             VARCHAR(2),
  nome               VARCHAR(60),
  endereco           VARCHAR(60)
);

-- The group's current accounts. CODIGO_CONVENIO_PAGFOR: the payment agreement with the bank.
CREATE TABLE IF NOT EXISTS kelto_fin.conta_corrente (
  sequencial_conta_corrente NUMBER(10) PRIMARY KEY,
  sequencial_agencia        NUMBER(10) NOT NULL,
  codigo_empresa            NUMBER(10) NOT NULL,
  numero_conta              VARCHAR(20) NOT NULL,
  digito                    VARCHAR(2),
  nome                      VARCHAR(60),
  codigo_convenio_pagfor    VARCHAR(20)
);

-- What the finance posts when a batch is settled: banking history, movement kind and
-- write-off kind.
CREATE TABLE IF NOT EXISTS kelto_fin.historico_bancario (
  codigo_historico_bancario NUMBER(10) PRIMARY KEY,
  descricao                 VARCHAR(60)
);

-- TIPO_ESPECIE: 'D' debit, 'C' credit.
CREATE TABLE IF NOT EXISTS kelto_fin.especie_movimento (
  codigo_especie_movimento NUMBER(10) PRIMARY KEY,
  descricao                VARCHAR(60),
  tipo_especie             VARCHAR(1)
);

CREATE TABLE IF NOT EXISTS kelto_fin.tipo_baixa (
  codigo_tipo_baixa NUMBER(10) PRIMARY KEY,
  descricao         VARCHAR(60)
);

-- Electronic-payment parameters per company bank account. The directories are used as
-- typed, so they end with a path separator. SEQUENCIAL_PAGA_ELETRONICO counts the files
-- written; NUMERO_PAGAMENTO is the last number given to a batch of the account.
CREATE TABLE IF NOT EXISTS kelto_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente  NUMBER(10) PRIMARY KEY,
  diretorio_arquivo_remessa  VARCHAR(255),
  diretorio_arquivo_retorno  VARCHAR(255),
  identificacao_empresa      VARCHAR(20),
  conta_complementar         VARCHAR(20),
  quantidade_aprovacao       NUMBER(2),
  numero_pagamento           NUMBER(10),
  sequencial_paga_eletronico NUMBER(10) DEFAULT 0,
  codigo_historico_bancario  NUMBER(10),
  codigo_especie_movimento   NUMBER(10),
  codigo_tipo_baixa          NUMBER(10)
);

-- kelto_fin: payables and payment batches -------------------------------------------------

-- Payment batches. TIPO 'E' for electronic payments; SITUACAO 'A' approved and waiting
-- to be sent, 'E' sent (NOME_ARQUIVO then holds the file name without directory and
-- extension). REMESSA_PIX 1 when the batch goes to the bank as an instant-payment file.
CREATE TABLE IF NOT EXISTS kelto_fin.pagamento_eletronico (
  sequencial_pagamento      NUMBER(10) PRIMARY KEY,
  numero_pagamento          NUMBER(10),
  codigo_empresa            NUMBER(10),
  sequencial_conta_corrente NUMBER(10),
  data_pagamento            DATE,
  situacao                  VARCHAR(1),
  tipo                      VARCHAR(1),
  nome_arquivo              VARCHAR(255),
  remessa_pix               NUMBER(1) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS kelto_fin.pagamento_eletronico_situacao
  ON pagamento_eletronico (situacao, tipo);
CREATE INDEX IF NOT EXISTS kelto_fin.pagamento_eletronico_data
  ON pagamento_eletronico (data_pagamento);

-- One row per batch, with the paying account's bank. A view sees only its own schema
-- here, so the company's name (kelto_fis) is joined by the payment window's select.
CREATE VIEW IF NOT EXISTS kelto_fin.v_pagamento_eletronico AS
SELECT p.sequencial_pagamento,
       p.numero_pagamento,
       p.codigo_empresa,
       p.sequencial_conta_corrente,
       p.data_pagamento,
       p.situacao,
       p.tipo,
       p.nome_arquivo,
       p.remessa_pix,
       a.codigo_banco,
       b.nome AS nome_banco,
       b.leiaute_pagfor,
       b.remessa_pagamento_eletronico,
       a.codigo_agencia,
       a.digito AS digito_agencia,
       c.numero_conta,
       c.digito AS digito_conta
  FROM pagamento_eletronico p
  LEFT JOIN conta_corrente c ON c.sequencial_conta_corrente = p.sequencial_conta_corrente
  LEFT JOIN agencia a ON a.sequencial_agencia = c.sequencial_agencia
  LEFT JOIN banco b ON b.codigo_banco = a.codigo_banco;

-- Payable titles; DATA_BAIXA is set once the title is settled. Amounts in reais.
CREATE TABLE IF NOT EXISTS kelto_fin.titulo_pagar (
  sequencial_titulo_pagar  NUMBER(10) PRIMARY KEY,
  codigo_empresa           NUMBER(10),
  codigo_fornecedor        NUMBER(10),
  numero_titulo            VARCHAR(20),
  numero_titulo_banco      VARCHAR(20),
  -- the payable's kind (its type code prints on the back of the cheque that pays it)
  sequencial_especie_titulo NUMBER(10),
  data_emissao             DATE,
  data_vencimento          DATE,
  data_vencimento_original DATE,
  data_desconto            DATE,
  tipo_desconto            VARCHAR(1),
  desconto                 NUMBER(15,2),
  desconto_diario          NUMBER(15,2),
  despesas                 NUMBER(15,2),
  abatimento               NUMBER(15,2),
  multa                    NUMBER(15,2),
  mora_diaria              NUMBER(15,2),
  taxa_boleto              NUMBER(15,2),
  valor                    NUMBER(15,2),
  origem                   VARCHAR(1),
  -- the bank the payable is paid through (required for cheque receipts when the
  -- configuration's OBRIGATORIO_BANCO_PAGAR is 1)
  codigo_banco             NUMBER(3),
  observacao_pagfor        VARCHAR(200),
  data_baixa               DATE
);
CREATE INDEX IF NOT EXISTS kelto_fin.titulo_pagar_fornecedor ON titulo_pagar (codigo_fornecedor);

-- How a payable title is paid: the modality (01 credit in account, 41 TED, 31 boleto,
-- 11 bill with barcode, 16 DARF, 17 GPS, 18 DARF Simples, 45/47 instant payment, ...)
-- with the payee's account, the boleto or bill, and the tax data. CODIGO_BANCO_MODALIDADE
-- is the paying bank the modality was registered for; FINALIDADE_DOC the payment's
-- purpose at the bank (20 suppliers, 22 bills and taxes, ...). TIPO_CONTA: "CC", "PP" or
-- the bank's numeric kind ("01", "12", ...). Amounts in reais.
CREATE TABLE IF NOT EXISTS kelto_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade    NUMBER(10) PRIMARY KEY,
  sequencial_titulo_pagar       NUMBER(10),
  codigo_banco_modalidade       NUMBER(3),
  -- three characters: some layouts' modalities are words ("TED", "DOC", "CHQ") and some
  -- document kinds too ("RPA")
  modalidade_pagamento          VARCHAR(3),
  descricao_modalidade          VARCHAR(60),
  finalidade_doc                NUMBER(5),
  tipo_documento                VARCHAR(3),
  valor                         NUMBER(15,2),
  -- the payee's account and the favoured party
  tipo_conta                    VARCHAR(2),
  codigo_banco_fornecedor       NUMBER(3),
  codigo_agencia_fornecedor     NUMBER(5),
  digito_agencia_fornecedor     VARCHAR(2),
  conta_corrente_fornecedor     VARCHAR(20),
  digito_conta_fornecedor       VARCHAR(2),
  razao_social_favorecido       VARCHAR(60),
  tipo_pessoa_favorecido        VARCHAR(1),
  cnpj_cpf_favorecido           VARCHAR(20),
  codigo_compensacao            VARCHAR(3),
  comp_tipo_servico             VARCHAR(2),
  indicativo_forma_pagamento    VARCHAR(2),
  hora_consulta_saldo           DATE,
  codigo_filial                 NUMBER(10),
  -- boletos and bills
  codigo_barra_boleto           VARCHAR(48),
  linha_digitavel_boleto        VARCHAR(60),
  digito_codigo_barra           VARCHAR(1),
  fator_vencimento              NUMBER(4),
  valor_documento               NUMBER(15,2),
  codigo_indice                 NUMBER(2),
  moeda                         VARCHAR(3),
  campo_livre                   VARCHAR(25),
  carteira                      VARCHAR(3),
  nosso_numero                  VARCHAR(20),
  instrucao                     VARCHAR(200),
  data_vencimento_boleto        DATE,
  data_pagamento_boleto         DATE,
  razao_social_pagador          VARCHAR(60),
  tipo_pessoa_pagador           VARCHAR(1),
  cnpj_cpf_pagador              VARCHAR(20),
  razao_social_sacador          VARCHAR(60),
  tipo_pessoa_sacador           VARCHAR(1),
  cnpj_cpf_sacador              VARCHAR(20),
  codigo_rastreamento           VARCHAR(50),
  codigo_motivo_alegacao        VARCHAR(2),
  reconhecimento_divida         VARCHAR(1),
  -- instant payment
  tipo_chave                    VARCHAR(2),
  chave_pix                     VARCHAR(77),
  pix_qrcode                    VARCHAR(4000),
  -- taxes
  id_parametro_pagamento_inss   NUMBER(10),
  tipo_contribuinte             VARCHAR(2),
  id_contribuinte               VARCHAR(20),
  nome_contribuinte             VARCHAR(60),
  codigo_receita_tributo        VARCHAR(6),
  numero_referencia_tributo     VARCHAR(17),
  codigo_divida_ativa           VARCHAR(20),
  numero_parcela_notificacao    VARCHAR(20),
  inscricao_estadual            VARCHAR(20),
  exercicio                     VARCHAR(8),
  renavam                       VARCHAR(11),
  novo_renavam                  VARCHAR(11),
  unidade_federativa            VARCHAR(2),
  codigo_municipio              VARCHAR(7),
  placa                         VARCHAR(7),
  valor_receita_bruta_acumulada NUMBER(15,2),
  valor_honorario               NUMBER(15,2),
  valor_outras_entidades        NUMBER(15,2),
  pagamento_fgts                NUMBER(1),
  id_fgts                       VARCHAR(20),
  numero_lacre_conect_social    VARCHAR(9),
  digito_lacre_conect_social    VARCHAR(2)
);
CREATE INDEX IF NOT EXISTS kelto_fin.titulo_pagar_modalidade_titulo
  ON titulo_pagar_modalidade (sequencial_titulo_pagar);

-- The payable items of a batch; RETORNO 'O' once the host has confirmed a return.
CREATE TABLE IF NOT EXISTS kelto_fin.item_pagamento_eletronico (
  sequencial_item_pagamento  NUMBER(10) PRIMARY KEY,
  sequencial_pagamento       NUMBER(10) NOT NULL,
  sequencial_titulo_pagar    NUMBER(10) NOT NULL,
  id_titulo_pagar_modalidade NUMBER(10),
  -- What the host recorded when it applied a return: 'O' paid (confirmed), 'A' scheduled,
  -- 'R' rejected; the date paid or scheduled, and the bank's occurrence codes.
  retorno                    VARCHAR(1),
  data_pagamento_retorno     DATE,
  ocorrencia_retorno         VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS kelto_fin.item_pagamento_eletronico_lote
  ON item_pagamento_eletronico (sequencial_pagamento, sequencial_item_pagamento);

-- The transfer items of a batch: money sent to another account of the group
-- (SEQUENCIAL_CONTA_DESTINO). Amount in reais.
CREATE TABLE IF NOT EXISTS kelto_fin.item_pagamento_transferencia (
  id_item_pagamento_transf NUMBER(10) PRIMARY KEY,
  sequencial_pagamento     NUMBER(10) NOT NULL,
  sequencial_conta_destino NUMBER(10) NOT NULL,
  documento                VARCHAR(40),
  complemento              VARCHAR(40),
  valor                    NUMBER(15,2),
  modalidade_pagamento     VARCHAR(2),
  finalidade_doc           VARCHAR(5),
  tipo_doc                 VARCHAR(25),
  tipo_conta               VARCHAR(2),
  -- as in kelto_fin.item_pagamento_eletronico
  retorno                  VARCHAR(1),
  data_pagamento_retorno   DATE,
  ocorrencia_retorno       VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS kelto_fin.item_pagamento_transferencia_lote
  ON item_pagamento_transferencia (sequencial_pagamento, id_item_pagamento_transf);

-- Inconsistencies of the current remittance run, one log per database session: each
-- session sees, writes and deletes only its own rows, as in a temporary table. The rows
-- are kept with their session's number (KELTO.SESSAO_BANCO, which every connection
-- registers for itself), and KELTO_FIN.LOG_REMESSA_PAGFOR is the view of the session's
-- own, written through its triggers. No other session ever reads a session's rows; the
-- session removes them when its connection closes, and the rows of a session that ended
-- without closing are removed once it is known to be dead (log_remessa_pagfor_sessoes).
-- The view gives the rows in the order they were written.
CREATE TABLE IF NOT EXISTS kelto_fin.log_remessa_pagfor_sessao (
  sessao                  NUMBER(19) NOT NULL,
  sequencial_titulo_pagar NUMBER(10),
  codigo_fornecedor       NUMBER(10),
  observacao              VARCHAR(4000)
);
CREATE INDEX IF NOT EXISTS kelto_fin.log_remessa_pagfor_sessao_sessao
  ON log_remessa_pagfor_sessao (sessao);
-- The sessions that have written to the log: on the server, each with its backend process
-- (processo), registered by KELTO.SESSAO_BANCO when it draws the session's number; on the
-- embedded engine, which sees no other process, with the time the session last wrote to the
-- log (ultimo_uso), kept by the view's insert trigger. A session is dead once its process
-- is gone or, with no process known, once it has not written for long.
CREATE TABLE IF NOT EXISTS kelto_fin.log_remessa_pagfor_sessoes (
  sessao     NUMBER(19) PRIMARY KEY,
  processo   NUMBER(10),
  ultimo_uso DATETIME NOT NULL
);
CREATE VIEW IF NOT EXISTS kelto_fin.log_remessa_pagfor AS
  SELECT sequencial_titulo_pagar, codigo_fornecedor, observacao
    FROM log_remessa_pagfor_sessao
   WHERE sessao = kelto__sessao_banco()
   ORDER BY rowid;
CREATE TRIGGER IF NOT EXISTS kelto_fin.log_remessa_pagfor_inserir
  INSTEAD OF INSERT ON log_remessa_pagfor
BEGIN
  INSERT INTO log_remessa_pagfor_sessao (sessao, sequencial_titulo_pagar, codigo_fornecedor, observacao)
  VALUES (kelto__sessao_banco(), NEW.sequencial_titulo_pagar, NEW.codigo_fornecedor, NEW.observacao);
  INSERT OR IGNORE INTO log_remessa_pagfor_sessoes (sessao, ultimo_uso)
  VALUES (kelto__sessao_banco(), kelto__server_clock());
  UPDATE log_remessa_pagfor_sessoes SET ultimo_uso = kelto__server_clock() WHERE sessao = kelto__sessao_banco();
END;
CREATE TRIGGER IF NOT EXISTS kelto_fin.log_remessa_pagfor_alterar
  INSTEAD OF UPDATE ON log_remessa_pagfor
BEGIN
  UPDATE log_remessa_pagfor_sessao
     SET sequencial_titulo_pagar = NEW.sequencial_titulo_pagar,
         codigo_fornecedor = NEW.codigo_fornecedor,
         observacao = NEW.observacao
   WHERE sessao = kelto__sessao_banco()
     AND sequencial_titulo_pagar IS OLD.sequencial_titulo_pagar
     AND codigo_fornecedor IS OLD.codigo_fornecedor
     AND observacao IS OLD.observacao;
END;
CREATE TRIGGER IF NOT EXISTS kelto_fin.log_remessa_pagfor_apagar
  INSTEAD OF DELETE ON log_remessa_pagfor
BEGIN
  DELETE FROM log_remessa_pagfor_sessao
   WHERE sessao = kelto__sessao_banco()
     AND sequencial_titulo_pagar IS OLD.sequencial_titulo_pagar
     AND codigo_fornecedor IS OLD.codigo_fornecedor
     AND observacao IS OLD.observacao;
END;

-- The banks' occurrence codes.
CREATE TABLE IF NOT EXISTS kelto_fin.ocorrencia_retorno (
  codigo_banco    NUMBER(3) NOT NULL,
  digito_bancario VARCHAR(10) NOT NULL,
  descricao       VARCHAR(200),
  nivel           VARCHAR(1)
);
CREATE UNIQUE INDEX IF NOT EXISTS kelto_fin.ocorrencia_retorno_codigo
  ON ocorrencia_retorno (codigo_banco, digito_bancario);

-- kelto_mat: suppliers ------------------------------------------------------------------

-- TIPO_PESSOA: 'J' company, 'F' person; CGC holds the CNPJ or CPF as typed.
CREATE TABLE IF NOT EXISTS kelto_mat.fornecedor (
  codigo_fornecedor NUMBER(10) PRIMARY KEY,
  -- the supplier's account in the chart of accounts
  codigo_conta_contabil NUMBER(10),
  razao_social      VARCHAR(60) NOT NULL,
  tipo_pessoa       VARCHAR(1),
  cgc               VARCHAR(18),
  endereco          VARCHAR(60),
  numero            VARCHAR(10),
  bairro            VARCHAR(40),
  cidade            VARCHAR(40),
  uf                VARCHAR(2),
  cep               VARCHAR(9),
  e_mail            VARCHAR(100),
  fone              VARCHAR(20)
);

-- kelto_rh: payroll ---------------------------------------------------------------------

-- Social-security payment codes offered for GPS payments.
CREATE TABLE IF NOT EXISTS kelto_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss NUMBER(10) PRIMARY KEY,
  codigo                      VARCHAR(6),
  descricao                   VARCHAR(60)
);

-- kelto_fin: receivable titles and their collection instructions ----------------------------

-- General finance parameters per company. CODIGO_INSTRUCAO_COBRANCA: the highest
-- collection-instruction code the company may use; null for no limit.
CREATE TABLE IF NOT EXISTS kelto_fin.parametros (
  codigo_empresa            NUMBER(10) PRIMARY KEY,
  -- 0: a cheque's amount in words is printed without the amount in figures before it
  imprimir_valor_extenso    NUMBER(1),
  codigo_instrucao_cobranca NUMBER(10)
);

-- Title kinds. REMESSA_BANCARIA 1 for the kinds sent to the bank for collection.
CREATE TABLE IF NOT EXISTS kelto_fin.especie_titulo (
  sequencial_especie_titulo NUMBER(10) PRIMARY KEY,
  codigo_especie            VARCHAR(5) NOT NULL,
  descricao                 VARCHAR(60),
  remessa_bancaria          NUMBER(1) DEFAULT 0
);

-- Collection types. TIPO 'CO' marks a type bound to a bank account (CODIGO_BANCO);
-- PERCENTUAL_MORA_DIARIA and MULTA are percentages or amounts as the configuration's
-- CALCULO_MORA and CALCULO_MULTA say.
CREATE TABLE IF NOT EXISTS kelto_fin.especie_cobranca (
  id_especie_cobranca    NUMBER(10) PRIMARY KEY,
  descricao              VARCHAR(60),
  tipo                   VARCHAR(2),
  codigo_banco           NUMBER(3),
  percentual_mora_diaria NUMBER(15,4),
  multa                  NUMBER(15,4)
);

-- The catalogue of collection instructions. CAMPO_MODIFICACAO: the field the instruction
-- changes ('I' the collection type); TIPO_COMPLEMENTO 'N' number, 'D' date, 'C' text,
-- 'V' none; COMPLEMENTO 1 when the instruction takes a complement; GERA_REMESSA 1 when it
-- goes to the bank in the next remittance.
CREATE TABLE IF NOT EXISTS kelto_fin.instrucao_cobranca (
  codigo_instrucao_cobranca NUMBER(10) PRIMARY KEY,
  descricao                 VARCHAR(40) NOT NULL,
  campo_modificacao         VARCHAR(1),
  gera_remessa              NUMBER(1) DEFAULT 0,
  tipo_complemento          VARCHAR(1),
  complemento               NUMBER(1) DEFAULT 0
);

-- Database users who may not use an instruction; what
-- KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO reads.
CREATE TABLE IF NOT EXISTS kelto_fin.instrucao_cobranca_bloqueio (
  codigo_instrucao_cobranca NUMBER(10) NOT NULL,
  nome_usuario              VARCHAR(30) NOT NULL,
  PRIMARY KEY (codigo_instrucao_cobranca, nome_usuario)
);

-- Receivable titles; DATA_BAIXA is set once the title is settled. DESCRICAO is the title's
-- description as the host shows it (the customer's name). ORIGEM 'D' for titles of
-- duplicatas. CODIGO_BANCO: the bank that collects the title. Amounts in reais.
CREATE TABLE IF NOT EXISTS kelto_fin.titulo_receber (
  sequencial_titulo_receber NUMBER(10) PRIMARY KEY,
  codigo_empresa            NUMBER(10),
  codigo_empresa_local      NUMBER(10),
  sequencial_especie_titulo NUMBER(10),
  id_especie_cobranca       NUMBER(10),
  codigo_cliente            NUMBER(10),
  descricao                 VARCHAR(60),
  numero_titulo             VARCHAR(30),
  numero_titulo_banco       VARCHAR(30),
  data_emissao              DATE,
  data_vencimento           DATE,
  valor                     NUMBER(15,2),
  abatimento                NUMBER(15,2) DEFAULT 0,
  multa                     NUMBER(15,2),
  mora_diaria               NUMBER(15,2),
  origem                    VARCHAR(1),
  codigo_banco              NUMBER(3),
  sequencial_bordero        NUMBER(10),
  data_baixa                DATE,
  -- the outgoing invoice the title belongs to, its discount and its printing situation
  -- ('A' waiting, 'I' its boleto printed)
  numero_nota               NUMBER(10),
  -- the duplicata of the title: 'G' generated, waiting to be printed, 'I' printed
  situacao_duplicata        VARCHAR(1),
  data_vencimento_original  DATE,
  codigo_representante      VARCHAR(10),
  valor_desconto            NUMBER(15,2),
  data_desconto             DATE,
  situacao                  VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS kelto_fin.titulo_receber_empresa ON titulo_receber (codigo_empresa, data_baixa);

-- The receivable titles with their title kind's code.
CREATE VIEW IF NOT EXISTS kelto_fin.v_titulo_receber AS
SELECT t.sequencial_titulo_receber,
       t.codigo_empresa,
       t.codigo_empresa_local,
       e.codigo_especie,
       t.id_especie_cobranca,
       t.codigo_cliente,
       t.descricao AS descricao_titulo,
       t.numero_titulo,
       t.numero_titulo_banco,
       t.data_emissao,
       t.data_vencimento,
       t.valor,
       t.abatimento,
       t.multa,
       t.mora_diaria,
       t.origem,
       t.codigo_banco,
       t.sequencial_bordero,
       t.data_baixa
  FROM titulo_receber t
  LEFT JOIN especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo;

-- Links of receivable titles to the orders they came from.
CREATE TABLE IF NOT EXISTS kelto_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber NUMBER(10) NOT NULL,
  -- the outgoing invoice and the point-of-sale sale the title came from, when it did
  sequencial_nota_saida     NUMBER(10),
  id_venda_pdv              NUMBER(10),
  sequencial_pedido         NUMBER(10) NOT NULL
);

-- Collection instructions registered for receivable titles, taken by the next remittance.
-- USUARIO: the numeric id of the database user who registered it.
CREATE TABLE IF NOT EXISTS kelto_fin.instrucao_titulo (
  sequencial_instrucao_receber NUMBER(10) PRIMARY KEY,
  codigo_instrucao_cobranca    NUMBER(10) NOT NULL,
  sequencial_titulo_receber    NUMBER(10) NOT NULL,
  data                         DATE,
  usuario                      NUMBER(10),
  complemento                  VARCHAR(30),
  observacao                   VARCHAR(1024),
  seq_conta_corrente           NUMBER(10)
);
CREATE INDEX IF NOT EXISTS kelto_fin.instrucao_titulo_titulo ON instrucao_titulo (sequencial_titulo_receber);

-- kelto_ven: loads ------------------------------------------------------------------------

-- Loads; DATA_BAIXA is set once the load's folder is closed.
CREATE TABLE IF NOT EXISTS kelto_ven.romaneio (
  sequencial_romaneio NUMBER(10) PRIMARY KEY,
  data_baixa          DATE
);

CREATE TABLE IF NOT EXISTS kelto_ven.item_romaneio (
  sequencial_romaneio NUMBER(10) NOT NULL,
  sequencial_pedido   NUMBER(10) NOT NULL
);

-- Receivables: customers, outgoing invoices and their titles ------------------------------

-- Customers billed by outgoing invoices, with their billing address.
CREATE TABLE IF NOT EXISTS kelto_ven.cliente (
  codigo_cliente    NUMBER(10) PRIMARY KEY,
  razao_social      VARCHAR(60) NOT NULL,
  cgc               VARCHAR(18),
  -- the customer's own address and documents; TIPO_PESSOA 'J' firm, 'F' person
  tipo_pessoa        VARCHAR(1),
  inscricao_estadual VARCHAR(20),
  endereco           VARCHAR(60),
  numero             VARCHAR(10),
  bairro             VARCHAR(40),
  cidade             VARCHAR(40),
  uf                 VARCHAR(2),
  cep                VARCHAR(9),
  numero_cobranca    VARCHAR(10),
  endereco_cobranca VARCHAR(60),
  bairro_cobranca   VARCHAR(40),
  cidade_cobranca   VARCHAR(40),
  uf_cobranca       VARCHAR(2),
  cep_cobranca      VARCHAR(9)
);

-- Outgoing invoices. NUMERO_PRIMEIRO_BOLETO: the boleto number of the invoice's first title;
-- VALOR_MINIMO_BOLETO and TAXA_ADICIONAL: the fee charged on titles below the minimum;
-- MORA: the daily late-charge rate of the customer's own form.
CREATE TABLE IF NOT EXISTS kelto_fis.nota_fiscal_saida (
  numero_nota            NUMBER(10) PRIMARY KEY,
  codigo_empresa         NUMBER(10) NOT NULL,
  codigo_cliente         NUMBER(10) NOT NULL,
  codigo_representante   VARCHAR(10),
  data_emissao           DATE,
  numero_primeiro_boleto NUMBER(10),
  -- the day the goods left and the load (romaneio) they left in
  data_saida             DATE,
  sequencial_romaneio    NUMBER(10),
  valor_minimo_boleto    NUMBER(15,2),
  taxa_adicional         NUMBER(15,2),
  observacao_especie     VARCHAR(60),
  mora                   NUMBER(9,6)
);

-- Notes of a receivable title, in the order they were written.
CREATE TABLE IF NOT EXISTS kelto_fin.titulo_receber_observacao (
  sequencial_titulo_receber NUMBER(10) NOT NULL,
  sequencia                 NUMBER(5) NOT NULL,
  observacao2               VARCHAR(200),
  -- the columns of a duplicata's observation line: two texts, a code and an amount
  observacao1               VARCHAR(200),
  observacao3               VARCHAR(200),
  observacao4               NUMBER(15,2),
  PRIMARY KEY (sequencial_titulo_receber, sequencia)
);

-- Duplicatas -------------------------------------------------------------------------------

-- Sales representatives named on the duplicatas.
CREATE TABLE IF NOT EXISTS kelto_fin.representante (
  codigo_representante VARCHAR(10) PRIMARY KEY,
  razao_social         VARCHAR(60)
);

-- Point-of-sale sales, with the rural property the goods went to.
CREATE TABLE IF NOT EXISTS kelto_fin.venda_pdv (
  id_venda_pdv         NUMBER(10) PRIMARY KEY,
  id_propriedade_rural NUMBER(10)
);

-- A member's rural property: its producer registration and address print on the duplicata
-- in place of the customer's.
CREATE TABLE IF NOT EXISTS kelto_coop.propriedade_rural (
  id_propriedade_rural NUMBER(10) PRIMARY KEY,
  inscricao_produtor   VARCHAR(20),
  endereco             VARCHAR(60),
  cidade               VARCHAR(40),
  cep                  VARCHAR(9),
  uf                   VARCHAR(2)
);

-- Sales orders and their items; DESCONTO_CONTRATUAL above 0 marks an item sold under a
-- commercial agreement.
CREATE TABLE IF NOT EXISTS kelto_ven.pedido (
  sequencial_pedido NUMBER(10) PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS kelto_ven.item_pedido (
  sequencial_pedido   NUMBER(10) NOT NULL,
  desconto_contratual NUMBER(15,2)
);

-- Cheques ----------------------------------------------------------------------------------

-- Bank movements. A cheque is a movement of kind 'CHE' whose DOCUMENTO is its number, "-"
-- until it has been printed; NOMINAL is its payee.
CREATE TABLE IF NOT EXISTS kelto_fin.movimento_bancario (
  sequencial_movimento_bancario NUMBER(10) PRIMARY KEY,
  sequencial_conta_corrente     NUMBER(10) NOT NULL,
  codigo_empresa                NUMBER(10),
  codigo_especie_movimento      VARCHAR(3),
  documento                     VARCHAR(10),
  nominal                       VARCHAR(60),
  valor                         NUMBER(15,2),
  data                          DATE,
  imprime_recibo                NUMBER(1)
);

-- Budget commitments paid by cheque: the bank movement that pays each one.
CREATE TABLE IF NOT EXISTS kelto_ger.empenho (
  sequencial_empenho            NUMBER(10) PRIMARY KEY,
  sequencial_movimento_bancario NUMBER(10),
  descricao                     VARCHAR(100)
);

-- The payables a movement pays.
CREATE TABLE IF NOT EXISTS kelto_fin.pagamento_titulo (
  sequencial_pagamento_titulo   NUMBER(10) PRIMARY KEY,
  sequencial_movimento_bancario NUMBER(10) NOT NULL,
  sequencial_titulo_pagar       NUMBER(10),
  valor_liquido                 NUMBER(15,2),
  -- the payment's gross value, its two additions (interest, fine) and two discounts
  valor_bruto                   NUMBER(15,2),
  acrescimo1                    NUMBER(15,2),
  acrescimo2                    NUMBER(15,2),
  desconto1                     NUMBER(15,2),
  desconto2                     NUMBER(15,2)
);
