#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/machine/machine.h"
#include "host/scripted_host.h"

namespace {

using machine::BoxKind;
using machine::PasteAction;
using Bytes = std::vector<std::uint8_t>;

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { m.SetScreenMode(2); }

  int At(int x, int y) const { return m.display().Pixel(x, y); }
  int Max() const { return m.display().maxColour(); }
  int Width() const { return m.display().width(); }

  // Uneven enough that a shifted or mirrored pixel shows.
  int Pattern(int x, int y) const { return (x * 5 + y * 3 + x / 7) % (Max() + 1); }

  void DrawPattern(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) m.PlotPoint(x, y, Pattern(x, y));
    }
  }

  void FillScreen(int colour) {
    m.DrawLineOrBox(0, 0, Width() - 1, 199, colour, BoxKind::FilledBox);
  }

  Bytes Capture(int x1, int y1, int x2, int y2) {
    const int bits = (std::abs(x2 - x1) + 1) * m.display().bitsPerPixel();
    Bytes image(4 + static_cast<std::size_t>(std::abs(y2 - y1) + 1) * ((bits + 7) / 8));
    m.CaptureScreenRegion(x1, y1, x2, y2, image);
    return image;
  }

  // The rectangle at (x,y) against `expected`, which is given the rectangle's own coordinates.
  void ExpectRect(int x, int y, int width, int height,
                  const std::function<int(int, int)>& expected) const {
    int wrong = 0;
    for (int dy = 0; dy < height; ++dy) {
      for (int dx = 0; dx < width; ++dx) {
        if (At(x + dx, y + dy) != expected(dx, dy) && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x + dx << "," << y + dy << ") is " << At(x + dx, y + dy)
                        << ", expected " << expected(dx, dy);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  host::ScriptedHost host;
  machine::Machine m{host, machine::CodePage::Koi8r};
};

struct RoundTripCase {
  int mode, width;
};

TEST_F(ImageTest, CaptureAndPasteRoundTripWithoutPaddingLeaking) {
  const RoundTripCase cases[] = {{2, 7}, {2, 21}, {2, 262}, {2, 601}, {1, 7}, {1, 21}, {1, 262}};
  constexpr int kHeight = 3, kFromX = 1, kFromY = 10, kToX = 3, kToY = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width);
    m.SetScreenMode(c.mode);
    DrawPattern(kFromX, kFromY, c.width, kHeight);
    const int bits = c.width * m.display().bitsPerPixel();
    const std::size_t rowBytes = (bits + 7) / 8;
    Bytes image(4 + kHeight * rowBytes + 3, 0xAA);
    m.CaptureScreenRegion(kFromX, kFromY, kFromX + c.width - 1, kFromY + kHeight - 1, image);

    EXPECT_EQ(image[0] | image[1] << 8, bits);
    EXPECT_EQ(image[2] | image[3] << 8, kHeight);
    EXPECT_EQ(image[image.size() - 3], 0xAA) << "wrote past the image";
    const int paddingMask = (1 << (rowBytes * 8 - bits)) - 1;
    for (int row = 0; row < kHeight; ++row) {
      EXPECT_EQ(image[4 + (row + 1) * rowBytes - 1] & paddingMask, 0) << "row " << row;
    }
    const auto original = [&](int dx, int dy) { return Pattern(kFromX + dx, kFromY + dy); };

    FillScreen(Max());
    m.PasteScreenRegion(kToX, kToY, image, PasteAction::Store);
    ExpectRect(kToX, kToY, c.width, kHeight, original);
    ExpectRect(kToX + c.width, kToY, 1, kHeight, [&](int, int) { return Max(); });
    ExpectRect(kToX - 1, kToY - 1, c.width + 2, 1, [&](int, int) { return Max(); });

    m.ClearScreen();
    m.PasteScreenRegion(kToX, kToY, image, PasteAction::InvertedStore);
    ExpectRect(kToX, kToY, c.width, kHeight,
               [&](int dx, int dy) { return Max() - original(dx, dy); });
    ExpectRect(kToX + c.width, kToY, 1, kHeight, [](int, int) { return 0; });
  }
}

TEST_F(ImageTest, CaptureWritesTheKnownByteLayout) {
  const int fourColour[2][5] = {{3, 0, 1, 2, 3}, {0, 0, 0, 0, 1}};
  m.SetScreenMode(1);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) m.PlotPoint(4 + x, y, fourColour[y][x]);
  }
  EXPECT_EQ(Capture(4, 0, 8, 1), (Bytes{10, 0, 2, 0, 0xC6, 0xC0, 0x00, 0x40}));
  EXPECT_EQ(Capture(8, 1, 4, 0), Capture(4, 0, 8, 1)) << "corners in either order";

  m.SetScreenMode(2);
  const int twoColour[9] = {1, 0, 1, 1, 0, 0, 1, 0, 1};
  for (int x = 0; x < 9; ++x) m.PlotPoint(8 + x, 0, twoColour[x]);
  EXPECT_EQ(Capture(8, 0, 16, 0), (Bytes{9, 0, 1, 0, 0xB2, 0x80}));
  EXPECT_EQ(Capture(0, 0, 600, 0)[1], 0x02) << "601 bits, high byte";
}

TEST_F(ImageTest, XorCopiesOntoBlackAndErasesWhenRepeated) {
  m.SetScreenMode(1);
  DrawPattern(0, 0, 30, 6);
  const Bytes image = Capture(0, 0, 29, 5);
  const auto original = [&](int dx, int dy) { return Pattern(dx, dy); };

  m.ClearScreen();
  m.PasteScreenRegion(40, 50, image, PasteAction::Xor);
  ExpectRect(40, 50, 30, 6, original);
  m.PasteScreenRegion(40, 50, image, PasteAction::Xor);
  ExpectRect(0, 0, Width(), 200, [](int, int) { return 0; });

  FillScreen(1);  // xor works on the pixel values: 2 over 1 gives 3
  m.PasteScreenRegion(40, 50, image, PasteAction::Xor);
  ExpectRect(40, 50, 30, 6, [&](int dx, int dy) { return original(dx, dy) ^ 1; });
}

TEST_F(ImageTest, OverlappingInvertedStoresInvertTheSharedRowOnce) {
  DrawPattern(0, 0, 120, 30);
  const Bytes upper = Capture(16, 4, 100, 12);
  const Bytes lower = Capture(16, 12, 100, 20);  // shares row 12 with the upper box
  m.PasteScreenRegion(16, 4, upper, PasteAction::InvertedStore);
  m.PasteScreenRegion(16, 12, lower, PasteAction::InvertedStore);
  ExpectRect(0, 0, 120, 30, [&](int x, int y) {
    const bool inverted = x >= 16 && x <= 100 && y >= 4 && y <= 20;
    return inverted ? 1 - Pattern(x, y) : Pattern(x, y);
  });
}

TEST_F(ImageTest, ImageSurvivesSwitchingTheModeAwayAndBack) {
  DrawPattern(0, 0, 601, 200);
  const Bytes image = Capture(0, 0, 600, 199);
  ASSERT_EQ(image.size(), 15204u);
  m.SetScreenMode(1);
  EXPECT_THROW(m.PasteScreenRegion(0, 0, image, PasteAction::Store), machine::FatalError)
      << "601 bits are no whole number of four-colour pixels";
  m.SetScreenMode(2);
  m.PasteScreenRegion(0, 0, image, PasteAction::Store);
  ExpectRect(0, 0, 601, 200, [&](int x, int y) { return Pattern(x, y); });
}

struct FatalCase {
  std::string name;
  int mode;
  std::function<void(machine::Machine&)> call;
};

TEST_F(ImageTest, BadRectanglesBuffersAndHeadersAreFatal) {
  Bytes small(200);
  const Bytes twoRowsClaimedOneGiven{8, 0, 2, 0, 0xFF};
  const Bytes tenPixels{10, 0, 1, 0, 0xFF, 0xC0};
  const Bytes oddBits{3, 0, 1, 0, 0xE0};
  const FatalCase cases[] = {
      {"capture past the right edge", 2,
       [&](auto& mc) { mc.CaptureScreenRegion(0, 0, 640, 199, small); }},
      {"capture past the four-colour edge", 1,
       [&](auto& mc) { mc.CaptureScreenRegion(0, 0, 320, 0, small); }},
      {"capture past the bottom", 2,
       [&](auto& mc) { mc.CaptureScreenRegion(0, 0, 5, 200, small); }},
      {"capture left of the screen", 2,
       [&](auto& mc) { mc.CaptureScreenRegion(-1, 0, 5, 5, small); }},
      {"capture into a buffer too small", 2,
       [&](auto& mc) { mc.CaptureScreenRegion(0, 0, 639, 3, small); }},
      {"header claims more rows than given", 2,
       [&](auto& mc) { mc.PasteScreenRegion(0, 0, twoRowsClaimedOneGiven, PasteAction::Store); }},
      {"shorter than a header", 2,
       [&](auto& mc) {
         mc.PasteScreenRegion(0, 0, std::span(tenPixels).first(3), PasteAction::Xor);
       }},
      {"paste past the right edge", 2,
       [&](auto& mc) { mc.PasteScreenRegion(631, 0, tenPixels, PasteAction::Store); }},
      {"paste past the bottom", 2,
       [&](auto& mc) { mc.PasteScreenRegion(0, 200, tenPixels, PasteAction::Store); }},
      {"paste above the screen", 2,
       [&](auto& mc) { mc.PasteScreenRegion(0, -1, tenPixels, PasteAction::Store); }},
      {"odd bits in the four-colour mode", 1,
       [&](auto& mc) { mc.PasteScreenRegion(0, 0, oddBits, PasteAction::Store); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.SetScreenMode(c.mode);
    EXPECT_THROW(c.call(m), machine::FatalError);
  }
  EXPECT_EQ(small, Bytes(200)) << "a failed capture writes nothing";
  m.SetScreenMode(2);
  m.PasteScreenRegion(630, 0, tenPixels, PasteAction::Store);  // the same image where it fits
  EXPECT_EQ(At(639, 0), 1);
}

class TextRecordTest : public ImageTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    m.SetScreenMode(GetParam());
    text = m.Encode("AА xy");  // Latin A and Cyrillic А look alike
    m.DrawText(text);
  }

  int Cells() const { return static_cast<int>(text.size()); }

  void ExpectCodes(int row, int column, int count) const {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(m.DrawnCode(row, column + i), static_cast<std::uint8_t>(text[i])) << "cell " << i;
    }
  }

  std::string text;
};

TEST_P(TextRecordTest, PasteOfTheWholeScreenPutsTheTextCodesBack) {
  Bytes image(16004);
  m.CaptureScreenRegion(0, 0, Width() - 1, 199, image);
  m.ClearScreen();
  ASSERT_EQ(m.DrawnCode(1, 1), -1);
  m.PasteScreenRegion(0, 0, image, PasteAction::Xor);
  ExpectCodes(1, 1, Cells());

  m.SetScreenMode(3 - GetParam());
  m.SetScreenMode(GetParam());
  m.PasteScreenRegion(0, 0, image, PasteAction::Store);
  ExpectCodes(1, 1, Cells());
}

TEST_P(TextRecordTest, CodesFollowAPasteOntoOtherCellsOnly) {
  // The last text cell and the row below are covered only in part.
  Bytes image = Capture(0, 0, 8 * (Cells() - 1) + 3, 9);
  m.ClearScreen();
  m.PasteScreenRegion(80, 16, image, PasteAction::InvertedStore);
  ExpectCodes(3, 11, Cells() - 1);
  EXPECT_EQ(m.DrawnCode(3, 10 + Cells()), -1) << "a partial cell";
  EXPECT_EQ(m.DrawnCode(1, 1), -1);

  m.ClearScreen();
  m.PasteScreenRegion(83, 16, image, PasteAction::Store);
  EXPECT_EQ(m.DrawnCode(3, 11), -1) << "off the cell grid";
  image[4] ^= 0xFF;
  m.PasteScreenRegion(80, 16, image, PasteAction::Store);
  EXPECT_EQ(m.DrawnCode(3, 11), -1) << "the buffer changed since its capture";
}

INSTANTIATE_TEST_SUITE_P(BothModes, TextRecordTest, ::testing::Values(1, 2));

}  // namespace
