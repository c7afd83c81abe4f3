// BOSKEL's theory pages as the program holds them: each page a list of steps, read from the
// readable text built into the program (boskel/data/theory.txt).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine/code_page.h"

namespace boskel {

struct TheoryStep {
  enum class Kind { Print, Rule, Clear };
  Kind kind = Kind::Print;
  // Print: textX. Rule: its left end.
  int x = 0;
  // Print: textY, or none to go on below the block printed last. Rule: its pixel row.
  std::optional<int> y;
  // Rule: its right end.
  int x2 = 0;
  // Print: the TextBlock, in the program's code page.
  std::string block;
};

using TheoryPage = std::vector<TheoryStep>;

// Reads pages in the format described at the head of boskel/data/theory.txt. Throws
// std::invalid_argument naming the line for anything that is not a well-formed step.
std::vector<TheoryPage> TheoryPagesFromText(std::string_view utf8, machine::CodePage page);

// The fourteen pages built into the program.
std::vector<TheoryPage> BuiltInTheoryPages(machine::CodePage page);

}  // namespace boskel
