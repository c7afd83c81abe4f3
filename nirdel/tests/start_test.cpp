// NIRDEL's start, the introduction of a pass and the aphorism screen it leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "nirdel/tests/replay.h"
#include "nirdel/texts.h"

namespace nirdel {
namespace {

TEST(Start, TitleAndMelodyThenTheIntroductionInTheFourColourMode) {
  Replay run;
  EXPECT_TRUE(run.result.scriptEnded);
  ASSERT_EQ(run.host.melodies().size(), 1u);
  EXPECT_EQ(run.host.melodies()[0].melody.text, lesson::kTitleMelody155);
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  // The first line keeps its trailing blank; the last fills its row of 40 columns.
  EXPECT_EQ(run.Text(9, 4, 34), std::string(texts::kIntroduction1) + " ");
  EXPECT_EQ(run.Text(11, 4, 33), texts::kIntroduction2);
  EXPECT_EQ(run.Text(16, 1, 40), texts::kPressSpace);
  EXPECT_EQ(run.m.scrollCount(), 0);
  // Bound, not armed: on the first pass the function keys stay off through the introduction.
  for (const int n : {1, 2}) EXPECT_EQ(run.m.traps().mode(n), machine::KeyTraps::Mode::Off) << n;
}

TEST(Start, AMissingFileEndsTheProgramWithThePlatformsMessage) {
  for (const char* file : {"8x8tb.fon", "nirdel.pic"}) {
    host::ScriptedHost h(GC_DATA_DIR);
    machine::Machine mm(h, machine::CodePage::Cp866);
    h.RemoveFile(file);
    const auto result = machine::RunProgram(mm, [&] { kLesson.run(mm); });
    EXPECT_NE(result.status, 0) << file;
    EXPECT_EQ(result.fatalMessage, "File not found") << file;
    EXPECT_NE(result.fatalReport.find(file), std::string::npos) << result.fatalReport;
    EXPECT_TRUE(h.melodies().empty()) << file;
  }
}

TEST(Start, AnyKeyEndsTheIntroductionAndTheAphorismScreenIsDrawn) {
  for (const HostKey key :
       {HostKey{U' '}, HostKey{U'x'}, HostKey{NamedKey::Enter}, HostKey{NamedKey::Left},
        HostKey{NamedKey::F1}, HostKey{NamedKey::F2}}) {
    Replay run({key});
    EXPECT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(run.probe().itemNumber(), 1);
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::TwoColour);
    // Item 1 waits for its choice with both function keys armed now.
    EXPECT_EQ(run.Text(2, 11, 30), "It is never too late to learn.");
    for (const int n : {1, 2}) EXPECT_EQ(run.m.traps().mode(n), machine::KeyTraps::Mode::On);
  }
}

TEST(Start, TheAphorismScreenHasItsBoxesPointerQuestionAndKeyLine) {
  Replay run({U' '});
  const auto on = [&](int x, int y) { return run.Pixel(x, y) == 1; };
  // Each candidate box with its doubled sides, inside its frame.
  for (const int dx : {0, 280}) {
    for (const int x : {64, 69, 70, 280, 281, 286}) EXPECT_TRUE(on(x + dx, 75)) << x + dx;
    for (const int x : {65, 68, 282, 285}) EXPECT_FALSE(on(x + dx, 75)) << x + dx;
    EXPECT_TRUE(on(150 + dx, 47));
    EXPECT_TRUE(on(150 + dx, 50));
    EXPECT_TRUE(on(150 + dx, 100));
    EXPECT_TRUE(on(150 + dx, 103));
  }
  // The verdict box, and the pointer filled in the middle.
  EXPECT_TRUE(on(59, 160));
  EXPECT_TRUE(on(566, 160));
  EXPECT_TRUE(on(300, 146));
  EXPECT_TRUE(on(300, 187));
  EXPECT_TRUE(on(315, 114));
  EXPECT_TRUE(on(315, 120));
  EXPECT_TRUE(on(306, 124));
  EXPECT_FALSE(on(306, 118));
  EXPECT_EQ(run.Text(25, 26, 27), texts::kKeyLine);
  // The question, and the instruction with the two arrows drawn into its blanks.
  EXPECT_EQ(run.Text(21, 18, 46), texts::kQuestion);
  EXPECT_EQ(run.Text(22, 13, 32), "Выберите ответ с помощью стрелок");
  EXPECT_EQ(run.Text(22, 53, 14), "и нажмите ВВОД");
  for (const int x : {360, 368, 375, 394, 401, 408}) EXPECT_TRUE(on(x, 172)) << x;
  EXPECT_TRUE(on(369, 169));
  EXPECT_TRUE(on(369, 175));
  EXPECT_TRUE(on(401, 169));
  EXPECT_TRUE(on(401, 175));
  EXPECT_EQ(run.m.scrollCount(), 0);
}

TEST(Start, EveryPassDrawsTheWholeScreenAgainAtItsFirstItem) {
  Replay first({U' '});
  EXPECT_EQ(first.probe().frameDrawn(), 0);  // set only when item 1's translation is shown
  Replay translated({U' ', NamedKey::Left, NamedKey::Enter});
  EXPECT_EQ(translated.probe().frameDrawn(), 1);
  // After the eighteenth item, a yes: the second pass has its introduction, then a fresh screen.
  std::vector<HostKey> keys = Answers(18);
  keys.push_back(U'д');
  Replay again(keys);
  EXPECT_EQ(again.m.display().mode(), machine::ScreenMode::FourColour);
  EXPECT_EQ(again.Text(16, 1, 40), texts::kPressSpace);
  keys.push_back(U' ');
  Replay second(keys);
  EXPECT_EQ(second.probe().itemNumber(), 1);
  EXPECT_EQ(second.probe().frameDrawn(), 0);
  Replay fresh({U' '});
  EXPECT_TRUE(std::ranges::equal(second.m.display().memory(), fresh.m.display().memory()));
}

}  // namespace
}  // namespace nirdel
