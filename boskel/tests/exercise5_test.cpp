// Exercise 5 from the menu: the opening question first, then nine bank questions, each answer
// right when it holds one of the item's own predicates.
#include <gtest/gtest.h>

#include <set>

#include "boskel/tests/replay.h"

namespace boskel {
namespace {

std::vector<HostKey> StartExercise5() {
  std::vector<HostKey> keys;
  Add(keys, NamedKey::Down, 4);
  Add(keys, NamedKey::Enter);
  return keys;
}

TEST(Exercise5, TheOpeningQuestionComesFirstAndTakesEitherPredicate) {
  const std::vector<HostKey> start = StartExercise5();
  Replay first(start);
  EXPECT_EQ(first.Text(6, 10, 40), "What would you do if you had a headache?");
  EXPECT_EQ(first.Text(7, 10, 19), "( take an aspirin )");
  // The answer sentence, with the answer line at the gap's second blank.
  EXPECT_EQ(first.Text(9, 10, 4), "I _ ");
  EXPECT_EQ(first.Text(9, 35, 11), "an aspirin.");
  for (const std::string answer : {"I WOULD  take", "should take it"}) {
    std::vector<HostKey> keys = start;
    Answer(keys, answer);
    Replay run(keys);
    EXPECT_EQ(run.counts(5), (std::array<int, 3>{1, 1, 0})) << answer;
    EXPECT_EQ(run.Text(10, 12, 2), "- ");  // one row below, at the answer's column
  }
}

TEST(Exercise5, TenQuestionsNineFromTheBank) {
  std::vector<HostKey> keys = StartExercise5();
  Answer(keys, "would take");
  keys.push_back(char32_t{' '});
  std::set<int> groups;
  for (int question = 2; question <= 10; ++question) {
    Replay run(keys);
    auto probe = run.probe();
    ASSERT_EQ(probe.itemsTaken(), question);
    groups.insert(probe.groupOrder()[question - 1]);
    Answer(keys, probe.subject() + " " + probe.predicate()[0] + " " + probe.answerRest());
    keys.push_back(char32_t{' '});
  }
  EXPECT_EQ(groups.size(), 9u);
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(5), (std::array<int, 3>{10, 10, 0}));
}

// Finds the clock second at which the second question has one predicate, or -1.
int SecondWithOnePredicate() {
  for (int s = 0; s < 60; ++s) {
    std::vector<HostKey> keys = StartExercise5();
    Answer(keys, "would take");
    keys.push_back(char32_t{' '});
    Replay run(keys, s);
    if (run.probe().predicateCount() == 1) return s;
  }
  return -1;
}

TEST(Exercise5, AWrongAnswerIsEditedThenTheAcceptedAnswersAreShown) {
  std::vector<HostKey> keys = StartExercise5();
  Answer(keys, "would takes");  // holds "would take": right
  Replay right(keys);
  EXPECT_EQ(right.counts(5)[1], 1);

  keys = StartExercise5();
  Answer(keys, "take would");
  Replay retry(keys);
  EXPECT_EQ(retry.counts(5), (std::array<int, 3>{1, 0, 1}));
  EXPECT_EQ(retry.Text(13, 9, 18), "Пользуясь клавишей");
  EXPECT_EQ(retry.Text(15, 9, 3), "I  ");
  EXPECT_EQ(retry.Text(15, 12, 12), "take would_ ");  // the kept answer, to be edited
  std::vector<HostKey> wrongTwice = keys;
  Add(wrongTwice, NamedKey::Enter);
  Replay shown(wrongTwice);
  EXPECT_EQ(shown.counts(5), (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(shown.Text(18, 10, 17), "Правильный ответ:");
  EXPECT_EQ(shown.Text(19, 10, 23), "I would take an aspirin");
  EXPECT_EQ(shown.Text(20, 10, 3), "или");
  EXPECT_EQ(shown.Text(21, 10, 24), "I should take an aspirin");

  Add(keys, NamedKey::Backspace, 10);
  Type(keys, U"would take");
  Add(keys, NamedKey::Enter);
  Replay mended(keys);
  EXPECT_EQ(mended.counts(5), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(mended.Text(16, 12, 2), "- ");
}

TEST(Exercise5, AOnePredicateItemTakesOnlyItsOwnPredicate) {
  const int s = SecondWithOnePredicate();
  ASSERT_GE(s, 0);
  std::vector<HostKey> keys = StartExercise5();
  Answer(keys, "would take");
  keys.push_back(char32_t{' '});
  Replay item(keys, s);
  const std::string own = item.probe().predicate()[0];
  std::vector<HostKey> other = keys;
  Answer(other, "should take");  // the opening question's second predicate
  Replay wrong(other, s);
  EXPECT_EQ(wrong.counts(5)[2], 1);
  Answer(keys, own);
  Replay right(keys, s);
  EXPECT_EQ(right.counts(5)[1], 2);
}

}  // namespace
}  // namespace boskel
