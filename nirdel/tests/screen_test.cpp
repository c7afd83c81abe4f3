// The word-wrapping printer's placement, and every aphorism as the screen shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nirdel/items.h"
#include "nirdel/tests/replay.h"
#include "nirdel/tests/underlined.h"
#include "nirdel/texts.h"

namespace nirdel {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), nirdel(m) {
    m.SetScreenMode(2);
  }
  std::string At(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  host::ScriptedHost host;
  machine::Machine m;
  Nirdel nirdel;
  NirdelProbe probe{nirdel};
};

TEST_F(PrinterTest, RowsAndColumnsFollowThePrintersOwnPlacement) {
  const std::string candidate55(kAphorisms[13].rightCandidate);
  const std::string aphorism60(kAphorisms[13].aphorism);
  const std::string aphorism61(kAphorisms[1].aphorism);
  ASSERT_EQ(m.Encode(candidate55).size(), 55u);
  ASSERT_EQ(aphorism60.size(), 60u);
  ASSERT_EQ(aphorism61.size(), 61u);
  const struct {
    std::string text;
    int x, y, width, lines;
    std::vector<std::string> rows;  // from `firstRow`, at `column`; "" stays blank
    int firstRow, column, endY;
  } cases[] = {
      // A candidate shorter than 60 characters starts on row 8, not 7.
      {"эгоист", 20, 56, 24, 4, {"эгоист"}, 8, 11, 72},
      {candidate55,
       300,
       56,
       24,
       4,
       {"человек,считающий,что", "его судьба зависит от", "него самого"},
       8,
       46,
       88},
      // A text of 60 characters or more stays on row 7; only y 56 moves.
      {aphorism60,
       20,
       56,
       24,
       4,
       {"If you are born to be", "hanged then you will", "never be drowned."},
       7,
       11,
       80},
      {"эгоист", 20, 48, 24, 4, {"эгоист"}, 6, 11, 56},
      // 60 characters fill one row of width 60; 61 break before the last word.
      {aphorism60, 20, 16, 60, 3, {aphorism60}, 2, 11, 24},
      {aphorism61,
       20,
       16,
       60,
       3,
       {"In this life much is to be endured, and little to be", "enjoyed."},
       2,
       11,
       32},
      // A word longer than the width: empty rows, each losing a first character.
      {"abcdefg hi", 20, 16, 5, 4, {"", "", "cdefg", "hi"}, 2, 11, 48},
      // No more rows than maxLines; what is left is not shown.
      {aphorism61, 20, 16, 24, 2, {"In this life much is to", "be endured, and little"}, 2, 11, 32},
      // The pixel position rounds half to even: x 8 and 16 give column 10, y 20 row 2, y 28 row 4.
      {"Q", 8, 20, 60, 3, {"Q"}, 2, 10, 28},
      {"Q", 16, 28, 60, 3, {"Q"}, 4, 10, 36},
      {"Q", 0, 12, 60, 3, {"Q"}, 2, 8, 20},
  };
  for (const auto& c : cases) {
    m.ClearScreen();
    const std::string bytes = m.Encode(c.text);
    EXPECT_EQ(probe.PrintWrapped(bytes, c.x, c.y, c.width, c.lines), c.endY) << c.text;
    const int count = c.width;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const int row = c.firstRow + static_cast<int>(i);
      std::string expected = c.rows[i];
      expected.resize(
          expected.size() + static_cast<std::size_t>(count) - m.Encode(c.rows[i]).size(), ' ');
      EXPECT_EQ(At(row, c.column, count), expected) << c.text << " row " << row;
    }
    // Nothing above the first row or below the last.
    EXPECT_EQ(At(c.firstRow - 1, 1, 80), std::string(80, ' ')) << c.text;
    const int after = c.firstRow + static_cast<int>(c.rows.size());
    EXPECT_EQ(At(after, 1, 80), std::string(80, ' ')) << c.text;
    EXPECT_EQ(m.scrollCount(), 0);
  }
}

// A row of the screen from `column`, `width` cells, without its trailing blanks. Cells that show
// no glyph count as blank: the dots under a row's words lie in the top of the row below.
std::string RowText(const host::ScreenText& screen, int row, int column, int width) {
  std::string text = screen.Text(row, column, width);
  for (std::size_t at; (at = text.find("\uFFFD")) != std::string::npos;) text.replace(at, 3, " ");
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Rows `first` to `last` hold `text` whole: its rows joined by single blanks, and after the last
// row that holds any of it only blank rows.
void ExpectWhole(const host::ScreenText& screen, std::string_view text, int first, int last,
                 int column, int width, const std::string& what) {
  std::string joined;
  bool ended = false;
  for (int row = first; row <= last; ++row) {
    const std::string part = RowText(screen, row, column, width);
    if (part.empty()) {
      ended = true;
      continue;
    }
    EXPECT_FALSE(ended) << what << ": a gap before row " << row;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  EXPECT_EQ(joined, text) << what;
  EXPECT_EQ(RowText(screen, first - 1, column, width), "") << what;
  EXPECT_EQ(RowText(screen, last + 1, column, width), "") << what;
}

// The expected speaker of each item, as the lesson has it: Left, Right or Either.
constexpr std::string_view kExpectedSides = "ERRLRRELRRLRLLRLRL";

bool IsOneOf(const std::string& line, std::span<const std::string_view> phrases) {
  for (const std::string_view phrase : phrases) {
    if (line == std::string(phrase) + std::string(texts::kLeadIn)) return true;
  }
  return false;
}

TEST(Aphorisms, EveryItemWithEachChoiceShowsItsTextsUnderlinesVerdictAndTranslation) {
  for (int item = 1; item <= 18; ++item) {
    const AphorismItem& a = kAphorisms[static_cast<std::size_t>(item - 1)];
    for (const NamedKey side : {NamedKey::Left, NamedKey::Right}) {
      std::vector<HostKey> keys = Answers(item - 1, NamedKey::Right);
      keys.insert(keys.end(), {side, NamedKey::Enter});
      Replay run(keys);
      const host::ScreenText screen(run.m);
      const std::string what =
          "item " + std::to_string(item) + (side == NamedKey::Left ? " left" : " right");
      ASSERT_TRUE(run.result.scriptEnded) << what;
      ASSERT_EQ(run.probe().itemNumber(), item) << what;
      EXPECT_EQ(run.probe().chosenSide(), side == NamedKey::Left ? 75 : 77) << what;

      // The texts, each whole in its rows.
      ExpectWhole(screen, a.aphorism, 2, 3, 11, 60, what + " aphorism");
      ExpectWhole(screen, a.leftCandidate, 8, 10, 11, 24, what + " left");
      ExpectWhole(screen, a.rightCandidate, 8, 10, 46, 24, what + " right");
      ExpectWhole(screen, a.translation, 22, 23, 11, 60, what + " translation");

      // Each underline: a dot every third pixel, under the cells of the words it names.
      for (int s = 0; s < a.spanCount; ++s) {
        const UnderlineSpan& span = a.spans[static_cast<std::size_t>(s)];
        for (int x = span.firstX; x <= span.lastX; ++x) {
          EXPECT_EQ(run.Pixel(x, span.y), (x - span.firstX) % 3 == 0 ? 1 : 0) << what << " x " << x;
        }
        const int lastDot = span.firstX + (span.lastX - span.firstX) / 3 * 3;
        const int firstColumn = span.firstX / 8 + 1, lastColumn = lastDot / 8 + 1;
        EXPECT_EQ(screen.Text(span.y == 17 ? 2 : 3, firstColumn, lastColumn - firstColumn + 1),
                  kUnderlinedWords[static_cast<std::size_t>(item - 1)][static_cast<std::size_t>(s)])
            << what << " span " << s;
      }

      // The verdict: neutral where both fit, else praise for the expected side only.
      const std::string verdict = RowText(screen, 20, 10, 60);
      const char expected = kExpectedSides[static_cast<std::size_t>(item - 1)];
      const bool right = (expected == 'L') == (side == NamedKey::Left);
      if (expected == 'E') {
        EXPECT_EQ(verdict, texts::kEitherFits) << what;
      } else if (right) {
        EXPECT_TRUE(IsOneOf(verdict, texts::kPraisePhrases)) << what << ": " << verdict;
      } else {
        EXPECT_TRUE(IsOneOf(verdict, texts::kBlamePhrases)) << what << ": " << verdict;
      }
      // The question is gone; the dotted rule stands over the translation.
      for (int x = 67; x <= 553; ++x) {
        EXPECT_EQ(run.Pixel(x, 163), (x - 67) % 6 == 0 ? 1 : 0) << what << " x " << x;
      }
      EXPECT_EQ(RowText(screen, 21, 1, 80), "") << what;
      EXPECT_EQ(run.m.scrollCount(), 0) << what;
    }
  }
}

TEST(Aphorisms, BetweenItemsOnlyTheInsidesAreClearedAndThePointerComesBackToTheMiddle) {
  Replay run(Answers(1, NamedKey::Right));
  const host::ScreenText screen(run.m);
  ASSERT_EQ(run.probe().itemNumber(), 2);
  EXPECT_EQ(run.probe().pointerX(), 305);
  EXPECT_EQ(run.Pixel(315, 120), 1);  // the pointer in the middle
  EXPECT_EQ(run.Pixel(455, 120), 0);  // and not where item 1 left it
  EXPECT_EQ(run.Text(25, 26, 27), texts::kKeyLine);
  EXPECT_EQ(run.Pixel(64, 75), 1);
  EXPECT_EQ(run.Pixel(59, 160), 1);
  EXPECT_EQ(RowText(screen, 20, 1, 80), "");  // item 1's verdict
  // Item 1's aphorism and its underline are gone, item 2's stand.
  ExpectWhole(screen, kAphorisms[1].aphorism, 2, 3, 11, 60, "item 2");
  EXPECT_EQ(run.Pixel(311, 17), 0);
  ExpectWhole(screen, kAphorisms[1].leftCandidate, 8, 10, 11, 24, "item 2 left");
}

TEST(Aphorisms, TheEighteenthTranslationStaysUntilTheClosingQuestion) {
  std::vector<HostKey> keys = Answers(17);
  keys.insert(keys.end(), {NamedKey::Left, NamedKey::Enter});
  Replay last(keys);
  EXPECT_EQ(last.probe().itemNumber(), 18);
  ExpectWhole(host::ScreenText(last.m), kAphorisms[17].translation, 22, 23, 11, 60, "item 18");
  keys.push_back(U' ');
  Replay asked(keys);
  EXPECT_EQ(asked.Text(12, 16, 49), texts::kOnceMore);
  EXPECT_EQ(RowText(host::ScreenText(asked.m), 22, 1, 80), "");
  EXPECT_EQ(asked.m.display().mode(), machine::ScreenMode::TwoColour);
}

}  // namespace
}  // namespace nirdel
