#include "common/machine/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace machine {
namespace {

// What glibc's iconv makes of one byte of the page, as a code point.
char32_t IconvChar(const char* pageName, std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", pageName);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << pageName;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = 4;
  iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
}

TEST(CodePage, EveryHighByteAgreesWithIconv) {
  for (const auto& [page, name] :
       {std::pair{CodePage::Koi8r, "KOI8-R"}, {CodePage::Cp866, "IBM866"}}) {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      EXPECT_EQ(CharForByte(page, byte), IconvChar(name, byte)) << name << " byte " << b;
      EXPECT_EQ(ByteForChar(page, CharForByte(page, byte)), byte) << name << " byte " << b;
    }
  }
}

TEST(CodePage, EncodesProgramTextAndKeepsLatinLookAlikesLatin) {
  // "Вы" with a Latin "B" typed by mistake would look the same on screen; it must stay ASCII.
  EXPECT_EQ(Encode(CodePage::Koi8r, "Вы"), "\xF7\xD9");
  EXPECT_EQ(Encode(CodePage::Cp866, "Вы"), "\x82\xEB");
  EXPECT_EQ(Encode(CodePage::Koi8r, "Bы"), "B\xD9");
  EXPECT_EQ(Decode(CodePage::Cp866, Encode(CodePage::Cp866, "Ёлка, ёж!")), "Ёлка, ёж!");
}

TEST(CodePage, RefusesWhatThePageLacks) {
  EXPECT_THROW(Encode(CodePage::Koi8r, "€"), std::invalid_argument);
  EXPECT_THROW(Encode(CodePage::Cp866, "\xD0"), std::invalid_argument);  // cut UTF-8
  EXPECT_FALSE(ByteForChar(CodePage::Cp866, U'ї' + 1000).has_value());
}

// Only the shortest form of a Unicode scalar value decodes; anything else would be a character
// nobody wrote ("\xC1\x81" is an overlong 'A', which the page has), so a text holding it fails.
TEST(Utf8, DecodesShortestFormsOfScalarValuesOnly) {
  struct Case {
    std::string_view bytes;
    std::optional<char32_t> value;
  } cases[] = {
      {"\x7F", 0x7F},
      {"\xC2\x80", 0x80},
      {"\xDF\xBF", 0x7FF},
      {"\xE0\xA0\x80", 0x800},
      {"\xED\x9F\xBF", 0xD7FF},
      {"\xEE\x80\x80", 0xE000},
      {"\xF0\x90\x80\x80", 0x10000},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
      {"\xC0\x80", std::nullopt},              // overlong NUL
      {"\xC1\x81", std::nullopt},              // overlong 'A'
      {"\xE0\x81\x81", std::nullopt},          // overlong 'A'
      {"\xE0\x9F\xBF", std::nullopt},          // overlong U+07FF
      {"\xF0\x80\x81\x81", std::nullopt},      // overlong 'A'
      {"\xF0\x8F\xBF\xBF", std::nullopt},      // overlong U+FFFF
      {"\xED\xA0\x80", std::nullopt},          // surrogate U+D800
      {"\xED\xBF\xBF", std::nullopt},          // surrogate U+DFFF
      {"\xF4\x90\x80\x80", std::nullopt},      // U+110000
      {"\xF7\xBF\xBF\xBF", std::nullopt},      // U+1FFFFF
      {"\xF8\x88\x80\x80\x80", std::nullopt},  // five bytes
      {"\x80", std::nullopt},                  // continuation byte first
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(NextUtf8(c.bytes, pos), c.value) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(pos, c.value ? c.bytes.size() : 0u);
  }
  EXPECT_THROW(Encode(CodePage::Koi8r, "\xC1\x81"), std::invalid_argument);
  EXPECT_THROW(Encode(CodePage::Cp866, "\xE0\x81\x81"), std::invalid_argument);
}

}  // namespace
}  // namespace machine
