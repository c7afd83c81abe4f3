// HELMIK's answer editor: the 72-character field on rows 8 to 10, its keys and its cursor mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "helmik/helmik.h"
#include "helmik/tests/replay.h"
#include "helmik/texts.h"

namespace helmik {
namespace {

std::vector<HostKey> Repeat(const HostKey& key, int times) {
  return std::vector<HostKey>(static_cast<std::size_t>(times), key);
}

std::vector<HostKey> Join(std::initializer_list<std::vector<HostKey>> parts) {
  std::vector<HostKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// The field as the screen shows it and the mark under the cursor's cell alone, in colour 2.
void ExpectFieldShown(Replay& run, const std::string& what) {
  const HelmikProbe probe = run.probe();
  const std::string& buffer = probe.answerBuffer();
  ASSERT_EQ(buffer.size(), 72u) << what;
  EXPECT_EQ(probe.cursorPos(), 24 * (probe.cursorY() - 55) / 8 + (probe.cursorX() - 8) / 8 + 1)
      << what;
  for (int p = 1; p <= 72; ++p) {
    if (p == probe.cursorPos()) continue;  // the mark covers the cell's last pixel row
    const int row = 8 + (p - 1) / 24, column = 2 + (p - 1) % 24;
    EXPECT_EQ(run.Text(row, column, 1), std::string(1, buffer[static_cast<std::size_t>(p - 1)]))
        << what << " position " << p;
  }
  for (const int y : {63, 71, 79}) {
    for (int x = 8; x < 200; ++x) {
      const bool mark =
          y == probe.cursorY() + 8 && x >= probe.cursorX() && x <= probe.cursorX() + 6;
      EXPECT_EQ(run.Pixel(x, y) == 2, mark) << what << " at " << x << "," << y;
    }
  }
}

TEST(Editor, TheKeysOfTheField) {
  const std::string a23(23, 'a'), a24(24, 'a');
  const auto toLast = Join({{NamedKey::Down, NamedKey::Down}, Repeat(NamedKey::Right, 23)});
  const struct {
    const char* what;
    std::vector<HostKey> keys;
    std::string buffer;  // the rest of the field is blank
    int pos;
  } cases[] = {
      {"typing overwrites", Join({Typed("abc"), {NamedKey::Left, NamedKey::Left}, Typed("X")}),
       "aXc", 3},
      {"Left at position 1", {NamedKey::Left}, "", 1},
      {"Up on line 1", Join({Typed("ab"), {NamedKey::Up}}), "ab", 3},
      {"Down on line 3", Repeat(NamedKey::Down, 3), "", 49},
      {"Down from 5", Join({Typed("abcd"), {NamedKey::Down}}), "abcd", 29},
      {"Up from 29", Join({Typed("abcd"), {NamedKey::Down, NamedKey::Up}}), "abcd", 5},
      {"Left at 25", Join({Typed(a24), {NamedKey::Left}}), a24, 24},
      {"Right at 24", Join({Typed(a23), {NamedKey::Right}}), a23, 25},
      {"Right at 72", Join({toLast, {NamedKey::Right}}), "", 72},
      {"typing at 72 stays there", Join({toLast, Typed("xy")}), std::string(71, ' ') + "y", 72},
      {"Ins at 72", Join({toLast, Typed("x"), {NamedKey::Insert}}), "", 72},
      {"Del at 72", Join({toLast, Typed("x"), {NamedKey::Delete}}), "", 72},
      {"Ins across the line end", Join({Typed(a24 + "b"), {NamedKey::Home, NamedKey::Insert}}),
       " " + a24 + "b", 1},
      {"Del across the line end", Join({Typed(a24 + "b"), {NamedKey::Home, NamedKey::Delete}}),
       a23 + "b", 1},
      {"Backspace at 1 acts as Del", Join({Typed("abc"), {NamedKey::Home, NamedKey::Backspace}}),
       "bc", 1},
      {"Backspace at 25", Join({Typed(a23 + "b"), {NamedKey::Backspace}}), a23, 24},
      {"Backspace within a line", Join({Typed("abcd"), {NamedKey::Left, NamedKey::Backspace}}),
       "abd", 3},
      {"Home", Join({Typed("abc"), {NamedKey::Down, NamedKey::Home}}), "abc", 1},
      {"refused characters", Join({Typed("a"), {U'ж', U'Ж', U'*', U'.', U'!', U'"', U'/'}}), "a",
       2},
      {"taken punctuation", Typed("a?,'- 9Z"), "a?,'- 9Z", 9},
      {"other extended keys do nothing",
       Join({Typed("a"),
             {NamedKey::End, NamedKey::PageUp, NamedKey::PageDown, NamedKey::F2, NamedKey::F4,
              NamedKey::F6, NamedKey::F7, NamedKey::F8, NamedKey::F9, NamedKey::F10,
              NamedKey::CtrlLeft, NamedKey::CtrlRight, NamedKey::Escape, NamedKey::Tab}}),
       "a", 2},
  };
  for (const auto& c : cases) {
    Replay run(c.keys);
    ASSERT_TRUE(run.result.scriptEnded) << c.what;
    const std::string expected = c.buffer + std::string(72 - c.buffer.size(), ' ');
    EXPECT_EQ(run.probe().answerBuffer(), expected) << c.what;
    EXPECT_EQ(run.probe().cursorPos(), c.pos) << c.what;
    ExpectFieldShown(run, c.what);
  }
}

TEST(Editor, TheMarkLeavesWhatWasUnderIt) {
  // A fresh field: only the mark differs from the empty AnswerPane, and moving it away leaves
  // the pane as it was, edge lines included.
  Replay fresh;
  Replay moved({NamedKey::Down, NamedKey::Down, NamedKey::Up, NamedKey::Up});
  EXPECT_TRUE(std::ranges::equal(fresh.m.display().memory(), moved.m.display().memory()));
  for (int x = 8; x <= 14; ++x) EXPECT_EQ(fresh.Pixel(x, 63), 2) << x;
  EXPECT_EQ(fresh.Pixel(15, 63), 0);
}

TEST(Editor, KeysTypedAheadAreLost) {
  // Keys pressed during the retry melody: the editor takes the first, the rest are discarded.
  const Replay::Microseconds retryMelody = DuringLastMelody({NamedKey::Enter});
  Replay run({NamedKey::Enter}, [&](host::ScriptedHost& h) {
    for (const char32_t c : {U'a', U'b', U'c'}) h.PressAt(retryMelody, c);
  });
  EXPECT_EQ(run.probe().answerBuffer().substr(0, 4), "a   ");
  EXPECT_EQ(run.probe().cursorPos(), 2);
}

TEST(Editor, AfterAWrongFirstAnswerEditingGoesOnWithAnswerCursorAndMark) {
  Replay before(Join({Typed("zzzz"), {NamedKey::Left}}));
  Replay retry(Join({Typed("zzzz"), {NamedKey::Left, NamedKey::Enter}}));
  EXPECT_EQ(retry.probe().attemptNumber(), 2);
  EXPECT_EQ(retry.Text(21, 2, 31), texts::kTryAgain);
  EXPECT_EQ(retry.probe().answerBuffer(), before.probe().answerBuffer());
  EXPECT_EQ(retry.probe().cursorPos(), 4);
  ExpectFieldShown(retry, "after the retry");
  // The mark was not taken again into the strip under it: moved on, it leaves nothing behind.
  Replay moved(Join({Typed("zzzz"), {NamedKey::Left, NamedKey::Enter, NamedKey::Right}}));
  EXPECT_EQ(moved.probe().cursorPos(), 5);
  ExpectFieldShown(moved, "moved after the retry");
  Replay typed(Join({Typed("zzzz"), {NamedKey::Left, NamedKey::Enter}, Typed("y")}));
  EXPECT_EQ(typed.probe().answerBuffer().substr(0, 5), "zzzy ");
  ExpectFieldShown(typed, "typed after the retry");
  EXPECT_EQ(typed.Text(21, 2, 31), texts::kTryAgain);  // the message stays while editing
}

}  // namespace
}  // namespace helmik
