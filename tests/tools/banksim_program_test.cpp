// banksim from command line to exit status: the return file and the summary, refusals that
// leave no return file (and an existing one untouched), command lines that cannot run.
#include "tools/banksim/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/banksim_test_support.h"
#include "tools/banksim/options.h"

namespace banksim {
namespace {

// Runs banksim on a standard remittance in a temporary directory and checks its exit status, both
// output streams and what became of the return file. Most cases call the program's entry function
// in-process with captured streams; the last one starts the built executable instead, and the
// option parser is also tested directly. The statuses form a contract: 0 when the work or the help
// was done, 1 when the files or the choices are refused, 2 when the command line itself is wrong.
// A refusal must also leave the return path as it was.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RunBanksimTest : public ::testing::Test {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Writes only the remittance. The return file does not exist when a case begins, so finding it
  // absent afterwards shows that the run wrote none.
  void SetUp() override { testing::WriteLines(remittance_, testing::Standard()); }

  // The arguments exclude the program's name. Static because it uses nothing of the fixture, so a
  // case can pass file names of its own.
  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBanksim(args, out, err);
    return {status, out.str(), err.str()};
  }
  // Runs with the fixture's remittance and return file after `options`.
  Result Answer(std::vector<std::string> options) const {
    options.push_back(remittance_.string());
    options.push_back(return_.string());
    return Run(options);
  }

  // Must stay declared before the two paths: members are initialised in declaration order and both
  // paths are built from this directory.
  testing::TempDirectory dir_;
  std::filesystem::path remittance_ = dir_.path() / "PG151200.REM";
  std::filesystem::path return_ = dir_.path() / "RT151200.RET";
};

TEST_F(RunBanksimTest, WritesTheReturnAndSumsItUpListingTheRejected) {
  // Three ways to choose: D3 brings its own code, D5 is scheduled, and d4 has no code, so it gets
  // the default AP and is reported as D4 despite the lower case. That leaves 6 - 2 - 1 = 3 paid.
  const Result r = Answer({"--rejeitar", "D3:HF", "--agendar-item", "D5", "--rejeitar", "d4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "6 payments: 3 paid, 1 scheduled, 2 rejected; return written to " + return_.string() +
                       "\n"
                       "rejected D3 HF Conta Corrente da Empresa com Saldo Insuficiente\n"
                       "rejected D4 AP Data Lançamento Inválido\n");
  EXPECT_TRUE(r.err.empty()) << r.err;

  const std::vector<std::string> lines = testing::ReadCrLfLines(return_);
  ASSERT_EQ(lines.size(), testing::Standard().size());
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 240u) << "one byte per character, É included";
  EXPECT_EQ(testing::Columns(lines[0], 143, 1), "2");
  // Takes a payment's place in the remittance, counted from 0, and finds its line first, since
  // payments are not on consecutive lines by rule. D3 is therefore 2, and its field is the
  // two-letter code padded with spaces to ten.
  const auto occurrence = [&](std::size_t k) {
    return testing::Columns(lines[testing::StandardPaymentLines()[k]], 231, 10);
  };
  EXPECT_EQ(occurrence(0), "00        ");
  EXPECT_EQ(occurrence(2), "HF        ");
  EXPECT_EQ(occurrence(3), "AP        ");
  EXPECT_EQ(occurrence(4), "BD        ");
}

TEST_F(RunBanksimTest, ARefusedRemittanceLeavesNoReturn) {
  std::vector<std::string> lines = testing::Standard();
  // Index 3 is the line the message calls 4; losing one character leaves 239.
  lines[3].pop_back();
  testing::WriteLines(remittance_, lines);
  const Result r = Answer({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "banksim: " + remittance_.string() +
                       " is not a CNAB240 payment remittance: line 4: 239 characters, not 240\n");
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_FALSE(std::filesystem::exists(return_));
}

TEST_F(RunBanksimTest, AFileOfNoKnownLayoutIsRefusedAndLeiauteForcesTheReading) {
  // With no layout named, recognition fails before any layout's own check, so the message lists
  // the known layouts instead of naming a line.
  testing::WriteLines(remittance_, {std::string(400, '0')});
  Result r = Answer({});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, " is not a payment remittance of a layout banksim knows (cnab240")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(return_));

  // Naming the layout skips recognition: the same file now reaches the CNAB240 check and is
  // refused for its line length.
  r = Answer({"--leiaute", "cnab240"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, " is not a CNAB240 payment remittance: line 1: 400 characters, not 240")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(return_));

  // The forced reading must still accept a good file, otherwise the refusal above would prove
  // little.
  testing::WriteLines(remittance_, testing::Standard());
  r = Answer({"--leiaute", "cnab240"});
  EXPECT_EQ(r.status, 0) << r.err;
  // An unknown layout name is a mistake in the command line, hence 2 and not 1.
  EXPECT_EQ(Answer({"--leiaute", "nenhum"}).status, 2);
}

TEST_F(RunBanksimTest, AMissingRemittanceLeavesNoReturn) {
  const std::string missing = (dir_.path() / "PG010100.REM").string();
  const Result r = Run({missing, return_.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "banksim: Cannot open file \"" + missing + "\"")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(return_));
}

TEST_F(RunBanksimTest, ChoicesThatDoNotFitLeaveNoReturn) {
  // The option is well formed, and only reading the remittance shows that D9 is not in it, so the
  // status is 1 and not 2.
  const Result r = Answer({"--rejeitar", "D9"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "banksim: --rejeitar D9: the remittance has no payment with this reference; nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(return_));
}

TEST_F(RunBanksimTest, AnExistingReturnIsRefusedAndKeptUnlessForced) {
  testing::WriteLines(return_, {"an answer the clerk keeps"});
  // Compared byte for byte, so that even a rewrite with the same text but other line ends would
  // show.
  const std::string before = testing::ReadBytes(return_);

  const Result refused = Answer({});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "banksim: the return file " + return_.string() +
                             " already exists; nothing written (--force overwrites it)\n");
  EXPECT_EQ(testing::ReadBytes(return_), before);

  const Result forced = Answer({"--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(testing::ReadCrLfLines(return_).size(), testing::Standard().size());
}

TEST_F(RunBanksimTest, TheRemittanceIsNeverItsOwnReturn) {
  const std::string before = testing::ReadBytes(remittance_);
  // The second path names the same file through an extra ".", so comparing the two texts would
  // miss it. --force is given to show that it does not lift this refusal.
  const Result r = Run({"--force", remittance_.string(), (dir_.path() / "." / "PG151200.REM").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "is the remittance itself; nothing written")) << r.err;
  EXPECT_EQ(testing::ReadBytes(remittance_), before);
}

TEST_F(RunBanksimTest, CommandLinesThatCannotRunEndWithTwoAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    // Must be the start of the message, because the check puts "banksim: " directly in front of
    // it.
    const char* err_says;
  };
  const std::string rem = remittance_.string();
  const std::string ret = return_.string();
  // The less obvious cases: 31 February has the right shape but is no date; a bare 25 is read as a
  // fraction and so exceeds 1, while 25% would pass; 0.1234567 is finer than one millionth;
  // 18446744073709551616 is 2^64, one more than 64 bits hold. The codes 00 and BD already mean
  // paid and scheduled, so they cannot mark a rejection. In "D3:" the code after the colon is
  // empty, and the message's own colon follows it.
  const Case cases[] = {
      {{rem}, "wants the remittance file and the return file to write"},
      {{rem, ret, "third"}, "too many files: \"third\""},
      {{"--verbose", rem, ret}, "unknown option --verbose"},
      {{rem, ret, "--data"}, "option --data needs a value"},
      {{"--data", "31022026", rem, ret}, "--data wants a date DDMMYYYY, not \"31022026\""},
      {{"--data", "2026-12-15", rem, ret}, "--data wants a date DDMMYYYY"},
      {{"--data", "15122026", "--data", "16122026", rem, ret}, "option --data given twice"},
      {{"--rejeitar-parte", "25", rem, ret}, "--rejeitar-parte wants a share from 0 to 1"},
      {{"--rejeitar-parte", "1.5", rem, ret}, "--rejeitar-parte wants a share from 0 to 1"},
      {{"--rejeitar-parte", "150%", rem, ret}, "--rejeitar-parte wants a share from 0 to 1"},
      {{"--rejeitar-parte", "0.1234567", rem, ret}, "--rejeitar-parte wants a share from 0 to 1"},
      {{"--semente", "7", rem, ret}, "--semente only chooses the share of --rejeitar-parte"},
      {{"--rejeitar-parte", "0.5", "--semente", "-1", rem, ret}, "--semente wants a whole number"},
      {{"--rejeitar-parte", "0.5", "--semente", "18446744073709551616", rem, ret}, "--semente wants a whole number"},
      {{"--codigo", "00", rem, ret}, "--codigo: \"00\" means paid, not rejected"},
      {{"--codigo", "BD", rem, ret}, "--codigo: \"BD\" means scheduled, not rejected"},
      {{"--codigo", "A", rem, ret}, "--codigo: an occurrence code is two capital letters or digits, not \"A\""},
      {{"--rejeitar", "D3:", rem, ret}, "--rejeitar D3:: an occurrence code is two capital letters or digits"},
      {{"--rejeitar", ":HF", rem, ret}, "--rejeitar wants ITEM or ITEM:CODE, not \":HF\""},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.err_says;
    EXPECT_TRUE(Contains(r.err, "banksim: " + std::string(c.err_says))) << r.err;
    EXPECT_TRUE(Contains(r.err, "Usage: banksim [options] REMITTANCE RETURN")) << c.err_says;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(return_)) << c.err_says;
  }
}

TEST_F(RunBanksimTest, HelpShowsTheUsageAndWritesNothing) {
  // D9 would end with status 1 in a normal run; --help wins over it and over the two good file
  // names.
  const Result r = Answer({"--rejeitar", "D9", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Contains(r.out, "Usage: banksim [options] REMITTANCE RETURN")) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_FALSE(std::filesystem::exists(return_));
}

TEST(ParseOptions, ReadsEveryOptionInAnyOrder) {
  // Files and options are mixed on purpose. The seed is the largest 64-bit value, and it is
  // accepted only because a share is given too.
  const Options o = ParseOptions({"REM", "--data", "29022028", "--agendar", "--rejeitar", "D3:hf", "--rejeitar", "4",
                                  "--agendar-item", "T1", "--rejeitar-parte", "12,5%", "--semente",
                                  "18446744073709551615", "--codigo", "ar", "--force", "--", "-RET"});
  EXPECT_EQ(o.remittance, "REM");
  EXPECT_EQ(o.return_file, "-RET") << "after --, a name that starts with a dash is a file";
  EXPECT_TRUE(o.force);
  EXPECT_EQ(o.choices.date, "29022028") << "a leap day";
  EXPECT_TRUE(o.choices.schedule_all);
  // Fatal on failure, because the entries are indexed next.
  ASSERT_EQ(o.choices.reject.size(), 2u);
  EXPECT_EQ(o.choices.reject[0].item, "D3");
  EXPECT_EQ(o.choices.reject[0].code, "HF") << "codes are upper-cased";
  EXPECT_EQ(o.choices.reject[1].item, "4");
  // Left empty when none is given, so that it stays distinct from a code the user chose.
  EXPECT_EQ(o.choices.reject[1].code, "");
  EXPECT_EQ(o.choices.schedule, std::vector<std::string>{"T1"});
  // 12.5% is 0.125, or 125,000 parts per million; the comma is read as a decimal point.
  EXPECT_EQ(o.choices.reject_share_ppm, 125'000);
  EXPECT_EQ(o.choices.seed, 18446744073709551615ull);
  EXPECT_EQ(o.choices.rejection_code, "AR");
}

TEST(ParseOptions, SharesAsFractionsOrPercentages) {
  struct Case {
    const char* text;
    // Parts per million as a whole number, so the comparison is exact: 0.5% is 0.005, which gives
    // 5,000, and a plain 1 is the whole, not one percent.
    std::int64_t ppm;
  };
  const Case cases[] = {
      {"0", 0},
      {"1", 1'000'000},
      {"0.25", 250'000},
      {"0,25", 250'000},  // the decimal comma
      {"25%", 250'000},
      {"100%", 1'000'000},
      {"0.5%", 5'000},
      {"0.000001", 1},        // the finest step
      {"33.3333%", 333'333},  // the finest step of a percentage
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions({"--rejeitar-parte", c.text, "REM", "RET"});
    EXPECT_EQ(o.choices.reject_share_ppm, c.ppm) << c.text;
  }
}

TEST(ParseOptions, DefaultsPayEveryPaymentOnItsOwnDateAndRejectWithAP) {
  const Options o = ParseOptions({"REM", "RET"});
  EXPECT_FALSE(o.force);
  EXPECT_TRUE(o.choices.date.empty());
  EXPECT_FALSE(o.choices.schedule_all);
  // No share at all is kept apart from a share of 0, which ParseOptions stores as a value.
  EXPECT_FALSE(o.choices.reject_share_ppm.has_value());
  EXPECT_EQ(o.choices.rejection_code, "AP");
}

// The program itself: the exit status and the summary reach the shell.
TEST_F(RunBanksimTest, BanksimProcessExitStatus) {
  const std::filesystem::path output = dir_.path() / "output.txt";
  EXPECT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {remittance_.string(), return_.string()}, output), 0);
  EXPECT_TRUE(Contains(testing::ReadBytes(output), "6 payments: 6 paid, 0 scheduled, 0 rejected"));
  // The same command again: it is refused because the first run left its return file, so these two
  // runs must keep their order.
  EXPECT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {remittance_.string(), return_.string()}, output), 1);
  EXPECT_TRUE(Contains(testing::ReadBytes(output), "already exists"));
  EXPECT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {"--nope"}, output), 2);
  EXPECT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {"--help"}, output), 0);
}

}  // namespace
}  // namespace banksim
