// A database with the Bradesco CNAB240 or the Banco do Brasil fixture batch
// (cnab240_variantes_fixture.h) on either engine, the library attached to it, a scripted frontend as the
// application and the clock at 15/12/2026 10:30:00, for tests that send the batch.
#pragma once

#include <memory>
#include <string>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/remessa.h"
#include "tests/plugin/remittance/cnab240_variantes_fixture.h"
#include "tests/support/host_test_database.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing::cnab240_variantes {

struct Caso {
  const char* leiaute;
  std::int64_t pagamento;
  std::int64_t conta;
  void (*inserir)(platform::db::Connection&, const std::string&);
  const char* golden;  // under tests/golden
  std::size_t linhas;
};

inline const Caso kBradesco{"bradescocnab240", kPagamentoBradesco, kContaBradesco,
                     InsertBradesco, "bradescocnab240/remessa_bradesco.REM", 34};
inline const Caso kBrasil{"brasil", kPagamentoBrasil, kContaBrasil, InsertBrasil,
                   "brasil/remessa_brasil.REM", 28};

// The environment of one send of `caso`'s batch, on `engine`.
class Envio {
 public:
  Envio(const Caso& caso, Engine engine) : caso_(caso), database_(engine) {
    caso_.inserir(*db_, diretorio_);
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
  }
  ~Envio() {
    platform::ui::SetApplication(previous_);
    TearDownLibrary();
    StartUpLibrary();
  }

  void SendBatch() {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, caso_.pagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    kelto::remessa::GerarRemessa(*janela, *senha, *kelto::remessa::CriarLeiaute(caso_.leiaute));
  }

  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  platform::sys::Variant Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? platform::sys::Variant() : q.Fields()[0].Value();
  }

  std::string Caminho() const { return diretorio_ + kNomeArquivo + ".REM"; }

  const Caso& caso_;
  TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  HostTestDatabase database_;
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, kelto::testing::cnab240::kEmpresa};
  platform::sys::ScopedClock clock_{kelto::testing::cnab240::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
};

// Runs `sql` on the fixture's database (to give an item the fault a case needs).
inline void Executar(platform::db::Connection& db, const std::string& sql) {
  platform::db::Query q(db, sql);
  q.ExecSQL();
}

// The base of the suites that send a case's batch on each engine.
template <typename Param>
class EnvioTest : public ::testing::TestWithParam<std::tuple<Param, Engine>> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(std::get<1>(this->GetParam())); }
  const Param& Parametro() const { return std::get<0>(this->GetParam()); }
};

}  // namespace kelto::testing::cnab240_variantes
