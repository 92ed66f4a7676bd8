// The records of the FEBRABAN CNAB240 payment file, as tables of fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa::cnab240 {

// What the tables read while the file is written: the payment window's datasets on their
// current rows (the batch, the account's parameters, the batch of the file, the item) and
// the run values the layout keeps.
struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;          // the clock when the file is written
  std::string versao_lote;                // batch layout version
  std::int64_t numero_lote_registro = 0;  // record number in the batch
  std::int64_t qtde_registros_lote = 0;   // records of the batch
  Centavos valor_lote;                    // amount of the batch
  std::int64_t qtde_registros = 0;        // records of the file
  std::string seu_numero;                 // the item reference
  Centavos acrescimos;                    // the item's additions
  Centavos deducoes;                      // the item's deductions
  std::string codigo_barras;              // the boleto's 44 digits
};

const Record& HeaderArquivo();
const Record& HeaderLote();
const Record& SegmentoA();
const Record& SegmentoB();
const Record& SegmentoJ();
const Record& SegmentoJ52();
const Record& SegmentoN(const std::string& modalidade);  // "16", "17" or "18"
const Record& SegmentoO();
const Record& SegmentoW();
const Record& TrailerLote();
const Record& TrailerArquivo();

// Every record above, for the coverage check.
std::vector<const Record*> TodosOsRegistros();

}  // namespace kelto::remessa::cnab240
