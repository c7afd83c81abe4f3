// A pass: the order of the groups, the sentence of each task, the results and once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "trevan/tests/replay.h"
#include "trevan/texts.h"

namespace trevan {
namespace {

TEST(Round, EverySecondGivesAPassThatAsksEachGroupOnceAndEachFunctionTwice) {
  for (int second = 0; second < 60; ++second) {
    Replay run(RightChoices(11, second), second);
    ASSERT_EQ(run.probe().taskNumber(), 12);
    std::vector<int> order(run.probe().groupOrder().begin() + 1,
                           run.probe().groupOrder().begin() + 13);
    std::map<int, int> functions;
    for (const int g : order) ++functions[run.probe().groupFunction()[g + 1]];
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 12; ++i) ASSERT_EQ(order[i], i) << "second " << second;
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(functions[f], 2) << "second " << second;
  }
}

// Where a run at clock second `second` stands after `enters` tasks chosen right at once.
struct Task {
  int second, enters, group, variant, flag;
  std::vector<HostKey> keys;  // that bring the run there
};

// Every task of every second's pass.
const std::vector<Task>& AllTasks() {
  static const std::vector<Task> tasks = [] {
    std::vector<Task> all;
    for (int second = 0; second < 60; ++second) {
      std::vector<HostKey> keys;
      for (int enters = 0; enters < 12; ++enters) {
        Replay run(keys, second);
        all.push_back({second, enters, run.probe().group(), run.probe().variant(),
                       run.probe().simpleFlag(), keys});
        Append(keys, Downs(1, run.probe().expectedFunction()));
        Append(keys, {NamedKey::Enter, char32_t{' '}});
      }
    }
    return all;
  }();
  return tasks;
}

TEST(Round, TheFirstAndTheLastSentenceOfAGroupAreReached) {
  std::set<std::pair<int, int>> shown;  // group and variant
  for (const Task& task : AllTasks()) shown.insert({task.group, task.variant});
  Replay header;
  for (int g = 1; g <= 12; ++g) {
    const int size = header.probe().groupSize()[g];
    for (const auto& [group, variant] : shown) {
      if (group == g) {
        EXPECT_GE(variant, 1);
        EXPECT_LE(variant, size);
      }
    }
  }
  // Found by the search: a task showing sentence 1 of its group and one showing the last.
  const auto first = std::find_if(AllTasks().begin(), AllTasks().end(),
                                  [](const Task& t) { return t.variant == 1; });
  ASSERT_NE(first, AllTasks().end());
  const auto last = std::find_if(AllTasks().begin(), AllTasks().end(), [&](const Task& t) {
    return t.variant == header.probe().groupSize()[t.group];
  });
  ASSERT_NE(last, AllTasks().end());
  for (const auto& found : {*first, *last}) {
    Replay run(found.keys, found.second);
    EXPECT_EQ(run.probe().variant(), found.variant);
    const std::string& text = run.probe().sentenceText();
    const std::string line = text.substr(0, text.find('\\'));
    EXPECT_EQ(run.Text(3, 10, static_cast<int>(line.size())), line);
    if (text.find('\\') != std::string::npos) {
      const std::string second = text.substr(text.find('\\') + 1);
      EXPECT_EQ(run.Text(4, 10, static_cast<int>(second.size())), second);
    }
  }
}

TEST(Round, AGroupWithoutTheFieldHasSimpleFlagZeroAfterAFlaggedSentence) {
  const auto& tasks = AllTasks();
  const auto hasField = [](int g) { return g == 5 || g == 6 || g >= 9; };
  int found = 0;
  for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
    const Task& now = tasks[i];
    const Task& next = tasks[i + 1];
    if (next.enters != now.enters + 1 || now.flag != 1 || hasField(next.group)) continue;
    ++found;
    EXPECT_EQ(next.flag, 0) << "second " << next.second << " task " << next.enters + 1;
  }
  EXPECT_GT(found, 0);
  for (const Task& task : tasks) {
    if (!hasField(task.group)) {
      EXPECT_EQ(task.flag, 0);
    }
  }
}

TEST(Round, TheMenuIsDrawnAtThePassesFirstTaskOnly) {
  Replay run;
  ASSERT_EQ(run.probe().menuDrawn(), 1);
  // A mark inside the menu box stays through the next tasks: the menu is not drawn again.
  run.m.DrawLineOrBox(500, 100, 505, 105, 1, machine::BoxKind::FilledBox);
  std::vector<HostKey> right = Downs(1, run.probe().expectedFunction());
  Append(right, {NamedKey::Enter, char32_t{' '}});
  run.host.Type(right);
  machine::RunProgram(run.m, [&] { run.probe().RunFromPointer(); });
  EXPECT_EQ(run.probe().taskNumber(), 2);
  EXPECT_EQ(run.m.display().Pixel(502, 102), 1);
  // After a new pass it is drawn anew, on a cleared screen.
  run.host.Type({NamedKey::F10, char32_t{U'д'}, NamedKey::Enter});  // Enter ends its opening page
  machine::RunProgram(run.m, [&] { run.probe().RunFromPointer(); });
  EXPECT_EQ(run.probe().taskNumber(), 1);
  EXPECT_EQ(run.m.display().Pixel(502, 102), 0);
  EXPECT_EQ(run.PointerRow(), 9);
  EXPECT_EQ(run.Text(8, 26, 26), texts::kMenuHeading1);
}

TEST(Results, AfterTheTwelfthTaskComeTheResultsAndNoThirteenthSentence) {
  Replay run(RightChoices(12));
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.probe().taskNumber(), 13);
  EXPECT_EQ(run.Text(6, 29, 16), texts::kResultsHeading);
  EXPECT_EQ(run.Text(20, 22, 35), texts::kOnceMore);
}

TEST(Results, TheCountsStandFromColumn49AfterTheirLabels) {
  Replay run({NamedKey::F10});
  EXPECT_TRUE(run.result.scriptEnded);
  const struct {
    int row;
    std::string_view label;
  } lines[] = {{9, texts::kTasksDone}, {11, texts::kRightFirst}, {14, texts::kFailedAttempts}};
  for (const auto& line : lines) {
    EXPECT_EQ(run.Text(line.row, 28, 20), line.label);
    EXPECT_EQ(run.Text(line.row, 48, 3), " 0 ") << line.row;
  }
  for (const int n : {1, 2, 3, 10}) {
    EXPECT_EQ(run.m.traps().mode(n), machine::KeyTraps::Mode::Off) << n;
  }
  // Larger counts: their first digit stands in column 49 too.
  run.probe().tasksDone() = 12;
  run.probe().rightFirstCount() = 7;
  run.probe().failedAttempts() = 105;
  machine::RunProgram(run.m, [&] { run.probe().RunFromResults(); });
  EXPECT_EQ(run.Text(9, 48, 4), " 12 ");
  EXPECT_EQ(run.Text(11, 48, 3), " 7 ");
  EXPECT_EQ(run.Text(14, 48, 5), " 105 ");
}

TEST(Results, YesKeysStartANewPassAndEveryOtherKeyEndsTheProgram) {
  const struct {
    HostKey key;
    bool again;
  } cases[] = {
      {U'д', true},          {U'Д', true},
      {U'в', true},          {U'В', true},
      {U'd', true},          {U'D', true},
      {U'l', true},          {U'L', true},
      {U'B', false},         {U'b', false},
      {U'y', false},         {U'Y', false},
      {U'н', false},         {NamedKey::Enter, false},
      {U' ', false},         {NamedKey::Down, false},
      {NamedKey::F1, false}, {NamedKey::F2, false},
      {NamedKey::F3, false}, {NamedKey::F10, false},
  };
  for (const auto& c : cases) {
    // After a yes, Enter ends the new pass's opening page.
    Replay run({NamedKey::Down, NamedKey::F10, c.key, NamedKey::Enter});
    if (c.again) {
      EXPECT_TRUE(run.result.scriptEnded);
      EXPECT_EQ(run.probe().taskNumber(), 1);
      EXPECT_EQ(run.PointerRow(), 9);
      EXPECT_EQ(run.m.traps().mode(10), machine::KeyTraps::Mode::On);
    } else {
      EXPECT_FALSE(run.result.scriptEnded);
      EXPECT_EQ(run.result.status, 0);
      EXPECT_TRUE(run.result.fatalMessage.empty());
    }
  }
}

TEST(Results, TheArmedKeysWithoutHandlerAreSwallowedAtTheQuestion) {
  Replay waiting({NamedKey::F10, NamedKey::F5, NamedKey::F9});
  EXPECT_TRUE(waiting.result.scriptEnded);  // still asking
  EXPECT_EQ(waiting.probe().taskNumber(), 1);
  EXPECT_EQ(waiting.Text(20, 22, 35), texts::kOnceMore);
  Replay run({NamedKey::F10, NamedKey::F5, char32_t{U'д'}, NamedKey::Enter});
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.PointerRow(), 9);
}

TEST(Results, AKeyTypedWhileTheCountsAreDrawnIsDiscarded) {
  Replay run;
  run.host.TypeAhead({char32_t{U'н'}});
  run.m.PollEvents();  // in the buffer before the results are drawn
  run.host.Type({char32_t{U'д'}, NamedKey::Enter});
  const auto result = machine::RunProgram(run.m, [&] { run.probe().RunFromResults(); });
  EXPECT_TRUE(result.scriptEnded);  // 'д' answered: a new pass waits at its first task
  EXPECT_EQ(run.probe().taskNumber(), 1);
}

long HeapGrowth(int restarts) {
  std::vector<HostKey> keys;
  for (int i = 0; i < restarts; ++i) Append(keys, {NamedKey::F10, char32_t{U'д'}});
  return HeapGrowthOfRun(keys);
}

TEST(Results, AThousandRestartsByF10GrowNoMemory) {
  const long few = HeapGrowth(20);
  const long many = HeapGrowth(1000);
  EXPECT_LE(many, few + 1024);
}

}  // namespace
}  // namespace trevan
