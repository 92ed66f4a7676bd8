#!/usr/bin/env python3
# Writes remessa_basica.REM, the CNAB240 remittance expected for the fixture batch of
# tests/plugin/remittance/cnab240_fixture.h, and the record tables of remessa_basica.md.
#
# Every field value below was worked out by hand from the bank's CNAB240 record tables and
# the fixture rows, with its reason beside it. This script only fills each value to its
# width (zeros on the left or blanks on the right), places it, checks that the fields of
# each record cover columns 1 to 240 exactly once, and cross-checks the few values that come
# out of a calculation (barcode check digits, due-date factors, day counts). It shares
# nothing with the program it tests. Run it from anywhere:
#
#   python3 tests/golden/cnab240/remessa_basica.py
#
# The file is Windows-1252, every record 240 characters followed by CR LF.
import datetime
import os

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 240
BEGIN_MARK = "<!-- records: written by remessa_basica.py, do not edit below -->"

# --- Cross-checks of the calculated values ---------------------------------------------------


def boleto_check_digit(code):
    """General check digit of a 44-digit boleto barcode: position 5 skipped, the other 43
    digits weighted 2..9 from the right; r = sum mod 11; r of 0, 1 or 10 gives 1, else
    11 - r. Returns (sum, r, digit)."""
    assert len(code) == 44 and code.isdigit(), code
    total, weight = 0, 2
    for i in range(43, -1, -1):
        if i == 4:
            continue
        total += int(code[i]) * weight
        weight = 2 if weight == 9 else weight + 1
    r = total % 11
    return total, r, 1 if r in (0, 1, 10) else 11 - r


def collection_check_digit(code):
    """Check digit (position 4) of a 44-digit collection barcode whose third digit is 6:
    modulo 10, weights 2, 1, 2, ... from the right, the digits of each product added."""
    total, weight = 0, 2
    for i in range(43, -1, -1):
        if i == 3:
            continue
        product = int(code[i]) * weight
        total += product // 10 + product % 10
        weight = 1 if weight == 2 else 2
    return (10 - total % 10) % 10


def days(a, b):
    return (datetime.date.fromisoformat(b) - datetime.date.fromisoformat(a)).days


def due_factor(due):
    """Days from 07/10/1997, restarting at 1000 once 9999 is passed (22/02/2025 is 1000)."""
    n = days("1997-10-07", due)
    return n if n < 10000 else n - 9000


assert due_factor("2025-02-22") == 1000 and due_factor("2025-02-21") == 9999
# Boleto D603 (bank 341, VALOR_DOCUMENTO 1000.00): the registered fields, digit included.
BARCODE_D603 = "341" + "9" + "1" + "1666" + "0000100000" + "1091234567830057123456000"
assert due_factor("2026-12-20") == 1666
assert boleto_check_digit(BARCODE_D603) == (703, 10, 1)
# Boleto D604 (bank 001, VALOR_DOCUMENTO 0): rebuilt from DATA_VENCIMENTO_ORIGINAL and
# VALOR_BRUTO; the check digit recomputed (the registered digit "7" and factor 1650 unused).
BARCODE_D604 = "001" + "9" + "3" + "1656" + "0000032105" + "0000002345678000000120717"
assert days("1997-10-07", "2026-12-10") == 10656 and due_factor("2026-12-10") == 1656
assert boleto_check_digit(BARCODE_D604) == (525, 8, 3)
# FGTS bill D605: CODIGO_BARRA_BOLETO as stored; its own check digit is 4.
BARCODE_D605 = "856" + "4" + "00000234567" + "0179" + "2026121800123456700000001"
assert len(BARCODE_D605) == 44 and collection_check_digit(BARCODE_D605) == 4
# Days between dates used below (payment 17/12/2026, today 15/12/2026).
assert days("2026-12-14", "2026-12-17") == 3   # D601 and D606: DIAS_ATRASO 3
assert days("2026-12-10", "2026-12-17") == 7   # D604: DIAS_ATRASO 7
assert days("2026-12-16", "2026-12-17") == 1   # D608: DIAS_ATRASO 1
assert days("2026-12-15", "2026-12-20") == 5   # D603: daily discount, today to the due date
assert days("2026-12-15", "2026-12-17") == 2   # D602: daily discount, today to the due date
assert datetime.date(2026, 12, 17).isoweekday() == 4  # a Thursday: no weekend shift of due dates
# DARF Simples: 1250.00 / 200000.00 x 10000 is 62.5 exactly; to the even neighbour, 62.
assert 1250.00 / 200000.00 * 10000 == 62.5 and round(62.5) == 62

# --- Records -------------------------------------------------------------------------------------

NUM, ALPHA = "9", "X"
lines = []      # the file's lines
worksheet = []  # (heading, fields) per line


def Z(first, last, value, why):
    """A numeric field: `value` (digits) zero-filled on the left."""
    return (first, last, NUM, value, why)


def A(first, last, value, why):
    """An alphanumeric field: `value` space-filled on the right."""
    return (first, last, ALPHA, value, why)


def blanks(first, last, why="blanks"):
    return (first, last, ALPHA, "", why)


def record(heading, fields):
    text, expected_first = "", 1
    for first, last, kind, value, why in fields:
        width = last - first + 1
        assert first == expected_first, (heading, first, "expected", expected_first)
        assert len(value) <= width, (heading, first, value)
        if kind == NUM:
            assert value == "" or value.isdigit(), (heading, first, value)
            text += value.rjust(width, "0")
        else:
            text += value.ljust(width, " ")
        expected_first = last + 1
    assert expected_first == WIDTH + 1 and len(text) == WIDTH, (heading, expected_first, len(text))
    lines.append(text)
    worksheet.append((heading, fields))


BANK = "104"
CNPJ_EMPRESA = "23456789000195"              # "23.456.789/0001-95", digits only
EMPRESA_30 = "METALuRGICA ARAca COMeRCIO DE "  # first 30, a..z upper-cased, then accents replaced
EMPRESA_40 = "METALURGICA ARACA COMERCIO DE PECAS LTDA"  # accents replaced, first 40, upper-cased
PAGAMENTO = "17122026"                       # Q_Pagamento.DATA_PAGAMENTO, DDMMYYYY


def start(lote, numero, letra):
    """Positions 1-14 of a detail record."""
    return [
        Z(1, 3, BANK, "bank: CODIGO_BANCO of the paying account"),
        Z(4, 7, lote, f"Q_Lote.NUMERO_LOTE {int(lote)}"),
        Z(8, 8, "3", "record type 3"),
        Z(9, 13, numero, f"Numero_Lote_Registro {int(numero)}"),
        A(14, 14, letra, f"segment {letra}"),
    ]


def conta_pagadora():
    """Positions 53-72 of the file and batch headers."""
    return [
        Z(53, 57, "0987", "CODIGO_AGENCIA \"0987\", first 5, zero-filled"),
        A(58, 58, "6", "DIGITO_AGENCIA \"6\", first 1"),
        Z(59, 70, "98765", "NUMERO_CONTA \"98765\", first 12, zero-filled"),
        A(71, 71, "3", "DIGITO_CONTA \"3\": first character"),
        A(72, 72, "", "DIGITO_CONTA has no second character: blank"),
    ]


def batch_header(lote, finalidade, modalidade, versao, forma, why):
    record(f"Batch header (record type 1), batch {lote}: {why}", [
        Z(1, 3, BANK, "bank"),
        Z(4, 7, lote, f"Q_Lote.NUMERO_LOTE {int(lote)}"),
        Z(8, 8, "1", "record type 1"),
        A(9, 9, "C", "credit operation"),
        Z(10, 11, finalidade, f"Q_Lote.FINALIDADE_DOC \"{finalidade}\", zero-filled (service type)"),
        Z(12, 13, modalidade, f"Q_Lote.MODALIDADE_PAGAMENTO \"{modalidade}\" (entry form)"),
        Z(14, 16, versao, f"batch layout version for modality {modalidade}"),
        blanks(17, 17),
        Z(18, 18, "2", "TIPO_INSCRICAO_EMPRESA \"02\" read as a number"),
        Z(19, 32, CNPJ_EMPRESA, "CNPJ_EMPRESA, digits only, first 14"),
        A(33, 52, "000123456",
          "CODIGO_CONVENIO_PAGAMENTO \"123456\": first 9, zero-filled to 9, then space-filled to 20"),
        *conta_pagadora(),
        A(73, 102, EMPRESA_30, "RAZAO_SOCIAL_EMPRESA: first 30, upper-cased, then accents replaced"),
        blanks(103, 142, "blanks (message)"),
        A(143, 172, "ALAMEDA DOUTOR ANToNIO PRUDENT",
          "ENDERECO \"Alameda Doutor Antônio Prudente de Moraes 1830\": first 30, upper-cased "
          "(ô stays), then ô becomes o"),
        blanks(173, 177, "blanks (number)"),
        blanks(178, 192, "blanks (complement)"),
        A(193, 212, "SaO PAULO", "CIDADE \"São Paulo\": first 20, upper-cased (ã stays), then ã becomes a"),
        Z(213, 217, "04543", "CEP: first five characters of \"04543-011\" without \"-\""),
        Z(218, 220, "011", "COMPLEMENTO_CEP: characters 6-9 of \"04543-011\" (\"-011\") without \"-\""),
        A(221, 222, "SP", "UF \"SP\""),
        A(223, 224, forma, f"modality {modalidade}: " + ("\"01\"" if forma else "blanks")),
        blanks(225, 240),
    ])


def batch_trailer(lote, registros, centavos, why):
    record(f"Batch trailer (record type 5), batch {lote}", [
        Z(1, 3, BANK, "bank"),
        Z(4, 7, lote, f"Q_Lote.NUMERO_LOTE {int(lote)}"),
        Z(8, 8, "5", "record type 5"),
        blanks(9, 17),
        Z(18, 23, registros, f"Qtde_Registros_Lote: {why}"),
        Z(24, 41, centavos, "Valor_Lote x 100 (the batch's VALOR_BRUTO in cents)"),
        Z(42, 59, "", "18 zeros"),
        Z(60, 65, "", "\"000000\""),
        blanks(66, 230),
        blanks(231, 240),
    ])


def segment_a_end():
    return [
        blanks(227, 229),
        Z(230, 230, "0", "no notice to the payee"),
        blanks(231, 240),
    ]


def segment_a_middle(seu, valor, why_valor):
    return [
        A(74, 93, seu, f"Seu_Numero: \"{seu}\" (TIPO and SEQUENCIAL_ITEM_PAGAMENTO), space-filled to 20"),
        Z(94, 101, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO 17/12/2026, DDMMYYYY"),
        A(102, 104, "BRL", "\"BRL\""),
        Z(105, 119, "", "15 zeros (currency quantity)"),
        Z(120, 134, valor, why_valor),
        blanks(135, 154, "blanks (bank's own number)"),
        Z(155, 162, "", "\"00000000\" (actual date)"),
        Z(163, 177, "", "15 zeros (actual amount)"),
        blanks(178, 217),
    ]


def segment_b_end():
    return [
        Z(196, 210, "", "15 zeros (fine)"),
        blanks(211, 225),
        Z(226, 226, "0", "\"0\""),
        Z(227, 232, "", "\"000000\""),
        blanks(233, 240),
    ]


# Line 1: file header ----------------------------------------------------------------------------
record("File header (record type 0)", [
    Z(1, 3, BANK, "bank: CODIGO_BANCO 104 of the paying account"),
    Z(4, 7, "0000", "\"0000\""),
    Z(8, 8, "0", "record type 0"),
    blanks(9, 17),
    Z(18, 18, "2", "TIPO_INSCRICAO_EMPRESA \"02\" (company of person type J) read as a number"),
    Z(19, 32, CNPJ_EMPRESA, "CNPJ_EMPRESA \"23.456.789/0001-95\": digits only, first 14"),
    A(33, 52, "123456", "CODIGO_CONVENIO_PAGAMENTO \"123456\", space-filled (no zero fill in this record)"),
    *conta_pagadora(),
    A(73, 102, EMPRESA_30,
      "RAZAO_SOCIAL_EMPRESA \"Metalúrgica Araçá Comércio de Peças Ltda\": first 30 \"Metalúrgica Araçá "
      "Comércio de \", a..z upper-cased (ú ç á é stay), then accents replaced"),
    A(103, 132, "CAIXA ECONoMICA FEDERAL", "BANCO \"Caixa Econômica Federal\": upper-cased a..z, then ô becomes o"),
    blanks(133, 142),
    Z(143, 143, "1", "remittance"),
    Z(144, 151, "15122026", "today 15/12/2026, DDMMYYYY"),
    Z(152, 157, "103000", "now 10:30:00, HHNNSS"),
    Z(158, 163, "42", "Q_Pagamento.NUMERO_PAGAMENTO 42, zero-filled"),
    Z(164, 166, "89", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR \"89\" of bank 104, zero-filled"),
    Z(167, 171, "1600", "DENSIDADE_GRAVACAO_PAGFOR \"1600\", zero-filled"),
    A(172, 191, "PIX", "Q_Pagamento.REMESSA_PIX is 1: \"PIX\" and 17 blanks"),
    blanks(192, 211),
    blanks(212, 240),
])

# Batch 1: FINALIDADE_DOC "10", modality 01: the transfer T88 --------------------------------------
batch_header("0001", "10", "01", "045", "01", "FINALIDADE_DOC \"10\", modality 01 (the transfer T88)")
record("Segment A, batch 0001 record 00001: transfer T88", [
    *start("0001", "00001", "A"),
    Z(15, 15, "0", "movement: inclusion"),
    Z(16, 17, "00", "\"00\""),
    Z(18, 20, "", "CODIGO_COMPENSACAO of a transfer is empty: zero-filled"),
    Z(21, 23, "1", "CODIGO_BANCO_FORNECEDOR: bank 1 of the destination account's agency, zero-filled"),
    Z(24, 28, "452", "CODIGO_AGENCIA_FORNECEDOR \"452\" (that agency), zero-filled"),
    A(29, 29, "9", "DIGITO_AGENCIA_FORNECEDOR \"9\", first 1"),
    Z(30, 41, "1234567", "CONTA_CORRENTE: destination account \"1234567\", zero-filled"),
    A(42, 42, "0", "DIGITO_CONTA_CORRENTE \"0\": first character"),
    A(43, 43, "", "no second character: blank"),
    A(44, 73, "ARAca LOGiSTICA LTDA",
      "RAZAO_SOCIAL_FAVORECIDO: the destination account's company \"Araçá Logística Ltda\", upper-cased "
      "(ç á í stay), then accents replaced"),
    *segment_a_middle("T88", "999999999999999",
                      "VALOR_BRUTO 9,999,999,999,999.99, the largest amount the field holds, in cents"),
    Z(218, 219, "", "COMP_TIPO_SERVICO null for a transfer: zero-filled"),
    Z(220, 224, "10", "the item's FINALIDADE_DOC \"10\", zero-filled"),
    A(225, 226, "", "modality 01: blanks"),
    *segment_a_end(),
])
record("Segment B, batch 0001 record 00002: transfer T88", [
    *start("0001", "00002", "B"),
    blanks(15, 17),
    Z(18, 18, "2", "TIPO_PESSOA_FAVORECIDO \"J\" (destination company): \"2\""),
    Z(19, 32, "34567812000135", "CNPJ_FAVORECIDO \"34.567.812/0001-35\": digits only"),
    A(33, 62, "RODOVIA DOM GABRIEL PAULINO BU",
      "ENDERECO_FORNECEDOR \"Rodovia Dom Gabriel Paulino Bueno Couto km 84\": no accents, first 30, upper-cased"),
    blanks(63, 67),
    blanks(68, 82),
    A(83, 97, "DISTRITO INDUST", "BAIRRO_FORNECEDOR \"Distrito Industrial\": first 15, upper-cased"),
    A(98, 117, "JUNDIAI", "CIDADE_FORNECEDOR \"Jundiaí\": í becomes i, upper-cased"),
    Z(118, 122, "13213", "CEP_FORNECEDOR \"13213-080\" as 8 digits \"13213080\": characters 1-5"),
    A(123, 125, "080", "characters 6-8"),
    A(126, 127, "SP", "UF_FORNECEDOR \"SP\""),
    Z(128, 135, PAGAMENTO, "DATA_VENCIMENTO_SEM_FORMATO of a transfer is the payment date 17/12/2026"),
    Z(136, 150, "999999999999999", "VALOR_BRUTO"),
    Z(151, 165, "", "ABATIMENTO 0 for a transfer"),
    Z(166, 180, "", "deductions are 0 for TIPO \"T\""),
    Z(181, 195, "", "VALOR_MORA 0 (DIAS_ATRASO 0)"),
    *segment_b_end(),
])
batch_trailer("0001", "4", "999999999999999", "header, A, B, trailer")

# Batch 2: FINALIDADE_DOC "20", modality 01: the credit D601 --------------------------------------
batch_header("0002", "20", "01", "045", "01", "FINALIDADE_DOC \"20\", modality 01 (credit D601)")
record("Segment A, batch 0002 record 00001: credit D601 to José Antônio São Tomé", [
    *start("0002", "00001", "A"),
    Z(15, 15, "0", "movement: inclusion"),
    Z(16, 17, "00", "\"00\""),
    Z(18, 20, "18", "CODIGO_COMPENSACAO \"18\", zero-filled"),
    Z(21, 23, "237", "CODIGO_BANCO_FORNECEDOR 237"),
    Z(24, 28, "312", "CODIGO_AGENCIA_FORNECEDOR 312, zero-filled"),
    A(29, 29, "7", "DIGITO_AGENCIA_FORNECEDOR \"7\""),
    Z(30, 41, "45678", "CONTA_CORRENTE \"45678\", zero-filled"),
    A(42, 42, "1", "DIGITO_CONTA_CORRENTE \"1X\": first character"),
    A(43, 43, "X", "DIGITO_CONTA_CORRENTE \"1X\": second character"),
    A(44, 73, "JOSe ANToNIO SaO TOMe",
      "RAZAO_SOCIAL_FAVORECIDO \"José Antônio São Tomé\": upper-cased a..z (é ô ã stay), then accents replaced"),
    *segment_a_middle("D601", "152865", "VALOR_BRUTO 1528.65 in cents"),
    Z(218, 219, "7", "COMP_TIPO_SERVICO \"7\", zero-filled"),
    Z(220, 224, "20", "the item's FINALIDADE_DOC \"20\", zero-filled"),
    A(225, 226, "", "modality 01: blanks (although TIPO_CONTA is \"CC\")"),
    *segment_a_end(),
])
record("Segment B, batch 0002 record 00002: credit D601", [
    *start("0002", "00002", "B"),
    blanks(15, 17),
    Z(18, 18, "1", "TIPO_PESSOA_FAVORECIDO \"F\": \"1\""),
    Z(19, 32, "38142576007", "CNPJ_FAVORECIDO \"381.425.760-07\": digits only, zero-filled to 14"),
    A(33, 62, "RUA CONCEICAO 77",
      "ENDERECO_FORNECEDOR \"Rua Conceição 77\": accents replaced first, then upper-cased: all capitals"),
    blanks(63, 67),
    blanks(68, 82),
    A(83, 97, "VILA NOVA CONCE", "BAIRRO_FORNECEDOR \"Vila Nova Conceição\": accents replaced, first 15, upper-cased"),
    A(98, 117, "SAO PAULO", "CIDADE_FORNECEDOR \"São Paulo\": accents replaced, then upper-cased"),
    Z(118, 122, "04543",
      "CEP_FORNECEDOR typed \"4543-011\": Digitos_Com_Zeros_8 gives \"04543011\"; characters 1-5"),
    A(123, 125, "011", "characters 6-8"),
    A(126, 127, "SP", "UF_FORNECEDOR \"sp\" upper-cased"),
    Z(128, 135, "16122026", "DATA_VENCIMENTO_SEM_FORMATO 16/12/2026 (the current due date, not the original)"),
    Z(136, 150, "152865", "VALOR_BRUTO 1528.65"),
    Z(151, 165, "400", "ABATIMENTO 4.00"),
    Z(166, 180, "400", "deductions: ABATIMENTO 4.00; no discount date; original due date before payment"),
    Z(181, 195, "75", "VALOR_MORA: DIAS_ATRASO 3 (14/12 to 17/12) x MORA_DIARIA 0.25 = 0.75"),
    *segment_b_end(),
])
batch_trailer("0002", "4", "152865", "header, A, B, trailer")

# Batch 3: FINALIDADE_DOC "20", modality 31: the boletos D603 and D604 ------------------------------
batch_header("0003", "20", "31", "040", "", "FINALIDADE_DOC \"20\", modality 31 (boletos D603, D604)")
record("Segment J, batch 0003 record 00001: boleto D603 with a document value", [
    *start("0003", "00001", "J"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    Z(18, 61, BARCODE_D603, "barcode from the registered fields (VALOR_DOCUMENTO is not 0)"),
    A(62, 91, "FERRAGENS TReS IRMaOS LTDA",
      "RAZAO_SOCIAL_FAVORECIDO \"Ferragens Três Irmãos Ltda\": upper-cased, then accents replaced"),
    Z(92, 99, "20122026", "DATA_VENCIMENTO_ORIGINAL 20/12/2026"),
    Z(100, 114, "100350", "face value: VALOR_BRUTO 950.00 - additions 6.00 + deductions 59.50 = 1003.50"),
    Z(115, 129, "5950", "deductions 59.50 (ABATIMENTO 10.00 + discount 47.50 + daily discount 2.00)"),
    Z(130, 144, "600", "additions 6.00 (DESPESAS 1.20 + TAXA_BOLETO 2.30 + VALOR_MORA 0 + MULTA 2.50)"),
    Z(145, 152, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO"),
    Z(153, 167, "95000", "VALOR_BRUTO 950.00"),
    Z(168, 182, "", "15 zeros"),
    A(183, 202, "D603", "Seu_Numero"),
    blanks(203, 222),
    Z(223, 224, "9", "CODIGO_INDICE: the modality's index 1 becomes 9, zero-filled"),
    blanks(225, 230),
    blanks(231, 240),
])
record("Segment J-52, batch 0003 record 00002: boleto D603", [
    *start("0003", "00002", "J"),
    blanks(15, 15),
    Z(16, 17, "00", "\"00\""),
    Z(18, 19, "52", "\"52\""),
    Z(20, 20, "2", "TIPO_PESSOA_PAGADOR \"J\": \"2\""),
    Z(21, 35, CNPJ_EMPRESA, "CNPJ_CPF_PAGADOR \"23.456.789/0001-95\": digits only, zero-filled to 15"),
    A(36, 75, EMPRESA_40,
      "RAZAO_SOCIAL_PAGADOR \"Metalúrgica Araçá Comércio de Peças Ltda\" (40 characters): accents "
      "replaced, then upper-cased: all capitals"),
    Z(76, 76, "2", "TIPO_PESSOA_FAVORECIDO \"J\": \"2\""),
    Z(77, 91, "67812345000110", "CNPJ_FAVORECIDO \"67.812.345/0001-10\", digits, zero-filled to 15"),
    A(92, 131, "FERRAGENS TRES IRMAOS LTDA", "RAZAO_SOCIAL_FAVORECIDO: accents replaced, then upper-cased"),
    Z(132, 132, "2", "TIPO_PESSOA_SACADOR null (not \"F\"): \"2\""),
    Z(133, 147, "", "CNPJ_CPF_SACADOR null: zeros"),
    A(148, 187, "", "RAZAO_SOCIAL_SACADOR null: blanks"),
    blanks(188, 240),
])
record("Segment J, batch 0003 record 00003: boleto D604 without a document value", [
    *start("0003", "00003", "J"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    Z(18, 61, BARCODE_D604,
      "VALOR_DOCUMENTO 0: bank 001, \"9\", factor 1656 of 10/12/2026, VALOR_BRUTO 321.05, CAMPO_LIVRE; "
      "check digit 3 recomputed"),
    A(62, 91, "GRaFICA M\u00fcLLER & FILHOS LTDA",
      "RAZAO_SOCIAL_FAVORECIDO \"Gráfica Müller & Filhos Ltda\": upper-cased, then á becomes a; "
      "ü is not in the accent map and stays (byte FC)"),
    Z(92, 99, "10122026", "DATA_VENCIMENTO_ORIGINAL 10/12/2026"),
    Z(100, 114, "32000", "face value: 321.05 - additions 1.05 + deductions 0 = 320.00"),
    Z(115, 129, "", "deductions 0: discount date 16/12 before the payment; due date before the payment"),
    Z(130, 144, "105", "additions: VALOR_MORA = DIAS_ATRASO 7 x MORA_DIARIA 0.15 = 1.05"),
    Z(145, 152, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO"),
    Z(153, 167, "32105", "VALOR_BRUTO 321.05"),
    Z(168, 182, "", "15 zeros"),
    A(183, 202, "D604", "Seu_Numero"),
    blanks(203, 222),
    Z(223, 224, "9", "CODIGO_INDICE 9, zero-filled"),
    blanks(225, 230),
    blanks(231, 240),
])
record("Segment J-52, batch 0003 record 00004: boleto D604", [
    *start("0003", "00004", "J"),
    blanks(15, 15),
    Z(16, 17, "00", "\"00\""),
    Z(18, 19, "52", "\"52\""),
    Z(20, 20, "2", "TIPO_PESSOA_PAGADOR \"J\""),
    Z(21, 35, CNPJ_EMPRESA, "CNPJ_CPF_PAGADOR, digits, zero-filled to 15"),
    A(36, 75, EMPRESA_40, "RAZAO_SOCIAL_PAGADOR"),
    Z(76, 76, "2", "TIPO_PESSOA_FAVORECIDO \"J\""),
    Z(77, 91, "56781234000178", "CNPJ_FAVORECIDO \"56.781.234/0001-78\""),
    A(92, 131, "GRAFICA M\u00fcLLER & FILHOS LTDA",
      "RAZAO_SOCIAL_FAVORECIDO: á becomes a, then upper-cased; ü stays"),
    Z(132, 132, "1", "TIPO_PESSOA_SACADOR \"F\": \"1\""),
    Z(133, 147, "71240639813", "CNPJ_CPF_SACADOR \"712.406.398-13\": digits, zero-filled to 15"),
    A(148, 187, "LUIZA M\u00fcLLER BECKER",
      "RAZAO_SOCIAL_SACADOR \"Luíza Müller Becker\": í becomes i, upper-cased; ü stays"),
    blanks(188, 240),
])
batch_trailer("0003", "6", "127105", "header, J, J-52, J, J-52, trailer; 950.00 + 321.05 = 1271.05")

# Batch 4: FINALIDADE_DOC "20", modality 41: the credit D602 ----------------------------------------
batch_header("0004", "20", "41", "045", "01", "FINALIDADE_DOC \"20\", modality 41 (credit D602)")
record("Segment A, batch 0004 record 00001: credit D602 to a savings account", [
    *start("0004", "00001", "A"),
    Z(15, 15, "0", "movement: inclusion"),
    Z(16, 17, "00", "\"00\""),
    Z(18, 20, "18", "CODIGO_COMPENSACAO \"18\""),
    Z(21, 23, "341", "CODIGO_BANCO_FORNECEDOR 341"),
    Z(24, 28, "4410", "CODIGO_AGENCIA_FORNECEDOR 4410, zero-filled"),
    A(29, 29, "2", "DIGITO_AGENCIA_FORNECEDOR \"2\""),
    Z(30, 41, "28901", "CONTA_CORRENTE \"28901\""),
    A(42, 42, "5", "DIGITO_CONTA_CORRENTE \"5\""),
    A(43, 43, "", "no second character: blank"),
    A(44, 73, "DISTRIBUIDORA PARANa DE ALIMEN",
      "RAZAO_SOCIAL_FAVORECIDO \"Distribuidora Paraná de Alimentos e Bebidas Ltda\": first 30, "
      "upper-cased, then á becomes a"),
    *segment_a_middle("D602", "879780", "VALOR_BRUTO 8797.80 in cents"),
    Z(218, 219, "", "COMP_TIPO_SERVICO null: zero-filled"),
    Z(220, 224, "20", "the item's FINALIDADE_DOC \"20\""),
    A(225, 226, "PP", "modality 41 and TIPO_CONTA_TITULO_PAGAR \"12\": \"PP\""),
    *segment_a_end(),
])
record("Segment B, batch 0004 record 00002: credit D602", [
    *start("0004", "00002", "B"),
    blanks(15, 17),
    Z(18, 18, "2", "TIPO_PESSOA_FAVORECIDO \"J\""),
    Z(19, 32, "45678123000114", "CNPJ_FAVORECIDO \"45.678.123/0001-14\""),
    A(33, 62, "AVENIDA SETE DE SETEMBRO 2450", "ENDERECO_FORNECEDOR \"Avenida Sete de Setembro 2450\", upper-cased"),
    blanks(63, 67),
    blanks(68, 82),
    A(83, 97, "CENTRO", "BAIRRO_FORNECEDOR \"Centro\""),
    A(98, 117, "CURITIBA", "CIDADE_FORNECEDOR \"Curitiba\""),
    Z(118, 122, "80060", "CEP_FORNECEDOR \"80060-070\": characters 1-5 of \"80060070\""),
    A(123, 125, "070", "characters 6-8"),
    A(126, 127, "PR", "UF_FORNECEDOR \"PR\""),
    Z(128, 135, PAGAMENTO, "DATA_VENCIMENTO_SEM_FORMATO 17/12/2026"),
    Z(136, 150, "879780", "VALOR_BRUTO 8797.80"),
    Z(151, 165, "", "ABATIMENTO 0"),
    Z(166, 180, "220",
      "deductions: original due date 17/12 is on the payment date and after today 15/12: "
      "DESCONTO_DIARIO 1.10 x 2 days = 2.20"),
    Z(181, 195, "", "VALOR_MORA 0 (DIAS_ATRASO 0)"),
    *segment_b_end(),
])
batch_trailer("0004", "4", "879780", "header, A, B, trailer")

# Batch 5: FINALIDADE_DOC "22", modality 11: the FGTS bill D605 -------------------------------------
batch_header("0005", "22", "11", "012", "", "FINALIDADE_DOC \"22\", modality 11 (FGTS bill D605)")
record("Segment O, batch 0005 record 00001: FGTS bill D605", [
    *start("0005", "00001", "O"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    A(18, 61, BARCODE_D605, "CODIGO_BARRA_BOLETO, 44 digits as stored"),
    A(62, 91, "CAIXA ECONoMICA FEDERAL - FGTS",
      "RAZAO_SOCIAL_FAVORECIDO \"Caixa Econômica Federal - FGTS\" (exactly 30): upper-cased, then ô becomes o"),
    Z(92, 99, "18122026", "DATA_VENCIMENTO_BOLETO 18/12/2026"),
    Z(100, 107, PAGAMENTO, "DATA_PAGAMENTO_BOLETO 17/12/2026"),
    Z(108, 122, "234567", "VALOR_BRUTO 2345.67"),
    A(123, 142, "D605", "Seu_Numero"),
    A(143, 162, "GRF0000123456789", "NOSSO_NUMERO, first 20, space-filled"),
    blanks(163, 230),
    blanks(231, 240),
])
record("Segment W, batch 0005 record 00002: FGTS complement of D605", [
    Z(1, 3, BANK, "Q_Pagamento.CODIGO_BANCO 104"),
    Z(4, 7, "0005", "Q_Lote.NUMERO_LOTE 5"),
    Z(8, 8, "3", "record type 3"),
    Z(9, 13, "00002", "Numero_Lote_Registro 2 (one more than segment O's)"),
    A(14, 14, "W", "segment W"),
    Z(15, 15, "1", "complement number"),
    Z(16, 16, "1", "use of the complementary information"),
    blanks(17, 96, "blanks (complementary information 1)"),
    blanks(97, 176, "blanks (complementary information 2)"),
    Z(177, 178, "01", "tax identifier: FGTS"),
    Z(179, 187, "1234567", "NUMERO_LACRE_CONECT_SOCIAL \"1234567\", zero-filled"),
    Z(188, 189, "5", "DIGITO_LACRE_CONECT_SOCIAL \"5\", zero-filled"),
    blanks(190, 228),
    blanks(229, 230),
    blanks(231, 240),
])
batch_trailer("0005", "4", "234567", "header, O, W, trailer")

# Batch 6: FINALIDADE_DOC "22", modality 16: the DARF D606 -------------------------------------------
batch_header("0006", "22", "16", "012", "", "FINALIDADE_DOC \"22\", modality 16 (DARF D606)")
record("Segment N, batch 0006 record 00001: DARF D606", [
    *start("0006", "00001", "N"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    A(18, 37, "D606", "Seu_Numero"),
    blanks(38, 57),
    A(58, 87, EMPRESA_30, "NOME_CONTRIBUINTE \"Metalúrgica Araçá Comércio de Peças Ltda\": first 30, "
                          "upper-cased, then accents replaced"),
    Z(88, 95, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO"),
    Z(96, 110, "150000", "VALOR_BRUTO 1500.00"),
    A(111, 116, "5952", "CODIGO_RECEITA_TRIBUTO \"5952\", space-filled"),
    Z(117, 118, "2", "TIPO_CONTRIBUINTE \"2\", zero-filled"),
    Z(119, 132, CNPJ_EMPRESA, "ID_CONTRIBUINTE \"23.456.789/0001-95\": digits only"),
    A(133, 134, "16", "the batch modality"),
    Z(135, 142, "30112026", "EXERCICIO \"30112026\" (assessment period)"),
    A(143, 159, "", "NUMERO_REFERENCIA_TRIBUTO null: blanks"),
    Z(160, 174, "150000", "VALOR_BRUTO 1500.00 (principal)"),
    Z(175, 189, "314", "MULTA 3.14"),
    Z(190, 204, "150", "VALOR_MORA 1.20 (3 days x 0.40) + VALOR_OUTRAS_ENTIDADES 0.30 = 1.50"),
    Z(205, 212, "14122026", "DATA_VENCIMENTO_SEM_FORMATO 14/12/2026"),
    blanks(213, 230),
    blanks(231, 240),
])
batch_trailer("0006", "3", "150000", "header, N, trailer")

# Batch 7: FINALIDADE_DOC "22", modality 17: the GPS D607 --------------------------------------------
batch_header("0007", "22", "17", "012", "", "FINALIDADE_DOC \"22\", modality 17 (GPS D607)")
record("Segment N, batch 0007 record 00001: GPS D607", [
    *start("0007", "00001", "N"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    A(18, 37, "D607", "Seu_Numero"),
    blanks(38, 57),
    A(58, 87, "PADARIA PaO D OURO LTDA",
      "NOME_CONTRIBUINTE \"Padaria Pão d'Ouro Ltda\": upper-cased (ã stays), then ã becomes a and the "
      "apostrophe a blank"),
    Z(88, 95, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO"),
    Z(96, 110, "432100", "VALOR_BRUTO 4321.00"),
    A(111, 116, "2100", "CODIGO_RECEITA_TRIBUTO \"2100\" (payment code)"),
    Z(117, 118, "01", "TIPO_CONTRIBUINTE \"01\""),
    Z(119, 132, "45678901000175", "ID_CONTRIBUINTE \"45.678.901/0001-75\": digits only"),
    A(133, 134, "17", "the batch modality"),
    Z(135, 140, "112026", "EXERCICIO \"112026\" (competence)"),
    Z(141, 155, "432100", "VALOR_BRUTO 4321.00"),
    Z(156, 170, "12345", "VALOR_OUTRAS_ENTIDADES 123.45"),
    Z(171, 185, "", "15 zeros (monetary correction)"),
    blanks(186, 230),
    blanks(231, 240),
])
batch_trailer("0007", "3", "432100", "header, N, trailer")

# Batch 8: FINALIDADE_DOC "22", modality 18: the DARF Simples D608 ----------------------------------
batch_header("0008", "22", "18", "012", "", "FINALIDADE_DOC \"22\", modality 18 (DARF Simples D608)")
record("Segment N, batch 0008 record 00001: DARF Simples D608", [
    *start("0008", "00001", "N"),
    Z(15, 15, "0", "\"0\""),
    Z(16, 17, "00", "\"00\""),
    A(18, 37, "D608", "Seu_Numero"),
    blanks(38, 57),
    A(58, 87, EMPRESA_30, "NOME_CONTRIBUINTE: first 30, upper-cased, then accents replaced"),
    Z(88, 95, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO"),
    Z(96, 110, "125000", "VALOR_BRUTO 1250.00"),
    A(111, 116, "6106", "CODIGO_RECEITA_TRIBUTO \"6106\""),
    Z(117, 118, "2", "TIPO_CONTRIBUINTE \"2\", zero-filled"),
    Z(119, 132, CNPJ_EMPRESA, "ID_CONTRIBUINTE: digits only"),
    A(133, 134, "18", "the batch modality"),
    Z(135, 142, "30112026", "EXERCICIO \"30112026\""),
    Z(143, 157, "20000000", "VALOR_RECEITA_BRUTA_ACUMULADA 200000.00"),
    Z(158, 164, "62", "1250.00 / 200000.00 x 10000 = 62.5, halves to the even neighbour: 62"),
    Z(165, 179, "125000", "VALOR_BRUTO 1250.00"),
    Z(180, 194, "41", "MULTA 0.41"),
    Z(195, 209, "7", "VALOR_MORA 0.07 (1 day x 0.07) + VALOR_OUTRAS_ENTIDADES 0"),
    blanks(210, 230),
    blanks(231, 240),
])
batch_trailer("0008", "3", "125000", "header, N, trailer")

# Last line: file trailer ---------------------------------------------------------------------------
record("File trailer (record type 9)", [
    Z(1, 3, BANK, "bank"),
    Z(4, 7, "9999", "\"9999\""),
    Z(8, 8, "9", "record type 9"),
    blanks(9, 17),
    Z(18, 23, "8", "Q_Lote.QTDE_LOTES: 8 batches"),
    Z(24, 29, "33", "Qtde_Registros: 1 file header + 8 x (header + trailer) + 15 details + this trailer"),
    Z(30, 35, "", "\"000000\""),
    blanks(36, 240),
])

assert len(lines) == 33

# --- Output ------------------------------------------------------------------------------------------


def shown(value, kind, width):
    filled = value.rjust(width, "0") if kind == NUM else value.ljust(width, " ")
    if filled.strip() == "":
        return "1 blank" if width == 1 else f"{width} blanks"
    return "`" + filled.replace(" ", "\u00b7") + "`"


def write():
    with open(os.path.join(HERE, "remessa_basica.REM"), "wb") as out:
        for text in lines:
            out.write(text.encode("cp1252") + b"\r\n")

    md_path = os.path.join(HERE, "remessa_basica.md")
    with open(md_path, encoding="utf-8") as f:
        head = f.read().split(BEGIN_MARK)[0]
    body = [BEGIN_MARK, ""]
    for number, (heading, fields) in enumerate(worksheet, start=1):
        body.append(f"### Line {number}: {heading}")
        body.append("")
        body.append("| Columns | Width | Value | Reason |")
        body.append("|---|---|---|---|")
        for first, last, kind, value, why in fields:
            cols = f"{first}" if first == last else f"{first}-{last}"
            body.append(f"| {cols} | {last - first + 1} | {shown(value, kind, last - first + 1)} | {why} |")
        body.append("")
    with open(md_path, "w", encoding="utf-8") as f:
        f.write(head + "\n".join(body))


if __name__ == "__main__":
    write()
