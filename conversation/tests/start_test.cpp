// The start of both conversations: title, melody, banks and font; the opening pages, the name
// and the greeting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lesson/startup.h"
#include "common/machine/binary_image.h"
#include "conversation/tests/replay.h"
#include "conversation/texts.h"

namespace conversation {
namespace {

constexpr Program kBoth[] = {Program::Lundar, Program::Gasten};

int Length(Program p, std::string_view utf8) {
  return static_cast<int>(machine::Encode(SettingsOf(p).codePage, utf8).size());
}

TEST(Start, TitleAndMelodyThenTheIntroductionPage) {
  for (const Program p : kBoth) {
    Replay run(p, "", {});
    EXPECT_TRUE(run.result.scriptEnded);
    ASSERT_EQ(run.host.melodies().size(), 1u);
    EXPECT_EQ(run.host.melodies()[0].melody.text, lesson::kTitleMelody150);
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
    const Settings& s = SettingsOf(p);
    for (const texts::PageLine& line : s.introduction) {
      // GASTEN's prompt stands on a plate of colour 2, which the screen reader does not read.
      if (p == Program::Gasten && line.row == 22) continue;
      EXPECT_EQ(run.Text(line.row, s.pageColumn, Length(p, line.text)), line.text) << line.row;
    }
  }
}

TEST(Start, TheExamplePagesAndTheirPrompts) {
  for (const Program p : kBoth) {
    Replay run(p, "<Space>", {});
    const Settings& s = SettingsOf(p);
    for (const texts::PageLine& line : s.example) {
      EXPECT_EQ(run.Text(line.row, s.pageColumn, Length(p, line.text)), line.text) << line.row;
    }
    if (p == Program::Gasten) {
      EXPECT_EQ(run.Text(23, 6, 30), texts::gasten::kExamplePrompt);
      EXPECT_EQ(run.Text(18, 7, 25), "She didn't see HIM ENTER.");
      // The frame of the introduction stays; the prompt's box is an outline.
      EXPECT_EQ(run.Pixel(4, 100), 2);
      EXPECT_EQ(run.Pixel(5, 100), 1);
      EXPECT_EQ(run.Pixel(6, 100), 3);
      EXPECT_EQ(run.Pixel(36, 180), 2);
      EXPECT_EQ(run.Pixel(40, 172), 0);
    }
  }
}

// Every pixel inside the outline that is not of the outline's colour 3 is of colour `paint`.
int PixelsNotPainted(const machine::Display& d, const Rect& r, int paint) {
  int count = 0;
  for (int y = r.y1 + 1; y < r.y2; ++y) {
    for (int x = r.x1 + 1; x < r.x2; ++x) {
      const int pixel = d.Pixel(x, y);
      if (pixel != 3 && pixel != paint) ++count;
    }
  }
  return count;
}

TEST(Start, GastensPlatesAreFilledRoundEveryLetter) {
  Replay intro(Program::Gasten, "", {});
  const Settings& s = kGastenSettings;
  EXPECT_EQ(PixelsNotPainted(intro.m.display(), s.introPlate.outline, 2), 0);
  Replay greeting(Program::Gasten, "<Space> <Space> \"Ann\" <Enter>", {});
  EXPECT_EQ(PixelsNotPainted(greeting.m.display(), s.greetingPlate.outline, 2), 0);
  // The one-pixel gap between the greeting's two outlines stays colour 0.
  EXPECT_EQ(greeting.Pixel(87, 100), 0);
  EXPECT_EQ(greeting.Pixel(86, 100), 3);
}

TEST(Start, NameScreensAndTheGreeting) {
  const struct {
    Program p;
    int questionRow, hintRow, hintColumn, inputRow;
    const char* shown;  // the prompt as the name line shows it
  } cases[] = {
      {Program::Lundar, 5, 7, 7, 12, "My name is ? "},
      {Program::Gasten, 10, 12, 8, 14, "My name is "},
  };
  for (const auto& c : cases) {
    Replay run(c.p, "<Space> <Space> \"Ann\"", {});
    const Settings& s = SettingsOf(c.p);
    EXPECT_EQ(run.Text(c.questionRow, 12, 19), s.nameQuestion);
    EXPECT_EQ(run.Text(c.hintRow, c.hintColumn, 27), s.nameHint);
    const std::string shown = std::string(c.shown) + "Ann";
    EXPECT_EQ(run.Text(c.inputRow, 12, static_cast<int>(shown.size())), shown);
  }
  Replay lundar(Program::Lundar, "<Space> <Space> \"Ann\" <Enter>", {});
  EXPECT_EQ(lundar.Text(6, 15, 12), "Hallo, Ann !");
  EXPECT_EQ(lundar.Text(9, 16, 10), "Let's talk");
  EXPECT_EQ(lundar.Text(13, 19, 5), "ABOUT");
  EXPECT_EQ(lundar.Text(14, 17, 8), "YOURSELF");
  EXPECT_EQ(lundar.Text(18, 15, 13), "press any key");
  EXPECT_EQ(lundar.Pixel(108, 100), 2);
  Replay gasten(Program::Gasten, "<Space> <Space> \"Ann\" <Enter>", {});
  EXPECT_EQ(gasten.Text(4, 14, 12), "Hallo, Ann !");
  EXPECT_EQ(gasten.Text(6, 13, 18), "Let's talk about  ");
  EXPECT_EQ(gasten.Text(20, 14, 13), "press any key");
}

TEST(Start, TheNameIsCutToTenCharactersOfTheCodePage) {
  const struct {
    Program p;
    const char* typed;  // a key script
    const char* name;   // userName, decoded
  } cases[] = {
      {Program::Lundar, "\"\"", ""},
      {Program::Gasten, "\"\"", ""},
      {Program::Lundar, "\"Maximilianus I\"", "Maximilian"},
      {Program::Gasten, "\"Александр Второй\"", "Александр "},
      {Program::Lundar, "\"Ольга\"", "Ольга"},
      // LUNDAR's name is the first field of the line; GASTEN keeps the whole line.
      {Program::Lundar, "\"Ann, Bob\"", "Ann"},
      {Program::Gasten, "\"Ann, Bob\"", "Ann, Bob"},
      {Program::Lundar, "\"\\\"Ann, Bob\\\"\"", "Ann, Bob"},
      // Ъ is the last code of KOI8-R.
      {Program::Gasten, "\"ЪЪ\"", "ЪЪ"},
  };
  for (const auto& c : cases) {
    Replay run(c.p, std::string("<Space> <Space> ") + c.typed + " <Enter>", {});
    EXPECT_EQ(machine::Decode(SettingsOf(c.p).codePage, run.probe().userName()), c.name) << c.typed;
    const std::string greeting = "Hallo, " + std::string(c.name) + " !";
    const int row = c.p == Program::Lundar ? 6 : 4;
    const int column = c.p == Program::Lundar ? 15 : 14;
    EXPECT_EQ(run.Text(row, column, Length(c.p, greeting)), greeting) << c.typed;
  }
}

TEST(Start, AMissingFileEndsTheProgramAndTheBanksComeAfterTheTitle) {
  const struct {
    Program p;
    const char* missing;
    std::size_t melodies;  // played before the end
  } cases[] = {
      {Program::Lundar, "lundar.pic", 0}, {Program::Lundar, "lundar.mas", 1},
      {Program::Lundar, "8x8tb.fon", 1},  {Program::Gasten, "gasten.pic", 0},
      {Program::Gasten, "gasten.mas", 1}, {Program::Gasten, "gasten1.mas", 1},
      {Program::Gasten, "8x8.fon", 1},
  };
  for (const auto& c : cases) {
    host::ScriptedHost h(GC_DATA_DIR);
    h.RemoveFile(c.missing);
    Replay run(c.p, "", {}, &h);
    EXPECT_NE(run.result.status, 0) << c.missing;
    EXPECT_EQ(run.result.fatalMessage, "File not found") << c.missing;
    EXPECT_EQ(h.melodies().size(), c.melodies) << c.missing;
  }
}

// A bank file of `bytes` data bytes with one picture of w x h pixels in slot `slot`.
std::vector<std::uint8_t> Bank(std::size_t bytes, int slotWords, int slot, int w, int h) {
  std::vector<std::uint8_t> data(bytes, 0);
  const auto at = 2 * static_cast<std::size_t>(slot * slotWords);
  data[at] = static_cast<std::uint8_t>(2 * w);
  data[at + 1] = static_cast<std::uint8_t>((2 * w) >> 8);
  data[at + 2] = static_cast<std::uint8_t>(h);
  data[at + 3] = static_cast<std::uint8_t>(h >> 8);
  return machine::MakeBinaryImage(0x2000, 0, data);
}

// A script whose one main question shows slot `slot` of bank `bank`.
Script PictureScript(int bank, int slot) {
  DialogueNode question;
  question.kind = NodeKind::MainQuestion;
  question.text = "Yes?";
  question.picture = {bank, slot};
  question.options = {{"Yes.", "", false}, {"No.", "", false}};
  return {question};
}

TEST(Start, AnOversizeBankOrAPictureTooBigForItsSlotEndsAfterTheTitle) {
  const struct {
    Program p;
    const char* file;
    std::vector<std::uint8_t> bank;
    Script script;
    std::string message;  // "" when the program starts
  } cases[] = {
      {Program::Lundar, "lundar.mas", Bank(10483, 580, 0, 0, 0), {}, "lundar.mas"},
      {Program::Lundar, "lundar.mas", Bank(10482, 580, 8, 0, 0), {}, ""},
      {Program::Gasten, "gasten.mas", Bank(12603, 700, 0, 0, 0), {}, "gasten.mas"},
      {Program::Gasten, "gasten1.mas", Bank(9803, 700, 0, 0, 0), {}, "gasten1.mas"},
      // The largest picture a LUNDAR slot holds: 1156 bytes of rows.
      {Program::Lundar, "lundar.mas", Bank(10482, 580, 3, 68, 68), PictureScript(0, 3), ""},
      {Program::Lundar, "lundar.mas", Bank(10482, 580, 3, 68, 69), PictureScript(0, 3),
       "lundar.mas, slot 1740: "},
      {Program::Gasten, "gasten1.mas", Bank(9802, 700, 6, 83, 64), PictureScript(1, 6), ""},
      {Program::Gasten, "gasten1.mas", Bank(9802, 700, 6, 83, 68), PictureScript(1, 6),
       "gasten1.mas, slot 4200: "},
      // A corrupt header: a picture wider than the screen from the picture point.
      {Program::Gasten, "gasten.mas", Bank(12602, 700, 3, 320, 1), PictureScript(0, 3),
       "gasten.mas, slot 2100: "},
      // A slot the script does not show is not looked at.
      {Program::Gasten, "gasten.mas", Bank(12602, 700, 4, 320, 100), PictureScript(0, 3), ""},
  };
  for (const auto& c : cases) {
    host::ScriptedHost h(GC_DATA_DIR);
    h.SetFile(c.file, c.bank);
    Replay run(c.p, "", c.script, &h);
    EXPECT_EQ(h.melodies().size(), 1u) << c.file;
    if (c.message.empty()) {
      EXPECT_TRUE(run.result.scriptEnded) << c.file << " " << run.result.fatalReport;
    } else {
      EXPECT_NE(run.result.status, 0) << c.message;
      EXPECT_EQ(run.result.fatalMessage, "Illegal function call") << c.message;
      EXPECT_NE(run.result.fatalReport.find(c.message), std::string::npos)
          << run.result.fatalReport;
    }
  }
}

}  // namespace
}  // namespace conversation
