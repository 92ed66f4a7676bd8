// TF_PesquisaGlobal: the search dialog whose query the caller writes. The caller's SQL
// holds the parameter :WordSearch; the person types a word, chooses how it must match, and
// picks one row, whose column ResultField is returned.
#pragma once

#include <memory>
#include <vector>

#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace kelto {

// One instance, F_PesquisaGlobal, lives from library start-up to LibExit and serves every
// caller:
//
//   TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal();
//   pesquisa.Query().Close();
//   pesquisa.Query().SQL().Clear();
//   pesquisa.Query().SQL().Add("SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM KELTO_FIN.BANCO");
//   pesquisa.Query().SQL().Add(" WHERE NOME like :wordsearch ");
//   pesquisa.ResultField = 1;
//   pesquisa.WordSearch = true;
//   Variant codigo = pesquisa.Open();  // null when the person cancels
class TF_PesquisaGlobal : public platform::ui::Form {
 public:
  explicit TF_PesquisaGlobal(platform::ui::Component* owner);

  // The query shown in DBGrid1, on "Data_Base". Made on first use, and made again (its
  // SQL empty) when "Data_Base" is another connection than the one it was made on.
  // Throws platform::DatabaseError before DBSync.
  platform::db::Query& Query();

  // Shows the dialog modally. On OK returns the chosen row's column number ResultField
  // (from 1) and keeps every column of the row in Results; on cancel returns null and
  // Results stays empty. The query is closed in both cases. Throws platform::DatabaseError
  // when the query fails to open, or when ResultField names no column.
  platform::sys::Variant Open();
  // The value of column `index` (from 1) of the row chosen last; null outside the row.
  platform::sys::Variant GetResults(int index) const;

  int ResultField = 1;
  bool WordSearch = false;
  std::vector<platform::sys::Variant> Results;

  platform::ui::TDBGrid DBGrid1;
  platform::ui::TPanel Panel1;
  platform::ui::TEdit Word_Search;
  platform::ui::TLabel Label1;
  platform::ui::TButton B_Pesquisa;
  platform::ui::TRadioButton RadioButton1;
  platform::ui::TRadioButton RadioButton2;
  platform::ui::TRadioButton RadioButton3;
  platform::ui::TToolBar ToolBar1;
  platform::ui::TSpeedButton B_OK;
  platform::ui::TSpeedButton B_Cancela;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Pesquisar1;
  platform::ui::TMenuItem OK1;
  platform::ui::TMenuItem Cancela1;

  // The word typed, upper-cased and trimmed, as the pattern of the chosen mode: "Conteúdo"
  // "%word%", "Iniciado por" "word%", "Finalizado por" "%word"; bound to :WordSearch,
  // then the query is reopened.
  void B_PesquisaClick();

 protected:
  void DoShow() override;

 private:
  void PreencherParametro();

  std::unique_ptr<platform::db::Query> query_;
};

}  // namespace kelto
