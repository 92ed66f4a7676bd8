// The cheque run of the cheque printing workspace: the clerk's work table of cheques to
// print, the next cheque number of an account, the faces of the cheques laid out by the
// bank's cheque form, the numbers written back to the bank movements, and the backs.
//
// Unlike the window it serves, the run numbers a cheque only once its face has left for a
// printer or a file, takes the cheques in the order the list shows them before it counts
// them, prints the backs of exactly the cheques whose faces it printed, and reads cheque
// numbers as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/print/rdprint.h"

namespace kelto::cheques {

// The work table WORK_CHEQUE of one window: a temporary table of the window's database
// session, so that no other session sees, empties or drops it. Created with every
// unnumbered cheque ("CHE" movement whose document is "-") in the print list, dropped when
// the object goes. One per session at a time: a second one on the same connection throws
// platform::Error while the first lives.
class TrabalhoCheques {
 public:
  explicit TrabalhoCheques(platform::db::Connection& conexao);
  ~TrabalhoCheques();
  TrabalhoCheques(const TrabalhoCheques&) = delete;
  TrabalhoCheques& operator=(const TrabalhoCheques&) = delete;

 private:
  platform::db::Connection& conexao_;
};

// The number proposed for an account's next cheque: the highest number of its numbered
// "CHE" movements, read as a number (10 above 9), plus 1; 1 when it has none.
std::int64_t ProximoNumero(std::int64_t sequencial_conta_corrente);

// The refusal of a numbering range, in the window's words, or nullopt when it is valid.
std::optional<std::string> ValidarNumeracao(std::int64_t inicial, std::int64_t final_);

// The two lines of a cheque's amount in words. `palavras`: the amount in words in capitals;
// `valor`: the amount formatted "###,###,##0.00"; `com_valor`: the amount in figures comes
// first on line 1 (the company's IMPRIMIR_VALOR_EXTENSO is not 0).
struct LinhasExtenso {
  std::string linha1;
  std::string linha2;
};
LinhasExtenso MontarExtenso(const std::string& palavras, const std::string& valor, bool com_valor);

// Prints the faces of the cheques of account `conta` in the print list, in the list's order
// (number, nominal, movement), at most final_ - inicial + 1 of them, on `rd` with the cheque
// form of bank `codigo_banco`; then the set-up and closing of the job. Once the job has left
// for a printer or a file, the cheques get the numbers inicial, inicial + 1, ... in that
// order, in the work table and in their bank movements (document and nominal), and leave
// the print list, all in one transaction. Returns the movements numbered, in order; none
// when the set-up was cancelled, the job previewed or the list empty. Throws
// platform::Error "Banco N sem formulário de cheque" when the bank has no cheque form, and
// what the database and the printer throw (nothing is numbered then).
std::vector<std::int64_t> ImprimirCheques(platform::print::TRDprint& rd, std::int64_t codigo_banco,
                                          std::int64_t conta, std::int64_t inicial, std::int64_t final_);

// Prints the backs of `movimentos` (in that order) on `rd` with the bank's cheque form: for
// each cheque that pays payables, what it pays. No job at all when none of them pays a
// payable. Throws as ImprimirCheques.
void ImprimirVersos(platform::print::TRDprint& rd, std::int64_t codigo_banco,
                    const std::vector<std::int64_t>& movimentos);

// The copy listing of the cheques `movimentos` (in that order), as the lines of the text
// file: one copy per cheque that pays payables, numbered from `primeira_copia` up, each of
// one page, or of several pages of 14 payables when it pays 15 or more. `banco`: the bank's
// name; `agencia`: the agency code as the clerk typed it. Empty when no cheque pays a
// payable.
std::vector<std::string> LinhasCopias(const std::string& banco, const std::string& agencia,
                                      const std::vector<std::int64_t>& movimentos, std::int64_t primeira_copia);

// Writes the copy listing into `arquivo` (created or emptied; Windows-1252, CR LF), then,
// when it holds a copy, asks the printer set-up where it goes and sends the file's bytes
// there unchanged (a raw job, a file, or the preview). Returns false when there was no copy
// to print or the set-up was cancelled. Throws FileError when the file cannot be written,
// and what the database and the print server throw.
bool ImprimirCopias(const std::string& arquivo, const std::string& banco, const std::string& agencia,
                    const std::vector<std::int64_t>& movimentos, std::int64_t primeira_copia);

}  // namespace kelto::cheques
