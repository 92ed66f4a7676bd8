// The records of HSBC's 240-character payment file (bank 399), as tables of fields: file
// header, batch header, credits as records A and B (and D for a GPS paid by credit),
// boletos as record J, batch and file trailers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa::hsbc {

struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;          // the clock when the file is written
  std::int64_t numero_lote_registro = 0;  // record number in the batch
  std::int64_t qtde_registros_lote = 0;   // records of the batch
  Centavos valor_lote;                    // amounts paid in the batch (VALOR_BRUTO)
  std::int64_t qtde_registros = 0;        // records of the file
  Centavos acrescimos;                    // the item's additions
  Centavos deducoes;                      // the item's deductions
};

const Record& HeaderArquivo();
const Record& HeaderLote();
const Record& RegistroA();
const Record& RegistroB();
const Record& RegistroD();
const Record& RegistroJ();
const Record& TrailerLote();
const Record& TrailerArquivo();

std::vector<const Record*> TodosOsRegistros();

}  // namespace kelto::remessa::hsbc
