// The check of a choice and the diagnosis dialogue: which branch a wrong choice opens, what each
// branch prints on which row, the answer keys, the graded replies and the counters.
#include "trevan/dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/lesson/rounding.h"
#include "common/machine/chance.h"
#include "trevan/explanations.h"
#include "trevan/tests/replay.h"
#include "trevan/tests/text_rows.h"
#include "trevan/texts.h"

namespace trevan {
namespace {

using dialogue::Expect;
namespace ex = explanations;

// A screen row as Row() reads it: `text` from column `column`, blanks to column 80.
std::string RowOf(std::string_view text, int column = 9) {
  std::string row(static_cast<std::size_t>(column - 1), ' ');
  row += text;
  row += std::string(80 - static_cast<std::size_t>(column - 1) - CodePoints(text), ' ');
  return row;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// --- The selection table ------------------------------------------------------------------

TEST(SelectionTable, EveryWrongChoiceOpensTheBranchOfItsRow) {
  // Rows c = 1..6, columns s = 1..6, for f = 1 and f = 0; "" where s = c.
  const char* const kNC = "NotConditionalBranch";
  const char* const kCS = "ComplexSentenceBranch";
  const char* const kWT = "WishToTensesBranch";
  const char* const kSC = "SeeConditionBranch";
  const char* const kCC = "ComplexConditionBranch";
  const char* const kWC = "WishConditionBranch";
  const char* const kST = "SimpleNoTensesBranch";
  const char* const kSN = "SimpleNoConditionBranch";
  const char* const kSM = "ShouldMeaningBranch";
  const char* const kWS = "WouldNotShouldBranch";
  const char* const kOW = "OtherWouldBranch";
  const char* const kMT = "ModalNotTensesBranch";
  const char* const kMC = "ModalNotConditionBranch";
  const char* const simple[6][6] = {
      {"", kNC, kCS, kCS, kCS, kWT}, {kSC, "", kCC, kCC, kCC, kWC}, {kST, kSN, "", kSM, kSM, kSM},
      {kST, kSN, kWS, "", kOW, kOW}, {kST, kSN, kWS, kOW, "", kOW}, {kST, kSN, kWS, kOW, kOW, ""},
  };
  const char* const complex[6][6] = {
      {"", kNC, kCS, kCS, kCS, kWT}, {kSC, "", kCC, kCC, kCC, kWC}, {kMT, kMC, "", kSM, kSM, kSM},
      {kMT, kMC, kWS, "", kOW, kOW}, {kMT, kMC, kWS, kOW, "", kOW}, {kMT, kMC, kWS, kOW, kOW, ""},
  };
  for (int c = 1; c <= 6; ++c) {
    for (int s = 1; s <= 6; ++s) {
      if (s == c) continue;
      EXPECT_EQ(dialogue::NameOf(dialogue::SelectBranch(c, s, 1)), simple[c - 1][s - 1])
          << c << " " << s;
      EXPECT_EQ(dialogue::NameOf(dialogue::SelectBranch(c, s, 0)), complex[c - 1][s - 1])
          << c << " " << s;
    }
  }
}

// --- The branches, row by row ---------------------------------------------------------------

enum class RowKind { Text, Reproach, Echo };
struct Row {
  int row;
  RowKind kind;
  std::string text;  // Text: from column 9; Echo: the reply word
  bool praised = true;
};

// The rows of a dialogue screen up to one pause, and the answers typed before it.
struct Screen {
  std::vector<Expect> answers;
  std::vector<Row> rows;
};

struct Case {
  std::string name;
  int c, s, f;
  std::vector<Screen> screens;
};

// The lines of `block` on rows first..last; the count must be the table's.
void Block(std::vector<Row>& rows, int first, int last, std::string_view block) {
  const auto lines = Lines(block);
  EXPECT_EQ(static_cast<int>(lines.size()), last - first + 1) << block;
  int row = first;
  for (const std::string& line : lines) {
    if (!line.empty()) rows.push_back({row, RowKind::Text, line});
    ++row;
  }
}

void Reproach(std::vector<Row>& rows, int row) {
  rows.push_back({row, RowKind::Reproach, ""});
}

void Echo(std::vector<Row>& rows, int row, Expect expect, bool right) {
  std::string_view word;
  switch (expect) {
    case Expect::Yes:
      word = right ? texts::kReplyYes : texts::kReplyNo;
      break;
    case Expect::No:
      word = right ? texts::kReplyNo : texts::kReplyYes;
      break;
    case Expect::Past:
      word = right ? texts::kReplyPast : texts::kReplyPresent;
      break;
    case Expect::Future:
      word = right ? texts::kReplyFuture : texts::kReplyPast;
      break;
    case Expect::None:
      break;
  }
  rows.push_back({row, RowKind::Echo, std::string(word), right});
}

HostKey KeyFor(Expect expect, bool right) {
  switch (expect) {
    case Expect::Yes:
      return char32_t{right ? U'д' : U'н'};
    case Expect::No:
      return char32_t{right ? U'н' : U'д'};
    case Expect::Past:
      return char32_t{right ? U'п' : U'н'};
    case Expect::Future:
      return char32_t{right ? U'б' : U'п'};
    case Expect::None:
      break;
  }
  return char32_t{' '};
}

std::string ChoiceName(int s) {
  return std::string(texts::kChoiceNames[s - 1]);
}

// The rows of every branch as the lesson lays them out, with right or with wrong answers.
std::vector<Case> Cases(bool right) {
  std::vector<Case> cases;
  const auto add = [&](std::string name, int c, int s, int f) -> Case& {
    cases.push_back({std::move(name), c, s, f, {}});
    return cases.back();
  };
  const auto ask = [&](Screen& screen, int first, int last, std::string_view text, Expect e) {
    Block(screen.rows, first, last, text);
    Echo(screen.rows, last + 1, e, right);
    screen.answers.push_back(e);
  };
  // The second screen of the tense analysis, the same after both its branches.
  const auto tenseAnalysis = [&](Case& k) {
    Screen screen;
    ask(screen, 7, 11, texts::kAnalyseAsk, Expect::No);
    ask(screen, 13, 16, texts::kMainTenseAsk, Expect::Past);
    ask(screen, 18, 18, texts::kSubordinateTenseAsk, Expect::Future);
    Block(screen.rows, 20, 20, ex::kSubordinateIsFuture);
    Block(screen.rows, 21, 22, texts::kWhichFunctionSay);
    k.screens.push_back(screen);
  };
  {
    Case& k = add("NotConditional", 1, 2, 0);
    Screen screen;
    ask(screen, 7, 9, texts::kNotConditionalAsk, Expect::No);
    Block(screen.rows, 11, 12, ex::kNotConditional);
    Block(screen.rows, 13, 13, texts::kNotConditionalLast);
    Block(screen.rows, 14, 15, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("ComplexSentence", 1, 4, 0);
    Screen screen;
    Reproach(screen.rows, 7);
    ask(screen, 9, 11, texts::kIsItComplexAsk, Expect::Yes);
    k.screens.push_back(screen);
    tenseAnalysis(k);
  }
  {
    Case& k = add("WishToTenses", 1, 6, 0);
    Screen screen;
    Block(screen.rows, 7, 8, texts::kWishHint);
    k.screens.push_back(screen);
    tenseAnalysis(k);
  }
  {
    Case& k = add("SeeCondition", 2, 1, 0);
    Screen screen;
    ask(screen, 7, 10, texts::kSeeConditionAsk, Expect::Yes);
    Block(screen.rows, 12, 13, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("ComplexCondition", 2, 5, 0);
    Screen screen;
    Reproach(screen.rows, 7);
    ask(screen, 9, 10, texts::kIsItComplexShortAsk, Expect::Yes);
    ask(screen, 12, 14, texts::kConditionAsk, Expect::Yes);
    Block(screen.rows, 16, 17, ex::kConditionDescribed);
    Block(screen.rows, 18, 19, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("WishCondition", 2, 6, 0);
    Screen screen;
    Reproach(screen.rows, 7);
    Block(screen.rows, 9, 10, texts::kWishHint);
    ask(screen, 11, 13, texts::kConditionAsk, Expect::Yes);
    Block(screen.rows, 15, 16, ex::kConditionDescribed);
    Block(screen.rows, 17, 18, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("SimpleNoTenses", 5, 1, 1);
    Screen screen;
    Reproach(screen.rows, 7);
    ask(screen, 9, 10, texts::kNotComplexAsk, Expect::No);
    ask(screen, 12, 14, texts::kSimpleTensesAsk, Expect::No);
    Block(screen.rows, 16, 18, ex::kSimpleNoTenses);
    Block(screen.rows, 19, 20, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("SimpleNoCondition", 3, 2, 1);
    Screen screen;
    Reproach(screen.rows, 7);
    ask(screen, 9, 10, texts::kSimpleComplexAsk, Expect::No);
    ask(screen, 12, 14, texts::kSimpleConditionAsk, Expect::No);
    Block(screen.rows, 16, 19, ex::kSimpleNoCondition);
    Block(screen.rows, 20, 21, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  for (const int s : {4, 5, 6}) {
    Case& k = add("ShouldMeaning s=" + std::to_string(s), 3, s, s == 5 ? 1 : 0);
    Screen screen;
    Reproach(screen.rows, 7);
    const int hint = s == 6 ? 2 : 0;
    if (s == 6) Block(screen.rows, 9, 10, texts::kWishHint);
    const std::string composed =
        std::string(texts::kRemindWould) + ChoiceName(s) + std::string(texts::kRemindWouldTail);
    ask(screen, 9 + hint, 13 + hint, composed, Expect::Yes);
    Block(screen.rows, 15 + hint, 16 + hint, ex::kShouldMeaning);
    Block(screen.rows, 17 + hint, 18 + hint, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  for (const int c : {4, 5, 6}) {
    Case& k = add("WouldNotShould c=" + std::to_string(c), c, 3, c == 6 ? 0 : 1);
    Screen screen;
    Block(
        screen.rows, 7, 8,
        std::string(texts::kRemindShould) + ChoiceName(3) + std::string(texts::kRemindShouldTail));
    Block(screen.rows, 9, 10, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  for (const auto& [c, s] : {std::pair{5, 4}, {4, 6}, {6, 5}}) {
    Case& k = add("OtherWould s=" + std::to_string(s), c, s, 1);
    Screen screen;
    Reproach(screen.rows, 7);
    const int hint = s == 6 ? 2 : 0;
    if (s == 6) Block(screen.rows, 9, 10, texts::kWishHint);
    Block(screen.rows, 9 + hint, 10 + hint, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("ModalNotTenses", 4, 1, 0);
    Screen screen;
    Reproach(screen.rows, 7);
    Block(screen.rows, 9, 11, ex::kModalNotTenses);
    Block(screen.rows, 12, 14, ex::kModalShade);
    Block(screen.rows, 15, 16, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  {
    Case& k = add("ModalNotCondition", 6, 2, 0);
    Screen screen;
    Reproach(screen.rows, 7);
    Block(screen.rows, 9, 10, ex::kModalNotCondition);
    Block(screen.rows, 11, 13, ex::kModalShade);
    Block(screen.rows, 14, 15, texts::kAskAgain);
    k.screens.push_back(screen);
  }
  return cases;
}

bool IsOneOf(const std::string& text, const std::vector<std::string>& options) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

// Checks rows 7 to 24 of a dialogue screen that waits at its pause.
void CheckScreen(const Replay& run, const Screen& screen, int s, const std::string& where) {
  for (int row = 7; row <= 23; ++row) {
    const Row* expected = nullptr;
    for (const Row& r : screen.rows) {
      if (r.row == row) expected = &r;
    }
    const std::string actual = run.Row(row);
    const std::string at = where + ", row " + std::to_string(row);
    if (expected == nullptr) {
      EXPECT_EQ(actual, std::string(80, ' ')) << at;
      continue;
    }
    switch (expected->kind) {
      case RowKind::Text:
        EXPECT_EQ(actual, RowOf(expected->text)) << at;
        break;
      case RowKind::Reproach: {
        std::vector<std::string> options;
        for (const auto& reproach : texts::kReproaches) {
          const std::string ending(reproach.ending.substr(0, 1));
          options.push_back(RowOf(std::string(reproach.opening) + ChoiceName(s) + ending));
        }
        EXPECT_TRUE(IsOneOf(actual, options)) << at << ": " << actual;
        break;
      }
      case RowKind::Echo: {
        const std::string prefix = "- " + expected->text + std::string(9, ' ') + "- ";
        EXPECT_EQ(actual.substr(0, 8 + prefix.size()), std::string(8, ' ') + prefix) << at;
        std::vector<std::string> phrases;
        for (const auto phrase : expected->praised
                                     ? std::span<const std::string_view>(texts::kPraisePhrases)
                                     : std::span<const std::string_view>(texts::kBlamePhrases)) {
          phrases.emplace_back(phrase);
        }
        EXPECT_TRUE(
            IsOneOf(Trimmed(actual.substr(std::min(actual.size(), 8 + prefix.size()))), phrases))
            << at << ": " << actual;
        break;
      }
    }
  }
  EXPECT_EQ(run.Row(24), RowOf(texts::kPressEnter, 27)) << where;
}

// A wrong choice s on a task of function c with flag f, from the pointer on the first line,
// with `keys` typed after the Enter.
struct Dialogue {
  Dialogue(int c, int s, int f, const std::vector<HostKey>& keys) {
    run.probe().SetTask(c, f);
    std::vector<HostKey> all = Downs(1, s);
    all.push_back(NamedKey::Enter);
    Append(all, keys);
    run.host.Type(all);
    result = machine::RunProgram(run.m, [&] { run.probe().RunFromPointer(); });
  }
  Replay run;
  machine::RunResult result;
};

TEST(Branches, PrintEachStepOnItsRowsWithRightAndWithWrongAnswers) {
  for (const bool right : {true, false}) {
    for (const Case& k : Cases(right)) {
      std::vector<HostKey> keys;
      for (std::size_t n = 0; n < k.screens.size(); ++n) {
        const std::string where =
            k.name + (right ? " right" : " wrong") + ", screen " + std::to_string(n + 1);
        for (const Expect e : k.screens[n].answers) keys.push_back(KeyFor(e, right));
        Dialogue d(k.c, k.s, k.f, keys);
        ASSERT_TRUE(d.result.scriptEnded) << where;
        CheckScreen(d.run, k.screens[n], k.s, where);
        EXPECT_EQ(d.run.Row(1), RowOf(std::string(texts::kYourChoice) + " " + ChoiceName(k.s), 10))
            << where;
        // A branch counts nothing: the wrong choice was counted before it, once.
        EXPECT_EQ(d.run.probe().failedAttempts(), 1) << where;
        EXPECT_EQ(d.run.probe().tasksDone(), 0) << where;
        EXPECT_EQ(d.run.probe().rightFirstCount(), 0) << where;
        EXPECT_EQ(d.run.m.scrollCount(), 0) << where;
        keys.push_back(char32_t{' '});  // ends the pause
      }
      // Then the same sentence is asked again with the pointer on the wrong line.
      Dialogue d(k.c, k.s, k.f, keys);
      EXPECT_TRUE(d.result.scriptEnded) << k.name;
      const int rows[] = {9, 11, 15, 17, 19, 21};
      EXPECT_EQ(d.run.PointerRow(), rows[k.s - 1]) << k.name;
      EXPECT_EQ(d.run.probe().choice(), k.s) << k.name;
      EXPECT_EQ(d.run.probe().taskNumber(), 1) << k.name;
      EXPECT_EQ(d.run.probe().expectedFunction(), k.c) << k.name;
      const std::string& sentence = d.run.probe().sentenceText();
      const std::string first = sentence.substr(0, sentence.find('\\'));
      EXPECT_EQ(d.run.Text(3, 10, static_cast<int>(first.size())), first) << k.name;
      EXPECT_EQ(d.run.Text(1, 54, 14),
                std::string(texts::kAndPress) + std::string(texts::kEnterWord))
          << k.name;
      EXPECT_EQ(d.run.Text(8, 26, 26), texts::kMenuHeading1) << k.name;
      EXPECT_EQ(d.run.Text(24, 9, 62), texts::kKeyLine) << k.name;
      for (const int row : {7, 10, 12, 13, 16, 18, 20, 22}) {
        EXPECT_EQ(d.run.Text(row, 9, 63), std::string(63, ' ')) << k.name << " row " << row;
      }
    }
  }
}

TEST(Branches, AWrongChoiceClearsTheMenuThePointerAndTheKeyLineButNotTheSentence) {
  Dialogue d(2, 1, 0, {});  // waits at its first question
  ASSERT_TRUE(d.result.scriptEnded);
  const std::string& sentence = d.run.probe().sentenceText();
  const std::string first = sentence.substr(0, sentence.find('\\'));
  EXPECT_EQ(d.run.Text(3, 10, static_cast<int>(first.size())), first);
  EXPECT_EQ(d.run.m.display().Pixel(60, 14), 1);  // the sentence frame
  EXPECT_EQ(d.run.m.display().Pixel(60, 46), 0);  // the menu box
  EXPECT_EQ(d.run.Text(9, 4, 2), "  ");
  EXPECT_EQ(d.run.Row(24), std::string(80, ' '));
  EXPECT_EQ(d.run.probe().taskHadError(), 1);
}

TEST(Branches, TheHelpKeysAtAQuestionLeaveTheDialogueToGoOnWhereItStood) {
  Dialogue plain(1, 2, 0, {char32_t{U'н'}});
  Dialogue helped(1, 2, 0, {NamedKey::F1, NamedKey::F3, NamedKey::F5, char32_t{U'н'}});
  ASSERT_TRUE(helped.result.scriptEnded);
  EXPECT_EQ(host::ScreenText(helped.run.m).All(), host::ScreenText(plain.run.m).All());
  EXPECT_EQ(helped.run.m.traps().mode(1), machine::KeyTraps::Mode::On);
  EXPECT_EQ(helped.run.m.traps().mode(10), machine::KeyTraps::Mode::On);
}

// Every help screen at a dialogue question and in the praise pause: the screen comes back pixel
// for pixel (the examples draw the task header's row 1 and key line anew), the text position
// with it, and the question or pause still takes its key.
TEST(Branches, HelpScreensAtAQuestionAndInThePraisePauseGiveEverythingBack) {
  const auto memory = [](const Replay& run) {
    const auto bytes = run.m.display().memory();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  // Display memory between the task header's first text row and the key line on row 24.
  const auto body = [&](const Replay& run) {
    std::vector<std::uint8_t> all = memory(run);
    std::vector<std::uint8_t> kept;
    for (int y = 8; y < 184; ++y) {
      const std::size_t row = static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * 80);
      kept.insert(kept.end(), all.begin() + static_cast<long>(row),
                  all.begin() + static_cast<long>(row) + 80);
    }
    return kept;
  };
  std::vector<HostKey> theory = {NamedKey::F3};
  Append(theory, Repeat(NamedKey::Enter, 18));
  std::vector<HostKey> theoryThrice;
  for (int i = 0; i < 3; ++i) Append(theoryThrice, theory);
  const struct {
    const char* name;
    std::vector<HostKey> keys;
    bool header;  // whether the task header is drawn anew
  } helps[] = {
      {"F1", {NamedKey::F1, NamedKey::Enter}, false},
      {"F2", {NamedKey::F2, NamedKey::Enter}, true},
      {"F3", theory, false},
      {"F3 three times", theoryThrice, false},
  };
  Dialogue asked(1, 2, 0, {});
  Dialogue answered(1, 2, 0, {char32_t{U'н'}});
  for (const auto& h : helps) {
    SCOPED_TRACE(h.name);
    Dialogue helped(1, 2, 0, h.keys);
    ASSERT_TRUE(helped.result.scriptEnded);
    if (h.header) {
      EXPECT_EQ(body(helped.run), body(asked.run));
    } else {
      EXPECT_EQ(memory(helped.run), memory(asked.run));
    }
    EXPECT_EQ(helped.run.probe().textX(), asked.run.probe().textX());
    EXPECT_EQ(helped.run.probe().textY(), asked.run.probe().textY());
    std::vector<HostKey> thenAnswer = h.keys;
    thenAnswer.push_back(char32_t{U'н'});
    Dialogue goneOn(1, 2, 0, thenAnswer);
    for (int row = h.header ? 2 : 1; row <= (h.header ? 23 : 25); ++row) {
      EXPECT_EQ(goneOn.run.Row(row), answered.run.Row(row)) << row;
    }
  }
  // The praise pause after a right choice.
  Replay start;
  std::vector<HostKey> right = Downs(1, start.probe().expectedFunction());
  right.push_back(NamedKey::Enter);
  const Replay praised(right);
  for (const auto& h : helps) {
    SCOPED_TRACE(std::string(h.name) + " in the praise pause");
    std::vector<HostKey> keys = right;
    Append(keys, h.keys);
    const Replay helped(keys);
    ASSERT_TRUE(helped.result.scriptEnded);
    if (h.header) {
      EXPECT_EQ(body(helped), body(praised));
    } else {
      EXPECT_EQ(memory(helped), memory(praised));
    }
    keys.push_back(char32_t{' '});
    Replay goneOn(keys);
    EXPECT_EQ(goneOn.probe().taskNumber(), 2);
  }
}

// --- The answer keys -------------------------------------------------------------------------

class DialogueRoutines : public ::testing::Test {
 protected:
  DialogueRoutines() : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), trevan(m) {
    m.SetScreenMode(2);
  }
  // Runs `body` until it returns or the typed keys run out (true then).
  bool RunsOut(const std::function<void()>& body) {
    return machine::RunProgram(m, body).scriptEnded;
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  host::ScriptedHost host;
  machine::Machine m;
  Trevan trevan;
  TrevanProbe probe{trevan};
};

TEST_F(DialogueRoutines, EachKeyAnswersAsItsSetsSay) {
  const struct {
    HostKey key;
    std::string_view yesNo;  // "" when ReadYesNo ignores it
    std::string_view tense;  // "" when ReadTenseKey ignores it
  } cases[] = {
      {U'd', texts::kReplyYes, ""},
      {U'D', texts::kReplyYes, ""},
      {U'l', texts::kReplyYes, ""},
      {U'L', texts::kReplyYes, ""},
      {U'д', texts::kReplyYes, ""},
      {U'Д', texts::kReplyYes, ""},
      {U'в', texts::kReplyYes, ""},
      {U'В', texts::kReplyYes, ""},  // Cyrillic: yes; the Latin B is future
      {U'n', texts::kReplyNo, texts::kReplyPresent},
      {U'N', texts::kReplyNo, texts::kReplyPresent},
      {U'H', texts::kReplyNo, texts::kReplyPresent},  // Latin H
      {U'h', texts::kReplyNo, texts::kReplyPresent},
      {U'y', texts::kReplyNo, texts::kReplyPresent},
      {U'Y', texts::kReplyNo, texts::kReplyPresent},
      {U'н', texts::kReplyNo, texts::kReplyPresent},
      {U'Н', texts::kReplyNo, texts::kReplyPresent},  // Cyrillic Н
      {U'<', "", texts::kReplyFuture},
      {U'.', "", texts::kReplyFuture},
      {U'B', "", texts::kReplyFuture},
      {U'b', "", texts::kReplyFuture},
      {U'б', "", texts::kReplyFuture},
      {U'Б', "", texts::kReplyFuture},
      {U'P', "", texts::kReplyPast},
      {U'p', "", texts::kReplyPast},
      {U'g', "", texts::kReplyPast},
      {U'G', "", texts::kReplyPast},
      {U'П', "", texts::kReplyPast},
      {U'п', "", texts::kReplyPast},
      {U',', "", ""},
      {U'Р', "", ""},  // Cyrillic Р, not the Latin P
      {U'р', "", ""},
      {U'у', "", ""},  // Cyrillic у, not the Latin y
      {U'ю', "", ""},
      {U' ', "", ""},
      {NamedKey::Enter, "", ""},
      {NamedKey::Down, "", ""},
      {NamedKey::Left, "", ""},
      {NamedKey::F5, "", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    for (const bool tense : {false, true}) {
      const std::string_view expected = tense ? c.tense : c.yesNo;
      probe.SetReply("");
      host.Type({c.key});
      const bool ranOut = RunsOut([&] { tense ? probe.ReadTenseKey() : probe.ReadYesNo(); });
      EXPECT_EQ(ranOut, expected.empty()) << "case " << i << (tense ? " tense" : " yes/no");
      if (!expected.empty()) {
        EXPECT_EQ(probe.reply(), m.Encode(expected)) << "case " << i;
      }
    }
  }
}

TEST_F(DialogueRoutines, AKeyTypedWhileTheQuestionPrintsIsDiscardedIgnoredOnesAreNot) {
  // Already in the buffer when the question starts: discarded. Then an ignored key and a valid
  // one arrive together: the ignored one is passed over and the valid one answers.
  host.TypeAhead({char32_t{U'д'}});
  m.PollEvents();
  host.TypeAhead({char32_t{U'x'}, char32_t{U'н'}});
  probe.SetTextPosition(64, 40);
  probe.AskYesNo("  Q?");
  EXPECT_EQ(probe.reply(), m.Encode(texts::kReplyNo));
  EXPECT_EQ(host::ScreenText(m).Text(7, 9, 4), "  Q?");
  host.TypeAhead({char32_t{U'п'}});
  m.PollEvents();
  host.TypeAhead({char32_t{U','}, char32_t{U'б'}});
  probe.ReadTenseKey();
  EXPECT_EQ(probe.reply(), m.Encode(texts::kReplyFuture));
  EXPECT_TRUE(host.scriptDone());
}

// --- Graded replies and reproaches ----------------------------------------------------------

// The phrase the lesson's rule draws at clock second `second` from a list of n.
int DrawnAt(int second, int n) {
  machine::RandomGenerator generator;
  return lesson::RoundHalfEven(generator.NextRandom(-static_cast<double>(second)) * (n - 1));
}

TEST_F(DialogueRoutines, EchoLinesReseedFromTheSecondsSoOneSecondGivesOnePhrase) {
  for (int second = 0; second < 60; ++second) {
    host.SetClock(9, 30, second);
    const struct {
      bool praise;
      std::string_view reply;
      std::span<const std::string_view> phrases;
    } replies[] = {
        {true, texts::kReplyYes, texts::kPraisePhrases},
        {true, texts::kReplyPast, texts::kPraisePhrases},
        {false, texts::kReplyNo, texts::kBlamePhrases},
        {false, texts::kReplyFuture, texts::kBlamePhrases},
    };
    for (const auto& reply : replies) {
      m.ClearScreen();
      probe.SetTextPosition(64, 40);
      probe.SetReply(m.Encode(reply.reply));
      reply.praise ? probe.PraiseReply() : probe.BlameReply();
      m.NextRandom(1);  // a draw in between changes nothing: the next reply reseeds
      reply.praise ? probe.PraiseReply() : probe.BlameReply();
      const std::string_view phrase = reply.phrases[static_cast<std::size_t>(
          DrawnAt(second, static_cast<int>(reply.phrases.size())))];
      const std::string line =
          "- " + std::string(reply.reply) + std::string(9, ' ') + "- " + std::string(phrase);
      EXPECT_EQ(Row(7), RowOf(line)) << second;
      EXPECT_EQ(Row(8), Row(7)) << second;
      EXPECT_EQ(probe.feedback(), m.Encode(phrase));
    }
  }
  // The tense words keep their blank: ten blanks stand between the word and the dash.
  m.ClearScreen();
  probe.SetTextPosition(64, 40);
  probe.SetReply(m.Encode(texts::kReplyPast));
  probe.PraiseReply();
  EXPECT_EQ(host::ScreenText(m).Text(7, 9, 23), "- Прошедшее          - ");
}

TEST_F(DialogueRoutines, ExpectYesAndNoPraiseOnlyTheirOwnAnswer) {
  const struct {
    bool expectYes;
    std::string_view reply;
    bool praised;
  } cases[] = {
      {true, texts::kReplyYes, true},
      {true, texts::kReplyNo, false},
      {false, texts::kReplyNo, true},
      {false, texts::kReplyYes, false},
  };
  for (const auto& c : cases) {
    probe.SetTextPosition(64, 40);
    probe.SetReply(m.Encode(c.reply));
    c.expectYes ? probe.ExpectYes() : probe.ExpectNo();
    const std::span<const std::string_view> phrases =
        c.praised ? std::span<const std::string_view>(texts::kPraisePhrases) : texts::kBlamePhrases;
    EXPECT_NE(std::ranges::find(phrases, machine::Decode(m.codePage(), probe.feedback())),
              phrases.end());
  }
}

TEST_F(DialogueRoutines, TheLongestReproachFillsColumns9To71) {
  int second = 0;
  while (DrawnAt(second, 8) != 5) ++second;
  host.SetClock(10, 0, second);
  probe.SetChoice(2);
  probe.SetChoiceName();
  m.MoveTextCursor(8, 1);
  m.DrawText("XXXXXXXXXX");  // the reproach's empty line draws nothing
  probe.OpenReproach(64, 40);
  const std::string line = std::string(texts::kReproaches[5].opening) + ChoiceName(2) + ".";
  EXPECT_EQ(CodePoints(line), 63u);
  EXPECT_EQ(Row(7), RowOf(line));
  EXPECT_EQ(Row(8), RowOf("XXXXXXXXXX", 1));
  // Every opening comes up at some second, each with its own ending.
  std::vector<bool> seen(8);
  for (int s = 0; s < 60; ++s) seen[static_cast<std::size_t>(DrawnAt(s, 8))] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 8);
}

TEST_F(DialogueRoutines, ChoiceNamesAndTheTwoHeaderLines) {
  const struct {
    int choice;
    std::string_view name;
  } cases[] = {
      {0, texts::kChoiceNames[0]}, {1, texts::kChoiceNames[0]}, {2, texts::kChoiceNames[1]},
      {3, texts::kChoiceNames[2]}, {4, texts::kChoiceNames[3]}, {5, texts::kChoiceNames[4]},
      {6, texts::kChoiceNames[5]}, {7, texts::kChoiceNames[0]}, {-1, texts::kChoiceNames[0]},
  };
  for (const auto& c : cases) {
    probe.SetChoice(c.choice);
    probe.SetChoiceName();
    EXPECT_EQ(probe.choiceName(), m.Encode(c.name)) << c.choice;
    m.MoveTextCursor(1, 1);
    m.DrawText(std::string(80, 'X'));
    probe.ShowChoiceLine();
    // One blank after the colon; blanks to column 69 over what stood there.
    EXPECT_EQ(Row(1), std::string(9, 'X') + std::string(texts::kYourChoice) + " " +
                          std::string(c.name) + std::string(69 - 20 - CodePoints(c.name), ' ') +
                          std::string(11, 'X'));
    probe.ShowRequestLine();  // the name straight after the colon
    EXPECT_EQ(Row(1), std::string(9, 'X') + std::string(texts::kYourRequest) + std::string(c.name) +
                          std::string(69 - 20 - CodePoints(c.name), ' ') + std::string(11, 'X'));
  }
}

// --- The check of a choice and the counters --------------------------------------------------

TEST(CheckChoice, ARightChoiceIsPraisedOnRowOneCountedAndTheNextSentenceComesWithThePointerHome) {
  Replay start;
  const int c = start.probe().expectedFunction();
  std::vector<HostKey> keys = Downs(1, c);
  keys.push_back(NamedKey::Enter);
  Replay praised(keys);
  ASSERT_TRUE(praised.result.scriptEnded);
  std::vector<std::string> rows;
  for (const auto phrase : texts::kPraisePhrases) {
    rows.push_back(RowOf("- " + std::string(phrase) + std::string(texts::kPraiseTail), 14));
  }
  EXPECT_TRUE(IsOneOf(praised.Row(1), rows)) << praised.Row(1);
  EXPECT_EQ(praised.probe().tasksDone(), 1);
  EXPECT_EQ(praised.probe().rightFirstCount(), 1);
  EXPECT_EQ(praised.probe().failedAttempts(), 0);
  EXPECT_EQ(praised.probe().taskNumber(), 1);  // the praise pause
  // F4's trap swallows it; Left, like any other key, ends the pause.
  keys.push_back(NamedKey::F4);
  keys.push_back(NamedKey::Left);
  Replay next(keys);
  EXPECT_EQ(next.probe().taskNumber(), 2);
  EXPECT_EQ(next.PointerRow(), 9);
  EXPECT_EQ(next.probe().choice(), 1);
  EXPECT_EQ(next.Text(1, 54, 14), std::string(texts::kAndPress) + std::string(texts::kEnterWord));
}

TEST(CheckChoice, ATaskRightAtTheThirdChoiceCountsOneDoneTwoFailedAndNoFirstTimeRight) {
  Replay start;
  const int c = start.probe().expectedFunction();
  std::vector<int> wrong;
  for (int s = 1; s <= 6 && wrong.size() < 2; ++s) {
    if (s != c) wrong.push_back(s);
  }
  // "н" answers every question (no, or the present) and ends every pause; the pointer
  // ignores it, so a few spare ones do no harm.
  std::vector<HostKey> keys;
  int line = 1;
  for (const int s : wrong) {
    Append(keys, Downs(line, s));
    keys.push_back(NamedKey::Enter);
    Append(keys, Repeat(char32_t{U'н'}, 10));
    line = s;
  }
  Replay twice(keys);
  EXPECT_EQ(twice.probe().failedAttempts(), 2);
  EXPECT_EQ(twice.probe().tasksDone(), 0);
  EXPECT_EQ(twice.probe().taskHadError(), 1);
  EXPECT_EQ(twice.PointerRow(), wrong[1] <= 2 ? 7 + 2 * wrong[1] : 9 + 2 * wrong[1]);
  Append(keys, Downs(line, c));
  Append(keys, {NamedKey::Enter, char32_t{' '}});
  Replay done(keys);
  EXPECT_EQ(done.probe().taskNumber(), 2);
  EXPECT_EQ(done.probe().tasksDone(), 1);
  EXPECT_EQ(done.probe().rightFirstCount(), 0);
  EXPECT_EQ(done.probe().failedAttempts(), 2);
  EXPECT_EQ(done.probe().taskHadError(), 0);
  // The next task right at once counts as right first time again.
  Replay after(keys);
  Append(keys, Downs(1, after.probe().expectedFunction()));
  Append(keys, {NamedKey::Enter, char32_t{' '}});
  Replay third(keys);
  EXPECT_EQ(third.probe().tasksDone(), 2);
  EXPECT_EQ(third.probe().rightFirstCount(), 1);
}

TEST(CheckChoice, F10InADialogueShowsThatTasksWrongChoiceCounted) {
  Replay start;
  const int c = start.probe().expectedFunction();
  std::vector<HostKey> keys = Downs(1, c == 1 ? 2 : 1);
  Append(keys, {NamedKey::Enter, NamedKey::F10});
  Replay run(keys);
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.Text(6, 29, 16), texts::kResultsHeading);
  EXPECT_EQ(run.Text(9, 48, 3), " 0 ");
  EXPECT_EQ(run.Text(11, 48, 3), " 0 ");
  EXPECT_EQ(run.Text(14, 48, 3), " 1 ");
}

TEST(CheckChoice, TwelveRightFirstChoicesShowTwelveTwelveAndNone) {
  Replay run(RightChoices(12));
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.Text(6, 29, 16), texts::kResultsHeading);
  EXPECT_EQ(run.Text(9, 48, 4), " 12 ");
  EXPECT_EQ(run.Text(11, 48, 4), " 12 ");
  EXPECT_EQ(run.Text(14, 48, 3), " 0 ");
}

long HeapGrowthOfWrongChoices(int times) {
  Replay start;
  const int c = start.probe().expectedFunction();
  std::vector<HostKey> keys = {NamedKey::Enter};  // the opening page
  Append(keys, Downs(1, c == 1 ? 2 : 1));
  for (int i = 0; i < times; ++i) {
    keys.push_back(NamedKey::Enter);
    Append(keys, Repeat(char32_t{U'н'}, 8));  // answers and pauses of any branch
  }
  return HeapGrowthOfRun(keys, [&](TrevanProbe probe) {
    EXPECT_EQ(probe.failedAttempts(), times);
    EXPECT_EQ(probe.taskNumber(), 1);
  });
}

TEST(CheckChoice, AThousandWrongChoicesInARowGrowNoMemory) {
  const long few = HeapGrowthOfWrongChoices(20);
  const long many = HeapGrowthOfWrongChoices(1000);
  EXPECT_LE(many, few + 1024);
}

}  // namespace
}  // namespace trevan
