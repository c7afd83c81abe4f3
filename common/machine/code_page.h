// The two 8-bit code pages of the lessons: program text and typed keys are bytes in one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace machine {

enum class CodePage { Koi8r, Cp866 };

// Unicode code points of bytes 128-255; bytes 0-127 are ASCII in both pages.
std::span<const char32_t, 128> HighHalf(CodePage page);

std::optional<std::uint8_t> ByteForChar(CodePage page, char32_t c);
char32_t CharForByte(CodePage page, std::uint8_t byte);

// UTF-8 source text to code-page bytes; throws std::invalid_argument for a character the page
// lacks or for malformed UTF-8, so a bad text shows up the first time it is converted.
std::string Encode(CodePage page, std::string_view utf8);
// Code-page bytes to UTF-8.
std::string Decode(CodePage page, std::string_view bytes);

// UTF-8 helpers shared by the converters and the hosts.
void AppendUtf8(std::string& out, char32_t c);
// Decodes the code point at `pos` and advances it; nullopt on malformed input (a cut or overlong
// form, a surrogate, a value past U+10FFFF).
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

}  // namespace machine
