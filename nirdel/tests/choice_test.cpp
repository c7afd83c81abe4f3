// The speaker choice with the pointer, and the verdict phrases drawn from the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <vector>

#include "common/machine/chance.h"
#include "nirdel/tests/replay.h"
#include "nirdel/texts.h"

namespace nirdel {
namespace {

// Where the screen shows the triangle: any of its three places.
std::vector<int> PointerPlaces(const Replay& run) {
  std::vector<int> places;
  for (const int x : {165, 305, 445}) {
    if (run.Pixel(x + 10, 115) == 1 && run.Pixel(x + 10, 122) == 1 && run.Pixel(x + 1, 124) == 1) {
      places.push_back(x);
    }
  }
  return places;
}

TEST(Choice, ArrowsMoveThePointerAndEnterAfterAnArrowConfirms) {
  const struct {
    std::vector<HostKey> typed;  // one by one, each when the choice waits
    std::vector<HostKey> ahead;  // all at once, before the first of `typed`
    bool confirmed;
    int side, pointerX;
  } cases[] = {
      {{NamedKey::Enter}, {}, false, 0, 305},
      {{NamedKey::Enter, NamedKey::Left, NamedKey::Enter}, {}, true, 75, 165},
      {{NamedKey::Left, NamedKey::Left, NamedKey::Right, NamedKey::Enter}, {}, true, 77, 445},
      {{NamedKey::Right, NamedKey::Right, NamedKey::Enter}, {}, true, 77, 445},
      {{NamedKey::Right, NamedKey::Left}, {}, false, 75, 165},
      // K and M, in either case, are letters like any other.
      {{U'k', U'K', U'm', U'M', NamedKey::Enter}, {}, false, 0, 305},
      {{NamedKey::Up, NamedKey::Down, NamedKey::Enter}, {}, false, 0, 305},
      // Another key starts the wait afresh, but the pointer stays where the arrow put it.
      {{NamedKey::Left, U'x', NamedKey::Enter}, {}, true, 75, 165},
      // Arrows typed ahead are taken one by one.
      {{}, {NamedKey::Left, NamedKey::Right, NamedKey::Left, NamedKey::Enter}, true, 75, 165},
      // Another key drops everything typed after it.
      {{NamedKey::Enter}, {NamedKey::Right, U'x', NamedKey::Left, NamedKey::Enter}, true, 77, 445},
      {{}, {NamedKey::Enter, NamedKey::Left, NamedKey::Enter}, false, 0, 305},
      // What was typed after the confirming Enter is discarded with it.
      {{}, {NamedKey::Left, NamedKey::Enter, NamedKey::Right, NamedKey::Enter}, true, 75, 165},
  };
  for (const auto& c : cases) {
    Replay run({U' '});  // item 1 waits for its choice
    ASSERT_TRUE(run.result.scriptEnded);
    const auto at = run.host.Now() + std::chrono::milliseconds(1);
    for (const HostKey& key : c.ahead) run.host.PressAt(at, key);
    run.host.Type(c.typed);
    bool confirmed = false;
    const auto result = machine::RunProgram(run.m, [&] {
      run.probe().ChooseSpeaker();
      confirmed = true;
    });
    const std::string what = std::to_string(c.typed.size()) + " typed, " +
                             std::to_string(c.ahead.size()) + " ahead, side " +
                             std::to_string(c.side);
    EXPECT_EQ(confirmed, c.confirmed) << what;
    EXPECT_EQ(result.scriptEnded, !c.confirmed) << what;
    EXPECT_EQ(run.probe().chosenSide(), c.side) << what;
    EXPECT_EQ(run.probe().pointerX(), c.pointerX) << what;
    EXPECT_EQ(PointerPlaces(run), std::vector<int>{c.pointerX}) << what;
    EXPECT_TRUE(run.host.scriptDone()) << what;
    if (c.confirmed) {
      EXPECT_TRUE(run.NothingTypedAhead()) << what;
    }
  }
}

TEST(Keys, WaitAnyKeyDiscardsWhatWasTypedBeforeAndWithTheKeyThatEndsIt) {
  Replay run({U' '});
  run.host.TypeAhead({char32_t{U'a'}});
  run.m.PollEvents();  // in the buffer before the wait
  const auto at = run.host.Now() + std::chrono::milliseconds(1);
  run.host.PressAt(at, NamedKey::Down);  // an extended key ends it too
  run.host.PressAt(at, U'c');
  bool ended = false;
  machine::RunProgram(run.m, [&] {
    run.probe().WaitAnyKey();
    ended = true;
  });
  EXPECT_TRUE(ended);
  EXPECT_TRUE(run.host.scriptDone());
  EXPECT_TRUE(run.NothingTypedAhead());
}

TEST(Choice, TheArrowOfThePointersSideLeavesTheScreenAsItWas) {
  Replay once({U' ', NamedKey::Right});
  Replay twice({U' ', NamedKey::Right, NamedKey::Right});
  EXPECT_TRUE(std::ranges::equal(once.m.display().memory(), twice.m.display().memory()));
  EXPECT_EQ(PointerPlaces(twice), std::vector<int>{445});
}

// The phrase the verdict at clock second `s` shows: the generator reseeded from -s, its first
// number scaled onto 0..last and rounded half to even.
std::size_t PhraseAt(int s, int last) {
  machine::RandomGenerator generator;
  return static_cast<std::size_t>(
      std::nearbyint(generator.NextRandom(-static_cast<double>(s)) * last));
}

TEST(Verdicts, ThePhraseComesFromTheClocksSecondsEveryTimeSecondZeroToo) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Cp866);
  m.SetScreenMode(2);
  Nirdel nirdel(m);
  NirdelProbe probe{nirdel};
  std::set<std::size_t> praised, blamed;
  bool zeroDiffers = false;
  for (int s = 0; s < 60; ++s) {
    host.SetClock(9, 30, s);
    // Twice in the same second: the same phrase.
    for (int twice = 0; twice < 2; ++twice) {
      probe.PraiseAnswer();
      const std::size_t praise = PhraseAt(s, 6);
      EXPECT_EQ(probe.feedback(), m.Encode(texts::kPraisePhrases[praise])) << s;
      praised.insert(praise);
      probe.BlameAnswer();
      const std::size_t blame = PhraseAt(s, 4);
      EXPECT_EQ(probe.feedback(), m.Encode(texts::kBlamePhrases[blame])) << s;
      blamed.insert(blame);
    }
    // At second 00 the generator is reseeded too, not asked for its last number again.
    host.SetClock(9, 31, 0);
    probe.PraiseAnswer();
    EXPECT_EQ(probe.feedback(), m.Encode(texts::kPraisePhrases[PhraseAt(0, 6)])) << s;
    zeroDiffers = zeroDiffers || PhraseAt(s, 6) != PhraseAt(0, 6);
    probe.BlameAnswer();
    EXPECT_EQ(probe.feedback(), m.Encode(texts::kBlamePhrases[PhraseAt(0, 4)])) << s;
  }
  EXPECT_TRUE(zeroDiffers);
  EXPECT_EQ(praised.size(), 7u);
  EXPECT_EQ(blamed.size(), 5u);
}

TEST(Verdicts, TheLineStandsOnRow20FromColumn10WithTheLeadIn) {
  for (const int second : {0, 7, 59}) {
    // Item 2 expects the right speaker.
    Replay praised({U' ', NamedKey::Right, NamedKey::Enter, U' ', NamedKey::Right, NamedKey::Enter},
                   second);
    const std::string praise(texts::kPraisePhrases[PhraseAt(second, 6)]);
    EXPECT_EQ(praised.Text(20, 10, static_cast<int>(praised.m.Encode(praise).size()) + 34),
              praise + std::string(texts::kLeadIn))
        << second;
    EXPECT_EQ(praised.Text(20, 9, 1), " ");
    Replay blamed({U' ', NamedKey::Right, NamedKey::Enter, U' ', NamedKey::Left, NamedKey::Enter},
                  second);
    const std::string blame(texts::kBlamePhrases[PhraseAt(second, 4)]);
    EXPECT_EQ(blamed.Text(20, 10, static_cast<int>(blamed.m.Encode(blame).size()) + 34),
              blame + std::string(texts::kLeadIn))
        << second;
  }
  Replay either({U' ', NamedKey::Left, NamedKey::Enter});
  EXPECT_EQ(either.Text(20, 10, 44), texts::kEitherFits);
}

}  // namespace
}  // namespace nirdel
