// The adapter's display memory and the two screen modes that read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace machine {

enum class ScreenMode { FourColour = 1, TwoColour = 2 };

struct Rgb {
  std::uint8_t r, g, b;
};

// 16 KiB laid out as the adapter lays it out: even pixel rows from offset 0, odd rows from
// offset 8192, 80 bytes a row; two bits a pixel (320x200) or one bit (640x200), leftmost pixel in
// the high bits. Every drawing operation works on this memory, and the hosts present it.
class Display {
 public:
  static constexpr std::size_t kMemorySize = 16384;
  static constexpr int kHeight = 200;
  static constexpr int kRows = 25;
  static constexpr int kBytesPerRow = 80;

  explicit Display(ScreenMode mode = ScreenMode::FourColour) : mode_(mode) {}

  // Switches mode and clears the memory.
  void SetMode(ScreenMode mode);
  void Clear();

  ScreenMode mode() const { return mode_; }
  int width() const { return mode_ == ScreenMode::FourColour ? 320 : 640; }
  int height() const { return kHeight; }
  int bitsPerPixel() const { return mode_ == ScreenMode::FourColour ? 2 : 1; }
  int columns() const { return width() / 8; }
  // The colour text and "foreground" drawing use: 3 in the four-colour mode, 1 in the other.
  int foreground() const { return mode_ == ScreenMode::FourColour ? 3 : 1; }
  int maxColour() const { return mode_ == ScreenMode::FourColour ? 3 : 1; }

  // The colour a caller's colour number draws as: -1 is the foreground; in the two-colour mode
  // every non-zero colour is 1; in the four-colour mode a colour above 3 is 3.
  int MapColour(int colour) const;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < kHeight; }
  // Pixel access on screen coordinates; callers check Contains first.
  int Pixel(int x, int y) const;
  void SetPixel(int x, int y, int colour);

  std::span<std::uint8_t, kMemorySize> memory() { return memory_; }
  std::span<const std::uint8_t, kMemorySize> memory() const { return memory_; }

  // Shown colours of the mode: black, cyan, magenta, white; or black and white.
  Rgb ColourOf(int pixel) const;

  // Counts every change, so a host presents only when something changed.
  std::uint64_t generation() const { return generation_; }
  void MarkChanged() { ++generation_; }

 private:
  std::size_t Offset(int x, int y) const;

  ScreenMode mode_;
  std::array<std::uint8_t, kMemorySize> memory_{};
  std::uint64_t generation_ = 0;
};

}  // namespace machine
