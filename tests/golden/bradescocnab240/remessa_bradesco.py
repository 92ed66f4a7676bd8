#!/usr/bin/env python3
# The Bradesco CNAB240 remittance expected for fixture batch 4001
# (tests/plugin/remittance/cnab240_variantes_fixture.h): every value worked out by hand from
# Bradesco's CNAB240 record tables (FEBRABAN records with Bradesco's differences) and the
# fixture rows, with its reason. Writes remessa_bradesco.REM and remessa_bradesco.md:
#
#   python3 tests/golden/bradescocnab240/remessa_bradesco.py
#
# Clock: today 15/12/2026 10:30:00; payment date 17/12/2026 (a Thursday).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from worksheet import A, File, Z, blanks, boleto_check_digit, days, zeros  # noqa: E402

f = File(240)
BANK = "237"
CNPJ = "23456789000195"                          # "23.456.789/0001-95", digits only
EMPRESA_30 = "METALuRGICA ARAca COMeRCIO DE "     # first 30, a..z upper-cased, then accents replaced
EMPRESA_40 = "METALURGICA ARACA COMERCIO DE PECAS LTDA"  # accents replaced, first 40, upper-cased
PAGAMENTO = "17122026"

# Cross-checks of the day counts and the boleto's barcode.
assert days("2026-12-10", "2026-12-17") == 7      # D705: DIAS_ATRASO 7, VALOR_MORA 7 x 0.15 = 1.05
assert days("2026-12-14", "2026-12-17") == 3      # D707: DIAS_ATRASO 3, VALOR_MORA 3 x 0.40 = 1.20
assert days("1997-10-07", "2026-12-10") == 10656  # D705's factor: 10656 - 9000 = 1656
# D705 (bank 001, no document value): built from the original due date and VALOR_BRUTO
# 321.05, the check digit recomputed; the stored factor 1650 and digit 7 are not used.
BARCODE_D705 = "001" + "9" + "3" + "1656" + "0000032105" + "0000002345678000000120717"
assert boleto_check_digit(BARCODE_D705) == 3


def conta():
    return [
        Z(53, 57, "03381", "CODIGO_AGENCIA \"3381\", zero-filled"),
        A(58, 58, "2", "DIGITO_AGENCIA \"2\""),
        Z(59, 70, "73921", "NUMERO_CONTA \"73921\", zero-filled"),
        A(71, 71, "6", "DIGITO_CONTA \"6\""),
        blanks(72, 72, "DIGITO_CONTA has one character"),
    ]


def start(lote, numero, letra):
    return [
        Z(1, 3, BANK, "\"237\""),
        Z(4, 7, lote, "Q_Lote.NUMERO_LOTE"),
        Z(8, 8, "3", "record type 3"),
        Z(9, 13, numero, "Numero_Lote_Registro"),
        A(14, 14, letra, "segment " + letra),
    ]


def batch_header(lote, finalidade, modalidade, versao):
    f.record(f"Batch header {lote}: purpose {finalidade}, modality {modalidade}", [
        Z(1, 3, BANK, "\"237\""),
        Z(4, 7, lote, "Q_Lote.NUMERO_LOTE"),
        Z(8, 8, "1", "record type 1"),
        A(9, 9, "C", "credit"),
        Z(10, 11, finalidade, "Q_Lote.FINALIDADE_DOC"),
        Z(12, 13, modalidade, "Q_Lote.MODALIDADE_PAGAMENTO"),
        Z(14, 16, versao, f"version of modality {modalidade}"),
        blanks(17, 17),
        Z(18, 18, "2", "TIPO_INSCRICAO_EMPRESA \"02\" as a number"),
        Z(19, 32, CNPJ, "CNPJ_EMPRESA digits"),
        A(33, 52, "123456789", "CODIGO_CONVENIO_PAGAMENTO \"1234567890123\": first 9, space-filled (no zero fill)"),
        *conta(),
        A(73, 102, EMPRESA_30, "RAZAO_SOCIAL_EMPRESA: first 30, upper-cased, accents replaced"),
        blanks(103, 142, "message"),
        A(143, 172, "ALAMEDA DOUTOR ANToNIO PRUDENT", "ENDERECO \"Alameda Doutor Antônio Prudente de Moraes 1830\": first 30, upper, ô to o"),
        blanks(173, 177),
        blanks(178, 192),
        A(193, 212, "SaO PAULO", "CIDADE \"São Paulo\": upper (ã stays), ã to a"),
        Z(213, 217, "04543", "CEP"),
        Z(218, 220, "011", "COMPLEMENTO_CEP"),
        A(221, 222, "SP", "UF"),
        A(223, 224, "01", "\"01\" for every modality"),
        blanks(225, 240),
    ])


def batch_trailer(lote, registros, centavos):
    f.record(f"Batch trailer {lote}", [
        Z(1, 3, BANK, "\"237\""),
        Z(4, 7, lote, "Q_Lote.NUMERO_LOTE"),
        Z(8, 8, "5", "record type 5"),
        blanks(9, 17),
        Z(18, 23, registros, "header + details + trailer"),
        Z(24, 41, centavos, "sum of VALOR_BRUTO in cents"),
        zeros(42, 59),
        Z(60, 65, "", "\"000000\""),
        blanks(66, 230),
        blanks(231, 240),
    ])


def segment_a(lote, numero, camara, conta_favorecido, nome, ref, centavos, tail, pix_info=""):
    fields = [
        *start(lote, numero, "A"),
        Z(15, 15, "0", "inclusion"),
        Z(16, 17, "00", "instruction"),
        Z(18, 20, camara, "clearing code"),
        *conta_favorecido,
        A(44, 73, nome, "RAZAO_SOCIAL_FAVORECIDO: first 30, upper-cased, accents replaced"),
        A(74, 93, ref, "Seu_Numero: TIPO + SEQUENCIAL_ITEM_PAGAMENTO"),
        Z(94, 101, PAGAMENTO, "payment date"),
        A(102, 104, "BRL", "currency"),
        zeros(105, 119),
        Z(120, 134, centavos, "VALOR_BRUTO in cents"),
        blanks(135, 154),
        Z(155, 162, "", "\"00000000\""),
        zeros(163, 177),
        A(178, 217, pix_info, "INFORMACAO_PIX (PIX) or blanks"),
        *tail,
        blanks(227, 229),
        Z(230, 230, "0", "no notice"),
        blanks(231, 240),
    ]
    f.record(f"Segment A, batch {lote}, record {numero}", fields)


def segment_b(lote, numero, pessoa, documento, endereco, bairro, cidade, cep5, cep3, uf, vencimento, centavos):
    f.record(f"Segment B, batch {lote}, record {numero}", [
        *start(lote, numero, "B"),
        blanks(15, 17),
        Z(18, 18, pessoa, "TIPO_PESSOA_FAVORECIDO"),
        Z(19, 32, documento, "CNPJ_FAVORECIDO digits"),
        A(33, 62, endereco, "ENDERECO_FORNECEDOR: accents replaced, first 30, upper-cased"),
        blanks(63, 67),
        blanks(68, 82),
        A(83, 97, bairro, "BAIRRO_FORNECEDOR: accents replaced, first 15, upper-cased"),
        A(98, 117, cidade, "CIDADE_FORNECEDOR"),
        Z(118, 122, cep5, "CEP as 8 digits, 1-5"),
        A(123, 125, cep3, "CEP as 8 digits, 6-8"),
        A(126, 127, uf, "UF upper-cased"),
        Z(128, 135, vencimento, "DATA_VENCIMENTO_SEM_FORMATO"),
        Z(136, 150, centavos, "VALOR_BRUTO"),
        zeros(151, 165, "ABATIMENTO 0"),
        zeros(166, 180, "deductions 0 (DESCONTO_DIARIO 0)"),
        zeros(181, 195, "VALOR_MORA 0 (not late)"),
        zeros(196, 210, "fine"),
        blanks(211, 225),
        Z(226, 226, "0", "\"0\""),
        blanks(227, 240, "Bradesco: 14 blanks"),
    ])


# --- Line 1: file header --------------------------------------------------------------------
f.record("File header", [
    Z(1, 3, BANK, "\"237\""),
    Z(4, 7, "0000", "lot 0000"),
    Z(8, 8, "0", "record type 0"),
    blanks(9, 17),
    Z(18, 18, "2", "TIPO_INSCRICAO_EMPRESA \"02\" as a number"),
    Z(19, 32, CNPJ, "CNPJ_EMPRESA digits"),
    A(33, 52, "1234567890123", "CODIGO_CONVENIO_PAGAMENTO whole, space-filled"),
    *conta(),
    A(73, 102, EMPRESA_30, "RAZAO_SOCIAL_EMPRESA"),
    A(103, 132, "BANCO BRADESCO", "fixed, whatever the bank row holds"),
    blanks(133, 142),
    Z(143, 143, "1", "remittance"),
    Z(144, 151, "15122026", "today"),
    Z(152, 157, "103000", "now"),
    Z(158, 163, "77", "Q_Pagamento.NUMERO_PAGAMENTO 77"),
    Z(164, 166, "089", "fixed \"089\" (the bank row says 84)"),
    Z(167, 171, "01600", "fixed \"01600\" (the bank row says 6250)"),
    A(172, 191, "PIX", "REMESSA_PIX 1"),
    blanks(192, 211),
    blanks(212, 240),
])

# --- Batch 1: purpose 20, modality 31 (boleto D705) ------------------------------------------
batch_header("0001", "20", "31", "040")
GRAFICA_30 = "GRaFICA MüLLER & FILHOS LTDA"  # first 30, upper a..z (á, ü stay), á to a; ü has no replacement
f.record("Segment J, batch 1, record 1 (D705)", [
    *start("0001", "00001", "J"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    Z(18, 61, BARCODE_D705, "barcode rebuilt (no document value)"),
    A(62, 91, GRAFICA_30, "RAZAO_SOCIAL_FAVORECIDO"),
    Z(92, 99, "10122026", "DATA_VENCIMENTO_ORIGINAL"),
    Z(100, 114, "32000", "321.05 - additions 1.05 + deductions 0"),
    zeros(115, 129, "deductions: no abatement; discount date 16/12 and due date 10/12 before the payment"),
    Z(130, 144, "105", "additions: VALOR_MORA 7 x 0.15 = 1.05"),
    Z(145, 152, PAGAMENTO, "payment date"),
    Z(153, 167, "32105", "VALOR_BRUTO 321.05"),
    zeros(168, 182),
    A(183, 202, "D705", "Seu_Numero"),
    blanks(203, 222),
    Z(223, 224, "09", "CODIGO_INDICE 9"),
    blanks(225, 230),
    blanks(231, 240),
])
f.record("Segment J-52, batch 1, record 2 (D705)", [
    *start("0001", "00002", "J"),
    blanks(15, 15),
    Z(16, 17, "00", "\"00\""),
    Z(18, 19, "52", "record 52"),
    Z(20, 20, "2", "TIPO_PESSOA_PAGADOR J"),
    Z(21, 35, CNPJ, "CNPJ_CPF_PAGADOR digits, zero-filled to 15"),
    A(36, 75, EMPRESA_40, "RAZAO_SOCIAL_PAGADOR"),
    Z(76, 76, "2", "TIPO_PESSOA_FAVORECIDO J"),
    Z(77, 91, "56781234000178", "CNPJ_FAVORECIDO"),
    A(92, 131, "GRAFICA MüLLER & FILHOS LTDA", "accents replaced (á; ü stays), upper-cased"),
    Z(132, 132, "1", "TIPO_PESSOA_SACADOR F"),
    Z(133, 147, "71240639813", "CNPJ_CPF_SACADOR digits"),
    A(148, 187, "LUIZA MüLLER BECKER", "\"Luíza Müller Becker\": í to i, upper-cased"),
    blanks(188, 240),
])
batch_trailer("0001", "4", "32105")

# --- Batch 2: purpose 20, modality 41 (TEDs D701 and D702) -----------------------------------
batch_header("0002", "20", "41", "045")
segment_a("0002", "00001", "018", [
    Z(21, 23, "341", "CODIGO_BANCO_FORNECEDOR"),
    Z(24, 28, "4410", "agency"),
    A(29, 29, "2", "agency digit"),
    Z(30, 41, "28901", "account"),
    A(42, 42, "5", "account digit"),
    blanks(43, 43, "one-character digit"),
], "DISTRIBUIDORA PARANa DE ALIMEN", "D701", "250000", [
    blanks(218, 219, "not modality 03"),
    Z(220, 224, "20", "modality 41: FINALIDADE_DOC zero-filled to 5"),
    A(225, 226, "PP", "TIPO_CONTA \"12\""),
])
segment_b("0002", "00002", "2", "45678123000114", "AVENIDA SETE DE SETEMBRO 2450", "CENTRO", "CURITIBA", "80060",
          "070", "PR", PAGAMENTO, "250000")
segment_a("0002", "00003", "000", [
    Z(21, 23, "237", "CODIGO_BANCO_FORNECEDOR"),
    Z(24, 28, "312", "agency"),
    A(29, 29, "7", "agency digit"),
    Z(30, 41, "45678", "account"),
    A(42, 42, "1", "digit \"1X\", first"),
    A(43, 43, "X", "digit \"1X\", second"),
], "JOSe ANToNIO SaO TOMe", "D702", "73015", [
    blanks(218, 219, "not modality 03"),
    Z(220, 224, "20", "FINALIDADE_DOC"),
    A(225, 226, "CC", "TIPO_CONTA \"01\""),
])
segment_b("0002", "00004", "1", "38142576007", "RUA CONCEICAO 77", "VILA NOVA CONCE", "SAO PAULO", "04543", "011",
          "SP", PAGAMENTO, "73015")
batch_trailer("0002", "6", "323015")

# --- Batch 3: purpose 20, modality 45 (PIX D703) -------------------------------------------------
PIX_D703 = "56781234000178" + "00360305" + "CC"  # favoured document, payee bank's ISPB, account kind
PIX_D704 = "67812345000110" + "00360305" + "PP"
PIX_BLANKS = [blanks(218, 219), blanks(220, 224), blanks(225, 226)]
batch_header("0003", "20", "45", "045")
segment_a("0003", "00001", "009", [blanks(21, 43, "PIX: no account")], GRAFICA_30, "D703", "41590", PIX_BLANKS,
          PIX_D703)
f.record("Segment B (PIX), batch 3, record 2 (D703)", [
    *start("0003", "00002", "B"),
    A(15, 17, "3", "TIPO_CHAVE"),
    Z(18, 18, "2", "J"),
    Z(19, 32, "56781234000178", "CNPJ_FAVORECIDO"),
    A(33, 62, "RUA XV DE NOVEMBRO 1200", "ENDERECO_FORNECEDOR (modality 45)"),
    A(63, 127, PIX_D703, "INFORMACAO_PIX"),
    A(128, 226, "financeiro@graficamuller.com.br", "CHAVE_PIX"),
    blanks(227, 240),
])
f.record("Segment J (PIX), batch 3, record 3 (D703)", [
    *start("0003", "00003", "J"),
    Z(15, 15, "0", ""), Z(16, 17, "00", ""),
    zeros(18, 61, "44 zeros"),
    A(62, 91, GRAFICA_30, "RAZAO_SOCIAL_FAVORECIDO"),
    Z(92, 99, PAGAMENTO, "DATA_VENCIMENTO_ORIGINAL 17/12"),
    Z(100, 114, "41590", "415.90, no additions or deductions"),
    zeros(115, 129), zeros(130, 144),
    Z(145, 152, PAGAMENTO, ""),
    Z(153, 167, "41590", "VALOR_BRUTO"),
    zeros(168, 182),
    A(183, 202, "D703", "Seu_Numero"),
    blanks(203, 222),
    zeros(223, 224, "CODIGO_INDICE null"),
    blanks(225, 230), blanks(231, 240),
])
f.record("Segment J-52 (PIX), batch 3, record 4 (D703)", [
    *start("0003", "00004", "J"),
    blanks(15, 15),
    Z(16, 17, "01", "PIX"),
    Z(18, 19, "52", ""),
    Z(20, 20, "2", "payer J"),
    Z(21, 35, CNPJ, "payer"),
    A(36, 75, EMPRESA_40, "payer's name"),
    Z(76, 76, "2", "favoured J"),
    Z(77, 91, "56781234000178", ""),
    A(92, 131, "GRAFICA MüLLER & FILHOS LTDA", ""),
    blanks(132, 240, "modality 45: 109 blanks"),
])
batch_trailer("0003", "6", "41590")

# --- Batch 4: purpose 20, modality 47 (PIX by QR code D704) ----------------------------------------
QRCODE = "QR.FERRAGENS3IRMAOS/0000088"
batch_header("0004", "20", "47", "045")
segment_a("0004", "00001", "009", [blanks(21, 43, "PIX")], "FERRAGENS TReS IRMaOS LTDA", "D704", "8800", PIX_BLANKS,
          PIX_D704)
f.record("Segment B (PIX QR code), batch 4, record 2 (D704)", [
    *start("0004", "00002", "B"),
    A(15, 17, "2", "TIPO_CHAVE"),
    Z(18, 18, "2", "J"),
    Z(19, 32, "67812345000110", ""),
    A(33, 62, QRCODE, "PIX_QRCODE (modality 47)"),
    A(63, 127, PIX_D704, "INFORMACAO_PIX"),
    A(128, 226, "67812345000110", "CHAVE_PIX"),
    blanks(227, 240),
])
f.record("Segment J (PIX), batch 4, record 3 (D704)", [
    *start("0004", "00003", "J"),
    Z(15, 15, "0", ""), Z(16, 17, "00", ""),
    zeros(18, 61, "44 zeros"),
    A(62, 91, "FERRAGENS TReS IRMaOS LTDA", ""),
    Z(92, 99, PAGAMENTO, ""),
    Z(100, 114, "8800", ""),
    zeros(115, 129), zeros(130, 144),
    Z(145, 152, PAGAMENTO, ""),
    Z(153, 167, "8800", ""),
    zeros(168, 182),
    A(183, 202, "D704", ""),
    blanks(203, 222),
    zeros(223, 224),
    blanks(225, 230), blanks(231, 240),
])
f.record("Segment J-52 (PIX QR code), batch 4, record 4 (D704)", [
    *start("0004", "00004", "J"),
    blanks(15, 15),
    Z(16, 17, "01", ""),
    Z(18, 19, "52", ""),
    Z(20, 20, "2", ""),
    Z(21, 35, CNPJ, ""),
    A(36, 75, EMPRESA_40, ""),
    Z(76, 76, "2", ""),
    Z(77, 91, "67812345000110", ""),
    A(92, 131, "FERRAGENS TRES IRMAOS LTDA", "accents replaced first, then upper-cased"),
    A(132, 210, QRCODE, "PIX_QRCODE"),
    A(211, 240, "67812345000110", "CHAVE_PIX"),
])
batch_trailer("0004", "6", "8800")

# --- Batch 5: purpose 22, modality 11 (FGTS D706) ----------------------------------------------
batch_header("0005", "22", "11", "012")
f.record("Segment O, batch 5, record 1 (D706)", [
    *start("0005", "00001", "O"),
    Z(15, 15, "0", ""), Z(16, 17, "00", ""),
    A(18, 61, "85640000023456701792026121800123456700000001", "CODIGO_BARRA_BOLETO"),
    A(62, 91, "CAIXA ECONoMICA FEDERAL - FGTS", "upper-cased (ô stays), ô to o"),
    Z(92, 99, "18122026", "DATA_VENCIMENTO_BOLETO"),
    Z(100, 107, PAGAMENTO, "DATA_PAGAMENTO_BOLETO"),
    Z(108, 122, "234567", "VALOR_BRUTO"),
    A(123, 142, "D706", ""),
    A(143, 162, "GRF0000123456789", "NOSSO_NUMERO"),
    blanks(163, 230), blanks(231, 240),
])
f.record("Segment W (Bradesco), batch 5, record 2 (D706)", [
    *start("0005", "00002", "W"),
    Z(15, 15, "1", ""), Z(16, 16, "1", ""),
    blanks(17, 96), blanks(97, 176),
    Z(177, 178, "01", "FGTS"),
    A(179, 184, "0115", "CODIGO_RECEITA_TRIBUTO, space-filled"),
    A(185, 186, "1", "TIPO_CONTRIBUINTE, space-filled"),
    A(187, 200, CNPJ, "ID_CONTRIBUINTE letters and digits only"),
    A(201, 216, "1234567890", "ID_FGTS"),
    Z(217, 225, "1234567", "seal"),
    Z(226, 227, "5", "seal digit"),
    blanks(228, 228), blanks(229, 230), blanks(231, 240),
])
batch_trailer("0005", "4", "234567")


def segment_n_start(lote, ref, centavos):
    return [
        *start(lote, "00001", "N"),
        Z(15, 15, "0", ""), Z(16, 17, "00", ""),
        A(18, 37, ref, "Seu_Numero"),
        blanks(38, 57),
        A(58, 87, EMPRESA_30, "NOME_CONTRIBUINTE: first 30, upper-cased, accents replaced"),
        Z(88, 95, PAGAMENTO, ""),
        Z(96, 110, centavos, "VALOR_BRUTO"),
    ]


# --- Batch 6: purpose 22, modality 21 (DARJ D707) -----------------------------------------------
batch_header("0006", "22", "21", "012")
f.record("Segment N (DARJ), batch 6, record 1 (D707)", [
    *segment_n_start("0006", "D707", "98000"),
    A(111, 116, "0313", "CODIGO_RECEITA_TRIBUTO, space-filled"),
    Z(117, 118, "2", "TIPO_CONTRIBUINTE"),
    Z(119, 132, CNPJ, "ID_CONTRIBUINTE digits"),
    Z(133, 140, "86123456", "INSCRICAO_ESTADUAL \"86.123.45-6\" digits"),
    Z(141, 156, "20260042", "NUMERO_TITULO \"DARJ 2026/0042\" digits"),
    Z(157, 171, "98000", "VALOR_BRUTO"),
    zeros(172, 186, "monetary correction"),
    Z(187, 201, "120", "VALOR_MORA 3 x 0.40"),
    Z(202, 216, "200", "MULTA 2.00"),
    Z(217, 224, "14122026", "DATA_VENCIMENTO_SEM_FORMATO"),
    Z(225, 230, "112026", "EXERCICIO"),
    blanks(231, 240),
])
batch_trailer("0006", "3", "98000")

# --- Batch 7: purpose 22, modality 22 (GARE-SP D708) --------------------------------------------
batch_header("0007", "22", "22", "012")
f.record("Segment N (GARE-SP), batch 7, record 1 (D708)", [
    *segment_n_start("0007", "D708", "420000"),
    A(111, 116, "0462", "CODIGO_RECEITA_TRIBUTO, space-filled"),
    Z(117, 118, "2", ""),
    Z(119, 132, CNPJ, ""),
    Z(133, 134, "22", "batch modality"),
    Z(135, 142, PAGAMENTO, "DATA_VENCIMENTO_SEM_FORMATO 17/12"),
    Z(143, 154, "110042490114", "INSCRICAO_ESTADUAL digits"),
    Z(155, 167, "12345", "CODIGO_DIVIDA_ATIVA \"1234-5\" digits"),
    Z(168, 173, "112026", "EXERCICIO"),
    Z(174, 186, "712", "NUMERO_PARCELA_NOTIFICACAO \"7/12\" digits"),
    Z(187, 201, "420000", "VALOR_BRUTO"),
    Z(202, 215, "1050", "(VALOR_MORA 0 + VALOR_OUTRAS_ENTIDADES 10.50) x 100, 14 digits"),
    zeros(216, 229, "MULTA 0, 14 digits"),
    blanks(230, 230),
    blanks(231, 240),
])
batch_trailer("0007", "3", "420000")

# --- File trailer ---------------------------------------------------------------------------
assert len(f.lines) == 33
f.record("File trailer", [
    Z(1, 3, BANK, ""), Z(4, 7, "9999", ""), Z(8, 8, "9", ""), blanks(9, 17),
    Z(18, 23, "7", "7 batches"),
    Z(24, 29, "34", "34 records, this one included"),
    Z(30, 35, "", "\"000000\""),
    blanks(36, 240),
])

f.write(os.path.join(HERE, "remessa_bradesco.REM"), os.path.join(HERE, "remessa_bradesco.md"),
        "Bradesco CNAB240 remittance: worksheet of `remessa_bradesco.REM`")
