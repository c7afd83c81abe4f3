// Lines, boxes, points and fills, drawn straight into the display memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/machine/machine.h"

namespace machine {

namespace {

void PlotClipped(Display& display, long long x, long long y, int colour) {
  if (x < 0 || y < 0 || x >= display.width() || y >= display.height()) return;
  display.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
}

// The part of an inclusive rectangle that lies on screen; pixels beyond the edges are dropped.
void FillClipped(Display& display, int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), display.width() - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), display.height() - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) display.SetPixel(x, y, colour);
  }
}

// An 8-connected line with both end points. It always runs from the left (or upper) end, so that
// a line drawn back over itself covers exactly the same pixels.
void DrawLine(Display& display, int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2 || (x1 == x2 && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long long x = x1, y = y1;
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  const int stepY = y2 >= y1 ? 1 : -1;
  long long error = dx - dy;
  for (;;) {
    PlotClipped(display, x, y, colour);
    if (x == x2 && y == y2) return;
    const long long twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      ++x;
    }
    if (twice < dx) {
      error += dx;
      y += stepY;
    }
  }
}

void DrawOutline(Display& display, int x1, int y1, int x2, int y2, int colour) {
  FillClipped(display, x1, y1, x2, y1, colour);
  FillClipped(display, x1, y2, x2, y2, colour);
  FillClipped(display, x1, y1, x1, y2, colour);
  FillClipped(display, x2, y1, x2, y2, colour);
}

// A 4-connected scan-line fill. It remembers which pixels it has taken, so it spreads over pixels
// that already have the paint colour and still ends.
class FloodFill {
 public:
  FloodFill(Display& display, int paint, int border)
      : display_(display),
        paint_(paint),
        border_(border),
        taken_(static_cast<std::size_t>(display.width()) * display.height(), false) {}

  void From(int x, int y) {
    if (!Open(x, y)) return;
    pending_.push_back({x, y});
    while (!pending_.empty()) {
      const auto [seedX, seedY] = pending_.back();
      pending_.pop_back();
      if (Open(seedX, seedY)) FillRun(seedX, seedY);
    }
  }

 private:
  bool Open(int x, int y) const {
    return display_.Contains(x, y) && !taken_[Index(x, y)] && display_.Pixel(x, y) != border_;
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * display_.width() + x;
  }

  void FillRun(int x, int y) {
    int left = x;
    while (Open(left - 1, y)) --left;
    int right = x;
    while (Open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) {
      taken_[Index(i, y)] = true;
      display_.SetPixel(i, y, paint_);
    }
    QueueRunsOf(y - 1, left, right);
    QueueRunsOf(y + 1, left, right);
  }

  // One seed for each stretch of open pixels of row y between left and right.
  void QueueRunsOf(int y, int left, int right) {
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool open = Open(x, y);
      if (open && !inRun) pending_.push_back({x, y});
      inRun = open;
    }
  }

  Display& display_;
  int paint_, border_;
  std::vector<bool> taken_;
  std::vector<std::pair<int, int>> pending_;
};

}  // namespace

void Machine::DrawLineOrBox(int x1, int y1, int x2, int y2, int colour, BoxKind kind) {
  const int pixel = display_.MapColour(colour);
  switch (kind) {
    case BoxKind::Line:
      DrawLine(display_, x1, y1, x2, y2, pixel);
      break;
    case BoxKind::Box:
      DrawOutline(display_, x1, y1, x2, y2, pixel);
      break;
    case BoxKind::FilledBox:
      FillClipped(display_, x1, y1, x2, y2, pixel);
      break;
  }
  display_.MarkChanged();
}

void Machine::PlotPoint(int x, int y, int colour) {
  PlotClipped(display_, x, y, display_.MapColour(colour));
}

void Machine::FloodFillArea(int x, int y, int paint, std::optional<int> border) {
  const int paintPixel = display_.MapColour(paint);
  const int borderPixel = border ? display_.MapColour(*border) : paintPixel;
  FloodFill(display_, paintPixel, borderPixel).From(x, y);
  display_.MarkChanged();
}

}  // namespace machine
