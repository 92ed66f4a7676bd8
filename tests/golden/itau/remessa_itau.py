#!/usr/bin/env python3
# Worksheet of remessa_itau.REM, the Itau remittance expected for the fixture batch 4101 of
# tests/plugin/remittance/bancos_fixture.h (see remessa_itau.md for the fixture).
#
# Every value below was worked out by hand from Itau's record tables and the fixture rows,
# with its reason beside it; this script only fills each value to its width (zeros on the
# left for "Z", blanks on the right for "B"), checks that each record's fields cover columns
# 1-240 exactly once, and writes the file (Windows-1252, CR LF). It shares nothing with the
# program it tests:   python3 tests/golden/itau/remessa_itau.py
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


def head(lote, reg, seg):
    return [(1, 3, "Z", "341", "bank"), (4, 4, "Z", lote, "batch number (Q_Lote.NUMERO_LOTE)"),
            (8, 1, "Z", "3", "detail"), (9, 5, "Z", reg, "record number in the batch"), (14, 1, "B", seg, "segment")]


EMPRESA = "METALuRGICA ARAca LTDA"  # "Metalúrgica Araçá Ltda": first 30, a..z upper-cased (ú, ç, á untouched), then accents replaced

header_arquivo = record("file header", [
    (1, 3, "Z", "341", "bank"), (4, 4, "Z", "0000", "lot"), (8, 1, "Z", "0", "record type"),
    (9, 6, "B", "", "blanks"), (15, 3, "Z", "080", "layout version"),
    (18, 1, "Z", "2", "TIPO_INSCRICAO_EMPRESA '02' read as a number"),
    (19, 14, "Z", "23456789000195", "CNPJ 23.456.789/0001-95, digits"),
    (33, 20, "B", "", "blanks"), (53, 5, "Z", "00912", "agency '0912'"), (58, 1, "B", "", "blank"),
    (59, 12, "Z", "000000045901", "account '45901'"), (71, 1, "B", "", "blank"), (72, 1, "Z", "2", "account digit '2'"),
    (73, 30, "B", EMPRESA, "company name"), (103, 30, "B", "BANCO ITAU SA", "literal"),
    (133, 10, "B", "", "blanks"), (143, 1, "Z", "1", "remittance"), (144, 8, "Z", "15122026", "today 15/12/2026"),
    (152, 6, "Z", "103000", "now 10:30:00"), (158, 9, "Z", "000000000", "zeros"), (167, 5, "Z", "00000", "zeros"),
    (172, 69, "B", "", "blanks"),
])


def header_lote(lote, finalidade, modalidade):
    return record(f"batch header {lote}", [
        (1, 3, "Z", "341", "bank"), (4, 4, "Z", lote, "batch"), (8, 1, "Z", "1", "record type"),
        (9, 1, "B", "C", "credit"), (10, 2, "Z", finalidade, "FINALIDADE_DOC"), (12, 2, "Z", modalidade, "modality"),
        (14, 3, "Z", "040", "batch layout"), (17, 1, "B", "", "blank"), (18, 1, "Z", "2", "company is J"),
        (19, 14, "Z", "23456789000195", "CNPJ"), (33, 20, "B", "", "blanks"), (53, 5, "Z", "00912", "agency"),
        (58, 1, "B", "", "blank"), (59, 12, "Z", "000000045901", "account"), (71, 1, "B", "", "blank"),
        (72, 1, "Z", "2", "account digit"), (73, 30, "B", EMPRESA, "company name"), (103, 30, "B", "", "blanks"),
        (133, 10, "B", "", "blanks"),
        (143, 30, "B", "ALAMEDA SANTOS 1000", "ENDERECO 'Alameda Santos' + ' ' + '1000', upper-cased"),
        (173, 5, "Z", "00000", "zeros"), (178, 15, "B", "", "blanks"),
        (193, 20, "B", "SaO PAULO", "'São Paulo': upper-cased first, so ã stays a lower-case a"),
        (213, 5, "Z", "01418", "CEP '01418-100', first 5"), (218, 3, "Z", "100", "its complement"),
        (221, 2, "B", "SP", "UF"), (223, 8, "B", "", "blanks"), (231, 10, "B", "", "blanks"),
    ])


def trailer_lote(lote, registros, totais):
    return record(f"batch trailer {lote}", [
        (1, 3, "Z", "341", "bank"), (4, 4, "Z", lote, "batch"), (8, 1, "Z", "5", "record type"),
        (9, 9, "B", "", "blanks"), (18, 6, "Z", registros, "records of the batch, header and trailer included"),
    ] + totais + [(231, 10, "B", "", "blanks")])


lines = [header_arquivo]

# Batch 1: purpose 20, modality 01 (first in FINALIDADE_DOC, MODALIDADE_PAGAMENTO order).
lines.append(header_lote("0001", "20", "01"))
lines.append(record("segment A of D701", head("0001", "00001", "A") + [
    (15, 3, "Z", "000", "movement"), (18, 3, "Z", "000", "not a PIX (45)"),
    # payee at Itau: bank, "0" + agency 912 in 4 digits, blank, 7 zeros + account 45678 in 5, blank, digit 7
    (21, 23, "B", "34100912 000000045678 7", "payee account block, bank 341"),
    (44, 30, "B", "JOSe ANToNIO SaO TOMe", "'José Antônio São Tomé' upper-cased, then accents replaced"),
    (74, 20, "B", "701", "bare item number"), (94, 8, "Z", "17122026", "payment date 17/12/2026"),
    (102, 3, "B", "009", "currency"), (105, 15, "Z", "0", "not PIX: zeros"),
    (120, 15, "Z", "153040", "VALOR_BRUTO 1530.40"), (135, 15, "B", "", "blanks"), (150, 5, "B", "", "blanks"),
    (155, 8, "Z", "0", "zeros"), (163, 15, "Z", "0", "zeros"), (178, 18, "B", "", "blanks"), (196, 2, "B", "", ""),
    (198, 6, "Z", "0", "zeros"), (204, 14, "Z", "38142576007", "CPF 381.425.760-07, digits"),
    (218, 2, "B", "", ""), (220, 5, "B", "", ""), (225, 5, "B", "", ""), (230, 1, "Z", "0", "notice"),
    (231, 10, "B", "", ""),
]))
lines.append(record("segment B of D701", head("0001", "00002", "B") + [
    (15, 3, "B", "", "not a PIX: blanks"), (18, 1, "Z", "1", "person type F"),
    (19, 14, "Z", "38142576007", "CPF digits"),
    (33, 30, "B", "RUA CONCEICAO 77", "'Rua Conceição' + ' 77': accents replaced, upper-cased"),
    (63, 5, "B", "", ""), (68, 15, "B", "", ""),
    (83, 15, "B", "VILA NOVA CONCE", "'Vila Nova Conceição' first 15"),
    (98, 20, "B", "SAO PAULO", "accents replaced first"), (118, 8, "Z", "04543011", "CEP 04543-011 as 8 digits"),
    (126, 2, "B", "SP", "UF"), (128, 100, "B", "JOSE@EXEMPLO.COM.BR", "e-mail upper-cased"),
    (228, 3, "B", "", ""), (231, 10, "B", "", ""),
]))
# header, A, B, trailer = 4; paid 1530.40
lines.append(trailer_lote("0001", "000004", [(24, 18, "Z", "153040", "sum paid"), (42, 18, "Z", "0", "zeros"),
                                             (60, 171, "B", "", "blanks")]))

# Batch 2: purpose 20, modality 31, boleto D702 with DESPESAS 2.00, not late, no discount.
lines.append(header_lote("0002", "20", "31"))
lines.append(record("segment J of D702", head("0002", "00001", "J") + [
    (15, 3, "Z", "000", "movement"),
    # bank 237, currency 9, digit 9, factor 1666, value 100.00 in 10 digits, free field
    (18, 44, "Z", "2379916660000010000" + "3381090000001234500456780", "barcode"),
    (62, 30, "B", "FERRAGENS TReS IRMaOS LTDA", "upper-cased, then accents replaced"),
    (92, 8, "Z", "17122026", "due date 17/12/2026"),
    (100, 15, "Z", "9800", "nominal: 100.00 paid - 2.00 additions + 0 deductions"),
    (115, 15, "Z", "0", "deductions"), (130, 15, "Z", "200", "additions: DESPESAS 2.00 (not late)"),
    (145, 8, "Z", "17122026", "payment date"), (153, 15, "Z", "10000", "paid: VALOR_BRUTO 100.00"),
    (168, 15, "Z", "0", "zeros"), (183, 20, "B", "702", "item number"), (203, 13, "B", "", ""),
    (216, 15, "B", "", ""), (231, 10, "B", "", ""),
]))
lines.append(record("segment J-52 of D702", head("0002", "00002", "J") + [
    (15, 3, "Z", "000", "movement"), (18, 2, "Z", "52", "optional record"), (20, 1, "Z", "2", "payer is J"),
    (21, 15, "Z", "23456789000195", "payer CNPJ"),
    (36, 40, "B", "METALURGICA ARACA LTDA", "accents replaced first, then upper-cased"),
    (76, 1, "Z", "2", "beneficiary J"), (77, 15, "Z", "67812345000110", "beneficiary CNPJ 67.812.345/0001-10"),
    (92, 40, "B", "FERRAGENS TRES IRMAOS LTDA", "accents replaced first"),
    (132, 1, "Z", "2", "no drawer: not F"), (133, 15, "Z", "0", "no drawer"), (148, 40, "B", "", "no drawer"),
    (188, 53, "B", "", "blanks"),
]))
lines.append(record("segment B of D702", head("0002", "00003", "B") + [
    (15, 3, "B", "", ""), (18, 1, "Z", "2", "J"), (19, 14, "Z", "67812345000110", "CNPJ"),
    (33, 30, "B", "RUA DOS CAETES 530", "'Rua dos Caetés 530'"), (63, 5, "B", "", ""), (68, 15, "B", "", ""),
    (83, 15, "B", "CENTRO", ""), (98, 20, "B", "BELO HORIZONTE", ""), (118, 8, "Z", "30120080", "CEP"),
    (126, 2, "B", "MG", ""), (128, 100, "B", "", "no e-mail"), (228, 3, "B", "", ""), (231, 10, "B", "", ""),
]))
# header, J, J-52, B, trailer = 5; paid 100.00
lines.append(trailer_lote("0002", "000005", [(24, 18, "Z", "10000", "sum paid"), (42, 18, "Z", "0", ""),
                                             (60, 171, "B", "", "")]))

# Batch 3: purpose 22, modality 13, bill D704 due 18/12 (not late).
lines.append(header_lote("0003", "22", "13"))
lines.append(record("segment O of D704", head("0003", "00001", "O") + [
    (15, 3, "Z", "000", "movement"),
    (18, 48, "B", "836000000048123700572026121800000004821370150000", "digits of the typed line"),
    (66, 30, "B", "COMPANHIA ENERGeTICA DO VALE L", "'Companhia Energética do Vale Ltda' first 30"),
    (96, 8, "Z", "18122026", "due"), (104, 3, "B", "REA", "currency"),
    (107, 15, "Z", "41237", "nominal: no additions, no deductions"), (122, 15, "Z", "41237", "paid"),
    (137, 8, "Z", "17122026", "payment date"), (145, 15, "Z", "0", ""), (160, 15, "B", "", ""),
    (175, 20, "B", "704", "item number"), (195, 21, "B", "", ""), (216, 15, "B", "", ""), (231, 10, "B", "", ""),
]))
# header, O, trailer = 3
lines.append(trailer_lote("0003", "000003", [(24, 18, "Z", "41237", "sum paid"), (42, 15, "Z", "41237", "again"),
                                             (57, 174, "B", "", "")]))

# Batch 4: purpose 22, modality 17, GPS D703.
lines.append(header_lote("0004", "22", "17"))
lines.append(record("segment N (GPS) of D703", head("0004", "00001", "N") + [
    (15, 3, "Z", "000", "movement"), (18, 2, "Z", "01", "tax block of modality 17"),
    (20, 4, "Z", "2100", "INSS payment code"), (24, 6, "Z", "112026", "competence"),
    (30, 14, "Z", "23456789000195", "contributor digits"), (44, 14, "Z", "432100", "principal 4321.00"),
    (58, 14, "Z", "0", "additions"), (72, 14, "Z", "0", "zeros"), (86, 14, "Z", "432100", "paid"),
    (100, 8, "Z", "17122026", "payment date"), (108, 8, "B", "", ""), (116, 50, "B", "", ""),
    (166, 30, "B", EMPRESA, "contributor's name as the company's"), (196, 20, "B", "703", "item number"),
    (216, 15, "B", "", ""), (231, 10, "B", "", ""),
]))
lines.append(record("segment B of taxes of D703", head("0004", "00002", "B") + [
    (15, 18, "B", "", ""), (33, 30, "B", "SETOR DE AUTARQUIAS SUL QUADRA", "'Setor de Autarquias Sul Quadra 2' first 30"),
    (63, 5, "B", "", ""), (68, 15, "B", "", ""), (83, 15, "B", "ASA SUL", ""), (98, 20, "B", "BRASILIA", "'Brasília'"),
    (118, 8, "Z", "70070946", "CEP"), (126, 2, "B", "DF", ""), (128, 39, "B", "", "not GARE"),
    (167, 74, "B", "", ""),
]))
# header, N, B, trailer = 4
lines.append(trailer_lote("0004", "000004", [
    (24, 14, "Z", "432100", "principals"), (38, 14, "Z", "0", "GPS other entities: its additions, 0"),
    (52, 14, "Z", "0", "GPS: zeros"), (66, 14, "Z", "432100", "sum paid"), (80, 151, "B", "", "")]))

# 4 batches; 1 + 4 + 5 + 3 + 4 + 1 = 18 records.
lines.append(record("file trailer", [
    (1, 3, "Z", "341", ""), (4, 4, "Z", "9999", ""), (8, 1, "Z", "9", ""), (9, 9, "B", "", ""),
    (18, 6, "Z", "4", "batches"), (24, 6, "Z", "18", "records"), (30, 211, "B", "", ""),
]))
assert len(lines) == 18

with open(os.path.join(HERE, "remessa_itau.REM"), "wb") as out:
    for line in lines:
        out.write(line.encode("cp1252") + b"\r\n")
