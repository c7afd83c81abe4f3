// Text cells: where text lands, when it moves to the next row, and how rows scroll.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/machine/machine.h"
#include "host/scripted_host.h"

namespace machine {
namespace {

class TextTest : public ::testing::Test {
 protected:
  TextTest() : m(host, CodePage::Koi8r) { m.SetScreenMode(2); }
  host::ScriptedHost host;
  Machine m;
};

struct FitCase {
  const char* what;
  int mode, row, column, length;
  bool lineEnd;
  int firstRow, firstColumn;  // where the first character landed
  int endRow, endColumn;      // the cursor afterwards
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.what;
}

class DrawTextFit : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(DrawTextFit, LandsWhereItShould) {
  const FitCase& c = GetParam();
  m.SetScreenMode(c.mode);
  m.MoveTextCursor(c.row, c.column);
  const std::string text = "X" + std::string(static_cast<std::size_t>(c.length - 1), 'y');
  if (c.lineEnd) {
    m.DrawTextLine(text);
  } else {
    m.DrawText(text);
  }
  EXPECT_EQ(m.DrawnCode(c.firstRow, c.firstColumn), 'X');
  EXPECT_EQ(m.TextRow(), c.endRow);
  EXPECT_EQ(m.TextColumn(), c.endColumn);
  EXPECT_EQ(m.scrollCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextFit,
    ::testing::Values(FitCase{"fits", 2, 5, 10, 20, false, 5, 10, 5, 30},
                      FitCase{"too long for the rest of the row", 2, 5, 70, 20, false, 6, 1, 6, 21},
                      FitCase{"150 blanks from mid-row", 2, 20, 40, 150, false, 21, 1, 22, 71},
                      FitCase{"longer than a row from column 1", 2, 5, 1, 100, false, 5, 1, 6, 21},
                      FitCase{"49 characters in 40 columns", 1, 13, 1, 49, false, 13, 1, 14, 10},
                      FitCase{"line end on row 23", 2, 23, 5, 3, true, 23, 5, 24, 1},
                      FitCase{"exactly filling the row, then a line end", 2, 7, 71, 10, true, 7, 71,
                              8, 1}),
    [](const ::testing::TestParamInfo<FitCase>& param) {
      std::string name;
      for (const char* c = param.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST_F(TextTest, ALineEndOnRow24ScrollsRowsOneToTwentyFourOnly) {
  m.MoveTextCursor(1, 1);
  m.DrawText("top");
  m.MoveTextCursor(2, 1);
  m.DrawText("second");
  m.MoveTextCursor(25, 1);
  m.DrawText("foot");
  m.MoveTextCursor(24, 3);
  m.DrawTextLine("last");
  EXPECT_EQ(m.scrollCount(), 1);
  EXPECT_EQ(m.TextRow(), 24);
  EXPECT_EQ(m.TextColumn(), 1);
  EXPECT_EQ(m.DrawnCode(1, 1), 's');  // "second" moved up, "top" is gone
  EXPECT_EQ(m.DrawnCode(23, 3), 'l');
  EXPECT_EQ(m.DrawnCode(24, 3), -1);
  EXPECT_EQ(m.DrawnCode(25, 1), 'f');  // row 25 stays
  for (int x = 0; x < 640; ++x) EXPECT_EQ(m.display().Pixel(x, 190), 0);
}

TEST_F(TextTest, CellsAreOpaqueInTheForegroundColour) {
  m.SetScreenMode(1);
  m.DrawLineOrBox(0, 0, 319, 7, 2, BoxKind::FilledBox);
  m.MoveTextCursor(1, 1);
  m.DrawText(" ");
  for (int x = 0; x < 8; ++x) EXPECT_EQ(m.display().Pixel(x, 3), 0);
  const auto glyph = m.GlyphRows('H');
  m.DrawText("H");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(m.display().Pixel(8 + x, y), (glyph[y] >> (7 - x)) & 1 ? 3 : 0);
    }
  }
}

TEST_F(TextTest, NumbersAndFormattedFields) {
  const struct {
    int n;
    const char* shown;
  } numbers[] = {{0, " 0 "}, {7, " 7 "}, {10, " 10 "}, {-3, "-3 "}};
  for (const auto& c : numbers) {
    m.MoveTextCursor(3, 1);
    m.DrawText(std::string(20, ' '));
    m.MoveTextCursor(3, 1);
    m.DrawNumber(c.n);
    for (std::size_t i = 0; i < std::char_traits<char>::length(c.shown); ++i) {
      EXPECT_EQ(m.DrawnCode(3, static_cast<int>(i) + 1), c.shown[i]) << c.n;
    }
    EXPECT_EQ(m.TextColumn(), static_cast<int>(std::char_traits<char>::length(c.shown)) + 1);
  }
  const struct {
    const char* signs;
    std::initializer_list<int> values;
    const char* shown;
  } formatted[] = {{"#####", {10}, "   10"},
                   {"#####", {0, 10, 7}, "    0   10    7"},
                   {"##", {10, 0, 3}, "10 0 3"},
                   {"##", {123}, "123"}};
  for (const auto& c : formatted) {
    m.MoveTextCursor(4, 1);
    m.DrawFormatted(c.signs, c.values, true);
    std::string shown;
    for (int col = 1; col <= static_cast<int>(std::char_traits<char>::length(c.shown)); ++col) {
      shown += static_cast<char>(m.DrawnCode(4, col));
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(m.TextRow(), 5);
  }
}

TEST_F(TextTest, CellsOffTheGridAreFatal) {
  EXPECT_THROW(m.MoveTextCursor(0, 1), FatalError);
  EXPECT_THROW(m.MoveTextCursor(26, 1), FatalError);
  EXPECT_THROW(m.MoveTextCursor(1, 81), FatalError);
  m.SetScreenMode(1);
  EXPECT_THROW(m.MoveTextCursor(1, 41), FatalError);
  EXPECT_NO_THROW(m.MoveTextCursor(25, 40));
}

TEST(CellFromPixel, RoundsHalvesToEven) {
  const struct {
    double x, y;
    TextCell cell;
  } cases[] = {{20, 110, {15, 4}},  // 3.5 -> 4, 14.75 -> 15
               {7, -2, {1, 2}},     // 0.75 -> 1; 1.875 -> 2
               {4, 4, {2, 2}},      // 1.5 -> 2
               {12, 20, {4, 2}},    // 3.5 -> 4; 2.5 -> 2
               {0, -4, {0, 1}}};    // 0.5 -> 0
  for (const auto& c : cases)
    EXPECT_EQ(Machine::CellFromPixel(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(TextTest, HighCodesDrawFromTheInstalledTableAndBlankBeyondIt) {
  std::vector<std::uint8_t> table(1024, 0);
  for (int i = 0; i < 8; ++i) table[1 + i] = static_cast<std::uint8_t>(0x80 >> i);  // code 128
  table[0] = 0xFF;  // belongs to no glyph
  m.SetHighGlyphTable(std::span<const std::uint8_t>(table).subspan(1));
  const auto glyph = m.GlyphRows(128);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(glyph[i], 0x80 >> i);
  table[1023] = 0x55;
  const auto last = m.GlyphRows(255);
  EXPECT_EQ(last[6], 0x55);
  EXPECT_EQ(last[7], 0);  // the row past the table reads blank
}

}  // namespace
}  // namespace machine
