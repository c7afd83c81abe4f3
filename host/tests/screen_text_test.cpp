#include "host/screen_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "host/png.h"
#include "host/scripted_host.h"

namespace host {
namespace {

using machine::Machine;

// A glyph table in which Cyrillic А (KOI8-R 0xE1) looks exactly like Latin A, as in real fonts.
class ScreenTextTest : public ::testing::Test {
 protected:
  ScreenTextTest() : m(host, machine::CodePage::Koi8r) {
    m.SetScreenMode(2);
    const auto latinA = m.GlyphRows('A');
    std::copy(latinA.begin(), latinA.end(), table.begin() + 8 * (0xE1 - 128));
    const auto latinB = m.GlyphRows('B');
    std::copy(latinB.begin(), latinB.end(), table.begin() + 8 * (0xE2 - 128));
    m.SetHighGlyphTable(table);
  }
  ScriptedHost host;
  Machine m;
  std::vector<std::uint8_t> table = std::vector<std::uint8_t>(1023, 0);
};

TEST_F(ScreenTextTest, LookAlikesAreToldApartThroughCaptureAndPaste) {
  m.MoveTextCursor(3, 5);
  m.DrawText(m.Encode("A А B"));
  EXPECT_EQ(ScreenText(m).Text(3, 5, 5), "A А B");

  std::vector<std::uint8_t> saved(16004);
  m.CaptureScreenRegion(0, 0, 639, 199, saved);
  m.ClearScreen();
  EXPECT_EQ(ScreenText(m).Text(3, 5, 5), "     ");
  m.PasteScreenRegion(0, 0, saved, machine::PasteAction::Xor);
  EXPECT_EQ(ScreenText(m).Text(3, 5, 5), "A А B");
}

TEST_F(ScreenTextTest, InvertedCellsAreMarkedAndGraphicsAreUnknown) {
  m.MoveTextCursor(1, 1);
  m.DrawText("ab cd");
  std::vector<std::uint8_t> box(4 + 8 * 2);
  m.CaptureScreenRegion(8, 0, 23, 7, box);
  m.PasteScreenRegion(8, 0, box, machine::PasteAction::InvertedStore);
  m.DrawLineOrBox(0, 100, 639, 100, 1, machine::BoxKind::Line);
  const ScreenText text(m);
  EXPECT_EQ(text.At(1, 2).code, 'b');
  EXPECT_TRUE(text.At(1, 2).inverted);
  EXPECT_EQ(text.Row(1).substr(0, 9), "a«b »cd");
  EXPECT_EQ(text.At(13, 1).code, -1);
  EXPECT_EQ(text.Text(13, 1, 1), "\xEF\xBF\xBD");
}

TEST_F(ScreenTextTest, PngHoldsTheScreenAtFourToThree) {
  m.MoveTextCursor(1, 1);
  m.DrawText("X");
  const auto rgb = ScreenRgb(m.display(), 640, 480);
  const auto png = EncodePng(rgb, 640, 480);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ((png[16] << 8) | png[17], 0);  // width 640: 0x00000280
  EXPECT_EQ((png[18] << 8) | png[19], 640);
  EXPECT_EQ((png[22] << 8) | png[23], 480);
  // The image data inflates back to the rows, each led by a zero filter byte.
  const std::size_t idatLength = (png[33] << 24) | (png[34] << 16) | (png[35] << 8) | png[36];
  std::vector<std::uint8_t> raw(480 * (1 + 640 * 3));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, &png[41], idatLength), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  for (int y = 0; y < 480; y += 7) {
    EXPECT_EQ(raw[y * (1 + 640 * 3)], 0);
    for (int x = 0; x < 640; x += 5) {
      const auto shown = m.display().Pixel(x, y * 200 / 480);
      EXPECT_EQ(raw[y * (1 + 640 * 3) + 1 + x * 3], shown ? 0xFF : 0) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace host
