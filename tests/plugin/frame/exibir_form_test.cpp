// ExibirForm: a modal workspace opens only while the server's clock is within 0.125 day of
// the local clock and is freed whatever happens; a non-modal one opens without the check
// (the server's clock is still read) and stays alive with the application.
#include "plugin/frame/exibir_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/plugin/frame/frame_test_support.h"

namespace kelto {
namespace {

using platform::sys::DateTime;
using platform::sys::Variant;
using platform::sys::EncodeDate;
using platform::sys::EncodeTime;
using platform::ui::Form;
using platform::ui::MessageKind;
using platform::ui::ModalResult;

constexpr char kMensagemRelogio[] = "Data/hora do servidor é muito diferente do computador local.";
constexpr double kUmSegundo = 1.0 / 86400.0;

// A workspace that counts how many times it is freed.
class CountedForm : public Form {
 public:
  CountedForm(Component* owner, int& freed) : Form(owner, "F_Workspace"), freed_(freed) {}
  ~CountedForm() override { ++freed_; }

 private:
  int& freed_;
};

// What a person sees, installed as the process's application for one scope.
struct Screen {
  platform::ui::ScriptedFrontend ui;
  platform::ui::Application app{ui};
  platform::ui::testing::ScopedApplication installed{app};
};

class ExibirFormTest : public testing::HostDatabaseTest {
 protected:
  ExibirFormTest() {
    Sync();
    db_->RegisterFunction(platform::db::kServerClockFunction, 0, [this](const std::vector<Variant>&) -> Variant {
      ++server_clock_reads_;
      if (server_clock_fails_) throw std::runtime_error("server clock unavailable");
      return Variant(server_clock_);
    });
  }

  std::unique_ptr<CountedForm> NewForm(platform::ui::Application& app) {
    return std::make_unique<CountedForm>(&app, freed_);
  }

  const DateTime kLocal = EncodeDate(2025, 2, 22) + EncodeTime(14, 30, 0);
  platform::sys::ScopedClock local_clock_{kLocal};
  DateTime server_clock_ = kLocal;
  bool server_clock_fails_ = false;
  int server_clock_reads_ = 0;
  int freed_ = 0;
};

TEST_P(ExibirFormTest, ModalOpensWithinAnEighthOfADayEitherWayAndIsFreed) {
  struct Case {
    const char* why;
    double server_minus_local;
    bool shown;
  };
  const Case cases[] = {
      {"same time", 0.0, true},
      {"exactly 0.125 day ahead", 0.125, true},
      {"exactly 0.125 day behind", -0.125, true},
      {"one second more ahead", 0.125 + kUmSegundo, false},
      {"one second more behind", -0.125 - kUmSegundo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Screen screen;
    server_clock_ = kLocal + c.server_minus_local;
    server_clock_reads_ = 0;
    freed_ = 0;
    if (c.shown) screen.ui.OnModal("F_Workspace", [](Form& f) { f.SetModalResult(ModalResult::kOk); });

    ExibirForm(NewForm(screen.app), true);

    EXPECT_EQ(server_clock_reads_, 1);
    EXPECT_EQ(freed_, 1) << "a modal window does not outlive ExibirForm";
    EXPECT_TRUE(screen.ui.Unconsumed().empty());
    if (c.shown) {
      ASSERT_EQ(screen.ui.ShownForms().size(), 1u);
      EXPECT_TRUE(screen.ui.ShownForms()[0].modal);
      EXPECT_EQ(screen.ui.ShownForms()[0].result, ModalResult::kOk);
      EXPECT_TRUE(screen.ui.Messages().empty());
    } else {
      EXPECT_TRUE(screen.ui.ShownForms().empty());
      ASSERT_EQ(screen.ui.Messages().size(), 1u);
      EXPECT_EQ(screen.ui.Messages()[0].kind, MessageKind::kWarning);
      EXPECT_EQ(screen.ui.Messages()[0].text, kMensagemRelogio);
    }
  }
}

TEST_P(ExibirFormTest, ModalWindowIsFreedWhenItsRunOrTheServerClockFails) {
  {
    Screen screen;
    screen.ui.OnModal([](Form&) { throw std::runtime_error("falha na janela"); });
    EXPECT_THROW(ExibirForm(NewForm(screen.app), true), std::runtime_error);
    EXPECT_EQ(freed_, 1);
  }
  {
    Screen screen;
    server_clock_fails_ = true;
    EXPECT_ANY_THROW(ExibirForm(NewForm(screen.app), true));
    EXPECT_EQ(freed_, 2);
    EXPECT_TRUE(screen.ui.ShownForms().empty());
  }
}

TEST_P(ExibirFormTest, NonModalShowsWithoutComparingAndTheApplicationKeepsTheWindow) {
  server_clock_ = kLocal + 2.0;  // far beyond what a modal window accepts
  {
    Screen screen;
    std::unique_ptr<CountedForm> form = NewForm(screen.app);
    const CountedForm* shown = form.get();

    ExibirForm(std::move(form), false);

    EXPECT_EQ(server_clock_reads_, 1) << "the server's clock is read in both modes";
    EXPECT_TRUE(screen.ui.Messages().empty());
    ASSERT_EQ(screen.ui.ShownForms().size(), 1u);
    EXPECT_FALSE(screen.ui.ShownForms()[0].modal);
    EXPECT_EQ(freed_, 0);
    EXPECT_TRUE(shown->Visible());
    EXPECT_TRUE(shown->HeldByOwner());
    EXPECT_EQ(shown->Owner(), &screen.app);
  }
  EXPECT_EQ(freed_, 1) << "freed with the application";
}

// The embedded engine only: its cases set the server clock through a function written in C++, which only the embedded engine takes.
INSTANTIATE_TEST_SUITE_P(Embedded, ExibirFormTest, kelto::testing::kEmbeddedEngineOnly,
                         kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
