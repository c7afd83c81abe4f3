// Exercise 6 from the menu: the dialogue and the letter conversation, the numbers of their
// unreal conditional sentences typed as a list, the hints and the right numbers; and the two
// texts as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "boskel/exercise6_texts.h"
#include "boskel/tests/replay.h"
#include "boskel/tests/text_rows.h"
#include "boskel/texts.h"

namespace boskel {
namespace {

enum Which { kDialogue, kLetter };

const char* Name(Which text) {
  return text == kDialogue ? "DialogueText" : "LetterText";
}

struct Placed {
  int row;
  int column;
  std::string text;
};

// Where each stored row of a text lands on the screen: the dialogue's speaker column from row 4,
// its sentence blocks from row 4 on, the last one column further left; the letter's blocks one
// below the other from row 4.
std::vector<Placed> Layout(Which which) {
  const std::vector<std::string> blocks = ConditionalTextBlocks(Name(which));
  std::vector<Placed> placed;
  int row = 4;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    int column = 10;
    if (which == kDialogue) {
      if (b == 1) row = 4;
      column = b == 0 ? 10 : b == 3 ? 21 : 22;
    }
    for (const std::string& text : Rows(blocks[b])) placed.push_back({row++, column, text});
  }
  return placed;
}

// The sentences of a text, by number, from the rows after the speaker column: each begins with
// its number and a full stop; continuation blanks and the dash of a turn are dropped.
std::vector<std::string> Sentences(Which which, int count) {
  std::string all;
  for (const Placed& p : Layout(which)) {
    if (which == kDialogue && p.column == 10) continue;
    std::string row = p.text;
    if (which == kLetter && row.starts_with('-')) row.erase(0, 1);
    all += " " + row;
  }
  std::vector<std::string> sentences(count + 1);
  std::size_t from = all.find(" 1. ");
  for (int n = 1; n <= count && from != std::string::npos; ++n) {
    const std::string next = " " + std::to_string(n + 1) + ". ";
    const std::size_t to = all.find(next, from + 1);
    sentences[n] = all.substr(from, to == std::string::npos ? to : to - from);
    from = to;
  }
  return sentences;
}

// The words of a sentence in small letters, without punctuation.
std::set<std::string> Words(const std::string& sentence) {
  std::set<std::string> words;
  std::string word;
  for (const char c : sentence + " ") {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

TEST(Exercise6Content, TheDialogueHasItsSpeakerColumnAndFourteenSentencesThatFit) {
  const std::vector<std::string> blocks = ConditionalTextBlocks("DialogueText");
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0],
            "Tourist:\\\\Policeman:\\\\Tourist:\\Policeman:\\\\Tourist:\\Policeman:\\Tourist:"
            "\\Policeman:\\\\Tourist:");
  EXPECT_EQ(Rows(blocks[1]).size(), 5u);  // rows 4 to 8
  EXPECT_EQ(Rows(blocks[2]).size(), 4u);  // rows 9 to 12
  EXPECT_EQ(Rows(blocks[3]).size(), 5u);  // rows 13 to 17
  const std::vector<Placed> layout = Layout(kDialogue);
  std::vector<std::string> speaker(18);
  for (const Placed& p : layout) {
    if (p.column == 10) speaker[p.row] = p.text;
  }
  int next = 1;  // the number the next sentence must have
  for (const Placed& p : layout) {
    if (p.column == 10) continue;
    SCOPED_TRACE(p.text);
    EXPECT_LE(static_cast<int>(p.text.size()), 80 - p.column + 1);
    EXPECT_FALSE(p.text.empty() || p.text.ends_with(' '));
    const bool turnStarts = !speaker[p.row].empty();
    if (std::isdigit(static_cast<unsigned char>(p.text[0]))) {
      EXPECT_TRUE(p.text.starts_with(std::to_string(next) + ". "));
    } else {
      // A sentence going on from the row above, at column 25, within its speaker's turn.
      EXPECT_FALSE(turnStarts);
      EXPECT_EQ(p.text.find_first_not_of(' '), static_cast<std::size_t>(25 - p.column));
    }
    for (std::size_t at = 0;
         (at = p.text.find(std::to_string(next) + ". ", at)) != std::string::npos;) {
      ++next;
    }
    // Sentences 1-5, 6-9 and 10-14 in the three blocks.
    const int lastOfBlock = p.row <= 8 ? 5 : p.row <= 12 ? 9 : 14;
    EXPECT_LE(next - 1, lastOfBlock);
  }
  EXPECT_EQ(next, 15);
}

TEST(Exercise6Content, TheLetterHasElevenSentencesInFourBlocksThatFit) {
  const std::vector<std::string> blocks = ConditionalTextBlocks("LetterText");
  ASSERT_EQ(blocks.size(), 4u);
  const std::size_t rows[] = {2, 3, 2, 4};  // rows 4-5, 7-9, 11-12, 14-17
  for (int b = 0; b < 4; ++b) {
    const std::vector<std::string> r = Rows(blocks[b]);
    ASSERT_EQ(r.size(), rows[b] + (b < 3 ? 1 : 0)) << blocks[b];
    if (b < 3) {
      EXPECT_TRUE(r.back().empty()) << "an empty row after block " << b + 1;
    }
  }
  int next = 1;
  for (const Placed& p : Layout(kLetter)) {
    if (p.text.empty()) continue;
    SCOPED_TRACE(p.text);
    EXPECT_LE(p.text.size(), 71u);
    EXPECT_FALSE(p.text.ends_with(' '));
    if (p.text.starts_with('-')) {
      // A turn: "- " before a one-digit number, "-" before a two-digit one.
      const std::string number = std::to_string(next);
      EXPECT_TRUE(p.text.starts_with((next < 10 ? "- " : "-") + number + ". "));
    } else {
      EXPECT_EQ(p.text.find_first_not_of(' '), 5u);
    }
    for (std::size_t at = 0;
         (at = p.text.find(std::to_string(next) + ". ", at)) != std::string::npos;) {
      ++next;
    }
  }
  EXPECT_EQ(next, 12);
}

TEST(Exercise6Content, ATextTheDataLacksIsRefused) {
  EXPECT_THROW(ConditionalTextBlocks("NoSuchText"), std::invalid_argument);
}

TEST(Exercise6Content, TheTellingRowsStandAsGiven) {
  const struct {
    Which text;
    int row;
    int column;
    const char* stored;
  } cases[] = {
      {kDialogue, 6, 22, "3. No, sir. 4. If the Queen were in residence,the"},
      {kDialogue, 7, 22, "   Royal Standard would be flying."},
      {kDialogue, 14, 21, "11. Were I a soldier,I wouldn't be wearing a poli-"},
      {kDialogue, 15, 21, "    ceman's uniform. 12. Are you a tourist, sir?"},
      {kLetter, 4, 10, "- 1. I've got this letter from France - what does it mean?"},
      {kLetter, 8, 10, "- 4. I don't speak French well. 5. If I spoke French well"},
      {kLetter, 9, 10, "     I wouldn't need French lessons."},
      {kLetter, 14, 10, "-10. If I lived with someone who spoke French I would soon"},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const Placed& p : Layout(c.text)) {
      if (p.row == c.row && p.column == c.column) {
        EXPECT_EQ(p.text, c.stored);
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.stored;
  }
}

// Only the unreal conditionals are rendered with ЕСЛИ БЫ: they alone hold would (or could) and an
// if-clause or the inverted were; the real conditionals hold if with no would; the rest neither.
TEST(Exercise6Content, OnlyTheRightNumbersAreUnrealConditionals) {
  const struct {
    Which text;
    int count;
    std::set<int> unreal;
    std::set<int> real;
  } cases[] = {
      {kDialogue, 14, {4, 11, 14}, {7, 8, 9}},
      {kLetter, 11, {2, 5, 10, 11}, {9}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> sentences = Sentences(c.text, c.count);
    for (int n = 1; n <= c.count; ++n) {
      SCOPED_TRACE(sentences[n]);
      ASSERT_FALSE(sentences[n].empty()) << Name(c.text) << " sentence " << n;
      const std::set<std::string> words = Words(sentences[n]);
      const auto has = [&](const char* w) { return words.contains(w); };
      const bool unrealVerb = has("would") || has("wouldn't") || has("could") || has("i'd");
      const bool clause = has("if") || sentences[n].find("Were I") != std::string::npos;
      EXPECT_EQ(unrealVerb, c.unreal.contains(n));
      EXPECT_EQ(clause, c.unreal.contains(n) || c.real.contains(n));
      if (!c.unreal.contains(n)) {
        EXPECT_FALSE(has("were") || has("had"));
      }
    }
  }
}

std::vector<HostKey> StartExercise6() {
  std::vector<HostKey> keys;
  Add(keys, NamedKey::Down, 5);
  Add(keys, NamedKey::Enter);
  return keys;
}

// Keys that settle the dialogue at once and go on to the letter.
std::vector<HostKey> StartLetter() {
  std::vector<HostKey> keys = StartExercise6();
  Answer(keys, "4,11,14");
  keys.push_back(char32_t{' '});
  return keys;
}

const std::string kBlankRow(80, ' ');

// The number of characters of a UTF-8 text.
int Length(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void ExpectTextShown(const Replay& run, Which which) {
  for (const Placed& p : Layout(which)) {
    if (p.text.empty()) continue;
    EXPECT_EQ(run.Text(p.row, p.column, static_cast<int>(p.text.size())), p.text)
        << Name(which) << " row " << p.row;
  }
}

TEST(Exercise6, EachTextStandsInItsPlaceWithTheAnswerLineBelow) {
  for (const Which which : {kDialogue, kLetter}) {
    Replay run(which == kDialogue ? StartExercise6() : StartLetter());
    EXPECT_EQ(run.Text(2, 10, 54), "Напечатайте номера предложений, которые вы переведете ");
    EXPECT_EQ(run.Text(3, 10, 57), "кaк ЕСЛИ БЫ ... Перечислите ЧЕРЕЗ ЗАПЯТУЮ и нажмите ВВОД.");
    EXPECT_EQ(run.Text(25, 9, 56), texts::kKeyLine);
    ExpectTextShown(run, which);
    EXPECT_EQ(run.Text(19, 11, 15), "Ваши номера:   ");
    EXPECT_EQ(run.Text(19, 26, 2), "_ ");
    for (const int row : {1, 18, 20, 21, 22, 23, 24}) EXPECT_EQ(run.Row(row), kBlankRow) << row;
  }
  // The letter leaves its three gaps empty, and nothing of the dialogue stays beside it.
  Replay letter(StartLetter());
  for (const int row : {6, 10, 13}) EXPECT_EQ(letter.Row(row), kBlankRow) << row;
  for (const Placed& p : Layout(kLetter)) {
    const std::string row = std::string(9, ' ') + p.text;
    EXPECT_EQ(letter.Row(p.row), row + std::string(80 - row.size(), ' '));
  }
}

// The first answer to each text and what follows it on row 20: praise at the answer's column, or
// a hint from column 11 with the next answer on the hint's row, the kept answer or a fresh one.
TEST(Exercise6, FirstAnswersAndTheirOutcomes) {
  const std::string praise = "praise";
  const struct {
    Which text;
    const char* answer;
    std::string outcome;
    int nextColumn;  // where the next answer stands; 0 for praise
    bool kept;       // whether the next answer is the kept one, to be completed
  } cases[] = {
      {kDialogue, "4,11,14", praise, 0, false},
      {kDialogue, "14,4,11", praise, 0, false},
      {kDialogue, "11,14,4", praise, 0, false},
      {kDialogue, " 4 , 11 ,  14 ", praise, 0, false},
      {kDialogue, "14,11", "Дополните ответ", 28, true},
      {kDialogue, "4 11 14", "Дополните ответ", 28, true},
      {kDialogue, "4,11,14,7", "Уберите лишнее", 28, false},
      {kDialogue, "1,4,11,14", "Уберите лишнее", 28, false},
      {kDialogue, "4,11,1,14", "Уберите лишнее", 28, false},
      {kDialogue, "1", "Ответьте еще раз", 29, false},
      {kDialogue, "abc", "Ответьте еще раз", 29, false},
      {kDialogue, "4,114", "Уберите лишнее", 28, false},
      {kDialogue, "4,11,14,0", "Уберите лишнее", 28, false},
      {kDialogue, "4,11,14,x", praise, 0, false},  // letters match no test
      {kLetter, "2,5,10,11", praise, 0, false},
      {kLetter, "11,10,5,2", praise, 0, false},
      {kLetter, "2,5", "Дополните ответ", 29, true},
      {kLetter, "2,5,1,10,11", "Уберите лишнее", 28, false},
      {kLetter, "1,2,5,10,11", "Уберите лишнее", 28, false},
      {kLetter, "2,5,10,11,1", "Уберите лишнее", 28, false},
      {kLetter, "25,10,11", "Уберите лишнее", 28, false},
      {kLetter, "105,112", "Уберите лишнее", 28, false},
      {kLetter, "5,10,11,12", "Уберите лишнее", 28, false},
      {kLetter, "3", "Ответьте еще раз", 29, false},
      {kLetter, "1", "Ответьте еще раз", 29, false},
      {kLetter, "2,5,10,11,0", "Уберите лишнее", 28, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.text)) + " " + c.answer);
    std::vector<HostKey> keys = c.text == kDialogue ? StartExercise6() : StartLetter();
    Answer(keys, c.answer);
    Replay run(keys);
    const int item = c.text == kDialogue ? 1 : 2;
    const int correctBefore = c.text == kDialogue ? 0 : 1;
    if (c.outcome == praise) {
      EXPECT_EQ(run.Text(20, 26, 2), "- ");
      EXPECT_EQ(run.Text(20, 11, 15), std::string(15, ' '));
      EXPECT_EQ(run.counts(6), (std::array<int, 3>{item, correctBefore + 1, 0}));
      EXPECT_EQ(run.Text(23, 19, 15), "Для продолжения");
      continue;
    }
    EXPECT_EQ(run.Text(20, 11, Length(c.outcome) + 1), c.outcome + " ");
    const std::string next = c.kept ? std::string(c.answer) + "_ " : "_ ";
    EXPECT_EQ(run.Text(20, c.nextColumn, static_cast<int>(next.size())), next);
    EXPECT_EQ(run.counts(6), (std::array<int, 3>{item - 1, correctBefore, 1}));
    EXPECT_EQ(run.probe().attempts(), 0);
  }
}

TEST(Exercise6, ThreeWrongAnswersShowTheRightNumbersBelowTheLast) {
  std::vector<HostKey> keys = StartExercise6();
  Answer(keys, "14,11");  // row 19; kept and completed wrongly on row 20
  Type(keys, U",4,7");
  Add(keys, NamedKey::Enter);
  Replay second(keys);
  EXPECT_EQ(second.Text(20, 28, 9), "14,11,4,7");
  EXPECT_EQ(second.Text(21, 11, 14), "Уберите лишнее");
  EXPECT_EQ(second.Text(21, 28, 2), "_ ");
  EXPECT_EQ(second.probe().attempts(), 1);
  Answer(keys, "2");  // the third answer, on row 21
  Replay shown(keys);
  EXPECT_EQ(shown.Text(22, 28, 26), "Правильные номера: 4,11,14");
  EXPECT_EQ(shown.Text(21, 28, 2), "2 ");
  EXPECT_EQ(shown.counts(6), (std::array<int, 3>{1, 0, 3}));
  EXPECT_EQ(shown.Text(23, 19, 15), "Для продолжения");
  // No row scrolled.
  ExpectTextShown(shown, kDialogue);
  EXPECT_EQ(shown.Text(19, 11, 13), "Ваши номера: ");
  EXPECT_EQ(shown.Text(19, 26, 5), "14,11");

  // The letter, right at the third answer after two hints: the praise one row below it.
  keys.push_back(char32_t{' '});
  Answer(keys, "3");
  Replay fresh(keys);
  EXPECT_EQ(fresh.Text(20, 11, 17), "Ответьте еще раз ");
  EXPECT_EQ(fresh.Text(20, 29, 2), "_ ");
  Answer(keys, "2 ,5");
  Replay kept(keys);
  EXPECT_EQ(kept.Text(21, 11, 15), "Дополните ответ");
  EXPECT_EQ(kept.Text(21, 29, 6), "2 ,5_ ");
  Type(keys, U",10,11");
  Add(keys, NamedKey::Enter);
  Replay praised(keys);
  EXPECT_EQ(praised.Text(22, 29, 2), "- ");
  EXPECT_EQ(praised.counts(6), (std::array<int, 3>{2, 1, 5}));

  // A key ends the exercise with its statistics, then the menu.
  keys.push_back(char32_t{' '});
  Replay statistics(keys);
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  6 ");
  EXPECT_EQ(statistics.Text(7, 53, 3), " 2 ");
  keys.push_back(char32_t{' '});
  Replay menu(keys);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.counts(6), (std::array<int, 3>{2, 1, 5}));
}

TEST(Exercise6, BothTextsRightAtOnceCountTwoCorrect) {
  std::vector<HostKey> keys = StartLetter();
  Answer(keys, "2, 5, 10, 11");
  Replay run(keys);
  EXPECT_EQ(run.counts(6), (std::array<int, 3>{2, 2, 0}));
  keys.push_back(char32_t{' '});
  Replay statistics(keys);
  EXPECT_EQ(statistics.Text(17, 59, 5), "    2");  // correct answers of exercise 6
}

TEST(Exercise6, F2AndF3ReturnToTheSameAnswerF1DoesNothingF4LeavesForTheMenu) {
  std::vector<HostKey> keys = StartExercise6();
  Type(keys, U"4,1");
  Replay before(keys);
  const std::vector<std::uint8_t> screen(before.m.display().memory().begin(),
                                         before.m.display().memory().end());
  for (const NamedKey key : {NamedKey::F3, NamedKey::F2, NamedKey::F1}) {
    std::vector<HostKey> with = keys;
    Add(with, key);
    // A key leaves the statistics screen; fourteen leave the theory pages, and the editor
    // ignores them while there are none.
    if (key == NamedKey::F3) with.push_back(char32_t{' '});
    if (key == NamedKey::F2) Add(with, NamedKey::Right, 14);
    Replay after(with);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), after.m.display().memory().begin()));
    Type(with, U"1,14");
    Add(with, NamedKey::Enter);
    Replay judged(with);
    EXPECT_EQ(judged.Text(19, 26, 7), "4,11,14");
    EXPECT_EQ(judged.counts(6)[1], 1);
  }
  Add(keys, NamedKey::F4);
  Add(keys, NamedKey::F1);
  Replay menu(keys);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
  EXPECT_EQ(menu.counts(6), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace boskel
