#!/usr/bin/env python3
# Writes santander_basica.TXT, the Santander remittance expected for the fixture batch of
# tests/plugin/remittance/santander_real_fixture.h (SantanderFixture).
#
# Every value below was worked out by hand from Santander's record tables and the fixture
# rows, with its reason beside it; santander_basica.md explains the fixture and the
# computed amounts. This script only fills each value to its width (Z: zeros on the left,
# B: blanks on the right), checks that each record covers columns 1-240 exactly once, and
# writes the file in Windows-1252 with CR LF. Run: python3 santander_basica.py
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def record(fields):
    line = ""
    for pos, width, fill, value in fields:
        assert pos == len(line) + 1, (pos, len(line) + 1, value)
        assert len(value) <= width, (pos, value)
        line += value.rjust(width, "0") if fill == "Z" else value.ljust(width, " ")
    assert len(line) == 240, len(line)
    return line


# Positions 18-102 of the file and batch headers: the paying account.
CONTA = [
    (18, 1, "Z", "2"),                      # TIPO_INSCRICAO_EMPRESA "02" read as a number
    (19, 14, "Z", "23456789000195"),        # CNPJ 23.456.789/0001-95, digits
    (33, 20, "Z", "332271000000004711"),    # "33" + agency "2271" + identification 4711 zero-filled 12
    (53, 5, "Z", "2271"),                   # agency
    (58, 1, "Z", "0"),                      # agency digit
    (59, 12, "Z", "13000457"),              # account
    (71, 1, "Z", "8"),                      # account digit
    (72, 1, "B", ""),
    (73, 30, "B", "METALuRGICA ARAca COMeRCIO DE "),  # first 30, a-z upper-cased, then accents replaced
]

HEADER = [(1, 3, "Z", "033"), (4, 4, "Z", "0000"), (8, 1, "Z", "0"), (9, 9, "B", "")] + CONTA + [
    (103, 30, "B", "Banco Santander"),
    (133, 10, "B", ""),
    (143, 1, "Z", "1"),
    (144, 8, "Z", "15122026"),              # today
    (152, 6, "Z", "103000"),                # now
    (158, 6, "Z", "42"),                    # NUMERO_PAGAMENTO
    (164, 3, "Z", "060"),
    (167, 5, "Z", "00000"),
    (172, 59, "B", ""),
    (231, 10, "B", ""),
]


def batch_header(lot, service, form, version):
    return [(1, 3, "Z", "033"), (4, 4, "Z", lot), (8, 1, "Z", "1"), (9, 1, "B", "C"), (10, 2, "Z", service),
            (12, 2, "Z", form), (14, 3, "Z", version), (17, 1, "B", "")] + CONTA + [
        (103, 40, "B", ""),
        (143, 30, "B", "AVENIDA PAULISTA 1000"),  # ENDERECO + " " + NUMERO
        (173, 5, "Z", "00000"),
        (178, 15, "B", ""),
        (193, 20, "B", "SaO PAULO"),             # upper-cased first: "ã" stays lower and loses its accent
        (213, 5, "Z", "01310"),                  # CEP "01310-100": first five digits
        (218, 3, "Z", "100"),                    # its complement
        (221, 2, "B", "SP"),
        (223, 8, "B", ""),
        (231, 10, "B", ""),
    ]


def batch_trailer(lot, records, amount):
    return [(1, 3, "Z", "033"), (4, 4, "Z", lot), (8, 1, "Z", "5"), (9, 9, "B", ""), (18, 6, "Z", records),
            (24, 18, "Z", amount), (42, 18, "Z", ""), (60, 6, "Z", ""), (66, 165, "B", ""), (231, 10, "B", "")]


def start(lot, number, letter):
    return [(1, 3, "Z", "033"), (4, 4, "Z", lot), (8, 1, "Z", "3"), (9, 5, "Z", number), (14, 1, "B", letter)]


IDENT20 = "4711"  # IDENTIFICACAO_EMPRESA zero-filled 20

RECORDS = [
    HEADER,
    # Lot 1: service 20, modality 01 (credit): A then B.
    batch_header("0001", "20", "01", "031"),
    start("0001", "1", "A") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 3, "Z", "18"),                       # CODIGO_COMPENSACAO
        (21, 3, "Z", "237"),                      # payee's bank
        (24, 5, "Z", "312"),                      # payee's agency
        (29, 1, "B", ""),
        (30, 12, "Z", "45678"),                   # payee's account
        (42, 1, "B", "1"), (43, 1, "B", "X"),     # account digit "1X"
        (44, 30, "B", "JOSe ANToNIO SaO TOMe"),   # upper-cased, then accents replaced
        (74, 20, "B", "601"),                     # the item, without its letter
        (94, 8, "Z", "17122026"),                 # payment date
        (102, 3, "B", "BRL"), (105, 15, "Z", ""),
        (120, 15, "Z", "152815"),                 # VALOR_BRUTO 1528.15
        (135, 20, "Z", ""),                       # no NOSSO_NUMERO
        (155, 8, "Z", ""),
        (163, 15, "Z", "152815"),                 # VALOR_BRUTO again
        (178, 40, "B", ""),                       # no OBSERVACAO_PAGFOR
        (218, 12, "B", ""), (230, 1, "Z", "0"), (231, 10, "B", ""),
    ],
    start("0001", "2", "B") + [
        (15, 3, "B", ""),
        (18, 1, "Z", "1"),                        # a person
        (19, 14, "Z", "38142576007"),             # CPF 381.425.760-07
        (33, 30, "B", "RUA CONCEICAO 77"),        # accents replaced first, then upper-cased
        (63, 5, "B", ""), (68, 15, "B", ""),
        (83, 15, "B", "VILA NOVA CONCE"),         # "Vila Nova Conceição", 15 characters
        (98, 20, "B", "SAO PAULO"),
        (118, 8, "Z", "04543011"),                # CEP typed "4543-011": eight digits
        (126, 2, "B", "SP"),                      # "sp" upper-cased
        (128, 8, "Z", "16122026"),                # due date
        (136, 15, "Z", "153040"),                 # document value 1528.15 - 1.75 + 4.00
        (151, 15, "Z", "400"),                    # ABATIMENTO
        (166, 15, "Z", ""),                       # DESCONTO 0
        (181, 15, "Z", "25"),                     # VALOR_MORA: 1 day x 0.25
        (196, 15, "Z", "150"),                    # MULTA
        (211, 4, "Z", "1030"),                    # now, HHNN
        (215, 11, "B", ""), (226, 4, "Z", "0183"), (230, 1, "Z", "0"), (231, 10, "B", ""),
    ],
    batch_trailer("0001", "4", "152815"),
    # Lot 2: service 20, modality 31 (boleto): J then J-52.
    batch_header("0002", "20", "31", "030"),
    start("0002", "1", "J") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 44, "Z", "34191166600001000001091234567830057123456000"),
        (62, 30, "B", "Ferragens Três Irmãos Ltda"),  # as typed
        (92, 8, "Z", "20122026"),                 # due date
        (100, 15, "Z", "100000"),                 # document value: no additions or discounts
        (115, 15, "Z", ""), (130, 15, "Z", ""),
        (145, 8, "Z", "17122026"),
        (153, 15, "Z", "100000"),                 # VALOR_BRUTO
        (168, 15, "Z", "100000"),                 # document value
        (183, 20, "B", "602"),
        (203, 20, "Z", IDENT20),
        (223, 8, "B", ""), (231, 10, "B", ""),
    ],
    start("0002", "2", "J") + [
        (15, 1, "B", ""), (16, 2, "Z", "00"), (18, 2, "Z", "52"),
        (20, 1, "Z", "2"),                        # payer: a company
        (21, 15, "Z", "23456789000195"),
        (36, 40, "B", "METALURGICA ARACA COMERCIO DE PECAS LTDA"),
        (76, 1, "Z", "2"),
        (77, 15, "Z", "67812345000110"),
        (92, 40, "B", "FERRAGENS TRES IRMAOS LTDA"),
        (132, 1, "Z", "1"),                       # drawer: a person
        (133, 15, "Z", "71240639813"),
        (148, 40, "B", "LUIZA MüLLER BECKER"),    # "ü" is not among the accents replaced
        (188, 53, "B", ""),
    ],
    batch_trailer("0002", "4", "100000"),
    # Lot 3: service 20, modality 35 (identified credit order): I.
    batch_header("0003", "20", "35", "030"),
    start("0003", "1", "I") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"), (18, 15, "B", ""),
        (33, 40, "B", "METALuRGICA ARAca COMeRCIO DE PEcAS LTDA"),
        (73, 40, "B", "OCT identificada"),
        (113, 15, "Z", "75000"),                  # document value 749.00 + daily discount 2 x 0.50
        (128, 8, "Z", "17122026"),
        (136, 20, "B", "604"),
        (156, 20, "Z", IDENT20),
        (176, 9, "Z", "000004711"),               # last 9 of the agreement zero-filled to 20
        (185, 46, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0003", "3", "74900"),      # VALOR_BRUTO
    # Lot 4: service 22, modality 11 (bill): O.
    batch_header("0004", "22", "11", "010"),
    start("0004", "1", "O") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 44, "Z", "85640000023456701792026121800123456700000001"),
        (62, 30, "B", "Caixa Econômica Federal - FGTS"),  # NOME_CONTRIBUINTE, as typed
        (92, 8, "Z", "18122026"),
        (100, 8, "Z", "17122026"),
        (108, 15, "Z", "234567"),
        (123, 20, "B", "605"),
        (143, 20, "Z", IDENT20),
        (163, 68, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0004", "3", "234567"),
    # Lot 5: service 22, modality 18 (DARF Simples): N.
    batch_header("0005", "22", "18", "010"),
    start("0005", "1", "N") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 20, "B", "606"),
        (38, 20, "Z", IDENT20),
        (58, 30, "B", "Metalúrgica Araçá Comércio de "),  # NOME_CONTRIBUINTE, first 30 as typed
        (88, 8, "Z", "17122026"),
        (96, 15, "Z", "100000"),
        (111, 6, "B", "6106"),
        (117, 2, "Z", "2"),
        (119, 14, "Z", "23456789000195"),
        (133, 2, "Z", "18"),
        (135, 8, "Z", "17122026"),
        (143, 15, "Z", "2000000"),                # revenue 20,000.00
        (158, 7, "Z", "500"),                     # 1,000.00 / 20,000.00 x 10000
        (165, 15, "Z", "100000"),
        (180, 15, "Z", ""),                       # MULTA 0
        (195, 15, "Z", ""),                       # VALOR_MORA 0: not late
        (210, 21, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0005", "3", "100000"),
    # Lot 6: service 22, modality 25 (IPVA): N, ending at 240 like every record.
    batch_header("0006", "22", "25", "010"),
    start("0006", "1", "N") + [
        (15, 1, "Z", "0"), (16, 2, "Z", "00"),
        (18, 20, "B", "607"),
        (38, 20, "Z", IDENT20),
        (58, 30, "B", "José Antônio São Tomé"),
        (88, 8, "Z", "17122026"),
        (96, 15, "Z", "187340"),
        (111, 6, "B", "IPVA"),
        (117, 2, "Z", "1"),
        (119, 14, "Z", "38142576007"),
        (133, 2, "Z", "25"),
        (135, 4, "Z", "2026"),                    # EXERCICIO
        (139, 9, "Z", "001234567"),               # RENAVAM "00123456789", first 9 digits
        (148, 2, "B", "SP"),
        (150, 5, "Z", "71072"),
        (155, 7, "Z", "421"),                     # PLACA "FRT4B21": its digits
        (162, 1, "B", "3"),                       # first character of the instalment
        (163, 12, "Z", "00123456789"),            # NOVO_RENAVAM
        (175, 56, "B", ""), (231, 10, "B", ""),
    ],
    batch_trailer("0006", "3", "187340"),
    [(1, 3, "Z", "033"), (4, 4, "Z", "9999"), (8, 1, "Z", "9"), (9, 9, "B", ""), (18, 6, "Z", "6"),
     (24, 6, "Z", "22"), (30, 211, "B", "")],
]

if __name__ == "__main__":
    with open(os.path.join(HERE, "santander_basica.TXT"), "wb") as out:
        for fields in RECORDS:
            out.write(record(fields).encode("cp1252") + b"\r\n")
