#!/usr/bin/env python3
# Worksheet of remessa_hsbc.REM, the HSBC remittance expected for the fixture batch 4201 of
# tests/plugin/remittance/bancos_fixture.h (see remessa_hsbc.md). Every value was worked out
# by hand from HSBC's record tables and the fixture rows, its reason beside it; the script
# only fills, places, checks coverage and writes:  python3 tests/golden/hsbc/remessa_hsbc.py
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def record(name, fields, width=240):
    line, nxt = "", 1
    for pos, w, fill, value, why in fields:
        assert pos == nxt, f"{name}: field at {pos} expected at {nxt} ({why})"
        value = str(value)
        assert len(value) <= w, f"{name} {pos}: {value!r} wider than {w}"
        line += value.rjust(w, "0") if fill == "Z" else value.ljust(w, " ")
        nxt = pos + w
    assert nxt == width + 1, f"{name}: ends at {nxt - 1}"
    return line


EMPRESA = "METALuRGICA ARAca LTDA"  # a..z upper-cased, then ú ç á replaced by u c a
CNPJ14 = "23456789000195"  # 23.456.789/0001-95 as 15 digits, characters 2-15


def head(lote, reg, seg):
    return [(1, 3, "Z", "399", "bank"), (4, 4, "Z", lote, "batch"), (8, 1, "Z", "3", "detail"),
            (9, 5, "Z", reg, "record number: each record its own"), (14, 1, "B", seg, "segment")]


def header_lote(lote, servico, modalidade):
    return record(f"batch header {lote}", [
        (1, 3, "Z", "399", ""), (4, 4, "Z", lote, ""), (8, 1, "Z", "1", ""), (9, 1, "B", "C", ""),
        (10, 2, "Z", servico, "01 for boletos, else FINALIDADE_DOC"), (12, 2, "Z", modalidade, ""),
        (14, 3, "Z", "020", ""), (17, 1, "B", "", ""), (18, 1, "Z", "2", ""), (19, 14, "Z", CNPJ14, ""),
        (33, 6, "Z", "123456", "IDENTIFICACAO_EMPRESA"), (39, 14, "B", "", ""), (53, 5, "Z", "01020", "agency"),
        (58, 1, "B", "", ""), (59, 12, "Z", "3456789", "account '0345678' + digit '91' less its last character"),
        (71, 1, "B", "1", "last character of the digit '91'"), (72, 1, "B", "", ""),
        (73, 30, "B", EMPRESA, ""), (103, 40, "B", "", ""), (143, 30, "B", "ALAMEDA SANTOS 1000", ""),
        (173, 5, "B", "", ""), (178, 15, "B", "", ""), (193, 20, "B", "SaO PAULO", ""),
        (213, 5, "Z", "01418", ""), (218, 3, "Z", "100", ""), (221, 2, "B", "SP", ""), (223, 1, "B", "N", ""),
        (224, 17, "B", "", ""),
    ])


def trailer_lote(lote, registros, valor, boletos):
    fecho = " " + "0" * 15 if boletos else ""
    return record(f"batch trailer {lote}", [
        (1, 3, "Z", "399", ""), (4, 4, "Z", lote, ""), (8, 1, "Z", "5", ""), (9, 9, "B", "", ""),
        (18, 6, "Z", registros, "header, details and trailer"), (24, 3, "B", "", ""),
        (27, 15, "Z", valor, "sum paid, whole cents"), (42, 199, "B", fecho, "boletos: a blank and 15 zeros"),
    ])


lines = [record("file header", [
    (1, 3, "Z", "399", ""), (4, 4, "Z", "0000", ""), (8, 1, "Z", "0", ""), (9, 9, "B", "", ""),
    (18, 1, "Z", "2", ""), (19, 14, "Z", CNPJ14, ""), (33, 6, "Z", "123456", ""), (39, 14, "B", "", ""),
    (53, 5, "Z", "01020", ""), (58, 1, "B", "", ""), (59, 12, "Z", "3456789", ""), (71, 1, "B", "1", ""),
    (72, 1, "B", "", ""), (73, 30, "B", EMPRESA, ""),
    (103, 30, "B", "HSBC BANK BRASIL S.A.", "bank name upper-cased"), (133, 10, "B", "", ""),
    (143, 1, "Z", "1", ""), (144, 8, "Z", "15122026", "today"), (152, 6, "Z", "103000", "now, hhmmss"),
    (158, 6, "Z", "8", "NUMERO_PAGAMENTO 8"), (164, 3, "Z", "020", ""), (167, 5, "Z", "01600", ""),
    (172, 3, "B", "CPG", ""), (175, 3, "B", "Y2K", ""), (178, 3, "B", "", ""), (181, 11, "B", "", ""),
    (192, 49, "B", "", ""),
])]

lines.append(header_lote("0001", "20", "01"))
lines.append(record("A of D711", head("0001", "00001", "A") + [
    (15, 1, "Z", "0", ""), (16, 2, "Z", "00", ""), (18, 3, "B", "000", "CODIGO_COMPENSACAO"),
    (21, 3, "Z", "399", "payee bank"), (24, 5, "Z", "1020", "payee agency"), (29, 1, "B", "", ""),
    (30, 12, "Z", "123456", "account '0123456', one-character digit: the plain number"),
    (42, 1, "B", "3", "digit"), (43, 1, "B", "", ""), (44, 30, "B", "JOSe ANToNIO SaO TOMe", ""),
    (74, 16, "B", "711", "item"), (90, 4, "B", "", ""), (94, 8, "Z", "17122026", "due date"),
    (102, 3, "B", "R$", ""), (105, 17, "B", "", ""), (122, 13, "Z", "275030", "VALOR_BRUTO 2750.30"),
    (135, 1, "B", "N", ""), (136, 30, "B", "", ""), (166, 12, "B", "", ""), (178, 40, "B", "", ""),
    (218, 12, "B", "", ""), (230, 1, "Z", "0", ""), (231, 10, "B", "", ""),
]))
lines.append(record("B of D711", head("0001", "00002", "B") + [
    (15, 3, "B", "", ""), (18, 1, "Z", "1", "F"), (19, 14, "Z", "00038142576007", "CPF in 15, chars 2-15"),
    (33, 30, "B", "RUA CONCEICAO 77", ""), (63, 5, "B", "", ""), (68, 15, "B", "", ""),
    (83, 15, "B", "VILA NOVA CONCE", ""), (98, 20, "B", "SAO PAULO", ""),
    (118, 5, "Z", "04543", "CEP digits 1-5"), (123, 3, "Z", "011", "CEP digits 6-8"), (126, 2, "B", "SP", ""),
    (128, 113, "B", "", ""),
]))
lines.append(trailer_lote("0001", "4", "275030", False))

lines.append(header_lote("0002", "01", "31"))
lines.append(record("J of D713", head("0002", "00001", "J") + [
    (15, 1, "Z", "0", ""), (16, 2, "Z", "00", ""), (18, 3, "Z", "341", ""), (21, 1, "Z", "9", ""),
    (22, 1, "Z", "8", "barcode digit"), (23, 4, "Z", "1667", "factor"), (27, 10, "Z", "123456", "1234.56"),
    (37, 25, "B", "1090004567890912456787000", "free field"), (62, 30, "B", "FERRAGENS TReS IRMaOS LTDA", ""),
    (92, 8, "Z", "17122026", "due"), (100, 2, "B", "", ""),
    (102, 13, "Z", "123456", "nominal: 1209.87 paid + 24.69 discount"), (115, 2, "B", "", ""),
    (117, 13, "Z", "2469", "discount 24.69 (discount date 17/12 not before the payment)"), (130, 2, "B", "", ""),
    (132, 13, "Z", "0", "no additions"), (145, 8, "Z", "17122026", "payment date"), (153, 2, "B", "", ""),
    (155, 13, "Z", "120987", "paid: VALOR_BRUTO 1209.87"), (168, 2, "B", "", ""), (170, 13, "Z", "0", ""),
    (183, 20, "B", "713", ""), (203, 20, "B", "", ""), (223, 2, "B", "", ""), (225, 1, "B", "N", ""),
    (226, 15, "B", "", ""),
]))
lines.append(trailer_lote("0002", "3", "120987", True))

lines.append(header_lote("0003", "22", "34"))
lines.append(record("A of D712", head("0003", "00001", "A") + [
    (15, 1, "Z", "0", ""), (16, 2, "Z", "00", ""), (18, 3, "B", "", "no CODIGO_COMPENSACAO"),
    (21, 3, "Z", "399", ""), (24, 5, "Z", "00000", "modality 34"), (29, 1, "B", "", ""),
    (30, 12, "Z", "0", "modality 34"), (42, 1, "B", "0", "modality 34"), (43, 1, "B", "", ""),
    (44, 30, "B", "INSTITUTO NACIONAL DO SEGURO S", "first 30"), (74, 16, "B", "712", ""), (90, 4, "B", "", ""),
    (94, 8, "Z", "17122026", ""), (102, 3, "B", "R$", ""), (105, 17, "B", "", ""),
    (122, 13, "Z", "512055", "5120.55"), (135, 1, "B", "N", ""), (136, 30, "B", "", ""), (166, 12, "B", "", ""),
    (178, 40, "B", "", ""), (218, 12, "B", "", ""), (230, 1, "Z", "0", ""), (231, 10, "B", "", ""),
]))
lines.append(record("B of D712", head("0003", "00002", "B") + [
    (15, 3, "B", "", ""), (18, 1, "Z", "2", "J"), (19, 14, "Z", "29979036000140", "29.979.036/0001-40"),
    (33, 30, "B", "SETOR DE AUTARQUIAS SUL QUADRA", ""), (63, 5, "B", "", ""), (68, 15, "B", "", ""),
    (83, 15, "B", "ASA SUL", ""), (98, 20, "B", "BRASILIA", ""), (118, 5, "Z", "70070", ""),
    (123, 3, "Z", "946", ""), (126, 2, "B", "DF", ""), (128, 113, "B", "", ""),
]))
lines.append(record("D of D712", head("0003", "00003", "D") + [
    (15, 25, "B", "", ""), (40, 14, "Z", "29979036000140", "favoured document"), (54, 4, "Z", "2100", "INSS code"),
    (58, 6, "Z", "122026", "month and year of the due date"), (64, 15, "Z", "512055", "principal: paid less additions"),
    (79, 15, "Z", "0", ""), (94, 15, "Z", "0", "additions"), (109, 132, "B", "", ""),
]))
lines.append(trailer_lote("0003", "5", "512055", False))

# 3 batches; 1 + 4 + 3 + 5 + 1 = 14 records
lines.append(record("file trailer", [
    (1, 3, "Z", "399", ""), (4, 4, "Z", "9999", ""), (8, 1, "Z", "9", ""), (9, 9, "B", "", ""),
    (18, 6, "Z", "3", ""), (24, 6, "Z", "14", ""), (30, 211, "B", "", ""),
]))
assert len(lines) == 14

with open(os.path.join(HERE, "remessa_hsbc.REM"), "wb") as out:
    for line in lines:
        out.write(line.encode("cp1252") + b"\r\n")
