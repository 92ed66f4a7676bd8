// TF_Rel_Cheque_Emitido: the list of issued cheques, one line per payable a cheque pays (or
// one for a cheque that pays none), grouped by supplier in the order of date, supplier and
// cheque number, each group with its subtotal and the list with its total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "plugin/common/relatorio_default.h"

namespace kelto {

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
 public:
  // The list of `movimentos` for the bank named `banco`. Reads the database at once.
  TF_Rel_Cheque_Emitido(platform::ui::Component* owner, const std::vector<std::int64_t>& movimentos,
                        const std::string& banco);
  ~TF_Rel_Cheque_Emitido() override;

  platform::report::Label& QRLabel2;  // "Banco: " + the bank's name

  // The lines as printed: group headings, payments, subtotals.
  platform::db::Dataset Linhas;

 private:
  void Carregar(const std::vector<std::int64_t>& movimentos);
};

}  // namespace kelto
