// TContaCorrente: the current account chosen for an instruction that moves titles to a
// collection type bound to a bank account, with its bank and agency.
#pragma once

#include <cstdint>
#include <string>

namespace kelto {

// A plain value owned by the instruction workspace.
class TContaCorrente {
 public:
  std::int64_t sequencialContaCorrente = 0;
  std::int64_t numeroConta = 0;
  std::int64_t codigoBanco = 0;
  std::string descricaoConta;
  std::string nomeBanco;
  std::string codigoAgencia;
  std::string nomeAgencia;

  // Reads the account `sequencial_conta_corrente` with its agency and bank on "Data_Base".
  // Without such an account the three numbers become 0 and the texts stay as they were.
  // Throws platform::DatabaseError when the read fails.
  void carregaDados(std::int64_t sequencial_conta_corrente);
  // Sets the three numbers to 0.
  void limpaDados();
  std::int64_t getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

}  // namespace kelto
