// GASTEN's own conversation and dictionary: the script over every branch, the wordings the
// phrasing flag chooses, the endings with the name, and the dictionary's pages, keys and return.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "conversation/gasten_texts.h"
#include "conversation/tests/replay.h"
#include "conversation/tests/walker.h"

namespace conversation {
namespace {

using std::chrono::milliseconds;
namespace t = texts::gasten;

// The keys of a way through the conversation: y and n answer, "." is the key after a remark.
std::string Way(std::string_view way) {
  std::string keys;
  for (const char c : way) keys += c == '.' ? " <Space>" : std::string(" \"") + c + "\"";
  return keys;
}

// The first questions' ways up to question 5: the shortest branch of each.
constexpr std::string_view kToQuestion5 = "n.yy.n.n.";

std::string Prefix(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, n));
}

std::vector<int> Screen(const Replay& run) {
  std::vector<int> pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) pixels.push_back(run.Pixel(x, y));
  }
  return pixels;
}

bool OnDictionaryPage(const Replay& run, std::span<const texts::PageLine> page) {
  const texts::PageLine& first = page.front();
  return run.Text(first.row, 4, static_cast<int>(run.m.Encode(first.text).size())) == first.text;
}

TEST(GastenScript, HasItsNodesAndSlotsAndEveryBranchPrintsWholeInItsLineSlots) {
  const Script script = GastenScript();
  std::map<NodeKind, int> kinds;
  std::set<std::pair<int, int>> slots;
  for (const DialogueNode& node : script) {
    ++kinds[node.kind];
    if (node.picture.bank >= 0) slots.insert({node.picture.bank, node.picture.slot});
    if (node.kind == NodeKind::FollowUp || node.kind == NodeKind::Remark) {
      EXPECT_LE(node.text.size(), 88u) << node.text;
      EXPECT_LE(node.second.size(), 88u) << node.second;
    }
  }
  EXPECT_EQ(kinds[NodeKind::MainQuestion], 5);
  EXPECT_EQ(kinds[NodeKind::FollowUp], 10);
  EXPECT_EQ(kinds[NodeKind::Remark], 12);
  // The advice ending stands at two places with two pictures.
  EXPECT_EQ(kinds[NodeKind::Ending], 5);
  EXPECT_EQ(slots.size(), 16u);
  // Every text within rows 13-21 and whole, and no line that a clearing of the comment box
  // would leave partly behind; with the longest name, and with none.
  for (const std::string name : {"Maximilian", ""}) {
    const std::vector<std::string> faults = WalkBranches(Program::Gasten, script, name);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
  }
}

TEST(GastenScript, ThePhrasingFlagChoosesTheWordingsAndTheAdviceEndingsLastWords) {
  const struct {
    std::string way;
    int row;
    std::string_view shown;  // its first 20 characters at column 4
  } cases[] = {
      // Question 3 after question 2's branches; "Okay." below the follow-up where it stands.
      {"n.yy", 17, texts::kOkay},
      {"n.yy.", 5, t::kQuestion3},
      {"n.yn.", 5, t::kQuestion3},
      {"n.nn", 17, texts::kOkay},
      {"n.nn.", 5, t::kQuestion3},
      {"n.ny.", 5, t::kQuestion3FlagZero},
      // Question 4 after question 3's.
      {"n.yy.yy.", 5, t::kQuestion4},
      {"n.yy.yn.", 5, t::kQuestion4FlagZero},
      {"n.yy.n.", 5, t::kQuestion4FlagZero},
      {"n.ny.yy.", 5, t::kQuestion4},
      // The advice ending: straight after "just a housewife", and after every no.
      {std::string(kToQuestion5) + "ny", 17, "self a dog..."},
      {std::string(kToQuestion5) + "nnnn", 17, "self a horse..."},
      // The horse ending has lines of its own, with no name.
      {std::string(kToQuestion5) + "yy", 13, t::kHorse1},
      {std::string(kToQuestion5) + "yy", 15, t::kHorse2},
      {std::string(kToQuestion5) + "yy", 17, "                         "},
  };
  for (const auto& c : cases) {
    Replay run(Program::Gasten, OpeningKeys("Ann") + Way(c.way), GastenScript());
    const std::string shown = Prefix(c.shown, std::min<std::size_t>(c.shown.size(), 20));
    EXPECT_EQ(run.Text(c.row, 4, static_cast<int>(shown.size())), shown) << c.way;
  }
}

TEST(GastenScript, TheEndingsShowTheNameAsTypedAndOtherKeysAreNoAnswer) {
  const struct {
    std::string name;
    std::string way;
    int row, column;
    std::string shown;
  } cases[] = {
      {"Maximilian", "yny", 13, 14, "Bravo Maximilian! "},
      {"Maximilian", "ny", 13, 4, "My advice, Maximilian - never "},
      {"", "nny", 13, 14, "Bravo ! "},
      {"", "nnnn", 13, 4, "My advice,  - never "},
      {"Ann", "ynn", 13, 4, Prefix(t::kQ5ynn, 20)},
  };
  for (const auto& c : cases) {
    Replay run(Program::Gasten, OpeningKeys(c.name) + Way(std::string(kToQuestion5) + c.way),
               GastenScript());
    EXPECT_EQ(run.Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown) << c.way;
  }
  // Keys that are neither yes nor no leave the question waiting; then yes answers it.
  Replay waits(Program::Gasten, OpeningKeys("Ann") + " \"x\" \"1\" <F3> <Enter>", GastenScript());
  EXPECT_EQ(waits.probe().visited(), std::vector<int>{0});
  Replay answers(Program::Gasten, OpeningKeys("Ann") + " \"x\" \"1\" <F3> <Enter> \"y\"",
                 GastenScript());
  EXPECT_EQ(answers.probe().visited(), (std::vector<int>{0, 1}));
  EXPECT_EQ(answers.Text(13, 4, 32), t::kQ1y);
}

// --- The dictionary ------------------------------------------------------------------------

// Every word of every text of the conversation, in lower case.
std::set<std::string> ConversationWords() {
  std::set<std::string> words;
  const auto add = [&](std::string_view text) {
    std::string word;
    for (const char c : std::string(text) + " ") {
      if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '\'') {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  };
  for (const DialogueNode& node : GastenScript()) {
    for (const std::string_view text : {node.text, node.second, node.flagZeroText}) add(text);
    for (const EndingLine& line : node.lines) {
      for (const std::string_view text : {line.before, line.after, line.flagZero}) add(text);
    }
  }
  return words;
}

TEST(GastenDictionary, EntriesFitTheirRowsAndGlossWordsOfTheConversation) {
  const std::set<std::string> words = ConversationWords();
  const struct {
    std::span<const texts::PageLine> page;
    std::size_t entries;
  } pages[] = {{t::kDictionaryPage1, 9}, {t::kDictionaryPage2, 7}};
  char group = 0;
  for (const auto& [page, entries] : pages) {
    ASSERT_EQ(page.size(), entries);
    for (std::size_t i = 0; i < page.size(); ++i) {
      const std::string line(page[i].text);
      EXPECT_EQ(page[i].row, 5 + 2 * static_cast<int>(i)) << line;
      // Each line, from column 4, ends by column 37, inside the inner box.
      EXPECT_LE(machine::Encode(machine::CodePage::Koi8r, line).size(), 34u) << line;
      // The group's letter or a blank, three blanks, the word, the dash right after it.
      const std::size_t dash = line.find("- ");
      ASSERT_NE(dash, std::string::npos) << line;
      const std::string headword = line.substr(4, dash - 4);
      ASSERT_FALSE(headword.empty()) << line;
      EXPECT_EQ(line.substr(1, 3), "   ") << line;
      EXPECT_NE(headword.front(), ' ') << line;
      EXPECT_NE(headword.back(), ' ') << line;
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(headword[0])));
      EXPECT_EQ(line[0], letter == group ? ' ' : letter) << line;
      EXPECT_GE(letter, group) << "out of order: " << line;
      group = letter;
      EXPECT_GT(line.size(), dash + 2) << line;
      // Every word of the headword stands in the conversation's texts.
      std::string word;
      for (const char c : headword + " ") {
        if (c != ' ') {
          word += c;
        } else if (!word.empty()) {
          EXPECT_EQ(words.count(word), 1u) << word << " of " << line;
          word.clear();
        }
      }
    }
  }
}

TEST(GastenDictionary, OpensInAReaderInAPauseAndMidFlashAndGivesBackTheScreenAndTheKeys) {
  // "e" would answer yes: the dictionary takes it, and the question still waits.
  const struct {
    std::string before, dictionary, after;
    std::vector<int> visited;  // once the key after the dictionary is read
  } cases[] = {
      {"", " <F1> \"e\"", " \"n\"", {0, 4}},
      {"", " <F1> <Space> \"y\"", " \"y\"", {0, 1}},
      {" \"n\"", " <F1> <Space> <Space>", " <Space>", {0, 4, 5}},
      {" \"y\"", " <F1> <F1> \"n\"", " \"y\"", {0, 1, 2}},
  };
  for (const auto& c : cases) {
    const std::string opening = OpeningKeys("Ann") + c.before;
    Replay without(Program::Gasten, opening, GastenScript());
    Replay shown(Program::Gasten, opening + c.dictionary.substr(0, 5), GastenScript());
    EXPECT_TRUE(OnDictionaryPage(shown, t::kDictionaryPage1)) << c.dictionary;
    Replay with(Program::Gasten, opening + c.dictionary, GastenScript());
    EXPECT_EQ(Screen(with), Screen(without)) << c.before << c.dictionary;
    Replay next(Program::Gasten, opening + c.dictionary + c.after, GastenScript());
    EXPECT_EQ(next.probe().visited(), c.visited) << c.before << c.dictionary;
  }
  // F1 while the yes lamp is lit: the lamp goes out after the dictionary, and the follow-up
  // comes.
  Replay waiting(Program::Gasten, OpeningKeys("Ann"), GastenScript());
  const auto answered = waiting.host.Now() + milliseconds(20);
  const auto midFlash = answered + milliseconds(100);
  Replay flashed(Program::Gasten, OpeningKeys("Ann") + " \"y\"", GastenScript());
  for (const bool leave : {false, true}) {
    host::ScriptedHost h(GC_DATA_DIR);
    h.PressAt(answered, U'y');
    h.PressAt(midFlash, machine::NamedKey::F1);
    if (leave) h.PressAt(midFlash + milliseconds(50), U't');
    Replay run(Program::Gasten, OpeningKeys("Ann"), GastenScript(), &h);
    if (!leave) {
      // Opened after the answer, before question 1 gave way to its follow-up.
      EXPECT_TRUE(OnDictionaryPage(run, t::kDictionaryPage1));
      EXPECT_EQ(run.probe().visited(), std::vector<int>{0});
      EXPECT_EQ(run.probe().answered(), 1);
      continue;
    }
    EXPECT_EQ(Screen(run), Screen(flashed));
    EXPECT_EQ(run.probe().visited(), (std::vector<int>{0, 1}));
  }
}

TEST(GastenDictionary, PageOneLeavesOnItsKeysOrTurnsAndPageTwoLeavesOnAnyKey) {
  enum class At { Page1, Page2, Question, Farewell, Ended };
  const struct {
    std::string keys;
    At at;
  } cases[] = {
      {" <F1>", At::Page1},
      {" <F1> \"t\"", At::Question},
      {" <F1> \"T\"", At::Question},
      {" <F1> \"E\"", At::Question},
      {" <F1> \"Е\"", At::Question},
      {" <F1> \"е\"", At::Question},
      {" <F1> \"x\"", At::Page2},
      {" <F1> <F1>", At::Page2},
      {" <F1> <Enter>", At::Page2},
      {" <F1> <Space> \"x\"", At::Question},
      {" <F1> <Space> \"t\"", At::Question},
      // It starts at page 1 each time, and F1 opens it again once it is left.
      {" <F1> <Space> <Space> <F1>", At::Page1},
      {" <F1> \"t\" <F1>", At::Page1},
      // The exit key leaves it for the farewell, where the dictionary key is a no.
      {" <F1> <F2>", At::Farewell},
      {" <F1> <Space> <F2>", At::Farewell},
      {" <F1> <F2> <F1>", At::Ended},
  };
  for (const auto& c : cases) {
    Replay run(Program::Gasten, OpeningKeys("Ann") + c.keys, GastenScript());
    switch (c.at) {
      case At::Page1:
      case At::Page2: {
        const bool one = c.at == At::Page1;
        EXPECT_TRUE(OnDictionaryPage(
            run, one ? std::span<const texts::PageLine>(t::kDictionaryPage1) : t::kDictionaryPage2))
            << c.keys;
        EXPECT_EQ(run.Text(21, 4, 4), one ? "H   " : "    ") << c.keys;
        // Frame, heading and hint stay over both pages.
        // The heading's box crosses its blanks at both ends.
        EXPECT_EQ(run.Text(2, 17, 7),
                  t::kDictionaryHeading.substr(1, t::kDictionaryHeading.size() - 2))
            << c.keys;
        EXPECT_EQ(run.Text(24, 7, 28), t::kDictionaryHint) << c.keys;
        EXPECT_EQ(run.Pixel(10, 100), 3) << c.keys;
        EXPECT_EQ(run.Pixel(13, 100), 2) << c.keys;
        EXPECT_EQ(run.Pixel(156, 5), 3) << c.keys;
        EXPECT_TRUE(run.result.scriptEnded);
        break;
      }
      case At::Question:
        EXPECT_EQ(run.Text(5, 4, 20), Prefix(t::kQuestion1, 20)) << c.keys;
        EXPECT_EQ(run.probe().visited(), std::vector<int>{0}) << c.keys;
        EXPECT_TRUE(run.result.scriptEnded);
        break;
      case At::Farewell:
        EXPECT_NE(run.Text(6, 1, 40).find("Dear Ann"), std::string::npos) << c.keys;
        EXPECT_TRUE(run.result.scriptEnded);
        break;
      case At::Ended:
        EXPECT_FALSE(run.result.scriptEnded) << c.keys;
        EXPECT_EQ(run.result.status, 0) << c.keys;
        break;
    }
  }
}

}  // namespace
}  // namespace conversation
