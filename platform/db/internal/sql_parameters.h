// Finds the :named parameters of a statement and rewrites them as the engine's positional
// placeholders. Colons inside string literals, quoted identifiers and comments, and the
// "::" cast, are not parameters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db::internal {

struct ParsedStatement {
  // The statement with every ":name" replaced by the placeholder of its name's position.
  std::string text;
  // Parameter names in order of first appearance, spelled as first written; a name that
  // appears again (in any case) reuses its position.
  std::vector<std::string> names;
};

// A name is one or more of A-Z a-z 0-9 _ $ # after the colon (":1" is a name).
// `marker(n)` gives the placeholder of the 1-based position n.
ParsedStatement ParseParameters(std::string_view sql, const std::function<std::string(int)>& marker);

}  // namespace platform::db::internal
