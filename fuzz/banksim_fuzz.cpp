// banksim's reading of a remittance under fuzzing: every layout's check, then its answer.
#include <string>
#include <vector>

#include "fuzz/ambiente.h"
#include "fuzz/entradas.h"
#include "tools/banksim/layouts.h"
#include "tools/banksim/remittance.h"

namespace kelto::fuzz {

int FuzzBanksim(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string& caminho = GravarRascunho(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  const std::vector<std::string> linhas = banksim::ReadRemittanceLines(caminho);
  (void)banksim::RecogniseLayout(linhas);

  banksim::Choices pagos;
  banksim::Choices sorteados;
  sorteados.schedule_all = true;
  // The share is in parts per million, so this rejects about a third. The constant seed gives a
  // replayed input the same choices again.
  sorteados.reject_share_ppm = 333333;
  sorteados.seed = 7;
  for (const banksim::BankLayout& leiaute : banksim::BankLayouts()) {
    banksim::Remittance remessa;
    try {
      // Only the check may refuse: a RemittanceError thrown later, by Decide or by the answer,
      // leaves the function.
      remessa = leiaute.check(linhas);
    } catch (const banksim::RemittanceError&) {
      continue;
    }
    // The loop works on copies, so one layout's rejection code does not stay in pagos or sorteados
    // for the next.
    for (banksim::Choices escolhas : {pagos, sorteados}) {
      escolhas.rejection_code = std::string(leiaute.default_rejection);
      const std::vector<banksim::Decision> decisoes = banksim::Decide(remessa, escolhas);
      (void)leiaute.answer(remessa, decisoes, escolhas);
    }
  }
  return 0;
}

}  // namespace kelto::fuzz
