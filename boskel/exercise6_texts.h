// Exercise 6's own texts, in UTF-8; the program draws them in KOI8-R.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boskel::texts {

inline constexpr std::string_view kEx6Instruction =
    "Напечатайте номера предложений, которые вы переведете \\кaк ЕСЛИ БЫ ... Перечислите ЧЕРЕЗ "
    "ЗАПЯТУЮ и нажмите ВВОД.";
inline constexpr std::string_view kYourNumbers = "Ваши номера: ";
inline constexpr std::string_view kDialogueRightNumbers = "Правильные номера: 4,11,14";
inline constexpr std::string_view kLetterRightNumbers = "Правильные номера: 2,5,10,11";
inline constexpr std::string_view kCompleteAnswer = "Дополните ответ";
inline constexpr std::string_view kAnswerAgain = "Ответьте еще раз";
inline constexpr std::string_view kAnswerAgainLetter = "Ответьте еще раз ";
inline constexpr std::string_view kRemoveExtra = "Уберите лишнее";

}  // namespace boskel::texts

namespace boskel {

// The text blocks of DialogueText or LetterText (`name`) as the exercise's data holds them, in
// UTF-8, each row ended by a backslash but the last; throws std::invalid_argument when the data
// holds no such text or a text not closed.
std::vector<std::string> ConditionalTextBlocks(std::string_view name);

}  // namespace boskel
