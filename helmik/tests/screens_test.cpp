// HELMIK's screens outside the task: the results with the closing question, the two instruction
// pages and the question words, each help screen giving back what it covered.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "helmik/helmik.h"
#include "helmik/tests/replay.h"
#include "helmik/texts.h"

namespace helmik {
namespace {

using Mode = machine::KeyTraps::Mode;

constexpr char32_t kPage = U' ';

bool SameScreen(const Replay& a, const Replay& b) {
  return std::ranges::equal(a.m.display().memory(), b.m.display().memory());
}

void ExpectTexts(const Replay& run, std::span<const texts::PlacedText> lines) {
  for (const texts::PlacedText& line : lines) {
    const std::string text(line.text);
    const int cells = static_cast<int>(machine::Encode(machine::CodePage::Cp866, text).size());
    EXPECT_EQ(run.Text(line.row, line.column, cells), text) << "row " << line.row;
  }
}

bool ShowsInstructionsPage1(const Replay& run) {
  return run.Text(8, 10, 10) == texts::kInstructionsTask[0].text;
}
bool ShowsQuestionWords(const Replay& run) {
  return run.Text(2, 2, 11) == texts::kQuestionWords[0].substr(1);
}
bool ShowsResults(const Replay& run) {
  return run.Text(2, 13, 14) == texts::kResultsHeading;
}

TEST(Results, F5AtOnceShowsThreeZerosAndTheQuestion) {
  Replay run({NamedKey::F5});
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_TRUE(ShowsResults(run));
  const struct {
    int row;
    std::string_view label;
    const char* number;
  } rows[] = {
      {3, texts::kPresentedLabel, " 0 "},     {4, texts::kRightLabel, ""},
      {5, texts::kFirstAttemptLabel, " 0 "},  {6, texts::kRightLabel, ""},
      {7, texts::kSecondAttemptLabel, " 0 "},
  };
  for (const auto& r : rows) {
    const std::string line = std::string(r.label) + r.number;
    const int cells = static_cast<int>(machine::Encode(machine::CodePage::Cp866, line).size());
    EXPECT_EQ(run.Text(r.row, 9, cells), line) << r.row;
  }
  EXPECT_EQ(run.Text(15, 4, 35), texts::kOnceMore);
  // The box around the heading and the counts.
  for (const auto& [x, y] : std::vector<std::array<int, 2>>{
           {49, 0}, {270, 0}, {49, 68}, {270, 68}, {160, 68}, {49, 30}, {270, 30}}) {
    EXPECT_EQ(run.Pixel(x, y), 1) << x << "," << y;
  }
  // The results switch no trap: F5 stays held from its own press, F1 and F3 are on.
  EXPECT_EQ(run.m.traps().mode(1), Mode::On);
  EXPECT_EQ(run.m.traps().mode(3), Mode::On);
}

TEST(Results, TheYesKeysStartARoundAndEveryOtherKeyEndsTheProgram) {
  const auto answer = [](const HostKey& key) {
    return std::make_unique<Replay>(Replay::With(Tasks(1), {NamedKey::F5, key}));
  };
  for (const char32_t yes : {U'д', U'Д', U'в', U'В', U'd', U'D', U'l', U'L'}) {
    const auto run = answer(yes);
    EXPECT_TRUE(run->result.scriptEnded) << static_cast<int>(yes);
    EXPECT_TRUE(ShowsInstructionsPage1(*run)) << static_cast<int>(yes);
    EXPECT_EQ(run->probe().presentedCount(), 0);
  }
  const HostKey others[] = {U'y', U'н', U' ', NamedKey::Enter, NamedKey::Up, NamedKey::F2};
  for (const HostKey& other : others) {
    const auto run = answer(other);
    EXPECT_FALSE(run->result.scriptEnded);
    EXPECT_EQ(run->result.status, 0);
    EXPECT_TRUE(ShowsResults(*run));
  }
}

TEST(Results, ANewRoundStartsWithInstructionsAndAClearedChart) {
  Replay again(Replay::With(RightAnswers(10), Replay::With({U'д'}, kPastInstructions)));
  EXPECT_TRUE(again.result.scriptEnded);
  EXPECT_EQ(again.probe().taskIndex(), 0);
  EXPECT_EQ(again.probe().rightFirstCount(), 0);
  EXPECT_EQ(again.Text(3, 27, 6), "      ");
  EXPECT_EQ(again.Pixel(217, 77), 0);
  EXPECT_EQ(again.Pixel(251, 77), 0);
  EXPECT_EQ(again.Text(25, 2, 31), texts::kKeyLine);
}

TEST(Results, APressOfF5OnTheResultScreenDoesNotEndTheNextRound) {
  // F5 ended the round and is still held; a second press there is forgotten with the yes.
  Replay run(Replay::With({NamedKey::F5, NamedKey::F5, U'д'}, kPastInstructions));
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_FALSE(ShowsResults(run));
  EXPECT_EQ(run.Text(25, 2, 31), texts::kKeyLine);
  EXPECT_EQ(run.probe().cursorPos(), 1);
  EXPECT_EQ(run.m.traps().mode(5), Mode::On);
  // In the next round's instructions F5 is live already.
  Replay early({NamedKey::F5, U'д', NamedKey::F5});
  EXPECT_TRUE(ShowsResults(early));
}

TEST(Help, TheInstructionPages) {
  Replay page1(Replay::FromTitle{}, {});
  ExpectTexts(page1, texts::kInstructionsIntro);
  ExpectTexts(page1, texts::kInstructionsTask);
  EXPECT_EQ(page1.Text(21, 4, 26), texts::kExampleQuestion);
  EXPECT_EQ(page1.Text(24, 7, 18), texts::kPressSpacePage);
  for (const auto& [x, y, colour] : std::vector<std::array<int, 3>>{{0, 50, 1},
                                                                    {258, 198, 1},
                                                                    {24, 153, 1},
                                                                    {39, 153, 1},
                                                                    {40, 153, 0},
                                                                    {14, 120, 2},
                                                                    {241, 177, 2},
                                                                    {100, 177, 2}}) {
    EXPECT_EQ(page1.Pixel(x, y), colour) << x << "," << y;
  }
  Replay page2(Replay::FromTitle{}, {kPage});
  ExpectTexts(page2, texts::kInstructionsMay);
  ExpectTexts(page2, texts::kInstructionsKeysHeading);
  ExpectTexts(page2, texts::kInstructionsKeys);
  EXPECT_EQ(page2.Text(13, 7, 21), texts::kArrowsLabel);
  EXPECT_EQ(page2.Text(23, 7, 18), texts::kPressSpacePage);
  // The arrows' tips and shafts, and the boxes to x 263.
  for (const auto& [x, y, colour] : std::vector<std::array<int, 3>>{{8, 99, 2},
                                                                    {15, 99, 2},
                                                                    {11, 96, 2},
                                                                    {20, 95, 2},
                                                                    {20, 102, 2},
                                                                    {28, 103, 2},
                                                                    {28, 96, 2},
                                                                    {40, 99, 2},
                                                                    {33, 99, 2},
                                                                    {37, 102, 2},
                                                                    {263, 0, 2},
                                                                    {263, 65, 2},
                                                                    {0, 65, 2},
                                                                    {263, 190, 2},
                                                                    {100, 190, 2},
                                                                    {24, 99, 0}}) {
    EXPECT_EQ(page2.Pixel(x, y), colour) << x << "," << y;
  }
  // At the start of a round the pages leave the cleared screen; then the task screen is drawn.
  Replay task;
  EXPECT_EQ(task.Text(13, 7, 21), std::string(21, ' '));
}

TEST(Help, TheQuestionWords) {
  Replay run({NamedKey::F3});
  for (std::size_t i = 0; i < texts::kQuestionWords.size(); ++i) {
    const std::string text(texts::kQuestionWords[i].substr(1));  // column 1 is under the box
    const int cells = static_cast<int>(machine::Encode(machine::CodePage::Cp866, text).size());
    EXPECT_EQ(run.Text(2 + static_cast<int>(i), 2, cells), text) << i;
  }
  EXPECT_EQ(run.Text(23, 8, 20), texts::kPressSpaceWords);
  EXPECT_EQ(run.Pixel(258, 180), 2);
  EXPECT_EQ(run.Pixel(0, 90), 2);
  EXPECT_EQ(run.m.traps().mode(3), Mode::Off);
  EXPECT_EQ(run.m.traps().mode(1), Mode::On);
}

TEST(Help, EachHelpScreenGivesBackTheScreenItCovered) {
  const std::vector<HostKey> midTask = Replay::With(Typed("Who is"), {NamedKey::Left});
  const std::vector<HostKey> retry = Replay::With(Typed("zz"), {NamedKey::Enter});
  const std::vector<HostKey> results = {NamedKey::F5};
  const std::vector<HostKey> f1 = {NamedKey::F1, kPage, kPage};
  const std::vector<HostKey> f3 = {NamedKey::F3, kPage};
  const std::vector<HostKey> f3InF1 = {NamedKey::F1, NamedKey::F3, kPage, kPage, kPage};
  const std::vector<HostKey> f1InF3 = {NamedKey::F3, NamedKey::F1, kPage, kPage, kPage};
  const std::vector<HostKey> f3OnPage2 = {NamedKey::F1, kPage, NamedKey::F3, kPage, kPage};
  const struct {
    const char* what;
    std::vector<HostKey> before, help;
  } cases[] = {
      {"F1 mid-task", midTask, f1},
      {"F3 mid-task", midTask, f3},
      {"F1 after a retry", retry, f1},
      {"F3 in F1", midTask, f3InF1},
      {"F1 in F3", midTask, f1InF3},
      {"F3 on page 2", midTask, f3OnPage2},
      {"F1 at the question", results, f1},
      {"F3 at the question", results, f3},
      {"F3 in F1 at the question", results, f3InF1},
      {"F1 in F3 at the question", results, f1InF3},
  };
  for (const auto& c : cases) {
    Replay before(c.before);
    Replay after(Replay::With(c.before, c.help));
    EXPECT_TRUE(after.result.scriptEnded) << c.what;
    EXPECT_TRUE(SameScreen(before, after)) << c.what;
    EXPECT_EQ(after.Row(8), before.Row(8)) << c.what;
    EXPECT_EQ(after.probe().answerBuffer(), before.probe().answerBuffer()) << c.what;
    EXPECT_EQ(after.probe().cursorPos(), before.probe().cursorPos()) << c.what;
    EXPECT_EQ(after.m.traps().mode(1), Mode::On) << c.what;
    EXPECT_EQ(after.m.traps().mode(3), Mode::On) << c.what;
  }
  // Editing goes on where it stood.
  Replay edited(Replay::With(midTask, Replay::With(f3InF1, Typed("x"))));
  EXPECT_EQ(edited.probe().answerBuffer().substr(0, 7), "Who ix ");
}

TEST(Help, F3InTheInstructionsOfTheNextRoundLeavesThemAsTheyWere) {
  // From the second round on F3 is live while the round-start instructions are shown.
  const std::vector<HostKey> nextRound = {NamedKey::F5, U'д'};
  Replay plain(Replay::With(nextRound, kPastInstructions));
  Replay helped(Replay::With(nextRound, {NamedKey::F3, kPage, kPage, NamedKey::F3, kPage, kPage}));
  EXPECT_TRUE(helped.result.scriptEnded);
  EXPECT_TRUE(SameScreen(plain, helped));
  // In the first round F3 is not armed there yet: it turns the page.
  Replay first(Replay::FromTitle{}, {NamedKey::F3});
  EXPECT_EQ(first.Text(2, 11, 10), texts::kInstructionsMay[0].text);
}

TEST(Help, AHelpScreenThatF5AbandonsLeavesItsKeyLive) {
  const struct {
    NamedKey key;
    bool (*shows)(const Replay&);
  } cases[] = {{NamedKey::F1, ShowsInstructionsPage1}, {NamedKey::F3, ShowsQuestionWords}};
  for (const auto& c : cases) {
    Replay abandoned({c.key, NamedKey::F5});
    EXPECT_TRUE(ShowsResults(abandoned));
    // Pressed at the question, the key shows its screen again and does not end the program.
    Replay again({c.key, NamedKey::F5, c.key});
    EXPECT_TRUE(again.result.scriptEnded);
    EXPECT_TRUE(c.shows(again));
  }
  // Abandoned in the instructions of the next round, too.
  Replay next({NamedKey::F5, U'д', NamedKey::F5, NamedKey::F1});
  EXPECT_TRUE(next.result.scriptEnded);
  EXPECT_TRUE(ShowsInstructionsPage1(next));
}

TEST(Texts, TheLookAlikesAndTrailingBlanksAsCodePage866Bytes) {
  const struct {
    std::string_view text;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {texts::kResultsHeading,
       {0x42, 0x41, 0x98, 0x20, 0x50, 0x45, 0x33, 0x93, 0x8B, 0x9C, 0x54, 0x41, 0x54, 0x3A}},
      {texts::kPraiseFirst,
       {0x8E, 0xE7, 0xA5, 0xAD, 0xEC, 0x20, 0xE5, 0xAE, 0x70, 0xAE, 0xE8, 0xAE, 0x2C}},
      {texts::kInstructionsKeys[4].text,
       {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0xAF, 0xAE, 0xA7, 0xA8,
        0xE6, 0xA8, 0xA8, 0x20, 0xAA, 0xE3, 0x70, 0xE1, 0xAE, 0x70, 0xA0}},
      {texts::kOnceMore, {0x95, 0xAE, 0xE2, 0xA8, 0xE2, 0xA5, 0x20, 0xAF, 0xAE, 0xE0, 0xA0, 0xA1,
                          0xAE, 0xE2, 0xA0, 0xE2, 0xEC, 0x20, 0xA5, 0xE9, 0xA5, 0x20, 0xE0, 0xA0,
                          0xA7, 0x3F, 0x20, 0x28, 0xA4, 0xA0, 0x5C, 0xAD, 0xA5, 0xE2, 0x29}},
      {texts::kPressSpaceWords, {0x20, 0x20, 0x8D, 0xA0, 0xA6, 0xAC, 0xA8, 0xE2, 0xA5, 0x20,
                                 0x27, 0xAF, 0xE0, 0xAE, 0xA1, 0xA5, 0xAB, 0x20, 0x27, 0x20}},
      {texts::kInstructionsIntro[3].text,
       {0xE1, 0xAA, 0xAE, 0xAC, 0x20, 0xEF, 0xA7, 0xEB, 0xAA, 0xA5, 0x2E, 0x20, 0x20, 0x20, 0x20,
        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
  };
  for (const auto& c : cases) {
    const std::string encoded = machine::Encode(machine::CodePage::Cp866, c.text);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.begin(), encoded.end()), c.bytes) << c.text;
  }
  // Other trailing blanks.
  EXPECT_TRUE(texts::kInstructionsTask[1].text.ends_with("у "));
  EXPECT_TRUE(texts::kInstructionsTask[6].text.ends_with(". "));
  // On screen the Latin letters of the heading stay Latin.
  Replay run({NamedKey::F5});
  EXPECT_EQ(run.Text(2, 13, 1), "B");
  EXPECT_EQ(run.Text(2, 17, 3), "PE3");
}

long HeapGrowth(int rounds) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Cp866);
  Helmik helmik(m);
  host.SetClock(10, 15, 7);
  host.Type(kPastInstructions);
  for (int i = 0; i < rounds; ++i) host.Type({U'z', NamedKey::F5, U'д', kPage, kPage});
  const auto before = static_cast<long>(mallinfo2().uordblks);
  machine::RunProgram(m, [&] { helmik.StartProgram(); });
  return static_cast<long>(mallinfo2().uordblks) - before;
}

TEST(Results, AHundredRoundsEndedByF5GrowNoMemory) {
  const long few = HeapGrowth(10);
  const long many = HeapGrowth(100);
  EXPECT_LE(many, few + 1024);
}

}  // namespace
}  // namespace helmik
