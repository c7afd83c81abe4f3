// HELMIK's QuestionBank: ten groups of ten items, each an English sentence whose asked part is
// the one run of words in capitals, with the special questions that count as right. The bank is
// kept as readable text (data/questions.txt) in the item-list format:
//   @groupN                      the group's ten items follow, each variant 0 to 9 once
//   base,"sentence"              a base sentence: the items after it are its variants
//   v,"sentence",n,Q1,...,Qn     variant v with its n accepted questions (1 to 5)
// A | in a sentence or question marks where a cut joins two words; it is not part of the text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/machine/data_list.h"

namespace helmik {

inline constexpr int kGroups = 10;
inline constexpr int kVariants = 10;
inline constexpr int kQuestionSlots = 5;

struct QuestionItem {
  std::string sentence;
  std::vector<std::string> questions;  // 1 to 5, slot order
  int base = 0;                        // index into its group's base sentences
  // As written in the bank, with the join marks, for the bank's check.
  std::string sentenceSource;
  std::vector<std::string> questionSources;
};

struct QuestionGroup {
  std::vector<std::string> bases;
  std::array<QuestionItem, kVariants> items;
};

using QuestionBank = std::array<QuestionGroup, kGroups>;

// Reads all ten groups. Throws std::invalid_argument naming the group for a variant outside 0-9
// or given twice, a question count outside 1-5 or an item before any base sentence; the list's
// own errors (a missing group, too few items) come as its fatal errors.
QuestionBank ReadQuestionBank(machine::DataList& data);

}  // namespace helmik
