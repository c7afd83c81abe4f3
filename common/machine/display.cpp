#include "common/machine/display.h"

#include <algorithm>

namespace machine {

void Display::SetMode(ScreenMode mode) {
  mode_ = mode;
  Clear();
}

void Display::Clear() {
  memory_.fill(0);
  MarkChanged();
}

int Display::MapColour(int colour) const {
  if (colour < 0) return foreground();
  if (mode_ == ScreenMode::TwoColour) return colour == 0 ? 0 : 1;
  return std::min(colour, 3);
}

std::size_t Display::Offset(int x, int y) const {
  const int pixelsPerByte = 8 / bitsPerPixel();
  return static_cast<std::size_t>((y & 1) * 8192 + (y >> 1) * kBytesPerRow + x / pixelsPerByte);
}

int Display::Pixel(int x, int y) const {
  const std::uint8_t byte = memory_[Offset(x, y)];
  if (mode_ == ScreenMode::FourColour) return (byte >> (6 - 2 * (x & 3))) & 3;
  return (byte >> (7 - (x & 7))) & 1;
}

void Display::SetPixel(int x, int y, int colour) {
  std::uint8_t& byte = memory_[Offset(x, y)];
  if (mode_ == ScreenMode::FourColour) {
    const int shift = 6 - 2 * (x & 3);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
  } else {
    const int shift = 7 - (x & 7);
    byte = static_cast<std::uint8_t>((byte & ~(1 << shift)) | ((colour & 1) << shift));
  }
  ++generation_;
}

Rgb Display::ColourOf(int pixel) const {
  static constexpr Rgb kFourColour[4] = {
      {0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
  if (mode_ == ScreenMode::FourColour) return kFourColour[pixel & 3];
  return pixel ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{0, 0, 0};
}

}  // namespace machine
