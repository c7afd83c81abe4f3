// The sentence bank as stored: the header, the groups and their counts, the flags, quoting, line
// lengths, and the words that make each group's function what the lesson says it is.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "trevan/dialogue.h"
#include "trevan/explanations.h"
#include "trevan/tests/replay.h"
#include "trevan/tests/text_rows.h"
#include "trevan/texts.h"

namespace embedded {
extern const std::string_view trevan_sentences;
}

namespace trevan {
namespace {

struct Sentence {
  std::string text;
  bool quoted = false;
  int flag = -1;  // -1: none stored
  int line = 0;
};

bool HasFlag(int group) {
  return group == 5 || group == 6 || group >= 9;
}

// The bank read line by line as it is stored: the header line and each group's sentences.
struct Bank {
  std::string header;
  std::map<int, std::vector<Sentence>> groups;
};

Bank ReadBank() {
  Bank bank;
  std::istringstream in{std::string(embedded::trevan_sentences)};
  std::string label;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      label = line.substr(1);
      continue;
    }
    if (label == "header") {
      bank.header = line;
      continue;
    }
    const std::string prefix = "group";
    EXPECT_EQ(label.substr(0, prefix.size()), prefix) << "line " << number;
    const int group = std::stoi(label.substr(prefix.size()));
    Sentence s;
    s.line = number;
    std::string rest;
    if (line[0] == '"') {
      const std::size_t close = line.find('"', 1);
      EXPECT_NE(close, std::string::npos) << "line " << number;
      s.text = line.substr(1, close - 1);
      s.quoted = true;
      rest = line.substr(close + 1);
    } else if (HasFlag(group)) {
      const std::size_t comma = line.rfind(',');
      s.text = line.substr(0, comma);
      rest = comma == std::string::npos ? "" : line.substr(comma);
    } else {
      s.text = line;
    }
    if (HasFlag(group)) {
      EXPECT_TRUE(rest == ",0" || rest == ",1") << "line " << number << ": " << line;
      s.flag = rest == ",1" ? 1 : 0;
    } else {
      EXPECT_EQ(rest, "") << "line " << number;
    }
    bank.groups[group].push_back(s);
  }
  return bank;
}

int Count(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

TEST(SentenceBank, HeaderGroupsAndFlagsAsTheLessonCountsThem) {
  const Bank bank = ReadBank();
  EXPECT_EQ(bank.header, "12,1,12,1,12,2,12,2,12,3,12,3,6,4,6,4,6,5,6,5,6,6,6,6");
  const struct {
    int size, simple, complex;  // flags 1 and 0; -1 for groups without the field
  } groups[] = {{12, -1, -1}, {12, -1, -1}, {12, -1, -1}, {12, -1, -1}, {12, 7, 5}, {12, 6, 6},
                {6, -1, -1},  {6, -1, -1},  {6, 5, 1},    {6, 6, 0},    {6, 3, 3},  {6, 3, 3}};
  ASSERT_EQ(bank.groups.size(), 12u);
  for (int g = 1; g <= 12; ++g) {
    const auto& expected = groups[g - 1];
    const auto& sentences = bank.groups.at(g);
    EXPECT_EQ(static_cast<int>(sentences.size()), expected.size) << "group " << g;
    int ones = 0, zeros = 0;
    for (const Sentence& s : sentences) {
      if (s.flag == 1) ++ones;
      if (s.flag == 0) ++zeros;
    }
    if (expected.simple >= 0) {
      EXPECT_EQ(ones, expected.simple) << "group " << g;
      EXPECT_EQ(zeros, expected.complex) << "group " << g;
    }
  }
  // The program reads the same sizes and functions.
  Replay run;
  for (int g = 1; g <= 12; ++g) {
    EXPECT_EQ(run.probe().groupSize()[g], groups[g - 1].size);
    EXPECT_EQ(run.probe().groupFunction()[g], (g + 1) / 2);
  }
}

TEST(SentenceBank, QuotedExactlyWhenHoldingACommaAndFitTheFrame) {
  const Bank bank = ReadBank();
  for (const auto& [group, sentences] : bank.groups) {
    for (const Sentence& s : sentences) {
      const std::string where = "line " + std::to_string(s.line) + ": " + s.text;
      EXPECT_EQ(s.quoted, s.text.find(',') != std::string::npos) << where;
      EXPECT_EQ(s.text.find('"'), std::string::npos) << where;
      const auto lines = Lines(s.text);
      EXPECT_LE(lines.size(), 2u) << where;
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 63u) << where;
        // Split between two words: no blank lost or doubled at the break.
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << where;
      }
      for (const unsigned char c : s.text) EXPECT_LT(c, 0x80) << where;  // English only
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(s.text.front()))) << where;
      EXPECT_NE(std::string(".!?").find(s.text.back()), std::string::npos) << where;
    }
  }
}

TEST(SentenceBank, EachSentenceHoldsOneShouldOrWouldAndTheMarkersOfItsGroup) {
  const std::regex modal(R"(\b(should|would)(n't)?\b)", std::regex::icase);
  const std::regex should(R"(\bshould)", std::regex::icase);
  const std::regex ifOnly(R"(\bif only\b)", std::regex::icase);
  const std::regex condition(R"(\b(if|unless|supposing|suppose|provided|providing)\b)",
                             std::regex::icase);
  const std::regex wish(R"(\b(wish|wishes|wished)\b|\bif only\b)", std::regex::icase);
  const std::regex refusal(R"(\bwould not\b|\bwouldn't\b)", std::regex::icase);
  const std::regex polite(R"(\bwould (you )?(like|prefer|rather|mind|be so kind)\b)",
                          std::regex::icase);
  const Bank bank = ReadBank();
  for (const auto& [group, sentences] : bank.groups) {
    for (const Sentence& s : sentences) {
      const std::string where = "group " + std::to_string(group) + ": " + s.text;
      EXPECT_EQ(Count(s.text, modal), 1) << where;
      // Groups 5 and 6 hold should, all others would.
      EXPECT_EQ(Count(s.text, should), group == 5 || group == 6 ? 1 : 0) << where;
      const std::string withoutIfOnly = std::regex_replace(s.text, ifOnly, "");
      EXPECT_EQ(Count(withoutIfOnly, condition) > 0, group == 3 || group == 4) << where;
      if (group >= 11) {
        EXPECT_GT(Count(s.text, wish), 0) << where;
        // If only ... would is one clause; wish ... would a complex sentence.
        EXPECT_EQ(s.flag, Count(s.text, ifOnly) > 0 ? 1 : 0) << where;
      }
      if (group == 7 || group == 8) {
        EXPECT_EQ(Count(s.text, refusal), 1) << where;
      }
      if (group == 9 || group == 10) {
        EXPECT_EQ(Count(s.text, polite), 1) << where;
      }
    }
  }
}

TEST(SentenceBank, SomeConditionsOfGroupFourOpenWithSupposing) {
  const Bank bank = ReadBank();
  int supposing = 0;
  for (const Sentence& s : bank.groups.at(4)) supposing += s.text.rfind("Supposing", 0) == 0;
  EXPECT_GE(supposing, 2);
  EXPECT_LT(supposing, 12);
}

// --- The explanations of the dialogue ----------------------------------------------------------

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

TEST(Explanations, LinesAsTheBranchesLayThemOut) {
  namespace ex = explanations;
  const struct {
    const char* name;
    std::string_view block;
    bool emptyFirst;
    int lines;                   // written lines after the empty one
    std::string_view broken[3];  // how each written line ends when it breaks a word
  } blocks[] = {
      {"NotConditional", ex::kNotConditional, true, 1, {}},
      {"SubordinateIsFuture", ex::kSubordinateIsFuture, false, 1, {}},
      {"ConditionDescribed", ex::kConditionDescribed, true, 1, {}},
      {"SimpleNoTenses", ex::kSimpleNoTenses, true, 2, {}},
      {"SimpleNoCondition", ex::kSimpleNoCondition, true, 3, {}},
      {"ShouldMeaning", ex::kShouldMeaning, true, 1, {}},
      {"ModalNotTenses", ex::kModalNotTenses, false, 3, {"", "согласо-", ""}},
      {"ModalNotCondition", ex::kModalNotCondition, false, 2, {}},
      {"ModalShade", ex::kModalShade, true, 2, {"модаль-", "", ""}},
  };
  int written = 0;
  for (const auto& b : blocks) {
    std::vector<std::string> lines = Lines(std::string(b.block));
    ASSERT_FALSE(lines.empty());
    if (b.emptyFirst) {
      EXPECT_EQ(lines.front(), "") << b.name;
      lines.erase(lines.begin());
    }
    ASSERT_EQ(static_cast<int>(lines.size()), b.lines) << b.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const std::string where = std::string(b.name) + ": " + line;
      ++written;
      EXPECT_LE(CodePoints(line), 66u) << where;  // to column 74 at the most
      // Two blanks of indent, then the text; no blank at the end.
      EXPECT_EQ(line.substr(0, 2), "  ") << where;
      EXPECT_NE(line.substr(2, 1), " ") << where;
      EXPECT_NE(line.back(), ' ') << where;
      // A word is broken only where the lesson breaks it, and there it is.
      const bool broken = line.back() == '-' && line[line.size() - 2] != ' ';
      EXPECT_EQ(broken, !b.broken[i].empty()) << where;
      if (broken) {
        EXPECT_TRUE(EndsWith(line, b.broken[i])) << where;
      }
      EXPECT_NO_THROW(machine::Encode(machine::CodePage::Koi8r, line)) << where;
    }
  }
  EXPECT_EQ(written, 16);
  // The line given after the first block stands without indent.
  EXPECT_EQ(texts::kNotConditionalLast, "а дополнительным.");
}

// The deepest row and the longest line of a branch, worked out from its steps alone, from
// `row`, the row above its first line; `row` ends on its last.
struct RowUse {
  int deepest = 0;
  std::size_t longest = 0;
};

void AddRows(dialogue::Branch branch, int s, int& row, RowUse& use) {
  using dialogue::StepKind;
  const std::string name(texts::kChoiceNames[s - 1]);
  const auto print = [&](const std::string& block, int echo) {
    for (const std::string& line : Lines(block)) {
      ++row;
      use.longest = std::max(use.longest, CodePoints(line));
    }
    row += echo;
    use.deepest = std::max(use.deepest, row);
  };
  const std::span<const dialogue::Step> steps = dialogue::StepsOf(branch);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const dialogue::Step& step = steps[i];
    const bool ends = step.kind == StepKind::Request || step.kind == StepKind::BackToMenu ||
                      step.kind == StepKind::GoOn;
    EXPECT_EQ(ends, i + 1 == steps.size()) << dialogue::NameOf(branch) << " step " << i + 1;
    std::string text(step.text);
    if (step.named) text += name + std::string(step.afterName);
    switch (step.kind) {
      case StepKind::Reproach:
        // Any of the openings: its line, then an empty one.
        for (const auto& reproach : texts::kReproaches) {
          use.longest = std::max(use.longest, CodePoints(reproach.opening) + CodePoints(name) +
                                                  CodePoints(reproach.ending) - 1);
        }
        row += 2;
        use.deepest = std::max(use.deepest, row);
        break;
      case StepKind::WishHint:
        if (s == 6) print(std::string(texts::kWishHint), 0);
        break;
      case StepKind::Say:
        print(text, 0);
        break;
      case StepKind::AskYesNo:
      case StepKind::AskTense:
        print(text, 1);
        break;
      case StepKind::PauseAndClear:
        row = 6;
        break;
      case StepKind::Request:
        print(std::string(texts::kAskAgain), 0);
        break;
      case StepKind::BackToMenu:
        break;
      case StepKind::GoOn:
        AddRows(step.tail, s, row, use);
        break;
    }
  }
}

TEST(Explanations, NoBranchPrintsBelowRow22OrPastColumn74) {
  int deepest = 0;
  for (int c = 1; c <= 6; ++c) {
    for (int s = 1; s <= 6; ++s) {
      for (int f = 0; f <= 1; ++f) {
        if (s == c) continue;
        const dialogue::Branch branch = dialogue::SelectBranch(c, s, f);
        RowUse use;
        int row = 6;
        AddRows(branch, s, row, use);
        EXPECT_LE(use.deepest, 22) << dialogue::NameOf(branch) << " s " << s;
        EXPECT_LE(use.longest, 66u) << dialogue::NameOf(branch) << " s " << s;
        deepest = std::max(deepest, use.deepest);
      }
    }
  }
  EXPECT_EQ(deepest, 22);  // the tense analysis goes down to row 22
}

}  // namespace
}  // namespace trevan
