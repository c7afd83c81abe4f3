// Text as the screen takes it, for the checks of rows and lengths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trevan {

// The lines of a TextBlock, split at its backslashes (a final backslash gives an empty line).
inline std::vector<std::string> Lines(std::string_view block) {
  std::vector<std::string> lines(1);
  for (const char c : block) {
    if (c == '\\') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The cells a UTF-8 text takes.
inline std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace trevan
