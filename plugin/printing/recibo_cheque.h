// The receipts of the cheque printing workspace: TF_Recibo_Cheque, the receipt by which the
// payee acknowledges a cheque (two to an A4 page), and TF_Relatorio_Recibo, the small
// window "Impressão de Recibos" that previews or prints the receipts of the cheques
// selected in the workspace's grid.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "plugin/common/extenso.h"
#include "plugin/forms/print_form.h"

namespace kelto {

// A4 portrait without margins in cells of 1/12 inch by 1/6 inch (96 columns, 70 lines);
// one detail band of 32 lines per cheque, so two receipts to a page. Prints nothing when
// the query is empty.
class TF_Recibo_Cheque : public platform::report::Report {
 public:
  static constexpr int kLarguraPagina = 96;
  static constexpr int kLinhasPagina = 70;
  static constexpr int kLinhasRecibo = 32;
  static constexpr int kLarguraExtenso = 73;  // the words' box, from column 23 to the edge

  explicit TF_Recibo_Cheque(platform::ui::Component* owner);
  ~TF_Recibo_Cheque() override;

  TExtenso Extenso1;  // "real", "reais", "centavo", "centavos"
  platform::db::Query Q_Recibo;

  // Rebuilds Q_Recibo for the cheques (bank movements) `movimentos` of account `conta` and
  // the current company: one row per cheque and payee, sorted by number and date. The keys
  // are the program's own integers. With no cheque there is no statement and the report
  // prints nothing.
  void Preparar(const std::vector<std::int64_t>& movimentos, std::int64_t conta);

  // The receipts as the detail band prints them, one record per row of Q_Recibo; filled
  // anew from Q_Recibo (closed and reopened) every time the report prints.
  platform::db::Dataset Recibos;

 protected:
  // Reopens Q_Recibo and makes each receipt's texts: the payer line, the amount in words
  // in capitals (LIQUIDO) over up to three lines, and the place-and-date line. Throws
  // platform::Error for a date whose month is not a number, and what the database throws.
  void BeforePrint() override;
};

// The place-and-date line of a receipt: the city in capitals, ", ", the day, " de ", the
// month's name in capitals and " de ", the year, from the date as shown ("dd/mm/yyyy");
// a month outside 1-12 has an empty name. Throws platform::Error when characters 4-5 are
// not a number.
std::string LinhaLocalData(const std::string& cidade, const std::string& data);

// "Impressão de Recibos". Borrows the workspace's work table view and grid, which must
// outlive it. B_Visualiza and B_Imprime run B_ImprimeClick, telling themselves apart by
// the sender.
class TF_Relatorio_Recibo : public TF_Print_Form {
 public:
  TF_Relatorio_Recibo(platform::ui::Component* owner, platform::db::Dataset& TB_Work_Cheque,
                      platform::ui::TDBGrid& DBGrid1);

  // The print dialog (cancel ends); the selected rows' movements; for B_Imprime the print
  // dialog again (cancel ends); then, when a row was selected, the receipts previewed
  // (B_Visualiza) or sent where the dialog said (B_Imprime).
  void B_ImprimeClick(platform::ui::Control* Sender);

 private:
  platform::db::Dataset& work_;
  platform::ui::TDBGrid& grid_;
};

}  // namespace kelto
