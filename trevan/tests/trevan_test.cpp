// TREVAN's start, its data files, the task screen and the text and pause routines.
#include "trevan/trevan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/machine/binary_image.h"
#include "trevan/tests/replay.h"
#include "trevan/texts.h"

namespace trevan {
namespace {

TEST(Start, TitleAndMelodyThenTheTaskScreenWithThePointerOnTheFirstLine) {
  Replay run;
  EXPECT_TRUE(run.result.scriptEnded);
  ASSERT_EQ(run.host.melodies().size(), 1u);
  EXPECT_EQ(run.host.melodies()[0].melody.text, lesson::kTitleMelody155);
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::TwoColour);
  // The header: its text with the two arrows drawn over its last blanks, then the key word.
  const std::string header = run.m.Encode(texts::kHeader);
  EXPECT_EQ(run.Text(1, 9, 41), machine::Decode(machine::CodePage::Koi8r, header.substr(0, 41)));
  EXPECT_EQ(run.Text(1, 54, 14), std::string(texts::kAndPress) + std::string(texts::kEnterWord));
  EXPECT_EQ(run.m.display().Pixel(402, 4), 1);  // the up arrow's shaft, in column 51
  EXPECT_EQ(run.m.display().Pixel(412, 4), 1);  // the down arrow's
  EXPECT_EQ(run.Text(24, 9, 62), texts::kKeyLine);
  const struct {
    int row, column;
    std::string_view text;
  } menu[] = {
      {8, 26, texts::kMenuHeading1},  {9, 15, texts::kMenuLine1},  {11, 15, texts::kMenuLine2},
      {14, 25, texts::kMenuHeading2}, {15, 15, texts::kMenuLine3}, {17, 15, texts::kMenuLine4},
      {19, 15, texts::kMenuLine5},    {21, 15, texts::kMenuLine6},
  };
  for (const auto& line : menu) {
    const int length = static_cast<int>(run.m.Encode(line.text).size());
    EXPECT_EQ(run.Text(line.row, line.column, length), line.text) << line.row;
  }
  EXPECT_EQ(run.PointerRow(), 9);
  EXPECT_EQ(run.probe().choice(), 1);
  EXPECT_EQ(run.probe().taskNumber(), 1);
  // The sentence frame and the menu box, and the sentence from column 10 of row 3.
  EXPECT_EQ(run.m.display().Pixel(60, 14), 1);
  EXPECT_EQ(run.m.display().Pixel(575, 38), 1);
  EXPECT_EQ(run.m.display().Pixel(60, 46), 1);
  EXPECT_EQ(run.m.display().Pixel(572, 177), 1);
  const std::string first =
      run.probe().sentenceText().substr(0, run.probe().sentenceText().find('\\'));
  EXPECT_EQ(run.Text(3, 10, static_cast<int>(first.size())), first);
  EXPECT_EQ(run.Text(3, 9, 1), " ");
}

TEST(Start, AMissingFileEndsTheProgramBeforeTheTitle) {
  for (const char* missing : {"trevan1.mas", "trevan2.mas", "8x8.fon", "trevan.pic"}) {
    host::ScriptedHost h(GC_DATA_DIR);
    machine::Machine mm(h, machine::CodePage::Koi8r);
    h.RemoveFile(missing);
    const auto result = machine::RunProgram(mm, [&] { kLesson.run(mm); });
    EXPECT_NE(result.status, 0) << missing;
    EXPECT_EQ(result.fatalMessage, "File not found") << missing;
    EXPECT_TRUE(h.melodies().empty()) << missing;
  }
}

// A bank file with one two-colour picture of w x h pixels at `firstWord`.
std::vector<std::uint8_t> Bank(std::size_t bytes, int firstWord, int w, int h) {
  std::vector<std::uint8_t> data(bytes, 0);
  const auto at = 2 * static_cast<std::size_t>(firstWord);
  data[at] = static_cast<std::uint8_t>(w);
  data[at + 1] = static_cast<std::uint8_t>(w >> 8);
  data[at + 2] = static_cast<std::uint8_t>(h);
  data[at + 3] = static_cast<std::uint8_t>(h >> 8);
  return machine::MakeBinaryImage(0x2000, 0, data);
}

TEST(Start, AnOversizeBankOrAPictureThatDoesNotFitEndsBeforeTheTitle) {
  const struct {
    const char* file;
    std::vector<std::uint8_t> bank;
    std::string message;  // "" when the program starts
  } cases[] = {
      {"trevan1.mas", Bank(14003, 0, 0, 0), "trevan1.mas"},
      {"trevan2.mas", Bank(9603, 0, 0, 0), "trevan2.mas"},
      {"trevan1.mas", Bank(14002, 1400, 640, 200), "trevan1.mas, slot 1400: "},
      {"trevan2.mas", Bank(9602, 0, 640, 200), "trevan2.mas, slot 0: "},
      // Fits its slot, but not the screen where the examples paste it.
      {"trevan2.mas", Bank(9602, 2800, 477, 40), "trevan2.mas, slot 2800: "},
      {"trevan2.mas", Bank(9602, 2800, 476, 40), ""},
      // The tallest picture the examples can paste at y 55: 145 rows.
      {"trevan1.mas", Bank(14002, 5600, 144, 145), ""},
      {"trevan1.mas", Bank(14002, 5600, 144, 146), "trevan1.mas, slot 5600: "},
      // Slot 4200 is used by nobody, so nothing looks at it.
      {"trevan1.mas", Bank(14002, 4200, 640, 200), ""},
  };
  for (const auto& c : cases) {
    host::ScriptedHost h(GC_DATA_DIR);
    machine::Machine mm(h, machine::CodePage::Koi8r);
    h.SetFile(c.file, c.bank);
    const auto result = machine::RunProgram(mm, [&] { kLesson.run(mm); });
    if (c.message.empty()) {
      EXPECT_TRUE(result.scriptEnded) << c.file << " " << result.fatalMessage;
      EXPECT_EQ(h.melodies().size(), 1u);
    } else {
      EXPECT_NE(result.status, 0);
      EXPECT_EQ(result.fatalMessage, "Illegal function call");
      EXPECT_NE(result.fatalReport.find(c.message), std::string::npos) << result.fatalReport;
      EXPECT_TRUE(h.melodies().empty()) << c.file;
    }
  }
}

class RoutinesTest : public ::testing::Test {
 protected:
  RoutinesTest() : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), trevan(m) {
    m.SetScreenMode(2);
  }
  std::string At(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  host::ScriptedHost host;
  machine::Machine m;
  Trevan trevan;
  TrevanProbe probe{trevan};
};

TEST_F(RoutinesTest, PrintTextBlockGivesEveryLineARowEmptyOnesToo) {
  const struct {
    const char* block;
    std::vector<std::pair<int, std::string>> rows;  // row and its text at column 9
    int endY;
    const char* rest;  // what textBlock holds afterwards
  } cases[] = {
      {"AB", {{7, "AB"}}, 48, "AB"},
      {"A\\B", {{7, "A"}, {8, "B"}}, 56, "B"},
      {"A\\\\B", {{7, "A"}, {8, " "}, {9, "B"}}, 64, "B"},
      {"\\A", {{7, " "}, {8, "A"}}, 56, "A"},
      {"A\\", {{7, "A"}, {8, " "}}, 56, ""},
      {"\\", {{7, " "}, {8, " "}}, 56, ""},
  };
  for (const auto& c : cases) {
    m.ClearScreen();
    m.MoveTextCursor(8, 9);
    m.DrawText("XX");  // an empty line draws nothing over what stands there
    probe.PrintTextBlock(c.block, 64, 40);
    for (const auto& [row, text] : c.rows) {
      const std::string expected = row == 8 && text == " " ? "X" : text;
      EXPECT_EQ(At(row, 9, static_cast<int>(expected.size())), expected)
          << c.block << " row " << row;
    }
    EXPECT_EQ(probe.textY(), c.endY) << c.block;
    EXPECT_EQ(probe.textBlock(), c.rest) << c.block;
  }
}

TEST_F(RoutinesTest, TextPositionsRoundHalvesToEven) {
  // x 72 is column 10, x 2 column 1 (1.25), x 20 column 4 (3.5), x 12 column 2 (2.5).
  const struct { int x, column; } cases[] = {{72, 10}, {64, 9}, {2, 1}, {20, 4}, {12, 2}, {28, 4}};
  for (const auto& c : cases) {
    m.ClearScreen();
    probe.PrintTextBlock("Q", c.x, 0);
    EXPECT_EQ(At(2, c.column, 1), "Q") << c.x;
  }
}

TEST_F(RoutinesTest, PausesPromptOnRow24AndDiscardOnlyWhatWasTypedBefore) {
  host.TypeAhead({char32_t{'a'}});
  m.PollEvents();
  host.Type({char32_t{'b'}, char32_t{'c'}, NamedKey::Left});
  probe.PressEnterToContinue();  // 'a' is discarded, 'b' ends the pause
  EXPECT_EQ(At(24, 27, 35), texts::kPressEnter);
  probe.PromptNextPage();  // 'c': nothing is discarded after a pause
  EXPECT_EQ(At(24, 24, 32), texts::kNextPage);
  EXPECT_EQ(m.scrollCount(), 0);
  probe.WaitAnyKey();  // an extended key ends a pause too
  EXPECT_TRUE(host.scriptDone());
}

}  // namespace
}  // namespace trevan
