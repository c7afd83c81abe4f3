// The function pointer: its moves, the keys it ignores, and the choice it names.
#include <gtest/gtest.h>

#include <vector>

#include "trevan/tests/replay.h"
#include "trevan/texts.h"

namespace trevan {
namespace {

// Down presses that bring the pointer from the first line to the line of `row`.
int DownsTo(int row) {
  const int rows[] = {9, 11, 15, 17, 19, 21};
  for (int i = 0; i < 6; ++i) {
    if (rows[i] == row) return i;
  }
  return -1;
}

TEST(Pointer, MovesStepOverTheGapAndWrapAtBothEnds) {
  const struct {
    int from, down, up;
  } moves[] = {{9, 11, 21}, {11, 15, 9}, {15, 17, 11}, {17, 19, 15}, {19, 21, 17}, {21, 9, 19}};
  for (const auto& move : moves) {
    for (const bool down : {true, false}) {
      std::vector<HostKey> keys = Repeat(NamedKey::Down, DownsTo(move.from));
      keys.push_back(down ? NamedKey::Down : NamedKey::Up);
      Replay run(keys);
      EXPECT_EQ(run.PointerRow(), down ? move.down : move.up)
          << move.from << (down ? " down" : " up");
      EXPECT_TRUE(run.result.scriptEnded);
    }
  }
}

TEST(Pointer, ChoiceNamesTheLineUnderThePointer) {
  for (int line = 1; line <= 6; ++line) {
    Replay run(Repeat(NamedKey::Down, line - 1));
    EXPECT_EQ(run.probe().choice(), line);
    EXPECT_EQ(run.probe().taskNumber(), 1);
  }
}

TEST(Pointer, OtherKeysLeaveItWhereItIs) {
  const std::vector<HostKey> ignored = {
      char32_t{'P'},    char32_t{'H'},    char32_t{'p'},    char32_t{'h'},    char32_t{U'ж'},
      char32_t{' '},    NamedKey::Left,   NamedKey::Right,  NamedKey::Home,   NamedKey::End,
      NamedKey::Delete, NamedKey::Insert, NamedKey::PageUp, NamedKey::Escape, NamedKey::Backspace,
      NamedKey::F4,     NamedKey::F5,     NamedKey::F9,
  };
  for (const HostKey& key : ignored) {
    Replay run({NamedKey::Down, key, key});
    EXPECT_EQ(run.PointerRow(), 11);
    EXPECT_EQ(run.probe().taskNumber(), 1);
    EXPECT_TRUE(run.result.scriptEnded);
  }
}

TEST(Pointer, EnterSubmitsTheLineUnderThePointer) {
  Replay first;
  EXPECT_EQ(first.probe().choice(), 1);  // Enter at once submits the first line
  const int right = first.probe().expectedFunction();
  for (int line = 1; line <= 6; ++line) {
    std::vector<HostKey> keys = Downs(1, line);
    keys.push_back(NamedKey::Enter);
    Replay run(keys);
    if (line == right) {
      EXPECT_EQ(run.probe().tasksDone(), 1);  // praised, waiting for a key
      EXPECT_EQ(run.Text(1, 14, 2), "- ");
    } else {
      EXPECT_EQ(run.probe().failedAttempts(), 1) << line;
      EXPECT_EQ(run.Text(1, 10, 10), texts::kYourChoice) << line;
      EXPECT_EQ(run.probe().choiceName(), run.m.Encode(texts::kChoiceNames[line - 1])) << line;
    }
  }
}

TEST(Pointer, TheHelpKeysReturnToThePointerWhereItStood) {
  // Each help screen ends on a key: the instruction page and the examples on one, the theory
  // pages on one a screen.
  for (const NamedKey key : {NamedKey::F1, NamedKey::F2, NamedKey::F3}) {
    std::vector<HostKey> keys = {NamedKey::Up, key};
    keys.insert(keys.end(), key == NamedKey::F3 ? 18 : 1, char32_t{'x'});
    keys.push_back(NamedKey::Up);
    Replay run(keys);
    EXPECT_EQ(run.PointerRow(), 19);
    EXPECT_EQ(run.probe().taskNumber(), 1);
    EXPECT_EQ(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
    EXPECT_EQ(run.m.traps().mode(10), machine::KeyTraps::Mode::On);
  }
}

}  // namespace
}  // namespace trevan
