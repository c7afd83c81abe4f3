// Pictures for the adapter's screens: SVG rendering, reduction to the screen's colours, and the
// two packings the programs load: a whole screen of display memory and a captured image.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace picture {

// A missing, unreadable or unfitting input; the message names the file and the fault.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Pixels as rendered, top row first.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Pixels as colour numbers of a screen mode: 0-3 in the four-colour mode, 0-1 in the other.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Colours of the 320x200 mode in colour-number order: black, cyan, magenta, white.
inline constexpr std::array<Rgb, 4> kFourColours = {Rgb{0x00, 0x00, 0x00}, Rgb{0x55, 0xFF, 0xFF},
                                                    Rgb{0xFF, 0x55, 0xFF}, Rgb{0xFF, 0xFF, 0xFF}};

inline constexpr int kScreenHeight = 200;
inline constexpr int kFourColourWidth = 320;
inline constexpr int kTwoColourWidth = 640;
inline constexpr std::size_t kDisplayBytes = 16384;

// The colour number of the four-colour mode nearest to `colour` (squared distance in RGB; a tie
// goes to the lower number).
int NearestFourColour(Rgb colour);
// 1 (white) for a colour at least half as bright as white, else 0 (black).
int TwoColourThreshold(Rgb colour);

IndexedImage ReduceToFourColours(const RgbImage& image);
IndexedImage ReduceToTwoColours(const RgbImage& image);

// Renders `svg_path` scaled into a width x height viewport over black, so that whatever the
// drawing leaves transparent is black on the screen.
RgbImage RenderSvg(const std::string& svg_path, int width, int height);

// The display memory of a 320x200 four-colour screen showing `screen`, interleaved as the adapter
// reads it: even rows from offset 0, odd rows from 8192, 80 bytes a row.
std::vector<std::uint8_t> FourColourScreenMemory(const IndexedImage& screen);
// A title picture file: a binary image of the screen memory addressed to the display segment.
std::vector<std::uint8_t> MakeTitlePicture(const IndexedImage& screen);

// A captured image as PasteScreenRegion reads it: width in bits and height (words, low byte
// first), then the rows packed leftmost pixel in the high bits, each padded with 0 to a byte.
std::vector<std::uint8_t> PackCapturedImage(const IndexedImage& image, int bits_per_pixel);
std::size_t CapturedImageSize(int width, int height, int bits_per_pixel);

// Writes `image` as a PNG in the shown colours of the mode `screen_width` wide, each pixel
// stretched to the 640x480 shape of the real screen, for looking at a design.
void WritePreviewPng(const IndexedImage& image, int screen_width, const std::string& png_path);

// Writes `bytes` to `path` whole, or removes what was written and throws.
void WriteFileOrThrow(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace picture
