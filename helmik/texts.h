// HELMIK's own texts, in UTF-8; the program draws them in code page 866.
#pragma once

#include <string_view>

namespace helmik::texts {

// The key line at the foot of the task screen.
inline constexpr std::string_view kKeyLine = "F1-Инструкция F3-Слова F5-Конец";
// The prompt under a settled task; any key goes on, whatever it names.
inline constexpr std::string_view kPressSpace = "нажмите 'пробел '";

}  // namespace helmik::texts
