// The texts of the two conversations' start, dialogue screen and farewell, in UTF-8; LUNDAR
// draws them in code page 866, GASTEN in KOI8-R. Blanks inside and at the ends are the pages' own.
#pragma once

#include <string_view>

namespace conversation::texts {

// A line of an opening page: its row and its text.
struct PageLine {
  int row;
  std::string_view text;
};

namespace lundar {
// The introduction page, from column 6.
inline constexpr PageLine kIntroduction[] = {
    {4, "      Вам предлагается"},
    {7, "упражнение на устный  перевод "},
    {9, "грамматической    конструкции "},
    {11, "'условные предложения 2 типа'"},
    {13, "Как вы помните, эта конструк- "},
    {15, "ция представляет собой следу- "},
    {17, "ющую:(выделено)"},
    {23, "    Нажмите любую клавишу."},
};
// The example page, from column 6.
inline constexpr PageLine kExample[] = {
    {2, "          Например:"},
    {4, "If I HAD enough money, I WOULD"},
    {6, "buy this car."},
    {8, "Если бы у меня было достаточно"},
    {10, "денег, я бы купил эту  машину."},
    {13, "What WOULD you buy, if you HAD"},
    {15, "$1000?"},
    {17, "Что бы ты купил, если бы  имел"},
    {19, "$1000?"},
    {21, "      Начинаем работать."},
    {23, "    Нажмите любую клавишу."},
};
// The name screen.
inline constexpr std::string_view kNameQuestion = "What is your name? ";
inline constexpr std::string_view kNameHint = "Наберите имя и нажмите ВВОД";
inline constexpr std::string_view kNamePrompt = "My name is ";
// The greeting.
inline constexpr std::string_view kHallo = "Hallo, ";
inline constexpr std::string_view kHalloEnd = " !";
inline constexpr std::string_view kLetsTalk = "Let's talk";
inline constexpr std::string_view kAbout = "ABOUT";
inline constexpr std::string_view kYourself = "YOURSELF";
inline constexpr std::string_view kPressAnyKey = "press any key";
// The lamps' letters, one a lamp.
inline constexpr std::string_view kLampLetters = "abc";
// The key line of the dialogue screen (F1, F2, A, B, C Latin).
inline constexpr std::string_view kKeyLine = "F1-выход,F2-словарь,A/B/C-ответ";
// The farewell.
inline constexpr std::string_view kDear = "       Dear ";
inline constexpr std::string_view kDearEnd = "!";
inline constexpr std::string_view kFarewell[] = {
    "It's about time to finish",
    "our conversation.  Thanks",
    "a lot for  having a  chat",
    "with me!",
};
inline constexpr std::string_view kOnceMore = "Хотите поработать еще раз ? (да/нет)";
}  // namespace lundar

namespace gasten {
// The introduction page, from column 7, inside the triple frame.
inline constexpr PageLine kIntroduction[] = {
    {3, "      Вам предлагается"},
    {5, "упражнение на устный  перевод"},
    {7, "грамматической    конструкции"},
    {9, "Complex Object(сложное допол-"},
    {11, "нение)."},
    {13, "Как вы помните, эта конструк-"},
    {15, "ция представляет  собой соче-"},
    {17, "тание  существительного  (ме-"},
    {19, "стоимения) с инфинитивом."},
    {22, "    Нажмите любую клавишу"},
};
// The example page, from column 7. After a verb of perception the infinitive is bare.
inline constexpr PageLine kExample[] = {
    {2, "         Например : "},        {4, "I want YOU TO COME at 6."},
    {6, "Я хочу, чтобы ты пришел в 6"}, {8, "часов."},
    {10, "We know HIM TO BE a good"},   {12, "specialist."},
    {14, "Мы знаем, что он хороший"},   {16, "специалист."},
    {18, "She didn't see HIM ENTER."},  {20, "Она не видела, как он вошел."},
};
// Row 23, column 6.
inline constexpr std::string_view kExamplePrompt = "Для продолжения  любая клавиша";
// The name screen.
inline constexpr std::string_view kNameQuestion = "What is your name? ";
inline constexpr std::string_view kNameHint = "Наберите имя и нажмите ввод";
inline constexpr std::string_view kNamePrompt = "My name is ";
// The greeting.
inline constexpr std::string_view kHallo = "Hallo, ";
inline constexpr std::string_view kHalloEnd = " !";
inline constexpr std::string_view kLetsTalk = "Let's talk about  ";
inline constexpr std::string_view kYour = "YOUR";
inline constexpr std::string_view kFutureWife = "FUTURE WIFE";
inline constexpr std::string_view kPressAnyKey = "press any key";
// The lamp's two halves, from column 16 of row 2.
inline constexpr std::string_view kLamp = " YES  NO ";
// The key line of the dialogue screen (F1, F2, Y, N Latin).
inline constexpr std::string_view kKeyLine = "F1 -словарь   F2 -выход   Y/N -ответы";
// The farewell.
inline constexpr std::string_view kDear = "Dear ";
inline constexpr std::string_view kDearEnd = " !";
inline constexpr std::string_view kFarewell[] = {
    "It's  about  time  to",
    "finish our conversation.",
    "Thanks a lot for  having",
    "a chat with me!",
};
inline constexpr std::string_view kOnceMore = "Хотите поработать еще раз? (да\\нет)";
}  // namespace gasten

// GASTEN's short remark below a text.
inline constexpr std::string_view kOkay = "Okay.";
// The melody after the last remark, in both programs.
inline constexpr std::string_view kClosingMelody =
    "t150 o4g8.p64g32.p64 g4 d4 b8.p64 b32.p64 b4g4p64g8.b16 o5 d4.p64 d8 c8.o4 b16 a2p64";

}  // namespace conversation::texts
