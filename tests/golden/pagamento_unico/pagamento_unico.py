#!/usr/bin/env python3
# Writes bradesco_pagfor.REM, unibanco.REM and safra.REM, the remittances expected for the
# fixture batches of tests/plugin/remittance/registro_unico_fixture.h, and the record
# tables of pagamento_unico.md (everything after its marker line).
#
# Every value below was worked out by hand from the banks' record tables and the fixture
# rows, with its reason beside it. This script only fills each value to its width (zeros on
# the left, blanks on the right; never cutting), places it, checks that the fields of each
# record cover every column exactly once, and recomputes the few values that come out of a
# calculation (control numbers, day counts, sums). It shares nothing with the program.
#
#   python3 tests/golden/pagamento_unico/pagamento_unico.py
import datetime
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = "<!-- records: written by pagamento_unico.py, do not edit below -->"
Z, B = "Z", "B"


def record(width, fields):
    """fields: (pos, width, fill, value, reason). Returns the line and the table rows."""
    line, rows, expected_pos = "", [], 1
    for pos, w, fill, value, reason in fields:
        assert pos == expected_pos, (pos, expected_pos, reason)
        assert len(value) <= w, (pos, value, reason)
        text = value.rjust(w, "0") if fill == Z else value.ljust(w, " ")
        line += text
        rows.append((pos, pos + w - 1, reason, text))
        expected_pos = pos + w
    assert expected_pos == width + 1, (expected_pos, width)
    return line, rows


def cents(reais):
    return str(round(reais * 100))


# --- Cross-checks of the calculated values ---------------------------------------------------
PAYMENT = datetime.date(2026, 12, 17)
assert (PAYMENT - datetime.date(2026, 12, 10)).days == 7   # D702 late days
assert (PAYMENT - datetime.date(2026, 12, 15)).days == 2   # D713, D723 late days
assert PAYMENT.weekday() == 3                              # a Thursday: no due date moved
# Unibanco control numbers: (D + V) x T, last 18 digits.
CTRL_711 = (int("0237" + "1234" + "000056789" + "1") + 10000) * 5
CTRL_712 = (int("0341" + "0" * 14) + 80000) * 7
CTRL_714 = (0 + 123456) * 3
assert str(CTRL_711) == "118561700002889455", CTRL_711
assert str(CTRL_712) == "238700000000560000", CTRL_712
assert round(1234.56 / 45000 * 10000) == 274

COMPANY_40 = "METALuRGICA ARAca COMeRCIO DE PEcAS LTDA"  # first 40, a..z upper-cased, then accents replaced
COMPANY_30 = "METALuRGICA ARAca COMeRCIO DE "            # first 30, same order

# --- Bradesco Pag-For (500) ------------------------------------------------------------------
pagfor = []
pagfor.append(record(500, [
    (1, 1, Z, "0", "record type"),
    (2, 8, Z, "4321", "IDENTIFICACAO_EMPRESA 4321"),
    (10, 1, Z, "2", "company identified by CNPJ"),
    (11, 15, Z, "023456789000195", "CNPJ 23.456.789/0001-95 as 15 digits"),
    (26, 40, B, COMPANY_40, "company name, 40"),
    (66, 2, Z, "20", "fixed"),
    (68, 1, Z, "1", "fixed"),
    (69, 5, Z, "77", "NUMERO_PAGAMENTO of batch 4001"),
    (74, 5, Z, "00000", "fixed"),
    (79, 8, Z, "20261215", "today"),
    (87, 6, Z, "103000", "now"),
    (93, 5, B, "", ""), (98, 3, B, "", ""), (101, 5, B, "", ""),
    (106, 1, Z, "0", "fixed"),
    (107, 74, B, "", ""), (181, 80, B, "", ""), (261, 234, B, "", ""),
    (495, 6, Z, "000001", "sequence"),
]))


def pagfor_detail(v):
    return record(500, [
        (1, 1, Z, "1", "record type"),
        (2, 1, Z, v["kind"], "payee kind"),
        (3, 15, Z, v["doc"], "payee document"),
        (18, 30, B, v["name"], "payee name"),
        (48, 40, B, v["address"], "address (supplier only)"),
        (88, 8, Z, v["cep"], "CEP (supplier only)"),
        (96, 3, Z, v["bank"], "payee bank"),
        (99, 5, Z, v["agency"], "agency"),
        (104, 1, B, v["agency_digit"], "agency digit"),
        (105, 13, Z, v["account"], "account"),
        (118, 2, B, v["account_digit"], "account digit"),
        (120, 16, B, v["ident"], "TIPO + item number"),
        (136, 3, Z, v["carteira"], "carteira (Bradesco boleto)"),
        (139, 12, Z, v["nosso"], "nosso numero (Bradesco boleto)"),
        (151, 15, B, "", ""),
        (166, 8, Z, v["due"], "DATA_VENCIMENTO"),
        (174, 8, Z, v["issue"], "DATA_EMISSAO"),
        (182, 8, Z, v["discount_date"], "discount limit date"),
        (190, 1, Z, "0", "fixed"),
        (191, 4, Z, v["factor"], "factor (Mod. 31)"),
        (195, 10, Z, v["doc_amount"], "document amount"),
        (205, 15, Z, v["paid"], "VALOR_BRUTO"),
        (220, 15, Z, v["discount"], "discount total"),
        (235, 15, Z, v["addition"], "addition total (written beside the discount)"),
        (250, 2, Z, v["doc_kind"], "document kind"),
        (252, 10, Z, v["doc_number"], "document number"),
        (262, 2, B, "", ""),
        (264, 2, Z, v["mod"], "modality"),
        (266, 8, Z, "20261217", "payment date"),
        (274, 3, B, "", ""),
        (277, 2, Z, "01", "fixed"),
        (279, 10, B, "", ""),
        (289, 1, Z, "0", "movement kind"),
        (290, 2, Z, "00", "fixed"),
        (292, 4, B, "", "HORA_CONSULTA_SALDO null"),
        (296, 15, B, "", ""), (311, 15, B, "", ""), (326, 6, B, "", ""), (332, 40, B, "", ""),
        (372, 1, B, "", ""), (373, 1, B, "", ""),
        (374, 40, B, v["complement"], "complementary information"),
        (414, 2, Z, "00", "fixed"),
        (416, 35, B, v["title"], "NUMERO_TITULO"),
        (451, 22, B, "", ""),
        (473, 5, Z, "00000", "ORIGEM not L"),
        (478, 1, B, "", ""),
        (479, 1, Z, v["account_kind"], "TIPO_CONTA (Mod. 01, 05)"),
        (480, 7, Z, "98765", "CONTA_COMPLEMENTAR"),
        (487, 8, B, "", ""),
        (495, 6, Z, v["seq"], "sequence"),
    ])


# D701: person, CPF column: base 381425760 padded to 13, then 07. Discount 10 % of 1,000.00
# valid on 17/12 with no rebate becomes the rebate: 100.00; document 1,000 - 0 + 100.
pagfor.append(pagfor_detail(dict(
    kind="1", doc="381425760000007", name="JOSe ANToNIO SaO TOMe", address="RUA CONCEICAO 77", cep="04543011",
    bank="237", agency="312", agency_digit="7", account="45678", account_digit="1X", ident="D701",
    carteira="", nosso="", due="20261217", issue="20261201", discount_date="20261217", factor="",
    doc_amount=cents(1100.00), paid=cents(1000.00), discount=cents(100.00), addition="", doc_kind="01",
    doc_number="452113", mod="01", complement="", title="4521-1/3", account_kind="1", seq="2")))
# D702: Bradesco boleto, favoured company; 7 days late: fee := MULTA 10.00, interest :=
# VALOR_MORA 7 x 0.50 = 3.50, addition 13.50; document amount = VALOR_DOCUMENTO.
pagfor.append(pagfor_detail(dict(
    kind="2", doc="067812345000110", name="FERRAGENS TReS IRMaOS LTDA", address="", cep="", bank="237",
    agency="1234", agency_digit="5", account="98765", account_digit="4", ident="D702", carteira="09",
    nosso="12345678901", due="20261210", issue="20261201", discount_date="", factor="1666",
    doc_amount=cents(500.00), paid=cents(513.50), discount="", addition=cents(13.50), doc_kind="04",
    doc_number="", mod="31", complement="3391091234567890100987650" + "3" + "9", title="DUP 3310",
    account_kind="0", seq="3")))
# T91: transfer to company 8's account 556677-9 at agency 2210-8: favoured party from the
# destination's company; no document amount, number or totals.
pagfor.append(pagfor_detail(dict(
    kind="2", doc="034567812000135", name="ARAca LOGiSTICA LTDA", address="", cep="", bank="237",
    agency="2210", agency_digit="8", account="556677", account_digit="9", ident="T91", carteira="",
    nosso="", due="20261217", issue="00000000", discount_date="00000000", factor="", doc_amount="",
    paid=cents(2500.00), discount="", addition="", doc_kind="01", doc_number="", mod="01", complement="",
    title="TRF-2026-0099/Reserva", account_kind="1", seq="4")))
pagfor.append(record(500, [
    (1, 1, Z, "9", "record type"),
    (2, 6, Z, "5", "records in the file"),
    (8, 17, Z, cents(1000.00 + 513.50 + 2500.00), "sum of VALOR_BRUTO"),
    (25, 470, B, "", ""),
    (495, 6, Z, "5", "sequence"),
]))

# --- Unibanco (320) --------------------------------------------------------------------------
BLOCK = [(2, 4, Z, "0123", "paying agency 123"), (6, 6, Z, "456789", "paying account"), (12, 1, Z, "0", "digit")]
uni = []
uni.append(record(320, [
    (1, 1, Z, "0", ""), (2, 1, Z, "1", ""), (3, 7, B, "REMESSA", ""), (10, 2, Z, "08", ""),
    (12, 14, B, "CONTAS A PAGAR", ""), (26, 4, Z, "0123", "CODIGO_AGENCIA"), (30, 6, Z, "456789", "NUMERO_CONTA"),
    (36, 1, Z, "0", "DIGITO_CONTA"), (37, 30, B, COMPANY_30, "company name, 30"),
    (67, 18, B, "409UNIBANCO", ""), (85, 6, Z, "151226", "today DDMMYY"), (91, 224, B, "", ""),
    (315, 6, Z, "000001", "sequence"),
]))
# D711, Mod. 01: two-character account digit "1X": 9 digits of account + "1"; document 100.00.
uni.append(record(320, [(1, 1, Z, "2", "")] + BLOCK + [
    (13, 17, B, "", ""), (30, 3, B, "011", "CEP 04543-011, digits 6-8"), (33, 4, Z, "237", "payee bank"),
    (37, 4, Z, "1234", "payee agency"), (41, 10, Z, "0000567891", "account 56789 to 9 + digit 1"),
    (51, 1, Z, "4", ""), (52, 1, Z, "0", ""), (53, 1, Z, "5", "compensation 5"), (54, 1, Z, "3", "FINALIDADE_DOC 3"),
    (55, 13, Z, cents(100.00), "document value"), (68, 15, Z, "711", "item"), (83, 6, Z, "151226", "today"),
    (89, 6, Z, "171226", "payment date"), (95, 30, B, "JOSe ANToNIO SaO TOMe", "favoured"),
    (125, 30, B, "RUA CONCEIcaO 77", "address: upper-cased, then accents"),
    (155, 15, B, "SaO PAULO", "city"), (170, 2, B, "SP", "UF"), (172, 5, Z, "04543", "CEP 1-5"),
    (177, 20, B, "", ""), (197, 20, B, "AGENCIA BANCO BRADES", "AGENCIA + bank 237's name, cut to 20"),
    (217, 3, Z, "000", ""), (220, 15, B, "NF 4521/caO", "NUMERO_TITULO NF 4521/ção"), (235, 2, Z, "14", ""),
    (237, 11, B, "", ""), (248, 11, Z, "", "zeros"), (259, 2, Z, "01", ""), (261, 1, Z, "0", ""),
    (262, 1, B, "", ""), (263, 18, Z, str(CTRL_711), "control number"), (281, 2, Z, "01", "person"),
    (283, 14, Z, "38142576007", "CPF digits"), (297, 10, B, "", ""), (307, 5, Z, "04543", "CEP 1-5"),
    (312, 1, B, "", ""), (313, 1, B, "5", "agency digit"), (314, 1, B, "X", "second character of 1X"),
    (315, 6, Z, "2", "sequence"),
]))
# D712, Mod. 31: rebate 20.00 -> discount total 20.00; document 780 + 20 = 800.00.
uni.append(record(320, [(1, 1, Z, "2", "")] + BLOCK + [
    (13, 20, B, "", ""), (33, 4, Z, "341", "bank"), (37, 14, B, "", ""),
    (51, 1, Z, "4", ""), (52, 1, Z, "0", ""), (53, 1, Z, "7", "compensation 7"), (54, 1, Z, "1", "finalidade 1"),
    (55, 13, Z, cents(800.00), "document value"), (68, 15, Z, "712", "item"), (83, 6, Z, "151226", ""),
    (89, 6, Z, "171226", ""), (95, 30, B, "FERRAGENS TReS IRMaOS LTDA", "favoured"),
    (125, 3, Z, "341", "barcode bank"), (128, 1, Z, "9", ""), (129, 1, Z, "8", "barcode digit"),
    (130, 4, Z, "1669", "factor"), (134, 10, Z, cents(800.00), "VALOR_DOCUMENTO"),
    (144, 25, B, "1091234567830057123456000", "free field"), (169, 28, B, "", ""),
    (197, 20, B, "10912345678", "nosso numero"), (217, 3, B, "", ""), (220, 15, B, "DUP 3310", ""),
    (235, 2, Z, "14", ""), (237, 5, B, "", ""), (242, 6, Z, "201226", "due date"), (248, 11, Z, "", ""),
    (259, 2, Z, "01", ""), (261, 2, B, "", ""), (263, 18, Z, str(CTRL_712), "control number"),
    (281, 5, Z, "4410", "agency"), (286, 15, Z, "28901", "account"), (301, 14, B, "", ""),
    (315, 6, Z, "3", "sequence"),
]))
# D713, Mod. 30: 2 days late, no fine: fee 0, interest VALOR_MORA 2 x 1.25 = 2.50;
# document 302.50 - 2.50 = 300.00.
uni.append(record(320, [(1, 1, Z, "1", "")] + BLOCK +
                  [(13, 4, Z, "0123", ""), (17, 6, Z, "456789", ""), (23, 1, Z, "0", ""),
                   (24, 4, Z, "0123", ""), (28, 6, Z, "456789", ""), (34, 1, Z, "0", "")] + [
    (35, 2, Z, "01", ""), (37, 7, B, "", ""), (44, 25, Z, "713", "item"), (69, 2, Z, "14", ""),
    (71, 2, Z, "01", ""), (73, 11, Z, "4567890", "nosso numero"), (84, 6, Z, "171226", "payment date"),
    (90, 13, Z, cents(300.00), "VALOR_DOCUMENTO"), (103, 13, Z, cents(2.50), "VALOR_MORA"),
    (116, 13, Z, "", ""), (129, 13, Z, "", "discount 0"), (142, 13, Z, cents(300.00), "document value"),
    (155, 13, Z, cents(2.50), "addition"), (168, 147, B, "", ""), (315, 6, Z, "4", "sequence"),
]))
# D714, Mod. 05 (DARF): 1,234.56 / 45,000.00 x 10000 = 274.35 -> 274; the control number's
# D is 18 zeros, so (0 + 123456) x 3.
uni.append(record(320, [(1, 1, Z, "2", "")] + BLOCK + [
    (13, 20, B, "", ""), (33, 13, Z, cents(45000.00), "accumulated revenue"), (46, 5, Z, "274", "share"),
    (51, 1, Z, "4", ""), (52, 1, Z, "0", ""), (53, 1, Z, "3", "compensation 3"), (54, 1, Z, "2", "finalidade 2"),
    (55, 13, Z, cents(1234.56), "document value"), (68, 1, Z, "2", ""), (69, 14, Z, "23456789000195", "contributor"),
    (83, 6, Z, "151226", ""), (89, 6, Z, "171226", ""), (95, 30, B, "METALuRGICA ARAca LTDA", "contributor name"),
    (125, 4, B, "5952", "revenue code"), (129, 8, Z, "30112026", "period"),
    (137, 13, Z, cents(1234.56), "document value"), (150, 13, Z, "", "MULTA 0"), (163, 13, Z, "", "VALOR_MORA 0"),
    (176, 59, B, "", ""), (235, 2, Z, "14", ""), (237, 1, Z, "1", ""), (238, 10, B, "", ""),
    (248, 11, Z, "714", "item"), (259, 2, Z, "01", ""), (261, 2, B, "", ""),
    (263, 18, Z, str(CTRL_714), "control number"), (281, 34, B, "", ""), (315, 6, Z, "5", "sequence"),
]))
uni.append(record(320, [
    (1, 1, Z, "9", ""), (2, 6, Z, "4", "QTD_PAGAMENTOS"),
    (8, 13, Z, cents(100.00 + 800.00 + 300.00 + 1234.56), "document values"),
    (21, 6, Z, "6", "trailer sequence"), (27, 288, B, "", ""), (315, 6, Z, "6", "sequence"),
]))

# --- Safra (400) -----------------------------------------------------------------------------
saf = []
saf.append(record(400, [
    (1, 1, Z, "0", ""), (2, 1, Z, "1", ""), (3, 7, B, "REMESSA", ""), (10, 2, Z, "11", ""),
    (12, 15, B, "PAGTOS FORNECED", ""), (27, 8, Z, "55123", "IDENTIFICACAO_EMPRESA"), (35, 1, B, "S", ""),
    (36, 2, B, "", ""), (38, 7, Z, "0045", "CODIGO_AGENCIA"), (45, 2, B, "", ""),
    (47, 30, B, COMPANY_30, "company name"), (77, 3, Z, "422", "bank"),
    (80, 15, B, "BANCO SAFRA S.A", "bank name, 15"), (95, 6, Z, "151226", "today"), (101, 287, B, "", ""),
    (388, 1, B, "S", ""), (389, 6, Z, "79", "NUMERO_PAGAMENTO"), (395, 6, Z, "000001", ""),
]))


def safra_start(v):
    return [
        (1, 1, Z, "1", ""), (2, 2, Z, "02", "company J"), (4, 14, Z, "23456789000195", "CNPJ digits"),
        (18, 8, Z, "55123", ""), (26, 3, B, "", ""), (29, 7, Z, "0045", ""), (36, 2, B, "", ""),
        (38, 25, B, v["ref"], "TIPO + item to 24"), (63, 14, Z, v["doc"], "payee document digits"),
        (77, 3, B, v["doc_kind"], "TIPO_DOCUMENTO"), (80, 10, B, v["number"], "title number key"),
        (90, 1, Z, "1", ""), (91, 16, B, "", ""), (107, 1, B, v["person"], "person kind (account payments)"),
        (108, 1, B, "C", ""), (109, 2, Z, v["form"], "INDICATIVO_FORMA_PAGAMENTO"),
        (111, 10, Z, v["title"], "SEQUENCIAL_TITULO_PAGAR"), (121, 6, Z, v["due"], "due date"),
        (127, 13, Z, v["value"], "value"), (140, 3, B, v["mod"], "modality"),
    ]


# D721 TED: the CPF's 11 digits to 14.
saf.append(record(400, safra_start(dict(ref="D" + "721".rjust(24, "0"), doc="38142576007", doc_kind="NF",
                                        number="452113", person="1", form="1", title="821", due="171226",
                                        value=cents(1500.00), mod="TED")) + [
    (143, 3, Z, "341", "payee bank"), (146, 7, Z, "4410", "agency"), (153, 3, Z, "000", ""),
    (156, 10, Z, "28901", "account"), (166, 1, B, "5", "account digit"), (167, 19, B, "", ""),
    (186, 7, Z, "0045", "company agency"), (193, 16, B, "", ""), (209, 8, Z, "60701190", "ISPB of 341"),
    (217, 31, B, "", ""), (248, 16, Z, "", ""), (264, 30, B, "JOSe ANToNIO SaO TOMe", "payee"),
    (294, 54, B, "", ""), (348, 13, Z, "", ""), (361, 6, Z, "171226", "payment date"),
    (367, 13, Z, cents(1500.00), "VALOR_BRUTO"), (380, 4, B, "R$", ""), (384, 8, B, "", ""),
    (392, 1, B, "2", "agency digit"), (393, 2, B, "", ""), (395, 6, Z, "2", "sequence"),
]))
# D722 CHQ.
saf.append(record(400, safra_start(dict(ref="D" + "722".rjust(24, "0"), doc="67812345000110", doc_kind="DP",
                                        number="CH778", person="", form="2", title="822", due="181226",
                                        value=cents(640.10), mod="CHQ")) + [
    (143, 23, Z, "", ""), (166, 20, B, "", ""), (186, 7, Z, "0000000", ""), (193, 55, B, "", ""),
    (248, 16, Z, "", ""), (264, 30, B, "FERRAGENS TReS IRMaOS LTDA", "payee"), (294, 54, B, "", ""),
    (348, 13, Z, "", ""), (361, 6, Z, "171226", ""), (367, 13, Z, cents(640.10), ""), (380, 4, B, "R$", ""),
    (384, 11, B, "", ""), (395, 6, Z, "3", "sequence"),
]))
# D723 COB: 2 days late: fee := MULTA 4.00, interest 2 x 0.30 = 0.60 -> addition 4.60;
# rebate 5.00, no discount date -> discount total 5.00; document 199.60 - 4.60 + 5.00 = 200.00.
# Nosso numero 00001234567890123456: its last 16 digits.
saf.append(record(400, safra_start(dict(ref="D" + "723".rjust(24, "0"), doc="67812345000110", doc_kind="DP",
                                        number="DUP3312A", person="", form="3", title="823", due="151226",
                                        value=cents(200.00), mod="COB")) + [
    (143, 3, Z, "341", ""), (146, 7, Z, "0000000", ""), (153, 3, Z, "000", ""), (156, 10, Z, "0000000000", ""),
    (166, 20, B, "", ""), (186, 7, Z, "0045", ""), (193, 16, Z, "1234567890123456", "nosso numero"),
    (209, 39, B, "", ""), (248, 3, Z, "341", ""), (251, 13, Z, cents(5.00), "discount"),
    (264, 30, B, "FERRAGENS TReS IRMaOS LTDA", ""), (294, 10, B, "", ""),
    (304, 44, Z, "34198166900000200001091234567830057123456000", "barcode"),
    (348, 13, Z, cents(4.60), "addition"), (361, 6, Z, "171226", ""), (367, 13, Z, cents(199.60), "VALOR_BRUTO"),
    (380, 4, B, "R$", ""), (384, 11, B, "", ""), (395, 6, Z, "4", "sequence"),
]))
# T92 CC: favoured company 8, CNPJ digits; title 0; no ISPB (null for a transfer).
saf.append(record(400, safra_start(dict(ref="T" + "92".rjust(24, "0"), doc="34567812000135", doc_kind="01",
                                        number="TRF0100C", person="2", form="1", title="0", due="171226",
                                        value=cents(3000.00), mod="CC")) + [
    (143, 3, Z, "237", ""), (146, 7, Z, "2210", ""), (153, 3, Z, "000", ""), (156, 10, Z, "556677", ""),
    (166, 1, B, "9", ""), (167, 19, B, "", ""), (186, 7, Z, "0045", ""), (193, 16, B, "", ""),
    (209, 8, Z, "", "ISPB null"), (217, 31, B, "", ""), (248, 16, Z, "", ""),
    (264, 30, B, "ARAca LOGiSTICA LTDA", ""), (294, 54, B, "", ""), (348, 13, Z, "", ""),
    (361, 6, Z, "171226", ""), (367, 13, Z, cents(3000.00), ""), (380, 4, B, "R$", ""), (384, 8, B, "", ""),
    (392, 1, B, "8", ""), (393, 2, B, "", ""), (395, 6, Z, "5", "sequence"),
]))
TOTAL = cents(1500.00 + 640.10 + 199.60 + 3000.00)
saf.append(record(400, [
    (1, 1, Z, "9", ""), (2, 123, B, "", ""), (125, 15, Z, TOTAL, "sum of VALOR_BRUTO"), (140, 109, B, "", ""),
    (249, 15, Z, cents(5.00), "boleto discounts (under the detail's 251-263)"), (264, 82, B, "", ""),
    (346, 15, Z, cents(4.60), "boleto additions (under the detail's 348-360)"), (361, 4, B, "", ""),
    (365, 15, Z, TOTAL, "same total"), (380, 15, B, "", ""), (395, 6, Z, "6", "sequence"),
]))

# --- Output ------------------------------------------------------------------------------------
tables = []
for name, records in (("bradesco_pagfor.REM", pagfor), ("unibanco.REM", uni), ("safra.REM", saf)):
    with open(os.path.join(HERE, name), "wb") as f:
        for line, _ in records:
            f.write(line.encode("cp1252") + b"\r\n")
    tables.append("\n## " + name + "\n")
    for n, (_, rows) in enumerate(records, 1):
        tables.append("\nRecord %d\n\n| Columns | Source | Text |\n|---|---|---|" % n)
        for a, b, reason, text in rows:
            tables.append("| %d-%d | %s | `%s` |" % (a, b, reason, text.replace(" ", "·")))
md = os.path.join(HERE, "pagamento_unico.md")
head = open(md, encoding="utf-8").read().split(MARK)[0] if os.path.exists(md) else ""
with open(md, "w", encoding="utf-8") as f:
    f.write(head + MARK + "\n" + "\n".join(tables) + "\n")
