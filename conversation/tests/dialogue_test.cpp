// The dialogue screen and its steps in both settings: the screen, the clearing routines, the
// wrapping printer, options, pictures, lamps, the answer readers and the trap switches.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/machine/binary_image.h"
#include "conversation/tests/replay.h"
#include "conversation/texts.h"

namespace conversation {
namespace {

using machine::HostKey;
using machine::NamedKey;
using std::chrono::milliseconds;

constexpr Program kBoth[] = {Program::Lundar, Program::Gasten};

// One program's engine on a bare machine in the 320x200 mode, its steps called one by one.
class Steps {
 public:
  explicit Steps(Program p)
      : host(GC_DATA_DIR), m(host, SettingsOf(p).codePage), c(m, SettingsOf(p), {}), probe{c} {
    m.SetScreenMode(1);
  }
  std::string At(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Bytes(std::string_view utf8) const { return m.Encode(utf8); }
  std::vector<std::uint8_t> Screen() const {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x)
        pixels.push_back(static_cast<std::uint8_t>(m.display().Pixel(x, y)));
    }
    return pixels;
  }

  host::ScriptedHost host;
  machine::Machine m;
  Conversation c;
  ConversationProbe probe;
};

TEST(PrintWrapped, BreaksAndPlacesRowsInBothSettings) {
  const struct {
    const char* text;
    int width, lines;
    std::vector<std::string> rows;  // as drawn, from the first row on
  } cases[] = {
      // One line: one row, textRow one row step lower.
      {"Hello there.", 21, 6, {"Hello there."}},
      // The character right after the first W is a blank: W characters, then after the blank.
      {"abcde fgh", 5, 6, {"abcde", "fgh"}},
      // Two blanks at the break: the second row starts with a blank.
      {"ab cd  ef gh", 5, 6, {"ab cd", " ef", "gh"}},
      // An empty text: one empty row.
      {"", 10, 6, {""}},
      // More than maxLines rows: the rest is not shown.
      {"one two three four five", 5, 2, {"one", "two"}},
      // A word longer than the width: empty rows, one character lost each, until the rest fits.
      {"abcdefgh", 5, 6, {"", "", "", "defgh"}},
  };
  for (const Program p : kBoth) {
    const Settings& s = SettingsOf(p);
    for (const auto& c : cases) {
      Steps steps(p);
      steps.m.DrawLineOrBox(0, 0, 319, 199, 0, machine::BoxKind::FilledBox);
      steps.probe.PrintWrapped(c.text, 3, c.width, c.lines);
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const int row = 3 + static_cast<int>(i) * s.rowStep;
        const std::string& text = c.rows[i];
        EXPECT_EQ(steps.At(row, s.wrapColumn, static_cast<int>(text.size()) + 1), text + " ")
            << c.text << " row " << row;
        EXPECT_EQ(steps.At(row, s.wrapColumn - 1, 1), " ");
      }
      EXPECT_EQ(steps.probe.textRow(), 3 + static_cast<int>(c.rows.size()) * s.rowStep) << c.text;
      // Nothing between the rows of GASTEN's two-row step.
      if (s.rowStep == 2) {
        EXPECT_EQ(steps.At(4, 1, 40), std::string(40, ' ')) << c.text;
      }
    }
  }
}

TEST(PrintWrapped, OptionsPrintFromColumnSevenAndLeaveWidth27) {
  Steps steps(Program::Lundar);
  steps.probe.ShowOption(1, "I would rather stay at home and read a good book.", 15);
  EXPECT_EQ(steps.At(15, 5, 29), "b)I would rather stay at home");
  EXPECT_EQ(steps.At(16, 7, 22), "and read a good book. ");
  EXPECT_EQ(steps.probe.textRow(), 17);
  EXPECT_EQ(steps.probe.wrapWidth(), 27);
  // A remark printed next keeps that width unless it sets its own.
  steps.probe.PrintWrapped(std::string(27, 'x') + " y", 18, steps.probe.wrapWidth(), 6);
  EXPECT_EQ(steps.At(18, 5, 28), std::string(27, 'x') + " ");
  EXPECT_EQ(steps.At(19, 5, 1), "y");
  steps.probe.PrintOptionWrapped("c d", 21, 6);
  EXPECT_EQ(steps.At(21, 7, 3), "c d");
}

TEST(DialogueScreen, LundarsLampsFrameBoxesAndKeyLine) {
  Steps steps(Program::Lundar);
  steps.probe.DrawDialogueScreen();
  const machine::Display& d = steps.m.display();
  EXPECT_EQ(steps.At(2, 17, 1), "a");
  EXPECT_EQ(steps.At(2, 20, 1), "b");
  EXPECT_EQ(steps.At(2, 23, 1), "c");
  EXPECT_EQ(steps.At(25, 5, 31), texts::lundar::kKeyLine);
  EXPECT_EQ(steps.m.scrollCount(), 0);
  const struct {
    int x, y, colour;
  } pixels[] = {
      {119, 6, 3},  {143, 18, 3},  {191, 6, 3},   {60, 12, 3},   {150, 12, 0},
      {23, 100, 3}, {281, 100, 3}, {100, 189, 3}, {28, 25, 1},   {29, 26, 1},
      {30, 27, 0},  {201, 98, 1},  {28, 106, 1},  {275, 186, 1}, {240, 60, 0},
  };
  for (const auto& p : pixels) EXPECT_EQ(d.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(DialogueScreen, GastensLampCoversTheFrameAndItsKeyNamesStandOnPlates) {
  Steps steps(Program::Gasten);
  steps.probe.DrawDialogueScreen();
  const machine::Display& d = steps.m.display();
  // The lamp's outline and divider run through the cells of its first blank and of the blank
  // between the halves.
  EXPECT_EQ(steps.At(2, 17, 3), "YES");
  EXPECT_EQ(steps.At(2, 22, 2), "NO");
  EXPECT_EQ(steps.m.scrollCount(), 0);
  const struct {
    int x, y, colour;
  } pixels[] = {
      {10, 12, 3},   {119, 12, 3}, {123, 12, 0}, {120, 5, 3}, {157, 10, 3},  {192, 17, 3},
      {317, 100, 3}, {14, 21, 2},  {227, 85, 2}, {14, 90, 2}, {313, 174, 2}, {20, 50, 0},
  };
  for (const auto& p : pixels) EXPECT_EQ(d.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  for (const Plate& plate : kGastenSettings.keyPlates) {
    const Rect& r = plate.outline;
    int unpainted = 0;
    for (int y = r.y1 + 1; y < r.y2; ++y) {
      for (int x = r.x1 + 1; x < r.x2; ++x) unpainted += d.Pixel(x, y) == 0;
    }
    EXPECT_EQ(unpainted, 0) << r.x1;
  }
}

TEST(DialogueScreen, EachLampFillsWholeAndItsFlashLeavesTheScreenAsItWas) {
  for (const Program p : kBoth) {
    const Settings& s = SettingsOf(p);
    for (std::size_t lamp = 0; lamp < s.lamps.size(); ++lamp) {
      Steps steps(p);
      steps.probe.DrawDialogueScreen();
      const Plate& plate = s.lamps[lamp];
      // Every seed lies in the background or in a counter, never on a letter or an outline.
      for (const Point& seed : plate.seeds) {
        EXPECT_EQ(steps.m.display().Pixel(seed.x, seed.y), 0) << seed.x << "," << seed.y;
      }
      const std::vector<std::uint8_t> before = steps.Screen();
      steps.probe.FillPlate(plate, 2);
      const Rect& r = plate.outline;
      for (int y = r.y1 + 1; y < r.y2; ++y) {
        for (int x = r.x1 + 1; x < r.x2; ++x) {
          EXPECT_NE(steps.m.display().Pixel(x, y), 0) << "lamp " << lamp << " " << x << "," << y;
        }
      }
      steps.probe.FillPlate(plate, 0);
      steps.probe.FlashLamp(static_cast<int>(lamp));
      EXPECT_EQ(steps.Screen(), before) << "lamp " << lamp;
    }
  }
}

TEST(DialogueScreen, ALampStaysLitItsStepsAndAHandlerInItsPauseDelaysOnlyTheRest) {
  const struct {
    Program p;
    int lamp;
    long long shortest, longest;  // milliseconds of virtual time
  } cases[] = {{Program::Lundar, 0, 480, 520}, {Program::Gasten, 1, 320, 350}};
  for (const auto& c : cases) {
    Steps steps(c.p);
    steps.probe.DrawDialogueScreen();
    auto start = steps.host.Now();
    steps.probe.FlashLamp(c.lamp);
    const auto lit = std::chrono::duration_cast<milliseconds>(steps.host.Now() - start).count();
    EXPECT_GE(lit, c.shortest);
    EXPECT_LE(lit, c.longest);
    // A handler of two seconds run inside the pause: the rest of the pause follows it.
    bool lampLitInHandler = false;
    steps.m.SetKeyTrapHandler(3, [&] {
      lampLitInHandler = steps.m.display().Pixel(SettingsOf(c.p).lamps[0].seeds[0].x,
                                                 SettingsOf(c.p).lamps[0].seeds[0].y) == 2;
      steps.m.Pause(std::chrono::seconds(2));
    });
    steps.m.EnableKeyTrap(3);
    start = steps.host.Now();
    steps.host.PressAt(start + milliseconds(100), NamedKey::F3);
    steps.probe.FlashLamp(0);
    const auto withHandler =
        std::chrono::duration_cast<milliseconds>(steps.host.Now() - start).count();
    EXPECT_TRUE(lampLitInHandler);
    EXPECT_GE(withHandler, 2000 + c.shortest - 5);
    EXPECT_LE(withHandler, 2000 + c.longest + 5);
  }
}

TEST(DialogueScreen, GastensCommentClearingStopsShortOfAFullWidthLine) {
  const Settings& s = SettingsOf(Program::Gasten);
  Steps steps(Program::Gasten);
  steps.probe.DrawDialogueScreen();
  const int width = s.commentBox.lastColumn - s.commentBox.firstColumn + 1;
  steps.probe.PrintWrapped(std::string(static_cast<std::size_t>(width), 'W'), s.commentBox.firstRow,
                           width, 1);
  steps.probe.ClearCommentBox();
  // The last cell, x 296 to 303, keeps what lies right of x 300.
  const std::vector<std::uint8_t> after = steps.Screen();
  const int y0 = (s.commentBox.firstRow - 1) * 8;
  int lit = 0;
  for (int y = y0; y < y0 + 8; ++y) {
    for (int x = 301; x <= 303; ++x) lit += after[static_cast<std::size_t>(y * 320 + x)] != 0;
    for (int x = 296; x <= 300; ++x) EXPECT_EQ(after[static_cast<std::size_t>(y * 320 + x)], 0);
  }
  EXPECT_GT(lit, 0);
}

TEST(DialogueScreen, ClearingKeepsFramesAndEmptiesTheLinesTheScriptsPrint) {
  for (const Program p : kBoth) {
    const Settings& s = SettingsOf(p);
    Steps steps(p);
    steps.probe.DrawDialogueScreen();
    // GASTEN's script keeps its cleared lines under the box's full width (see above).
    const int width =
        s.commentBox.lastColumn - s.commentBox.firstColumn + 1 - (p == Program::Gasten ? 1 : 0);
    steps.probe.PrintWrapped(std::string(static_cast<std::size_t>(width), 'W'),
                             s.commentBox.firstRow, width, 1);
    steps.probe.PrintWrapped("Question", s.questionBox.firstRow, 21, 1);
    const std::vector<std::uint8_t> screen = steps.Screen();
    steps.probe.ClearCommentBox();
    EXPECT_EQ(steps.At(s.commentBox.firstRow, s.commentBox.firstColumn, width),
              std::string(static_cast<std::size_t>(width), ' '));
    EXPECT_EQ(steps.At(s.questionBox.firstRow, s.wrapColumn, 8), "Question");
    steps.probe.ClearTextBoxes();
    EXPECT_EQ(steps.At(s.questionBox.firstRow, s.wrapColumn, 8), "        ");
    // Nothing outside the insides changed: frames, lamps, key line.
    const std::vector<std::uint8_t> after = steps.Screen();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const auto in = [&](const Rect& r) {
          return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
        };
        if (in(s.questionInside) || in(s.commentInside)) continue;
        const std::size_t i = static_cast<std::size_t>(y * 320 + x);
        ASSERT_EQ(after[i], screen[i]) << x << "," << y;
      }
    }
  }
}

// A bank whose slot `slot` holds a picture of w x h pixels, all colour 3.
std::vector<std::uint8_t> SolidBank(std::size_t bytes, int slotWords, int slot, int w, int h) {
  std::vector<std::uint8_t> data(bytes, 0);
  const auto at = 2 * static_cast<std::size_t>(slot * slotWords);
  data[at] = static_cast<std::uint8_t>(2 * w);
  data[at + 2] = static_cast<std::uint8_t>(h);
  const std::size_t rowBytes = (2 * static_cast<std::size_t>(w) + 7) / 8;
  for (std::size_t i = 0; i < rowBytes * static_cast<std::size_t>(h); ++i) data[at + 4 + i] = 0xFF;
  return machine::MakeBinaryImage(0x2000, 0, data);
}

TEST(DialogueScreen, GastenClearsThePictureAreaBeforeAPictureLundarNever) {
  const struct {
    Program p;
    const char* file;
    std::size_t bytes;
    int slotWords;
    lesson::PastePlace at;
    int leftOver;  // the colour at the area's far corner afterwards
  } cases[] = {{Program::Lundar, "lundar.mas", 10482, 580, {206, 32}, 1},
               {Program::Gasten, "gasten.mas", 12602, 700, {232, 22}, 0}};
  for (const auto& c : cases) {
    Steps steps(c.p);
    steps.host.SetFile(c.file, SolidBank(c.bytes, c.slotWords, 2, 8, 4));
    steps.probe.LoadBanks();
    const Rect& area = SettingsOf(c.p).pictureArea;
    steps.m.DrawLineOrBox(area.x1, area.y1, area.x2, area.y2, 1, machine::BoxKind::FilledBox);
    steps.probe.ShowPicture(0, 2, c.at);
    EXPECT_EQ(steps.m.display().Pixel(c.at.x, c.at.y), 3);
    EXPECT_EQ(steps.m.display().Pixel(c.at.x + 7, c.at.y + 3), 3);
    EXPECT_EQ(steps.m.display().Pixel(area.x2, area.y2), c.leftOver);
  }
}

struct ReaderCase {
  Program p;
  const char* reader;         // "AB", "ABC" or "YN"
  std::vector<HostKey> keys;  // typed one by one
  int expected;               // chosen() (1 a, 2 b, 4 c) or answered() (1 yes, 2 no)
};

void RunReader(ConversationProbe& probe, const std::string& reader) {
  if (reader == "AB") probe.ReadChoiceAB();
  if (reader == "ABC") probe.ReadChoiceABC();
  if (reader == "YN") probe.ReadChoiceYN();
}

TEST(Readers, TakeTheirKeySetsInTheProgramsCodePage) {
  const ReaderCase cases[] = {
      {Program::Lundar, "AB", {U'a'}, 1},
      {Program::Lundar, "AB", {U'A'}, 1},
      {Program::Lundar, "AB", {U'А'}, 1},
      {Program::Lundar, "AB", {U'а'}, 1},
      {Program::Lundar, "AB", {U'B'}, 2},
      {Program::Lundar, "AB", {U'б'}, 2},
      {Program::Lundar, "AB", {U'В'}, 2},
      {Program::Lundar, "AB", {U'в'}, 2},
      // "c" and other keys, extended ones too, are no answer to two options.
      {Program::Lundar, "AB", {U'c', U'С', U'x', NamedKey::F3, NamedKey::Enter, U'b'}, 2},
      {Program::Lundar, "ABC", {U'c'}, 4},
      {Program::Lundar, "ABC", {U'C'}, 4},
      {Program::Lundar, "ABC", {U'Ц'}, 4},
      {Program::Lundar, "ABC", {U'ц'}, 4},
      {Program::Lundar, "ABC", {U'С'}, 4},
      {Program::Lundar, "ABC", {U'с'}, 4},
      {Program::Lundar, "ABC", {NamedKey::Down, U'd', U'a'}, 1},
      {Program::Gasten, "YN", {U'Y'}, 1},
      {Program::Gasten, "YN", {U'y'}, 1},
      {Program::Gasten, "YN", {U'e'}, 1},
      {Program::Gasten, "YN", {U'E'}, 1},
      {Program::Gasten, "YN", {U'н'}, 1},
      {Program::Gasten, "YN", {U'Н'}, 1},
      {Program::Gasten, "YN", {U'У'}, 1},
      {Program::Gasten, "YN", {U'у'}, 1},
      {Program::Gasten, "YN", {U'N'}, 2},
      {Program::Gasten, "YN", {U'n'}, 2},
      {Program::Gasten, "YN", {U'Т'}, 2},
      {Program::Gasten, "YN", {U'т'}, 2},
      {Program::Gasten, "YN", {U'a', U'д', NamedKey::F1, U'Д', U'N'}, 2},
  };
  for (const ReaderCase& c : cases) {
    Steps steps(c.p);
    steps.host.Type(c.keys);
    RunReader(steps.probe, c.reader);
    EXPECT_EQ(c.reader == std::string("YN") ? steps.probe.answered() : steps.probe.chosen(),
              c.expected)
        << c.reader << " " << c.keys.size();
    EXPECT_TRUE(steps.host.scriptDone()) << c.reader;
  }
}

TEST(Readers, AnInvalidKeyDropsWhatWasTypedAfterItAndOnlyLundarFlushesAfterAnAnswer) {
  for (const Program p : kBoth) {
    const bool lundar = p == Program::Lundar;
    Steps steps(p);
    // x and an answer arrive together: x sends the reader back to its flush, which loses the
    // answer; the next key answers.
    steps.host.TypeAhead({U'x', lundar ? U'a' : U'y'});
    steps.host.Type({lundar ? U'b' : U'n'});
    RunReader(steps.probe, lundar ? "AB" : "YN");
    EXPECT_EQ(lundar ? steps.probe.chosen() : steps.probe.answered(), 2);
    // Two answers together: the first answers, and the next reader discards the second.
    steps.host.TypeAhead({lundar ? U'a' : U'Y', lundar ? U'b' : U'Y'});
    steps.host.Type({lundar ? U'b' : U'n'});
    RunReader(steps.probe, lundar ? "AB" : "YN");
    EXPECT_EQ(lundar ? steps.probe.chosen() : steps.probe.answered(), 1);
    RunReader(steps.probe, lundar ? "AB" : "YN");
    EXPECT_EQ(lundar ? steps.probe.chosen() : steps.probe.answered(), 2);
    // Right after the answer GASTEN still holds the second key; LUNDAR has flushed it.
    Steps again(p);
    again.host.TypeAhead({lundar ? U'a' : U'Y', lundar ? U'b' : U'Y'});
    RunReader(again.probe, lundar ? "AB" : "YN");
    again.host.Type({U'z'});  // so that the look below finds a key to end on
    EXPECT_EQ(again.m.PollKey().empty(), lundar);
  }
}

TEST(Readers, AHandlerThatReadsAnAnswerKeyLeavesTheReaderWaiting) {
  for (const Program p : kBoth) {
    const bool lundar = p == Program::Lundar;
    Steps steps(p);
    steps.m.SetKeyTrapHandler(3, [&] {
      while (steps.m.PollKey().empty()) {
      }
    });
    steps.m.EnableKeyTrap(3);
    steps.host.Type({NamedKey::F3, lundar ? U'a' : U'y', lundar ? U'b' : U'n'});
    RunReader(steps.probe, lundar ? "AB" : "YN");
    EXPECT_EQ(lundar ? steps.probe.chosen() : steps.probe.answered(), 2);
  }
}

TEST(Readers, FunctionKeysSwitchBothTraps) {
  Steps steps(Program::Lundar);
  steps.probe.EnableFunctionKeys();
  EXPECT_EQ(steps.m.traps().mode(1), machine::KeyTraps::Mode::On);
  EXPECT_EQ(steps.m.traps().mode(2), machine::KeyTraps::Mode::On);
  EXPECT_EQ(steps.m.traps().mode(3), machine::KeyTraps::Mode::Off);
  steps.probe.DisableFunctionKeys();
  EXPECT_EQ(steps.m.traps().mode(1), machine::KeyTraps::Mode::Off);
  EXPECT_EQ(steps.m.traps().mode(2), machine::KeyTraps::Mode::Off);
}

}  // namespace
}  // namespace conversation
