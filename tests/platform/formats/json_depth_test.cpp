// The bracket scan that keeps deeply nested JSON from the recursive parser: it finds the first
// list or object past the limit, and brackets inside strings (escaped quotes and all) do not
// count.
#include "platform/formats/json_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonDepth, FindsTheFirstOpeningPastTheLimit) {
  const size_t none = std::string::npos;
  struct Case {
    const char* what;
    std::string text;
    int depth;
    size_t at;
  };
  for (const Case& c : {
           Case{"empty text", "", 0, none},
           Case{"a scalar", "42", 0, none},
           Case{"a list at the limit", "[[1]]", 2, none},
           Case{"a list one past the limit", "[[1]]", 1, 1},
           Case{"an object inside a list", R"([{"a": [1]}])", 2, 7},
           Case{"closed lists do not add up", "[][][]", 1, none},
           Case{"siblings after a deep one", "[[1],[[2]]]", 2, 6},
           Case{"brackets inside a string", R"(["[[[[{{{{"])", 1, none},
           Case{"an escaped quote keeps the string open", R"(["\"[[", [1]])", 1, 9},
           Case{"an escaped backslash closes the string", R"(["\\", [1]])", 1, 7},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstNestedDeeperThan(c.text, c.depth), c.at);
  }
}

}  // namespace
