// Forms shown modally and non-modally: the order of OnShow, the run and OnClose, the modal
// result, the state left after failures, and which application's frontend shows a form.
#include "platform/ui/form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class FormTest : public ::testing::Test {
 protected:
  // A form owned by the application whose hooks note "show" and "close" in events_.
  Form& NewLoggedForm(std::string name) {
    Form& form = app_.Adopt(std::make_unique<Form>(&app_, std::move(name), "Instruções"));
    form.SetOnShow([this](Form&) { events_.push_back("show"); });
    form.SetOnClose([this](Form&) { events_.push_back("close"); });
    return form;
  }

  ScriptedFrontend ui_;
  Application app_{ui_};
  std::vector<std::string> events_;
};

TEST_F(FormTest, ModalResultComesFromWhatThePersonDid) {
  struct Case {
    const char* why;
    std::function<void(Form&)> action;  // empty: nothing queued
    ModalResult want;
  };
  const Case cases[] = {
      {"OK pressed", [](Form& f) { f.SetModalResult(ModalResult::kOk); }, ModalResult::kOk},
      {"Yes pressed", [](Form& f) { f.SetModalResult(ModalResult::kYes); }, ModalResult::kYes},
      {"closed by Close, as B_Sair does", [](Form& f) { f.Close(); }, ModalResult::kCancel},
      {"nothing scripted: the window is closed", nullptr, ModalResult::kCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    events_.clear();
    Form& form = NewLoggedForm("TF_Instrucao_Titulo");
    if (c.action) {
      ui_.OnModal([&](Form& f) {
        events_.push_back(std::string("run") + (f.Visible() && f.Modal() ? " visible modal" : ""));
        c.action(f);
      });
    }
    EXPECT_EQ(app_.ShowModal(form), c.want);
    EXPECT_EQ(form.ModalResult(), c.want);
    if (c.action) {
      EXPECT_THAT(events_, ElementsAre("show", "run visible modal", "close"));
    } else {
      EXPECT_THAT(events_, ElementsAre("show", "close"));
    }
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
    ASSERT_FALSE(ui_.ShownForms().empty());
    EXPECT_EQ(ui_.ShownForms().back().caption, "Instruções");
    EXPECT_TRUE(ui_.ShownForms().back().modal);
    EXPECT_EQ(ui_.ShownForms().back().result, c.want);
    delete &form;
  }
}

TEST_F(FormTest, AFailedModalRunLeavesTheFormHiddenAndShowableAgain) {
  Form& form = NewLoggedForm("TF_Detail_Grid");
  ui_.OnModal([](Form&) {});  // leaves the form open: a script that forgot to close it
  EXPECT_THROW(form.ShowModal(), std::logic_error);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
  EXPECT_THAT(events_, ElementsAre("show"));  // no OnClose for a run that failed

  form.SetOnShow([](Form&) { throw std::runtime_error("activation failed"); });
  EXPECT_THROW(form.ShowModal(), std::runtime_error);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(ui_.ShownForms().size(), 1u);  // the frontend never saw the second attempt

  form.SetOnShow(nullptr);
  ui_.OnModal([](Form& f) { f.SetModalResult(ModalResult::kOk); });
  EXPECT_EQ(form.ShowModal(), ModalResult::kOk);
}

TEST_F(FormTest, ModalRunStartsFromNoResult) {
  Form& form = NewLoggedForm("TF_Filter");
  form.SetModalResult(ModalResult::kOk);  // left over from an earlier run
  ui_.OnModal([](Form& f) {
    EXPECT_EQ(f.ModalResult(), ModalResult::kNone);
    f.SetModalResult(ModalResult::kNo);
  });
  EXPECT_EQ(form.ShowModal(), ModalResult::kNo);
}

TEST_F(FormTest, NonModalFormStaysOpenUntilClosedAndLivesOn) {
  Form& form = NewLoggedForm("TF_Impressao_Cheque_Solveri");
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(form.Modal());
  form.Show();  // already open: nothing happens again
  EXPECT_THAT(events_, ElementsAre("show"));
  ASSERT_EQ(ui_.ShownForms().size(), 1u);
  EXPECT_FALSE(ui_.ShownForms()[0].modal);

  EXPECT_THROW(form.ShowModal(), std::logic_error);  // a visible window cannot become modal
  EXPECT_TRUE(form.Visible());

  form.Close();
  form.Close();  // already hidden: no second OnClose
  EXPECT_THAT(events_, ElementsAre("show", "close"));
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(app_.FindComponent("TF_Impressao_Cheque_Solveri"), &form);
}

TEST_F(FormTest, SecondWindowOfAClassGetsANumberedName) {
  Form& first = NewLoggedForm("F_Instrucao_Titulo");
  Form& second = NewLoggedForm("F_Instrucao_Titulo");
  EXPECT_EQ(first.Name(), "F_Instrucao_Titulo");
  EXPECT_EQ(second.Name(), "F_Instrucao_Titulo_1");
  EXPECT_EQ(app_.FindComponent("F_Instrucao_Titulo_1"), &second);
}

TEST_F(FormTest, FormsOwnedByAFormAreFreedWithIt) {
  std::vector<std::string> freed;
  auto* parent = &app_.Adopt(std::make_unique<testing::ProbeForm>(&app_, "TF_Parent", freed));
  parent->Adopt(std::make_unique<testing::ProbeForm>(parent, "TF_Child", freed));
  testing::ProbeForm outsider(parent, "TF_Outsider", freed);  // held here, only a member there
  delete parent;
  EXPECT_THAT(freed, UnorderedElementsAre("TF_Child", "TF_Parent"));
  EXPECT_EQ(app_.FindComponent("TF_Parent"), nullptr);
  EXPECT_EQ(outsider.Owner(), nullptr);
}

TEST_F(FormTest, AFormIsShownByTheApplicationUpItsOwnerChain) {
  ScriptedFrontend process_ui;
  Application process_app(process_ui);
  testing::ScopedApplication installed(process_app);

  // Owned by a form owned by app_: app_'s frontend shows it, not the process's.
  Form& parent = NewLoggedForm("TF_Parent");
  Form nested(&parent, "TF_Nested");
  EXPECT_EQ(nested.ShowModal(), ModalResult::kCancel);
  ASSERT_EQ(ui_.ShownForms().size(), 1u);
  EXPECT_EQ(ui_.ShownForms()[0].name, "TF_Nested");

  // Without an application above it, the process's application shows it.
  Form orphan(nullptr, "TF_Orphan");
  orphan.ShowModal();
  ASSERT_EQ(process_ui.ShownForms().size(), 1u);
  EXPECT_EQ(process_ui.ShownForms()[0].name, "TF_Orphan");
}

TEST(ProcessApplication, InstalledUntilReplacedOrFreed) {
  Application& process_wide = GetApplication();
  {
    ScriptedFrontend ui;
    Application app(ui);
    EXPECT_EQ(SetApplication(&app), nullptr);
    EXPECT_EQ(&GetApplication(), &app);
  }
  // The freed application uninstalled itself: the process-wide one is back.
  EXPECT_EQ(&GetApplication(), &process_wide);
  EXPECT_EQ(SetApplication(nullptr), nullptr);
  EXPECT_FALSE(process_wide.HasFrontend());
  EXPECT_THROW(process_wide.MessageInformation("sem frontend"), std::logic_error);
}

}  // namespace
}  // namespace platform::ui
