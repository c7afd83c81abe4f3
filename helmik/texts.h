// HELMIK's own texts, in UTF-8; the program draws them in code page 866. Latin look-alike
// letters among the Cyrillic ones, the digit 3 for З and trailing blanks are the program's own
// and are kept as they are.
#pragma once

#include <array>
#include <string_view>

namespace helmik::texts {

// The key line at the foot of the task screen.
inline constexpr std::string_view kKeyLine = "F1-Инструкция F3-Слова F5-Конец";
// The prompt under a settled task; any key goes on, whatever it names.
inline constexpr std::string_view kPressSpace = "нажмите 'пробел '";

// Judging.
inline constexpr std::string_view kTryAgain = "Исправьте ответ и введите снова";
inline constexpr std::string_view kFailedLine1 = " К сожалению,Вы не справились";
inline constexpr std::string_view kFailedLine2 = " Посмотрите наш вариант,затем";
inline constexpr std::string_view kPraiseFirst = "Очень хоpошо,";  // with a Latin p
inline constexpr std::string_view kPraiseSecond = "Хорошо,";
inline constexpr std::string_view kRightAnswerMelody =
    "mst100l64o3g>CGC<a>CAC<g>CGC<f>CFC<e>CEC<g>cgc";
inline constexpr std::string_view kWrongAnswerMelody = "mlt100l64o2A>CEC<A>CEC<A>CEC<A>CEC";

// The ResultScreen. The heading's B, A, P, E, T, A, T are Latin and its 3 a digit.
inline constexpr std::string_view kResultsHeading = "BAШ PE3УЛЬTAT:";
inline constexpr std::string_view kPresentedLabel = "-Пред'явлено заданий -";
inline constexpr std::string_view kRightLabel = "-Выполнено правильно";
inline constexpr std::string_view kFirstAttemptLabel = " с  первой  попытки  -";
inline constexpr std::string_view kSecondAttemptLabel = " со второй  попытки  -";
// The backslash is shown as it is.
inline constexpr std::string_view kOnceMore = "Хотите поработать еще раз? (да\\нет)";

// A text at a row and a column.
struct PlacedText {
  int row, column;
  std::string_view text;
};

// Instructions, page 1: above its box.
inline constexpr std::array<PlacedText, 4> kInstructionsIntro{{
    {2, 2, "Эта программа выдает из своего"},
    {3, 2, "фонда 10 заданий на построение"},
    {4, 2, "специальных вопросов в англий-"},
    {5, 2, "ском языке.                   "},
}};
// Instructions, page 1: inside its box, down to the example sentence.
inline constexpr std::array<PlacedText, 7> kInstructionsTask{{
    {8, 10, "ВЫ ДОЛЖНЫ:"},
    {9, 2, "Поставить вопрос к выделенному "},
    {10, 2, "члену предложения, набрать его"},
    {11, 2, "на клавиатуре дисплея и нажать"},
    {12, 2, "клавишу ВВОД.                 "},
    {17, 12, "НАПРИМЕР:"},
    {19, 4, "HE is working in the lab. "},
}};
// The example's question, on row 21 from column 4, under the underlined HE of the sentence.
inline constexpr std::string_view kExampleQuestion = "Who is working in the lab?";
// Instructions, page 2: what the learner may do.
inline constexpr std::array<PlacedText, 6> kInstructionsMay{{
    {2, 11, "ВЫ МОЖЕТЕ:"},
    {3, 2, "-Получать список вопросительных"},
    {4, 2, " слов,нажимая F3"},
    {5, 2, "-Опускать знак переноса"},
    {6, 2, "-Набирать текст большими или"},
    {7, 2, " маленькими буквами,безразлично"},
}};
// Instructions, page 2: the editing keys' heading.
inline constexpr std::array<PlacedText, 2> kInstructionsKeysHeading{{
    {10, 6, "ДЛЯ ИСПРАВЛЕНИЯ ТЕКСТА"},
    {11, 6, "пользуйтесь клавишами:"},
}};
// After the four arrows on row 13.
inline constexpr std::string_view kArrowsLabel = "- Перемещение курсора";
// Instructions, page 2: the editing keys; both p of the last word of row 18 are Latin.
inline constexpr std::array<PlacedText, 7> kInstructionsKeys{{
    {14, 2, "INS  - Вставка символа"},
    {15, 2, "BS   - Удаление последнего"},
    {16, 2, "       набранного символа"},
    {17, 2, "DEL  - Удаление символа в "},
    {18, 2, "       позиции куpсоpа"},
    {19, 2, "HOME - Установка курсора в "},
    {20, 2, "       начало ответа"},
}};
// The prompt closing each instruction page, without a line end.
inline constexpr std::string_view kPressSpacePage = " Нажмите 'пробел '";

// The question words, rows 2 to 17 from column 1.
inline constexpr std::array<std::string_view, 16> kQuestionWords{{
    " Кто? - Who?",
    " Кого?  кому? - Who(m)?",
    " Что? - What? ",
    " Чей? - Whose?",
    " Какой - What?  What kind of?",
    " Какого цвета? - What colour?",
    " Который? - Which?",
    " Где? - Where? ",
    " Почему? - Why?",
    " Когда? - When?",
    " Куда? - Where (to)?",
    " Откуда? - Where (from)?",
    " Как? - How?  In what way?",
    " Сколько? - How many? (исчисл.)",
    " Сколько? - How much? (неисчис.)",
    " К какому времени? What time..by",
}};
inline constexpr std::string_view kPressSpaceWords = "  Нажмите 'пробел ' ";

}  // namespace helmik::texts
