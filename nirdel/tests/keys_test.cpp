// The function keys in every phase of a run, the dictionary overlay and the closing question.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

#include "nirdel/tests/replay.h"
#include "nirdel/texts.h"

namespace nirdel {
namespace {

using Mode = machine::KeyTraps::Mode;

std::vector<HostKey> Keys(std::vector<HostKey> first, const std::vector<HostKey>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

bool ShowsDictionary(const Replay& run) {
  return run.m.display().mode() == machine::ScreenMode::FourColour &&
         run.Text(24, 10, 22) == texts::kDictionaryHint;
}

bool AsksOnceMore(const Replay& run) {
  return run.Text(12, 16, 49) == texts::kOnceMore;
}

TEST(Dictionary, ThePageShowsItsSixteenEntriesInAFrame) {
  Replay run({U' ', NamedKey::F2});
  ASSERT_TRUE(run.result.scriptEnded);
  ASSERT_TRUE(ShowsDictionary(run));
  for (const texts::DictionaryEntry& entry : texts::kDictionary) {
    const int length = static_cast<int>(run.m.Encode(entry.text).size());
    EXPECT_EQ(run.Text(entry.row, entry.column, length), entry.text) << entry.row;
    EXPECT_EQ(run.Text(entry.row, entry.column + length, 1), " ") << entry.row;
  }
  // Every headword starts in column 10, every dash stands in column 18.
  for (const texts::DictionaryEntry& entry : texts::kDictionary) {
    EXPECT_EQ(run.Text(entry.row, 18, 2), "- ") << entry.row;
    EXPECT_NE(run.Text(entry.row, 10, 1), " ") << entry.row;
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 199}, {1, 100}, {0, 100}, {160, 0}}) {
    EXPECT_EQ(run.Pixel(x, y), 1) << x << "," << y;
  }
  for (const int n : {1, 2}) EXPECT_EQ(run.m.traps().mode(n), Mode::Off) << n;
}

TEST(Dictionary, ClosingItRestoresTheScreenPixelForPixelAndTheStepGoesOn) {
  const struct {
    std::vector<HostKey> upTo;  // the run stops waiting here
    const char* where;
  } cases[] = {
      {{U' '}, "the choice"},
      {{U' ', NamedKey::Left}, "the choice, pointer left"},
      {{U' ', NamedKey::Right, NamedKey::Enter}, "the translation"},
      {Keys(Answers(4), {NamedKey::Left}), "a later choice"},
  };
  // Keys that close the page: none of them is taken by the step that waits under it.
  const std::vector<HostKey> closers = {U' ', NamedKey::Enter, NamedKey::Right, NamedKey::F1,
                                        NamedKey::F2};
  for (const auto& c : cases) {
    Replay before(c.upTo);
    ASSERT_TRUE(before.result.scriptEnded) << c.where;
    for (const HostKey& closer : closers) {
      Replay after(Keys(c.upTo, {NamedKey::F2, closer}));
      EXPECT_TRUE(after.result.scriptEnded) << c.where;
      EXPECT_EQ(after.m.display().mode(), machine::ScreenMode::TwoColour) << c.where;
      EXPECT_TRUE(std::ranges::equal(before.m.display().memory(), after.m.display().memory()))
          << c.where;
      for (int y = 0; y < 200; ++y) {
        for (int x = 601; x < 640; ++x) ASSERT_EQ(after.Pixel(x, y), 0) << x << "," << y;
      }
      EXPECT_EQ(before.probe().State(), after.probe().State()) << c.where;
      EXPECT_EQ(after.probe().itemNumber(), before.probe().itemNumber()) << c.where;
      EXPECT_FALSE(AsksOnceMore(after)) << c.where;
      for (const int n : {1, 2}) EXPECT_EQ(after.m.traps().mode(n), Mode::On) << c.where;
      // The screen reads back as text too.
      EXPECT_EQ(after.Text(25, 26, 27), texts::kKeyLine) << c.where;
    }
  }
  // And the interrupted choice goes on: an Enter after it confirms the arrow given before.
  Replay run({U' ', NamedKey::Left, NamedKey::F2, U' ', NamedKey::Enter});
  EXPECT_EQ(run.probe().chosenSide(), 75);
  EXPECT_EQ(run.Text(20, 10, 44), texts::kEitherFits);
}

TEST(Dictionary, OpensAgainAfterItsReturnAndAnyNumberOfTimes) {
  std::vector<HostKey> keys{U' '};
  for (int i = 0; i < 50; ++i) keys.insert(keys.end(), {NamedKey::F2, U' '});
  Replay run(keys);
  EXPECT_EQ(run.probe().itemNumber(), 1);
  Replay fresh({U' '});
  EXPECT_TRUE(std::ranges::equal(fresh.m.display().memory(), run.m.display().memory()));
  keys.push_back(NamedKey::F2);
  Replay open(keys);
  EXPECT_TRUE(ShowsDictionary(open));
}

// When each function key is live, phase by phase.
TEST(FunctionKeys, EachPhaseTakesF1AndF2AsItsTableSays) {
  const std::vector<HostKey> throughF1 = {U' ', NamedKey::F1};
  const std::vector<HostKey> afterLast = Answers(18);
  const struct {
    std::vector<HostKey> keys;
    const char* phase;
    bool asks, dictionary;
    int item;  // where the pass stands, 0 for the question or the introduction
  } cases[] = {
      // The first introduction: both are ordinary keys and end the page.
      {{NamedKey::F1}, "first introduction, F1", false, false, 1},
      {{NamedKey::F2}, "first introduction, F2", false, false, 1},
      // From the first choice on: F1 asks, F2 opens the dictionary.
      {{U' ', NamedKey::F1}, "first choice, F1", true, false, 1},
      {{U' ', NamedKey::F2}, "first choice, F2", false, true, 1},
      {Keys(Answers(6), {NamedKey::Left, NamedKey::Enter, NamedKey::F1}), "a translation, F1", true,
       false, 7},
      {Keys(Answers(17), {NamedKey::Right, NamedKey::Enter, NamedKey::F2}),
       "the last translation, F2", false, true, 18},
      // Inside the dictionary both close the page and open nothing.
      {{U' ', NamedKey::F2, NamedKey::F1}, "dictionary, F1", false, false, 1},
      {{U' ', NamedKey::F2, NamedKey::F2}, "dictionary, F2", false, false, 1},
      // The question after item 18: F1 asks again.
      {Keys(afterLast, {NamedKey::F1}), "question after item 18, F1", true, false, 18},
      // The question reached through F1: F1 is held, remembered, nothing shows.
      {Keys(throughF1, {NamedKey::F1}), "question through F1, F1", true, false, 1},
      // A new pass after item 18: F1 asks on the introduction already, F2 ends its page.
      {Keys(afterLast, {U'д', NamedKey::F2}), "second introduction, F2", false, false, 1},
  };
  for (const auto& c : cases) {
    Replay run(c.keys);
    EXPECT_TRUE(run.result.scriptEnded) << c.phase;
    EXPECT_EQ(AsksOnceMore(run), c.asks) << c.phase;
    EXPECT_EQ(ShowsDictionary(run), c.dictionary) << c.phase;
    EXPECT_EQ(run.probe().itemNumber(), c.item) << c.phase;
  }
}

TEST(FunctionKeys, F1HeldAtAQuestionReachedThroughF1IsActedOnAtTheNextFirstChoice) {
  Replay held({U' ', NamedKey::F1, NamedKey::F1});
  EXPECT_EQ(held.m.traps().mode(1), Mode::Held);
  EXPECT_TRUE(held.m.traps().pending(1));
  EXPECT_EQ(held.m.traps().mode(2), Mode::Off);
  // A yes: the new pass shows its introduction, and F1 still waits held.
  Replay again({U' ', NamedKey::F1, NamedKey::F1, U'д'});
  EXPECT_EQ(again.Text(16, 1, 40), texts::kPressSpace);
  EXPECT_TRUE(again.m.traps().pending(1));
  // The introduction ends; at item 1's choice the remembered press brings the question back.
  Replay back({U' ', NamedKey::F1, NamedKey::F1, U'д', U' '});
  EXPECT_TRUE(back.result.scriptEnded);
  EXPECT_TRUE(AsksOnceMore(back));
  EXPECT_EQ(back.m.display().mode(), machine::ScreenMode::TwoColour);
  EXPECT_EQ(back.probe().itemNumber(), 1);
  EXPECT_FALSE(back.m.traps().pending(1));
}

TEST(FunctionKeys, F1AtTheQuestionAfterTheLastItemAsksAgainAndIsHeldThen) {
  Replay asked(Answers(18));
  EXPECT_EQ(asked.m.traps().mode(1), Mode::On);
  EXPECT_EQ(asked.m.traps().mode(2), Mode::Off);
  Replay again(Keys(Answers(18), {NamedKey::F1}));
  EXPECT_TRUE(AsksOnceMore(again));
  EXPECT_EQ(again.m.traps().mode(1), Mode::Held);
}

TEST(FunctionKeys, F1OnASecondIntroductionAsksOnRows13And14) {
  Replay run(Keys(Answers(18), {U'д', NamedKey::F1}));
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  const std::string question(texts::kOnceMore);
  const std::string bytes = run.m.Encode(question);
  EXPECT_EQ(run.Text(13, 1, 40), machine::Decode(machine::CodePage::Cp866, bytes.substr(0, 40)));
  EXPECT_EQ(run.Text(14, 1, 9), machine::Decode(machine::CodePage::Cp866, bytes.substr(40)));
  EXPECT_EQ(run.Text(12, 1, 40), std::string(40, ' '));
  EXPECT_EQ(run.m.scrollCount(), 0);
}

TEST(OnceMore, AYesStartsANewPassAndAnyOtherKeyEndsTheProgram) {
  const struct {
    HostKey key;
    bool again;
  } cases[] = {
      {U'д', true},
      {U'Д', true},
      {U'в', true},
      {U'В', true},
      {U'd', true},
      {U'D', true},
      {U'l', true},
      {U'L', true},
      {U'н', false},
      {U'y', false},
      {U' ', false},
      {NamedKey::Enter, false},
      {NamedKey::F2, false},
      {NamedKey::Left, false},
      {NamedKey::Escape, false},
  };
  for (const bool viaF1 : {false, true}) {
    for (const auto& c : cases) {
      Replay run(Keys(viaF1 ? std::vector<HostKey>{U' ', NamedKey::F1} : Answers(18), {c.key}));
      if (c.again) {
        EXPECT_TRUE(run.result.scriptEnded);
        EXPECT_EQ(run.Text(16, 1, 40), texts::kPressSpace);
      } else {
        EXPECT_FALSE(run.result.scriptEnded);
        EXPECT_EQ(run.result.status, 0);
        EXPECT_TRUE(run.result.fatalMessage.empty());
      }
    }
  }
}

TEST(OnceMore, AKeyTypedBeforeTheQuestionIsDiscarded) {
  Replay run({U' ', NamedKey::F1});
  run.host.TypeAhead({char32_t{U'н'}});
  run.m.PollEvents();  // in the buffer before the question is drawn
  run.OnceMore({U'д'});
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.Text(16, 1, 40), texts::kPressSpace);
}

long HeapGrowth(int cycles) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Cp866);
  Nirdel nirdel(m);
  host.Type({U' '});
  for (int i = 0; i < cycles; ++i) host.Type({NamedKey::F1, U'д', U' '});
  const auto before = static_cast<long>(mallinfo2().uordblks);
  machine::RunProgram(m, [&] { nirdel.StartProgram(); });
  return static_cast<long>(mallinfo2().uordblks) - before;
}

TEST(OnceMore, AThousandF1AndYesCyclesGrowNoMemory) {
  const long few = HeapGrowth(20);
  const long many = HeapGrowth(1000);
  EXPECT_LE(many, few + 1024);
}

}  // namespace
}  // namespace nirdel
