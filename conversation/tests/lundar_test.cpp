// LUNDAR's own script and dictionary: every branch walked, the script's shape and fit, its
// answers, lamps and endings, and the dictionary over every kind of step, with its pages' content.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "conversation/lundar_dictionary.h"
#include "conversation/tests/walker.h"

namespace conversation {
namespace {

using std::chrono::milliseconds;

std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

std::u32string Chars(std::string_view utf8) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < utf8.size();)
    chars += machine::NextUtf8(utf8, pos).value_or(U'?');
  return chars;
}

std::vector<std::uint8_t> Screen(const Replay& run) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) pixels.push_back(static_cast<std::uint8_t>(run.Pixel(x, y)));
  }
  return pixels;
}

Replay RunLundar(const std::string& keys, host::ScriptedHost* h = nullptr) {
  return Replay(Program::Lundar, keys, LundarScript(), h);
}

// The answers that lead to question 4's reader: Q1 a a, Q2 b, Q3 b a.
const std::string kToQuestion4 =
    OpeningKeys("Ann") + " \"a\" \"a\" <Space> \"b\" <Space> \"b\" \"a\" <Space>";
// On to question 7's reader: Q4 a a, Q5 b, Q6 c.
const std::string kToQuestion7 = kToQuestion4 + " \"a\" \"a\" <Space> \"b\" <Space> \"c\" <Space>";

TEST(LundarScript, EveryBranchPrintsWholeInsideItsBoxesWithALongAndAnEmptyName) {
  for (const char* name : {"Maximilian", ""}) {
    const std::vector<std::string> faults = WalkBranches(Program::Lundar, LundarScript(), name);
    EXPECT_TRUE(faults.empty()) << name << "\n" << Joined(faults);
  }
}

TEST(LundarScript, HoldsItsNodesAndTextsEachShortEnoughAndQ3aaFillsItsSixRows) {
  const Script s = LundarScript();
  int counts[4] = {};
  int readers = 0;
  std::set<std::string_view> texts;
  for (const DialogueNode& n : s) {
    ++counts[static_cast<int>(n.kind)];
    if (n.kind == NodeKind::MainQuestion || n.kind == NodeKind::FollowUp) ++readers;
    for (const std::string_view t : {n.text, n.second}) {
      if (!t.empty()) texts.insert(t);
    }
    for (const Option& o : n.options) {
      texts.insert(o.text);
      if (!o.second.empty()) texts.insert(o.second);
    }
    for (const EndingLine& line : n.lines) {
      for (const std::string_view t : {line.before, line.after}) {
        if (!t.empty()) texts.insert(t);
      }
    }
  }
  EXPECT_EQ(counts[static_cast<int>(NodeKind::MainQuestion)], 7);
  EXPECT_EQ(counts[static_cast<int>(NodeKind::FollowUp)], 14);
  EXPECT_EQ(counts[static_cast<int>(NodeKind::Remark)], 23);
  EXPECT_EQ(counts[static_cast<int>(NodeKind::Ending)], 3);
  EXPECT_EQ(readers, 21);
  // With the three option letters, the script's 106 texts.
  EXPECT_EQ(texts.size() + 3, 106u);
  for (const std::string_view t : texts) EXPECT_LE(t.size(), 145u) << t;

  // Q3 a, then a: the longest remark takes rows 16 to 21; the walker finds it whole.
  Replay run = RunLundar(OpeningKeys("Ann") + " \"a\" \"a\" <Space> \"b\" <Space> \"a\" \"a\"");
  const PrintRecord& remark = run.probe().prints().back();
  EXPECT_EQ(remark.firstRow, 16);
  EXPECT_EQ(remark.rows.size(), 6u);
  EXPECT_EQ(remark.wholeRows, 6);
  // Q1 b, then a: the remark printed like an option, from column 7.
  Replay brave = RunLundar(OpeningKeys("Ann") + " \"b\" \"a\"");
  EXPECT_EQ(brave.Text(16, 7, 24), "Oh, you are a brave man!");
  EXPECT_EQ(brave.Text(16, 5, 2), "  ");
}

TEST(LundarScript, KeysOutsideTheAnswersAreIgnoredAndEachAnswerFlashesItsOwnLampOnce) {
  const struct {
    std::string before;  // the keys up to the reader
    std::string ignored;
    std::string answer;
    int lamp;
    int node;  // the next node's text on row 15 or 16 begins so
    const char* shows;
  } cases[] = {
      {OpeningKeys("Ann"), "\"x\" \"d\"", "\"c\"", 2, 15, "Really?"},
      {OpeningKeys("Ann") + " \"a\" \"a\" <Space>", "\"c\" \"C\" \"с\"", "\"b\"", 1, 16,
       "You are an"},
      // Answers a and b of question 4 lead to one follow-up, each with its own lamp.
      {kToQuestion4, "", "\"a\"", 0, 15, "Wouldn't you"},
      {kToQuestion4, "", "\"b\"", 1, 15, "Wouldn't you"},
      // Q4c reads a and b only.
      {kToQuestion4 + " \"c\"", "\"c\"", "\"b\"", 1, 16, "So do I."},
      // Both answers of Q7a lead to ending 1.
      {kToQuestion7 + " \"a\"", "\"c\"", "\"a\"", 0, 16, "Hmm...It"},
      {kToQuestion7 + " \"a\"", "\"c\"", "\"b\"", 1, 16, "Hmm...It"},
  };
  const Settings& s = kLundarSettings;
  for (const auto& c : cases) {
    const std::string keys = c.before + " " + c.ignored;
    Replay waiting = RunLundar(keys);
    const auto start = waiting.host.Now();
    Replay answered = RunLundar(keys + " " + c.answer);
    const std::string shows = c.shows;
    EXPECT_EQ(answered.Text(c.node, 5, static_cast<int>(shows.size())), shows) << keys;
    // One flash of about half a second between the answer and the next wait.
    // (or the closing melody, after an ending).
    const auto end = answered.host.melodies().size() > 1 ? answered.host.melodies().back().start
                                                         : answered.host.Now();
    const auto took = std::chrono::duration_cast<milliseconds>(end - start).count();
    EXPECT_GE(took, 480) << keys;
    EXPECT_LT(took, 700) << keys;
    // Caught in the middle of the flash by the dictionary: the pressed key's lamp alone is lit.
    host::ScriptedHost h(GC_DATA_DIR);
    h.PressAt(start + milliseconds(250), machine::NamedKey::F2);
    Replay caught = RunLundar(keys + " " + c.answer, &h);
    caught.probe().PasteSavedScreen();
    for (int lamp = 0; lamp < 3; ++lamp) {
      const Point& seed = s.lamps[static_cast<std::size_t>(lamp)].seeds[0];
      EXPECT_EQ(caught.Pixel(seed.x, seed.y), lamp == c.lamp ? 2 : 0) << keys << " lamp " << lamp;
      EXPECT_EQ(answered.Pixel(seed.x, seed.y), 0) << keys << " lamp " << lamp;
    }
  }
}

TEST(LundarScript, EndingsShowTheNameAsTyped) {
  const std::string toEnding1 = " \"a\" \"a\"";
  const std::string toEnding2 = " \"b\" \"a\"";
  const std::string toEnding3 = " \"b\" \"b\"";
  const auto run = [&](const std::string& name, const std::string& way) {
    std::string keys = kToQuestion7;
    keys.replace(0, OpeningKeys("Ann").size(), OpeningKeys(name));
    return RunLundar(keys + way);
  };
  Replay long1 = run("Maximilian", toEnding1);
  // Up to column 34, the box's last.
  EXPECT_EQ(long1.Text(17, 5, 30), "little about woman, Maximilian");
  Replay long3 = run("Maximilian", toEnding3);
  EXPECT_EQ(long3.Text(17, 6, 29), "Well, Maximilian, you are a  ");
  EXPECT_EQ(long3.Text(19, 6, 23), "enjoy life more! Okay. ");
  EXPECT_EQ(long3.Text(15, 6, 18), "    You wouldn't? ");
  Replay empty1 = run("", toEnding1);
  EXPECT_EQ(empty1.Text(17, 5, 30), "little about woman,           ");
  Replay empty2 = run("", toEnding2);
  EXPECT_EQ(empty2.Text(19, 7, 10), "to you, ! ");
  EXPECT_EQ(empty2.Text(17, 7, 17), "Ha! Ha! Good luck");
  for (Replay* r : {&long1, &long3, &empty1, &empty2}) {
    ASSERT_FALSE(r->probe().pastes().empty());
    EXPECT_EQ(r->probe().pastes().back().slot, 8);
  }
}

// The dictionary over a reader, a remark's wait and a lamp's flash: the screen comes back pixel for
// pixel and the next key goes on where the step stood.
TEST(LundarDictionary, ReturnsToTheStepItInterruptedWithTheScreenAsItWas) {
  const struct {
    std::string keys;  // up to the step's wait
    std::string next;  // the key that the step then takes
    const char* shows;
  } cases[] = {
      {OpeningKeys("Ann"), "\"b\"", "And if he"},
      {OpeningKeys("Ann") + " \"a\" \"a\"", "<Space>", ""},
      {kToQuestion4 + " \"c\"", "\"a\"", "You are not"},
      {kToQuestion7 + " \"b\"", "\"b\"", ""},
  };
  for (const auto& c : cases) {
    Replay before = RunLundar(c.keys);
    Replay after = RunLundar(c.keys + " <F2> \"e\"");
    EXPECT_EQ(Screen(after), Screen(before)) << c.keys;
    Replay answered = RunLundar(c.keys + " <F2> \"e\" " + c.next);
    Replay plain = RunLundar(c.keys + " " + c.next);
    EXPECT_EQ(Screen(answered), Screen(plain)) << c.keys;
    EXPECT_EQ(answered.probe().visited(), plain.probe().visited()) << c.keys;
  }
  // In the middle of a flash: the flash goes on after the dictionary, and the next node follows.
  Replay waiting = RunLundar(OpeningKeys("Ann"));
  host::ScriptedHost h(GC_DATA_DIR);
  h.PressAt(waiting.host.Now() + milliseconds(250), machine::NamedKey::F2);
  Replay flashed = RunLundar(OpeningKeys("Ann") + " \"b\" \"e\" \"b\"", &h);
  host::ScriptedHost h2(GC_DATA_DIR);
  h2.PressAt(waiting.host.Now() + milliseconds(250), machine::NamedKey::F2);
  EXPECT_EQ(RunLundar(OpeningKeys("Ann") + " \"b\"", &h2).Text(2, 3, 11), "A  announce");
  Replay plain = RunLundar(OpeningKeys("Ann") + " \"b\" \"b\"");
  EXPECT_EQ(Screen(flashed), Screen(plain));
  EXPECT_EQ(flashed.probe().visited(), plain.probe().visited());
}

TEST(LundarDictionary, PagesOneToThreeLeaveOnEAndTurnOnAnyOtherKeyPageFourOnAny) {
  const std::string open = OpeningKeys("Ann") + " <F2>";
  const Replay question = RunLundar(OpeningKeys("Ann"));
  const char* const turns[] = {"<Space>", "\"t\"", "<F1>", "<F2>", "\"a\"", "<Enter>"};
  // The first row of each page.
  const char* const firstRows[] = {"A  announce", "E  expensive", "L  lead", "   rude fellow"};
  for (int page = 0; page < 4; ++page) {
    std::string keys = open;
    for (int i = 0; i < page; ++i) keys += " " + std::string(turns[(page + i) % 6]);
    Replay shown = RunLundar(keys);
    EXPECT_EQ(shown.Text(2, 3, static_cast<int>(std::string(firstRows[page]).size())),
              firstRows[page])
        << keys;
    const std::vector<std::string> leaves =
        page < 3 ? std::vector<std::string>{"\"E\"", "\"e\"", "\"Е\"", "\"е\""}
                 : std::vector<std::string>{"\"x\"", "<F1>", "<F2>"};
    for (const std::string& leave : leaves) {
      EXPECT_EQ(Screen(RunLundar(keys + " " + leave)), Screen(question)) << keys << " " << leave;
    }
    if (page < 3) {
      for (const char* turn : turns) {
        Replay next = RunLundar(keys + " " + turn);
        const std::string first = firstRows[page + 1];
        EXPECT_EQ(next.Text(2, 3, static_cast<int>(first.size())), first) << keys << " " << turn;
      }
    }
  }
  // Page 1's hints, and its longest line ending in column 39 inside the edge.
  Replay first = RunLundar(open);
  EXPECT_EQ(first.Text(22, 7, 27), "Любая клавиша - продолжение");
  EXPECT_EQ(first.Text(23, 11, 17), "клавиша E - выход");
  EXPECT_EQ(first.Text(17, 3, 37), "   draw attention - привлечь внимание");
  for (int x = 312; x < 319; ++x) EXPECT_EQ(first.Pixel(x, 132), 0) << x;
  EXPECT_EQ(first.Pixel(319, 132), 1);
}

// The Russian glosses as laid out: the dash in the page's column, the translation two columns on,
// continuation lines from that column on exactly the table's rows, none longer than 37.
TEST(LundarDictionary, EntriesKeepTheirColumnsAndEveryHeadwordIsInTheConversation) {
  const std::set<int> continued[] = {{}, {14}, {5, 9, 11, 17, 21, 23}, {3, 8, 16, 22}};
  // The headwords and the form in which the conversation's texts use each.
  const std::set<std::string> forms = {"announce",
                                       "annoyed",
                                       "argue",
                                       "awful",
                                       "were around",
                                       "beating",
                                       "broke",
                                       "conversation",
                                       "courageous",
                                       "coward",
                                       "dishonest",
                                       "disturb",
                                       "draw people's attention",
                                       "drop into",
                                       "expensive",
                                       "forgive",
                                       "frankly",
                                       "generous",
                                       "give them a ring",
                                       "gold watch",
                                       "greedy",
                                       "groan",
                                       "guest",
                                       "guy",
                                       "having a  chat",
                                       "housewife",
                                       "immediately",
                                       "insult",
                                       "it's about time",
                                       "lead",
                                       "loudly",
                                       "lost property office",
                                       "neighbour",
                                       "nevertheless",
                                       "trust you an inch",
                                       "offended",
                                       "patiently",
                                       "performance",
                                       "reasonable",
                                       "remember",
                                       "repair",
                                       "ruin",
                                       "rude fellow",
                                       "spend",
                                       "celebrate the event",
                                       "taken into confidence",
                                       "thankful",
                                       "toothache",
                                       "tough",
                                       "turn a blind eye",
                                       "umbrella",
                                       "won",
                                       "worry"};
  int entries = 0;
  for (std::size_t page = 0; page < kLundarDictionary.size(); ++page) {
    const std::size_t dash = static_cast<std::size_t>(kLundarDashColumns[page] - 3);
    const std::size_t room = 37 - dash - 2;  // the translation's characters a line
    const std::u32string pad(dash + 2, U' ');
    std::set<int> rows;
    std::u32string translation;  // of the entry above
    for (const DictionaryRow& row : kLundarDictionary[page]) {
      if (row.column != 3) continue;
      const std::u32string line = Chars(row.text);
      EXPECT_LE(line.size(), 37u) << row.text;
      if (line.compare(0, pad.size(), pad) == 0) {
        rows.insert(row.row);
        const std::u32string rest = line.substr(pad.size());
        EXPECT_NE(rest[0], U' ') << row.text;
        // Only a translation too long for one line goes on.
        EXPECT_TRUE(translation.back() == U'-' || translation.size() + 1 + rest.size() > room)
            << row.text;
        continue;
      }
      ++entries;
      EXPECT_EQ(line.substr(dash, 2), U"- ") << row.text;
      EXPECT_NE(line[dash - 1], U'-') << row.text;
      translation = line.substr(dash + 2);
      EXPECT_NE(translation[0], U' ') << row.text;
      EXPECT_LE(translation.size(), room) << row.text;
    }
    EXPECT_EQ(rows, continued[page]) << "page " << page + 1;
  }
  EXPECT_EQ(entries, 53);
  EXPECT_EQ(forms.size(), 53u);
  // Every form in the texts of the conversation or its farewell.
  std::string all;
  for (const DialogueNode& n : LundarScript()) {
    all += std::string(n.text) + " " + std::string(n.second) + " ";
    for (const Option& o : n.options)
      all += std::string(o.text) + " " + std::string(o.second) + " ";
  }
  for (const std::string_view line : texts::lundar::kFarewell) all += std::string(line) + " ";
  std::transform(all.begin(), all.end(), all.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const std::string& form : forms) EXPECT_NE(all.find(form), std::string::npos) << form;
}

}  // namespace
}  // namespace conversation
