#include "helmik/question_bank.h"

#include <stdexcept>

namespace helmik {

namespace {

std::string WithoutJoinMarks(std::string text) {
  std::erase(text, '|');
  return text;
}

}  // namespace

QuestionBank ReadQuestionBank(machine::DataList& data) {
  QuestionBank bank;
  for (int g = 0; g < kGroups; ++g) {
    const std::string where = "question bank group " + std::to_string(g) + ": ";
    data.RestoreDataPointer("group" + std::to_string(g));
    QuestionGroup& group = bank[static_cast<std::size_t>(g)];
    std::array<bool, kVariants> seen{};
    for (int read = 0; read < kVariants;) {
      std::string head;
      data.ReadDataItem(head);
      if (head == "base") {
        data.ReadDataItem(group.bases.emplace_back());
        continue;
      }
      const bool digit = head.size() == 1 && head[0] >= '0' && head[0] <= '9';
      const std::size_t v = digit ? static_cast<std::size_t>(head[0] - '0') : seen.size();
      if (v >= seen.size() || seen[v]) {
        throw std::invalid_argument(where + "'" + head + "' is no variant, or one given twice");
      }
      if (group.bases.empty()) throw std::invalid_argument(where + "an item before any base");
      seen[v] = true;
      ++read;
      QuestionItem& item = group.items[v];
      item.base = static_cast<int>(group.bases.size()) - 1;
      data.ReadDataItem(item.sentenceSource);
      item.sentence = WithoutJoinMarks(item.sentenceSource);
      int count = 0;
      data.ReadDataItem(count);
      if (count < 1 || count > kQuestionSlots) {
        throw std::invalid_argument(where + "variant " + head + " has " + std::to_string(count) +
                                    " questions");
      }
      item.questionSources.resize(static_cast<std::size_t>(count));
      for (std::string& q : item.questionSources) {
        data.ReadDataItem(q);
        item.questions.push_back(WithoutJoinMarks(q));
      }
    }
  }
  return bank;
}

}  // namespace helmik
