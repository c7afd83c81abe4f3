// The theory pages: the format they are stored in, their content and layout as stored, and their
// runs from menu entry 8 and on F2, replayed on the scripted host.
#include "boskel/theory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "boskel/tests/replay.h"
#include "boskel/texts.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace boskel {
namespace {

using machine::CodePage;
using Kind = TheoryStep::Kind;

constexpr int kPages = 14;

std::string Koi8(std::string_view utf8) {
  return machine::Encode(CodePage::Koi8r, utf8);
}

// --- The stored format ---------------------------------------------------------------------

TEST(TheoryFormat, StepsAreReadWithTheirBlocksInTheCodePage) {
  const auto pages = TheoryPagesFromText(
      "# a comment\n"
      "page 1\n"
      "print x=7 y=-10\n"
      "\"  Тема \"\n"
      "\"\"\n"
      "\"say \"yes\"\"\n"
      "print x=32\n"
      "\"next\"\r\n"
      "\n"
      "page 2\n"
      "clear\n"
      "rule y=60 x=133..304\n",
      CodePage::Koi8r);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 2u);
  const TheoryStep& title = pages[0][0];
  EXPECT_EQ(title.kind, Kind::Print);
  EXPECT_EQ(title.x, 7);
  EXPECT_EQ(title.y, -10);
  // Blanks at both ends stay, an empty line leaves its row empty, inner quotes are text.
  EXPECT_EQ(title.block, Koi8("  Тема ") + "\\\\say \"yes\"");
  EXPECT_EQ(pages[0][1].y, std::nullopt);  // goes on below the block before
  EXPECT_EQ(pages[0][1].block, "next");
  ASSERT_EQ(pages[1].size(), 2u);
  EXPECT_EQ(pages[1][0].kind, Kind::Clear);
  EXPECT_EQ(pages[1][1].kind, Kind::Rule);
  EXPECT_EQ(pages[1][1].y, 60);
  EXPECT_EQ(pages[1][1].x, 133);
  EXPECT_EQ(pages[1][1].x2, 304);
}

TEST(TheoryFormat, AMalformedFileIsRefusedNamingItsLine) {
  const struct {
    const char* text;
    const char* line;  // the line the message names
  } cases[] = {
      {"", "line 0: no pages"},
      {"print x=1 y=2\n\"a\"\n", "line 1: a step before the first page"},
      {"page 2\n", "line 1: page 1 expected"},
      {"page 1\npage 3\n", "line 2: page 2 expected"},
      {"page 1\npage\n", "line 2: page 2 expected"},
      {"page 1\n\"a\"\n", "line 2: a text line that follows no print step"},
      {"page 1\nprint x=1\n\"b\"\nrule y=1 x=1..2\n\"a\"\n", "line 5: a text line that follows"},
      {"page 1\nprint x=1 y=2\npage 2\n", "line 2: a print step with no lines"},
      {"page 1\nprint x=1 y=2\n", "line 2: a print step with no lines"},
      {"page 1\nprint y=2 x=1\n\"a\"\n", "line 2: print x=X [y=Y] expected"},
      {"page 1\nprint x=1 y=2 z=3\n\"a\"\n", "line 2: print x=X [y=Y] expected"},
      {"page 1\nprint x=1a\n\"a\"\n", "line 2: print x=X [y=Y] expected"},
      {"page 1\nprint x=1\n\"a\\b\"\n", "line 3: a backslash inside a text line"},
      {"page 1\nprint x=1\n\"a\n", "line 3: a text line must end with a double quote"},
      {"page 1\nprint x=1\n\"a\" b\n", "line 3: text after the closing double quote"},
      {"page 1\nprint x=1\n\"a «b»\"\n", "line 3: "},
      {"page 1\nrule y=60 x=304..133\n", "line 2: the rule does not lie on the screen"},
      {"page 1\nrule y=200 x=1..2\n", "line 2: the rule does not lie on the screen"},
      {"page 1\nrule y=60 x=1-2\n", "line 2: rule y=Y x=X1..X2 expected"},
      {"page 1\nrule x=1..2 y=60\n", "line 2: rule y=Y x=X1..X2 expected"},
      {"page 1\nclear now\n", "line 2: not a step: clear now"},
      {"page 1\nbox 1 2\n", "line 2: not a step: box 1 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TheoryPagesFromText(c.text, CodePage::Koi8r);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("theory pages, ") + c.line),
                std::string::npos)
          << e.what();
    }
  }
}

// --- The pages as stored -------------------------------------------------------------------

struct Placed {
  int row, column;  // column 0: any column
  std::string_view text;
};
struct Span {
  int firstRow, lastRow, column;  // column 0: any column
};
struct Rule {
  int y, x1, x2;
  friend bool operator==(const Rule&, const Rule&) = default;
};
// A pattern whose two halves, split at its second "+", have a rule under them, and the labels
// (on `labelRow`) that stand under those rules.
struct Pattern {
  int row = 0;
  int labelRow = 0;
  std::string_view condition = {}, consequence = {};
};

struct Layout {
  std::vector<Placed> top = {};    // rows 1 to 5 as they read on the page, printed or left there
  std::vector<Placed> fixed = {};  // texts the page prints below row 5
  std::vector<Span> body = {};     // where the rest may stand
  std::vector<std::string_view> quoted = {};  // texts the body holds
  std::vector<Rule> rules = {};
  Pattern pattern = {};
};

constexpr std::string_view kTitleEn = "T H E     S U B J U N C T I V E";
constexpr std::string_view kTitleRu = "С о с л а г а т е л ь н о е    н а к л о н е н и е";
constexpr std::string_view kForms = "Ф О Р М Ы";
constexpr std::string_view kUse = "У п о т р е б л е н и е";
constexpr std::string_view kPresent = "The Present Subjunctive";
constexpr std::string_view kPast =
    "The  Past  Subjunctive ";  // one blank covers the longer heading before
constexpr std::string_view kWould = "WOULD (SHOULD) + infinitive";
constexpr std::string_view kConditional = "C o n d i t i o n a l   s e n t e n c e s";
constexpr std::string_view kConditionalRu = "Условные предложения";
constexpr std::string_view kType1 = "Т и п 1 ( реальные )";
constexpr std::string_view kType2 = "Т и п 2 (нереальные )";
constexpr std::string_view kType3 = "Т и п 3 (нереальные )";
constexpr std::string_view kType4 = "Т и п 4 (нереальные )";
constexpr std::string_view kMixed = "Условные предложения смешанного типа";
constexpr std::string_view kInversion = "И н в е р с и я  в условных предложениях";
constexpr std::string_view kCondition = "условие";
constexpr std::string_view kConsequence = "следствие";

const std::vector<Placed> kSubjunctiveTitle = {{1, 20, kTitleEn}, {2, 11, kTitleRu}};

std::vector<Placed> Join(std::vector<Placed> a, const std::vector<Placed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Placed> ConditionalTitle(std::string_view type) {
  return {{2, 20, kConditional}, {3, 29, kConditionalRu}, {5, 29, type}};
}

const std::array<Layout, kPages> kLayouts = {{
    {kSubjunctiveTitle, {{9, 29, kForms}}, {{6, 7, 0}, {11, 18, 0}}},
    {Join(kSubjunctiveTitle, {{5, 29, kForms}}), {}, {{7, 18, 0}}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 25, kPresent}}),
     {},
     {{7, 21, 0}},
     {"it is necessary", "it is important", "so that, in order that"}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 25, kPast}}),
     {},
     {{7, 18, 0}},
     {"as if, as though"}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 25, kPast}}), {}, {{7, 21, 0}}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 23, kWould}}), {}, {{8, 15, 0}}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 23, kWould}}), {}, {{7, 22, 0}}, {"если бы не"}},
    {Join(kSubjunctiveTitle, {{4, 25, kUse}, {5, 23, kWould}}),
     {},
     {{12, 13, 15}},
     {"нерeального"}},
    {ConditionalTitle(kType1),
     {{7, 18, "IF + глагол в наст.вр. + глагол в будущем вр."},
      {9, 0, kCondition},
      {9, 0, kConsequence}},
     {{11, 20, 0}},
     {},
     {{60, 133, 304}, {60, 336, 488}},
     {7, 9, kCondition, kConsequence}},
    {ConditionalTitle(kType2),
     {{7, 18, "IF + Simple Past + WOULD(should) + простой инфинитив"},
      {9, 0, kCondition},
      {9, 0, kConsequence}},
     {{12, 18, 0}},
     {},
     {{60, 140, 262}, {60, 286, 548}},
     {7, 9, kCondition, kConsequence}},
    {ConditionalTitle(kType3),
     {{7, 15, "IF + Past Perfect + WOULD(should) +перфектный инфинитив"},
      {9, 0, kCondition},
      {9, 0, kConsequence}},
     {{12, 17, 0}},
     {},
     {{60, 111, 242}, {60, 276, 552}},
     {7, 9, kCondition, kConsequence}},
    {ConditionalTitle(kType4),
     {{7, 20, kMixed},
      {9, 15, "IF + Simple Past + WOULD(should) + перфектный инфинитив"},
      {11, 0, "Тип 2       +               Тип 3"}},
     {{13, 19, 0}},
     {},
     {{76, 112, 234}, {76, 260, 544}},
     {9, 11, "Тип 2", "Тип 3"}},
    {ConditionalTitle(kType4),
     {{7, 20, kMixed},
      {9, 15, "IF + Past Perfect + WOULD(should) + простой инфинитив"},
      {12, 0, "Тип 3        +             Тип 2"}},
     {{14, 18, 0}},
     {},
     {{76, 112, 242}, {76, 274, 536}},
     {9, 12, "Тип 3", "Тип 2"}},
    {{{2, 20, kConditional}, {3, 20, kInversion}, {5, 29, kType4}},
     {{20, 0, "К О Н Е Ц  Т Е О Р И И"}},
     {{6, 18, 19}},
     {"Were I a poet, I would write poems."}},
}};

// Rows that each hold a line printed from the column given.
const struct {
  int page, firstRow, lastRow, column;
} kColumnRuns[] = {{1, 14, 15, 36}, {1, 17, 18, 36}, {8, 12, 13, 15}};

// The rows 1 to 5 of a page as they must read, in code-page bytes.
std::array<std::string, 5> TopRows(const Layout& layout) {
  std::array<std::string, 5> rows;
  rows.fill(std::string(80, ' '));
  for (const Placed& p : layout.top) {
    const std::string text = Koi8(p.text);
    rows[p.row - 1].replace(p.column - 1, text.size(), text);
  }
  return rows;
}

struct Line {
  int row, column;
  std::string text;
};

// The lines a print step puts on the screen, as PrintTextBlock places them; `textY` goes on from
// step to step.
std::vector<Line> Printed(const TheoryStep& step, int& textY) {
  if (step.y) textY = *step.y;
  std::vector<Line> lines;
  std::string_view rest = step.block;
  for (;;) {
    textY += 8;
    const machine::TextCell cell = machine::Machine::CellFromPixel(step.x, textY);
    const std::size_t slash = std::min(rest.find('\\'), rest.size());
    lines.push_back({cell.row, cell.column, std::string(rest.substr(0, slash))});
    if (slash == rest.size()) return lines;
    rest.remove_prefix(slash + 1);
  }
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The words that mix Latin and Cyrillic letters.
std::vector<std::string> MixedWords(std::string_view text) {
  std::vector<std::string> mixed;
  std::string word;
  bool latin = false, cyrillic = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    if (c >= 0x80 || std::isalpha(c)) {
      word += static_cast<char>(c);
      (c >= 0x80 ? cyrillic : latin) = true;
      continue;
    }
    if (latin && cyrillic) mixed.push_back(word);
    word.clear();
    latin = cyrillic = false;
  }
  return mixed;
}

class TheoryContent : public ::testing::Test {
 protected:
  std::vector<TheoryPage> pages = BuiltInTheoryPages(CodePage::Koi8r);
};

TEST_F(TheoryContent, FourteenPagesTheSecondPartOnAClearedScreen) {
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages));
  for (int p = 0; p < kPages; ++p) {
    for (std::size_t s = 0; s < pages[p].size(); ++s) {
      const bool clears = pages[p][s].kind == Kind::Clear;
      EXPECT_EQ(clears, p == 8 && s == 0) << "page " << p + 1 << " step " << s + 1;
    }
  }
}

TEST_F(TheoryContent, EveryLineStandsInItsPlaceAndFitsItsRow) {
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages));
  int textY = 0;
  std::array<std::string, 25> screen;
  screen.fill(std::string(80, ' '));
  for (int p = 0; p < kPages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Layout& layout = kLayouts[p];
    std::vector<bool> fixedFound(layout.fixed.size());
    std::string body;
    std::vector<Rule> rules;
    std::vector<std::pair<int, int>> starts;  // row and column of each line printed
    for (const TheoryStep& step : pages[p]) {
      if (step.kind == Kind::Clear) screen.fill(std::string(80, ' '));
      if (step.kind == Kind::Rule) rules.push_back({*step.y, step.x, step.x2});
      if (step.kind != Kind::Print) continue;
      for (const Line& line : Printed(step, textY)) {
        if (Blank(line.text)) continue;
        SCOPED_TRACE(machine::Decode(CodePage::Koi8r, line.text));
        const int last = line.column + static_cast<int>(line.text.size()) - 1;
        ASSERT_TRUE(line.row >= 1 && line.row <= 22 && line.column >= 1 && last <= 80)
            << "row " << line.row << ", columns " << line.column << " to " << last;
        screen[line.row - 1].replace(line.column - 1, line.text.size(), line.text);
        starts.push_back({line.row, line.column});
        // Headings and fixed texts are placed by their first character.
        const std::size_t lead = line.text.find_first_not_of(' ');
        const std::string text = line.text.substr(lead);
        const int column = line.column + static_cast<int>(lead);
        const auto at = [&](const Placed& t) {
          return t.row == line.row && (t.column == 0 || t.column == column) && Koi8(t.text) == text;
        };
        if (line.row <= 5) {
          EXPECT_TRUE(std::any_of(layout.top.begin(), layout.top.end(), at))
              << "on row " << line.row << ", not a heading";
          continue;
        }
        bool fixed = false;
        for (std::size_t f = 0; f < layout.fixed.size(); ++f) {
          if (at(layout.fixed[f])) fixed = fixedFound[f] = true;
        }
        if (fixed) continue;
        const bool inBody = std::any_of(layout.body.begin(), layout.body.end(), [&](auto& s) {
          return line.row >= s.firstRow && line.row <= s.lastRow &&
                 (s.column == 0 || s.column == line.column);
        });
        EXPECT_TRUE(inBody) << "row " << line.row << ", column " << line.column;
        body += line.text + "\n";
      }
    }
    // A Latin letter inside a Cyrillic word is deliberate in one word only.
    EXPECT_EQ(MixedWords(body),
              p == 7 ? std::vector<std::string>{Koi8("нерeального")} : std::vector<std::string>{});
    for (std::size_t f = 0; f < layout.fixed.size(); ++f) {
      EXPECT_TRUE(fixedFound[f]) << "missing " << layout.fixed[f].text;
    }
    for (const std::string_view quoted : layout.quoted) {
      EXPECT_NE(body.find(Koi8(quoted)), std::string::npos) << "missing " << quoted;
    }
    EXPECT_EQ(rules, layout.rules);
    // What earlier pages left on rows 1 to 5 is covered or kept as this page's headings.
    const std::array<std::string, 5> top = TopRows(layout);
    for (int r = 0; r < 5; ++r) {
      EXPECT_EQ(machine::Decode(CodePage::Koi8r, screen[r]),
                machine::Decode(CodePage::Koi8r, top[r]))
          << "row " << r + 1;
    }
    for (const auto& run : kColumnRuns) {
      if (run.page != p + 1) continue;
      for (int r = run.firstRow; r <= run.lastRow; ++r) {
        EXPECT_NE(std::find(starts.begin(), starts.end(), std::pair{r, run.column}), starts.end())
            << "no line at row " << r << ", column " << run.column;
      }
    }
    const Pattern& pattern = layout.pattern;
    if (pattern.row != 0) {
      ASSERT_EQ(rules.size(), 2u);
      // The pattern's halves, in pixels.
      const std::string& row = screen[pattern.row - 1];
      const std::size_t start = row.find("IF");
      const std::size_t plus = row.find('+', row.find('+', start) + 1);
      const std::size_t conditionEnd = row.find_last_not_of(' ', plus - 1) + 1;
      const std::size_t consequence = row.find_first_not_of(' ', plus + 1);
      const std::size_t consequenceEnd = row.find_last_not_of(' ') + 1;
      const int halves[2][2] = {
          {static_cast<int>(start) * 8, static_cast<int>(conditionEnd) * 8 - 1},
          {static_cast<int>(consequence) * 8, static_cast<int>(consequenceEnd) * 8 - 1}};
      const std::string labels[2] = {Koi8(pattern.condition), Koi8(pattern.consequence)};
      for (int h = 0; h < 2; ++h) {
        SCOPED_TRACE("half " + std::to_string(h + 1));
        EXPECT_LT(std::abs(rules[h].x1 - halves[h][0]), 16);
        EXPECT_LT(std::abs(rules[h].x2 - halves[h][1]), 16);
        const std::size_t label = screen[pattern.labelRow - 1].find(labels[h]);
        ASSERT_NE(label, std::string::npos);
        const int centre = static_cast<int>(label) * 8 + static_cast<int>(labels[h].size()) * 4;
        EXPECT_GE(centre, rules[h].x1);
        EXPECT_LE(centre, rules[h].x2);
      }
    }
    // The press-key pause clears rows 6 to 24.
    for (int r = 5; r < 24; ++r) screen[r] = std::string(80, ' ');
  }
}

// --- The pages on the screen ---------------------------------------------------------------

std::vector<HostKey> Pages(int count) {
  return std::vector<HostKey>(count, char32_t{' '});
}

std::vector<HostKey> Then(std::vector<HostKey> keys, const std::vector<HostKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const std::vector<HostKey> kEntry8 = {NamedKey::Up, NamedKey::Up, NamedKey::Enter};

bool IsOn(Replay& run, int key) {
  return run.m.traps().mode(key) == machine::KeyTraps::Mode::On;
}

TEST(TheoryPages, EntryEightShowsEveryPageAndEndsInTheMenu) {
  const std::string prompt = std::string(18, ' ') + std::string(texts::kPressEnter) +
                             std::string(80 - 18 - Koi8(texts::kPressEnter).size(), ' ');
  for (int p = 0; p < kPages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    Replay run(Then(kEntry8, Pages(p)));
    ASSERT_TRUE(run.result.scriptEnded);
    const std::array<std::string, 5> top = TopRows(kLayouts[p]);
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(run.Text(r, 1, 80), run.Decode(top[r - 1])) << "row " << r;
    }
    EXPECT_EQ(run.Text(23, 1, 80), prompt);
    EXPECT_EQ(run.Text(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(run.m.scrollCount(), 0);
    for (int key = 1; key <= 4; ++key) EXPECT_FALSE(IsOn(run, key)) << "F" << key;
    // Each rule one pixel high, from end to end; nothing beside it on that pixel row.
    for (const Rule& rule : kLayouts[p].rules) {
      const auto& d = run.m.display();
      for (int x = rule.x1; x <= rule.x2; ++x) {
        ASSERT_EQ(d.Pixel(x, rule.y), 1) << "x " << x;
        ASSERT_EQ(d.Pixel(x, rule.y - 1), 0) << "x " << x;
        ASSERT_EQ(d.Pixel(x, rule.y + 1), 0) << "x " << x;
      }
      EXPECT_EQ(d.Pixel(rule.x1 - 1, rule.y), 0);
      EXPECT_EQ(d.Pixel(rule.x2 + 1, rule.y), 0);
    }
  }
  Replay menu(Then(kEntry8, Pages(kPages)));
  EXPECT_EQ(menu.Text(6, 24, 34), texts::kMenuHeading);
  EXPECT_EQ(menu.Text(8, 12, 2), "->");
  EXPECT_TRUE(IsOn(menu, 2));
  EXPECT_TRUE(IsOn(menu, 3));
  EXPECT_FALSE(IsOn(menu, 1));
  EXPECT_FALSE(IsOn(menu, 4));
}

std::vector<HostKey> StartExercise(int number) {
  std::vector<HostKey> keys;
  Add(keys, NamedKey::Down, number - 1);
  Add(keys, NamedKey::Enter);
  return keys;
}

std::vector<HostKey> Theory() {
  return Then({NamedKey::F2}, Pages(kPages));
}

std::vector<std::uint8_t> Memory(const Replay& run) {
  return {run.m.display().memory().begin(), run.m.display().memory().end()};
}

TEST(TheoryPages, F2BringsTheScreenBackAndTheStepGoesOn) {
  std::vector<HostKey> answer = {char32_t{'u'}, char32_t{'l'}, char32_t{'d'},
                                 char32_t{' '}, char32_t{'t'}, char32_t{'a'},
                                 char32_t{'k'}, char32_t{'e'}, NamedKey::Enter};
  const struct {
    const char* where;
    std::vector<HostKey> keys, more;
    bool (*wentOn)(Replay&);
  } cases[] = {
      {"the menu",
       {NamedKey::Down},
       {NamedKey::Down},
       [](Replay& r) { return r.Text(10, 12, 2) == "->"; }},
      {"exercise 1's pointer",
       Then(StartExercise(1), {NamedKey::Down}),
       {NamedKey::Enter},
       [](Replay& r) { return r.probe().pointedPosition() == 1 && r.counts(1)[0] == 1; }},
      {"exercise 5's editor", Then(StartExercise(5), {char32_t{'w'}, char32_t{'o'}}), answer,
       [](Replay& r) { return r.counts(5)[1] == 1 && r.Text(9, 12, 10) == "would take"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Replay before(c.keys);
    const Replay after(Then(c.keys, Theory()));
    EXPECT_EQ(Memory(after), Memory(before));
    EXPECT_EQ(after.m.TextRow(), before.m.TextRow());
    EXPECT_EQ(after.m.TextColumn(), before.m.TextColumn());
    Replay goneOn(Then(Then(c.keys, Theory()), c.more));
    EXPECT_TRUE(c.wentOn(goneOn));
  }
}

TEST(TheoryPages, F2RearmsTheKeysOfWhereItWasPressed) {
  const struct {
    std::string where;
    std::vector<HostKey> keys;
    bool f1, f4;
  } cases[] = {
      {"exercise 1", StartExercise(1), false, true}, {"exercise 2", StartExercise(2), false, true},
      {"exercise 3", StartExercise(3), false, true}, {"exercise 4", StartExercise(4), false, true},
      {"exercise 5", StartExercise(5), false, true}, {"exercise 6", StartExercise(6), false, true},
      {"exercise 7", StartExercise(7), true, true},
  };
  std::vector<std::pair<std::string, std::vector<HostKey>>> menu;
  for (int entry = 1; entry <= 9; ++entry) {
    std::vector<HostKey> keys;
    Add(keys, NamedKey::Down, entry - 1);
    menu.push_back({"the menu on entry " + std::to_string(entry), keys});
  }
  const auto check = [](const std::string& where, const std::vector<HostKey>& keys, bool f1,
                        bool f4) {
    SCOPED_TRACE(where);
    Replay run(Then(keys, Theory()));
    ASSERT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(IsOn(run, 1), f1);
    EXPECT_TRUE(IsOn(run, 2));
    EXPECT_TRUE(IsOn(run, 3));
    EXPECT_EQ(IsOn(run, 4), f4);
  };
  for (const auto& c : cases) check(c.where, c.keys, c.f1, c.f4);
  for (const auto& [where, keys] : menu) check(where, keys, false, false);
}

TEST(TheoryPages, OnAPageFunctionKeysOnlyEndThePage) {
  const std::vector<HostKey> start = Then(StartExercise(1), {NamedKey::Down});
  const Replay before(start);
  std::vector<HostKey> keys =
      Then(start, {NamedKey::F2, NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F4});
  Replay fifth(keys);
  const std::array<std::string, 5> top = TopRows(kLayouts[4]);
  EXPECT_EQ(fifth.Text(5, 1, 80), fifth.Decode(top[4]));
  EXPECT_EQ(fifth.Row(7), Replay(Then(kEntry8, Pages(4))).Row(7));  // page 5's body
  keys = Then(keys, Pages(kPages - 4));
  Replay after(keys);
  EXPECT_EQ(Memory(after), Memory(before));
  EXPECT_EQ(after.counts(1), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(after.probe().pointedPosition(), 1);
}

TEST(TheoryPages, KeysTypedOnTheLastPageAreDiscarded) {
  const std::vector<HostKey> toLastPage =
      Then(Then(StartExercise(5), {char32_t{'w'}, char32_t{'o'}}), Then({NamedKey::F2}, Pages(13)));
  Replay lastPage(toLastPage);
  ASSERT_EQ(lastPage.Text(20, 30, 22), "К О Н Е Ц  Т Е О Р И И");
  const machine::Microseconds waitStarts = lastPage.host.Now();

  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, CodePage::Koi8r);
  Boskel boskel(m);
  host.SetClock(10, 15, 7);
  std::vector<HostKey> keys = toLastPage;
  Type(keys, U"uld take");
  Add(keys, NamedKey::Enter);
  host.Type(keys);
  // Three keys at once while the last page waits: the first ends it.
  for (const char32_t key : {U'x', U'y', U'z'}) {
    host.PressAt(waitStarts + host::ScriptedHost::kPollQuantum, key);
  }
  machine::RunProgram(m, [&] { boskel.StartProgram(); });
  EXPECT_EQ(host::ScreenText(m).Text(9, 12, 10), "would take");
  EXPECT_EQ(BoskelProbe{boskel}.counters()[5], (std::array<int, 3>{1, 1, 0}));
}

TEST(TheoryPages, PageEightKeepsPageSevensHeadingsWhateverTheMenuPoints) {
  for (const int entry : {6, 7}) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    std::vector<HostKey> keys;
    Add(keys, NamedKey::Down, entry - 1);
    Replay run(Then(Then(keys, {NamedKey::F2}), Pages(7)));
    ASSERT_EQ(run.probe().exercise(), entry);
    EXPECT_EQ(run.Text(4, 25, 23), "У п о т р е б л е н и е");
    EXPECT_EQ(run.Text(5, 23, 27), kWould);
  }
}

TEST(TheoryPages, PageEightKeepsPageSevensHeadingsInExercisesSixAndSeven) {
  for (const int entry : {6, 7}) {
    SCOPED_TRACE("exercise " + std::to_string(entry));
    Replay run(Then(Then(StartExercise(entry), {NamedKey::F2}), Pages(7)));
    ASSERT_EQ(run.probe().exercise(), entry);
    EXPECT_EQ(run.Text(4, 25, 23), "У п о т р е б л е н и е");
    EXPECT_EQ(run.Text(5, 23, 27), kWould);
  }
}

}  // namespace
}  // namespace boskel
