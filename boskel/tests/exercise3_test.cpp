// Exercise 3 from the menu: the typed form judged against the accepted forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "boskel/tests/replay.h"

namespace boskel {
namespace {

std::vector<HostKey> StartExercise3() {
  return {NamedKey::Down, NamedKey::Down, NamedKey::Enter};
}

// Keys that answer items right until the current item is one that `wanted` takes, and the keys
// that stopped at the item before it, with the clock second they need; found by trying the
// seconds in turn.
struct ItemKeys {
  std::vector<HostKey> keys, before;
  int seconds = -1;
};

template <typename Wanted>
ItemKeys KeysToAnItem(Wanted wanted) {
  for (int s = 0; s < 60; ++s) {
    std::vector<HostKey> keys = StartExercise3(), before;
    for (int item = 1; item <= 11; ++item) {
      Replay run(keys, s);
      if (wanted(run.probe())) return {keys, before, s};
      before = keys;
      Answer(keys, run.probe().form()[1]);
      keys.push_back(char32_t{' '});
    }
  }
  return {};
}

ItemKeys KeysToAnItemWithForms(int forms) {
  return KeysToAnItem([forms](BoskelProbe probe) { return probe.formCount() == forms; });
}

// Row 3 from column 54 shows `cue` and nothing else, and the pixel row under it is lit from the
// cue's second pixel column to one pixel past its last cell, and nowhere else.
void ExpectCue(const Replay& run, const std::string& cue) {
  EXPECT_EQ(run.Text(3, 54, 25), cue + std::string(25 - cue.size(), ' '));
  std::vector<std::pair<int, int>> lit;  // runs of lit pixels, first and last x
  for (int x = 0; x < 640; ++x) {
    if (run.m.display().Pixel(x, 27) == 0) continue;
    if (lit.empty() || lit.back().second != x - 1) lit.emplace_back(x, x);
    lit.back().second = x;
  }
  const int last = 424 + 8 * static_cast<int>(cue.size());
  EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{425, last}})) << cue;
}

TEST(Exercise3, ElevenItemsOneFromEachGroupWithTheInfinitiveShown) {
  std::vector<HostKey> keys = StartExercise3();
  std::set<int> groups;
  for (int item = 1; item <= 11; ++item) {
    Replay run(keys);
    auto probe = run.probe();
    ASSERT_EQ(probe.itemsTaken(), item);
    groups.insert(probe.groupOrder()[item - 1]);
    // A negative field that holds its own "to" gets none before it.
    const std::string& infinitive = probe.form()[0];
    ExpectCue(run, infinitive.starts_with("not to ") ? infinitive : "to " + infinitive);
    EXPECT_TRUE(run.Text(8, 18, 9) == "Response:" || run.Text(9, 18, 9) == "Response:");
    // Capitals and doubled blanks still match the stored form.
    std::string typed = probe.form()[1];
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const auto blank = typed.find(' '); blank != std::string::npos) typed.insert(blank, "  ");
    Answer(keys, "  " + typed);
    keys.push_back(char32_t{' '});
  }
  EXPECT_EQ(groups.size(), 11u);
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(3), (std::array<int, 3>{11, 11, 0}));
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  3 ");
}

TEST(Exercise3, AWrongAnswerGetsARetryAndASecondFailureListsTheForms) {
  const int seconds = 7;
  std::vector<HostKey> keys = StartExercise3();
  Replay first(keys, seconds);
  const std::string right = first.probe().form()[1];
  Answer(keys, "I think " + right);  // more words around a form: wrong
  Replay retry(keys, seconds);
  EXPECT_EQ(retry.counts(3), (std::array<int, 3>{1, 0, 1}));
  const int shift = retry.Text(9, 18, 9) == "Response:" ? 1 : 0;  // a two-row sentence
  EXPECT_EQ(retry.Text(11 + shift, 28, 29), "Попробуйте ответить еще раз !");
  EXPECT_EQ(retry.Text(8 + shift, 28, 8), "I think ");  // the old answer stays
  EXPECT_EQ(retry.Text(13 + shift, 28, 2), "_ ");       // a fresh, empty line two rows below

  std::vector<HostKey> wrongTwice = keys;
  Answer(wrongTwice, "xyz");
  Replay listed(wrongTwice, seconds);
  EXPECT_EQ(listed.counts(3), (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(listed.Text(16 + shift, 28, 29), "Варианты правильных ответов :");
  for (int i = 1; i <= listed.probe().formCount(); ++i) {
    const std::string& form = listed.probe().form()[i];
    EXPECT_EQ(listed.Text(16 + shift + i, 28, static_cast<int>(form.size())), form);
  }

  Answer(keys, right);  // right at the retry
  Replay praised(keys, seconds);
  EXPECT_EQ(praised.counts(3), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(praised.Text(14 + shift, 28, 2), "- ");
}

TEST(Exercise3, TheFourFormItemTakesBothTypeableForms) {
  const ItemKeys found = KeysToAnItemWithForms(4);
  const std::vector<HostKey>& start = found.keys;
  const int s = found.seconds;
  ASSERT_GE(s, 0);
  const int correctBefore = Replay(start, s).counts(3)[1];
  for (const std::string answer : {"would not have missed", "should not have missed"}) {
    std::vector<HostKey> keys = start;
    Answer(keys, answer);
    Replay run(keys, s);
    EXPECT_EQ(run.counts(3)[1], correctBefore + 1) << answer;
  }
  // After two failures all four are listed, the two with apostrophes too.
  std::vector<HostKey> keys = start;
  Answer(keys, "missed");
  Answer(keys, "miss");
  Replay listed(keys, s);
  const auto screen = host::ScreenText(listed.m);
  std::string shown;
  for (int row = 17; row <= 22; ++row) shown += screen.Text(row, 28, 25) + "\n";
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NE(shown.find(listed.probe().form()[i]), std::string::npos) << listed.probe().form()[i];
  }
}

TEST(Exercise3, F3InsideTheEditorReturnsToTheSameAnswer) {
  std::vector<HostKey> keys = StartExercise3();
  Type(keys, U"wo");
  Replay before(keys);
  const std::vector<std::uint8_t> screen(before.m.display().memory().begin(),
                                         before.m.display().memory().end());
  Add(keys, NamedKey::F3);
  keys.push_back(char32_t{' '});
  Replay after(keys);
  EXPECT_TRUE(std::equal(screen.begin(), screen.end(), after.m.display().memory().begin()));
  Type(keys, U"uld");
  Add(keys, NamedKey::Enter);
  Replay judged(keys);
  // The cursor mark went with Enter, on the answer's own row.
  const int shift = judged.Text(9, 18, 9) == "Response:" ? 1 : 0;
  EXPECT_EQ(judged.Text(8 + shift, 28, 6), "would ");
}

TEST(Exercise3, TheInfinitiveGoesAfterTheItem) {
  std::vector<HostKey> keys = StartExercise3();
  Replay first(keys);
  Answer(keys, first.probe().form()[1]);
  keys.push_back(char32_t{' '});
  Replay second(keys);
  const std::string infinitive = "to " + second.probe().form()[0];
  EXPECT_EQ(second.Text(3, 54, 25), infinitive + std::string(25 - infinitive.size(), ' '));
  EXPECT_EQ(second.m.display().Pixel(540, 27), 0);  // past the longest underline
}

TEST(Exercise3, ANegativeInfinitiveIsShownAsItStandsAndErasedWhereItWasDrawn) {
  const std::pair<std::string, std::string> cases[] = {
      {"not to fall", "not to fall"},
      {"not to make", "not to make"},
      {"not to rain", "not to rain"},
      {"attend", "to attend"},
  };
  for (const auto& [infinitive, cue] : cases) {
    SCOPED_TRACE(infinitive);
    // An item with the infinitive followed by a plain one, whose cue is shorter: what the
    // first drew and the second does not cover must be gone.
    std::string previous;
    const ItemKeys found = KeysToAnItem([&](BoskelProbe probe) {
      const bool wanted = probe.itemsTaken() > 1 && previous == infinitive &&
                          !probe.form()[0].starts_with("not ") &&
                          probe.form()[0].size() + 3 < cue.size();
      previous = probe.form()[0];
      return wanted;
    });
    ASSERT_GE(found.seconds, 0);
    ExpectCue(Replay(found.before, found.seconds), cue);
    Replay after(found.keys, found.seconds);
    ExpectCue(after, "to " + after.probe().form()[0]);
  }
}

}  // namespace
}  // namespace boskel
