// Exercise 1 from the menu to the statistics screen, replayed on the scripted host: with the
// clock standing still every run of the same keys takes the same course, so a test can look at
// where a run stopped and then run again with more keys.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <set>
#include <vector>

#include "boskel/tests/replay.h"
#include "boskel/texts.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace boskel {
namespace {

// Keys that move the pointer from the top option to display position `position` and choose it.
void Choose(std::vector<HostKey>& keys, int position) {
  Add(keys, NamedKey::Down, position);
  Add(keys, NamedKey::Enter);
}

TEST(Exercise1, TenItemsAnsweredRightThenStatisticsThenTheMenu) {
  std::vector<HostKey> keys = {NamedKey::Enter};
  std::set<int> groups;
  for (int item = 1; item <= 10; ++item) {
    Replay run(keys);
    ASSERT_TRUE(run.result.scriptEnded);
    auto probe = run.probe();
    ASSERT_EQ(probe.itemsTaken(), item);
    groups.insert(probe.groupOrder()[item - 1]);
    // The option on the top row is the record's option numbered `variant`.
    EXPECT_EQ(probe.optionOrder()[0], probe.variant() - 1);
    EXPECT_EQ(run.Text(9, 29, 40).substr(0, probe.option()[probe.variant()].size()),
              run.Decode(probe.option()[probe.variant()]));
    EXPECT_EQ(run.Text(9, 26, 2), "->");
    Choose(keys, probe.rightPosition());
    keys.push_back(char32_t{' '});  // ends the press-key pause
  }
  EXPECT_EQ(groups.size(), 10u);
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(), (std::array<int, 3>{10, 10, 0}));
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  1 ");
  EXPECT_EQ(statistics.Text(16, 34, 5), "   10");
  EXPECT_EQ(statistics.Text(17, 34, 5), "   10");
  EXPECT_EQ(statistics.Text(18, 34, 5), "    0");
  keys.push_back(char32_t{' '});
  Replay menu(keys);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
}

TEST(Exercise1, TwoWrongChoicesCountTwiceAndShowTheRightAnswer) {
  std::vector<HostKey> keys = {NamedKey::Enter};
  Replay first(keys);
  auto probe = first.probe();
  const int wrong = [&] {
    for (int p = 0; p < 4; ++p) {
      if (p != probe.rightPosition() && !(probe.secondAlsoRight() && p == probe.secondPosition())) {
        return p;
      }
    }
    return -1;
  }();
  Choose(keys, wrong);
  Replay retry(keys);
  EXPECT_EQ(retry.counts(), (std::array<int, 3>{1, 0, 1}));
  EXPECT_EQ(retry.Text(17, 25, 28), "Ответьте,пожалуйста,еще раз!");
  EXPECT_EQ(retry.probe().pointedPosition(), wrong);  // the pointer keeps its place
  Add(keys, NamedKey::Enter);                         // the same wrong option again
  Replay settled(keys);
  EXPECT_EQ(settled.counts(), (std::array<int, 3>{1, 0, 2}));
  const std::string answer = "Правильный ответ: " + settled.Decode(settled.probe().option()[1]);
  EXPECT_EQ(settled.Text(19, 10, static_cast<int>(answer.size())).substr(0, answer.size()), answer);
  EXPECT_EQ(settled.Text(23, 19, 10), "Для продол");
}

// Finds the clock second at which the first item is a record with both options right.
int SecondWithBothRight() {
  for (int s = 0; s < 60; ++s) {
    Replay run({NamedKey::Enter}, s);
    if (run.probe().secondAlsoRight() == 1) return s;
  }
  return -1;
}

TEST(Exercise1, OptionTwoIsRightWhenTheRecordSaysSo) {
  const int s = SecondWithBothRight();
  ASSERT_GE(s, 0);
  std::vector<HostKey> keys = {NamedKey::Enter};
  Replay first(keys, s);
  Choose(keys, first.probe().secondPosition());
  Replay judged(keys, s);
  EXPECT_EQ(judged.counts(), (std::array<int, 3>{1, 1, 0}));
  // After a second failure both right options are named, on rows 19 and 20.
  std::vector<HostKey> wrongTwice = {NamedKey::Enter};
  int wrong = 0;
  while (wrong == first.probe().rightPosition() || wrong == first.probe().secondPosition()) ++wrong;
  Choose(wrongTwice, wrong);
  Add(wrongTwice, NamedKey::Enter);
  Replay settled(wrongTwice, s);
  EXPECT_NE(settled.Row(19).find("  или"), std::string::npos);
  EXPECT_EQ(settled.Text(20, 10, 40).substr(0, settled.probe().option()[2].size()),
            settled.Decode(settled.probe().option()[2]));
}

TEST(Exercise1, ThePointerStopsAtTheEndsWithoutWrapping) {
  std::vector<HostKey> keys = {NamedKey::Enter, NamedKey::Up};
  Replay top(keys);
  EXPECT_EQ(top.probe().pointedPosition(), 0);
  Add(keys, NamedKey::Down, 5);
  Replay bottom(keys);
  EXPECT_EQ(bottom.probe().pointedPosition(), 3);
  EXPECT_EQ(bottom.Text(15, 26, 2), "->");
  EXPECT_EQ(bottom.Text(9, 26, 2), "  ");
}

TEST(Exercise1, F3MidItemShowsTheCountsAndRestoresTheItemScreen) {
  std::vector<HostKey> keys = {NamedKey::Enter, NamedKey::Down};
  Replay before(keys);
  const std::vector<std::uint8_t> screen(before.m.display().memory().begin(),
                                         before.m.display().memory().end());
  Add(keys, NamedKey::F3);
  Replay shown(keys);
  EXPECT_EQ(shown.Text(6, 33, 11), "Задание  1 ");
  // No verdict yet in this exercise: nothing presented, nothing counted.
  EXPECT_EQ(shown.Text(7, 28, 28), "Пред'явлено предложений:  0 ");
  keys.push_back(char32_t{' '});
  Replay after(keys);
  EXPECT_TRUE(std::equal(screen.begin(), screen.end(), after.m.display().memory().begin()));
  EXPECT_EQ(after.probe().pointedPosition(), 1);
  // The interrupted wait goes on: Enter now judges the option under the pointer.
  Add(keys, NamedKey::Enter);
  Replay judged(keys);
  EXPECT_EQ(judged.counts()[0], 1);
  EXPECT_EQ(judged.counts()[1] + judged.counts()[2], 1);
}

TEST(Exercise1, F4MidItemReturnsToTheMenuAndKeepsTheCountsUntilARestart) {
  std::vector<HostKey> keys = {NamedKey::Enter};
  Replay first(keys);
  Choose(keys, first.probe().rightPosition());
  Add(keys, NamedKey::F4);
  Replay menu(keys);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.counts(), (std::array<int, 3>{1, 1, 0}));
  Add(keys, NamedKey::F3);  // statistics on the menu show exercise 1's counts
  Replay stats(keys);
  EXPECT_EQ(stats.Text(7, 28, 28), "Пред'явлено предложений:  1 ");
  keys.push_back(char32_t{' '});
  Add(keys, NamedKey::Enter);
  Replay restarted(keys);
  EXPECT_EQ(restarted.counts(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(restarted.probe().itemsTaken(), 1);
}

TEST(Exercise1, F3OnTheMenuForEntriesEightAndNineShowsZeros) {
  for (const int ups : {2, 1}) {
    std::vector<HostKey> keys;
    Add(keys, NamedKey::Up, ups);
    Add(keys, NamedKey::F3);
    Replay run(keys);
    const std::string number = ups == 2 ? "8" : "9";
    EXPECT_EQ(run.Text(6, 33, 11), "Задание  " + number + " ");
    EXPECT_EQ(run.Text(7, 28, 28), "Пред'явлено предложений:  0 ");
    EXPECT_EQ(run.Text(8, 28, 28), "Выполнено правильно:      0 ");
  }
}

TEST(Exercise1, F4DoesNothingOnTheMenuEvenAfterF3) {
  Replay run({NamedKey::Down, NamedKey::F3, char32_t{' '}, NamedKey::F4, NamedKey::Down});
  EXPECT_EQ(run.Text(10, 12, 2), "->");
}

// Heap bytes gained over a run of `restarts` exercise starts, each left with F4.
long HeapGrowth(int restarts) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Koi8r);
  Boskel boskel(m);
  for (int i = 0; i < restarts; ++i) host.Type({NamedKey::Enter, NamedKey::F4});
  const auto before = static_cast<long>(mallinfo2().uordblks);
  machine::RunProgram(m, [&] { boskel.StartProgram(); });
  return static_cast<long>(mallinfo2().uordblks) - before;
}

TEST(Exercise1, HundredsOfF4RestartsCostNoMemory) {
  const long few = HeapGrowth(20);
  const long many = HeapGrowth(400);
  EXPECT_LE(many, few + 1024);
}

}  // namespace
}  // namespace boskel
