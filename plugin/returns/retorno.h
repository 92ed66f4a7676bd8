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
#include "platform/sys/datetime.h"
#include "platform/sys/text_file.h"

namespace kelto::retorno {

// One line of a return file, as UTF-8 (the file is Windows-1252). Positions count
// characters from 1, as the banks' manuals do, whatever the bytes of an accented letter.
class LinhaRetorno {
 public:
  explicit LinhaRetorno(std::string texto);

  // The characters `pos`..`pos` + `largura` - 1 as far as the line goes, unchanged: empty
  // when the line ends before `pos`.
  std::string_view Bruto(int pos, int largura) const;
  // The same without its leading and trailing spaces (Aparar_Espacos).
  std::string Texto(int pos, int largura) const;

  const std::string& texto() const { return texto_; }

 private:
  std::string texto_;
  std::vector<std::size_t> inicio_;  // byte offset of each character; empty for a pure ASCII line
};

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

// What a line of the file is to the run.
enum class TipoLinha {
  kPassada,  // passed over, not counted
  kContada,  // passed over, counted
  kDetalhe,  // a payment detail: matched with its item, counted
};

// A bank's return parser: the plug-in points of the run, in the order the run calls them.
// One object serves one load: it may keep what earlier lines said (the batch header).
class LeiauteRetorno {
 public:
  virtual ~LeiauteRetorno() = default;

  // Before the loop, with the file open at its first line: handles the first lines as the
  // layout says (passes over or reads the header, may refuse a remittance file with its
  // message and a silent abort) and sets FlagAgendamento and Label8.
  virtual void Iniciar(TF_Processar_Retorno& janela, platform::sys::TextFileReader& arquivo) = 0;
  // What `linha` is. May remember what the line says for the lines that follow.
  virtual TipoLinha Classificar(const LinhaRetorno& linha) = 0;
  // The item query, line by line; its parameter :sequencial takes the key as a number.
  virtual const std::vector<std::string>& ConsultaItem() const = 0;
  // The text of the detail's key, read as a whole number for :sequencial; a text that is
  // not a whole number leaves the line unmatched.
  virtual std::string Chave(const LinhaRetorno& linha) const = 0;
  // Fills the row being inserted in `retorno` (ID already set) from the detail and the
  // matched item (the query, on its row). Conversion errors go through.
  virtual void Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                         const platform::db::Dataset& item) = 0;
  // Sets the situation columns of the row being inserted. Conversion errors go through.
  virtual void Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) = 0;
  // After the loop, with Q_Retorno on its first row: sets b_processa.
  virtual void Terminar(TF_Processar_Retorno& janela) = 0;
};

// Loads the file named by `janela.Edit2` into `janela.Q_Retorno` with `leiaute`, on the
// library's connection "Data_Base":
//  - disables b_processa, then empties Q_Retorno (close, open: the host's query yields one
//    placeholder row, which is deleted);
//  - counts the file's lines (j), opens it again and hands it to Iniciar;
//  - while the file has lines and fewer than j - 2 lines have been counted (i), reads one;
//    a detail is looked up with one query created and freed for it, and when its item is
//    found a row is appended with ID = i + 1, filled (Preencher, Situacao) and posted. A
//    key that is not a number or a query that fails leaves the line unmatched, silently;
//  - moves Q_Retorno to its first row and calls Terminar.
// When the host has no transaction open, the lookups of up to a thousand consecutive
// details share one, ended by a commit (the load writes nothing); the host's after-insert
// handler runs outside it, and none is left open on any exit. A transaction of the host's
// is used as it is and left open.
// Throws FileError when the file cannot be opened or read (Q_Retorno is then empty), and
// whatever filling a matched row throws: that row is cancelled, the rows posted before it
// stay, and b_processa stays disabled. A refusal by the layout is a silent abort.
void ProcessarRetorno(TF_Processar_Retorno& janela, LeiauteRetorno& leiaute);

}  // namespace kelto::retorno
