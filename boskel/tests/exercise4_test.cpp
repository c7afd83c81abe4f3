// Exercise 4 from the menu: pieces picked with the pointer, each pick judged by the digits of the
// item's codes, the translation built on row 21.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "boskel/tests/replay.h"
#include "boskel/texts.h"

namespace boskel {
namespace {

std::vector<HostKey> StartExercise4() {
  return {NamedKey::Down, NamedKey::Down, NamedKey::Down, NamedKey::Enter};
}

// Pieces are numbered from 1: odd ones on the left, a row for each pair.
int SlotRow(int slot) {
  return (slot - 1) / 2;
}
bool SlotOnTheRight(int slot) {
  return (slot - 1) % 2 == 1;
}
int SlotOfDigit(char digit) {
  return std::stoi(std::string(1, digit), nullptr, 16) + 1;
}

void MovePointer(std::vector<HostKey>& keys, int from, int to) {
  const int rows = SlotRow(to) - SlotRow(from);
  Add(keys, rows > 0 ? NamedKey::Down : NamedKey::Up, std::abs(rows));
  if (SlotOnTheRight(from) != SlotOnTheRight(to)) {
    Add(keys, SlotOnTheRight(to) ? NamedKey::Right : NamedKey::Left);
  }
}

// Keys that move the pointer from slot `from` to each slot in turn and pick it with Space;
// returns the slot the pointer ends on.
int Pick(std::vector<HostKey>& keys, int from, const std::vector<int>& slots) {
  for (const int slot : slots) {
    MovePointer(keys, from, slot);
    keys.push_back(char32_t{' '});
    from = slot;
  }
  return from;
}

std::vector<int> SlotsOf(const std::string& code) {
  std::vector<int> slots;
  for (const char digit : code) slots.push_back(SlotOfDigit(digit));
  return slots;
}

// Builds the current item from its first code and ends its press-key pause.
void Complete(std::vector<HostKey>& keys, Replay& run) {
  Pick(keys, run.probe().pointedPiece(), SlotsOf(run.probe().pieceCode()[0]));
  keys.push_back(char32_t{' '});
}

// A slot whose piece no code of the current item begins with.
int SlotNoCodeBeginsWith(Replay& run) {
  auto probe = run.probe();
  for (int slot = 1; slot <= probe.pieceCount(); ++slot) {
    bool begins = false;
    for (int i = 0; i < probe.codeCount(); ++i) {
      begins = begins || SlotOfDigit(probe.pieceCode()[i][0]) == slot;
    }
    if (!begins) return slot;
  }
  return 0;
}

struct ToRecord {
  std::vector<HostKey> keys;  // from the menu to the item, earlier items built right
  int seconds = -1;           // the clock second they need
};

// With the clock standing still every item of a run is drawn with the same number, so every
// group of four gives the same record: the seconds are tried until it is `variant`, and the
// items are built until `group` is asked.
ToRecord KeysToRecord(int group, int variant) {
  for (int s = 0; s < 60; ++s) {
    Replay first(StartExercise4(), s);
    if (first.probe().groupOrder()[0] == 10 || first.probe().variant() != variant) continue;
    ToRecord to{StartExercise4(), s};
    for (int item = 1; item <= 10; ++item) {
      Replay run(to.keys, s);
      if (run.probe().groupOrder()[item - 1] == group) return to;
      Complete(to.keys, run);
    }
  }
  return {};
}

// The item in which "IF I WAS YOU I WOULD ACCEPT THIS OFFER" is to be built, group 1's first.
const ToRecord& ToOffer() {
  static const ToRecord to = KeysToRecord(1, 1);
  return to;
}

// Slots of its pieces: YOU 1, WOULD ACCEPT 2, I 3, WAS 4, THIS OFFER 5, SHOULD ACCEPT 6, IF 10,
// WERE 11.
const std::vector<int> kIfIWasYouIWouldAccept = {10, 3, 4, 1, 3, 2, 5};

std::vector<std::uint8_t> Screen(const Replay& run) {
  return {run.m.display().memory().begin(), run.m.display().memory().end()};
}

int Melodies(const Replay& run) {
  return static_cast<int>(run.host.melodies().size());
}

TEST(Exercise4, TheItemShowsTheSentenceThePiecesAndThePointer) {
  const ToRecord& to = ToOffer();
  ASSERT_GE(to.seconds, 0);
  Replay run(to.keys, to.seconds);
  EXPECT_EQ(run.Text(1, 9, 31), "Составьте перевод из заготовок.");
  EXPECT_EQ(run.Text(2, 9, 12), " установите ");
  EXPECT_EQ(run.Text(3, 9, 10), "На экране ");
  EXPECT_EQ(run.Text(25, 9, 11), "F2 - ТЕОРИЯ");
  EXPECT_EQ(run.Text(6, 10, 43), "На твоем месте я бы принял это предложение.");
  EXPECT_EQ(run.Text(11, 9, 7), "-> YOU ");
  EXPECT_EQ(run.Text(11, 44, 12), "WOULD ACCEPT");
  EXPECT_EQ(run.Text(12, 12, 2), "I ");
  EXPECT_EQ(run.Text(15, 12, 12), "SHALL ACCEPT");
  EXPECT_EQ(run.Text(15, 44, 2), "IF");
  EXPECT_EQ(run.Text(16, 12, 4), "WERE");
  EXPECT_EQ(run.Text(16, 44, 37), std::string(37, ' '));  // eleven pieces: slot 12 is empty
  EXPECT_EQ(run.Text(21, 1, 80), std::string(80, ' '));
}

TEST(Exercise4, PickingIfIWasYouIWouldAcceptThisOfferCompletesTheItem) {
  const ToRecord& to = ToOffer();
  std::vector<HostKey> keys = to.keys;
  const int melodiesBefore = Melodies(Replay(keys, to.seconds));
  Pick(keys, 1, kIfIWasYouIWouldAccept);
  Replay run(keys, to.seconds);
  const std::string built = "IF I WAS YOU I WOULD ACCEPT THIS OFFER ";
  EXPECT_EQ(run.Text(21, 1, 40), built + " ");
  EXPECT_EQ(run.probe().pickedCode(), "9230214");
  EXPECT_EQ(run.Text(22, 29, 2), "- ");
  EXPECT_EQ(run.Text(23, 19, 10), "Для продол");
  EXPECT_EQ(run.counts(4), (std::array<int, 3>{1, 1, 0}));
  ASSERT_EQ(Melodies(run), melodiesBefore + 7);
  for (int i = melodiesBefore; i < Melodies(run); ++i) {
    EXPECT_EQ(run.host.melodies()[i].melody.text, "o5c10e12f13");
  }
  // The press-key pause clears the work area and the next item begins.
  keys.push_back(char32_t{'x'});
  Replay next(keys, to.seconds);
  EXPECT_EQ(next.probe().itemsTaken(), 2);
  EXPECT_EQ(next.Text(21, 1, 40), std::string(40, ' '));
  EXPECT_EQ(next.Text(1, 9, 9), "Составьте");
}

TEST(Exercise4, APickIsRightWhenSomeCodeGoesOnWithItsDigit) {
  const struct {
    std::vector<int> slots;
    std::string picked;  // digits accepted
    int failed;
  } cases[] = {
      {{10, 3, 4}, "923", 0},              // IF I WAS
      {{10, 3, 11}, "92A", 0},             // IF I WERE
      {{10, 3, 4, 11}, "923", 1},          // after IF I WAS, WERE is wrong
      {{10, 3, 4, 1, 3, 6}, "923025", 0},  // SHOULD ACCEPT as well as WOULD ACCEPT
      {{3}, "", 1},                        // I cannot begin it
      {{10, 10}, "9", 1},
  };
  for (const auto& c : cases) {
    std::vector<HostKey> keys = ToOffer().keys;
    Pick(keys, 1, c.slots);
    Replay run(keys, ToOffer().seconds);
    EXPECT_EQ(run.probe().pickedCode(), c.picked);
    EXPECT_EQ(run.counts(4)[2], c.failed);
    EXPECT_EQ(run.counts(4)[1], 0);
  }
}

TEST(Exercise4, AWrongPickChangesNothingOnTheScreenAndCountsEveryTime) {
  const ToRecord& to = ToOffer();
  std::vector<HostKey> keys = to.keys;
  MovePointer(keys, Pick(keys, 1, {10, 3}), 5);  // IF I, then to THIS OFFER
  const Replay before(keys, to.seconds);
  keys.push_back(char32_t{' '});
  const Replay once(keys, to.seconds);
  EXPECT_EQ(Screen(once), Screen(before));
  EXPECT_EQ(once.host.melodies().back().melody.text, "o3abcd");
  Add(keys, NamedKey::Enter);  // the same piece again, picked with Enter
  Replay twice(keys, to.seconds);
  EXPECT_EQ(Screen(twice), Screen(before));
  EXPECT_EQ(Melodies(twice), Melodies(before) + 2);
  EXPECT_EQ(twice.counts(4), (std::array<int, 3>{0, 0, 2}));
  EXPECT_EQ(twice.probe().pickedCode(), "92");
  EXPECT_EQ(twice.probe().builtTranslation(), "IF I ");
  EXPECT_EQ(twice.probe().pointedPiece(), 5);
}

// A run of `keys` with one more key pressed at a moment of virtual time.
struct TimedRun {
  TimedRun(const std::vector<HostKey>& keys, int seconds, machine::Microseconds when, HostKey key)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), boskel(m) {
    host.SetClock(10, 15, seconds);
    host.Type(keys);
    host.PressAt(when, key);
    machine::RunProgram(m, [this] { boskel.StartProgram(); });
  }
  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
};

TEST(Exercise4, KeysPressedDuringAMelodyAreDiscardedByTheRedraw) {
  const ToRecord& to = ToOffer();
  for (const int slot : {1, 10}) {  // YOU is a wrong pick, IF a right one
    std::vector<HostKey> keys = to.keys;
    Pick(keys, 1, {slot});
    const Replay run(keys, to.seconds);
    const machine::Microseconds during =
        run.host.melodies().back().start + machine::Microseconds(1000);
    TimedRun timed(keys, to.seconds, during, NamedKey::Down);
    EXPECT_EQ(BoskelProbe{timed.boskel}.pointedPiece(), slot);
    EXPECT_EQ(timed.host.melodies().size(), run.host.melodies().size());
  }
}

TEST(Exercise4, WrongPicksStopCountingAtTheLargestSixteenBitCount) {
  const ToRecord& to = ToOffer();
  std::vector<HostKey> keys = to.keys;
  keys.insert(keys.end(), 32769, char32_t{' '});  // YOU, wrong every time
  Replay run(keys, to.seconds);
  EXPECT_EQ(run.counts(4)[2], 32767);
  Add(keys, NamedKey::F3);
  Replay stats(keys, to.seconds);
  EXPECT_EQ(stats.Text(9, 28, 32), "Неудачных попыток:        32767 ");
}

TEST(Exercise4, ASlotWithoutAPieceNeitherPlaysNorCounts) {
  const ToRecord& to = ToOffer();
  for (const int slot : {12, 13, 16}) {
    std::vector<HostKey> keys = to.keys;
    Pick(keys, 1, {10});
    MovePointer(keys, 10, slot);
    const Replay before(keys, to.seconds);
    keys.push_back(char32_t{' '});
    Add(keys, NamedKey::Enter);
    Replay after(keys, to.seconds);
    EXPECT_EQ(after.probe().pointedPiece(), slot);
    EXPECT_EQ(Melodies(after), Melodies(before));
    EXPECT_EQ(after.counts(4), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Screen(after), Screen(before));
  }
}

TEST(Exercise4, ThePointerMovesByItsTableAndStopsAtTheEdges) {
  using K = NamedKey;
  const struct {
    std::vector<HostKey> keys;
    int slot, row, column;
  } cases[] = {
      {{K::Up}, 1, 11, 9},
      {{K::Left}, 1, 11, 9},
      {{K::Right}, 2, 11, 40},
      {{K::Right, K::Right}, 2, 11, 40},
      {{K::Right, K::Left}, 1, 11, 9},
      {{K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down}, 15, 18, 9},
      {{K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down}, 15, 18, 9},
      {{K::Right, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down},
       16,
       18,
       40},
      {{K::Down, K::Down, K::Up}, 3, 12, 9},
      // Letters with the codes of the arrows, and other keys, leave it where it is.
      {{char32_t{'K'}, char32_t{'M'}, char32_t{'H'}, char32_t{'P'}, char32_t{'k'}, K::Home},
       1,
       11,
       9},
  };
  for (const auto& c : cases) {
    std::vector<HostKey> keys = ToOffer().keys;
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Replay run(keys, ToOffer().seconds);
    EXPECT_EQ(run.probe().pointedPiece(), c.slot);
    EXPECT_EQ(run.Text(c.row, c.column, 2), "->");
    int pointers = 0;
    for (int row = 11; row <= 18; ++row) {
      pointers += run.Text(row, 9, 2) == "->";
      pointers += run.Text(row, 40, 2) == "->";
    }
    EXPECT_EQ(pointers, 1) << "the old place is cleared";
    EXPECT_EQ(run.counts(4), (std::array<int, 3>{0, 0, 0}));
  }
}

TEST(Exercise4, TheMelodiesKeepTheTempoLengthAndArticulationOfTheTitleMelody) {
  const ToRecord& to = ToOffer();
  std::vector<HostKey> keys = to.keys;
  Pick(keys, 1, {3, 10});  // I is wrong, IF right
  Replay run(keys, to.seconds);
  const auto& melodies = run.host.melodies();
  ASSERT_GE(melodies.size(), 2u);
  const machine::Melody& wrong = melodies[melodies.size() - 2].melody;
  const machine::Melody& right = melodies.back().melody;
  ASSERT_EQ(wrong.text, "o3abcd");
  ASSERT_EQ(right.text, "o5c10e12f13");
  // At 155 quarter notes a minute a quarter lasts 60/155 s: four of them, then a tenth, a
  // twelfth and a thirteenth note (4/10, 4/12 and 4/13 of a quarter).
  EXPECT_EQ(wrong.duration.RoundedMicros(), 1548387);
  EXPECT_EQ(right.duration.RoundedMicros(), 402978);
  for (const auto* melody : {&wrong, &right}) {
    for (const machine::Note& note : melody->notes) {
      const machine::Microfraction slot = note.sounding + note.silent;
      // Three quarters of each note sound.
      EXPECT_EQ(note.sounding.numerator * 4 * slot.denominator,
                slot.numerator * 3 * note.sounding.denominator);
    }
  }
  EXPECT_EQ(run.m.musicSettings().tempo, 155);
  EXPECT_EQ(run.m.musicSettings().octave, 5);
}

TEST(Exercise4, OfTwoPiecesThatReadAlikeOnlyTheOneTheCodesNameIsRight) {
  // "Она написала название книги, чтобы не забыть его.": FORGET stands at slots 4 and 7.
  const ToRecord to = KeysToRecord(9, 1);
  ASSERT_GE(to.seconds, 0);
  std::vector<HostKey> keys = to.keys;
  Replay first(keys, to.seconds);
  ASSERT_EQ(first.probe().piece()[3], "FORGET");
  ASSERT_EQ(first.probe().piece()[6], "FORGET");
  // SHE WROTE DOWN THE TITLE OF THE BOOK LEST SHE, then the FORGET at slot 7.
  int last = Pick(keys, 1, {3, 15, 1, 2, 8, 3});
  last = Pick(keys, last, {7});
  Replay wrong(keys, to.seconds);
  EXPECT_EQ(wrong.probe().pickedCode(), "2E0172");
  EXPECT_EQ(wrong.counts(4)[2], 1);
  Pick(keys, last, {4, 14});  // the FORGET at slot 4, then IT
  Replay built(keys, to.seconds);
  EXPECT_EQ(built.probe().pickedCode(), "2E01723D");
  EXPECT_EQ(built.Text(21, 1, 57), "SHE WROTE DOWN THE TITLE OF THE BOOK LEST SHE FORGET IT  ");
  EXPECT_EQ(built.counts(4)[2], 1);
  EXPECT_EQ(built.counts(4)[1], built.probe().itemsTaken());
}

TEST(Exercise4, ATranslationOverEightyCharactersRunsOnIntoRowTwentyTwoClearOfThePraise) {
  // "Если бы мы вышли из дома на полчаса раньше, мы бы не попали в пробку.", its second code.
  const ToRecord to = KeysToRecord(3, 3);
  ASSERT_GE(to.seconds, 0);
  std::vector<HostKey> keys = to.keys;
  Replay first(keys, to.seconds);
  const std::string code = first.probe().pieceCode()[1];
  Pick(keys, 1, SlotsOf(code));
  Replay run(keys, to.seconds);
  const std::string built =
      "IF WE HAD LEFT HOME HALF AN HOUR EARLIER, WE SHOULD NOT HAVE GOT STUCK IN A TRAFFIC JAM ";
  ASSERT_EQ(built.size(), 88u);
  EXPECT_EQ(run.Text(21, 1, 80), built.substr(0, 80));
  EXPECT_EQ(run.Text(22, 1, 28), built.substr(80) + std::string(20, ' '));
  EXPECT_EQ(run.Text(22, 29, 2), "- ");
  EXPECT_EQ(run.counts(4)[1], run.probe().itemsTaken());
}

TEST(Exercise4, TenItemsOneFromEachGroupThenTheStatisticsAndTheMenu) {
  std::vector<HostKey> keys = StartExercise4();
  std::set<int> groups;
  for (int item = 1; item <= 10; ++item) {
    Replay run(keys);
    ASSERT_TRUE(run.result.scriptEnded);
    ASSERT_EQ(run.probe().itemsTaken(), item);
    groups.insert(run.probe().groupOrder()[item - 1]);
    if (item == 1) {
      // A wrong piece first, then the code.
      const int wrong = SlotNoCodeBeginsWith(run);
      Pick(keys, 1, {wrong});
      Pick(keys, wrong, SlotsOf(run.probe().pieceCode()[0]));
      keys.push_back(char32_t{' '});
    } else {
      Complete(keys, run);
    }
  }
  EXPECT_EQ(groups.size(), 10u);
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(4), (std::array<int, 3>{10, 10, 1}));
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  4 ");
  EXPECT_EQ(statistics.Text(16, 49, 5), "   10");
  EXPECT_EQ(statistics.Text(17, 49, 5), "   10");
  EXPECT_EQ(statistics.Text(18, 49, 5), "    1");
  keys.push_back(char32_t{' '});
  Replay menu(keys);
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
}

TEST(Exercise4, F2AndF3MidItemRestoreTheScreenAndThePickingGoesOn) {
  const ToRecord& to = ToOffer();
  for (const NamedKey key : {NamedKey::F2, NamedKey::F3}) {
    std::vector<HostKey> keys = to.keys;
    const int last = Pick(keys, 1, {10, 3});  // IF I, the pointer on I
    Add(keys, NamedKey::Right);
    const Replay before(keys, to.seconds);
    Add(keys, key);
    if (key == NamedKey::F3) {
      Replay shown(keys, to.seconds);
      EXPECT_EQ(shown.Text(6, 33, 11), "Задание  4 ");
      keys.push_back(char32_t{' '});
    } else {
      Replay shown(keys, to.seconds);
      EXPECT_NE(shown.Row(1).find("T H E"), std::string::npos);
      for (int page = 0; page < 14; ++page) keys.push_back(char32_t{' '});
    }
    Replay after(keys, to.seconds);
    EXPECT_EQ(Screen(after), Screen(before));
    EXPECT_EQ(after.probe().pointedPiece(), last + 1);
    Pick(keys, last + 1, {4});  // WAS
    Replay picked(keys, to.seconds);
    EXPECT_EQ(picked.probe().pickedCode(), "923");
    EXPECT_EQ(picked.Text(21, 1, 9), "IF I WAS ");
  }
}

TEST(Exercise4, F4MidItemReturnsToTheMenuWithTheCountsKept) {
  const ToRecord& to = ToOffer();
  std::vector<HostKey> keys = to.keys;
  Pick(keys, 1, {3, 10});  // one wrong, one right
  Add(keys, NamedKey::F4);
  Replay menu(keys, to.seconds);
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.counts(4), (std::array<int, 3>{0, 0, 1}));
  Add(keys, NamedKey::F3);
  Replay stats(keys, to.seconds);
  EXPECT_EQ(stats.Text(18, 49, 5), "    1");
}

}  // namespace
}  // namespace boskel
