// TF_PesquisaGlobal2: the search dialog that builds its own WHERE clause. The caller passes
// a complete SELECT; the person chooses a column, an operator, a case mode and a value, and
// picks one row, whose column ResultField is returned.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace kelto {

// pgSingle: only the rows; pgWordSearch: the search panel too.
enum pgStyle { pgSingle, pgWordSearch };

// The lines that mark where the dialog keeps its WHERE and ORDER BY lines.
inline constexpr std::string_view kMarcadorWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kMarcadorOrderBy = "/* Clausula ORDER BY */";

// One instance, F_PesquisaGlobal2, lives from library start-up to LibExit.
//
//   Variant codigo = F_PesquisaGlobal2()->Open(
//       "SELECT UPPER(descricao) \"Descrição\", codigo_instrucao_cobranca \"Código\" FROM ...",
//       2, pgWordSearch, 1, 1);  // null when the person cancels
//
// The searched value always reaches the database as the bound parameter :Valor; the column
// put into the SQL is always one of the query's own field names.
class TF_PesquisaGlobal2 : public platform::ui::Form {
 public:
  explicit TF_PesquisaGlobal2(platform::ui::Component* owner);

  // Wraps `sql` as "SELECT * FROM (" / the caller's SELECT / ") PESQUISA" / the WHERE
  // marker / the ORDER BY marker, opens it on "Data_Base" and shows the dialog modally.
  // With pgWordSearch the search panel shows, ComboBox1 lists the query's field names with
  // DefaultField chosen and ComboBox2 has DefaultOperator chosen (both from 1; none when
  // out of range). On OK returns the chosen row's column ResultField (from 1), on cancel
  // null; the query is closed in both cases. Throws platform::DatabaseError when the query
  // fails to open or ResultField names no column.
  platform::sys::Variant Open(std::string_view sql, int ResultField, pgStyle Style, int DefaultOperator,
                              int DefaultField);

  // The query of the last Open; throws std::logic_error before any.
  platform::db::Query& Query() const;

  platform::ui::TDBGrid DBGrid1;
  platform::ui::TPanel Panel1;
  platform::ui::TComboBox ComboBox1;
  platform::ui::TComboBox ComboBox2;
  platform::ui::TEdit Word_Search;
  platform::ui::TButton B_Pesquisa;
  platform::ui::TRadioButton RadioMaiuscula;
  platform::ui::TRadioButton RadioMinuscula;
  platform::ui::TRadioButton RadioIdentico;
  platform::ui::TToolBar ToolBar1;
  platform::ui::TSpeedButton B_OK;
  platform::ui::TSpeedButton B_Cancela;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Pesquisar1;
  platform::ui::TMenuItem OK1;
  platform::ui::TMenuItem Cancela1;

  // Replaces the lines between the two markers by one line "WHERE " + the column
  // expression + " " + the predicate, and reopens the query. RadioMaiuscula compares
  // Upper("column") with the value in upper case, RadioMinuscula Lower("column") with it in
  // lower case, RadioIdentico "column" with the value as typed. The predicate, from the
  // operator and the trimmed value: "Contendo" LIKE '%value%', "Iniciado" LIKE 'value%',
  // "Finalizado" LIKE '%value', any other operator the operator and the value. Nothing
  // happens without a chosen column and operator.
  void B_PesquisaClick();
  // Replaces every line from the last ORDER BY marker to the end by the marker and
  // "ORDER BY" + the column's field name in double quotes, and reopens the query.
  void DBGrid1TitleClick(const platform::ui::TColumn& column);

 protected:
  void DoShow() override;

 private:
  std::unique_ptr<platform::db::Query> query_;
  std::vector<std::string> campos_;  // the field names of the caller's SELECT
};

}  // namespace kelto
