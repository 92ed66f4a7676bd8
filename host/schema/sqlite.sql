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
  calculo_mora            VARCHAR(1),
  calculo_multa           VARCHAR(1),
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

CREATE TABLE IF NOT EXISTS kelto_fis.empresa (
  codigo_empresa NUMBER PRIMARY KEY,
  razao_social   VARCHAR(60) NOT NULL,
  cgc            VARCHAR(18),
  inscricao      VARCHAR(20),
  endereco       VARCHAR(60),
  numero         VARCHAR(10),
  bairro         VARCHAR(40),
  cidade         VARCHAR(40),
  uf             VARCHAR(2),
  cep            VARCHAR(9),
  logotipo       BLOB
);

CREATE TABLE IF NOT EXISTS kelto_fis.filial (
  codigo_empresa NUMBER NOT NULL,
  codigo_filial  NUMBER NOT NULL,
  razao_social   VARCHAR(60),
  PRIMARY KEY (codigo_empresa, codigo_filial)
);

-- kelto_fin: finance --------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS kelto_fin.banco (
  codigo_banco NUMBER PRIMARY KEY,
  nome         VARCHAR(60)
);

CREATE TABLE IF NOT EXISTS kelto_fin.agencia (
  sequencial_agencia NUMBER PRIMARY KEY,
  codigo_banco       NUMBER NOT NULL,
  codigo_agencia     VARCHAR(10) NOT NULL,
  digito             VARCHAR(2),
  nome               VARCHAR(60)
);

CREATE TABLE IF NOT EXISTS kelto_fin.conta_corrente (
  sequencial_conta_corrente NUMBER PRIMARY KEY,
  sequencial_agencia        NUMBER NOT NULL,
  codigo_empresa            NUMBER NOT NULL,
  numero_conta              VARCHAR(20) NOT NULL,
  digito                    VARCHAR(2)
);

-- Electronic-payment parameters per company bank account.
CREATE TABLE IF NOT EXISTS kelto_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente  NUMBER PRIMARY KEY,
  diretorio_remessa          VARCHAR(255),
  diretorio_retorno          VARCHAR(255),
  codigo_convenio            VARCHAR(20),
  sequencial_paga_eletronico NUMBER NOT NULL DEFAULT 0
);

-- Payment batches.
CREATE TABLE IF NOT EXISTS kelto_fin.pagamento_eletronico (
  sequencial_pagamento      NUMBER PRIMARY KEY,
  codigo_empresa            NUMBER,
  sequencial_conta_corrente NUMBER,
  data_pagamento            DATE,
  situacao                  VARCHAR(1),
  nome_arquivo              VARCHAR(255),
  remessa_pix               VARCHAR(1)
);

CREATE TABLE IF NOT EXISTS kelto_fin.titulo_pagar (
  sequencial_titulo_pagar NUMBER PRIMARY KEY,
  codigo_empresa          NUMBER,
  codigo_fornecedor       NUMBER,
  data_baixa              DATE
);

CREATE TABLE IF NOT EXISTS kelto_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade NUMBER PRIMARY KEY,
  sequencial_titulo_pagar    NUMBER,
  modalidade_pagamento       VARCHAR(2),
  finalidade_doc             VARCHAR(5),
  codigo_rastreamento        VARCHAR(50)
);

-- The payable items of a batch; RETORNO 'O' once the host has confirmed a return.
CREATE TABLE IF NOT EXISTS kelto_fin.item_pagamento_eletronico (
  sequencial_item_pagamento  NUMBER PRIMARY KEY,
  sequencial_pagamento       NUMBER NOT NULL,
  sequencial_titulo_pagar    NUMBER NOT NULL,
  id_titulo_pagar_modalidade NUMBER,
  retorno                    VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS kelto_fin.item_pagamento_eletronico_lote
  ON item_pagamento_eletronico (sequencial_pagamento);

-- The transfer items of a batch.
CREATE TABLE IF NOT EXISTS kelto_fin.item_pagamento_transferencia (
  id_item_pagamento_transf NUMBER PRIMARY KEY,
  sequencial_pagamento     NUMBER NOT NULL,
  retorno                  VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS kelto_fin.item_pagamento_transferencia_lote
  ON item_pagamento_transferencia (sequencial_pagamento);

-- Inconsistencies of the current remittance run.
CREATE TABLE IF NOT EXISTS kelto_fin.log_remessa_pagfor (
  sequencial_titulo_pagar NUMBER,
  codigo_fornecedor       NUMBER,
  observacao              VARCHAR(4000)
);

-- The banks' occurrence codes.
CREATE TABLE IF NOT EXISTS kelto_fin.ocorrencia_retorno (
  codigo_banco    NUMBER NOT NULL,
  digito_bancario VARCHAR(10) NOT NULL,
  descricao       VARCHAR(200),
  nivel           VARCHAR(1)
);

-- kelto_mat: suppliers ------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS kelto_mat.fornecedor (
  codigo_fornecedor NUMBER PRIMARY KEY,
  razao_social      VARCHAR(60) NOT NULL,
  tipo_pessoa       VARCHAR(1),
  cgc               VARCHAR(18),
  endereco          VARCHAR(60),
  numero            VARCHAR(10),
  bairro            VARCHAR(40),
  cidade            VARCHAR(40),
  uf                VARCHAR(2),
  cep               VARCHAR(9)
);
