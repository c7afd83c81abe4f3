// NIRDEL's own texts, in UTF-8; the program draws them in code page 866.
#pragma once

#include <array>
#include <string_view>

namespace nirdel::texts {

// The introduction page of a pass (40 columns); the first line keeps its trailing blank, the
// last fills its row.
inline constexpr std::string_view kIntroduction1 = "Вам предлагается набор афоризмов ";
inline constexpr std::string_view kIntroduction2 = "и пословиц, содержащих инфинитив.";
inline constexpr std::string_view kPressSpace = "Для продолжения нажимайте клавишу ПРОБЕЛ";
// The aphorism screen: the key line, the question and the instruction whose blanks hold the
// two drawn arrows.
inline constexpr std::string_view kKeyLine = "F1- выход       F2- словарь";
inline constexpr std::string_view kQuestion = "Кто, по вашему мнению, может так высказаться ?";
inline constexpr std::string_view kInstruction =
    "Выберите ответ с помощью стрелок        и нажмите ВВОД";
// The verdict line: a phrase, then the lead-in to the translation.
inline constexpr std::array<std::string_view, 7> kPraisePhrases = {
    "Совершенно верно, ", "Прекрасно, ", "Очень хорошо, ", "Вы правы, ",
    "Разумеется, ",       "Отлично, ",   "Конечно, ",
};
inline constexpr std::array<std::string_view, 5> kBlamePhrases = {
    "Вряд ли, ", "Вы не правы, ", "Не угадали, ", "Вы ошиблись, ", "Скорее всего нет, ",
};
inline constexpr std::string_view kLeadIn = "ведь этот афоризм переводится так:";
inline constexpr std::string_view kEitherFits = "Возможно, ведь этот афоризм переводится так:";

// The dictionary page (40 columns): each entry at its row and column.
struct DictionaryEntry {
  int row, column;
  std::string_view text;
};
inline constexpr std::array<DictionaryEntry, 16> kDictionary = {{
    {2, 3, "A      admire  - восхищаться"},
    {3, 3, "C      condemn - обрекать"},
    {4, 3, "D      desire  - желать"},
    {5, 10, "divine  - божественный"},
    {7, 3, "E      endure  - терпеть"},
    {8, 10, "enjoy   - радоваться"},
    {9, 10, "err     - ошибаться"},
    {11, 3, "F      forgive - прощать"},
    {13, 3, "H      hang    - повесить"},
    {14, 10, "hurt    - причинять боль"},
    {16, 3, "L      late    - поздно"},
    {17, 10, "liar    - лжец"},
    {18, 10, "lose    - потерять, проиграть"},
    {20, 3, "M      murder  - убийство"},
    {21, 3, "T      too     - слишком"},
    {22, 3, "W      win     - выиграть"},
}};
inline constexpr std::string_view kDictionaryHint = "Нажмите клавишу ПРОБЕЛ";

// The closing question; the backslash is printed.
inline constexpr std::string_view kOnceMore = "Хотите еще раз поработать с программой ? (да\\нет)";

}  // namespace nirdel::texts
