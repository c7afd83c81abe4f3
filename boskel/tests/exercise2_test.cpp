// Exercise 2 from the menu to the statistics screen, replayed on the scripted host: the learner
// moves a triangle under one of two translations and presses Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "boskel/tests/replay.h"
#include "host/scripted_host.h"

namespace boskel {
namespace {

constexpr int kMiddleX = 309, kLeftX = 188, kRightX = 452;
const std::string kPressKeyLine = std::string(17, ' ') + "Для продолжения нажмите ВВОД";

// The menu pointer onto entry 2, and Enter.
std::vector<HostKey> Start(std::vector<HostKey> more = {}) {
  std::vector<HostKey> keys = {NamedKey::Down, NamedKey::Enter};
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The 21 x 11 pixels where the triangle stands at pixel x.
std::vector<int> TriangleArea(const Replay& run, int x) {
  std::vector<int> pixels;
  for (int y = 136; y <= 146; ++y) {
    for (int dx = 0; dx <= 20; ++dx) pixels.push_back(run.m.display().Pixel(x + dx, y));
  }
  return pixels;
}

// The triangle as the item draws it, before any arrow.
const std::vector<int>& TriangleShape() {
  static const std::vector<int> shape = TriangleArea(Replay(Start()), kMiddleX);
  return shape;
}

// Checks that the triangle stands at `x` and nowhere else.
void ExpectTriangleAt(const Replay& run, int x) {
  const std::vector<int> blank(TriangleShape().size(), 0);
  for (const int at : {kLeftX, kMiddleX, kRightX}) {
    EXPECT_EQ(TriangleArea(run, at), at == x ? TriangleShape() : blank) << "at x " << at;
  }
}

// A clock second at which the first item is record `variant` of its group.
int SecondFor(int variant) {
  static const std::array<int, 5> seconds = [] {
    std::array<int, 5> found{-1, -1, -1, -1, -1};
    for (int s = 0; s < 60; ++s) {
      Replay run(Start(), s);
      int& slot = found[static_cast<std::size_t>(run.probe().variant())];
      if (slot < 0) slot = s;
    }
    return found;
  }();
  return seconds[static_cast<std::size_t>(variant)];
}

// Checks that a TextBlock stands from `row` and `column`, each of its lines a row lower.
void ExpectBlockAt(const Replay& run, const std::string& block, int row, int column) {
  for (std::size_t start = 0;; ++row) {
    const std::size_t end = std::min(block.find('\\', start), block.size());
    const std::string line = block.substr(start, end - start);
    EXPECT_EQ(run.Text(row, column, static_cast<int>(line.size())), run.Decode(line));
    if (end == block.size()) return;
    start = end + 1;
  }
}

TEST(Exercise2, RecordsOneAndTwoShowTheRightTranslationLeftThreeAndFourRight) {
  for (int variant = 1; variant <= 4; ++variant) {
    SCOPED_TRACE("record " + std::to_string(variant));
    const int s = SecondFor(variant);
    ASSERT_GE(s, 0);
    Replay run(Start(), s);
    auto probe = run.probe();
    ASSERT_EQ(probe.variant(), variant);
    EXPECT_EQ(probe.rightBox(), variant <= 2 ? 1 : 2);
    EXPECT_EQ(run.Text(1, 9, 60), "Укажите клавишей => или <= нужный перевод,затем нажмите ВВОД");
    EXPECT_EQ(run.Text(25, 9, 11), "F2 - ТЕОРИЯ");
    // The record read again, for its sentence: printing has used up textBlock.
    probe.Restore("ex2-g" + std::to_string(probe.groupOrder()[0]));
    probe.ReadTranslationItem();
    ExpectBlockAt(run, probe.textBlock(), 4, 10);
    const std::string& left = variant <= 2 ? probe.rightTranslation() : probe.wrongTranslation();
    const std::string& right = variant <= 2 ? probe.wrongTranslation() : probe.rightTranslation();
    ExpectBlockAt(run, left, 11, 10);
    ExpectBlockAt(run, right, 11, 43);
    // Both boxes stay closed beside the translations.
    for (int y = 64; y <= 128; ++y) {
      for (const int x : {64, 312, 328, 575}) {
        EXPECT_EQ(run.m.display().Pixel(x, y), 1) << x << "," << y;
      }
    }
    ExpectTriangleAt(run, kMiddleX);
  }
  // A filled triangle: its apex in the middle of the top row, its base the whole bottom row.
  const std::vector<int>& shape = TriangleShape();
  EXPECT_EQ(std::count(shape.begin(), shape.begin() + 21, 1), 1);
  EXPECT_EQ(shape[10], 1);
  EXPECT_EQ(std::count(shape.end() - 21, shape.end(), 1), 21);
  EXPECT_EQ(shape[5 * 21 + 10], 1);
}

TEST(Exercise2, TheLastArrowIsJudgedAndOtherKeysDoNothing) {
  const struct {
    const char* name;
    std::vector<HostKey> keys;
    int chosen;
    bool judged;
  } cases[] = {
      {"Enter before an arrow", {NamedKey::Enter}, 0, false},
      {"K and M", {char32_t{'K'}, char32_t{'M'}, char32_t{'k'}}, 0, false},
      {"Left Left", {NamedKey::Left, NamedKey::Left}, 1, false},
      {"Left Right", {NamedKey::Left, NamedKey::Right}, 2, false},
      {"Right Left", {NamedKey::Right, NamedKey::Left}, 1, false},
      {"Up and Down", {NamedKey::Right, NamedKey::Up, NamedKey::Down}, 2, false},
      {"Enter, Left, Enter", {NamedKey::Enter, NamedKey::Left, NamedKey::Enter}, 1, true},
      {"Left Right Enter", {NamedKey::Left, NamedKey::Right, NamedKey::Enter}, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replay run(Start(c.keys));
    ASSERT_TRUE(run.result.scriptEnded);
    auto probe = run.probe();
    EXPECT_EQ(probe.chosenBox(), c.chosen);
    EXPECT_EQ(probe.itemsTaken(), 1);
    ExpectTriangleAt(run, c.chosen == 0 ? kMiddleX : c.chosen == 1 ? kLeftX : kRightX);
    const bool right = c.chosen == probe.rightBox();
    const std::array<int, 3> counts =
        c.judged ? std::array<int, 3>{1, right ? 1 : 0, right ? 0 : 1} : std::array<int, 3>{};
    EXPECT_EQ(run.counts(2), counts);
    EXPECT_EQ(run.Text(20, 10, 2), c.judged ? "- " : "  ");
  }
}

// Where the press-key line and the explanation stand after a judgement.
void ExpectJudgedRows(const Replay& run, bool right, int group) {
  EXPECT_EQ(run.Text(20, 10, 2), "- ");
  const std::string blank(71, ' ');
  if (right) {
    EXPECT_EQ(run.Text(21, 10, 71), blank);
    EXPECT_EQ(run.Text(22, 10, 45), kPressKeyLine);
    EXPECT_EQ(run.Text(23, 10, 71), blank);
  } else if (group <= 6) {
    EXPECT_EQ(run.Text(21, 10, 57), "Это нереальное условное предложение. Переводится глаголом");
    EXPECT_EQ(run.Text(22, 10, 28), "в сослагательном наклонении.");
    EXPECT_EQ(run.Text(23, 10, 45), kPressKeyLine);
  } else {
    EXPECT_EQ(run.Text(21, 10, 63),
              "Это реальное условное предложение.Переводится без частицы 'бы'.");
    EXPECT_EQ(run.Text(22, 10, 71), blank);
    EXPECT_EQ(run.Text(23, 10, 45), kPressKeyLine);
  }
}

TEST(Exercise2, TenItemsWithTheirExplanationsThenStatisticsThenTheMenu) {
  std::vector<HostKey> keys = Start();
  int correct = 0;
  for (int item = 1; item <= 10; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    Replay shown(keys);
    auto probe = shown.probe();
    ASSERT_EQ(probe.itemsTaken(), item);
    const int group = probe.groupOrder()[item - 1];
    const NamedKey rightKey = probe.rightBox() == 1 ? NamedKey::Left : NamedKey::Right;
    const NamedKey wrongKey = probe.rightBox() == 1 ? NamedKey::Right : NamedKey::Left;

    std::vector<HostKey> wrong = keys;
    Add(wrong, wrongKey);
    Add(wrong, NamedKey::Enter);
    Replay blamed(wrong);
    ExpectJudgedRows(blamed, false, group);
    EXPECT_EQ(blamed.counts(2), (std::array<int, 3>{item, correct, item - correct}));

    // Odd items are answered right, even ones wrong; any key ends a judged item.
    if (item % 2 == 1) {
      Add(keys, rightKey);
      Add(keys, NamedKey::Enter);
      Replay praised(keys);
      ExpectJudgedRows(praised, true, group);
      ++correct;
    } else {
      keys = wrong;
    }
    keys.push_back(item % 3 == 0 ? HostKey{char32_t{'q'}} : HostKey{NamedKey::Down});
  }
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(2), (std::array<int, 3>{10, 5, 5}));
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  2 ");
  EXPECT_EQ(statistics.Text(16, 39, 5), "   10");
  keys.push_back(char32_t{' '});
  Replay menu(keys);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.counts(2), (std::array<int, 3>{10, 5, 5}));
}

// A run whose last keys are pressed all at once, a little after the keys before them ran out.
struct RunWithKeysAtOnce {
  RunWithKeysAtOnce(const std::vector<HostKey>& typed, const std::vector<HostKey>& atOnce)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), boskel(m) {
    const machine::Microseconds ranOut = Replay(typed).host.Now();
    host.SetClock(10, 15, 7);
    host.Type(typed);
    for (const HostKey& key : atOnce) host.PressAt(ranOut + machine::Microseconds(5000), key);
    result = machine::RunProgram(m, [this] { boskel.StartProgram(); });
  }
  BoskelProbe probe() { return BoskelProbe{boskel}; }

  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  machine::RunResult result;
};

TEST(Exercise2, ArrowsTypedAheadCountButKeysBeforeThePressKeyWaitDoNot) {
  // While the item waits for a choice: Right, Enter and a key typed ahead together. The key is
  // discarded before the press-key wait, which goes on waiting.
  RunWithKeysAtOnce judged(Start(), {NamedKey::Right, NamedKey::Enter, char32_t{' '}});
  ASSERT_TRUE(judged.result.scriptEnded);
  EXPECT_EQ(judged.probe().itemsTaken(), 1);
  EXPECT_EQ(judged.probe().counters()[2][0], 1);
  // In the press-key wait: a key and an arrow together. The key ends the item, and the arrow,
  // waiting in the buffer, chooses in the next one.
  RunWithKeysAtOnce next(Start({NamedKey::Right, NamedKey::Enter}),
                         {char32_t{' '}, NamedKey::Left});
  ASSERT_TRUE(next.result.scriptEnded);
  EXPECT_EQ(next.probe().itemsTaken(), 2);
  EXPECT_EQ(next.probe().chosenBox(), 1);
  EXPECT_EQ(next.probe().pointerX(), kLeftX);
}

TEST(Exercise2, F2AndF3MidItemRestoreTheScreenAndTheArrowsStillWork) {
  for (const NamedKey overlay : {NamedKey::F3, NamedKey::F2}) {
    SCOPED_TRACE(overlay == NamedKey::F3 ? "statistics" : "theory");
    std::vector<HostKey> keys = Start({NamedKey::Left});
    Replay before(keys);
    const std::vector<std::uint8_t> screen(before.m.display().memory().begin(),
                                           before.m.display().memory().end());
    Add(keys, overlay);
    Replay shown(keys);
    if (overlay == NamedKey::F3) {
      EXPECT_EQ(shown.Text(6, 33, 11), "Задание  2 ");
      keys.push_back(char32_t{' '});
    } else {
      EXPECT_NE(shown.Row(1).find("T H E"), std::string::npos);
      for (int page = 0; page < 14; ++page) keys.push_back(char32_t{' '});
    }
    Replay after(keys);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), after.m.display().memory().begin()));
    Add(keys, NamedKey::Right);
    Replay moved(keys);
    ExpectTriangleAt(moved, kRightX);
    Add(keys, NamedKey::Enter);
    Replay judged(keys);
    EXPECT_EQ(judged.probe().chosenBox(), 2);
    EXPECT_EQ(judged.counts(2)[0], 1);
  }
}

TEST(Exercise2, F4ReturnsToTheMenuWithTheCountsKept) {
  for (const bool judged : {false, true}) {
    SCOPED_TRACE(judged ? "in the press-key wait" : "while choosing");
    std::vector<HostKey> keys = Start({NamedKey::Left});
    if (judged) Add(keys, NamedKey::Enter);
    Add(keys, NamedKey::F4);
    Replay menu(keys);
    EXPECT_EQ(menu.Text(8, 12, 2), "->");
    EXPECT_EQ(menu.counts(2)[0], judged ? 1 : 0);
    // The exercise starts afresh, with its triangle in the middle.
    Add(keys, NamedKey::Down);
    Add(keys, NamedKey::Enter);
    Replay again(keys);
    EXPECT_EQ(again.probe().itemsTaken(), 1);
    EXPECT_EQ(again.counts(2), (std::array<int, 3>{}));
    ExpectTriangleAt(again, kMiddleX);
  }
}

}  // namespace
}  // namespace boskel
