// BOSKEL's start, its shared screen routines and its main menu, run on the scripted host.
#include "boskel/boskel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boskel/tests/probe.h"
#include "boskel/texts.h"
#include "common/machine/binary_image.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace boskel {

namespace {

using machine::NamedKey;

class BoskelTest : public ::testing::Test {
 protected:
  BoskelTest() : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r) {}

  machine::RunResult Run(const std::vector<machine::HostKey>& keys = {}) {
    host.Type(keys);
    return machine::RunProgram(m, [this] { kLesson.run(m); });
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  std::string At(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  // The menu row the pointer stands on, or 0.
  int PointerRow() const {
    for (int row = 8; row <= 16; ++row) {
      if (At(row, 12, 2) == "->") return row;
    }
    return 0;
  }

  host::ScriptedHost host;
  machine::Machine m;
};

TEST_F(BoskelTest, StartsWithTheTitleAndItsMelodyThenShowsTheMenu) {
  const auto result = Run();
  EXPECT_TRUE(result.scriptEnded);
  ASSERT_EQ(host.melodies().size(), 1u);
  EXPECT_EQ(host.melodies()[0].melody.text, lesson::kTitleMelody155);
  EXPECT_EQ(m.display().mode(), machine::ScreenMode::TwoColour);
  EXPECT_EQ(At(1, 22, 42), texts::kMenuPrompt1);
  EXPECT_EQ(At(3, 27, 25), texts::kMenuPrompt2);
  EXPECT_EQ(At(6, 24, 34), texts::kMenuHeading);
  const std::string_view entries[] = {texts::kEntry1, texts::kEntry2, texts::kEntry3,
                                      texts::kEntry4, texts::kEntry5, texts::kEntry6,
                                      texts::kEntry7, texts::kEntry8, texts::kEntry9};
  for (int i = 0; i < 9; ++i) {
    const auto length = static_cast<int>(host::ScreenText(m).columns());
    EXPECT_EQ(At(8 + i, 15, length - 15).substr(0, entries[i].size()), entries[i]);
  }
  EXPECT_EQ(PointerRow(), 8);
  // The box around the menu.
  EXPECT_EQ(m.display().Pixel(0, 30), 1);
  EXPECT_EQ(m.display().Pixel(639, 177), 1);
  EXPECT_EQ(m.display().Pixel(320, 100), 0);
}

TEST_F(BoskelTest, AMissingFileEndsTheStartWithFileNotFound) {
  for (const char* missing : {"8x8.fon", "boskel.pic"}) {
    host::ScriptedHost h(GC_DATA_DIR);
    machine::Machine mm(h, machine::CodePage::Koi8r);
    h.RemoveFile(missing);
    const auto result = machine::RunProgram(mm, [&] { kLesson.run(mm); });
    EXPECT_NE(result.status, 0) << missing;
    EXPECT_EQ(result.fatalMessage, "File not found") << missing;
    EXPECT_TRUE(h.melodies().empty()) << missing;  // before the title melody
  }
}

TEST_F(BoskelTest, CodesFrom128DrawFromTheFontFileAfterItsFirstByte) {
  std::vector<std::uint8_t> font(9, 0);
  font[0] = 0xFF;  // belongs to no glyph
  for (int i = 1; i <= 8; ++i) font[i] = static_cast<std::uint8_t>(0x80 >> (i - 1));
  host.SetFile("8x8.fon", machine::MakeBinaryImage(0, 0, font));
  Run();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.GlyphRows(128)[i], 0x80 >> i);
  for (int code = 129; code < 256; ++code) {
    for (const auto row : m.GlyphRows(static_cast<std::uint8_t>(code))) EXPECT_EQ(row, 0);
  }
}

TEST_F(BoskelTest, AFontFileOverTheTableIsRefused) {
  host.SetFile("8x8.fon", machine::MakeBinaryImage(0, 0, std::vector<std::uint8_t>(1025, 1)));
  EXPECT_EQ(Run().fatalMessage, "Illegal function call");
}

TEST_F(BoskelTest, ThePointerMovesWrapsAndIgnoresOtherKeys) {
  const struct {
    std::vector<machine::HostKey> keys;
    int row;
  } cases[] = {
      {{NamedKey::Down}, 9},
      {{NamedKey::Down, NamedKey::Down, NamedKey::Up}, 9},
      {{NamedKey::Up}, 16},
      {{NamedKey::Up, NamedKey::Down}, 8},
      {{NamedKey::Up, NamedKey::Up}, 15},
      {std::vector<machine::HostKey>(9, NamedKey::Down), 8},
      {{char32_t{'x'}, NamedKey::Left, NamedKey::Right, char32_t{U'ж'}, NamedKey::F1, NamedKey::F4,
        char32_t{'P'}, char32_t{'H'}},
       8},
      {{NamedKey::F4, NamedKey::Down, NamedKey::F4}, 9},
  };
  for (const auto& c : cases) {
    host::ScriptedHost h(GC_DATA_DIR);
    machine::Machine mm(h, machine::CodePage::Koi8r);
    h.Type(c.keys);
    machine::RunProgram(mm, [&] { kLesson.run(mm); });
    int row = 0;
    for (int r = 8; r <= 16; ++r) {
      if (host::ScreenText(mm).Text(r, 12, 2) == "->") row = r;
    }
    EXPECT_EQ(row, c.row) << c.keys.size() << " keys";
    EXPECT_EQ(host::ScreenText(mm).Text(c.row == 8 ? 9 : 8, 12, 2), "  ");
  }
}

TEST_F(BoskelTest, EntryNineEndsTheProgramWithStatusZero) {
  const auto result = Run({NamedKey::Up, NamedKey::Enter});
  EXPECT_FALSE(result.scriptEnded);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.fatalMessage.empty());
}

class BoskelRoutinesTest : public BoskelTest {
 protected:
  BoskelRoutinesTest() : boskel(m) { m.SetScreenMode(2); }
  Boskel boskel;
};

TEST_F(BoskelRoutinesTest, PrintTextBlockPlacesEachLineOneRowLower) {
  const struct {
    const char* block;
    std::vector<std::pair<int, std::string>> rows;  // row and its text at column 15
    int endY;
  } cases[] = {
      {"A\\B", {{7, "A"}, {8, "B"}}, 56},
      {"A\\\\B", {{7, "A"}, {8, " "}, {9, "B"}}, 64},
      {"A\\", {{7, "A"}, {8, " "}}, 56},
      {"\\A", {{7, " "}, {8, "A"}}, 56},
      {"", {{7, " "}}, 48},
  };
  for (const auto& c : cases) {
    m.ClearScreen();
    BoskelProbe(boskel).PrintTextBlock(c.block, 112, 40);
    for (const auto& [row, text] : c.rows)
      EXPECT_EQ(At(row, 15, 1), text) << c.block << " row " << row;
    EXPECT_EQ(BoskelProbe(boskel).textY(), c.endY) << c.block;
  }
}

TEST_F(BoskelRoutinesTest, WaitAnyKeyIgnoresKeysTypedBeforeIt) {
  host.TypeAhead({char32_t{'a'}, char32_t{'b'}});
  m.PollEvents();  // both are in the buffer now
  host.Type({char32_t{'c'}, char32_t{'d'}});
  BoskelProbe(boskel).WaitAnyKey();  // 'c' ends it; 'd' is still to come
  EXPECT_FALSE(host.scriptDone());
  BoskelProbe(boskel).WaitAnyKey();
  EXPECT_TRUE(host.scriptDone());
  EXPECT_THROW(BoskelProbe(boskel).WaitAnyKey(), machine::InputExhausted);
}

}  // namespace
}  // namespace boskel
