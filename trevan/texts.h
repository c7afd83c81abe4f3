// TREVAN's own texts, in UTF-8; the program draws them in KOI8-R.
#pragma once

#include <string_view>

namespace trevan::texts {

// The header row, the sentence frame and the key line of the task screen.
inline constexpr std::string_view kHeader = "   Укажите функцию SHOULD/WOULD с помощью    ";
inline constexpr std::string_view kAndPress = "и нажмите";
inline constexpr std::string_view kEnterWord = " ВВОД";
inline constexpr std::string_view kKeyLine =
    "  F1 - инструкция    F2 - помощь    F3 - теория    F10 - выход";
// The function menu: headings and the six lines, each with its row and column.
inline constexpr std::string_view kMenuHeading1 = "ВСПОМОГАТЕЛЬНЫЙ ГЛАГОЛ для";
inline constexpr std::string_view kMenuLine1 = "- согласования времен";
inline constexpr std::string_view kMenuLine2 = "- сослагательного (условного) наклонения";
inline constexpr std::string_view kMenuHeading2 = "МОДАЛЬНЫЙ ГЛАГОЛ для выражения";
inline constexpr std::string_view kMenuLine3 = "- советов,рекомендаций,долженствования";
inline constexpr std::string_view kMenuLine4 = "- отказа";
inline constexpr std::string_view kMenuLine5 = "- предложений,приглашений,предпочтений,просьб";
inline constexpr std::string_view kMenuLine6 = "- пожеланий";
// Pauses.
inline constexpr std::string_view kPressEnter = "Для продолжения нажмите ВВОД       ";
inline constexpr std::string_view kNextPage = "Сейчас нажмите, пожалуЙста, ВВОД";
// The result screen.
inline constexpr std::string_view kResultsHeading = "ВАШИ РЕЗУЛЬТАТЫ:";
inline constexpr std::string_view kTasksDone = "Выполнено заданий:  ";
inline constexpr std::string_view kRightFirst = "С первой попытки:   ";
inline constexpr std::string_view kFailedAttempts = "Неудачных попыток:  ";
inline constexpr std::string_view kOnceMore = "Хотите поработать еще раз? (да\\нет)";

// The answers of the dialogue as the echo line shows them; the tenses keep their blank.
inline constexpr std::string_view kReplyYes = "Да";
inline constexpr std::string_view kReplyNo = "Нет";
inline constexpr std::string_view kReplyPresent = "Настоящее ";
inline constexpr std::string_view kReplyFuture = "Будущее ";
inline constexpr std::string_view kReplyPast = "Прошедшее ";
// Graded replies, in the order of their draw.
inline constexpr std::string_view kPraisePhrases[] = {
    "Вы правы.", "Молодец!", "Правильно!", "Очень хорошо!", "Отлично!", "Хорошо!",
};
inline constexpr std::string_view kBlamePhrases[] = {
    "Вы неправы.",
    "Вы ошибаетесь.",
    "Неверно.",
    "К сожалению,вы неправы.",
    "К сожалению,это не так.",
};
// The name of each function, by the number of its menu line.
inline constexpr std::string_view kChoiceNames[] = {
    "СОГЛАСОВАНИЕ ВРЕМЕН",
    "СОСЛАГАТЕЛЬНОЕ (УСЛОВНОЕ) НАКЛОНЕНИЕ",
    "СОВЕТ,РЕКОМЕНДАЦИЯ,ДОЛЖЕНСТВОВАНИЕ",
    "ОТКАЗ",
    "ПРЕДЛОЖЕНИЕ,ПРЕДПОЧТЕНИЕ,ПРОСЬБА...",
    "ПОЖЕЛАНИЕ",
};
// Reproaches: an opening, the name of the function chosen, an ending with an empty line.
struct Reproach {
  std::string_view opening, ending;
};
inline constexpr Reproach kReproaches[] = {
    {"  Разве это ", "?\\"},
    {"  Вы решили, что это ", "?\\"},
    {"  В этом предложении не ", ".\\"},
    {"  Разве здесь выражается ", "?\\"},
    {"  Вы ошибаетесь. Это не ", ".\\"},
    {"  Здесь не имеется в виду ", ".\\"},
    {"  Вам кажется, что это ", "?\\"},
    {"  Вы думаете, что это ", "?\\"},
};
// The praise of a right choice on the header row, after the phrase.
inline constexpr std::string_view kPraiseTail = " ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ВВОД";
// The header row during a dialogue and on the examples screen.
inline constexpr std::string_view kYourChoice = "Ваш выбор:";
inline constexpr std::string_view kYourRequest = "Ваш запрос:";
inline constexpr std::string_view kWishHint =
    "  Обычно пожелания начинаются со слов типа"
    "\\       I WISH ...   или    IF ONLY ...";
// The request that ends a dialogue.
inline constexpr std::string_view kAskAgain =
    "\\  Ответьте еще раз,для чего здесь используется  SHOULD/WOULD";
// The questions and remarks of the dialogue branches.
inline constexpr std::string_view kNotConditionalAsk =
    "- Условное предложение выражает действие,зависящее от какого-"
    "\\либо условия.Посмотрите внимательно,описано ли в придаточном"
    "\\предложении какое-либо условие? (да/нет)";
inline constexpr std::string_view kNotConditionalLast = "а дополнительным.";
inline constexpr std::string_view kIsItComplexAsk =
    "  Проверьте, не является ли это предложение сложноподчиненным"
    "\\  (да/нет)"
    "\\";
inline constexpr std::string_view kAnalyseAsk =
    "\\  Давайте проанализируем это предложение."
    "\\  Итак,оно сложноподчиненное."
    "\\  Подумайте,описывается ли здесь какое-либо условие (да/нет)"
    "\\";
inline constexpr std::string_view kMainTenseAsk =
    "\\  Подумайте,к какому времени относится главное предложение:"
    "\\  к настоящему   к прошедшему   к будущему (введите Н,П или Б)"
    "\\";
inline constexpr std::string_view kSubordinateTenseAsk =
    "  Это прошедшее время.А к какому времени относится придаточное?";
inline constexpr std::string_view kWhichFunctionSay =
    "  Если главное предложение относится к прошедшему, а придаточное"
    "\\  к будущему,то какова же функция SHOULD/WOULD?";
inline constexpr std::string_view kSeeConditionAsk =
    "  Вы ответили так, вероятно, потому, что увидели сложноподчиненное"
    "\\предложение. Однако проверьте придаточное,не описано ли в нем"
    "\\условие (да/нет)"
    "\\";
inline constexpr std::string_view kIsItComplexShortAsk =
    "  Проверьте, не является ли это предложение сложноподчиненным"
    "\\  (да/нет)";
inline constexpr std::string_view kConditionAsk =
    "\\  Итак, ваше предложение сложноподчиненное."
    "\\  Подумайте,описывается ли здесь какое-либо условие (да/нет)";
inline constexpr std::string_view kNotComplexAsk =
    "  Посмотрите еще раз, разве это предложение сложноподчиненное?"
    "\\  (да/нет)";
inline constexpr std::string_view kSimpleTensesAsk =
    "\\  Это простое предложение. Вспомните,нужно ли в простом"
    "\\  предложении выполнять согласование времен? (да/нет)";
inline constexpr std::string_view kSimpleComplexAsk =
    "- Ответьте,пожалуйста, это сложноподчиненное предложение?"
    "\\  (да/нет)";
inline constexpr std::string_view kSimpleConditionAsk =
    "\\  Это простое предложение. Может ли простое предложение быть"
    "\\  условным? (да/нет)";
inline constexpr std::string_view kRemindWould = "  Напоминаем вам, что ";
inline constexpr std::string_view kRemindShould = "  Напоминаем вам,что ";
// After the name: the verb, then the translation to try and the question.
inline constexpr std::string_view kRemindWouldTail =
    "\\  выражается глаголом WOULD."
    "\\"
    "\\  Попробуйте перевести SHOULD словами ДОЛЖЕН,НУЖНО,НЕОБХОДИМО."
    "\\  Вам не кажется,что так лучше? (да/нет)";
inline constexpr std::string_view kRemindShouldTail = "\\  выражается глаголом SHOULD, а не WOULD.";

}  // namespace trevan::texts
