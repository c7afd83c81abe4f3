// The banks as stored: group sizes and counts, record formats, and that every line fits where
// the exercise prints it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boskel/tests/probe.h"
#include "boskel/texts.h"
#include "common/lesson/data_text.h"
#include "host/scripted_host.h"

namespace embedded {
extern const std::string_view boskel_exercise1;
}

namespace boskel {
namespace {

constexpr int kColumns = 80;

// The rows a TextBlock takes, split at its backslashes.
std::vector<std::string> Rows(const std::string& block) {
  std::vector<std::string> rows(1);
  for (const char c : block) {
    if (c == '\\') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

// Whether a TextBlock printed from `column` keeps each row on its own row.
bool FitsFrom(const std::string& block, int column) {
  for (const auto& row : Rows(block)) {
    if (static_cast<int>(row.size()) > kColumns - column + 1) return false;
  }
  return true;
}

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : m(host, machine::CodePage::Koi8r), boskel(m) {}
  std::vector<int> Sizes(int exercise, int groups) {
    probe.ReadGroupSizes(exercise, groups);
    return {probe.groupSize().begin() + 1, probe.groupSize().begin() + 1 + groups};
  }
  void Group(int exercise, int group) {
    probe.Restore("ex" + std::to_string(exercise) + "-g" + std::to_string(group));
  }

  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  BoskelProbe probe{boskel};
};

TEST_F(ContentTest, ExerciseOneHoldsFortyChoiceItemsThatFitTheScreen) {
  EXPECT_EQ(Sizes(1, 10), std::vector<int>(10, 4));
  int bothRight = 0, twoRows = 0;
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Group(1, g);
      probe.variant() = k;
      probe.ReadChoiceItem();
      const std::string& sentence = probe.textBlock();
      EXPECT_NE(sentence.find(" ... "), std::string::npos) << sentence;
      EXPECT_TRUE(FitsFrom(sentence, 10)) << sentence;
      EXPECT_LE(Rows(sentence).size(), 2u);
      twoRows += Rows(sentence).size() == 2;
      const auto& option = probe.option();
      for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(option[i].empty());
        EXPECT_LE(static_cast<int>(option[i].size()), kColumns - 29 + 1) << option[i];
        for (int j = 1; j < i; ++j) EXPECT_NE(option[i], option[j]);
      }
      EXPECT_TRUE(probe.secondAlsoRight() == 0 || probe.secondAlsoRight() == 1);
      bothRight += probe.secondAlsoRight();
      // The right answer after a second failure: row 19 from column 10, and row 20.
      const std::string answer = m.Encode(texts::kRightAnswer) + option[1] + m.Encode("  или");
      EXPECT_TRUE(FitsFrom(answer, 10)) << option[1];
    }
  }
  EXPECT_EQ(bothRight, 14);
  EXPECT_EQ(twoRows, 8);
  // Ten records are stored in quotes, because their sentence holds a comma.
  int quoted = 0;
  for (std::size_t pos = 0;
       (pos = embedded::boskel_exercise1.find("\n\"", pos)) != std::string::npos; ++pos) {
    ++quoted;
  }
  EXPECT_EQ(quoted, 10);
}

}  // namespace
}  // namespace boskel
