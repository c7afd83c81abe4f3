// The font of codes 0-127, made at build time from a console font.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// Eight pixel rows a glyph, top row first, leftmost pixel in bit 7.
extern const std::array<std::array<std::uint8_t, 8>, 128> kBuiltinFont;

}  // namespace machine
