// What typing and code do to the controls: character case, maximum length, read-only,
// masks and dates, spin limits, memo lines, combo choices, radio groups and check boxes,
// and a button's modal result.
#include "platform/ui/controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// Each refused call also passes 5 for left and top. If the position were stored before the size
// was checked, Left would read 5 and not 1, so the check has to come before the first assignment.
TEST(Bounds, ANegativeSizeIsRefusedAndLeavesWhatWasThere) {
  Form form(nullptr, "F", "F");
  TLabel label(&form, "Label1", "x");
  // A new control counts as not designed until it is given bounds or an alignment.
  EXPECT_FALSE(label.IsDesigned());
  label.SetBounds(1, 2, 30, 17);
  EXPECT_THROW(label.SetBounds(5, 5, -1, 10), std::invalid_argument);
  EXPECT_THROW(label.SetBounds(5, 5, 10, -1), std::invalid_argument);
  EXPECT_EQ(label.Left(), 1);
  EXPECT_EQ(label.Top(), 2);
  EXPECT_EQ(label.Width(), 30);
  EXPECT_EQ(label.Height(), 17);
  EXPECT_TRUE(label.IsDesigned());
  // An alignment alone places a control (its container gives the length it lacks).
  TPanel panel(&form, "Panel1");
  panel.SetAlign(Align::kClient);
  EXPECT_FALSE(panel.HasBounds());
  EXPECT_TRUE(panel.IsDesigned());
}

TEST(Edits, TypingFollowsCaseLengthAndReadOnlyButCodeIsNotCut) {
  struct Case {
    const char* why;
    std::function<void(TEdit&)> setup;
    const char* typed;
    const char* want;
  };
  // In UTF-8 "ç" and "ã" take two bytes each, so the three characters of "ção" are five bytes, and
  // a cut after three bytes would split the "ã". The last two rows set their text from code before
  // locking the edit, because the lock is what typing must run into.
  const Case cases[] = {
      {"plain", [](TEdit&) {}, "Banco do Brasil", "Banco do Brasil"},
      {"upper case, accents too", [](TEdit& e) { e.SetCharCase(CharCase::kUpperCase); }, "ação", "AÇÃO"},
      {"lower case", [](TEdit& e) { e.SetCharCase(CharCase::kLowerCase); }, "ÁGUA", "água"},
      {"max length counts characters, not bytes", [](TEdit& e) { e.SetMaxLength(3); }, "çãoX", "ção"},
      {"read-only keeps its text", [](TEdit& e) { e.SetText("fixo"); e.SetReadOnly(true); }, "novo", "fixo"},
      {"disabled keeps its text", [](TEdit& e) { e.SetText("fixo"); e.SetEnabled(false); }, "novo", "fixo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TEdit edit(nullptr, "Edit1", "antigo");
    c.setup(edit);
    // Typing replaces the starting text "antigo" instead of adding to it, unless the edit is
    // read-only or disabled.
    edit.Type(c.typed);
    EXPECT_EQ(edit.Text(), c.want);
  }
  TEdit edit(nullptr, "Edit1");
  edit.SetMaxLength(2);
  edit.SetText("mais longo");  // code is not cut
  EXPECT_EQ(edit.Text(), "mais longo");
}

TEST(Edits, OnChangeRunsForEveryChangeOnly) {
  TEdit edit(nullptr, "Word_Search", "%");
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  // Typing first clears the old text and then adds one character at a time, with an event for each
  // step: "%" becomes "", then "b", then "ba". The handler reads the edit itself, so the new text
  // must be in place before the event runs.
  edit.Type("ba");
  edit.SetText("ba");  // no change, no event
  Form janela(nullptr, "F");
  TEdit campo(&janela, "Campo", "ab");
  // Keys pressed on the form go to the control that has the focus, so without this line the
  // Backspace would not reach the edit.
  campo.SetFocus();
  janela.PressKey(Key::kBackspace);
  EXPECT_THAT(seen, ElementsAre("", "b", "ba"));
  EXPECT_EQ(campo.Text(), "a");
}

TEST(Edits, MaskPlacesTypedCharactersAndFillsTheLiterals) {
  struct Case {
    const char* why;
    const char* mask;
    const char* typed;
    const char* text;
    const char* shown;
    bool complete;
  };
  // Text and DisplayText differ in the empty places: the first has spaces, the second the
  // character after the mask's last semicolon. For "0a1b" the letters are skipped and 0 and 1 fill
  // the first two places, which gives "01/  /    " and "01/__/____".
  const Case cases[] = {
      {"digits fill the places, literals come by themselves", "!99/99/0000;1;_", "01022025", "01/02/2025",
       "01/02/2025", true},
      {"typed literals are taken as the literal", "!99/99/0000;1;_", "01/02/2025", "01/02/2025", "01/02/2025", true},
      {"letters are refused where digits go", "!99/99/0000;1;_", "0a1b", "01/  /    ", "01/__/____", false},
      {"save 0 leaves the literals out", "00.000-000;0;_", "01310100", "01310100", "01.310-100", true},
      {"> upper-cases what follows", ">LL-0000;1;*", "ab1234", "AB-1234", "AB-1234", true},
      {"a required place left empty", "000;1;_", "12", "12 ", "12_", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TMaskEdit edit(nullptr, "MaskEdit1");
    edit.SetEditMask(c.mask);
    edit.Type(c.typed);
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(edit.DisplayText(), c.shown);
    EXPECT_EQ(edit.IsMaskComplete(), c.complete);
  }
}

TEST(Edits, DateEditReadsAndRefusesDates) {
  TDateEdit data(nullptr, "Data");
  // Date has three outcomes: nullopt while nothing is entered, the date when it is valid, and
  // ConversionError for a filled edit that names no real day, such as 31 February.
  EXPECT_EQ(data.Date(), std::nullopt);
  data.Type("22022025");
  EXPECT_EQ(data.Date(), sys::EncodeDate(2025, 2, 22));
  data.Type("31022025");
  EXPECT_THROW(data.Date(), platform::ConversionError);
  data.SetDate(sys::EncodeDate(1999, 12, 31));
  EXPECT_EQ(data.Text(), "31/12/1999");
  data.ClearDate();
  EXPECT_EQ(data.Date(), std::nullopt);
}

TEST(Edits, SpinEditKeepsItsLimitsAndStepsWithTheArrows) {
  Form janela(nullptr, "F");
  TSpinEdit spin(&janela, "AdrockSpinEdit1");
  spin.SetLimits(1, 10);
  // Text and Value part here. The text keeps what was accepted, "-12", with the x dropped, while
  // the limits are applied when the value is read, so -12 reads as 1.
  spin.Type("-12x");  // digits and a leading minus only
  EXPECT_EQ(spin.Text(), "-12");
  EXPECT_EQ(spin.Value(), 1);  // kept within the limits
  spin.SetValue(9);
  spin.SetFocus();
  janela.PressKey(Key::kUp);
  // The first press goes from 9 to 10 and this one stays at the upper limit.
  janela.PressKey(Key::kUp);
  EXPECT_EQ(spin.Value(), 10);
  spin.SetText("abc");
  EXPECT_EQ(spin.Value(), 1);  // no number reads as the lower limit
}

TEST(Edits, MemoLinesAndEnter) {
  Form janela(nullptr, "F");
  TMemo memo(&janela, "Memo1");
  // Both kinds of line end split the text, but Text joins the lines again with CR LF, so mixed
  // input does not come back byte for byte.
  memo.SetText("linha 1\r\nlinha 2\nlinha 3");
  EXPECT_THAT(memo.Lines(), ElementsAre("linha 1", "linha 2", "linha 3"));
  EXPECT_EQ(memo.Text(), "linha 1\r\nlinha 2\r\nlinha 3");
  memo.SetFocus();
  janela.PressKey(Key::kEnter);
  EXPECT_EQ(memo.Lines().size(), 4u);
  memo.SetReadOnly(true);
  // Read-only has to stop the Enter key as well as typed text; either one getting through would
  // change the count of four lines.
  janela.PressKey(Key::kEnter);
  memo.Type("outra");
  EXPECT_EQ(memo.Lines().size(), 4u);
}

TEST(Choices, ComboBoxRadioGroupsAndCheckBoxes) {
  Form janela(nullptr, "F");
  TComboBox combo(&janela, "ComboBox2");
  combo.Items() = {"Contendo", "Iniciado", "="};
  combo.SetStyle(TComboBox::Style::kDropDownList);
  EXPECT_TRUE(combo.Choose("Iniciado"));
  // A choice that is not in the list returns false and leaves the earlier selection alone, as the
  // index checked below confirms.
  EXPECT_FALSE(combo.Choose("Acima"));
  combo.Type("livre");  // a list takes no typed text
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Text(), "Iniciado");
  // Three items have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(combo.SetItemIndex(3), std::out_of_range);

  // Two groups: the radios on the window and those in a panel do not uncheck each other.
  TRadioButton a(&janela, "A"), b(&janela, "B");
  TPanel painel(&janela, "Painel");
  TRadioButton c(&janela, "C"), d(&janela, "D");
  // All four radios have the window as owner; it is the parent that makes the group. Without these
  // two lines they would form a single group.
  c.SetParent(&painel);
  d.SetParent(&painel);
  a.SetChecked(true);
  c.SetChecked(true);
  // Clicking B unchecks A, and D then unchecks C. B stays checked after the click on D because the
  // two have different parents.
  b.Click();
  d.Click();
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_FALSE(c.Checked());
  EXPECT_TRUE(d.Checked());

  TCheckBox check(&janela, "Check");
  int clicks = 0;
  check.OnClick = [&] { ++clicks; };
  // Of the three actions this one alone counts: it checks the box and runs the handler. Setting
  // the state it already has raises no event, and a click on the disabled box neither unchecks it
  // nor runs the handler.
  check.Click();
  check.SetChecked(true);  // no change
  check.SetEnabled(false);
  check.Click();
  EXPECT_TRUE(check.Checked());
  EXPECT_EQ(clicks, 1);
}

TEST(Buttons, AButtonWithAModalResultEndsTheModalRunAfterItsHandler) {
  ScriptedFrontend ui;
  Application app(ui);
  Form janela(&app, "F_Confirma");
  TButton ok(&janela, "B_OK", "&OK");
  ok.SetModalResult(ModalResult::kOk);
  std::vector<std::string> log;
  ok.OnClick = [&] { log.push_back(std::string("click, result ") + std::string(ToString(janela.ModalResult()))); };
  // The callback runs inside ShowModal and stands for the person at the window. The click runs
  // OnClick first, while the form's result is still None, and then sets kOk, which ends the run.
  ui.OnModal([&](Form&) { ok.Click(); });
  EXPECT_EQ(janela.ShowModal(), ModalResult::kOk);
  EXPECT_THAT(log, ElementsAre("click, result None"));

  // A handler that fails sets no result: the run would go on.
  janela.SetModalResult(ModalResult::kNone);
  ok.OnClick = [] { throw platform::Error("falhou"); };
  // The exception passes through Click, and the button's result must not be set on the way out;
  // the form's result, put back to None above, has to stay there.
  EXPECT_THROW(ok.Click(), platform::Error);
  EXPECT_EQ(janela.ModalResult(), ModalResult::kNone);
}

}  // namespace
}  // namespace platform::ui
