// The records of the FEBRABAN CNAB240 payment file, as tables of fields.
#pragma once

#include "plugin/remittance/record.h"

namespace kelto::remessa::cnab240 {

// Run values the tables read (RecordContext::RunValue):
inline constexpr char kNumeroLoteRegistro[] = "Numero_Lote_Registro";  // record number in the batch
inline constexpr char kQtdeRegistrosLote[] = "Qtde_Registros_Lote";    // records of the batch
inline constexpr char kValorLote[] = "Valor_Lote";                     // amount of the batch
inline constexpr char kQtdeRegistros[] = "Qtde_Registros";             // records of the file
inline constexpr char kSeuNumero[] = "Seu_Numero";                     // the item reference
inline constexpr char kAcrescimos[] = "Acrescimos";                    // the item's additions
inline constexpr char kDeducoes[] = "Deducoes";                        // the item's deductions
inline constexpr char kVersaoLote[] = "Versao_Lote";                   // batch layout version
inline constexpr char kCodigoBarras[] = "Codigo_Barras";               // the boleto's 44 digits
inline constexpr char kHoje[] = "Hoje";                                // the clock when the file is written
inline constexpr char kAgora[] = "Agora";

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
