#include "common/machine/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>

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

}  // namespace
}  // namespace machine
