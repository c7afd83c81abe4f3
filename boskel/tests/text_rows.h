// The rows of a text block as PrintTextBlock prints them, for the content checks.
#pragma once

#include <string>
#include <vector>

namespace boskel {

// The rows a TextBlock takes, split at its backslashes (a final backslash gives an empty row).
inline std::vector<std::string> Rows(const std::string& block) {
  std::vector<std::string> rows(1);
  for (const char c : block) {
    if (c == '\\') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

}  // namespace boskel
