// Banco Real's (bank 356) CNAB240 payment layout: one batch per payment purpose and
// modality, detail segments by modality (A/B credits, J boletos, O/W bills with a barcode,
// N taxes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/record.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteReal : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  // Clears the inconsistency log of this batch's items, left by an earlier refused run of
  // it (the rows of other batches stay), and takes Valor_Esperado from the items' total.
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  void VerificarItem(Execucao& run) override;
  std::string MensagemModalidade() const override { return "Modalidade/Lançamento de pagamento inválida ou não preenchida!"; }
  void Escrever(Execucao& run) override;
};

namespace real {

struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;          // the clock when the file is written
  std::string versao_lote;                // batch layout version
  std::int64_t numero_lote_registro = 0;  // record number in the batch
  std::int64_t qtde_registros_lote = 0;   // records of the batch
  Centavos valor_lote;                    // the amounts the batch's details ask to pay
  std::int64_t qtde_registros = 0;        // records of the file
  std::string seu_numero;                 // the item reference
  Centavos acrescimos;                    // the item's additions
  Centavos descontos;                     // the item's discounts
  Centavos valor_documento;               // the item's document value
  std::string codigo_barras;              // the boleto's 44 characters
  Centavos valor_pago_boleto;             // what a boleto's segment J asks to pay
};

const Record& HeaderArquivo();
const Record& HeaderLote();
const Record& SegmentoA();
const Record& SegmentoB();
const Record& SegmentoJ();
const Record& SegmentoO();
const Record& SegmentoW();
// The tax record of the batch's modality: "16", "17", "18", "22".."27". REQUIRES one of them.
const Record& SegmentoN(const std::string& modalidade);
const Record& TrailerLote();
const Record& TrailerArquivo();

std::vector<const Record*> TodosOsRegistros();

}  // namespace real
}  // namespace kelto::remessa
