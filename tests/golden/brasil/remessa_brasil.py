#!/usr/bin/env python3
# The Banco do Brasil remittance expected for fixture batch 4002
# (tests/plugin/remittance/cnab240_variantes_fixture.h): every value worked out by hand from
# the bank's CNAB240 record tables and the fixture rows, with its reason. Writes
# remessa_brasil.REM and remessa_brasil.md:
#
#   python3 tests/golden/brasil/remessa_brasil.py
#
# Clock: today 15/12/2026 10:30:00; payment date 17/12/2026 (a Thursday).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from worksheet import A, File, Z, blanks, boleto_check_digit, days, zeros  # noqa: E402

f = File(240)
BANK = "001"
CNPJ = "23456789000195"
EMPRESA_30 = "METALuRGICA ARAca COMeRCIO DE "
EMPRESA_40 = "METALURGICA ARACA COMERCIO DE PECAS LTDA"
PAGAMENTO = "17122026"
CONVENIO = "000012345" + "0126"  # CODIGO_CONVENIO_PAGAMENTO "12345": first 9, zero-filled to 9, then "0126"

assert days("2026-12-14", "2026-12-17") == 3      # D801 and D806: DIAS_ATRASO 3
assert days("2026-12-10", "2026-12-17") == 7      # D804: DIAS_ATRASO 7 from the original due date
assert days("1997-10-07", "2026-12-11") == 10657  # D804's factor from DATA_VENCIMENTO_SEM_FORMATO: 1657
BARCODE_D804 = "001" + "9" + "9" + "1657" + "0000032105" + "0000002345678000000120717"
assert boleto_check_digit(BARCODE_D804) == 9


def company_18_102():
    return [
        Z(18, 18, "2", "TIPO_INSCRICAO_EMPRESA \"02\" as a number"),
        Z(19, 32, CNPJ, "CNPJ_EMPRESA digits"),
        A(33, 52, CONVENIO, "agreement, then the product \"0126\""),
        Z(53, 57, "00452", "CODIGO_AGENCIA \"452\""),
        A(58, 58, "9", "DIGITO_AGENCIA"),
        Z(59, 70, "33781", "NUMERO_CONTA"),
        A(71, 71, "X", "DIGITO_CONTA \"X\""),
        blanks(72, 72, "one-character digit"),
        A(73, 102, EMPRESA_30, "RAZAO_SOCIAL_EMPRESA: first 30, upper-cased, accents replaced"),
    ]


def start(lote, numero, letra):
    return [Z(1, 3, BANK, "\"001\""), Z(4, 7, lote, "NUMERO_LOTE"), Z(8, 8, "3", "detail"),
            Z(9, 13, numero, "Numero_Lote_Registro"), A(14, 14, letra, "segment " + letra)]


def batch_header(lote, finalidade, modalidade):
    f.record(f"Batch header {lote}: service {finalidade}, modality {modalidade}", [
        Z(1, 3, BANK, ""), Z(4, 7, lote, "NUMERO_LOTE"), Z(8, 8, "1", ""), A(9, 9, "C", ""),
        Z(10, 11, finalidade, "FINALIDADE_DOC"), Z(12, 13, modalidade, "MODALIDADE_PAGAMENTO"),
        Z(14, 16, "020", "\"020\""), blanks(17, 17),
        *company_18_102(),
        blanks(103, 142),
        A(143, 172, "ALAMEDA DOUTOR ANToNIO PRUDENT", "ENDERECO: first 30, upper (ô stays), ô to o"),
        blanks(173, 177), blanks(178, 192),
        A(193, 212, "SaO PAULO", "CIDADE"),
        Z(213, 217, "04543", "CEP"), Z(218, 220, "011", "COMPLEMENTO_CEP"), A(221, 222, "SP", "UF"),
        blanks(223, 240),
    ])


def batch_trailer(lote, registros, centavos, boletos=False):
    tail = [Z(60, 65, "", "\"000000\" (batch of boletos)"), blanks(66, 230)] if boletos else [blanks(60, 230)]
    f.record(f"Batch trailer {lote}", [
        Z(1, 3, BANK, ""), Z(4, 7, lote, ""), Z(8, 8, "5", ""), blanks(9, 17),
        Z(18, 23, registros, "header + segments + trailer"),
        Z(24, 41, centavos, "sum of VALOR_BRUTO"),
        zeros(42, 59),
        *tail,
        blanks(231, 240),
    ])


def segment_a(lote, numero, camara, banco, agencia, digito_agencia, conta, digito1, digito2, nome, ref, centavos):
    f.record(f"Segment A, batch {lote}, record {numero} ({ref})", [
        *start(lote, numero, "A"),
        Z(15, 15, "0", ""), Z(16, 17, "00", ""),
        Z(18, 20, camara, "clearing code"),
        Z(21, 23, banco, "CODIGO_BANCO_FORNECEDOR"),
        Z(24, 28, agencia, "CODIGO_AGENCIA_FORNECEDOR"),
        A(29, 29, digito_agencia, "agency digit (blank for modality 03)"),
        Z(30, 41, conta, "CONTA_CORRENTE"),
        A(42, 42, digito1, "account digit, first"),
        A(43, 43, digito2, "account digit, second"),
        A(44, 73, nome, "RAZAO_SOCIAL_FAVORECIDO: first 30, upper-cased, accents replaced"),
        A(74, 93, ref, "SEQUENCIAL_ITEM_PAGAMENTO alone (a transfer keeps its T)"),
        Z(94, 101, PAGAMENTO, ""), A(102, 104, "BRL", ""), zeros(105, 119),
        Z(120, 134, centavos, "VALOR_BRUTO"),
        blanks(135, 154), zeros(155, 162), zeros(163, 177), blanks(178, 217), blanks(218, 229),
        Z(230, 230, "0", ""), blanks(231, 240),
    ])


def segment_b(lote, numero, pessoa, documento, endereco, bairro, cidade, cep5, cep3, uf, vencimento, centavos,
              abatimento="", deducoes="", mora=""):
    f.record(f"Segment B, batch {lote}, record {numero}", [
        *start(lote, numero, "B"),
        blanks(15, 17),
        Z(18, 18, pessoa, "kind of person"),
        Z(19, 32, documento, "CNPJ_FAVORECIDO digits"),
        A(33, 62, endereco, "ENDERECO_FORNECEDOR: accents replaced, first 30, upper-cased"),
        blanks(63, 67), blanks(68, 82),
        A(83, 97, bairro, "BAIRRO_FORNECEDOR, first 15"),
        A(98, 117, cidade, "CIDADE_FORNECEDOR"),
        Z(118, 122, cep5, "CEP 1-5"), A(123, 125, cep3, "CEP 6-8"), A(126, 127, uf, "UF"),
        Z(128, 135, vencimento, "DATA_VENCIMENTO_SEM_FORMATO"),
        Z(136, 150, centavos, "VALOR_BRUTO"),
        Z(151, 165, abatimento, "ABATIMENTO"),
        Z(166, 180, deducoes, "discount total"),
        Z(181, 195, mora, "VALOR_MORA"),
        zeros(196, 210),
        blanks(211, 240, "30 blanks"),
    ])


# --- Line 1: file header ------------------------------------------------------------------------
f.record("File header", [
    Z(1, 3, BANK, ""), Z(4, 7, "0000", ""), Z(8, 8, "0", ""), blanks(9, 17),
    *company_18_102(),
    A(103, 132, "BANCO DO BRASIL", "fixed"),
    blanks(133, 142),
    Z(143, 143, "1", "remittance"),
    Z(144, 151, "15122026", "today"), Z(152, 157, "103000", "now"),
    Z(158, 163, "12", "NUMERO_PAGAMENTO 12"),
    Z(164, 166, "030", "fixed"), Z(167, 171, "00000", "fixed"),
    blanks(172, 222), blanks(223, 225),
    Z(226, 228, "000", "fixed"),
    blanks(229, 240),
])

# --- Batch 1: service 20, modality 01 (D801, then T90: items D before T) --------------------------
batch_header("0001", "20", "01")
segment_a("0001", "00001", "000", "001", "312", "7", "45678", "1", "X", "JOSe ANToNIO SaO TOMe", "801", "152865")
segment_b("0001", "00002", "1", "38142576007", "RUA CONCEICAO 77", "VILA NOVA CONCE", "SAO PAULO", "04543", "011",
          "SP", "16122026", "152865", abatimento="400", deducoes="400", mora="75")
# T90: the destination account 22 (agency 452-9 of bank 1, account 1234567-0, company 8).
segment_a("0001", "00003", "000", "001", "452", "9", "1234567", "0", "", "ARAca LOGiSTICA LTDA", "T90", "75000")
segment_b("0001", "00004", "2", "34567812000135", "RODOVIA DOM GABRIEL PAULINO BU", "DISTRITO INDUST", "JUNDIAI",
          "13213", "080", "SP", PAGAMENTO, "75000")
batch_trailer("0001", "6", "227865")  # 1528.65 + 750.00

# --- Batch 2: service 20, modality 03 (D802 "700", D803 "018") ------------------------------------
batch_header("0002", "20", "03")
segment_a("0002", "00001", "700", "341", "4410", "", "28901", "5", "", "DISTRIBUIDORA PARANa DE ALIMEN", "802",
          "499999")
segment_b("0002", "00002", "2", "45678123000114", "AVENIDA SETE DE SETEMBRO 2450", "CENTRO", "CURITIBA", "80060",
          "070", "PR", PAGAMENTO, "499999")
segment_a("0002", "00003", "018", "104", "987", "", "11223", "4", "", "FERRAGENS TReS IRMaOS LTDA", "803", "500000")
segment_b("0002", "00004", "2", "67812345000110", "RUA DOS CAETES 530", "CENTRO", "BELO HORIZONTE", "30120", "080",
          "MG", PAGAMENTO, "500000")
batch_trailer("0002", "6", "999999")  # 4999.99 + 5000.00

# --- Batch 3: service 22, modality 11 (FGTS D805) ---------------------------------------------------
batch_header("0003", "22", "11")
f.record("Segment O, batch 3, record 1 (D805)", [
    *start("0003", "00001", "O"), Z(15, 15, "0", ""), Z(16, 17, "00", ""),
    A(18, 61, "85640000023456701792026121800123456700000001", "CODIGO_BARRA_BOLETO"),
    A(62, 91, "CAIXA ECONoMICA FEDERAL - FGTS", ""),
    Z(92, 99, "18122026", "DATA_VENCIMENTO_SEM_FORMATO (the bill's own date is 21/12)"),
    Z(100, 107, PAGAMENTO, "Q_Pagamento.DATA_PAGAMENTO (the bill's own payment date is 18/12)"),
    Z(108, 122, "234567", "VALOR_BRUTO"),
    A(123, 142, "805", "item number"),
    A(143, 162, "GRF0000123456789", "NOSSO_NUMERO"),
    blanks(163, 230), blanks(231, 240),
])
f.record("Segment W, batch 3, record 2 (D805)", [
    *start("0003", "00002", "W"), Z(15, 15, "1", ""), Z(16, 16, "1", ""), blanks(17, 96), blanks(97, 176),
    Z(177, 178, "01", "FGTS"),
    A(179, 184, "0115", "CODIGO_RECEITA_TRIBUTO"), A(185, 186, "1", "TIPO_CONTRIBUINTE"),
    A(187, 200, CNPJ, "ID_CONTRIBUINTE letters and digits"), A(201, 216, "1234567890", "ID_FGTS"),
    Z(217, 225, "1234567", "seal"), Z(226, 227, "5", "seal digit"),
    blanks(228, 240),
])
batch_trailer("0003", "4", "234567")


def segment_n_start(lote, ref, centavos):
    return [*start(lote, "00001", "N"), Z(15, 15, "0", ""), Z(16, 17, "00", ""),
            A(18, 37, ref, "item number"), blanks(38, 57),
            A(58, 87, EMPRESA_30, "NOME_CONTRIBUINTE"), Z(88, 95, PAGAMENTO, ""), Z(96, 110, centavos, "VALOR_BRUTO")]


# --- Batch 4: service 22, modality 16 (DARF D806) --------------------------------------------------
batch_header("0004", "22", "16")
f.record("Segment N (DARF), batch 4, record 1 (D806)", [
    *segment_n_start("0004", "806", "150000"),
    Z(111, 116, "5952", "CODIGO_RECEITA_TRIBUTO, zero-filled"),
    Z(117, 118, "2", "TIPO_CONTRIBUINTE"), Z(119, 132, CNPJ, "ID_CONTRIBUINTE"),
    A(133, 134, "16", "tax code"),
    Z(135, 142, "30112026", "EXERCICIO"),
    Z(143, 159, "4471", "NUMERO_REFERENCIA_TRIBUTO, zero-filled"),
    Z(160, 174, "150000", "VALOR_BRUTO"),
    Z(175, 189, "314", "MULTA 3.14"),
    Z(190, 204, "150", "VALOR_MORA 3 x 0.40 + VALOR_OUTRAS_ENTIDADES 0.30"),
    Z(205, 212, "14122026", "DATA_VENCIMENTO_SEM_FORMATO"),
    blanks(213, 230), blanks(231, 240),
])
batch_trailer("0004", "3", "150000")

# --- Batch 5: service 22, modality 23 (GARE-SP D807) ------------------------------------------------
batch_header("0005", "22", "23")
f.record("Segment N (GARE-SP), batch 5, record 1 (D807)", [
    *segment_n_start("0005", "807", "61234"),
    Z(111, 116, "631", "CODIGO_RECEITA_TRIBUTO, zero-filled"),
    Z(117, 118, "2", ""), Z(119, 132, CNPJ, ""),
    Z(133, 134, "23", "tax code"),
    Z(135, 142, PAGAMENTO, "DATA_VENCIMENTO_SEM_FORMATO"),
    Z(143, 154, "110042490114", "INSCRICAO_ESTADUAL digits"),
    zeros(155, 167, "no CODIGO_DIVIDA_ATIVA"),
    Z(168, 173, "112026", "EXERCICIO"),
    zeros(174, 186, "no NUMERO_PARCELA_NOTIFICACAO"),
    Z(187, 201, "61234", "VALOR_BRUTO"),
    zeros(202, 215, "interest 0, 14 digits"),
    zeros(216, 229, "MULTA 0, 14 digits"),
    blanks(230, 230), blanks(231, 240),
])
batch_trailer("0005", "3", "61234")

# --- Batch 6: service 98, modality 31 (boleto D804) -------------------------------------------------
batch_header("0006", "98", "31")
f.record("Segment J, batch 6, record 1 (D804)", [
    *start("0006", "00001", "J"), Z(15, 15, "0", ""), Z(16, 17, "00", ""),
    Z(18, 61, BARCODE_D804, "rebuilt: factor of DATA_VENCIMENTO_SEM_FORMATO 11/12, VALOR_BRUTO 321.05, digit 9"),
    A(62, 91, "GRaFICA MüLLER & FILHOS LTDA", "RAZAO_SOCIAL_FAVORECIDO"),
    Z(92, 99, "11122026", "DATA_VENCIMENTO_SEM_FORMATO"),
    Z(100, 114, "32000", "321.05 - 1.05 + 0"),
    zeros(115, 129, "no deductions"),
    Z(130, 144, "105", "VALOR_MORA 7 x 0.15"),
    Z(145, 152, PAGAMENTO, ""),
    Z(153, 167, "32105", "VALOR_BRUTO"),
    zeros(168, 182),
    A(183, 202, "804", "item number"),
    A(203, 222, "23456780000001207", "NOSSO_NUMERO"),
    Z(223, 224, "09", "CODIGO_INDICE"),
    blanks(225, 230), blanks(231, 240),
])
f.record("Segment J-52, batch 6, record 2 (D804)", [
    *start("0006", "00002", "J"), blanks(15, 15), Z(16, 17, "00", ""), Z(18, 19, "52", ""),
    Z(20, 20, "2", "payer J"), Z(21, 35, CNPJ, ""), A(36, 75, EMPRESA_40, ""),
    Z(76, 76, "2", "favoured J"), Z(77, 91, "56781234000178", ""),
    A(92, 131, "GRAFICA MüLLER & FILHOS LTDA", ""),
    Z(132, 132, "2", "no drawer: not \"F\", so 2"), zeros(133, 147, "no drawer"), blanks(148, 187, "no drawer"),
    blanks(188, 240),
])
batch_trailer("0006", "4", "32105", boletos=True)

assert len(f.lines) == 27
f.record("File trailer", [
    Z(1, 3, BANK, ""), Z(4, 7, "9999", ""), Z(8, 8, "9", ""), blanks(9, 17),
    Z(18, 23, "6", "6 batches"), Z(24, 29, "28", "28 records"), Z(30, 35, "", "\"000000\""), blanks(36, 240),
])

f.write(os.path.join(HERE, "remessa_brasil.REM"), os.path.join(HERE, "remessa_brasil.md"),
        "Banco do Brasil remittance: worksheet of `remessa_brasil.REM`")
