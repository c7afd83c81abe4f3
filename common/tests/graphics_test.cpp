#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "common/machine/machine.h"
#include "host/scripted_host.h"

namespace {

using machine::BoxKind;
using Points = std::set<std::pair<int, int>>;

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { m.SetScreenMode(2); }

  int At(int x, int y) const { return m.display().Pixel(x, y); }

  Points Lit() const {
    Points lit;
    for (int y = 0; y < m.display().height(); ++y) {
      for (int x = 0; x < m.display().width(); ++x) {
        if (At(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }

  // Every screen pixel against what `expected` says it should be.
  void ExpectScreen(const std::function<int(int, int)>& expected) const {
    int wrong = 0;
    for (int y = 0; y < m.display().height(); ++y) {
      for (int x = 0; x < m.display().width(); ++x) {
        if (At(x, y) != expected(x, y) && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << At(x, y) << ", expected "
                        << expected(x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  host::ScriptedHost host;
  machine::Machine m{host, machine::CodePage::Koi8r};
};

struct LineCase {
  int x1, y1, x2, y2;
};

TEST_F(GraphicsTest, LineIsTheSameEitherWayAndEightConnected) {
  const LineCase cases[] = {
      {10, 20, 60, 20},     {30, 5, 30, 80},      {309, 146, 319, 136}, {319, 136, 329, 146},
      {360, 172, 369, 169}, {408, 172, 401, 169}, {5, 5, 17, 60},       {200, 30, 204, 32},
      {210, 30, 211, 34},   {100, 100, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    m.ClearScreen();
    m.DrawLineOrBox(c.x1, c.y1, c.x2, c.y2, 1, BoxKind::Line);
    const Points forward = Lit();
    m.ClearScreen();
    m.DrawLineOrBox(c.x2, c.y2, c.x1, c.y1, 1, BoxKind::Line);
    EXPECT_EQ(Lit(), forward);
    EXPECT_TRUE(forward.contains({c.x1, c.y1}));
    EXPECT_TRUE(forward.contains({c.x2, c.y2}));
    const std::size_t steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(forward.size(), steps + 1);
  }
}

TEST_F(GraphicsTest, DrawingOffTheScreenIsClippedSilently) {
  m.DrawLineOrBox(0, 41, 639, 211, 1, BoxKind::FilledBox);
  ExpectScreen([](int, int y) { return y >= 41 ? 1 : 0; });

  m.ClearScreen();
  m.DrawLineOrBox(-10, -10, 10, 10, 1, BoxKind::Line);
  m.DrawLineOrBox(630, 190, 650, 210, 1, BoxKind::Box);
  m.PlotPoint(-1, 5, 1);
  m.PlotPoint(640, 5, 1);
  m.PlotPoint(5, 200, 1);
  m.PlotPoint(639, 199, 1);
  ExpectScreen([](int x, int y) {
    if (x == y && x <= 10) return 1;
    if ((x == 630 || y == 190) && x >= 630 && y >= 190) return 1;
    return x == 639 && y == 199 ? 1 : 0;
  });
}

TEST_F(GraphicsTest, BoxWithBothCornersOnOneRowIsALine) {
  for (const BoxKind kind : {BoxKind::Box, BoxKind::FilledBox}) {
    m.ClearScreen();
    m.DrawLineOrBox(20, 50, 10, 50, 1, kind);
    ExpectScreen([](int x, int y) { return y == 50 && x >= 10 && x <= 20 ? 1 : 0; });
  }
}

TEST_F(GraphicsTest, BoxOutlineLeavesItsInsideAlone) {
  m.DrawLineOrBox(10, 10, 20, 15, 1, BoxKind::FilledBox);
  m.DrawLineOrBox(5, 5, 25, 20, 1, BoxKind::Box);
  ExpectScreen([](int x, int y) {
    const bool edge = (x == 5 || x == 25) && y >= 5 && y <= 20;
    const bool rim = (y == 5 || y == 20) && x >= 5 && x <= 25;
    const bool inner = x >= 10 && x <= 20 && y >= 10 && y <= 15;
    return edge || rim || inner ? 1 : 0;
  });
}

struct ColourCase {
  int mode, colour, shown;
};

TEST_F(GraphicsTest, ColoursMapToTheMode) {
  const ColourCase cases[] = {
      {2, -1, 1}, {2, 2, 1}, {2, 3, 1}, {2, 0, 0}, {1, -1, 3}, {1, 2, 2}, {1, 7, 3}, {1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    m.SetScreenMode(c.mode);
    if (c.shown == 0) m.DrawLineOrBox(0, 0, 3, 0, 1, BoxKind::Line);  // for 0 to overwrite
    m.PlotPoint(0, 0, c.colour);
    m.DrawLineOrBox(1, 0, 1, 0, c.colour, BoxKind::Line);
    m.DrawLineOrBox(2, 0, 3, 0, c.colour, BoxKind::FilledBox);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, 0), c.shown) << "x " << x;
  }
}

// Apex (319,136), base (309,146)-(329,146): the edges are 45-degree lines.
bool InTriangle(int x, int y) {
  return y >= 136 && y <= 146 && std::abs(x - 319) <= y - 136;
}

struct TriangleCase {
  int mode, edge, paint, border;
};

TEST_F(GraphicsTest, FillOfATriangleWithDiagonalEdgesStaysInsideAndFillsIt) {
  const TriangleCase cases[] = {{2, 1, 1, 1}, {1, 3, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    m.SetScreenMode(c.mode);
    const int dx = c.mode == 1 ? -150 : 0;  // keep it on the narrower screen
    m.DrawLineOrBox(309 + dx, 146, 319 + dx, 136, c.edge, BoxKind::Line);
    m.DrawLineOrBox(329 + dx, 146, 319 + dx, 136, c.edge, BoxKind::Line);
    m.DrawLineOrBox(309 + dx, 146, 329 + dx, 146, c.edge, BoxKind::Line);
    m.FloodFillArea(319 + dx, 141, c.paint, c.border);
    ExpectScreen([&](int x, int y) {
      if (!InTriangle(x - dx, y)) return 0;
      const bool onEdge = y == 146 || std::abs(x - dx - 319) == y - 136;
      return onEdge ? c.edge : c.paint;
    });
  }
}

TEST_F(GraphicsTest, FillDoesNotReachACounterClosedByDiagonals) {
  m.SetScreenMode(1);
  m.DrawLineOrBox(100, 50, 200, 150, 3, BoxKind::Box);
  // A diamond: only a fill that spreads diagonally could get inside.
  m.DrawLineOrBox(150, 80, 170, 100, 3, BoxKind::Line);
  m.DrawLineOrBox(170, 100, 150, 120, 3, BoxKind::Line);
  m.DrawLineOrBox(150, 120, 130, 100, 3, BoxKind::Line);
  m.DrawLineOrBox(130, 100, 150, 80, 3, BoxKind::Line);
  m.FloodFillArea(120, 70, 2, 3);
  ExpectScreen([](int x, int y) {
    const int fromCentre = std::abs(x - 150) + std::abs(y - 100);
    if (fromCentre < 20) return 0;
    if (fromCentre == 20) return 3;
    if (x < 100 || x > 200 || y < 50 || y > 150) return 0;
    return x == 100 || x == 200 || y == 50 || y == 150 ? 3 : 2;
  });
}

TEST_F(GraphicsTest, TheCountersOfBuiltInLettersNeedFillsOfTheirOwn) {
  // A lamp: an outline, two letters on it, the background filled first, then each counter.
  m.SetScreenMode(1);
  m.DrawLineOrBox(0, 0, 39, 23, 3, BoxKind::Box);
  m.MoveTextCursor(2, 2);
  m.DrawText("aO");
  m.FloodFillArea(2, 2, 2, 3);
  const struct {
    int x, y;
  } counters[] = {{8 + 3, 8 + 5}, {16 + 2, 8 + 3}};  // "a" at (3,5), "O" at (2,3) of their cells
  for (const auto& c : counters) EXPECT_EQ(At(c.x, c.y), 0) << c.x << "," << c.y;
  for (const auto& c : counters) m.FloodFillArea(c.x, c.y, 2, 3);
  for (int y = 1; y < 23; ++y) {
    for (int x = 1; x < 39; ++x) EXPECT_NE(At(x, y), 0) << x << "," << y;
  }
}

TEST_F(GraphicsTest, FillSpreadsOverPixelsThatAlreadyHaveThePaint) {
  m.SetScreenMode(1);
  m.DrawLineOrBox(10, 10, 60, 40, 3, BoxKind::Box);
  m.DrawLineOrBox(11, 25, 59, 25, 2, BoxKind::Line);  // splits the inside in paint colour
  const auto inside = [](int x, int y) { return x > 10 && x < 60 && y > 10 && y < 40; };
  const auto box = [&](int paint) {
    return [=](int x, int y) {
      if (inside(x, y)) return paint;
      return x >= 10 && x <= 60 && y >= 10 && y <= 40 ? 3 : 0;
    };
  };
  m.FloodFillArea(30, 15, 2, 3);
  ExpectScreen(box(2));
  m.FloodFillArea(30, 15, 0, 3);  // the lamp goes dark again: no 2 may stay
  ExpectScreen(box(0));
  m.FloodFillArea(30, 35, 2, 3);
  ExpectScreen(box(2));
}

TEST_F(GraphicsTest, SeedOnTheBorderOrOffTheScreenPaintsNothing) {
  m.DrawLineOrBox(10, 10, 60, 40, 1, BoxKind::Box);
  const Points before = Lit();
  m.FloodFillArea(10, 20, 1, 1);
  m.FloodFillArea(-1, 20, 1, 1);
  m.FloodFillArea(30, 200, 1, 1);
  EXPECT_EQ(Lit(), before);
}

TEST_F(GraphicsTest, FillWithoutBorderStopsAtThePaintColour) {
  m.DrawLineOrBox(10, 10, 60, 40, 1, BoxKind::Box);
  m.FloodFillArea(30, 20, 1);
  ExpectScreen([](int x, int y) { return x >= 10 && x <= 60 && y >= 10 && y <= 40 ? 1 : 0; });

  m.SetScreenMode(1);
  m.FloodFillArea(0, 0, 2);  // the whole empty screen, and it ends
  ExpectScreen([](int, int) { return 2; });
}

}  // namespace
