// Telling :named parameters from the colons that are not parameters.
#include "platform/db/internal/sql_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::db::internal {
namespace {

// Passed to the parser as the writer of placeholders, so the expected texts show which index each
// parameter received; the first is 1.
std::string Marker(int index) { return "$" + std::to_string(index); }

TEST(ParseParameters, FindsNamesAndRewritesPlaceholders) {
  struct Case {
    const char* sql;
    const char* want_text;
    std::vector<std::string> want_names;
    const char* why;
  };
  // Indexes count distinct names, not colons. ":seq" and ":SEQ" both become $1 and leave one name,
  // spelled as first written. Skipped text uses up no index: after the commented ":c", ":d" is
  // still $1.
  const Case cases[] = {
      {"select * from t where a = :A and b = :b", "select * from t where a = $1 and b = $2", {"A", "b"},
       "two names in order"},
      {"where x = :seq or y = :SEQ", "where x = $1 or y = $1", {"seq"}, "same name in another case is one"},
      {"where k = :1", "where k = $1", {"1"}, "a name may be digits"},
      {"where c = ':x' and d = :y", "where c = ':x' and d = $1", {"y"}, "not inside a string literal"},
      {"where c = 'it''s :x' and d = :y", "where c = 'it''s :x' and d = $1", {"y"}, "doubled quote stays in literal"},
      {"select \"a:b\" from t", "select \"a:b\" from t", {}, "not inside a quoted name"},
      {"select /*PRG :7863*/ :v", "select /*PRG :7863*/ $1", {"v"}, "not inside a block comment"},
      {"select 1 -- :c\n, :d", "select 1 -- :c\n, $1", {"d"}, "a line comment ends at the line"},
      {"select :a::integer", "select $1::integer", {"a"}, "a cast is not a parameter"},
      {"begin x := 1; end", "begin x := 1; end", {}, "assignment is not a parameter"},
      {"values (:sequencial_pagamento, :COD$#)", "values ($1, $2)", {"sequencial_pagamento", "COD$#"},
       "underscores, dollar and hash belong to names"},
      {"where a = 'open", "where a = 'open", {}, "an unterminated literal runs to the end"},
  };
  for (const Case& c : cases) {
    const ParsedStatement parsed = ParseParameters(c.sql, Marker);
    // Text and names are checked together because a caller needs both to bind: $n stands for the
    // name at position n - 1, so in the first case $2 is "b". Where nothing is a parameter, the
    // text comes back unchanged and the list is empty.
    EXPECT_EQ(parsed.text, c.want_text) << c.why;
    EXPECT_EQ(parsed.names, c.want_names) << c.why;
  }
}

}  // namespace
}  // namespace platform::db::internal
