#!/usr/bin/env python3
# Worksheet of remessa_citibank.REM, the Citibank payment file expected for the fixture batch
# 4301 of tests/plugin/remittance/bancos_fixture.h (see remessa_citibank.md). Every value was
# worked out by hand from Citibank's record tables and the fixture rows, its reason beside
# it; the script only fills, places, checks coverage and writes.
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def record(name, fields, width):
    line, nxt = "", 1
    for pos, w, fill, value, why in fields:
        assert pos == nxt, f"{name}: field at {pos} expected at {nxt} ({why})"
        value = str(value)
        assert len(value) <= w, f"{name} {pos}: {value!r} wider than {w}"
        line += value.rjust(w, "0") if fill == "Z" else value.ljust(w, " ")
        nxt = pos + w
    assert nxt == width + 1, f"{name}: ends at {nxt - 1}"
    return line


def pay(name, compensacao, item, seq, documento, valor, tipo_doc, favorecido, endereco, cidade, uf, cep,
        conta_outro, conta_citi):
    return record(name, [
        (1, 3, "B", "PAY", ""), (4, 3, "Z", "076", ""), (7, 10, "Z", "3300987654", "paying account"),
        (17, 6, "Z", "261217", "payment date 17/12/2026 as YYMMDD"), (23, 3, "Z", compensacao, ""),
        (26, 15, "Z", item, "item number"), (41, 8, "Z", seq, "record sequence, 2 for the first"),
        (49, 14, "Z", documento, "favoured document digits"), (63, 3, "B", "BRL", ""), (66, 10, "B", "", ""),
        (76, 15, "Z", valor, "VALOR_BRUTO"), (91, 6, "Z", "0", ""), (97, 30, "B", "", ""), (127, 30, "B", "", ""),
        (157, 6, "Z", "0", ""), (163, 2, "Z", tipo_doc, "TIPO_DOCUMENTO"), (165, 2, "Z", "01", ""),
        (167, 80, "B", favorecido, "upper-cased, then accents replaced"), (247, 30, "B", endereco, ""),
        (277, 15, "B", cidade, ""), (292, 2, "B", uf, ""), (294, 8, "Z", cep, ""), (302, 11, "Z", "0", ""),
        (313, 26, "B", conta_outro, "payee bank, agency, blanks, account"), (339, 1, "B", "", ""),
        (340, 2, "Z", "01", ""), (342, 30, "B", "", ""), (372, 15, "B", "", ""), (387, 2, "B", "", ""),
        (389, 10, "Z", "0", ""), (399, 20, "Z", "0", ""), (419, 15, "Z", "0", ""),
        (434, 12, "Z", conta_citi, "account at Citibank + 01, or zeros"), (446, 3, "Z", "0", "no branch"),
        (449, 50, "Z", "0", "no typed line"), (499, 5, "B", "", ""), (504, 45, "B", "", ""), (549, 52, "B", "", ""),
    ], 600)


lines = [
    # D721: payee at Citibank: zeros and blanks in 313-338, its account in 434-443 and "01".
    pay("PAY D721", "000", "721", "2", "45678123000114", "845090", "01", "DISTRIBUIDORA PARANa DE ALIMENTOS LTDA",
        "AVENIDA SETE DE SETEMBRO 2450", "CURITIBA", "PR", "80060070", "0" * 7 + " " * 4 + "0" * 15,
        "330012345601"),
    # D722: payee at bank 1, agency 452, account 45120.
    pay("PAY D722", "018", "722", "3", "38142576007", "31525", "03", "JOSe ANToNIO SaO TOMe", "RUA CONCEIcaO 77",
        "SaO PAULO", "SP", "04543011", "001" + "0452" + " " * 4 + "000000000045120", "0"),
    record("TRL", [
        (1, 3, "B", "TRL", ""), (4, 15, "Z", "2", "PAY records"), (19, 15, "Z", "876615", "8450.90 + 315.25"),
        (34, 15, "Z", "0", ""), (49, 15, "Z", "2", "PAY records"), (64, 37, "B", "", ""),
    ], 100),
]

with open(os.path.join(HERE, "remessa_citibank.REM"), "wb") as out:
    for line in lines:
        out.write(line.encode("cp1252") + b"\r\n")
