#include "common/machine/chance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace machine {
namespace {

// The seed a lesson passes for clock second s: second 0 arrives as a negated zero.
double SecondsSeed(int s) {
  return -static_cast<double>(s);
}

std::vector<double> Draws(RandomGenerator& random, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextRandom(1));
  return values;
}

TEST(RandomGeneratorTest, ValuesLieInUnitIntervalAndSpreadEvenly) {
  RandomGenerator random;
  random.NextRandom(-1);
  constexpr int kBins = 20, kDraws = 200000;
  std::array<int, kBins> counts{};
  for (const double r : Draws(random, kDraws)) {
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ++counts[static_cast<int>(r * kBins)];
  }
  const double expected = static_cast<double>(kDraws) / kBins;
  double chiSquare = 0;
  for (const int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 50.0);  // 19 degrees of freedom: 50 is far beyond the 0.1% tail
}

TEST(RandomGeneratorTest, ZeroRepeatsTheLastWithoutAdvancing) {
  RandomGenerator random, reference;
  random.NextRandom(-5);
  reference.NextRandom(-5);
  const double r = random.NextRandom(1);
  EXPECT_EQ(random.NextRandom(0), r);
  EXPECT_EQ(random.NextRandom(0.0), r);
  reference.NextRandom(1);
  EXPECT_EQ(random.NextRandom(1), reference.NextRandom(1));
}

TEST(RandomGeneratorTest, AnyPositiveArgumentGivesTheNext) {
  RandomGenerator a, b;
  a.NextRandom(-3);
  b.NextRandom(-3);
  EXPECT_EQ(a.NextRandom(1), b.NextRandom(0.25));
  EXPECT_EQ(a.NextRandom(1), b.NextRandom(1e9));
}

// The whole state comes from the seed: whatever came before, the same seed gives the same
// numbers. A negated zero must reseed too, not repeat the last number.
TEST(RandomGeneratorTest, SameSeedSameSequenceWhateverCameBefore) {
  for (const double seed : {-0.0, -1.0, -37.5, -59.0}) {
    RandomGenerator fresh, used;
    Draws(used, 7);
    const double before = used.NextRandom(0);
    const double first = used.NextRandom(seed);
    EXPECT_EQ(first, fresh.NextRandom(seed)) << seed;
    EXPECT_NE(first, before) << seed;
    EXPECT_EQ(Draws(used, 10), Draws(fresh, 10)) << seed;
  }
}

TEST(RandomGeneratorTest, EverySecondGivesItsOwnSequence) {
  std::set<double> firsts;
  std::set<std::vector<double>> sequences;
  for (int s = 0; s < 60; ++s) {
    RandomGenerator random;
    std::vector<double> sequence = {random.NextRandom(SecondsSeed(s))};
    firsts.insert(sequence.front());
    const std::vector<double> more = Draws(random, 4);
    sequence.insert(sequence.end(), more.begin(), more.end());
    sequences.insert(sequence);
  }
  EXPECT_EQ(firsts.size(), 60u);
  EXPECT_EQ(sequences.size(), 60u);
  // -0.0 and +0.0 compare equal but only the negated one reseeds.
  RandomGenerator zero, negatedZero;
  EXPECT_NE(zero.NextRandom(0.0), negatedZero.NextRandom(-0.0));
}

// A draw of 1 to n as the lessons scale it: ends half as likely as inner values.
int ScaledDraw(double r, int n) {
  return static_cast<int>(std::nearbyint(r * (n - 1) + 1));
}
int ScaledThenShiftedDraw(double r, int n) {
  return static_cast<int>(std::nearbyint(r * (n - 1))) + 1;
}

// Draws 1 to n, first from the reseed, until every value has come up; the number of draws, or
// 0 when the limit was reached first.
template <class Draw>
int DrawsToSeeAll(int second, int n, Draw draw) {
  constexpr int kLimit = 100000;
  RandomGenerator random;
  std::set<int> seen = {draw(random.NextRandom(SecondsSeed(second)), n)};
  for (int draws = 1; draws < kLimit; ++draws) {
    if (static_cast<int>(seen.size()) == n) return draws;
    const int value = draw(random.NextRandom(1), n);
    EXPECT_GE(value, 1);
    EXPECT_LE(value, n);
    seen.insert(value);
  }
  return 0;
}

TEST(RandomGeneratorTest, EveryRejectionLoopEndsForEverySecond) {
  for (const int n : {4, 10, 11, 12, 20}) {
    for (int s = 0; s < 60; ++s) {
      EXPECT_GT(DrawsToSeeAll(s, n, ScaledDraw), 0) << "n " << n << " second " << s;
      EXPECT_GT(DrawsToSeeAll(s, n, ScaledThenShiftedDraw), 0) << "n " << n << " second " << s;
    }
  }
}

// The group order of an exercise: the first group from the reseed, then draws of 1 to n,
// repeats rejected.
std::vector<int> GroupOrder(int second, int n) {
  RandomGenerator random;
  std::vector<int> order = {ScaledDraw(random.NextRandom(SecondsSeed(second)), n)};
  for (int draws = 0; static_cast<int>(order.size()) < n && draws < 100000; ++draws) {
    const int group = ScaledDraw(random.NextRandom(1), n);
    if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
  }
  return order;
}

TEST(RandomGeneratorTest, GroupOrdersArePermutationsThatVaryWithTheSecond) {
  for (const int n : {10, 11}) {
    std::set<std::vector<int>> orders;
    for (int s = 0; s < 60; ++s) {
      std::vector<int> order = GroupOrder(s, n);
      orders.insert(order);
      std::sort(order.begin(), order.end());
      std::vector<int> all(n);
      for (int i = 0; i < n; ++i) all[i] = i + 1;
      EXPECT_EQ(order, all) << "n " << n << " second " << s;
    }
    EXPECT_GE(orders.size(), 55u) << "n " << n;
  }
}

TEST(RandomGeneratorTest, ItemVariantFitsItsGroupAndRepeatsWithinASecond) {
  for (const int size : {1, 2, 3, 4}) {
    std::set<int> variants;
    for (int s = 0; s < 60; ++s) {
      RandomGenerator random;
      const int variant = ScaledDraw(random.NextRandom(SecondsSeed(s)), size);
      Draws(random, 3);  // praise and blame draws in between
      EXPECT_EQ(ScaledDraw(random.NextRandom(SecondsSeed(s)), size), variant);
      EXPECT_GE(variant, 1);
      EXPECT_LE(variant, size);
      variants.insert(variant);
    }
    EXPECT_EQ(static_cast<int>(variants.size()), size) << "size " << size;
  }
}

// Every item reseeds, so the first number after a reseed must itself be evenly spread over
// seeds: the end groups then come first half as often as each inner group.
TEST(RandomGeneratorTest, FirstNumbersSpreadEvenlyOverSeeds) {
  constexpr int kN = 10, kSeeds = 100000;
  std::array<int, kN + 1> counts{};
  for (int k = 1; k <= kSeeds; ++k) {
    RandomGenerator random;
    ++counts[ScaledDraw(random.NextRandom(-static_cast<double>(k)), kN)];
  }
  double inner = 0;
  for (int v = 2; v < kN; ++v) inner += counts[v];
  inner /= kN - 2;
  for (int v = 2; v < kN; ++v) EXPECT_NEAR(counts[v] / inner, 1.0, 0.08) << v;
  EXPECT_NEAR(counts[1] / inner, 0.5, 0.05);
  EXPECT_NEAR(counts[kN] / inner, 0.5, 0.05);
}

}  // namespace
}  // namespace machine
