#include "common/machine/code_page.h"

#include <stdexcept>

namespace machine {

std::optional<std::uint8_t> ByteForChar(CodePage page, char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  const auto high = HighHalf(page);
  for (std::size_t i = 0; i < high.size(); ++i) {
    if (high[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

char32_t CharForByte(CodePage page, std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : HighHalf(page)[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (pos + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // A longer form than the value needs, a surrogate half or a value past Unicode's last is not
  // UTF-8: taken as it decodes, it would be a character nobody wrote.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  pos += 1 + extra;
  return c;
}

std::string Encode(CodePage page, std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = NextUtf8(utf8, pos);
    if (!c) throw std::invalid_argument("malformed UTF-8 in program text");
    const auto byte = ByteForChar(page, *c);
    if (!byte) throw std::invalid_argument("program text holds a character its code page lacks");
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string Decode(CodePage page, std::string_view bytes) {
  std::string out;
  for (const char b : bytes) AppendUtf8(out, CharForByte(page, static_cast<std::uint8_t>(b)));
  return out;
}

}  // namespace machine
