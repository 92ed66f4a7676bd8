// The SQL expressions of the host's statements, evaluated by the embedded engine on the
// values at their edges: null, empty, shorter, as long as and longer than the width.
#include "host/sql_expressions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/support/host_test_database.h"

namespace host::sql {
namespace {

// One row of an expectation table: the text bound as X and the text the engine must give back.
// Pointers are used so that null and the empty string stay two different inputs and two different
// results.
struct Case {
  const char* input;  // nullptr: SQL null
  const char* want;   // nullptr: SQL null
};

// `expression` (written over the column X) for each input, as `engine` gives it.
void ExpectEach(kelto::testing::Engine engine, const std::string& expression, const std::vector<Case>& cases) {
  kelto::testing::HostTestDatabase database(engine);
  platform::db::Connection* connection = &database.connection();
  for (const Case& c : cases) {
    // The derived table gives the bound value the column name X, so the expression works on a
    // column and not on a literal.
    platform::db::Query q(*connection, "SELECT " + expression + " AS R FROM (SELECT :x AS X) T");
    // A null pointer has to take the other branch, since a std::string cannot be built from it.
    if (c.input != nullptr) {
      q.ParamByName("x").AsString(c.input);
    } else {
      q.ParamByName("x").Clear();
    }
    q.Open();
    const platform::sys::Variant got = q.FieldByName("R").Value();
    const std::string input = c.input != nullptr ? c.input : "(null)";
    // Null is asked of the Variant itself, so an empty text cannot pass for an expected null.
    if (c.want == nullptr) {
      EXPECT_TRUE(got.IsNull()) << input << " gave " << got.AsText();
    } else {
      EXPECT_FALSE(got.IsNull()) << input;
      EXPECT_EQ(got.AsText(), c.want) << input;
    }
  }
}

class SqlExpressions : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(SqlExpressions, LeftPadZerosPadsShortValuesAndKeepsTheFirstCharactersOfLongOnes) {
  // With width 5, "12" lacks three characters and becomes "00012", while "1234567" loses its end
  // and gives "12345". The empty text counts as a short value and is filled; null stays null.
  ExpectEach(GetParam(), LeftPadZeros("X", 5), {
                                       {nullptr, nullptr},
                                       {"", "00000"},
                                       {"12", "00012"},
                                       {"12345", "12345"},
                                       {"1234567", "12345"},
                                   });
}

TEST_P(SqlExpressions, DocumentWithPaddedRootPadsTheRootToThirteenBeforeTheLastTwoDigits) {
  // Only digits count, and the zeros go to the right of the root: 23.456.789/0001-95 has the root
  // 234567890001, which becomes 2345678900010 before 95. A root of fourteen digits loses its last
  // one, and "7" has an empty root, so thirteen zeros precede it. Text without digits gives null.
  ExpectEach(GetParam(), DocumentWithPaddedRoot("X"), {
                                              {nullptr, nullptr},
                                              {"", nullptr},
                                              {"./-", nullptr},
                                              {"529.982.247-25", "529982247000025"},
                                              {"23.456.789/0001-95", "234567890001095"},
                                              {"7", "00000000000007"},
                                              {"1234567890123456", "123456789012356"},
                                          });
}


INSTANTIATE_TEST_SUITE_P(Engines, SqlExpressions, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host::sql
