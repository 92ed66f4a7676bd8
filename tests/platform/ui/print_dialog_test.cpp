// The print dialog component: the frontend's answer kept for the print that follows.
#include "platform/ui/print_dialog.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"

namespace platform::ui {
namespace {

// Both printer answers are queued before the first Execute, and each Execute takes the next one. A
// queue makes it return true and is kept in Choice(); a cancel returns false and also clears the
// earlier choice. The previous application is put back because this one lives on the test's stack.
TEST(TPrintDialog, KeepsTheAnswerAndSaysWhenCancelled) {
  ScriptedFrontend frontend;
  Application app(frontend);
  Application* previous = SetApplication(&app);
  TPrintDialog dialog(nullptr, "PrintDialog1");
  const PrinterChoice fila{PrinterChoice::Kind::kQueue, "matricial"};
  frontend.AnswerPrinterSetup(fila);
  frontend.AnswerPrinterSetup(std::nullopt);
  EXPECT_TRUE(dialog.Execute("Recibos"));
  EXPECT_EQ(dialog.Choice(), fila);
  EXPECT_FALSE(dialog.Execute("Recibos"));
  EXPECT_FALSE(dialog.Choice().has_value());
  ASSERT_EQ(frontend.PrinterSetups().size(), 2u);
  EXPECT_EQ(frontend.PrinterSetups()[0].request.title, "Recibos");
  SetApplication(previous);
}

}  // namespace
}  // namespace platform::ui
