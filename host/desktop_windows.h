// The host's screens for a clerk at a desktop: the main window with its menu and, behind
// it, the payment send, the return load, the boletos and the duplicatas screens; the
// cheques and the instruction workspace are the library's own windows. Plain form models:
// whatever frontend the application has shows them (the desktop one on screen, the
// console or a script of --roteiro otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/menus.h"

namespace host {

class PluginLibrary;

// What the screens work on: the host's database and the synchronized plug-in; both
// outlive every screen.
struct DesktopContext {
  platform::db::Connection& connection;
  PluginLibrary& plugin;
  std::string db_dir;
};

// The payment batches waiting to be sent, one row each; B_Enviar writes the cursor row's
// remittance file with the export of its bank's layout, then the list is read again.
class TF_Envio_Pagamento : public platform::ui::Form {
 public:
  TF_Envio_Pagamento(platform::ui::Component* owner, DesktopContext& context);

  platform::ui::TToolBar ToolBar1;
  platform::ui::TButton B_Enviar;
  platform::ui::TButton B_Sair;
  platform::ui::TLabel Label1;
  platform::ui::TDBGrid DBGrid1;
  platform::db::Query Q_Lotes;

 private:
  void Enviar();
  DesktopContext& context_;
};

// Loads a bank's return file with the chosen layout's export into the host's return
// window and shows its rows, several of which may be selected.
class TF_Retorno_Host : public platform::ui::Form {
 public:
  TF_Retorno_Host(platform::ui::Component* owner, DesktopContext& context);
  ~TF_Retorno_Host() override;

  platform::ui::TToolBar ToolBar1;
  platform::ui::TButton B_Carregar;
  platform::ui::TButton B_Sair;
  platform::ui::TLabel Label1;
  platform::ui::TComboBox ComboLeiaute;
  platform::ui::TLabel Label2;
  platform::ui::TEdit Edit_Arquivo;
  platform::ui::TButton B_Arquivo;
  platform::ui::TLabel Label8;
  platform::ui::TDBGrid DBGrid1;

  // The host's return window of the last load, null before one.
  TF_Processar_Retorno* Retorno() const { return retorno_.get(); }

 private:
  void Carregar();
  DesktopContext& context_;
  std::unique_ptr<TF_Processar_Retorno> retorno_;
};

// Prints the boletos of one outgoing invoice with the chosen layout and shows each
// title's boleto number and situation afterwards.
class TF_Boletos_Host : public platform::ui::Form {
 public:
  TF_Boletos_Host(platform::ui::Component* owner, DesktopContext& context);

  platform::ui::TToolBar ToolBar1;
  platform::ui::TButton B_Imprimir;
  platform::ui::TButton B_Sair;
  platform::ui::TLabel Label1;
  platform::ui::TComboBox ComboLeiaute;
  platform::ui::TLabel Label2;
  platform::ui::TSpinEdit SpinNota;
  platform::ui::TMemo Memo_Situacao;

 private:
  void Imprimir();
  DesktopContext& context_;
};

// Prints the duplicatas of the invoices typed ("1,2") with the chosen layout and shows
// each title's duplicata situation afterwards.
class TF_Duplicatas_Host : public platform::ui::Form {
 public:
  TF_Duplicatas_Host(platform::ui::Component* owner, DesktopContext& context);

  platform::ui::TToolBar ToolBar1;
  platform::ui::TButton B_Imprimir;
  platform::ui::TButton B_Sair;
  platform::ui::TLabel Label1;
  platform::ui::TComboBox ComboLeiaute;
  platform::ui::TLabel Label2;
  platform::ui::TEdit Edit_Notas;
  platform::ui::TMemo Memo_Situacao;

 private:
  void Imprimir();
  DesktopContext& context_;
};

// The main window: one button and one menu item per screen, each opening it modally.
class TF_Principal : public platform::ui::Form {
 public:
  TF_Principal(platform::ui::Component* owner, DesktopContext& context);

  platform::ui::TToolBar ToolBar1;
  platform::ui::TButton B_Pagamento;
  platform::ui::TButton B_Retorno;
  platform::ui::TButton B_Boletos;
  platform::ui::TButton B_Duplicatas;
  platform::ui::TButton B_Cheques;
  platform::ui::TButton B_Instrucao;
  platform::ui::TButton B_Sair;
  platform::ui::TLabel Label_Banco;
  platform::ui::TPopupMenu PopupMenu1;
  platform::ui::TMenuItem Pagamento1;
  platform::ui::TMenuItem Retorno1;
  platform::ui::TMenuItem Boletos1;
  platform::ui::TMenuItem Duplicatas1;
  platform::ui::TMenuItem Cheques1;
  platform::ui::TMenuItem Instrucao1;
  platform::ui::TMenuItem Sair1;

 private:
  DesktopContext& context_;
};

// The return layouts the plug-in exports, in the order the screen offers them.
const std::vector<std::string>& ReturnLayouts();

}  // namespace host
