// GASTEN's own texts: the conversation's questions, follow-ups, remarks and endings, and the
// dictionary's two pages (drawn in KOI8-R).
#pragma once

#include <string_view>

#include "conversation/texts.h"

namespace conversation::texts::gasten {

// The main questions; questions 3 and 4 have a second wording, shown while the phrasing flag is 0.
inline constexpr std::string_view kQuestion1 = "Do you want your WIFE TO BE a good cook?";
inline constexpr std::string_view kQuestion2 =
    "Do you expect your WIFE TO BE INTERESTED in football?";
inline constexpr std::string_view kQuestion3 =
    "Do you expect your WIFE TO BE an expert in children's upbringing?";
inline constexpr std::string_view kQuestion3FlagZero =
    "Well, do you expect your wife to be an expert in children's upbringing?";
inline constexpr std::string_view kQuestion4 =
    "Well, do you wish your WIFE never TO ARGUE with you?";
inline constexpr std::string_view kQuestion4FlagZero =
    "Do you wish your wife never to argue with you?";
inline constexpr std::string_view kQuestion5 = "Well, do you expect your WIFE TO HAVE a job?";

// The follow-ups and remarks, named by the answers that lead to them (Q3yn: yes to question 3,
// then no).
inline constexpr std::string_view kQ1y = "Do you want her to make you fat?";
inline constexpr std::string_view kQ1yy = "So you're sure she wants her husband to be fat. Hmm...";
inline constexpr std::string_view kQ1yn = "So you want her to keep you on a diet sometimes. Okay.";
inline constexpr std::string_view kQ1n = "I see. You don't want her to make you fat.";
inline constexpr std::string_view kQ2y = "You expect her to go to the stadium with you, don't you?";
inline constexpr std::string_view kQ2n = "Don't you want her to be interested in sports at all?";
inline constexpr std::string_view kQ2ny =
    "So you want her to be interested in weightlifting, not football!";
inline constexpr std::string_view kQ3y =
    "So you expect her to carry the burden of bringing up the children alone, don't you?";
inline constexpr std::string_view kQ3yy = "And you don't even want your grandmother to help her?";
inline constexpr std::string_view kQ3yn = "So you expect your grandmother to help her. Okay.";
inline constexpr std::string_view kQ3n =
    "So you want your grandmother to bring up your children. Okay.";
inline constexpr std::string_view kQ4y = "Do you wish her never to have her own opinion?";
inline constexpr std::string_view kQ4yy =
    "So you don't expect your wife to be a clever woman who thinks for herself, do you?";
inline constexpr std::string_view kQ4yn =
    "You want your wife to have her own opinion, but never to show it!";
inline constexpr std::string_view kQ4n = "So you wish your wife to have her own opinion. Good!";
inline constexpr std::string_view kQ5y =
    "So you want your wife to have a job, bring up your children and cook your dinners.";
inline constexpr std::string_view kQ5yWorkLikeAHorse = "Do you want her to work like a horse?";
inline constexpr std::string_view kQ5ynHelp = "Ah! You will help her sometimes!";
inline constexpr std::string_view kQ5yn =
    "And would you like your wife to watch TV and read books in the evening?";
inline constexpr std::string_view kQ5ynn =
    "But you still don't want her to forget about her cooking!";
inline constexpr std::string_view kQ5n = "So you want her to be just a housewife, your servant?";
inline constexpr std::string_view kQ5nn =
    "You want her to go to concerts, theatres and exhibitions, don't you?";
inline constexpr std::string_view kQ5nnn =
    "At least you want your wife to watch TV and read books in the evening, don't you?";

// The endings' fixed lines; the name stands between a line and its end.
inline constexpr std::string_view kHorse1 = "My advice- never get married!";
inline constexpr std::string_view kHorse2 = "Better buy yourself a horse...";
inline constexpr std::string_view kBravo = "Bravo ";
inline constexpr std::string_view kBravoEnd = "!";
inline constexpr std::string_view kBravo2 = "You wish your wife to lead an";
inline constexpr std::string_view kBravo3 = "intellectual way of life!";
inline constexpr std::string_view kAdvice = "My advice, ";
inline constexpr std::string_view kAdviceEnd = " - never";
inline constexpr std::string_view kAdvice2 = "get married! Better buy your-";
inline constexpr std::string_view kAdvice3 = "self ";
inline constexpr std::string_view kAdviceHorse = "a horse...";
inline constexpr std::string_view kAdviceDog = "a dog...";

// The dictionary: its heading and hint, and its two pages of entries from column 4, a letter
// starting each group.
inline constexpr std::string_view kDictionaryHeading = " СЛОВАРЬ ";
inline constexpr std::string_view kDictionaryHint = "Любая клавиша  - продолжение";
inline constexpr PageLine kDictionaryPage1[] = {
    {5, "A   advice- совет"},
    {7, "    alone- один, в одиночку"},
    {9, "    argue- спорить, ссориться"},
    {11, "    at least- по крайней мере"},
    {13, "B   bring up- воспитывать, растить"},
    {15, "    burden- бремя, ноша"},
    {17, "C   cook- повар; готовить"},
    {19, "F   fat- толстый, полный"},
    {21, "H   housewife- домохозяйка"},
};
inline constexpr PageLine kDictionaryPage2[] = {
    {5, "J   just- просто, всего лишь"},  {7, "K   keep on diet- держать на диете"},
    {9, "O   opinion- мнение"},           {11, "S   servant- слуга, служанка"},
    {13, "    still- все же, все-таки"},  {15, "U   upbringing- воспитание"},
    {17, "W   way of life- образ жизни"},
};

}  // namespace conversation::texts::gasten
