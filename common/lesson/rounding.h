// The lessons' rounding: to the nearest whole number, halves to even, as the old machine did it.
#pragma once

#include <cmath>

namespace lesson {

inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace lesson
