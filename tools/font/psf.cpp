#include "tools/font/psf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

namespace font {
namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSequence = 0xFFFE;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2StartSequence = 0xFE;
constexpr std::size_t kPsf2HeaderSize = 32;
constexpr std::uint8_t kGzipMagic[] = {0x1F, 0x8B};

// Reads the file's bytes front to back; every shortfall is a malformed font.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const std::string& name)
      : bytes_(bytes), name_(name) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }

  std::uint8_t U8(const char* what) { return Take(1, what)[0]; }
  std::uint16_t U16(const char* what) {
    auto b = Take(2, what);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
  }
  std::uint32_t U32(const char* what) {
    auto b = Take(4, what);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
  }
  std::span<const std::uint8_t> Take(std::size_t count, const char* what) {
    if (count > bytes_.size() - pos_) Fail(std::string("truncated ") + what);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  void Seek(std::size_t pos, const char* what) {
    if (pos > bytes_.size()) Fail(std::string("truncated ") + what);
    pos_ = pos;
  }
  [[noreturn]] void Fail(const std::string& fault) const { throw PsfError(name_ + ": " + fault); }

 private:
  std::span<const std::uint8_t> bytes_;
  const std::string& name_;
  std::size_t pos_ = 0;
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The first code point listed wins, so a glyph named again later does not take over.
void AddCodePoint(PsfFont& font, char32_t code_point, std::size_t glyph) {
  font.glyph_of.emplace(code_point, glyph);
}

void ReadPsf1Table(Reader& in, PsfFont& font) {
  for (std::size_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      std::uint16_t value = in.U16("Unicode table");
      if (value == kPsf1Separator) break;
      if (value == kPsf1StartSequence) {
        in_sequences = true;
      } else if (!in_sequences) {
        AddCodePoint(font, value, glyph);
      }
    }
  }
}

// One UTF-8 character; the lead byte has already been read.
char32_t ReadUtf8(Reader& in, std::uint8_t lead) {
  int extra;
  char32_t value;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07;
  } else {
    in.Fail("bad UTF-8 in Unicode table");
  }
  for (int i = 0; i < extra; ++i) {
    std::uint8_t next = in.U8("Unicode table");
    if ((next & 0xC0) != 0x80) in.Fail("bad UTF-8 in Unicode table");
    value = value << 6 | (next & 0x3F);
  }
  return value;
}

void ReadPsf2Table(Reader& in, PsfFont& font) {
  for (std::size_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      std::uint8_t lead = in.U8("Unicode table");
      if (lead == kPsf2Separator) break;
      if (lead == kPsf2StartSequence) {
        in_sequences = true;
        continue;
      }
      char32_t code_point = ReadUtf8(in, lead);
      if (!in_sequences) AddCodePoint(font, code_point, glyph);
    }
  }
}

void ReadGlyphs(Reader& in, PsfFont& font) {
  auto data = in.Take(font.glyph_count * font.bytes_per_glyph, "glyph data");
  font.glyphs.assign(data.begin(), data.end());
}

PsfFont ParsePsf1(Reader& in, PsfFont font) {
  in.Take(2, "header");
  std::uint8_t mode = in.U8("header");
  std::uint8_t char_size = in.U8("header");
  if (char_size == 0) in.Fail("zero glyph height");
  font.width = 8;
  font.height = char_size;
  font.bytes_per_glyph = char_size;
  font.glyph_count = (mode & kPsf1Has512) ? 512 : 256;
  font.has_unicode_table = (mode & kPsf1HasTable) != 0;
  ReadGlyphs(in, font);
  if (font.has_unicode_table) ReadPsf1Table(in, font);
  return font;
}

PsfFont ParsePsf2(Reader& in, PsfFont font) {
  in.Take(4, "header");
  std::uint32_t version = in.U32("header");
  std::uint32_t header_size = in.U32("header");
  std::uint32_t flags = in.U32("header");
  std::uint32_t count = in.U32("header");
  std::uint32_t char_size = in.U32("header");
  std::uint32_t height = in.U32("header");
  std::uint32_t width = in.U32("header");
  if (version != 0) in.Fail("unknown PSF2 version " + std::to_string(version));
  if (header_size < kPsf2HeaderSize) in.Fail("PSF2 header too small");
  if (width == 0 || height == 0 || width > 64 || height > 64) in.Fail("bad glyph size");
  if (char_size != height * ((width + 7) / 8)) in.Fail("glyph size does not match its bytes");
  if (count == 0 || count > 65536) in.Fail("bad glyph count");
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.bytes_per_glyph = char_size;
  font.glyph_count = count;
  font.has_unicode_table = (flags & kPsf2HasTable) != 0;
  in.Seek(header_size, "header");
  ReadGlyphs(in, font);
  if (font.has_unicode_table) ReadPsf2Table(in, font);
  return font;
}

}  // namespace

std::optional<Glyph8> PsfFont::Find(char32_t code_point) const {
  auto found = glyph_of.find(code_point);
  if (found == glyph_of.end()) return std::nullopt;
  Glyph8 glyph;
  std::copy_n(glyphs.begin() + static_cast<std::ptrdiff_t>(found->second * bytes_per_glyph),
              glyph.size(), glyph.begin());
  return glyph;
}

PsfFont ParsePsf(std::span<const std::uint8_t> bytes, const std::string& name) {
  Reader in(bytes, name);
  PsfFont font;
  font.name = name;
  if (StartsWith(bytes, kPsf1Magic)) return ParsePsf1(in, std::move(font));
  if (StartsWith(bytes, kPsf2Magic)) return ParsePsf2(in, std::move(font));
  if (StartsWith(bytes, kGzipMagic)) in.Fail("compressed with gzip; unpack it first");
  in.Fail("not a PSF font (bad magic number)");
}

PsfFont LoadPsf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw PsfError(path + ": cannot open font file");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
  if (file.bad()) throw PsfError(path + ": cannot read font file");
  return ParsePsf(bytes, path);
}

namespace {

void Check8x8WithTable(const PsfFont& font) {
  if (font.width != 8 || font.height != 8) {
    throw PsfError(font.name + ": glyphs are " + std::to_string(font.width) + "x" +
                   std::to_string(font.height) + ", not 8x8");
  }
  if (!font.has_unicode_table) throw PsfError(font.name + ": font has no Unicode table");
}

}  // namespace

FontSet::FontSet(std::vector<PsfFont> fonts) : fonts_(std::move(fonts)) {
  if (fonts_.empty()) throw PsfError("no font given");
  for (const PsfFont& font : fonts_) Check8x8WithTable(font);
}

void FontSet::TakeFrom(PsfFont font, const std::vector<char32_t>& code_points) {
  Check8x8WithTable(font);
  for (char32_t code_point : code_points) {
    std::optional<Glyph8> glyph = font.Find(code_point);
    if (!glyph) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
      throw PsfError(font.name + ": font lacks " + name);
    }
    taken_[code_point] = *glyph;
  }
}

FontSet FontSet::Load(const std::vector<std::string>& paths) {
  std::vector<PsfFont> fonts;
  for (const std::string& path : paths) fonts.push_back(LoadPsf(path));
  return FontSet(std::move(fonts));
}

std::optional<Glyph8> FontSet::Find(char32_t code_point) const {
  if (auto taken = taken_.find(code_point); taken != taken_.end()) return taken->second;
  for (const PsfFont& font : fonts_) {
    if (auto glyph = font.Find(code_point)) return glyph;
  }
  return std::nullopt;
}

}  // namespace font
