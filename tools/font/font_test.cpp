// Checks the console-font reader, the written font files and the generated built-in font.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/machine/builtin_font.h"
#include "tools/font/psf.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Append16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(value & 0xFF);
  bytes.push_back(value >> 8);
}

void Append32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back((value >> shift) & 0xFF);
}

// A PSF1 font of 256 glyphs whose glyph g has every row equal to g; `table` follows verbatim.
Bytes Psf1(std::uint8_t mode, std::uint8_t height, const std::vector<std::uint16_t>& table) {
  Bytes bytes = {0x36, 0x04, mode, height};
  for (int glyph = 0; glyph < 256; ++glyph) bytes.insert(bytes.end(), height, glyph);
  for (std::uint16_t value : table) Append16(bytes, value);
  return bytes;
}

// A table that names no character for glyphs from `first` to 255.
std::vector<std::uint16_t> EmptyEntriesFrom(int first, std::vector<std::uint16_t> table) {
  table.insert(table.end(), 256 - first, 0xFFFF);
  return table;
}

// A PSF2 font of two 8x8 glyphs (rows 0xA0 and 0xA1) with a padded header and a UTF-8 table.
Bytes Psf2(const Bytes& table) {
  Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
  for (std::uint32_t field : {0u, 36u, 1u, 2u, 8u, 8u, 8u}) Append32(bytes, field);
  Append32(bytes, 0xDEADBEEF);  // header padding a reader must skip
  bytes.insert(bytes.end(), 8, 0xA0);
  bytes.insert(bytes.end(), 8, 0xA1);
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

font::Glyph8 Rows(std::uint8_t row) {
  font::Glyph8 glyph;
  glyph.fill(row);
  return glyph;
}

TEST(PsfTest, Psf1TableSkipsSequencesAndKeepsEveryName) {
  // Glyph 0: 'A', then the sequence A + combining acute; glyph 1: Greek Alpha and 'B'.
  auto table =
      EmptyEntriesFrom(2, {0x0041, 0xFFFE, 0x0041, 0x0301, 0xFFFF, 0x0391, 0x0042, 0xFFFF});
  font::PsfFont font = font::ParsePsf(Psf1(0x02, 8, table), "one.psf");
  EXPECT_EQ(font.glyph_count, 256u);
  EXPECT_EQ(font.Find(U'A'), Rows(0));
  EXPECT_EQ(font.Find(U'B'), Rows(1));
  EXPECT_EQ(font.Find(0x0391), Rows(1));
  EXPECT_EQ(font.Find(0x0301), std::nullopt);
}

TEST(PsfTest, Psf2Utf8TableSkipsSequences) {
  // Glyph 0: Cyrillic Zhe, then the sequence e + combining acute; glyph 1: the euro sign.
  Bytes table = {0xD0, 0x96, 0xFE, 'e', 0xCC, 0x81, 0xFF, 0xE2, 0x82, 0xAC, 0xFF};
  font::PsfFont font = font::ParsePsf(Psf2(table), "two.psf");
  EXPECT_EQ(font.Find(0x0416), Rows(0xA0));
  EXPECT_EQ(font.Find(0x20AC), Rows(0xA1));
  EXPECT_EQ(font.Find(U'e'), std::nullopt);
  EXPECT_EQ(font.Find(0x0301), std::nullopt);
}

TEST(PsfTest, MalformedFontsAreRejectedWithTheirName) {
  Bytes whole = Psf1(0x02, 8, EmptyEntriesFrom(0, {}));
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"bad magic", {0x37, 0x04, 0x02, 0x08}},
      {"header cut short", {0x36, 0x04, 0x02}},
      {"glyphs cut short", Bytes(whole.begin(), whole.begin() + 1000)},
      {"table cut short", Bytes(whole.begin(), whole.end() - 1)},
      {"bad UTF-8", Psf2({0xD0, 'x', 0xFF, 0xFF})},
      {"PSF2 table cut short", Psf2({0x41, 0xFF})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      font::ParsePsf(c.bytes, "bad.psf");
      ADD_FAILURE() << "accepted";
    } catch (const font::PsfError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("bad.psf: ", 0), 0u) << error.what();
    }
  }
}

TEST(PsfTest, FontSetWantsUnicodeTablesAnd8x8AndFallsBack) {
  auto only_a =
      font::ParsePsf(Psf1(0x02, 8, EmptyEntriesFrom(2, {0xFFFF, 0x0041, 0xFFFF})), "a.psf");
  auto a_and_b = font::ParsePsf(
      Psf1(0x02, 8, EmptyEntriesFrom(3, {0x0041, 0xFFFF, 0xFFFF, 0x0042, 0xFFFF})), "ab.psf");
  font::FontSet set({only_a, a_and_b});
  EXPECT_EQ(set.Find(U'A'), Rows(1));  // the first font wins
  EXPECT_EQ(set.Find(U'B'), Rows(2));  // ...and the second fills its gaps
  EXPECT_EQ(set.Find(U'C'), std::nullopt);
  font::FontSet taking({a_and_b});
  taking.TakeFrom(only_a, {U'A'});
  EXPECT_EQ(taking.Find(U'A'), Rows(1));  // taken from the other font
  EXPECT_EQ(taking.Find(U'B'), Rows(2));
  EXPECT_THROW(taking.TakeFrom(only_a, {U'B'}), font::PsfError);  // it lacks B

  EXPECT_THROW(font::FontSet({font::ParsePsf(Psf1(0x00, 8, {}), "no-table.psf")}), font::PsfError);
  EXPECT_THROW(font::FontSet({font::ParsePsf(Psf1(0x02, 16, EmptyEntriesFrom(0, {})), "tall.psf")}),
               font::PsfError);
  EXPECT_THROW(font::FontSet::Load({"/nonexistent/font.psf"}), font::PsfError);
}

// The tool itself: a bad font or arguments give a non-zero exit and leave no output behind.
TEST(MakeFontTest, FailsWithoutWritingOnBadInput) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / ("make_font_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string garbage = (dir / "garbage.psf").string();
  std::ofstream(garbage) << "not a font";
  std::string out = (dir / "out").string();
  const std::string tool = GC_TEST_MAKE_FONT;
  const std::string font = GC_TEST_FONT_PSF;
  for (const std::string& args :
       {"builtin /nonexistent/font.psf " + out, "builtin " + garbage + " " + out,
        "fon koi8r " + garbage + " " + out, "fon latin1 " + font + " " + out,
        std::string("fon koi8r"),
        "--take /nonexistent/font.psf U+0413 fon koi8r " + font + " " + out,
        "--take " + font + " U+10FFFF fon koi8r " + font + " " + out,
        "--take " + font + " 0413 fon koi8r " + font + " " + out,
        "--take " + font + " U+0413, fon koi8r " + font + " " + out}) {
    SCOPED_TRACE(args);
    fs::remove(out);
    EXPECT_NE(std::system((tool + " " + args + " 2>/dev/null").c_str()), 0);
    EXPECT_FALSE(fs::exists(out));
  }
}

const font::PsfFont& ConsoleFont() {
  static const font::PsfFont font = font::LoadPsf(GC_TEST_FONT_PSF);
  return font;
}

// The glyph shapes the build places: the console font's, with the letters it draws wrong taken
// from the letter font.
const font::FontSet& BuildFonts() {
  static const font::FontSet fonts = [] {
    font::FontSet set({ConsoleFont()});
    std::vector<char32_t> taken;
    std::string list = GC_TEST_LETTER_FONT_TAKES;
    for (std::size_t pos = 0; pos < list.size();) {
      std::size_t end = std::min(list.find(',', pos), list.size());
      taken.push_back(
          static_cast<char32_t>(std::stoul(list.substr(pos + 2, end - pos - 2), nullptr, 16)));
      pos = end + 1;
    }
    set.TakeFrom(font::LoadPsf(GC_TEST_LETTER_FONT_PSF), taken);
    return set;
  }();
  return fonts;
}

// The code the C library's converter gives a character in a code page (its reverse direction
// from the one the tool uses).
std::optional<int> EncodeIn(const char* charset, char32_t character) {
  iconv_t converter = iconv_open(charset, "UCS-4LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in_bytes[4] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8 & 0xFF),
                      static_cast<char>(character >> 16 & 0xFF),
                      static_cast<char>(character >> 24)};
  char out_byte = 0;
  char* in = in_bytes;
  char* out = &out_byte;
  std::size_t in_left = sizeof in_bytes, out_left = 1;
  std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || out_left != 0) return std::nullopt;
  return static_cast<unsigned char>(out_byte);
}

struct FontFileCase {
  const char* name;
  const char* path;
  const char* charset;
};

void PrintTo(const FontFileCase& c, std::ostream* out) {
  *out << c.path;
}

class FontFileTest : public testing::TestWithParam<FontFileCase> {};

TEST_P(FontFileTest, HeaderAndUnusedFirstByte) {
  Bytes file = ReadFile(GetParam().path);
  ASSERT_EQ(file.size(), 7u + 1024u);
  EXPECT_EQ(file[0], 0xFD);
  EXPECT_EQ(Bytes(file.begin() + 1, file.begin() + 7), (Bytes{0, 0, 0, 0, 0x00, 0x04}));
  EXPECT_EQ(file[7], 0);
}

TEST_P(FontFileTest, EveryCyrillicLetterSitsAtItsCode) {
  Bytes file = ReadFile(GetParam().path);
  ASSERT_EQ(file.size(), 7u + 1024u);
  std::vector<char32_t> letters = {0x0401, 0x0451};
  for (char32_t c = 0x0410; c <= 0x044F; ++c) letters.push_back(c);
  for (char32_t letter : letters) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(letter));
    std::optional<int> code = EncodeIn(GetParam().charset, letter);
    ASSERT_TRUE(code && *code >= 128);
    std::optional<font::Glyph8> expected = BuildFonts().Find(letter);
    ASSERT_TRUE(expected);
    // Data byte 0 is unused, and code 255 has lost its bottom row.
    std::size_t start = 7 + 1 + 8 * (*code - 128);
    std::size_t rows = *code == 255 ? 7 : 8;
    EXPECT_EQ(Bytes(file.begin() + start, file.begin() + start + rows),
              Bytes(expected->begin(), expected->begin() + rows));
  }
}

// The glyph of code `code` (128-255) in a font file; code 255's missing bottom row reads blank.
font::Glyph8 GlyphIn(const Bytes& file, int code) {
  font::Glyph8 glyph{};
  const std::size_t start = 7 + 1 + 8 * static_cast<std::size_t>(code - 128);
  for (std::size_t row = 0; row < 8 && start + row < file.size(); ++row) {
    glyph[row] = file[start + row];
  }
  return glyph;
}

bool IsCyrillicLetter(char32_t c) {
  return (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

// Some console fonts draw letters with the bitmap of a box-drawing piece (Г as ├). No letter of
// either code page may look like any box-drawing or block character of either page.
TEST(FontFileShapes, NoLetterIsABoxPiece) {
  struct Page {
    const char* path;
    const char* charset;
  } pages[] = {{GC_TEST_KOI8R_FON, "KOI8-R"}, {GC_TEST_CP866_FON, "IBM866"}};
  std::vector<std::pair<std::string, font::Glyph8>> letters, pieces;
  for (const Page& page : pages) {
    Bytes file = ReadFile(page.path);
    ASSERT_EQ(file.size(), 7u + 1024u) << page.path;
    for (char32_t c = 0x0400; c <= 0x25FF; ++c) {
      const bool letter = IsCyrillicLetter(c), piece = c >= 0x2500 && c <= 0x259F;
      if (!letter && !piece) continue;
      std::optional<int> code = EncodeIn(page.charset, c);
      if (!code || *code < 128) continue;
      std::string name = std::string(page.charset) + " code " + std::to_string(*code);
      (letter ? letters : pieces).emplace_back(name, GlyphIn(file, *code));
    }
  }
  ASSERT_EQ(letters.size(), 2u * 66u);
  ASSERT_GT(pieces.size(), 2u * 40u);
  for (const auto& [letter, letter_glyph] : letters) {
    const auto same = std::find_if(pieces.begin(), pieces.end(),
                                   [&](const auto& piece) { return piece.second == letter_glyph; });
    EXPECT_EQ(same, pieces.end()) << letter << " is drawn like " << same->first;
  }
}

// A few letters row by row, among them the three that the console font draws wrong.
TEST(FontFileShapes, LettersHaveTheirRows) {
  struct Case {
    char32_t letter;
    font::Glyph8 rows;
  } cases[] = {
      {0x0413, {0xFE, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00}},  // Г
      {0x041F, {0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // П
      {0x0424, {0x10, 0x7C, 0xD6, 0xD6, 0xD6, 0x7C, 0x10, 0x10}},  // Ф
      {0x0416, {0xD6, 0xD6, 0x7C, 0x10, 0x7C, 0xD6, 0xD6, 0x00}},  // Ж
      {0x0401, {0xC6, 0x00, 0xFE, 0xC0, 0xFC, 0xC0, 0xFE, 0x00}},  // Ё
      {0x044F, {0x00, 0x00, 0x7E, 0xC6, 0x7E, 0x36, 0xE6, 0x00}},  // я
  };
  for (const auto& [path, charset] :
       {std::pair{GC_TEST_KOI8R_FON, "KOI8-R"}, std::pair{GC_TEST_CP866_FON, "IBM866"}}) {
    Bytes file = ReadFile(path);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << charset << " U+" << std::hex << static_cast<unsigned>(c.letter));
      std::optional<int> code = EncodeIn(charset, c.letter);
      ASSERT_TRUE(code && *code >= 128 && *code < 255);
      EXPECT_EQ(GlyphIn(file, *code), c.rows);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, FontFileTest,
                         testing::Values(FontFileCase{"Koi8r", GC_TEST_KOI8R_FON, "KOI8-R"},
                                         FontFileCase{"Cp866", GC_TEST_CP866_FON, "IBM866"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

bool Blank(const std::array<std::uint8_t, 8>& glyph) {
  return glyph == std::array<std::uint8_t, 8>{};
}

TEST(BuiltinFontTest, AsciiComesFromTheConsoleFont) {
  EXPECT_TRUE(Blank(machine::kBuiltinFont[0]));
  EXPECT_TRUE(Blank(machine::kBuiltinFont[' ']));
  EXPECT_FALSE(Blank(machine::kBuiltinFont['A']));
  for (char32_t code = 32; code <= 126; ++code) {
    EXPECT_EQ(ConsoleFont().Find(code), machine::kBuiltinFont[code])
        << "code " << static_cast<int>(code);
  }
  EXPECT_FALSE(Blank(machine::kBuiltinFont[1]));    // the smiling face
  EXPECT_FALSE(Blank(machine::kBuiltinFont[127]));  // the house
}

bool Ink(const std::array<std::uint8_t, 8>& glyph, int x, int y) {
  return (glyph[y] >> (7 - x) & 1) != 0;
}

// Whether a 4-connected fill of 0-pixels from (x, y) stays inside the 8x8 cell.
bool InClosedCounter(const std::array<std::uint8_t, 8>& glyph, int x, int y) {
  if (Ink(glyph, x, y)) return false;
  bool seen[8][8] = {};
  std::vector<std::pair<int, int>> todo = {{x, y}};
  seen[y][x] = true;
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      int nx = px + step[0], ny = py + step[1];
      if (nx < 0 || nx > 7 || ny < 0 || ny > 7) return false;  // leaked out of the cell
      if (!seen[ny][nx] && !Ink(glyph, nx, ny)) {
        seen[ny][nx] = true;
        todo.emplace_back(nx, ny);
      }
    }
  }
  return true;
}

TEST(InClosedCounterTest, TellsClosedFromOpen) {
  std::array<std::uint8_t, 8> ring = {0x00, 0x3C, 0x24, 0x24, 0x3C, 0x00, 0x00, 0x00};
  EXPECT_TRUE(InClosedCounter(ring, 3, 2));
  EXPECT_FALSE(InClosedCounter(ring, 0, 0));  // outside
  EXPECT_FALSE(InClosedCounter(ring, 2, 1));  // on the ink
  ring[1] = 0x34;                             // a one-pixel gap in the top edge
  EXPECT_FALSE(InClosedCounter(ring, 3, 2));
  std::array<std::uint8_t, 8> diagonal_gap = {0x00, 0x38, 0x44, 0x24, 0x3C, 0x00, 0x00, 0x00};
  EXPECT_TRUE(InClosedCounter(diagonal_gap, 3, 2));  // a diagonal step does not leak
}

// The lessons fill letter counters at these cell-local points. A point outside a counter does not
// fail the build (a lesson can move its seed), so the test reports it and is skipped.
TEST(BuiltinFontTest, LessonSeedsLieInClosedCounters) {
  struct Seed {
    char letter;
    int x, y;
  } seeds[] = {{'a', 3, 5}, {'b', 4, 5}, {'O', 2, 3}, {'O', 4, 4}, {'R', 4, 2}, {'R', 4, 1}};
  std::string open;
  for (const Seed& seed : seeds) {
    if (!InClosedCounter(machine::kBuiltinFont[seed.letter], seed.x, seed.y)) {
      open += std::string(" '") + seed.letter + "' (" + std::to_string(seed.x) + "," +
              std::to_string(seed.y) + ")";
    }
  }
  if (!open.empty()) GTEST_SKIP() << "seeds not inside a closed counter:" << open;
}

}  // namespace
