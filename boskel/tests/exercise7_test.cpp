// Exercise 7: the bank of paraphrase records, the key-fragment judging and the exercise run from
// the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "boskel/tests/replay.h"
#include "boskel/texts.h"
#include "common/lesson/data_text.h"

namespace embedded {
extern const std::string_view boskel_exercise7;
}

namespace boskel {
namespace {

constexpr int kRowWidth = 72;  // columns 9 to 80

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == at) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Every sentence an expected answer stands for: one word at each slash. A backslash only breaks
// the row, so it reads as a blank, and "/\/" (a break between two alternatives) as one slash.
std::vector<std::string> Readings(std::string expected) {
  for (std::size_t at; (at = expected.find("/\\/")) != std::string::npos;) {
    expected.replace(at, 3, "/");
  }
  std::replace(expected.begin(), expected.end(), '\\', ' ');
  std::vector<std::string> readings{""};
  for (const std::string& word : Split(expected, ' ')) {
    std::vector<std::string> longer;
    for (const std::string& reading : readings) {
      for (const std::string& choice : Split(word, '/')) {
        longer.push_back(reading.empty() ? choice : reading + " " + choice);
      }
    }
    readings = longer;
  }
  return readings;
}

// A reading as the learner types it after the given beginning: the answer line takes no full
// stop or apostrophe.
std::string TypedAfter(const std::string& reading, const std::string& beginning) {
  std::string typed = reading.substr(std::min(reading.size(), beginning.size() + 1));
  std::erase(typed, '.');
  std::erase(typed, '\'');
  return typed;
}

std::string FirstTyped(BoskelProbe probe) {
  return TypedAfter(Readings(probe.expectedAnswer())[0], probe.answerBeginning());
}

std::string Unbroken(std::string block) {
  std::replace(block.begin(), block.end(), '\\', ' ');
  return block;
}

// The cells a UTF-8 text takes on the screen.
int Cells(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : " ") + words[i];
  return text;
}

bool IsModal(const std::string& word) {
  return word == "would" || word == "could" || word == "should" || word == "might";
}

// Where the second clause of a typed reading starts: at "if" when the main clause comes first,
// else at the subject of the main clause, the word (with its article or possessive) before the
// first modal that does not open the answer.
std::size_t ClauseBoundary(const std::vector<std::string>& words) {
  if (const auto at = std::find(words.begin() + 1, words.end(), "if"); at != words.end()) {
    return static_cast<std::size_t>(at - words.begin());
  }
  static const std::set<std::string> kDeterminers = {"the", "a",   "an",    "my",  "your", "his",
                                                     "her", "its", "their", "our", "this", "that"};
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!IsModal(words[i])) continue;
    return i >= 2 && kDeterminers.contains(words[i - 2]) ? i - 2 : i - 1;
  }
  return 0;
}

class Exercise7Bank : public ::testing::Test {
 protected:
  Exercise7Bank() : m(host, machine::CodePage::Koi8r), boskel(m) {}
  void Read(int group, int record) {
    probe.Restore("ex7-g" + std::to_string(group));
    probe.variant() = record;
    probe.ReadParaphraseItem();
  }

  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  BoskelProbe probe{boskel};
};

// How many items a line of the stored list holds.
int ItemsOn(const std::string& line) {
  machine::DataList one({{"", line}});
  int items = 0;
  std::string item;
  try {
    for (;;) {
      one.ReadDataItem(item);
      ++items;
    }
  } catch (const machine::FatalError&) {
  }
  return items;
}

TEST_F(Exercise7Bank, FortyRecordsOnFiftyFourLinesWithCountsFromTwoToFive) {
  probe.ReadGroupSizes(7, 10);
  for (int g = 1; g <= 10; ++g) EXPECT_EQ(probe.groupSize()[g], 4);

  std::vector<std::string> lines;
  for (const std::string& line : Split(std::string(embedded::boskel_exercise7), '\n')) {
    if (!line.empty() && line[0] != '#' && line[0] != '@') lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 1u + 54u);  // the group sizes, then the records
  std::array<int, 4> spans{};         // records taking one, two and three lines
  std::array<int, 6> byCount{};
  std::size_t line = 1;
  int latinE = 0;
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Read(g, k);
      ++byCount[static_cast<std::size_t>(probe.fragmentCount())];
      latinE += probe.translation()[0] == 'E';
      // Each record starts on a line of its own.
      const int items = 5 + probe.fragmentCount();
      int found = 0;
      std::size_t first = line;
      while (found < items && line < lines.size()) found += ItemsOn(lines[line++]);
      EXPECT_EQ(found, items);
      ++spans[std::min<std::size_t>(line - first, 3)];
    }
  }
  EXPECT_EQ(line, lines.size());
  EXPECT_EQ(spans, (std::array<int, 4>{0, 27, 12, 1}));
  EXPECT_EQ(byCount[0] + byCount[1], 0);
  for (int count = 2; count <= 5; ++count) EXPECT_GT(byCount[count], 0) << count;
  EXPECT_EQ(latinE, 1);  // one stored translation begins with a Latin E, as it always has
}

TEST_F(Exercise7Bank, EveryRecordFitsItsRows) {
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " record " + std::to_string(k));
      Read(g, k);
      for (const std::string& block : {probe.textBlock(), probe.translation()}) {
        const auto rows = Split(block, '\\');
        EXPECT_LE(rows.size(), 2u) << block;
        for (const auto& row : rows) EXPECT_LE(row.size(), std::size_t{kRowWidth}) << row;
      }
      const std::string& expected = probe.expectedAnswer();
      const std::string& beginning = probe.answerBeginning();
      EXPECT_LE(beginning.size(), 30u);
      EXPECT_EQ(expected.rfind(beginning + " ", 0), 0u) << expected;
      // After "Правильный ответ:" on row 17, and row 18.
      const auto rows = Split(expected, '\\');
      EXPECT_LE(rows.size(), 2u) << expected;
      EXPECT_LE(rows[0].size(), std::size_t{kRowWidth - 17}) << expected;
      EXPECT_LE(rows.back().size(), std::size_t{kRowWidth}) << expected;
      EXPECT_LE(expected.size() - beginning.size() - 1, 101u) << expected;
      for (int i = 0; i < probe.fragmentCount(); ++i) {
        const std::string& fragment = probe.fragment()[i];
        EXPECT_FALSE(fragment.empty());
        EXPECT_TRUE(std::all_of(fragment.begin(), fragment.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        })) << fragment;
      }
    }
  }
}

// Every reading of the expected answer, typed after the beginning, is right, with or without a
// comma between the clauses; either clause alone is wrong, and so are the reading with will in
// place of its modals and the given sentence itself.
TEST_F(Exercise7Bank, EveryReadingPassesItsOwnRecordAndNoClauseAlone) {
  int readings = 0;
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 4; ++k) {
      Read(g, k);
      const std::string sentence = Unbroken(probe.textBlock());
      EXPECT_FALSE(probe.ParaphraseRight(sentence)) << sentence;
      for (const std::string& reading : Readings(probe.expectedAnswer())) {
        SCOPED_TRACE(reading);
        ++readings;
        const std::string typed = TypedAfter(reading, probe.answerBeginning());
        EXPECT_TRUE(std::all_of(typed.begin(), typed.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == ',';
        }));
        EXPECT_TRUE(probe.ParaphraseRight(typed));
        const std::vector<std::string> words = Split(typed, ' ');
        const std::size_t boundary = ClauseBoundary(words);
        ASSERT_GT(boundary, 0u);
        const std::string first = Join(words, 0, boundary);
        const std::string second = Join(words, boundary, words.size());
        EXPECT_TRUE(probe.ParaphraseRight(first + ", " + second));
        EXPECT_FALSE(probe.ParaphraseRight(first)) << first;
        EXPECT_FALSE(probe.ParaphraseRight(second)) << second;
        std::vector<std::string> real = words;
        for (std::string& word : real) {
          if (IsModal(word)) word = "will";
        }
        EXPECT_FALSE(probe.ParaphraseRight(Join(real, 0, real.size())));
      }
    }
  }
  EXPECT_GT(readings, 100);
}

// The judging rule by fragment count, on records made for it.
TEST(Exercise7Judging, EachCountReadsItsFragmentsInTwoGroups) {
  host::ScriptedHost host;
  machine::Machine m(host, machine::CodePage::Koi8r);
  Boskel boskel(m);
  BoskelProbe probe{boskel};
  probe.UseData(lesson::DataListFromText(R"list(@k2
"t","s","John would get the job if he applied for it",John,2,wouldget,ifheapplied
@k3
"t","s","If I knew his address I would/should write\to him.",If I,3,knew,iwouldwrite,ishouldwrite
@k4
"t","s","If I was/were you I would/should take a holiday.",If I,4,wasyou,wereyou,iwouldtake
ishouldtake
@k5
"t","s","If I was/were the manager I could/would/\/should lower the price.",If I,5,was,were
icouldlower,ishouldlower,iwouldlower
@k1
"t","s","x",x,1,would
@k0
"t","s","x",x,0
@k3after5
"t","s","x",x,3,aaa,bbb,ccc
)list",
                                         machine::CodePage::Koi8r));
  const struct {
    const char* record;
    const char* typed;
    bool right;
  } cases[] = {
      {"k2", "would get the job if he applied for it", true},
      {"k2", "if he applied for it would get the job", true},  // the clauses swapped
      {"k2", "would get the job", false},                      // the main clause alone
      {"k2", "if he applied for it", false},
      {"k2", "  WOULDGETTHEJOB   If He Applied ", true},
      {"k3", "IFIKNEWHISADDRESSIWOULDWRITE", true},  // capitals, words run together
      {"k3", "knew his address I should write to him", true},
      {"k3", "knew his address", false},  // the first fragment only
      {"k3", "I would write to him", false},
      {"k3", "I would write to him if I knew his address", true},
      {"k4", "was you I should take a holiday", true},
      {"k4", "were you I would take a holiday", true},
      {"k4", "were you", false},
      {"k4", "I would take a holiday", false},
      {"k5", "were the manager I should lower the price", true},
      {"k5", "was the manager I would lower the price", true},
      {"k5", "was the manager", false},
      {"k5", "I could lower the price", false},
      {"k5", "am the manager I will lower the price", false},
      {"k1", "would", false},  // a count of 1 is never right
      {"k0", "x", false},
  };
  for (const auto& c : cases) {
    probe.Restore(c.record);
    probe.variant() = 1;
    probe.ReadParaphraseItem();
    EXPECT_EQ(probe.ParaphraseRight(c.typed), c.right) << c.record << ": " << c.typed;
  }
  // Slots beyond the record's count keep an earlier record's fragments and are not looked at.
  probe.Restore("k5");
  probe.ReadParaphraseItem();
  probe.Restore("k3after5");
  probe.ReadParaphraseItem();
  EXPECT_EQ(probe.fragment()[4], "iwouldlower");
  EXPECT_FALSE(probe.ParaphraseRight("aaa iwouldlower ishouldlower"));
  EXPECT_TRUE(probe.ParaphraseRight("aaa ccc"));
}

TEST(Exercise7Judging, SqueezingRemovesEveryBlankAndFoldsCapitals) {
  host::ScriptedHost host;
  machine::Machine m(host, machine::CodePage::Koi8r);
  Boskel boskel(m);
  BoskelProbe probe{boskel};
  EXPECT_EQ(probe.Squeezed("  If I Knew  , 42 "), "ifiknew,42");
  EXPECT_EQ(probe.Squeezed("   "), "");
}

TEST(Exercise7Judging, TheTranslationHintLeavesTheTextWhereItWas) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Koi8r);
  m.SetScreenMode(2);
  Boskel boskel(m);
  BoskelProbe probe{boskel};
  probe.PrintTextBlock("first\\second", 120, 40);
  probe.ShowTranslationHint(m.Encode("Строка один\\строка два"));
  EXPECT_EQ(probe.textBlock(), "second");
  EXPECT_EQ(probe.textX(), 120);
  EXPECT_EQ(probe.textY(), 56);
  const auto screen = host::ScreenText(m);
  EXPECT_EQ(screen.Text(20, 9, 11), "Строка один");
  EXPECT_EQ(screen.Text(21, 9, 11), "строка два ");
}

// The exercise run from the menu.

std::vector<HostKey> StartExercise7() {
  std::vector<HostKey> keys;
  Add(keys, NamedKey::Down, 6);
  Add(keys, NamedKey::Enter);
  return keys;
}

// The start and a key past the worked example.
std::vector<HostKey> ToFirstItem() {
  std::vector<HostKey> keys = StartExercise7();
  keys.push_back(char32_t{' '});
  return keys;
}

// The row of the answer line of the item on the screen.
int AnswerRow(Replay& run) {
  return run.probe().textY() / 8 + 1;
}

TEST(Exercise7, TheWorkedExampleComesFirstAndF1ShowsItsTranslation) {
  std::vector<HostKey> keys = StartExercise7();
  Replay example(keys);
  const auto lines = [&](std::string_view text) { return Split(std::string(text), '\\'); };
  const auto instruction = lines(texts::kEx7Instruction);
  EXPECT_EQ(example.Text(2, 9, Cells(instruction[0])), instruction[0]);
  EXPECT_EQ(example.Text(3, 9, Cells(instruction[1])), instruction[1]);
  EXPECT_EQ(example.Text(25, 9, Cells(texts::kEx7KeyLine)), texts::kEx7KeyLine);
  EXPECT_EQ(example.Text(5, 27, 16), texts::kEx7SampleHeading);
  const auto sample = lines(texts::kEx7Sample);
  EXPECT_EQ(example.Text(7, 9, static_cast<int>(sample[0].size())), sample[0]);
  EXPECT_EQ(example.Text(8, 9, static_cast<int>(sample[1].size())), sample[1]);
  EXPECT_EQ(example.Text(13, 9, static_cast<int>(sample.back().size())), sample.back());
  EXPECT_EQ(example.Text(11, 18, Cells(texts::kEx7YourAnswer)), texts::kEx7YourAnswer);
  EXPECT_EQ(example.Text(18, 9, Cells(texts::kEx7TranslationOnF1)), texts::kEx7TranslationOnF1);
  EXPECT_EQ(example.Text(23, 19, 15), "Для продолжения");
  EXPECT_EQ(example.Row(20), std::string(80, ' '));

  Add(keys, NamedKey::F1);
  Replay shown(keys);
  const auto translation = lines(texts::kEx7SampleTranslation);
  EXPECT_EQ(shown.Text(20, 9, Cells(translation[0])), translation[0]);
  EXPECT_EQ(shown.Text(21, 9, Cells(translation[1])), translation[1]);
  EXPECT_EQ(shown.counts(7), (std::array<int, 3>{0, 0, 0}));
}

TEST(Exercise7, F1ShowsTheItemsTranslationAndTypingGoesOn) {
  std::vector<HostKey> keys = ToFirstItem();
  Replay item(keys);
  auto probe = item.probe();
  EXPECT_EQ(probe.itemsTaken(), 1);
  EXPECT_EQ(item.Row(20), std::string(80, ' '));  // the example's area is cleared
  const int row = AnswerRow(item);
  const std::string beginning = probe.answerBeginning();
  EXPECT_EQ(item.Text(row, 9, static_cast<int>(beginning.size()) + 2), beginning + " _");
  // The sentence from row 5, read again from the bank.
  probe.Restore("ex7-g" + std::to_string(probe.groupOrder()[0]));
  probe.ReadParaphraseItem();
  const auto sentence = Split(probe.textBlock(), '\\');
  EXPECT_EQ(row, 6 + static_cast<int>(sentence.size()));
  for (std::size_t i = 0; i < sentence.size(); ++i) {
    const int r = 5 + static_cast<int>(i);
    EXPECT_EQ(item.Text(r, 9, static_cast<int>(sentence[i].size())), sentence[i]);
  }

  const std::string typed = FirstTyped(probe);
  Type(keys, U"xy");
  Add(keys, NamedKey::F1);
  Type(keys, U"z");
  Replay hinted(keys);
  const std::string translation = hinted.Decode(hinted.probe().translation());
  const std::string firstRow = Split(translation, '\\')[0];
  EXPECT_EQ(hinted.Text(20, 9, Cells(firstRow)), firstRow);
  const int column = 10 + static_cast<int>(beginning.size());
  EXPECT_EQ(hinted.Text(row, column, 5), "xyz_ ");
  EXPECT_EQ(hinted.probe().typedAnswer(), "xyz");

  // Mended and judged right: the translation stays until the area is cleared.
  Add(keys, NamedKey::Backspace, 3);
  Answer(keys, typed);
  Replay right(keys);
  EXPECT_EQ(right.counts(7), (std::array<int, 3>{1, 1, 0}));
  EXPECT_EQ(right.Text(row + 2, column, 2), "- ");
  EXPECT_EQ(right.Text(20, 9, Cells(firstRow)), firstRow);
}

TEST(Exercise7, TenItemsOneFromEachGroupThenTheStatistics) {
  std::vector<HostKey> keys = ToFirstItem();
  std::set<int> groups;
  for (int item = 1; item <= 10; ++item) {
    Replay run(keys);
    auto probe = run.probe();
    ASSERT_EQ(probe.itemsTaken(), item);
    groups.insert(probe.groupOrder()[item - 1]);
    // The first item in capitals with the words run together; the others as shown.
    std::string typed = FirstTyped(probe);
    if (item == 1) {
      std::erase(typed, ' ');
      for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    Answer(keys, typed);
    keys.push_back(char32_t{' '});
  }
  EXPECT_EQ(groups.size(), 10u);
  Replay statistics(keys);
  EXPECT_EQ(statistics.counts(7), (std::array<int, 3>{10, 10, 0}));
  EXPECT_EQ(statistics.Text(6, 33, 11), "Задание  7 ");
  keys.push_back(char32_t{' '});
  Replay menu(keys);
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
}

TEST(Exercise7, AWrongAnswerIsEditedOnRowThirteenThenTheExpectedAnswerIsShown) {
  std::vector<HostKey> keys = ToFirstItem();
  Replay item(keys);
  const int row = AnswerRow(item);
  const std::string beginning = item.probe().answerBeginning();
  const std::string expected = item.probe().expectedAnswer();
  const std::string typed = FirstTyped(item.probe());
  const int column = 10 + static_cast<int>(beginning.size());
  Answer(keys, "no idea");
  Replay retry(keys);
  EXPECT_EQ(retry.counts(7), (std::array<int, 3>{1, 0, 1}));
  EXPECT_EQ(retry.Text(row + 2, column, 2), "- ");
  EXPECT_EQ(retry.Text(11, 9, Cells(texts::kEx7CorrectYourAnswer)), texts::kEx7CorrectYourAnswer);
  EXPECT_EQ(retry.Text(13, 9, static_cast<int>(beginning.size()) + 10), beginning + " no idea_ ");

  std::vector<HostKey> wrongTwice = keys;
  Add(wrongTwice, NamedKey::Enter);
  Replay shown(wrongTwice);
  EXPECT_EQ(shown.counts(7), (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(shown.Text(15, column, 2), "- ");
  const auto rows = Split(expected, '\\');
  EXPECT_EQ(shown.Text(17, 9, 17 + static_cast<int>(rows[0].size())),
            std::string(texts::kEx7RightAnswer) + rows[0]);
  if (rows.size() == 2) {
    EXPECT_EQ(shown.Text(18, 9, static_cast<int>(rows[1].size())), rows[1]);
  }

  Add(keys, NamedKey::Backspace, 7);
  Answer(keys, typed);
  Replay mended(keys);
  EXPECT_EQ(mended.counts(7), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(mended.Text(15, column, 2), "- ");
  EXPECT_EQ(mended.Row(17), std::string(80, ' '));
}

TEST(Exercise7, AnAnswerOfOneHundredAndOneCharactersTakesTwoRowsWithTheVerdictBelow) {
  std::vector<HostKey> keys = ToFirstItem();
  Replay item(keys);
  const int row = AnswerRow(item);
  const std::string beginning = item.probe().answerBeginning();
  std::string typed = FirstTyped(item.probe());
  typed += std::string(101 - typed.size(), ' ');
  typed.back() = 'x';
  Answer(keys, typed + "yz");  // the last two are refused
  Replay judged(keys);
  EXPECT_EQ(judged.probe().typedAnswer(), typed);
  EXPECT_EQ(judged.counts(7), (std::array<int, 3>{1, 1, 0}));
  const std::string line = beginning + " " + typed + "  ";  // the mark is gone
  EXPECT_EQ(judged.Text(row, 9, 62), line.substr(0, 62));
  EXPECT_EQ(judged.Text(row + 1, 9, static_cast<int>(line.size()) - 62), line.substr(62));
  EXPECT_EQ(judged.Text(row + 2, 10 + static_cast<int>(beginning.size()), 2), "- ");
}

TEST(Exercise7, F2AndF3InTheEditorReturnToTheSameAnswerAndF1StaysLive) {
  std::vector<HostKey> keys = ToFirstItem();
  Type(keys, U"wo");
  Replay before(keys);
  const int row = AnswerRow(before);
  const int column = 10 + static_cast<int>(before.probe().answerBeginning().size());
  const std::vector<std::uint8_t> screen(before.m.display().memory().begin(),
                                         before.m.display().memory().end());
  for (const NamedKey overlay : {NamedKey::F3, NamedKey::F2}) {
    std::vector<HostKey> withOverlay = keys;
    Add(withOverlay, overlay);
    // Statistics go with one key, the theory with one for each of its fourteen pages.
    const int pages = overlay == NamedKey::F3 ? 1 : 14;
    for (int page = 0; page < pages; ++page) withOverlay.push_back(char32_t{' '});
    Replay back(withOverlay);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), back.m.display().memory().begin()));
    Add(withOverlay, NamedKey::F1);
    Type(withOverlay, U"uld");
    Replay hinted(withOverlay);
    EXPECT_NE(hinted.Row(20), std::string(80, ' '));
    EXPECT_EQ(hinted.Text(row, column, 7), "would_ ");
  }
}

TEST(Exercise7, F4LeavesForTheMenuWhereF1IsDead) {
  std::vector<HostKey> keys = ToFirstItem();
  Type(keys, U"would");
  Add(keys, NamedKey::F4);
  Replay menu(keys);
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  const auto memory = [](const Replay& run) {
    return std::vector<std::uint8_t>(run.m.display().memory().begin(),
                                     run.m.display().memory().end());
  };
  // F1 on the menu, also after F3 there on entry 7.
  std::vector<HostKey> f1 = keys;
  Add(f1, NamedKey::F1);
  EXPECT_EQ(memory(Replay(f1)), memory(menu));
  Add(keys, NamedKey::Down, 6);
  Add(keys, NamedKey::F3);
  keys.push_back(char32_t{' '});
  Replay onEntry7(keys);
  EXPECT_EQ(onEntry7.Text(14, 12, 2), "->");
  Add(keys, NamedKey::F1);
  Replay pressed(keys);
  EXPECT_EQ(memory(pressed), memory(onEntry7));
  EXPECT_TRUE(pressed.result.scriptEnded);
}

}  // namespace
}  // namespace boskel
