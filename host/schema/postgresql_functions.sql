-- The host's database functions and procedures on the server, and the role the library's
-- sessions take. A procedure is a function returning void; KELTO.PKG_KELTO.GET_EMPRESA is
-- kelto.pkg_kelto__get_empresa. Session state lives in session settings ("kelto.*") and
-- temporary tables, so two clerks on one server never see each other's.
-- Run after the tables exist; every statement may run again.

CREATE OR REPLACE FUNCTION kelto.pkg_kelto__get_empresa() RETURNS NUMERIC
  LANGUAGE sql STABLE
  AS $$ SELECT NULLIF(current_setting('kelto.empresa', true), '')::NUMERIC $$;

CREATE OR REPLACE FUNCTION kelto.pkg_kelto__set_empresa(empresa NUMERIC) RETURNS VOID
  LANGUAGE sql
  AS $$ SELECT set_config('kelto.empresa', empresa::TEXT, false); $$;

CREATE OR REPLACE FUNCTION kelto.set_nls_parameters() RETURNS VOID
  LANGUAGE sql
  AS $$ SELECT $$;

-- The host keeps its user-facing texts with the messages themselves: the translation of a
-- database error is its own text.
CREATE OR REPLACE FUNCTION kelto.pkg_erro__mensagem_erro(mensagem TEXT) RETURNS TEXT
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT mensagem $$;

-- The login user's code: SET ROLE leaves session_user as the clerk who logged in.
CREATE OR REPLACE FUNCTION kelto.pkg_kelto__get_codigo_usuario() RETURNS NUMERIC
  LANGUAGE sql STABLE
  AS $$ SELECT codigo_usuario FROM kelto.usuario WHERE nome_usuario = upper(session_user::TEXT) $$;

-- The accounting inconsistencies of the session wait in its temporary table until they are
-- recorded or forgotten (plpgsql: the table exists only in the sessions that use it).
CREATE OR REPLACE FUNCTION kelto_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS VOID
  LANGUAGE plpgsql
  AS $$
BEGIN
  INSERT INTO kelto_fis.inconsistencia_contabilizacao (codigo_empresa, origem, documento, mensagem)
    SELECT kelto.pkg_kelto__get_empresa(), origem, documento, mensagem
      FROM pg_temp.inconsistencia_pendente ORDER BY ordem;
END
$$;

CREATE OR REPLACE FUNCTION kelto_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS VOID
  LANGUAGE plpgsql
  AS $$
BEGIN
  DELETE FROM pg_temp.inconsistencia_pendente;
END
$$;

-- The demo host keeps no per-user company permissions: every company is permitted.
CREATE OR REPLACE FUNCTION kelto.permissao_empresa(empresa NUMERIC) RETURNS NUMERIC
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT 1::NUMERIC $$;

-- 1 unless kelto_fin.instrucao_cobranca_bloqueio bars the login user from the instruction.
CREATE OR REPLACE FUNCTION kelto_fin.pkg_instrucao_cobranca__permissao_usuario(codigo NUMERIC) RETURNS NUMERIC
  LANGUAGE sql STABLE
  AS $$
SELECT CASE WHEN EXISTS (SELECT 1 FROM kelto_fin.instrucao_cobranca_bloqueio
                          WHERE codigo_instrucao_cobranca = codigo
                            AND nome_usuario = upper(session_user::TEXT))
            THEN 0 ELSE 1 END::NUMERIC
$$;

-- The title's value less its abatement; null for a title that does not exist.
CREATE OR REPLACE FUNCTION kelto_fin.pkg_titulo_receber__valor_aberto(chave NUMERIC) RETURNS NUMERIC
  LANGUAGE sql STABLE
  AS $$ SELECT valor - COALESCE(abatimento, 0) FROM kelto_fin.titulo_receber WHERE sequencial_titulo_receber = chave $$;

CREATE OR REPLACE FUNCTION kelto_fin.descricao_titulo_receber(chave NUMERIC) RETURNS TEXT
  LANGUAGE sql STABLE
  AS $$ SELECT descricao::TEXT FROM kelto_fin.titulo_receber WHERE sequencial_titulo_receber = chave $$;

-- For the cheque receipts and copies: a payable's supplier name, or its number when it has no
-- supplier; and the numbers of the payables a bank movement pays, joined by ", " in the
-- order they were paid.
CREATE OR REPLACE FUNCTION kelto_fin.descricao_titulo(chave NUMERIC) RETURNS TEXT
  LANGUAGE sql STABLE
  AS $$ SELECT COALESCE(f.razao_social, t.numero_titulo)::TEXT FROM kelto_fin.titulo_pagar t
        LEFT JOIN kelto_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
        WHERE t.sequencial_titulo_pagar = chave $$;

CREATE OR REPLACE FUNCTION kelto_fin.f_titulos_pagos_cheque(movimento NUMERIC) RETURNS TEXT
  LANGUAGE sql STABLE
  AS $$ SELECT COALESCE(string_agg(TRIM(t.numero_titulo), ', ' ORDER BY p.sequencial_pagamento_titulo), '')
        FROM kelto_fin.pagamento_titulo p
        JOIN kelto_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
        WHERE p.sequencial_movimento_bancario = movimento $$;

-- The role of the library's sessions: no login of its own; granted to the user who creates
-- the schema, and to any clerk's login by the administrator (GRANT kelto_user TO clerk).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kelto_user') THEN
    CREATE ROLE kelto_user NOLOGIN;
  END IF;
END
$$;
GRANT kelto_user TO CURRENT_USER;
GRANT USAGE ON SCHEMA kelto, kelto_fin, kelto_fis, kelto_mat, kelto_ven, kelto_rh, kelto_ger, kelto_coop TO kelto_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA kelto, kelto_fin, kelto_fis, kelto_mat, kelto_ven, kelto_rh, kelto_ger, kelto_coop TO kelto_user;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA kelto, kelto_fin, kelto_fis, kelto_mat, kelto_ven, kelto_rh, kelto_ger, kelto_coop TO kelto_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA kelto, kelto_fin, kelto_fis, kelto_mat, kelto_ven, kelto_rh, kelto_ger, kelto_coop TO kelto_user;
