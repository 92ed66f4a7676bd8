// Jobs through a real print server: the test starts its own cupsd on a private port, adds
// queues whose device writes to a file, prints, and reads what arrived.
#include "platform/print/print_server.h"

#include <gtest/gtest.h>

#include "platform/print/rdprint.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/support/cups_daemon.h"
#include "tests/support/scoped_env.h"

namespace platform::print {
namespace {

using kelto::testing::CupsDaemon;

// A queue with a driver of its own that hands PDF to its device unchanged.
constexpr const char* kPdfPrinterPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"KELTOPDF.PPD\"\n*Manufacturer: \"Kelto\"\n"
    "*Product: \"(Kelto PDF)\"\n*ModelName: \"Kelto PDF\"\n*ShortNickName: \"Kelto PDF\"\n"
    "*NickName: \"Kelto PDF\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n*cupsFilter: \"application/pdf 0 -\"\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";

class PrintServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CupsDaemon::Installed()) GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon): no print server to test with";
    daemon_ = std::make_unique<CupsDaemon>();
    server_ = std::make_unique<kelto::testing::ScopedEnv>("CUPS_SERVER", daemon_->Server().c_str());
  }

  // A job of one page with "OK" at the top-left of a 10 x 2 grid at 10 cpi, 6 lines per inch.
  void PrintOk(const std::string& queue) {
    TRDprint rd(nullptr, "RDprint", &app_);
    rd.TamanhoQteColunas = 10;
    rd.TamanhoQteLinhas = 2;
    rd.Titulo = "teste";
    rd.Abrir();
    rd.Imp(1, 1, "OK");
    frontend_.AnswerPrinterSetup(ui::PrinterChoice{ui::PrinterChoice::Kind::kQueue, queue});
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
    EXPECT_TRUE(rd.Entregue());
  }

  std::unique_ptr<CupsDaemon> daemon_;
  std::unique_ptr<kelto::testing::ScopedEnv> server_;
  ui::ScriptedFrontend frontend_;
  ui::Application app_{frontend_};
};

TEST_F(PrintServerTest, RawQueueGetsTheEscPBytes) {
  const auto file = daemon_->AddQueue("matricial");
  EXPECT_TRUE(QueueIsRaw("matricial"));
  PrintOk("matricial");
  // ESC @, ESC 2 (6 lpi), ESC C 2 (2 lines), ESC P DC2 (10 cpi), CR "OK", FF.
  EXPECT_EQ(CupsDaemon::WaitForFile(file), std::string("\x1b@\x1b" "2\x1b" "C\x02\x1bP\x12\x0dOK\x0c"))
      << daemon_->ErrorLog();
}

TEST_F(PrintServerTest, OtherQueuesGetAPdf) {
  const auto file = daemon_->AddQueue("laser", kPdfPrinterPpd);
  EXPECT_FALSE(QueueIsRaw("laser"));
  PrintOk("laser");
  EXPECT_EQ(CupsDaemon::WaitForFile(file).substr(0, 5), "%PDF-") << daemon_->ErrorLog();
}

TEST_F(PrintServerTest, UnknownQueueIsAnError) {
  TRDprint rd(nullptr, "RDprint", &app_);
  rd.Abrir();
  frontend_.AnswerPrinterSetup(ui::PrinterChoice{ui::PrinterChoice::Kind::kQueue, "nao_existe"});
  ASSERT_TRUE(rd.Setup());
  try {
    rd.Fechar();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Impressora nao_existe"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(rd.Aberto());
  EXPECT_FALSE(rd.Entregue());
}

}  // namespace
}  // namespace platform::print
