// The rounded draw in a range and the item order built on it.
#include "common/lesson/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "host/scripted_host.h"

namespace lesson {
namespace {

TEST(Draw, RoundsHalvesToEvenSoTheEndsComeHalfAsOften) {
  const struct {
    double r;
    int first, last, value;
  } cases[] = {
      {0.0, 0, 11, 0}, {0.999999, 0, 11, 11}, {0.5 / 11, 0, 11, 0}, {1.5 / 11, 0, 11, 2},
      {0.0, 1, 12, 1}, {0.999999, 1, 12, 12}, {0.5 / 11, 1, 12, 2}, {0.3, 1, 1, 1},
      {0.25, 1, 3, 2}, {0.2499, 1, 3, 1},     {0.75, 1, 3, 2},      {0.7501, 1, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawInRange(c.r, c.first, c.last), c.value)
        << c.r << " " << c.first << ".." << c.last;
  }
}

class ItemOrderTest : public ::testing::Test {
 protected:
  ItemOrderTest() : m(host, machine::CodePage::Koi8r) {}
  host::ScriptedHost host;
  machine::Machine m;
};

TEST_F(ItemOrderTest, EverySecondGivesAPermutationOfTheRange) {
  const struct { int first, last; } ranges[] = {{0, 11}, {1, 10}, {1, 11}};
  for (const auto& range : ranges) {
    const int n = range.last - range.first + 1;
    std::vector<int> leads(static_cast<std::size_t>(range.last) + 1);
    for (int second = 0; second < 60; ++second) {
      std::vector<int> order(static_cast<std::size_t>(n));
      DrawItemOrder(m, second, range.first, range.last, order);
      ++leads[static_cast<std::size_t>(order[0])];
      std::sort(order.begin(), order.end());
      std::vector<int> expected(static_cast<std::size_t>(n));
      std::iota(expected.begin(), expected.end(), range.first);
      ASSERT_EQ(order, expected) << "second " << second;
    }
    // Over 60 seconds no inner value leads far less often than the ends.
    const int ends =
        leads[static_cast<std::size_t>(range.first)] + leads[static_cast<std::size_t>(range.last)];
    EXPECT_LT(ends, 2 * 60 / (n - 1) + 4) << range.first << ".." << range.last;
  }
}

TEST_F(ItemOrderTest, TheOrderDependsOnTheSecondAloneSecondZeroIncluded) {
  for (const int second : {0, 31}) {
    std::array<int, 12> first{}, again{};
    DrawItemOrder(m, second, 0, 11, first);
    m.NextRandom(1);  // whatever the generator did in between
    DrawItemOrder(m, second, 0, 11, again);
    EXPECT_EQ(first, again) << second;
  }
  std::array<int, 12> zero{}, one{};
  DrawItemOrder(m, 0, 0, 11, zero);
  DrawItemOrder(m, 1, 0, 11, one);
  EXPECT_NE(zero, one);
}

TEST_F(ItemOrderTest, AnOrderLongerThanItsRangeIsRefused) {
  std::array<int, 13> order{};
  EXPECT_THROW(DrawItemOrder(m, 5, 0, 11, order), std::invalid_argument);
}

TEST_F(ItemOrderTest, ClockSecondsAreTheLastTwoCharactersOfTheClock) {
  for (const int second : {0, 7, 59}) {
    host.SetClock(23, 59, second);
    EXPECT_EQ(ClockSeconds(m), second);
  }
}

}  // namespace
}  // namespace lesson
