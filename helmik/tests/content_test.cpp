// The question bank's content check: counts, lengths, layout at the cuts, the asked part, the
// questions and the fixed items. It prints every sentence's three lines for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/lesson/data_text.h"
#include "helmik/question_bank.h"

namespace embedded {
extern const std::string_view helmik_questions;
}

namespace helmik {
namespace {

constexpr machine::CodePage kPage = machine::CodePage::Cp866;

// Items fixed as they are, sentence and questions, at their group and variant.
struct FixedItem {
  int group, variant;
  std::string_view sentence;
  std::vector<std::string_view> questions;
};
const std::vector<FixedItem>& FixedItems() {
  static const std::vector<FixedItem> items = {
      {1, 1, "HE is working in the lab", {"WHO IS WORKING"}},
      {0, 0, "He will have finished   HIS WORK by september.", {"WHAT WILL HE HAVE FINISHED"}},
      {0,
       9,
       "He will have finished   his work BY SEPTEMBER.",
       {"WHEN WILL HE HAVE FINISHED", "BY WHAT TIME WILL HE HAVE FINISHED"}},
      {7,
       8,
       "All citizens of our cou-ntry are guaranteed the right TO WORK.",
       {"WHAT RIGHT ARE ALL CITIZENS OFOUR COUNTRY GUARANTEED", "WHAT RIGHT ARE THEY GUARANTEED",
        "WHAT RIGHT ARE ALL CITIZENS   GUARANTEED"}},
      {2,
       4,
       "My friend's mother helpsTHEM  to read and speak English.",
       {"WHO DOES MY FRIEND'S  MOTHER  HELP TO READ", "WHOM DOES MY FRIEND'S  MOTHER HELP TO READ",
        "WHOM DOES SHE HELP TO READ", "WHO DOES YOUR FRIEND'S  MOTHERHELP TO READ",
        "WHO DOES SHE HELP TO READ"}},
      {9, 2, "MANY STUDENTS go on hikein summer   (hike-турпо-ход).", {"WHO GOES ON HIKE"}},
      {4, 2, " HE  can  speak English  well.", {"WHO CAN SPEAK"}},
  };
  return items;
}
constexpr std::string_view kWasAble =
    "He  was  able  to SPEAK English well when he wasa first year student.";
constexpr std::string_view kWasAbleQuestion = "WHAT WAS HE ABLE TO DO";

// Per group: base sentences and the items with 1, 2, 3 and 5 accepted questions.
struct GroupShape {
  int bases;
  std::array<int, 4> split;
};
constexpr std::array<GroupShape, kGroups> kShapes = {{
    {4, {9, 1, 0, 0}},
    {4, {9, 0, 1, 0}},
    {4, {6, 1, 2, 1}},
    {2, {5, 2, 2, 1}},
    {4, {8, 0, 2, 0}},
    {4, {6, 3, 0, 1}},
    {2, {6, 3, 1, 0}},
    {5, {6, 2, 2, 0}},
    {4, {8, 1, 1, 0}},
    {3, {3, 4, 3, 0}},
}};

std::string Utf8(std::string_view cp866) {
  return machine::Decode(kPage, cp866);
}
std::string Cp866(std::string_view utf8) {
  return machine::Encode(kPage, utf8);
}

bool Letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '\'';
}
bool Upper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool Lower(char c) {
  return c >= 'a' && c <= 'z';
}

const std::vector<std::string>& Glosses() {
  static const std::vector<std::string> glosses = {Cp866("(внизу)"), Cp866("(hike-турпо-ход)")};
  return glosses;
}

std::string WithoutGlosses(std::string text) {
  for (const std::string& gloss : Glosses()) {
    for (std::size_t at; (at = text.find(gloss)) != std::string::npos;)
      text.erase(at, gloss.size());
  }
  return text;
}

// What must be equal between a base sentence and its variants: the letters and what stands
// between them, ignoring case, blanks, hyphens, join marks, glosses and the final full stop.
std::string Normal(std::string_view text) {
  std::string out;
  for (const char c : WithoutGlosses(std::string(text))) {
    if (c == ' ' || c == '-' || c == '|') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// The runs of words written wholly in capitals, each as its words joined by blanks.
std::vector<std::string> CapitalRuns(const std::string& source) {
  std::string text = WithoutGlosses(source);
  std::replace(text.begin(), text.end(), '|', ' ');
  std::vector<std::string> runs;
  bool inRun = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const bool capital = std::any_of(word.begin(), word.end(), Upper) &&
                         std::none_of(word.begin(), word.end(), Lower);
    if (capital) {
      if (!inRun) runs.emplace_back();
      runs.back() += (runs.back().empty() ? "" : " ") + word;
    }
    inRun = capital;
    pos = end;
  }
  return runs;
}

std::string Key(std::string_view question) {
  std::string key;
  for (const char c : question) {
    if (c != ' ') key += c;
  }
  return key;
}

// Where the join marks of `source` fall in the text without them.
std::vector<std::size_t> Joins(std::string_view source) {
  std::vector<std::size_t> at;
  std::size_t stripped = 0;
  for (const char c : source) {
    if (c == '|') {
      at.push_back(stripped);
    } else {
      ++stripped;
    }
  }
  return at;
}

// A list row of a question is cut after its 30th character; a question longer than 27 takes two.
int ListRows(const std::string& question) {
  return question.size() > 27 ? 2 : 1;
}

bool IsFixed(int g, int v) {
  return std::any_of(FixedItems().begin(), FixedItems().end(),
                     [&](const FixedItem& f) { return f.group == g && f.variant == v; });
}

// Every rule of the bank; each fault found, one line each.
std::vector<std::string> CheckBank(const QuestionBank& bank) {
  std::vector<std::string> faults;
  std::array<int, 5> byCount{};  // items by number of questions, index 0 for 1 ... 4 for 5
  std::map<int, int> byLines;
  int questions = 0, bases = 0, hyphenSplits = 0, leadingBlank = 0, noFullStop = 0;
  std::map<std::string, int> glossUse;
  std::string allSentences;
  for (int g = 0; g < kGroups; ++g) {
    const QuestionGroup& group = bank[static_cast<std::size_t>(g)];
    bases += static_cast<int>(group.bases.size());
    std::array<int, 4> split{};
    if (static_cast<int>(group.bases.size()) != kShapes[static_cast<std::size_t>(g)].bases) {
      faults.push_back("group " + std::to_string(g) + ": " + std::to_string(group.bases.size()) +
                       " base sentences");
    }
    std::map<int, std::set<std::string>> partsOfBase;
    for (int v = 0; v < kVariants; ++v) {
      const QuestionItem& item = group.items[static_cast<std::size_t>(v)];
      const std::string at = std::to_string(g) + "," + std::to_string(v) + ": ";
      const std::string& s = item.sentence;
      const bool fixed = IsFixed(g, v);
      allSentences += s + '\n';
      // Length and lines.
      if (s.size() < 23 || s.size() > 69) {
        faults.push_back(at + std::to_string(s.size()) + " characters");
      }
      ++byLines[static_cast<int>((s.size() + 23) / 24)];
      // Characters: Latin letters, blanks and punctuation; Cyrillic only in a gloss.
      for (const char c : WithoutGlosses(s)) {
        if (!(std::isalpha(static_cast<unsigned char>(c)) ||
              std::string_view(" .,'-!").find(c) != std::string_view::npos)) {
          faults.push_back(at + "the character '" + Utf8(std::string(1, c)) + "' in the sentence");
        }
      }
      for (const std::string& gloss : Glosses()) {
        if (s.find(gloss) != std::string::npos) ++glossUse[gloss];
      }
      if (s.find('(') != std::string::npos && WithoutGlosses(s).find('(') != std::string::npos) {
        faults.push_back(at + "a gloss the bank does not know");
      }
      if (!s.empty() && s.front() == ' ') ++leadingBlank;
      if (!s.empty() && s.back() != '.') ++noFullStop;
      // The asked part.
      const std::vector<std::string> runs = CapitalRuns(item.sentenceSource);
      if (runs.size() != 1) {
        faults.push_back(at + std::to_string(runs.size()) + " runs of capitals");
      } else if (std::count_if(runs[0].begin(), runs[0].end(), Upper) < 2) {
        faults.push_back(at + "the asked part is a single letter");
      } else if (!partsOfBase[item.base].insert(runs[0]).second) {
        faults.push_back(at + "another variant of its base asks the same part");
      }
      if (Normal(item.sentenceSource) != Normal(group.bases[static_cast<std::size_t>(item.base)])) {
        faults.push_back(at + "differs from its base sentence");
      }
      // The cuts after characters 24 and 48.
      const std::vector<std::size_t> joins = Joins(item.sentenceSource);
      for (const std::size_t cut : {std::size_t{24}, std::size_t{48}}) {
        if (cut >= s.size()) continue;
        const bool joined = std::find(joins.begin(), joins.end(), cut) != joins.end();
        if (s[cut - 1] == '-' && cut >= 2 && Letter(s[cut - 2]) && Letter(s[cut])) ++hyphenSplits;
        if (fixed) continue;
        if (Letter(s[cut - 1]) && Letter(s[cut]) && !joined) {
          faults.push_back(at + "the cut after " + std::to_string(cut) + " splits a word");
        }
        if (s[cut] == ' ')
          faults.push_back(at + "line " + std::to_string(cut / 24 + 1) + " begins with a blank");
      }
      for (const std::size_t j : joins) {
        if ((j != 24 && j != 48) || j >= s.size() || !Letter(s[j - 1]) || !Letter(s[j])) {
          faults.push_back(at + "a join mark after character " + std::to_string(j) +
                           " that joins no two words at a cut");
        }
      }
      // The questions.
      const int count = static_cast<int>(item.questions.size());
      questions += count;
      ++byCount[static_cast<std::size_t>(count - 1)];
      if (count == 4) faults.push_back(at + "four questions");
      const int slot = count == 5 ? 3 : count - 1;
      if (count != 4) ++split[static_cast<std::size_t>(slot)];
      int rows = 0;
      std::set<std::string> keys;
      for (std::size_t j = 0; j < item.questions.size(); ++j) {
        const std::string& q = item.questions[j];
        rows += ListRows(q);
        if (q.size() < 7 || q.size() > 52) {
          faults.push_back(at + "a question of " + std::to_string(q.size()) + " characters");
        }
        if (!std::all_of(q.begin(), q.end(),
                         [](char c) { return Upper(c) || c == ' ' || c == '\''; })) {
          faults.push_back(at + "a character outside A-Z, blank and apostrophe in '" + q + "'");
        }
        if (!keys.insert(Key(q)).second) faults.push_back(at + "a question given twice");
        const std::vector<std::size_t> qJoins = Joins(item.questionSources[j]);
        if (!fixed && q.size() > 30 && Letter(q[29]) && Letter(q[30]) &&
            std::find(qJoins.begin(), qJoins.end(), 30) == qJoins.end()) {
          faults.push_back(at + "the list row break splits a word in '" + q + "'");
        }
        for (const std::size_t jo : qJoins) {
          if (jo != 30 || q.size() <= 30 || !Letter(q[29]) || !Letter(q[30])) {
            faults.push_back(at + "a join mark off the list row break in '" + q + "'");
          }
        }
      }
      if (rows > 8) faults.push_back(at + std::to_string(rows) + " list rows");
    }
    if (split != kShapes[static_cast<std::size_t>(g)].split) {
      faults.push_back("group " + std::to_string(g) + ": items with 1/2/3/5 questions " +
                       std::to_string(split[0]) + "/" + std::to_string(split[1]) + "/" +
                       std::to_string(split[2]) + "/" + std::to_string(split[3]));
    }
    // An answer is right when it begins with an accepted question, so no question about another
    // part of the same sentence may begin with one.
    for (int v = 0; v < kVariants; ++v) {
      for (int w = 0; w < kVariants; ++w) {
        const QuestionItem& a = group.items[static_cast<std::size_t>(v)];
        const QuestionItem& b = group.items[static_cast<std::size_t>(w)];
        if (v == w || a.base != b.base) continue;
        for (const std::string& qa : a.questions) {
          for (const std::string& qb : b.questions) {
            if (Key(qb).starts_with(Key(qa))) {
              faults.push_back(std::to_string(g) + "," + std::to_string(w) + ": '" + qb +
                               "' begins with '" + qa + "', accepted for variant " +
                               std::to_string(v));
            }
          }
        }
      }
    }
  }
  if (bases != 36) faults.push_back(std::to_string(bases) + " base sentences in all");
  if (questions != 157) faults.push_back(std::to_string(questions) + " questions in all");
  if (byCount != std::array<int, 5>{66, 17, 14, 0, 3})
    faults.push_back("wrong 1/2/3/5 split in all");
  if (byLines[1] != 10 || byLines[2] != 48 || byLines[3] != 42) {
    faults.push_back("sentences on 1/2/3 lines: " + std::to_string(byLines[1]) + "/" +
                     std::to_string(byLines[2]) + "/" + std::to_string(byLines[3]));
  }
  if (hyphenSplits != 9) faults.push_back(std::to_string(hyphenSplits) + " hyphen splits");
  if (glossUse[Glosses()[0]] != 2 || glossUse[Glosses()[1]] != 4) faults.push_back("glosses");
  if (leadingBlank == 0) faults.push_back("no sentence begins with a blank");
  if (noFullStop == 0) faults.push_back("every sentence ends with a full stop");
  for (const std::string_view fragment :
       {"wasa", "helpsTHEM", "DISCUSSINGthis", "forDOWNSTAIRS", "hikein", "THERIGHT"}) {
    if (allSentences.find(fragment) == std::string::npos) {
      faults.push_back("no sentence shows '" + std::string(fragment) + "'");
    }
  }
  // The months and words split at a cut; a month may be written with its capital.
  std::string lowered = allSentences;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view split :
       {"discus-sed", "cou-ntry", "yes-terday", "sep-tember", "ti-me"}) {
    if (lowered.find(split) == std::string::npos) {
      faults.push_back("no sentence splits '" + std::string(split) + "'");
    }
  }
  // The fixed items, byte for byte.
  for (const FixedItem& f : FixedItems()) {
    const QuestionItem& item =
        bank[static_cast<std::size_t>(f.group)].items[static_cast<std::size_t>(f.variant)];
    std::vector<std::string> expected;
    for (const std::string_view q : f.questions) expected.emplace_back(q);
    if (item.sentence != Cp866(f.sentence) || item.questions != expected) {
      faults.push_back(std::to_string(f.group) + "," + std::to_string(f.variant) +
                       ": not the fixed item");
    }
  }
  const auto& zero = bank[0].items;
  if (std::none_of(zero.begin(), zero.end(), [](const QuestionItem& item) {
        return item.sentence == kWasAble &&
               item.questions == std::vector<std::string>{std::string(kWasAbleQuestion)};
      })) {
    faults.push_back("group 0 lacks the sentence of the first year student");
  }
  return faults;
}

QuestionBank BankFrom(std::string_view utf8) {
  machine::DataList data = lesson::DataListFromText(utf8, kPage);
  return ReadQuestionBank(data);
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

TEST(QuestionBank, FollowsEveryRuleAndIsPrintedForReview) {
  const QuestionBank bank = BankFrom(embedded::helmik_questions);
  const std::vector<std::string> faults = CheckBank(bank);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  for (int g = 0; g < kGroups; ++g) {
    for (int v = 0; v < kVariants; ++v) {
      const QuestionItem& item =
          bank[static_cast<std::size_t>(g)].items[static_cast<std::size_t>(v)];
      std::cout << g << "," << v << "\n";
      for (std::size_t from = 0; from < 72; from += 24) {
        const std::string line = from < item.sentence.size() ? item.sentence.substr(from, 24) : "";
        std::cout << "  |" << Utf8(line) << std::string(24 - line.size(), ' ') << "|\n";
      }
      for (const std::string& q : item.questions) std::cout << "    " << q << "\n";
    }
  }
}

// Each fixture breaks one rule of the bank as it is.
TEST(QuestionBank, EachBrokenRuleIsFound) {
  const std::string_view text = embedded::helmik_questions;
  const struct {
    std::string_view from, to, fault;
  } cases[] = {
      {"4,\"SHE must return the     books to the library.\"",
       "4,\"SHE must return the     books to the library.                            \"",
       "0,4: 73 characters"},
      {"7,\"They may go TO THE PARK\"", "7,\"THEY may go TO THE PARK\"", "0,7: 2 runs of capitals"},
      {"1,WHERE MAY THEY GO", "1,WHERE MAY THEY GO?", "0,7: a character outside A-Z"},
      {"WHOM DOES SHE HELP TO READ,", "WHOM DOES SHE HELP TO READ ENGLISH,", "2,4: 9 list rows"},
      {"8,\"THEY may go to the park\",1,WHO MAY GO",
       "8,\"THEY may go to the park\",2,WHO MAY GO,WHO MAY GO THERE",
       "group 0: items with 1/2/3/5 questions 8/2/0/0"},
      {"\"They may go to the park\"", "\"They may go to the zoo\"", "0,7: differs from its base"},
      {"1,WHO MUST RETURN", "1,WHERE MUST SHE", "0,6: 'WHERE MUST SHE RETURN' begins with"},
      {"helps|them", "helpsthem", "2,0: the cut after 24 splits a word"},
  };
  for (const auto& c : cases) {
    std::string broken(text);
    const std::size_t at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    broken.replace(at, c.from.size(), c.to);
    const std::string faults = Joined(CheckBank(BankFrom(broken)));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.fault << "\nfound:\n" << faults;
  }
}

TEST(QuestionBank, AMalformedBankIsRefusedWithItsGroup) {
  const std::string_view text = embedded::helmik_questions;
  const struct {
    std::string_view from, to, message;
  } cases[] = {
      {"8,\"THEY may go", "7,\"THEY may go", "group 0: '7' is no variant, or one given twice"},
      {",1,WHO MAY GO", ",0,WHO MAY GO", "group 0: variant 8 has 0 questions"},
      {",1,WHO MAY GO", ",6,WHO MAY GO", "group 0: variant 8 has 6 questions"},
  };
  for (const auto& c : cases) {
    std::string broken(text);
    broken.replace(broken.find(c.from), c.from.size(), c.to);
    try {
      BankFrom(broken);
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace helmik
