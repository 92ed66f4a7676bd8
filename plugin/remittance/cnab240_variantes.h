// What the banks' own CNAB240 layouts share with each other and with the FEBRABAN file: a
// variant record is the FEBRABAN record with the fields the bank changes put in place of
// those they cover; the tax blocks and the FGTS complement that several banks add; and the
// writing of the file itself (batches by purpose and modality, the detail records of each
// modality, the record numbers and the counting), driven by the variant's declarations.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/remittance/cnab240_registros.h"
#include "plugin/remittance/record.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa::cnab240 {

// `base` renamed `nome`, with the fields of `diferencas` in place of every field of `base`
// they overlap, in column order. The result is not checked here: a difference that leaves
// part of a replaced field uncovered is a gap that CheckCoverage reports when the layout
// registers.
Record Variante(const Record& base, std::string nome, std::vector<Field> diferencas);

// Columns 111-230 of segment N for a DARJ (modality 21) and a GARE-SP (22, 23, 24); the
// revenue code at 111-116 is filled with `receita`.
std::vector<Field> BlocoDarj(Fill receita);
std::vector<Field> BlocoGare(Fill receita);

// Columns 179-228 of segment W of an FGTS bill that names its contributor and its FGTS
// identifier: revenue code, contributor type and number, FGTS id, seal and seal digit, one
// blank.
std::vector<Field> FgtsComContribuinte();

// The detail records of a batch modality.
struct DetalheDaModalidade {
  std::vector<const Record*> registros;  // written for every item, in order
  const Record* fgts = nullptr;          // written after them for an item whose PAGAMENTO_FGTS is 1
  // Boletos: the item column whose date gives a boleto without a document value its
  // due-date factor. Elsewhere null, and the barcode run value is empty (44 zeros).
  const char* vencimento_do_codigo_barras = nullptr;
};

using Modalidades = std::map<std::string, DetalheDaModalidade, std::less<>>;

// A bank's CNAB240 file, declared.
struct VarianteCnab240 {
  const Record* header_arquivo;
  const Record* header_lote;
  const Record& (*trailer_lote)(std::string_view modalidade_do_lote);
  const Record* trailer_arquivo;
  Modalidades modalidades;
  // The batch layout version of a batch of this modality (columns 14-16 of its header).
  std::string (*versao_lote)(std::string_view modalidade_do_lote);
  // The item reference the detail records carry (Seu_Numero), space-filled to 20.
  std::string (*seu_numero)(const platform::db::Dataset& item);
};

// The checks every variant makes after its own, so that an item reported sent is an item
// in the file: a modality the variant writes no record for, an item without a purpose
// (it would belong to no batch), a DARF Simples without accumulated revenue. `arquivo`
// names the file in the messages ("CNAB240 do Bradesco").
void VerificarDetalhe(Execucao& run, const VarianteCnab240& variante, std::string_view arquivo);

// Writes the file: the file header at the first batch, for each Q_Lote row its header,
// the records of each of its items and its trailer, then the file trailer. Every record
// counts once: headers and trailers as control, the rest as details; the records of a
// batch are numbered from 1; the batch trailer counts the batch's records with its header
// and itself and sums VALOR_BRUTO of its items.
void EscreverCnab240(Execucao& run, const VarianteCnab240& variante);

// The item columns the writer and the checks read besides those of the records.
std::vector<std::string> ColunasDoEscritor();

}  // namespace kelto::remessa::cnab240
