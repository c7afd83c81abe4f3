// The help screens: the instruction page, the examples and the theory pages, their keys, the
// screen and text position they give back, and the content check of the pages and examples.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/machine/code_page.h"
#include "trevan/help_texts.h"
#include "trevan/tests/replay.h"
#include "trevan/texts.h"
#include "trevan/theory.h"

namespace trevan {
namespace {

using Keys = std::vector<HostKey>;

// Keys that move the pointer to the third line.
const Keys kToThePointer = {NamedKey::Down, NamedKey::Down};

Keys Then(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Every screen of the theory pages: page 1, page 2's two halves, pages 3 to 17.
constexpr int kTheoryScreens = 18;

std::vector<std::uint8_t> Memory(const Replay& run) {
  const auto memory = run.m.display().memory();
  return {memory.begin(), memory.end()};
}

TEST(Instructions, OpenEachPassFramedWithTheirRowsAsStored) {
  Replay run({}, 7, Opening::Kept);
  for (const help_texts::InstructionRow& row : help_texts::kInstructionRows) {
    const std::string text = std::string(row.first) + std::string(row.second);
    const int length = static_cast<int>(run.m.Encode(text).size());
    EXPECT_EQ(run.Text(row.row, row.column, length), text) << row.row;
  }
  EXPECT_EQ(run.Text(24, 24, 32), texts::kNextPage);
  // The frame, cut on row 1 by the heading's cells.
  EXPECT_EQ(run.m.display().Pixel(55, 100), 1);
  EXPECT_EQ(run.m.display().Pixel(573, 100), 1);
  EXPECT_EQ(run.m.display().Pixel(8 * 32 + 4, 2), 1);
  EXPECT_EQ(run.Text(1, 34, 10), "ИНСТРУКЦИЯ");
  EXPECT_EQ(run.m.scrollCount(), 0);
  EXPECT_EQ(run.probe().menuDrawn(), 0);
}

// F1, F2 or F3 at the pointer: the screen comes back pixel for pixel and the pointer still
// answers its keys.
TEST(HelpKeys, FromThePointerTheScreenComesBackAndThePointerGoesOn) {
  const Replay before(kToThePointer);
  const struct {
    const char* name;
    Keys keys;
  } cases[] = {
      {"F1", {NamedKey::F1, NamedKey::Enter}},
      {"F2", {NamedKey::F2, NamedKey::Enter}},
      {"F3", Then({NamedKey::F3}, Repeat(NamedKey::Enter, kTheoryScreens))},
  };
  for (const auto& c : cases) {
    const Replay after(Then(kToThePointer, c.keys));
    EXPECT_EQ(Memory(after), Memory(before)) << c.name;
    const Replay goesOn(Then(Then(kToThePointer, c.keys), {NamedKey::Down}));
    EXPECT_EQ(goesOn.PointerRow(), 17) << c.name;
    EXPECT_TRUE(goesOn.result.scriptEnded) << c.name;
  }
}

// Inside a pause, as the praise and the dialogue wait: the help screen and back to the pause,
// which a further key then ends. The examples leave the task header's row 1 and key line.
TEST(HelpKeys, InAPauseTheScreenComesBackAndThePauseGoesOn) {
  const Keys helpKeys[] = {
      {NamedKey::F1, NamedKey::Enter},
      {NamedKey::F2, NamedKey::Enter},
      Then({NamedKey::F3}, Repeat(NamedKey::Enter, kTheoryScreens)),
  };
  for (const Keys& keys : helpKeys) {
    for (const bool thenAKey : {false, true}) {
      host::ScriptedHost h(GC_DATA_DIR);
      machine::Machine m(h, machine::CodePage::Koi8r);
      Trevan trevan(m);
      TrevanProbe probe{trevan};
      std::vector<std::uint8_t> before;
      bool paused = false;
      h.Type(Then(keys, thenAKey ? Keys{char32_t{'x'}} : Keys{}));
      const auto result = machine::RunProgram(m, [&] {
        m.SetScreenMode(2);
        probe.LoadBanks();
        m.SetKeyTrapHandler(1, [&] { probe.ShowInstructions(); });
        m.SetKeyTrapHandler(2, [&] { probe.ShowExamples(); });
        m.SetKeyTrapHandler(3, [&] { probe.ShowTheory(); });
        for (const int n : {1, 2, 3}) m.EnableKeyTrap(n);
        probe.menuDrawnRef() = 1;
        probe.choiceRef() = 2;
        probe.DrawTaskHeader();
        probe.DrawFunctionMenu();
        probe.PrintTextBlock("Dialogue line", 64, 48);
        m.MoveTextCursor(24, 27);
        m.DrawText(m.Encode(texts::kPressEnter));
        // The examples give back the area below the frame and draw the task header anew, its
        // key line over the prompt.
        std::vector<std::uint8_t> scene(4 + 80 * 200);
        m.CaptureScreenRegion(0, 0, 639, 199, scene);
        if (keys[0] == HostKey(NamedKey::F2)) probe.DrawTaskHeader();
        const auto memory = m.display().memory();
        before.assign(memory.begin(), memory.end());
        m.PasteScreenRegion(0, 0, scene, machine::PasteAction::Store);
        probe.WaitAnyKey();
        paused = true;
      });
      EXPECT_EQ(result.scriptEnded, !thenAKey);
      EXPECT_EQ(paused, thenAKey);
      if (!thenAKey) {
        const auto memory = m.display().memory();
        EXPECT_EQ(std::vector<std::uint8_t>(memory.begin(), memory.end()), before);
      }
    }
  }
}

TEST(HelpKeys, OnTheHelpScreensTheFunctionKeysOnlyEndAPage) {
  const Replay pointer(kToThePointer);
  // On the instruction page and the examples every function key just ends them.
  for (const NamedKey key : {NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F10}) {
    const Replay examples(Then(kToThePointer, {NamedKey::F2, key}));
    EXPECT_EQ(Memory(examples), Memory(pointer));
    if (key != NamedKey::F10) {
      const Replay page(Then(kToThePointer, {NamedKey::F1, key}));
      EXPECT_EQ(Memory(page), Memory(pointer));
    }
  }
  // On the theory pages each turns one page: after three, page 3 stands.
  for (const NamedKey key : {NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F10}) {
    const Replay theory(Then(kToThePointer, {NamedKey::F3, key, key, key}));
    EXPECT_EQ(theory.Text(6, 19, 7), "Сначала");
    EXPECT_TRUE(theory.result.scriptEnded);
  }
}

TEST(HelpKeys, F10OnTheInstructionPageEndsThePassAndYesStartsAWorkingOne) {
  const Replay results(Then(kToThePointer, {NamedKey::F1, NamedKey::F10}));
  EXPECT_EQ(results.Text(6, 29, 16), texts::kResultsHeading);
  const Replay again(Then(kToThePointer, {NamedKey::F1, NamedKey::F10, char32_t{U'д'}}));
  EXPECT_EQ(again.Text(1, 34, 10), "ИНСТРУКЦИЯ");
  Replay working(Then(kToThePointer, {NamedKey::F1, NamedKey::F10, char32_t{U'д'}, NamedKey::Enter,
                                      NamedKey::Down}));
  EXPECT_EQ(working.PointerRow(), 11);
  EXPECT_EQ(working.probe().taskNumber(), 1);
}

TEST(HelpKeys, TheOpeningPageOfAPassEndsOnF5OnlyBeforeTheKeysAreArmed) {
  const Replay first({NamedKey::F5}, 7, Opening::Kept);
  EXPECT_EQ(first.PointerRow(), 9);
  const Keys secondPass = {NamedKey::F10, char32_t{U'д'}};
  const Replay swallowed(Then(secondPass, {NamedKey::F5}));
  EXPECT_EQ(swallowed.Text(1, 34, 10), "ИНСТРУКЦИЯ");
  EXPECT_EQ(swallowed.PointerRow(), 0);
  const Replay ended(Then(secondPass, {NamedKey::F5, NamedKey::F1}));
  EXPECT_EQ(ended.PointerRow(), 9);
}

TEST(Theory, PageTwoComesInTwoHalvesOnOneScreen) {
  const Replay firstHalf(Then(kToThePointer, {NamedKey::F3, NamedKey::Enter}));
  EXPECT_EQ(firstHalf.Text(1, 12, 24), " Вспомогательные глаголы");
  EXPECT_EQ(firstHalf.Text(1, 41, 23), std::string(23, ' '));
  EXPECT_EQ(firstHalf.Text(24, 24, 32), texts::kNextPage);
  const Replay secondHalf(Then(kToThePointer, {NamedKey::F3, NamedKey::Enter, NamedKey::Enter}));
  EXPECT_EQ(secondHalf.Text(1, 12, 24), " Вспомогательные глаголы");
  EXPECT_EQ(secondHalf.Text(1, 41, 23), "      Модальные глаголы");
  EXPECT_EQ(secondHalf.Text(24, 24, 32), texts::kNextPage);
  const Replay page3(Then(kToThePointer, Then({NamedKey::F3}, Repeat(NamedKey::Enter, 3))));
  EXPECT_EQ(page3.Text(1, 12, 24), std::string(24, ' '));
  EXPECT_EQ(page3.Text(6, 19, 7), "Сначала");
}

TEST(Theory, TheLastPageEndsWithTheClosingLineAboveThePrompt) {
  const Replay last(Then(kToThePointer, Then({NamedKey::F3}, Repeat(NamedKey::Enter, 17))));
  EXPECT_EQ(last.Text(22, 28, 24), help_texts::kTheoryEnd);
  EXPECT_EQ(last.Text(24, 24, 32), texts::kNextPage);
  EXPECT_EQ(last.m.scrollCount(), 0);
}

// The direct calls: traps come only at waits, so these cannot be reached by keys.
class HelpRoutines : public ::testing::Test {
 protected:
  HelpRoutines() : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), trevan(m) {}
  machine::RunResult Run(const Keys& keys, const std::function<void()>& body) {
    host.Type(keys);
    return machine::RunProgram(m, [&] {
      m.SetScreenMode(2);
      probe.LoadBanks();
      body();
    });
  }
  std::string At(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::vector<std::uint8_t> Screen() const {
    const auto memory = m.display().memory();
    return {memory.begin(), memory.end()};
  }
  host::ScriptedHost host;
  machine::Machine m;
  Trevan trevan;
  TrevanProbe probe{trevan};
};

TEST_F(HelpRoutines, ExamplesWithNoLineChosenShowTheRequestLineAlone) {
  std::vector<std::uint8_t> before;
  const auto body = [&] {
    probe.DrawTaskHeader();
    m.MoveTextCursor(10, 10);
    m.DrawText("below the frame");
    before = Screen();
    probe.choiceRef() = 0;
    probe.ShowExamples();
  };
  EXPECT_TRUE(Run({}, body).scriptEnded);  // the script runs out in the pause
  const std::string request =
      std::string(texts::kYourRequest) + std::string(texts::kChoiceNames[0]);
  EXPECT_EQ(At(1, 10, static_cast<int>(m.Encode(request).size())), request);
  for (int row = 6; row <= 23; ++row) EXPECT_EQ(At(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(At(24, 27, 35), texts::kPressEnter);
  EXPECT_FALSE(Run({char32_t{'x'}}, body).scriptEnded);
  EXPECT_EQ(Screen(), before);
}

TEST_F(HelpRoutines, TheoryBeforeTheMenuPutsTheScreenBack) {
  std::vector<std::uint8_t> before;
  const auto result = Run(Repeat(NamedKey::Enter, kTheoryScreens), [&] {
    probe.menuDrawnRef() = 0;
    m.MoveTextCursor(5, 5);
    m.DrawText("the instruction page's place");
    before = Screen();
    probe.ShowTheory();
  });
  EXPECT_FALSE(result.scriptEnded);
  EXPECT_EQ(Screen(), before);
}

TEST_F(HelpRoutines, TheoryGivesTheTextPositionBackExactly) {
  Run(Repeat(NamedKey::Enter, 3 * kTheoryScreens), [&] {
    probe.SetTextState(64, 104, "Next\\line");
    for (int i = 0; i < 3; ++i) probe.ShowTheory();
  });
  EXPECT_EQ(probe.textX(), 64);
  EXPECT_EQ(probe.textY(), 104);
  EXPECT_EQ(probe.textBlock(), "Next\\line");
}

TEST(Examples, EachFunctionShowsItsRowsAtItsColumn) {
  for (int line = 1; line <= 6; ++line) {
    Replay run(Then(Repeat(NamedKey::Down, line - 1), {NamedKey::F2}));
    const help_texts::Example& example = help_texts::kExamples[line - 1];
    const std::string request =
        std::string(texts::kYourRequest) + std::string(texts::kChoiceNames[line - 1]);
    EXPECT_EQ(run.Text(1, 10, static_cast<int>(run.m.Encode(request).size())), request);
    for (int i = 0; i < example.rowCount; ++i) {
      const auto& row = example.rows[i];
      const int length = static_cast<int>(run.m.Encode(row.text).size());
      EXPECT_EQ(run.Text(row.row, example.column, length), row.text) << line;
    }
    EXPECT_EQ(run.Text(24, 27, 35), texts::kPressEnter);
    EXPECT_EQ(run.probe().choice(), line);
  }
}

TEST(TheoryText, MalformedStepsNameTheirLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"text x=0 y=0\n\"a\"\n", 1},
      {"page 1\ntext x=0 up=4\n\"a\"\n", 2},
      {"page 1\ntext x=0 y=0 up=8\n\"a\"\n", 2},
      {"page 1\ntext x=0\npage 2\n", 2},
      {"page 1\n\"a\"\n", 2},
      {"page 2\n", 1},
      {"page 1\nline 0,0 640,0\n", 2},
      {"page 1\nbox 0,0 5\n", 2},
      {"page 1\npicture 3 0 0,0\n", 2},
      {"page 1\npicture 1 0 0,0\npicture 2 0 0,0\n", 3},
      {"page 1\nhalf\nhalf\n", 3},
      {"page 1\ntext\n\"a\\b\"\n", 3},
      {"page 1\ntext\n\"a\" b\n", 3},
      {"page 1\nwait\n", 2},
  };
  for (const auto& c : cases) {
    try {
      TheoryPagesFromText(c.text, machine::CodePage::Koi8r);
      ADD_FAILURE() << c.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line) + ":"),
                std::string::npos)
          << c.text << e.what();
    }
  }
}

}  // namespace
}  // namespace trevan
