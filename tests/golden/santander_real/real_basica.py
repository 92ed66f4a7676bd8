#!/usr/bin/env python3
# Writes real_basica.REM, the Banco Real remittance expected for the fixture batch of
# tests/plugin/remittance/santander_real_fixture.h (InsertReal).
#
# Every value below was worked out by hand from Banco Real's record tables and the fixture
# rows, with its reason beside it (real_basica.md explains the amounts). The script fills
# each value to its width, checks that each record covers columns 1-240 exactly once,
# works out the boleto's general check digit by the FEBRABAN rule to cross-check the
# barcode, and writes the file in Windows-1252 with CR LF. Run: python3 real_basica.py
import os

from santander_basica import record

HERE = os.path.dirname(os.path.abspath(__file__))


def check_digit(code43):
    """FEBRABAN general digit: the 43 digits weighted 2..9 from the right, r = sum mod 11;
    r of 0, 1 or 10 gives 1, else 11 - r."""
    total, weight = 0, 2
    for d in reversed(code43):
        total += int(d) * weight
        weight = 2 if weight == 9 else weight + 1
    digit = 11 - total % 11
    return 1 if digit in (0, 10, 11) else digit


# The boleto D602 has no value of its own: bank 341, currency 9, due-date factor of
# 20/12/2026 (10000 days after 07/10/1997 is 22/02/2025, factor 1000; 666 days later:
# 1666), the payment's 1,000.00 in ten digits, and its free field.
SEM_DIGITO = "341" + "9" + "1666" + "0000100000" + "1091234567830057123456000"
BARRAS = SEM_DIGITO[:4] + str(check_digit(SEM_DIGITO)) + SEM_DIGITO[4:]
assert BARRAS == "34191166600001000001091234567830057123456000", BARRAS  # the digit the rule gives

CONTA = [
    (18, 1, "Z", "2"),
    (19, 14, "Z", "23456789000195"),
    (33, 20, "B", "04555712346PG"),         # agency "0455" (4) + account "5712346" (7) + "PG"
    (53, 5, "Z", "0455"),
    (58, 1, "B", "1"),
    (59, 12, "Z", "5712346"),
    (71, 1, "B", "7"),                      # account digit "7": its first character
    (72, 1, "B", ""),                       # and no second one
    (73, 30, "B", "METALuRGICA ARAca COMeRCIO DE "),
]


def batch_header(lot, service, modality, version):
    return [(1, 3, "Z", "356"), (4, 4, "Z", lot), (8, 1, "Z", "1"), (9, 1, "B", "C"), (10, 2, "Z", service),
            (12, 2, "Z", modality), (14, 3, "Z", version), (17, 1, "B", "")] + CONTA + [
        (103, 40, "B", ""), (143, 30, "B", "AVENIDA PAULISTA 1000"), (173, 20, "B", ""),
        (193, 20, "B", "SaO PAULO"), (213, 5, "Z", "01310"), (218, 3, "Z", "100"), (221, 2, "B", "SP"),
        (223, 18, "B", ""),
    ]


def batch_trailer(lot, records, amount):
    return [(1, 3, "Z", "356"), (4, 4, "Z", lot), (8, 1, "Z", "5"), (9, 9, "B", ""), (18, 6, "Z", records),
            (24, 18, "Z", amount), (42, 18, "Z", ""), (60, 6, "Z", ""), (66, 165, "B", ""), (231, 10, "B", "")]


def start(lot, number, letter):
    return [(1, 3, "Z", "356"), (4, 4, "Z", lot), (8, 1, "Z", "3"), (9, 5, "Z", number), (14, 1, "B", letter)]


RECORDS = [
    [(1, 3, "Z", "356"), (4, 4, "Z", "0000"), (8, 1, "Z", "0"), (9, 9, "B", "")] + CONTA + [
        (103, 30, "B", "ABN AMRO REAL S.A."), (133, 10, "B", ""), (143, 1, "Z", "1"), (144, 8, "Z", "15122026"),
        (152, 6, "Z", "103000"), (158, 6, "Z", "42"), (164, 3, "Z", "040"), (167, 5, "Z", "00000"),
        (172, 69, "B", ""),
    ],
    # Lot 1: service 20, modality 01: A then B. Version "030".
    batch_header("0001", "20", "01", "030"),
    start("0001", "1", "A") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"), (18, 3, "Z", "18"), (21, 3, "Z", "237"), (24, 5, "Z", "312"),
        (29, 1, "B", "7"),                        # payee's agency digit
        (30, 12, "Z", "45678"), (42, 1, "B", "1"), (43, 1, "B", "X"),
        (44, 30, "B", "JOSe ANToNIO SaO TOMe"),
        (74, 20, "B", "601"),
        (94, 8, "Z", "19122026"),                 # the due date
        (102, 3, "B", "BRL"), (105, 15, "Z", ""),
        (120, 15, "Z", "829568"),                 # document value: 8084.00 + 50.00 + 161.68
        (135, 20, "B", ""), (155, 8, "Z", ""), (163, 15, "Z", ""), (178, 40, "B", ""), (218, 12, "B", ""),
        (230, 1, "Z", "0"), (231, 10, "B", ""),
    ],
    start("0001", "2", "B") + [
        (15, 3, "B", ""), (18, 1, "Z", "1"), (19, 14, "Z", "38142576007"), (33, 30, "B", "RUA CONCEICAO 77"),
        (63, 20, "B", ""), (83, 15, "B", "VILA NOVA CONCE"), (98, 20, "B", "SAO PAULO"),
        (118, 5, "Z", "04543"), (123, 3, "B", "011"),   # CEP "4543-011" as eight digits, split 5 + 3
        (126, 2, "B", "SP"), (128, 8, "Z", ""), (136, 15, "Z", ""),
        (151, 15, "Z", "5000"),                   # ABATIMENTO
        (166, 15, "Z", "21168"),                  # discount total: rebate 50.00 + 2 % of 8084.00
        (181, 15, "Z", ""), (196, 15, "Z", ""), (211, 15, "B", ""), (226, 1, "Z", "0"), (227, 14, "B", ""),
    ],
    batch_trailer("0001", "4", "829568"),
    # Lot 2: service 20, modality 31: J only. Version "030".
    batch_header("0002", "20", "31", "030"),
    start("0002", "1", "J") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 44, "Z", BARRAS),
        (62, 30, "B", "FERRAGENS TReS IRMaOS LTDA"),
        (92, 8, "Z", "20122026"),
        (100, 15, "Z", "100000"),                 # document value
        (115, 15, "Z", ""), (130, 15, "Z", ""),   # no discounts, no additions
        (145, 8, "Z", "17122026"),
        (153, 15, "Z", "100000"),                 # no value of its own: the amount its barcode carries
        (168, 15, "Z", ""),
        (183, 20, "B", "602"),
        (203, 20, "B", "12345678"),               # NOSSO_NUMERO
        (223, 8, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0002", "3", "100000"),
    # Lot 3: service 22, modality 11: O, then W for the FGTS. Version "010".
    batch_header("0003", "22", "11", "010"),
    start("0003", "1", "O") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 44, "B", "85640000023456701792026121800123456700000001"),
        (62, 30, "B", "CAIXA ECONoMICA FEDERAL - FGTS"),
        (92, 8, "Z", "18122026"), (100, 8, "Z", "17122026"),
        (108, 15, "Z", "234567"),
        (123, 20, "B", "605"),
        (143, 20, "B", "GRF0000123456789"),
        (163, 68, "B", ""), (231, 10, "B", ""),
    ],
    start("0003", "2", "W") + [
        (15, 1, "Z", "1"), (16, 1, "Z", "1"), (17, 160, "B", ""), (177, 2, "Z", "01"),
        (179, 6, "B", "0418"), (185, 2, "B", "1"),
        (187, 14, "B", "23456789000195"),         # "23.456.789/0001-95": letters and digits only
        (201, 16, "B", "1234567890"),
        (217, 9, "Z", "1234567"), (226, 2, "Z", "5"), (228, 13, "B", ""),
    ],
    batch_trailer("0003", "4", "234567"),
    # Lot 4: service 22, modality 16 (DARF), paid 3 days late. Version "010".
    batch_header("0004", "22", "16", "010"),
    start("0004", "1", "N") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"), (18, 20, "B", "606"), (38, 20, "B", ""),
        (58, 30, "B", "METALuRGICA ARAca COMeRCIO DE "),
        (88, 8, "Z", "17122026"),
        (96, 15, "Z", "150000"),                  # document value: 1504.34 - (3.14 + 1.20)
        (111, 6, "B", "5952"), (117, 2, "Z", "2"), (119, 14, "Z", "23456789000195"), (133, 2, "B", "16"),
        (135, 8, "Z", "30112026"),                # EXERCICIO
        (143, 17, "Z", ""),                       # no reference number
        (160, 15, "Z", "150000"),
        (175, 15, "Z", "314"),                    # MULTA
        (190, 15, "Z", "120"),                    # VALOR_MORA: 3 days x 0.40
        (205, 8, "Z", "14122026"),
        (213, 18, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0004", "3", "150000"),
    [(1, 3, "Z", "356"), (4, 4, "Z", "9999"), (8, 1, "Z", "9"), (9, 9, "B", ""), (18, 6, "Z", "4"),
     (24, 6, "Z", "16"), (30, 6, "Z", "000000"), (36, 205, "B", "")],
]

if __name__ == "__main__":
    with open(os.path.join(HERE, "real_basica.REM"), "wb") as out:
        for fields in RECORDS:
            out.write(record(fields).encode("cp1252") + b"\r\n")
