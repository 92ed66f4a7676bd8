// The bank's answer: which payments are paid, scheduled or rejected, and the return's
// records, worked out column by column from the manual's numbering of each segment.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/banksim_test_support.h"
#include "tools/banksim/cnab240_return.h"

namespace banksim {
namespace {

using testing::At;
using testing::Digits;
using testing::Pay;
using testing::Standard;
using testing::StandardPaymentLines;
using testing::StandardPayments;

// `line` with `changes` written over it.
std::string Changed(std::string line, const std::vector<At>& changes) {
  for (const At& c : changes) line.replace(static_cast<std::size_t>(c.pos - 1), c.text.size(), c.text);
  return line;
}

// The columns the bank answers in a payment detail of `pay`'s segment: the date (for A its
// actual payment date at 155, elsewhere the payment date itself), for A the actual amount
// at 163, and the occurrences at 231-240.
std::vector<At> Answered(const Pay& pay, const std::string& date, const std::string& amount_paid,
                         const std::string& occurrence) {
  const std::string occurrences = occurrence + std::string(8, ' ');
  switch (pay.segment) {
    case 'A': return {{155, date}, {163, amount_paid}, {231, occurrences}};
    case 'J': return {{145, date}, {231, occurrences}};
    case 'O': return {{100, date}, {231, occurrences}};
    case 'N': return {{88, date}, {231, occurrences}};
  }
  return {};
}

// The references of the payments `decisions` give `answer`, with their codes ("D3 HF").
std::set<std::string> With(const Remittance& r, const std::vector<Decision>& decisions, Answer answer) {
  std::set<std::string> found;
  for (std::size_t k = 0; k < decisions.size(); ++k) {
    if (decisions[k].answer == answer) found.insert(r.payments[k].reference + " " + decisions[k].code);
  }
  return found;
}

std::vector<std::string> ReturnFor(const Choices& choices) {
  const Remittance r = CheckRemittance(Standard());
  return AnswerLines(r, Decide(r, choices), choices);
}

TEST(AnswerLines, EachSegmentAnswersItsDateAmountAndOccurrenceAtTheManualsColumns) {
  struct Case {
    const char* why;
    Choices choices;
    // What a payment's answer writes: its date, A's paid amount, the occurrence.
    std::function<std::vector<At>(const Pay&)> answered;
  };
  const std::string kZeros(15, '0');
  const auto rejected_all = [] {
    Choices c;
    for (const Pay& p : StandardPayments()) c.reject.push_back({p.reference, "HF"});
    c.date = "22122026";
    return c;
  };
  const Case cases[] = {
      {"paid on the date asked", Choices{},
       [](const Pay& p) { return Answered(p, p.date, Digits(p.cents, 15), "00"); }},
      {"paid on the date of --data", Choices{.date = "22122026"},
       [](const Pay& p) { return Answered(p, "22122026", Digits(p.cents, 15), "00"); }},
      {"all scheduled for the date of --data", Choices{.date = "22122026", .schedule_all = true},
       [](const Pay& p) { return Answered(p, "22122026", Digits(p.cents, 15), "BD"); }},
      {"rejected: the date asked stays, nothing paid", rejected_all(),
       [&](const Pay& p) { return Answered(p, p.date, kZeros, "HF"); }},
  };
  const std::vector<std::string> remittance = Standard();
  for (const Case& c : cases) {
    const std::vector<std::string> answer = ReturnFor(c.choices);
    ASSERT_EQ(answer.size(), remittance.size()) << c.why;
    std::vector<std::string> expected = remittance;
    expected[0][142] = '2';  // return
    for (std::size_t k = 0; k < StandardPayments().size(); ++k) {
      const std::size_t line = StandardPaymentLines()[k];
      expected[line] = Changed(expected[line], c.answered(StandardPayments()[k]));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(answer[i], expected[i]) << c.why << ", line " << i + 1;
  }
}

TEST(Decide, NamedItemsByReferenceOrNumberWithTheirCodes) {
  struct Case {
    const char* why;
    Choices choices;
    std::set<std::string> rejected, scheduled;
  };
  const Case cases[] = {
      {"nothing named: all paid", Choices{}, {}, {}},
      {"reference with code, another in lower case with the default code",
       Choices{.reject = {{"D3", "HF"}, {"d4", ""}}}, {"D3 HF", "D4 AP"}, {}},
      {"a bare number names every payment of that number", Choices{.reject = {{"1", "AN"}}}, {"D1 AN", "T1 AN"}, {}},
      {"leading zeros of a bare number do not count", Choices{.reject = {{"0005", ""}}}, {"D5 AP"}, {}},
      {"--codigo is the code where none is named",
       Choices{.reject = {{"D6", ""}, {"D3", "HF"}}, .rejection_code = "AR"}, {"D6 AR", "D3 HF"}, {}},
      {"the same rejection twice", Choices{.reject = {{"D3", "HF"}, {"3", "HF"}}}, {"D3 HF"}, {}},
      {"scheduled items", Choices{.schedule = {"D5", "t1"}}, {}, {"D5 BD", "T1 BD"}},
      {"--agendar leaves the rejected rejected", Choices{.schedule_all = true, .reject = {{"D4", "AG"}}}, {"D4 AG"},
       {"D1 BD", "T1 BD", "D3 BD", "D5 BD", "D6 BD"}},
  };
  const Remittance r = CheckRemittance(Standard());
  for (const Case& c : cases) {
    const std::vector<Decision> d = Decide(r, c.choices);
    ASSERT_EQ(d.size(), r.payments.size()) << c.why;
    EXPECT_EQ(With(r, d, Answer::kRejected), c.rejected) << c.why;
    EXPECT_EQ(With(r, d, Answer::kScheduled), c.scheduled) << c.why;
    for (const Decision& decision : d) {
      if (decision.answer == Answer::kPaid) {
        EXPECT_EQ(decision.code, "00") << c.why;
      }
    }
  }
}

TEST(Decide, RefusesNamesThatDoNotFitTheRemittance) {
  struct Case {
    const char* why;
    Choices choices;
    const char* message;
  };
  const Case cases[] = {
      {"no such reference", Choices{.reject = {{"D9", ""}}},
       "--rejeitar D9: the remittance has no payment with this reference"},
      {"no such number", Choices{.schedule = {"77"}},
       "--agendar-item 77: the remittance has no payment with this reference"},
      {"a letter alone is not a reference", Choices{.reject = {{"D", ""}}},
       "--rejeitar D: the remittance has no payment with this reference"},
      {"two codes for one payment", Choices{.reject = {{"D3", "HF"}, {"3", "AR"}}},
       "payment D3 is rejected twice, with HF and AR"},
      {"rejected and scheduled", Choices{.reject = {{"1", ""}}, .schedule = {"T1"}},
       "payment T1 is both rejected (--rejeitar) and scheduled (--agendar-item)"},
  };
  const Remittance r = CheckRemittance(Standard());
  for (const Case& c : cases) {
    try {
      Decide(r, c.choices);
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const ChoiceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
  }
}

TEST(Decide, AShareWithoutSeedTakesTheLastPaymentOfEachEqualSlice) {
  struct Case {
    const char* why;
    Choices choices;
    std::set<std::string> rejected;
  };
  const Case cases[] = {
      {"none", Choices{.reject_share_ppm = 0}, {}},
      {"half of six: 2nd, 4th, 6th", Choices{.reject_share_ppm = 500'000}, {"T1 AP", "D4 AP", "D6 AP"}},
      {"a quarter of six is 1.5, rounded up to two: 3rd, 6th", Choices{.reject_share_ppm = 250'000},
       {"D3 AP", "D6 AP"}},
      {"a fifth of six is 1.2, rounded down to one: the last", Choices{.reject_share_ppm = 200'000}, {"D6 AP"}},
      {"all, with --codigo", Choices{.reject_share_ppm = 1'000'000, .rejection_code = "AR"},
       {"D1 AR", "T1 AR", "D3 AR", "D4 AR", "D5 AR", "D6 AR"}},
      {"half of six among the five not named: 1st, 3rd, 5th of them",
       Choices{.reject = {{"D3", "HF"}}, .reject_share_ppm = 500'000}, {"D3 HF", "D1 AP", "D4 AP", "D6 AP"}},
      {"a scheduled item is not taken", Choices{.schedule = {"D6"}, .reject_share_ppm = 200'000}, {"D5 AP"}},
  };
  const Remittance r = CheckRemittance(Standard());
  for (const Case& c : cases) EXPECT_EQ(With(r, Decide(r, c.choices), Answer::kRejected), c.rejected) << c.why;
}

TEST(Decide, ASeededShareIsTheSameDrawForTheSameSeed) {
  const Remittance r = CheckRemittance(Standard());
  const auto draw = [&](std::uint64_t seed, const std::vector<NamedRejection>& named = {}) {
    return With(r, Decide(r, Choices{.reject = named, .reject_share_ppm = 500'000, .seed = seed}), Answer::kRejected);
  };
  // The draw for a seed is part of the command line's promise (scripts rehearse the same
  // rejections on every machine and in every version): this one must never change.
  EXPECT_EQ(draw(42), (std::set<std::string>{"D1 AP", "D5 AP", "D6 AP"}));

  std::set<std::set<std::string>> draws;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const std::set<std::string> d = draw(seed);
    EXPECT_EQ(d.size(), 3u) << "round(0.5 x 6) payments, seed " << seed;
    EXPECT_EQ(draw(seed), d) << "seed " << seed;
    const std::set<std::string> with_named = draw(seed, {{"D4", "HF"}});
    EXPECT_EQ(with_named.count("D4 HF"), 1u) << "a named rejection keeps its code, seed " << seed;
    EXPECT_EQ(with_named.size(), 4u) << "the share is drawn among the others, seed " << seed;
    draws.insert(d);
  }
  EXPECT_GT(draws.size(), 5u) << "seeds draw different payments";
}

}  // namespace
}  // namespace banksim
