#include "common/lesson/draw.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/lesson/rounding.h"

namespace lesson {

int ClockSeconds(machine::Machine& m) {
  const std::string clock = m.ReadClockText();
  return std::stoi(clock.substr(clock.size() - 2));
}

int DrawInRange(double r, int first, int last) {
  return RoundHalfEven(r * (last - first) + first);
}

void DrawItemOrder(machine::Machine& m, int seconds, int first, int last, std::span<int> order) {
  if (order.empty()) return;
  if (static_cast<long long>(order.size()) > last - static_cast<long long>(first) + 1) {
    throw std::invalid_argument("an item order longer than its range");
  }
  order[0] = DrawInRange(m.ReseedRandom(seconds), first, last);
  for (std::size_t i = 1; i < order.size(); ++i) {
    do {
      order[i] = DrawInRange(m.NextRandom(1), first, last);
    } while (std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i), order[i]) !=
             order.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace lesson
