// The lessons' chance draws: a whole number in a range, and an order of distinct numbers built on
// it. Each draw rounds to the nearest whole number, halves to even, so the two end values of a
// range come half as often as each inner one, as the old lessons' draws did.
#pragma once

#include <span>

#include "common/machine/machine.h"

namespace lesson {

// The seconds of the clock (0-59): the last two characters of its text.
int ClockSeconds(machine::Machine& m);

// r (0 <= r < 1) scaled onto first..last: round(r * (last - first) + first).
int DrawInRange(double r, int first, int last);

// An ItemOrder: the generator reseeded from `seconds` gives order[0]; each next number gives the
// next entry, drawn again while it equals an earlier one. With order.size() = last - first + 1
// the result is a permutation of first..last. A longer order could never be filled, and is
// refused with std::invalid_argument.
void DrawItemOrder(machine::Machine& m, int seconds, int first, int last, std::span<int> order);

}  // namespace lesson
