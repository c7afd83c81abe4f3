// The pseudo-random generator of NextRandom.
#pragma once

#include <cstdint>

namespace machine {

class RandomGenerator {
 public:
  // A number in [0, 1): x > 0 gives the next, x = 0 the last again, x < 0 (a negated zero too)
  // reseeds from x and gives a first number that depends on x alone.
  double NextRandom(double x);

 private:
  double Draw();

  std::uint64_t state_ = 0x853C49E6748FEA9BULL;
  double last_ = 0;
};

}  // namespace machine
