// LUNDAR's dictionary: the English-Russian words of its conversation on four pages.
#pragma once

#include <array>
#include <span>

#include "conversation/dictionary.h"

namespace conversation {

// Each page's rows as drawn, its hints included; the entries stand at column 3, the capital
// letter of a group and two blanks or three blanks, the word, then the dash in the page's column.
extern const std::array<std::span<const DictionaryRow>, 4> kLundarDictionary;
inline constexpr std::array<int, 4> kLundarDashColumns{21, 22, 27, 27};

}  // namespace conversation
