// The words each underline of an aphorism lies under, in the order of its spans.
#pragma once

#include <array>
#include <string_view>

namespace nirdel {

inline constexpr std::array<std::array<std::string_view, 3>, 18> kUnderlinedWords = {{
    {"to learn"},
    {"to be endured", "to be", "enjoyed"},
    {"to be great", "to be human"},
    {"to err", "to forgive"},
    {"to teach", "to be taught"},
    {"to do"},
    {"to", "have read", "to read"},
    {"to have"},
    {"to have", "to be"},
    {"to hurt"},
    {"to win", "to make"},
    {"to live", "to eat"},
    {"to be wanted", "to be wanted"},
    {"to be hanged"},
    {"to repeat"},
    {"to have loved", "to have loved"},
    {"to admire"},
    {"to change", "to", "change"},
}};

}  // namespace nirdel
