// SOVANT's own texts, in UTF-8; the program draws them in code page 866.
#pragma once

#include <array>
#include <string_view>

namespace sovant::texts {

// The topic menu: the request on row 4, then the eight lines from row 8, every second row.
inline constexpr std::string_view kChooseTopic = "ВВЕДИТЕ НОМЕР ТЕМЫ:";
inline constexpr std::array<std::string_view, 8> kMenuLines = {
    "1  to be, to have", "2  Subjunctive Mood", "3  Participle",       "4  Infinitive",
    "5  ing - forms",    "6  Tenses",           "7  Special Question", "8  Завершение работы",
};
// The waiting line while a topic file is read: the text, the key, the text.
inline constexpr std::string_view kTopicWord = "тема ";
inline constexpr std::string_view kWait = "  ЖДИТЕ";
// The result screen.
inline constexpr std::string_view kResultsHeading = "ВАШИ РЕЗУЛЬТАТЫ:";
inline constexpr std::string_view kExerciseCount = "количество заданий - 10";
inline constexpr std::string_view kErrorCount = "количество ошибок  -";
inline constexpr std::string_view kPressAnyKey = "Нажмите любую клавишу";

}  // namespace sovant::texts
