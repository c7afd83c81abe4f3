// TREVAN's theory pages as the program holds them: each page a list of steps, read from the
// readable text built into the program (trevan/data/theory.txt).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine/code_page.h"

namespace trevan {

struct TheoryStep {
  enum class Kind { Text, Line, Box, Picture, Half };
  Kind kind = Kind::Text;
  // Text: textX if it is set. Line, Box: the first corner. Picture: the top-left pixel.
  std::optional<int> x;
  std::optional<int> y;
  // Text: how far textY is lowered (8, 16 or 24) instead of being set.
  int lower = 0;
  // Line, Box: the second corner. Picture: the bank (1 or 2) in x2, the slot's first word in y2.
  int x2 = 0, y2 = 0;
  // Text: the TextBlock, in the program's code page.
  std::string block;
};

using TheoryPage = std::vector<TheoryStep>;

// Reads pages in the format described at the head of trevan/data/theory.txt. Throws
// std::invalid_argument naming the line for anything that is not a well-formed step.
std::vector<TheoryPage> TheoryPagesFromText(std::string_view utf8, machine::CodePage page);

// The seventeen pages built into the program.
std::vector<TheoryPage> BuiltInTheoryPages(machine::CodePage page);

}  // namespace trevan
