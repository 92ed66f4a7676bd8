// The records of Itau's 240-character payment file (bank 341), as tables of fields: the
// CNAB240 frame with Itau's own contents (bare item reference, Itau payee accounts, numbered
// tax blocks, a segment B after every payment, batch trailers by kind of batch).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa::itau {

// What the tables read while the file is written: the payment window's datasets on their
// current rows and the run values of the layout.
struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;          // the clock when the file is written
  std::int64_t numero_lote_registro = 0;  // record number in the batch
  std::int64_t qtde_registros_lote = 0;   // records of the batch
  Centavos valor_lote;                    // amounts paid in the batch (VALOR_BRUTO)
  Centavos principal_lote;                // principals of the batch's taxes
  Centavos acrescimos_lote;               // additions of the batch's taxes
  Centavos descontos_ipva_lote;           // deductions of the batch's IPVA and DPVAT
  std::int64_t qtde_registros = 0;        // records of the file
  std::string referencia;                 // the item reference: its bare number
  Centavos acrescimos;                    // the item's additions
  Centavos deducoes;                      // the item's deductions
  Centavos valor_face;                    // VALOR_BRUTO - additions + deductions
};

const Record& HeaderArquivo();
const Record& HeaderLote();
const Record& SegmentoA();
const Record& SegmentoB();
const Record& SegmentoJ();
const Record& SegmentoJ52();
const Record& SegmentoJ52Pix();
// Segment N with the tax block of the batch modality: "17" GPS, "16" DARF, "18" DARF
// Simples, "22" GARE-SP ICMS, "25" IPVA, "27" DPVAT. REQUIRES one of those.
const Record& SegmentoN(const std::string& modalidade);
const Record& SegmentoBTributos();
const Record& SegmentoO();
// Batch trailers: after credits and boletos, after bills (segment O), after taxes.
const Record& TrailerLote();
const Record& TrailerLoteO();
const Record& TrailerLoteN();
const Record& TrailerArquivo();

// Every record above, for the coverage check.
std::vector<const Record*> TodosOsRegistros();

}  // namespace kelto::remessa::itau
