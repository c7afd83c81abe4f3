// The banks as stored: group sizes and counts, record formats, and that every line fits where
// the exercise prints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "boskel/tests/probe.h"
#include "boskel/tests/text_rows.h"
#include "boskel/texts.h"
#include "common/lesson/data_text.h"
#include "host/scripted_host.h"

namespace embedded {
extern const std::string_view boskel_exercise1, boskel_exercise2, boskel_exercise4;
}

namespace boskel {
namespace {

constexpr int kColumns = 80;

// Whether a TextBlock printed from `column` keeps each row on its own row.
bool FitsFrom(const std::string& block, int column) {
  for (const auto& row : Rows(block)) {
    if (static_cast<int>(row.size()) > kColumns - column + 1) return false;
  }
  return true;
}

// How many lines of a bank's text begin with a quote.
int QuotedLines(std::string_view bank) {
  int quoted = 0;
  for (std::size_t pos = 0; (pos = bank.find("\n\"", pos)) != std::string::npos; ++pos) ++quoted;
  return quoted;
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
  EXPECT_EQ(QuotedLines(embedded::boskel_exercise1), 10);
}

// The words of a KOI8-R text: runs of Latin or Cyrillic letters. A hyphen at a line end joins
// the two halves of a word broken there.
std::vector<std::string> Words(std::string text) {
  for (std::size_t at; (at = text.find("-\\")) != std::string::npos;) text.erase(at, 2);
  std::vector<std::string> words(1);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || byte >= 0xC0 || byte == 0xA3 || byte == 0xB3) {
      words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

TEST_F(ContentTest, ExerciseTwoHoldsFortyTranslationItemsThatFitTheirBoxes) {
  EXPECT_EQ(Sizes(2, 10), std::vector<int>(10, 4));
  const std::string particle = m.Encode("бы");
  const auto hasParticle = [&](const std::string& text) {
    const std::vector<std::string> words = Words(text);
    return std::find(words.begin(), words.end(), particle) != words.end();
  };
  int twoRows = 0;
  std::set<std::string> sentences;
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Group(2, g);
      probe.variant() = k;
      probe.ReadTranslationItem();
      const std::string& sentence = probe.textBlock();
      EXPECT_TRUE(sentences.insert(sentence).second) << "twice: " << sentence;
      EXPECT_TRUE(FitsFrom(sentence, 10)) << sentence;
      EXPECT_LE(Rows(sentence).size(), 2u);
      twoRows += Rows(sentence).size() == 2;
      for (const char c : sentence) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
      // Two or three lines of at most 29 characters: a 30th would cover the right box's edge.
      for (const std::string* translation :
           {&probe.rightTranslation(), &probe.wrongTranslation()}) {
        const std::vector<std::string> rows = Rows(*translation);
        EXPECT_GE(rows.size(), 2u) << *translation;
        EXPECT_LE(rows.size(), 3u) << *translation;
        for (const auto& row : rows) EXPECT_LE(row.size(), 29u) << row;
      }
      EXPECT_NE(probe.rightTranslation(), probe.wrongTranslation());
      // Groups 1-6 are unreal conditions, translated in the subjunctive; groups 7-10 real ones,
      // whose wrong translation is the one in the subjunctive.
      const bool unreal = g <= 6;
      EXPECT_EQ(hasParticle(probe.rightTranslation()), unreal) << probe.rightTranslation();
      EXPECT_EQ(hasParticle(probe.wrongTranslation()), !unreal) << probe.wrongTranslation();
    }
  }
  EXPECT_EQ(twoRows, 6);
  // Every field stands quoted on a line of its own: three lines a record.
  EXPECT_EQ(QuotedLines(embedded::boskel_exercise2), 120);
}

TEST(ContentWords, TheParticleIsAWordNotLetters) {
  const machine::CodePage koi8r = machine::CodePage::Koi8r;
  const std::string particle = machine::Encode(koi8r, "бы");
  const struct {
    const char* text;
    bool found;
  } cases[] = {
      {"если бы у него было время.", true}, {"если у него было время.", false},
      {"Чтобы успеть, быстрее.", false},    {"зашел бы,\\если", true},
      {"не пришел бы-\\ло", false},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> words = Words(machine::Encode(koi8r, c.text));
    EXPECT_EQ(std::find(words.begin(), words.end(), particle) != words.end(), c.found) << c.text;
  }
}

// What the answer line can take: letters, digits, commas and blanks, 31 at most.
bool Typeable(const std::string& answer) {
  if (answer.empty() || answer.size() > 31) return false;
  for (const char c : answer) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ',' && c != ' ') return false;
  }
  return true;
}

TEST_F(ContentTest, ExerciseThreeHoldsFortyTwoVerbFormItemsWithTypeableForms) {
  EXPECT_EQ(Sizes(3, 11), (std::vector<int>{4, 4, 4, 3, 4, 4, 3, 4, 4, 4, 4}));
  std::array<int, 5> byCount{};
  int twoRows = 0;
  for (int g = 1; g <= 11; ++g) {
    for (int k = 1; k <= probe.groupSize()[g]; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Group(3, g);
      probe.variant() = k;
      probe.ReadVerbFormItem();
      const std::string& sentence = probe.textBlock();
      EXPECT_NE(sentence.find(" ... "), std::string::npos) << sentence;
      EXPECT_TRUE(FitsFrom(sentence, 10)) << sentence;
      EXPECT_LE(Rows(sentence).size(), 2u);
      twoRows += Rows(sentence).size() == 2;
      // "to " and the infinitive on row 3 from column 54, erased with 25 blanks.
      EXPECT_LE(probe.form()[0].size() + 3, 14u) << probe.form()[0];
      ++byCount[probe.formCount()];
      bool typeable = false;
      for (int i = 1; i <= probe.formCount(); ++i) {
        const std::string& form = probe.form()[i];
        EXPECT_EQ(probe.Normalized(form), form) << "not as an answer compares: " << form;
        typeable = typeable || Typeable(form);
        if (form.find('\'') != std::string::npos) {
          // A form with an apostrophe has its typeable twin.
          std::string twin = form;
          twin.replace(twin.find("n't"), 3, " not");
          bool found = false;
          for (int j = 1; j <= probe.formCount(); ++j) found = found || probe.form()[j] == twin;
          EXPECT_TRUE(found) << form;
        }
      }
      EXPECT_TRUE(typeable);
    }
  }
  EXPECT_EQ(byCount, (std::array<int, 5>{0, 28, 13, 0, 1}));
  EXPECT_EQ(twoRows, 10);
}

// The lines of a bank text that start with `start`, without it; or, with no start given, the
// lines of the list itself (neither comments nor labels).
std::vector<std::string> ListLines(std::string_view bank, std::string_view start = "") {
  std::vector<std::string> found;
  std::size_t pos = 0;
  while (pos < bank.size()) {
    std::size_t end = bank.find('\n', pos);
    if (end == std::string_view::npos) end = bank.size();
    const std::string_view line = bank.substr(pos, end - pos);
    pos = end + 1;
    if (start.empty() ? !line.starts_with('#') && !line.starts_with('@')
                      : line.starts_with(start)) {
      found.emplace_back(line.substr(start.size()));
    }
  }
  return found;
}

TEST_F(ContentTest, ExerciseFourHoldsThirtyEightPiecesItemsWhoseCodesSpellTheirTranslations) {
  EXPECT_EQ(Sizes(4, 10), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 2}));
  // The "#=" lines above each record spell its codes in order.
  const std::vector<std::string> spelled = ListLines(embedded::boskel_exercise4, "#= ");
  std::size_t next = 0;
  std::array<int, 5> byCodeCount{};
  int codes = 0, pieceTwice = 0, twoRows = 0, longest = 0;
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= probe.groupSize()[g]; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Group(4, g);
      probe.variant() = k;
      probe.ReadPiecesItem();
      const std::string& sentence = probe.textBlock();
      EXPECT_TRUE(FitsFrom(sentence, 10)) << sentence;
      EXPECT_LE(Rows(sentence).size(), 2u);
      twoRows += Rows(sentence).size() == 2;
      const int pieces = probe.pieceCount();
      EXPECT_GE(pieces, 8);
      EXPECT_LE(pieces, 15);
      for (int i = 0; i < pieces; ++i) {
        const std::string& piece = probe.piece()[i];
        EXPECT_FALSE(piece.empty());
        for (const char c : piece)
          EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << piece;
        // Odd pieces stand from column 12 and must end before the right pointer at column 40;
        // even ones stand from column 44.
        EXPECT_LE(static_cast<int>(piece.size()), i % 2 == 0 ? 28 : 37) << piece;
      }
      const int count = probe.codeCount();
      ASSERT_TRUE(count == 1 || count == 2 || count == 4) << count;
      ++byCodeCount[count];
      for (int i = 0; i < count; ++i) {
        const std::string& code = probe.pieceCode()[i];
        ++codes;
        std::string translation;
        std::set<char> digits;
        for (const char digit : code) {
          const auto place = std::string_view("0123456789ABCDEF").find(digit);
          ASSERT_LT(static_cast<int>(place), pieces) << code;
          translation += probe.piece()[place] + " ";
          digits.insert(digit);
        }
        pieceTwice += digits.size() < code.size();
        // The built translation with its blanks ends on row 22 before the praise at column 29.
        EXPECT_LE(translation.size(), 108u) << translation;
        longest = std::max(longest, static_cast<int>(translation.size()));
        ASSERT_LT(next, spelled.size());
        EXPECT_EQ(translation, spelled[next++] + " ");
        // A code that began another would end the item before the other could be built.
        for (int j = 0; j < count; ++j) {
          if (j != i) {
            EXPECT_FALSE(probe.pieceCode()[j].starts_with(code)) << code;
          }
        }
      }
    }
  }
  EXPECT_EQ(next, spelled.size());
  EXPECT_EQ(byCodeCount, (std::array<int, 5>{0, 25, 9, 0, 4}));
  EXPECT_EQ(codes, 59);
  EXPECT_EQ(pieceTwice, 33);
  EXPECT_EQ(twoRows, 6);
  EXPECT_GT(longest, 80);  // one runs on into row 22
  // Two records go on over a second line: 40 lines hold the 38 records, after the sizes.
  EXPECT_EQ(ListLines(embedded::boskel_exercise4).size(), 41u);
}

TEST_F(ContentTest, ExerciseFiveHoldsTenPredicateItemsThatFitTheScreen) {
  EXPECT_EQ(Sizes(5, 10), std::vector<int>(10, 1));
  int twoPredicates = 0;
  for (int g = 1; g <= 10; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    Group(5, g);
    probe.variant() = 1;
    probe.ReadPredicateItem();
    EXPECT_TRUE(FitsFrom(probe.textBlock(), 10)) << probe.textBlock();
    EXPECT_LE(Rows(probe.textBlock()).size(), 2u);
    const std::string sentence = probe.subject() + m.Encode(texts::kGap) + probe.answerRest() + ".";
    EXPECT_TRUE(FitsFrom(sentence, 10)) << sentence;
    twoPredicates += probe.predicateCount() == 2;
    for (int i = 0; i < probe.predicateCount(); ++i) {
      const std::string& predicate = probe.predicate()[i];
      EXPECT_EQ(probe.Normalized(predicate), predicate);
      EXPECT_TRUE(Typeable(predicate)) << predicate;
      // The accepted answer shown after a second failure, from row 19 on.
      EXPECT_TRUE(FitsFrom(probe.subject() + " " + predicate + " " + probe.answerRest(), 10));
    }
  }
  EXPECT_EQ(twoPredicates, 8);
}

}  // namespace
}  // namespace boskel
