// The payment return run that every bank parser shares: empties the host's return dataset,
// counts and reads the return file, matches each payment line with the payment item the
// remittance wrote, and loads one row per matched line. A bank parser fills the run's
// plug-in points (LeiauteRetorno). The run writes nothing to the database.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/dataset.h"
#include "platform/db/row_lookup.h"
#include "platform/sys/datetime.h"
#include "plugin/returns/arquivo_retorno.h"

namespace kelto::retorno {

// Conversions the parsers share.

// An amount field: the text read as a number (StrToFloat: surrounding spaces allowed, ","
// before decimals) with two implied decimals, so "000000000012345" is 123.45. Throws
// ConversionError when the text is not a number (blank included).
double Valor(std::string_view texto);
// A DDMMAAAA field turned into a date through the text "DD/MM/AAAA". Throws
// ConversionError when that is not a valid date.
platform::sys::DateTime Data(std::string_view ddmmaaaa);
// The same, or nothing when the field is "00000000" or not a valid date.
std::optional<platform::sys::DateTime> DataOuNada(std::string_view ddmmaaaa);

// A column of the host's return row, found by name once per load instead of once per row.
// Resolver keeps Q_Retorno's field of that name, or nothing when the dataset lacks it; a
// column the dataset lacks then fails (DatabaseError "Field 'X' not found") when a row sets
// it, exactly as a look-up by name would, so a load that fills no row is not refused for it.
class ColunaRetorno {
 public:
  // REQUIRES: `nome` outlives the object (a literal).
  explicit constexpr ColunaRetorno(const char* nome) : nome_(nome) {}

  // Finds the column in `retorno`, which must stay open while the column is used.
  void Resolver(const platform::db::Dataset& retorno);
  // The field of the row being filled. REQUIRES: Resolver was called on `retorno`.
  platform::db::Field& Em(const platform::db::Dataset& retorno) const {
    return campo_ != nullptr ? *campo_ : retorno.FieldByName(nome_);
  }
  const char* nome() const { return nome_; }

 private:
  const char* nome_;
  platform::db::Field* campo_ = nullptr;
};

// What a line of the file is to the run.
enum class TipoLinha {
  kPassada,  // passed over, not counted
  kContada,  // passed over, counted
  kDetalhe,  // a payment detail: matched with its item, counted
};

// A bank's return parser: the plug-in points of the run. One object serves one load and
// may keep what earlier lines said (the batch header) and what Iniciar resolved.
//
// The run calls, in this order: Iniciar; ConsultaItem, once; then for each line read,
// Classificar, and for a detail Chave, and when its item is found Preencher and Situacao
// on the row being inserted; at last Terminar. Chave, Preencher and Situacao always get
// the line that Classificar has just called a detail, so a parser may remember in
// Classificar what those need (the line's segment). Throughout the load Q_Retorno stays
// open with the same fields (the host's after-insert handler only sets columns), so
// columns resolved in Iniciar (ColunaRetorno) stay valid until Terminar.
class LeiauteRetorno {
 public:
  virtual ~LeiauteRetorno() = default;

  // Before the loop, with Q_Retorno open and empty and `arquivo` at its first line:
  // handles the first lines as the layout says (passes over or reads the header, may refuse
  // a remittance file with its message and a silent abort), sets FlagAgendamento and
  // Label8, and resolves the columns the parser fills. Lines it reads are not seen by the
  // loop.
  virtual void Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) = 0;
  // What `linha` is. May remember what the line says for the lines that follow.
  virtual TipoLinha Classificar(const LinhaRetorno& linha) = 0;
  // The item query. Asked once per load, after Iniciar; the run parses it once and runs it
  // again for every detail with its parameter :sequencial bound to the key, as a number.
  // Its first row, when there is one, is the detail's item.
  virtual const std::vector<std::string>& ConsultaItem() const = 0;
  // The text of the detail's key, read as a whole number for :sequencial; a text that is
  // not a whole number leaves the line unmatched.
  virtual std::string Chave(const LinhaRetorno& linha) const = 0;
  // Fills the row being inserted in `retorno` (ID already set) from the detail and the
  // matched item (the item query's row: item.Value("column")). Conversion errors go through.
  virtual void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                         const platform::db::RowLookup& item) = 0;
  // Sets the situation columns of the row being inserted. Conversion errors go through.
  virtual void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) = 0;
  // After the loop, with Q_Retorno on its first row: sets b_processa.
  virtual void Terminar(TF_Processar_Retorno& janela) = 0;
  // The length of the layout's records: a file with a line of another length is not a
  // return of the layout and is refused before anything is loaded. 0: the first line's
  // length, whatever it is, up to ArquivoRetorno::kMaiorLinha.
  virtual std::size_t TamanhoRegistro() const { return 0; }
};

// Loads the file named by `janela.Edit2` into `janela.Q_Retorno` with `leiaute`, on the
// library's connection "Data_Base":
//  - disables b_processa, then empties Q_Retorno (close, open: the host's query yields one
//    placeholder row, which is deleted);
//  - opens the file (a regular file only), scans it (ArquivoRetorno::Examinar), refuses it
//    with a message naming the file and its first bad line when a line cannot be one of
//    the layout's records or the file is empty, and otherwise takes its line count (j) and
//    hands it to Iniciar;
//  - while the file has lines and fewer than j - 2 lines have been counted (i), reads one;
//    a detail's key is bound to the item query, parsed once for the load, and when its
//    item is found a row is appended with ID = i + 1, filled (Preencher, Situacao) and
//    posted. A key that is not a number or an item not found leaves the line unmatched,
//    silently; a query that fails ends the load with its error. Each line is looked up when it is read, so what the host's after-insert
//    handler writes is seen by the lines after it;
//  - moves Q_Retorno to its first row and calls Terminar.
// No transaction is opened and nothing is written. On the embedded engine the lookups of up
// to a thousand consecutive details keep the engine's read locks between them
// (Connection::HoldReadLocks): a writer on another connection waits one such group at
// most, and a write of the host's after-insert handler lets the locks go first. A
// transaction of the host's is used as it is and left open.
// Throws FileError when the file cannot be opened or read (Q_Retorno is then empty),
// DatabaseError when the item query fails, and
// whatever filling a matched row throws: that row is cancelled, the rows posted before it
// stay, and b_processa stays disabled. A refusal by the layout is a silent abort.
// Memory: the file is read as a stream, one line at a time, and the item query keeps one
// row; what grows with the file is Q_Retorno's rows.
void ProcessarRetorno(TF_Processar_Retorno& janela, LeiauteRetorno& leiaute);

}  // namespace kelto::retorno
