#include "common/machine/chance.h"

#include <bit>
#include <cmath>

namespace machine {
namespace {

// SplitMix64: a full-period 64-bit generator whose whole state is one word, so a seed fixes
// every number that follows it.
constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

double RandomGenerator::NextRandom(double x) {
  // The sign bit, not x < 0: the seconds are passed negated, and second 0 arrives as -0.0.
  if (std::signbit(x)) {
    state_ = Mix(std::bit_cast<std::uint64_t>(x));
    last_ = Draw();
  } else if (x != 0) {
    last_ = Draw();
  }
  return last_;
}

double RandomGenerator::Draw() {
  state_ += kGamma;
  // The top 53 bits fill a double's mantissa exactly, so the result stays below 1.
  return static_cast<double>(Mix(state_) >> 11) * 0x1.0p-53;
}

}  // namespace machine
