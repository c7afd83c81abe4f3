// The explanations of the diagnosis dialogue, in UTF-8: what a step tells the learner in plain
// words. Each is a TextBlock printed from column 9; each line holds at most 66 characters, so
// that it ends by column 74, and breaks a word only between syllables. Each must hold for every
// sentence of the bank that can lead to it (groups 7 and 8 carry no flag and count as complex).
#pragma once

#include <string_view>

namespace trevan::explanations {

// Groups 1 and 2 taken for a conditional: their subordinate clause is an object clause. The
// block goes on with the given line "а дополнительным." (see NotConditionalBranch).
inline constexpr std::string_view kNotConditional =
    "\\  В данном случае придаточное предложение является не условным,";

// Groups 1 and 2, after the tense of the subordinate clause was asked: it lies in the future
// seen from the past.
inline constexpr std::string_view kSubordinateIsFuture =
    "  Это будущее время, точнее, будущее по отношению к прошедшему.";

// Groups 3 and 4: every sentence states its condition in a subordinate clause.
inline constexpr std::string_view kConditionDescribed =
    "\\  Придаточное предложение здесь описывает условие.";

// A simple sentence taken for the sequence of tenses.
inline constexpr std::string_view kSimpleNoTenses =
    "\\  Согласование времен соблюдается только в сложноподчиненном"
    "\\  предложении: время придаточного зависит от времени главного.";

// A simple sentence taken for a conditional.
inline constexpr std::string_view kSimpleNoCondition =
    "\\  Условным может быть только сложноподчиненное предложение:"
    "\\  условие описывается в придаточном предложении, а действие,"
    "\\  которое от этого условия зависит, - в главном.";

// Groups 5 and 6, after SHOULD was to be translated as ДОЛЖЕН, НУЖНО, НЕОБХОДИМО.
inline constexpr std::string_view kShouldMeaning =
    "\\  Именно так и следует перевести SHOULD в этом предложении.";

// A complex modal sentence taken for the sequence of tenses.
inline constexpr std::string_view kModalNotTenses =
    "  Видимо, вы так решили, потому что предложение сложноподчиненное."
    "\\  Однако не во всяком таком предложении соблюдается согласо-"
    "\\  вание времен.";

// A complex modal sentence taken for a conditional: none of their subordinate clauses (of time,
// cause, concession, object or relative) states a condition.
inline constexpr std::string_view kModalNotCondition =
    "  Видимо, вы так решили, потому что предложение сложноподчиненное."
    "\\  Однако в его придаточном не описано никакого условия.";

// The end of the two above: the learner is to find the modal meaning.
inline constexpr std::string_view kModalShade =
    "\\  В этом предложении SHOULD/WOULD употребляется как модаль-"
    "\\  ный глагол. Подумайте, какой оттенок значения он выражает.";

}  // namespace trevan::explanations
