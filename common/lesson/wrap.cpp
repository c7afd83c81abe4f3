#include "common/lesson/wrap.h"

#include <cstddef>

namespace lesson {

std::vector<std::string> WrapRows(std::string_view text, int width, int maxLines) {
  std::vector<std::string> rows;
  const std::size_t length = text.size();
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  std::size_t next = 0;  // the first character not yet printed
  for (int line = 0; line < maxLines; ++line) {
    if (next + w >= length) {
      // The rest fits.
      rows.emplace_back(text.substr(next));
      next = length + 1;
    } else if (text[next + w] == ' ') {
      rows.emplace_back(text.substr(next, w));
      next += w + 1;
    } else {
      std::size_t blank = next + w - 1;
      while (blank > next && text[blank] != ' ') --blank;
      if (blank > next) {
        rows.emplace_back(text.substr(next, blank - next));
        next = blank + 1;
      } else {
        // No blank to break at: the row stays empty and the word's first character is lost.
        rows.emplace_back();
        next += 1;
      }
    }
    if (next >= length) break;
  }
  return rows;
}

}  // namespace lesson
