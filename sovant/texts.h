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
// The exercise screen's key line on row 25: the text at column 11, the arrows drawn between,
// the text at column 39 and the inverted label at column 61.
inline constexpr std::string_view kKeyLineSet = " Установите -> клавишами";
inline constexpr std::string_view kKeyLineThen = ",затем нажмите ВВОД ";
inline constexpr std::string_view kKeyLineMenu = " F1-МЕНЮ ";
// The pointer left of an answer, and the blanks that wipe it.
inline constexpr std::string_view kPointer = "->";
inline constexpr std::string_view kNoPointer = "  ";
// The verdicts on row 20, padded so that each covers the one before; the hint on row 22.
inline constexpr std::string_view kRight = "    ПРАВИЛЬНО. Нажмите ВВОД           ";
inline constexpr std::string_view kThinkAgain = "ПОДУМАЙТЕ И ПОВТОРИТЕ ОТВЕТ.";
inline constexpr std::string_view kMissed = "         ВЫ ОШИБЛИСЬ.            ";
inline constexpr std::string_view kSeeRightAnswer = "  Смотрите ВЕРНЫЙ ОТВЕТ.  Нажмите ВВОД";
// SOVANT's own melodies after a right and after a wrong answer.
inline constexpr std::string_view kRightAnswerMelody =
    "mst95l64o3g>CGC<a>CAC<g>CGC<f>CFC<e>CEC<g>cgc";
inline constexpr std::string_view kWrongAnswerMelody = "T190 O4 D8 G8";

}  // namespace sovant::texts
