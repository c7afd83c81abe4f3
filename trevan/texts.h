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

}  // namespace trevan::texts
