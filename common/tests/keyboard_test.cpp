#include "common/machine/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/machine/machine.h"
#include "host/scripted_host.h"

namespace machine {
namespace {

TEST(TypeAheadBuffer, KeepsFifteenKeysInOrderAndLosesTheRest) {
  TypeAheadBuffer buffer;
  for (int i = 0; i < 20; ++i) buffer.Push(Key::Char(static_cast<std::uint8_t>('a' + i)));
  EXPECT_EQ(buffer.size(), 15u);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(buffer.Pop(), Key::Char(static_cast<std::uint8_t>('a' + i)));
  EXPECT_TRUE(buffer.Pop().empty());
}

TEST(Key, TextFormsOfTheThreeKinds) {
  EXPECT_EQ(Key{}.Text(), "");
  EXPECT_EQ(Key::Char('K').Text(), "K");
  EXPECT_EQ(Key::Extended(scan::kLeft).Text(), std::string("\0K", 2));
  // The letter K and the Left arrow share a code but never compare equal.
  EXPECT_NE(Key::Char('K'), Key::Extended(scan::kLeft));
}

// Drives the trap table the way the machine does, with a log of what ran.
class KeyTrapsTest : public ::testing::Test {
 protected:
  void Dispatch() {
    traps.Dispatch([](const TrapHandler& handler) { handler(); });
  }
  void Bind(int n) {
    traps.SetHandler(n, [this, n] { log.push_back("F" + std::to_string(n)); });
  }
  KeyTraps traps;
  std::vector<std::string> log;
};

TEST_F(KeyTrapsTest, BindingDoesNotArmAndAnArmedKeyWithoutHandlerSwallows) {
  Bind(2);
  EXPECT_FALSE(traps.Press(2));  // off: the key goes to the program
  traps.Enable(3);
  EXPECT_TRUE(traps.Press(3));
  Dispatch();
  EXPECT_FALSE(traps.pending(3));
  EXPECT_TRUE(log.empty());
}

TEST_F(KeyTrapsTest, DisablingForgetsAWaitingPress) {
  Bind(3);
  traps.Enable(3);
  traps.Press(3);
  traps.Disable(3);
  traps.Enable(3);
  Dispatch();
  EXPECT_TRUE(log.empty());
}

TEST_F(KeyTrapsTest, APressDuringItsHandlerRunsItAgainAfterTheReturn) {
  int runs = 0;
  traps.SetHandler(3, [&] {
    if (++runs == 1) {
      EXPECT_TRUE(traps.Press(3));  // held: swallowed and remembered
      Dispatch();                   // a step boundary inside: no re-entry
      EXPECT_EQ(runs, 1);
    }
  });
  traps.Enable(3);
  traps.Press(3);
  Dispatch();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(traps.mode(3), KeyTraps::Mode::On);
}

TEST_F(KeyTrapsTest, NoSelfReentryEvenWhenTheHandlerReEnablesItself) {
  int depth = 0, maxDepth = 0, runs = 0;
  traps.SetHandler(2, [&] {
    ++runs;
    maxDepth = std::max(maxDepth, ++depth);
    traps.Enable(2);
    if (runs == 1) traps.Press(2);
    Dispatch();
    --depth;
  });
  traps.Enable(2);
  traps.Press(2);
  Dispatch();
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 2);
}

TEST_F(KeyTrapsTest, AnotherTrapNestsInsideAHandler) {
  Bind(4);
  traps.SetHandler(1, [this] {
    log.push_back("F1 start");
    traps.Press(4);
    Dispatch();
    log.push_back("F1 end");
  });
  traps.Enable(1);
  traps.Enable(4);
  traps.Press(1);
  Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"F1 start", "F4", "F1 end"}));
}

struct JumpedAway {};

TEST_F(KeyTrapsTest, AJumpLeavesTheKeyHeldUntilEnabledAndARememberedPressThenRuns) {
  int runs = 0;
  traps.SetHandler(4, [&] {
    ++runs;
    throw JumpedAway{};
  });
  traps.Enable(4);
  traps.Press(4);
  EXPECT_THROW(Dispatch(), JumpedAway);
  EXPECT_EQ(traps.mode(4), KeyTraps::Mode::Held);
  EXPECT_TRUE(traps.Press(4));  // swallowed while held
  Dispatch();
  EXPECT_EQ(runs, 1);
  traps.Enable(4);
  EXPECT_THROW(Dispatch(), JumpedAway);
  EXPECT_EQ(runs, 2);
}

TEST_F(KeyTrapsTest, AJumpThenDisableForgetsThePress) {
  traps.SetHandler(5, [] { throw JumpedAway{}; });
  traps.Enable(5);
  traps.Press(5);
  EXPECT_THROW(Dispatch(), JumpedAway);
  traps.Press(5);
  traps.Disable(5);
  EXPECT_FALSE(traps.Press(5));
}

TEST_F(KeyTrapsTest, HandlersRunInTheOrderOfThePresses) {
  Bind(1);
  Bind(2);
  traps.Enable(1);
  traps.Enable(2);
  traps.Press(2);
  traps.Press(1);
  Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"F2", "F1"}));
}

// The same rules as the machine runs them, at its waits.
TEST(MachineTraps, HandlersRunOnlyAtWaitsAndGiveTheCursorBack) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  m.SetScreenMode(2);
  int runs = 0;
  m.SetKeyTrapHandler(3, [&] {
    ++runs;
    m.MoveTextCursor(20, 1);
    m.DrawText("stats");
  });
  m.EnableKeyTrap(3);
  host.TypeAhead({NamedKey::F3, char32_t{'x'}});
  m.MoveTextCursor(5, 7);
  m.DrawText("ab");
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(m.PollKey(), Key::Char('x'));  // the handler ran first, then the key came
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(m.TextRow(), 5);
  EXPECT_EQ(m.TextColumn(), 9);
}

TEST(MachineTraps, NoHandlerRunsDuringAMelodyOrALineInput) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  m.SetScreenMode(2);
  int runs = 0;
  m.SetKeyTrapHandler(2, [&] { ++runs; });
  m.EnableKeyTrap(2);
  host.PressAt(Microseconds(1000), NamedKey::F2);
  m.PlayMelody("t120l4o3c");
  EXPECT_EQ(runs, 0);
  m.PollEvents();
  EXPECT_EQ(runs, 1);

  host.Type({char32_t{'a'}, NamedKey::F2, char32_t{'b'}, NamedKey::Enter});
  std::string line;
  int runsWhenTyped = -1;
  m.SetKeyTrapHandler(2, [&] {
    ++runs;
    runsWhenTyped = static_cast<int>(line.size());
  });
  m.InputLine("Name ", line);
  EXPECT_EQ(line, "ab");
  EXPECT_EQ(runs, 2);  // after the line was entered
  EXPECT_EQ(runsWhenTyped, 2);
}

TEST(MachineKeys, ExtendedKeysAndFunctionKeysWhoseTrapIsOff) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Cp866);
  host.TypeAhead({NamedKey::Up, NamedKey::F1, NamedKey::F10, NamedKey::Backspace, NamedKey::Enter,
                  NamedKey::Escape, NamedKey::Home, NamedKey::Delete});
  const std::vector<Key> expected = {Key::Extended(72), Key::Extended(59), Key::Extended(68),
                                     Key::Char(8),      Key::Char(13),     Key::Char(27),
                                     Key::Extended(71), Key::Extended(83)};
  for (const Key& key : expected) EXPECT_EQ(m.PollKey(), key);
}

TEST(MachineKeys, CharactersArriveInTheProgramsCodePage) {
  for (const auto& [page, byte] : {std::pair{CodePage::Koi8r, 0xC4}, {CodePage::Cp866, 0xA4}}) {
    host::ScriptedHost host;
    Machine m(host, page);
    host.TypeAhead({char32_t{U'€'}, char32_t{U'д'}, char32_t{'D'}});
    EXPECT_EQ(m.PollKey(), Key::Char(static_cast<std::uint8_t>(byte)));  // € is not in the page
    EXPECT_EQ(m.PollKey(), Key::Char('D'));
  }
}

}  // namespace
}  // namespace machine
