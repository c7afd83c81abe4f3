// Reader for Linux console fonts (PSF version 1 and 2) and their Unicode tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace font {

// Eight pixel rows, top row first, leftmost pixel in bit 7.
using Glyph8 = std::array<std::uint8_t, 8>;

// A missing, unreadable or malformed font; the message names the file and the fault.
class PsfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PsfFont {
  std::string name;  // the file it came from, for messages
  int width = 0, height = 0;
  std::size_t bytes_per_glyph = 0;
  std::size_t glyph_count = 0;
  std::vector<std::uint8_t> glyphs;  // glyph_count * bytes_per_glyph, rows top first
  bool has_unicode_table = false;
  // Single code points only; multi-character sequences are not needed for one-byte code pages.
  std::unordered_map<char32_t, std::size_t> glyph_of;

  // The 8x8 glyph shown for `code_point`, if the table lists one. Requires an 8x8 font.
  std::optional<Glyph8> Find(char32_t code_point) const;
};

// Throws PsfError (prefixed with `name`) when `bytes` is not a whole PSF1 or PSF2 font.
PsfFont ParsePsf(std::span<const std::uint8_t> bytes, const std::string& name);

// Reads an uncompressed PSF file; throws PsfError.
PsfFont LoadPsf(const std::string& path);

// Several fonts searched in order: a code point the first lacks comes from the next.
class FontSet {
 public:
  // Every font must be 8x8 and carry a Unicode table; throws PsfError otherwise.
  explicit FontSet(std::vector<PsfFont> fonts);
  static FontSet Load(const std::vector<std::string>& paths);

  std::optional<Glyph8> Find(char32_t code_point) const;

  // These code points come from `font` whatever the others hold: a font can draw a few
  // characters wrong that another draws right. Throws PsfError when `font` lacks one or is not
  // an 8x8 font with a Unicode table.
  void TakeFrom(PsfFont font, const std::vector<char32_t>& code_points);

 private:
  std::vector<PsfFont> fonts_;
  std::unordered_map<char32_t, Glyph8> taken_;
};

}  // namespace font
