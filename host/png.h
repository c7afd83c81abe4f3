// Writes the screen as a PNG picture, at its true 4:3 shape or pixel for pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/machine/display.h"

namespace host {

// The screen as RGB bytes, `width` x `height`, scaled by nearest neighbour.
std::vector<std::uint8_t> ScreenRgb(const machine::Display& display, int width, int height);

// Encodes RGB bytes as a PNG file (uncompressed deflate blocks: no library needed).
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgb, int width, int height);

// 640x480 (the screen's true shape) unless `pixelForPixel`. False when the file cannot be written.
bool WriteScreenPng(const machine::Display& display, const std::filesystem::path& path,
                    bool pixelForPixel = false);

}  // namespace host
