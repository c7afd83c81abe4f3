#include "common/lesson/wrap.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

TEST(WrapRows, BreaksBeforeTheLastBlankThatFits) {
  const struct {
    const char* text;
    int width;
    int maxLines;
    Rows rows;
  } cases[] = {
      {"Hello there.", 21, 6, {"Hello there."}},
      {"", 21, 6, {""}},
      // The character right after the first five is a blank: five, and the blank is skipped.
      {"abcde fgh", 5, 6, {"abcde", "fgh"}},
      {"ab cd efgh ij", 6, 6, {"ab cd", "efgh", "ij"}},
      // Two blanks at a break: the next row starts with the second.
      {"ab cd  ef", 5, 6, {"ab cd", " ef"}},
      // Beyond the rows allowed, the rest is not shown.
      {"one two three four", 5, 2, {"one", "two"}},
      // A word longer than the width: empty rows, one lost character each, until the rest fits.
      {"abcdefgh", 5, 6, {"", "", "", "defgh"}},
      {"exactly", 7, 6, {"exactly"}},
      {"exactly.", 7, 6, {"", "xactly."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lesson::WrapRows(c.text, c.width, c.maxLines), c.rows) << '"' << c.text << '"';
  }
}

}  // namespace
