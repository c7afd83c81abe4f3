// HELMIK's start, the task screen, the round's plan, the set-up of each task and its close.
#include "helmik/helmik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "common/lesson/draw.h"
#include "helmik/tests/replay.h"
#include "helmik/texts.h"

namespace helmik {
namespace {

std::string Utf8(const std::string& cp866) {
  return machine::Decode(machine::CodePage::Cp866, cp866);
}

// `count` characters of a code page text from position `from` (counted from 1), as UTF-8.
std::string Slice(const std::string& text, std::size_t from, std::size_t count) {
  return from > text.size() ? "" : Utf8(text.substr(from - 1, count));
}

void ExpectSentenceShown(const Replay& run, const std::string& sentence) {
  for (int line = 0; line < 3; ++line) {
    const std::string shown = Slice(sentence, static_cast<std::size_t>(1 + 24 * line), 24);
    const std::string rest(24 - machine::Encode(machine::CodePage::Cp866, shown).size(), ' ');
    EXPECT_EQ(run.Text(2 + line, 2, 24), shown + rest) << sentence << " line " << line + 1;
  }
}

TEST(Start, TitleAndMelodyThenTheFirstTaskScreen) {
  Replay run;
  EXPECT_TRUE(run.result.scriptEnded);
  ASSERT_EQ(run.host.melodies().size(), 1u);
  EXPECT_EQ(run.host.melodies()[0].melody.text, lesson::kTitleMelody150);
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  EXPECT_EQ(run.Text(25, 2, 31), texts::kKeyLine);
  EXPECT_EQ(run.probe().taskIndex(), 0);
  ExpectSentenceShown(run, run.probe().sentence());
  // Nothing is settled yet: no counts and no prompt.
  EXPECT_EQ(run.Text(3, 27, 6), "      ");
  EXPECT_EQ(run.Text(23, 8, 17), std::string(17, ' '));
}

TEST(Start, TheTitleComesBeforeTheFont) {
  // Without the font the platform's message stands over the title, which was already shown with
  // its melody; without the title nothing is played.
  const struct {
    const char* missing;
    std::size_t melodies;
    bool titleShown;
  } cases[] = {{"8x8tb.fon", 1, true}, {"helmik.pic", 0, false}};
  for (const auto& c : cases) {
    Replay run({}, 7, 15, c.missing);
    EXPECT_NE(run.result.status, 0) << c.missing;
    EXPECT_EQ(run.result.fatalMessage, "File not found") << c.missing;
    EXPECT_EQ(run.host.melodies().size(), c.melodies) << c.missing;
    int lit = 0;
    for (int y = 40; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) lit += run.Pixel(x, y) != 0;
    }
    EXPECT_EQ(lit > 1000, c.titleShown) << c.missing;
  }
}

TEST(TaskScreen, TheFrameWithTheChartPaneDrawnLast) {
  Replay run;
  const struct {
    int x, y, colour;
  } pixels[] = {
      {0, 0, 1},     {205, 0, 1},   {206, 0, 2},   {233, 0, 2},  {261, 0, 2},   {262, 0, 0},
      {0, 81, 1},    {205, 81, 1},  {206, 81, 2},  {261, 81, 2}, {206, 40, 2},  {261, 40, 2},
      {0, 50, 1},    {206, 50, 2},  {100, 50, 1},  {0, 65, 1},   {0, 153, 2},   {261, 153, 2},
      {0, 187, 2},   {261, 187, 2}, {130, 187, 2}, {0, 170, 2},  {261, 170, 2}, {230, 40, 0},
      {100, 120, 0}, {130, 170, 0},
  };
  for (const auto& p : pixels) EXPECT_EQ(run.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  // Where the upper frame and the ChartPane share their edges, the ChartPane's colour shows.
  for (int x = 206; x <= 261; ++x) {
    EXPECT_EQ(run.Pixel(x, 0), 2) << x;
    EXPECT_EQ(run.Pixel(x, 81), 2) << x;
  }
}

TEST(TaskPlan, EverySecondGivesAPermutationOfTheGroupsAndVariantsInRange) {
  std::set<int> variantsSeen;
  for (int second = 0; second < 60; ++second) {
    Replay run({}, second);
    const TaskPlan& plan = run.probe().plan();
    std::array<int, 10> order = plan.groupOrder;
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 10; ++i) ASSERT_EQ(order[i], i) << "second " << second;
    for (const int v : plan.variantOf) {
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 9);
      variantsSeen.insert(v);
    }
  }
  EXPECT_EQ(variantsSeen.size(), 10u);  // both ends are reached
}

TEST(TaskPlan, TheSameSecondsGiveTheSamePlanAtEveryRoundStart) {
  for (const int second : {0, 1, 30, 59}) {
    Replay first({}, second, 15);
    Replay other({}, second, 42);
    EXPECT_EQ(first.probe().plan().groupOrder, other.probe().plan().groupOrder) << second;
    EXPECT_EQ(first.probe().plan().variantOf, other.probe().plan().variantOf) << second;
    // A second round start in the same run reseeds as well, at second 0 too, so the generator
    // having moved on makes no difference.
    const TaskPlan before = first.probe().plan();
    first.probe().ShuffleGroups();
    EXPECT_EQ(first.probe().plan().groupOrder, before.groupOrder) << second;
    EXPECT_EQ(first.probe().plan().variantOf, before.variantOf) << second;
  }
  Replay zero({}, 0);
  Replay one({}, 1);
  EXPECT_NE(zero.probe().plan().groupOrder, one.probe().plan().groupOrder);
}

TEST(TaskPlan, ADrawRoundsHalvesToEvenSoTheEndsComeHalfAsOften) {
  const struct {
    double r;
    int drawn;
  } bounds[] = {
      {0.0, 0},
      {0.5 / 9 - 1e-9, 0},
      {0.5 / 9 + 1e-9, 1},
      {1.5 / 9 - 1e-9, 1},
      {1.5 / 9 + 1e-9, 2},
      {8.5 / 9 - 1e-9, 8},
      {8.5 / 9 + 1e-9, 9},
      {0.999999, 9},
  };
  for (const auto& b : bounds) EXPECT_EQ(lesson::DrawInRange(b.r, 0, 9), b.drawn) << b.r;
  std::array<int, 10> hits{};
  constexpr int kSteps = 90000;
  for (int i = 0; i < kSteps; ++i)
    ++hits[static_cast<std::size_t>(lesson::DrawInRange(static_cast<double>(i) / kSteps, 0, 9))];
  EXPECT_NEAR(hits[0], kSteps / 18, 2);
  EXPECT_NEAR(hits[9], kSteps / 18, 2);
  for (int v = 1; v <= 8; ++v) EXPECT_NEAR(hits[static_cast<std::size_t>(v)], kSteps / 9, 2) << v;
}

TEST(SetUpItem, SentencesInThreeFixedSlicesAndTheSlotsOfTheQuestions) {
  const struct {
    int group, variant;
    std::array<const char*, 3> rows;
    int questions;
  } cases[] = {
      {1, 1, {"HE is working in the lab", "", ""}, 1},
      {0, 2, {"He  was  able  to SPEAK ", "English well when he was", "a first year student."}, 1},
      {2, 4, {"My friend's mother helps", "THEM  to read and speak ", "English."}, 5},
      {9, 2, {"MANY STUDENTS go on hike", "in summer   (hike-турпо-", "ход)."}, 1},
      {0, 9, {"He will have finished   ", "his work BY SEPTEMBER.", ""}, 2},
  };
  Replay run;
  for (const auto& c : cases) {
    run.probe().SetUpItem(c.group, c.variant);
    for (int line = 0; line < 3; ++line) {
      std::string row = c.rows[static_cast<std::size_t>(line)];
      row += std::string(24 - machine::Encode(machine::CodePage::Cp866, row).size(), ' ');
      EXPECT_EQ(run.Text(2 + line, 2, 24), row) << c.group << "," << c.variant;
    }
    const auto& slots = run.probe().acceptedQuestions();
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(slots[static_cast<std::size_t>(j)] == kEmptySlotMark, j >= c.questions)
          << c.group << "," << c.variant << " slot " << j;
    }
    EXPECT_EQ(run.probe().answerBuffer(), std::string(72, ' '));
    EXPECT_EQ(run.probe().editKey(), "");
    EXPECT_EQ(run.probe().cursorPos(), 1);
    EXPECT_EQ(run.probe().cursorX(), 8);
    EXPECT_EQ(run.probe().cursorY(), 55);
  }
  // A long sentence followed by a short one leaves nothing of the long one.
  run.probe().SetUpItem(0, 2);
  run.probe().SetUpItem(1, 1);
  EXPECT_EQ(run.Text(3, 2, 24), std::string(24, ' '));
  EXPECT_EQ(run.Text(4, 2, 24), std::string(24, ' '));
}

TEST(FinishTask, ThePromptAndTheCountsThenTheNextTaskKeepsFrameAndCounts) {
  Replay settled({NamedKey::Enter, NamedKey::Enter});
  EXPECT_EQ(settled.Text(23, 8, 17), texts::kPressSpace);
  EXPECT_EQ(settled.Text(3, 27, 6), " 0 0 1");
  EXPECT_EQ(settled.probe().taskIndex(), 0);

  Replay next(Tasks(1));
  EXPECT_EQ(next.probe().taskIndex(), 1);
  EXPECT_EQ(next.Text(3, 27, 6), " 0 0 1");
  EXPECT_EQ(next.Text(23, 8, 17), std::string(17, ' '));
  ExpectSentenceShown(next, next.probe().sentence());
  for (const auto& [x, y, colour] : std::vector<std::array<int, 3>>{
           {0, 0, 1}, {206, 0, 2}, {261, 81, 2}, {0, 50, 1}, {0, 153, 2}, {261, 187, 2}}) {
    EXPECT_EQ(next.Pixel(x, y), colour) << x << "," << y;
  }
  EXPECT_EQ(next.Text(25, 2, 31), texts::kKeyLine);
}

TEST(FinishTask, TheCountsAreTwoCharactersEachWithNothingBetween) {
  Replay run;
  run.probe().rightFirstCount() = 10;
  run.probe().rightSecondCount() = 0;
  run.probe().presentedCount() = 10;
  run.host.Type({char32_t{' '}});
  run.probe().FinishTask();
  EXPECT_EQ(run.Text(3, 27, 6), "10 010");
}

TEST(Round, TenTasksFromTenGroupsThenNoEleventh) {
  std::set<int> groups;
  for (int tasks = 0; tasks < 10; ++tasks) {
    Replay run(Tasks(tasks));
    ASSERT_EQ(run.probe().taskIndex(), tasks);
    const int g = run.probe().plan().groupOrder[static_cast<std::size_t>(tasks)];
    const int v = run.probe().plan().variantOf[static_cast<std::size_t>(tasks)];
    groups.insert(g);
    const QuestionItem& item =
        run.probe().bank()[static_cast<std::size_t>(g)].items[static_cast<std::size_t>(v)];
    EXPECT_EQ(run.probe().sentence(), item.sentence);
    ExpectSentenceShown(run, item.sentence);
  }
  EXPECT_EQ(groups.size(), 10u);
  // The tenth prompt's key goes to the results and their closing question.
  Replay done(Tasks(10));
  EXPECT_TRUE(done.result.scriptEnded);
  EXPECT_EQ(done.probe().taskIndex(), 9);
  EXPECT_EQ(done.Text(2, 13, 14), texts::kResultsHeading);
  EXPECT_EQ(done.Text(3, 31, 3), " 10");  // its trailing blank lies under the box's edge
}

TEST(Round, AnyKeyEndsThePromptAndKeysTypedBeforeItAreLost) {
  // The prompt names the space bar, but a letter goes on as well.
  Replay run({NamedKey::Enter, NamedKey::Enter, char32_t{'x'}});
  EXPECT_EQ(run.probe().taskIndex(), 1);
  // Keys pressed while the last melody of the task plays never reach the prompt.
  const Replay::Microseconds melodyStart = DuringLastMelody({NamedKey::Enter, NamedKey::Enter});
  host::ScriptedHost h(GC_DATA_DIR);
  machine::Machine m(h, machine::CodePage::Cp866);
  Helmik helmik(m);
  h.SetClock(10, 15, 7);
  h.Type(Replay::With(kPastInstructions, {NamedKey::Enter, NamedKey::Enter}));
  h.PressAt(melodyStart, char32_t{' '});
  h.PressAt(melodyStart, char32_t{' '});
  machine::RunProgram(m, [&] { helmik.StartProgram(); });
  EXPECT_EQ(HelmikProbe{helmik}.taskIndex(), 0);
  EXPECT_TRUE(h.scriptDone());
  EXPECT_EQ(host::ScreenText(m).Text(23, 8, 17), texts::kPressSpace);
}

TEST(Keys, F5EndsTheRoundAndF1AndF3GiveTheTaskBack) {
  Replay stopped({NamedKey::F5, NamedKey::Enter});
  EXPECT_FALSE(stopped.result.scriptEnded);
  EXPECT_EQ(stopped.result.status, 0);

  Replay helped({NamedKey::F1, char32_t{' '}, char32_t{' '}, NamedKey::F3, char32_t{' '},
                 NamedKey::Enter, NamedKey::Enter});
  EXPECT_TRUE(helped.result.scriptEnded);
  EXPECT_EQ(helped.probe().taskIndex(), 0);
  EXPECT_EQ(helped.Text(23, 8, 17), texts::kPressSpace);  // the Enter still ended the task
  for (const int n : {1, 3, 5}) {
    EXPECT_EQ(helped.m.traps().mode(n), machine::KeyTraps::Mode::On) << n;
  }
}

}  // namespace
}  // namespace helmik
