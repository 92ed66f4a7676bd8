// Santander's (bank 033) CNAB240 payment layout: one batch per payment purpose and
// modality, detail segments by modality (A/B credits, J/J-52 boletos, I identified credit
// orders, N taxes, O bills with a barcode).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "plugin/remittance/record.h"
#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

class LeiauteSantander : public Leiaute {
 public:
  std::string_view Programa() const override { return "/*PRG #7863*/"; }
  std::vector<const Record*> Registros() const override;
  std::vector<std::string> ColunasLidas() const override;
  // Valor_Esperado from the items' total; the inconsistency log is left as it is.
  void Preparar(Execucao& run) override;
  bool VerificaDocumentos() const override { return true; }
  void VerificarItem(Execucao& run) override;
  std::string Extensao() const override { return ".TXT"; }
  std::string MensagemGerado(const std::string& caminho) const override { return "Arquivo " + caminho + " gerado!"; }
  void Escrever(Execucao& run) override;
};

namespace santander {

// What the tables read while the file is written.
struct Contexto : RecordContext {
  explicit Contexto(const TF_Enviar_Pagamento_Banco& janela) : janela(janela) {}
  const platform::db::Dataset& DataSet(Origin origin) const override;

  const TF_Enviar_Pagamento_Banco& janela;
  platform::sys::DateTime agora;          // the clock when the file is written
  std::string versao_lote;                // batch layout version
  std::string forma_lancamento;           // positions 12-13 of the batch header
  std::int64_t numero_lote_registro = 0;  // record number in the batch
  std::int64_t qtde_registros_lote = 0;   // records of the batch
  Centavos valor_lote;                    // amount of the batch
  std::int64_t qtde_registros = 0;        // records of the file
  std::string seu_numero;                 // the item reference
  Centavos acrescimos;                    // the item's additions
  Centavos valor_documento;               // the item's document value
};

const Record& HeaderArquivo();
const Record& HeaderLote();
const Record& SegmentoA();
const Record& SegmentoB();
const Record& SegmentoJ();
const Record& SegmentoJ52();
const Record& SegmentoI();
const Record& SegmentoO();
// The tax record of the batch's modality: "16", "17", "18", "22".."27". REQUIRES one of them.
const Record& SegmentoN(const std::string& modalidade);
const Record& TrailerLote();
const Record& TrailerArquivo();

std::vector<const Record*> TodosOsRegistros();

}  // namespace santander
}  // namespace kelto::remessa
