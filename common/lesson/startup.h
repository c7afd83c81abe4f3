// What every lesson does at start: its glyph table for codes 128-255, the title melody, the
// discarding of typed-ahead keys and the pause for any key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/machine/machine.h"

namespace lesson {

// The font file's data: byte 0 belongs to no glyph; codes 128-255 take 8 bytes each from byte 1
// on. The last row of code 255 would lie past the table, and draws blank.
using GlyphTable = std::array<std::uint8_t, 1024>;

// The font file is loaded at the table's first byte; a file of more than 1024 data bytes is
// refused before any byte is written.
void LoadGlyphTable(machine::Machine& m, GlyphTable& table, const char* fontFile);

// Makes codes 128-255 draw from the table, starting at its second byte.
void InstallGlyphTable(machine::Machine& m, const GlyphTable& table);

// The melody under the title picture: the same notes at two tempos.
inline constexpr std::string_view kTitleMelody155 =
    "mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2";
inline constexpr std::string_view kTitleMelody150 =
    "mst150l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2";

// Discards every key typed ahead; presses held by an armed trap are not touched.
void FlushKeyboard(machine::Machine& m);

// A pause for any key: keys typed before it are discarded, the key that ends it is consumed,
// and nothing typed ahead is left afterwards. Armed function keys are taken by their traps.
void WaitAnyKey(machine::Machine& m);

}  // namespace lesson
