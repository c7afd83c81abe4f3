// The conversation from the greeting on: the runner over the fixture scripts, the closing
// melody, the farewell and once more, and which function keys are live when, over two passes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "conversation/gasten_texts.h"
#include "conversation/tests/fixture.h"
#include "conversation/tests/replay.h"
#include "conversation/texts.h"

namespace conversation {
namespace {

using std::chrono::milliseconds;

constexpr Program kBoth[] = {Program::Lundar, Program::Gasten};

// The first row of each program's introduction page, as the screen shows it.
bool OnIntroduction(Replay& run) {
  const texts::PageLine& first = run.probe().settings().introduction[0];
  return run.Text(first.row, run.probe().settings().pageColumn, 22) == first.text;
}

bool OnFarewell(Replay& run, std::string_view name = "Ann") {
  const bool lundar = run.probe().settings().program == Program::Lundar;
  const std::string line =
      lundar ? "       Dear " + std::string(name) + "!" : "Dear " + std::string(name) + " !";
  return run.Text(6, lundar ? 9 : 16, static_cast<int>(line.size())) == line;
}

TEST(Farewell, AnEmptyScriptGoesFromTheGreetingToTheClosingMelodyAndTheFarewell) {
  for (const Program p : kBoth) {
    Replay run(p, OpeningKeys("Ann"), {});
    EXPECT_TRUE(run.result.scriptEnded);
    ASSERT_EQ(run.host.melodies().size(), 2u);
    EXPECT_EQ(run.host.melodies()[1].melody.text, texts::kClosingMelody);
    Replay farewell(p, OpeningKeys("Ann") + " <Space>", {});
    EXPECT_TRUE(OnFarewell(farewell));
    const Settings& s = SettingsOf(p);
    const bool lundar = p == Program::Lundar;
    for (std::size_t i = 0; i < s.farewell.size(); ++i) {
      const int row = (lundar ? 9 : 8) + 2 * static_cast<int>(i);
      EXPECT_EQ(farewell.Text(row, lundar ? 9 : 10, static_cast<int>(s.farewell[i].size())),
                s.farewell[i]);
    }
    const int length = static_cast<int>(farewell.m.Encode(s.onceMore).size());
    EXPECT_EQ(farewell.Text(lundar ? 23 : 18, 4, length), s.onceMore);
    EXPECT_EQ(farewell.m.scrollCount(), 0);
  }
}

TEST(Farewell, TheNameLineHoldsTheNameAsCut) {
  const struct {
    Program p;
    const char* typed;
    const char* line;
    int column;
  } cases[] = {
      {Program::Lundar, "", "       Dear !", 9},
      {Program::Gasten, "", "Dear  !", 16},
      {Program::Lundar, "Maximilianus", "       Dear Maximilian!", 9},
      {Program::Gasten, "Maximilianus", "Dear Maximilian !", 16},
  };
  for (const auto& c : cases) {
    Replay run(c.p, OpeningKeys(c.typed) + " <Space>", {});
    EXPECT_EQ(run.Text(6, c.column, static_cast<int>(std::string(c.line).size()) + 1),
              std::string(c.line) + " ")
        << c.typed;
  }
}

TEST(Farewell, AYesKeyStartsANewPassAnyOtherKeyEndsTheProgram) {
  const struct {
    const char* key;
    bool again;
  } cases[] = {
      {"\"д\"", true},  {"\"L\"", true},  {"\"d\"", true},    {"\"В\"", true},    {"\"y\"", false},
      {"\"Y\"", false}, {"\"н\"", false}, {"<Enter>", false}, {"<Right>", false}, {"\"n\"", false},
  };
  for (const Program p : kBoth) {
    for (const auto& c : cases) {
      Replay run(p, OpeningKeys("Ann") + " <Space> " + c.key, {});
      EXPECT_EQ(run.result.scriptEnded, c.again) << c.key;
      EXPECT_EQ(run.result.status, 0) << c.key;
      if (c.again) {
        EXPECT_TRUE(OnIntroduction(run)) << c.key;
        // The new pass asks for the name again.
        Replay named(
            p, OpeningKeys("Ann") + " <Space> " + c.key + " " + OpeningKeys("Bob") + " <Space>",
            {});
        EXPECT_TRUE(OnFarewell(named, "Bob")) << c.key;
      }
    }
  }
}

TEST(Farewell, KeysTypedDuringTheClosingMelodyAreDroppedAnExitPressGoesOnAtOnce) {
  for (const Program p : kBoth) {
    // Where the closing melody starts: after the answers to the first question's way.
    const std::string keys =
        OpeningKeys("Ann") +
        (p == Program::Lundar ? " \"b\" <Space> \"b\"" : " \"n\" <Space> \"n\" <Space> \"y\"");
    Replay first(p, keys, Fixture(p));
    ASSERT_EQ(first.host.melodies().size(), 2u);
    const auto during = first.host.melodies()[1].start + milliseconds(500);
    {
      // "d" typed during the melody would end its wait, then be no answer... it is dropped: the
      // next key ends the wait, and "d" then starts a new pass.
      host::ScriptedHost h(GC_DATA_DIR);
      h.PressAt(during, U'x');
      Replay run(p, keys + " <Space> \"d\"", Fixture(p), &h);
      EXPECT_TRUE(run.result.scriptEnded);
      EXPECT_TRUE(OnIntroduction(run));
    }
    {
      host::ScriptedHost h(GC_DATA_DIR);
      h.PressAt(during, p == Program::Lundar ? machine::NamedKey::F1 : machine::NamedKey::F2);
      // Without the wait the farewell takes "x" as its no; after a wait "x" would end the wait.
      Replay run(p, keys + " \"x\"", Fixture(p), &h);
      EXPECT_FALSE(run.result.scriptEnded);
      EXPECT_EQ(run.result.status, 0);
      EXPECT_TRUE(OnFarewell(run));
    }
  }
}

TEST(Script, TheRunnerCarriesOutLundarsNodes) {
  // Q1 b: the option of two texts, then the remark printed like an option.
  Replay q1(Program::Lundar, OpeningKeys("Ann"), Fixture(Program::Lundar));
  EXPECT_EQ(q1.Text(15, 5, 20), "a)I would take it to");
  EXPECT_EQ(q1.Text(18, 5, 18), "b)I would keep it.");
  EXPECT_EQ(q1.Text(19, 7, 18), "Nobody would know.");
  EXPECT_EQ(q1.Text(21, 5, 16), "c)I would leave ");
  EXPECT_EQ(q1.Text(25, 5, 31), texts::lundar::kKeyLine);
  Replay remark(Program::Lundar, OpeningKeys("Ann") + " \"b\"", Fixture(Program::Lundar));
  EXPECT_EQ(remark.Text(16, 7, 25), "Oh, you are a clever man!");
  EXPECT_EQ(remark.Text(15, 5, 20), std::string(20, ' '));
  // Q1 a: the follow-up at width 30 with option a) directly below it, b) one row lower.
  Replay follow(Program::Lundar, OpeningKeys("Ann") + " \"a\"", Fixture(Program::Lundar));
  EXPECT_EQ(follow.Text(15, 5, 30), "Would you open it to look for ");
  EXPECT_EQ(follow.Text(16, 5, 15), "the owner's nam");
  EXPECT_EQ(follow.Text(17, 5, 15), "a)Yes, I would.");
  EXPECT_EQ(follow.Text(19, 5, 17), "b)No, I wouldn't.");
  // The ending: the name where the line shows it.
  Replay ending(Program::Lundar, OpeningKeys("Ann") + " \"a\" \"b\" <Space> \"a\"",
                Fixture(Program::Lundar));
  EXPECT_EQ(ending.Text(16, 5, 18), "Well, Ann, thanks!");
  EXPECT_EQ(ending.probe().visited(), (std::vector<int>{0, 1, 2, 5, 6}));
}

TEST(Script, TheRunnerCarriesOutGastensNodesAndItsPhrasingFlag) {
  const struct {
    const char* keys;
    const char* question;  // the second question as shown, its first row
  } cases[] = {
      {" \"y\" \"n\" <Space>", "Do you want your FRIEND"},
      {" \"n\" <Space>", "Well, do you want your"},
  };
  for (const auto& c : cases) {
    Replay run(Program::Gasten, OpeningKeys("Ann") + c.keys, Fixture(Program::Gasten));
    EXPECT_EQ(run.Text(5, 4, static_cast<int>(std::string(c.question).size())), c.question);
  }
  // The follow-up's two texts go on two rows a line from row 13, "Okay." below them.
  Replay okay(Program::Gasten, OpeningKeys("Ann") + " \"y\" \"n\"", Fixture(Program::Gasten));
  EXPECT_EQ(okay.Text(13, 4, 32), "Do you want him to tell you the ");
  EXPECT_EQ(okay.Text(15, 4, 6), "truth?");
  EXPECT_EQ(okay.Text(17, 4, 19), "Even when it hurts?");
  EXPECT_EQ(okay.Text(19, 4, 5), "Okay.");
  EXPECT_EQ(okay.probe().phrasingFlag(), 1);
  // The ending of fixed lines takes the wording of the flag.
  Replay dog(Program::Gasten, OpeningKeys("Ann") + " \"n\" <Space> \"n\" <Space> \"y\"",
             Fixture(Program::Gasten));
  EXPECT_EQ(dog.Text(13, 14, 10), "Bravo Ann!");
  EXPECT_EQ(dog.Text(17, 4, 13), "self a dog...");
  Replay horse(Program::Gasten, OpeningKeys("Ann") + " \"y\" \"y\" <Space> \"y\" <Space> \"y\"",
               Fixture(Program::Gasten));
  EXPECT_EQ(horse.Text(17, 4, 15), "self a horse...");
}

// Which function keys act when, on a first and a later pass. Each row: the keys from the start,
// and where the run stands once they are used up.
TEST(LiveKeys, FirstPassOffUntilQuestionOneThenOnAndOnLaterPassesAsTheFarewellLeftThem) {
  enum class At { Example, Name, Greeting, Question, Dictionary, Farewell, Introduction, Ended };
  const struct {
    Program p;
    std::string keys;
    At at;
  } cases[] = {
      // First pass: neither key is armed before question 1 and each ends a wait.
      {Program::Lundar, "<F1>", At::Example},
      {Program::Lundar, "<F2> <F1>", At::Name},
      {Program::Gasten, "<F2>", At::Example},
      {Program::Gasten, "<Space> <F1>", At::Name},
      {Program::Lundar, "<Space> <Space> \"Ann\" <Enter> <F1>", At::Question},
      {Program::Gasten, "<Space> <Space> \"Ann\" <Enter> <F2>", At::Question},
      // At question 1's reader both are armed: the dictionary returns, the exit key leaves.
      {Program::Lundar, OpeningKeys("Ann") + " <F2> \"e\"", At::Question},
      {Program::Lundar, OpeningKeys("Ann") + " <F2> \"e\" <F1>", At::Farewell},
      {Program::Gasten, OpeningKeys("Ann") + " <F1> <F2>", At::Farewell},
      // During a remark's wait too.
      {Program::Lundar, OpeningKeys("Ann") + " \"b\" <F1>", At::Farewell},
      // On the farewell: the exit key draws it afresh and the question waits on.
      {Program::Lundar, OpeningKeys("Ann") + " <F1> <F1> <F1>", At::Farewell},
      {Program::Lundar, OpeningKeys("Ann") + " <F1> <F1> \"d\"", At::Introduction},
      {Program::Gasten, OpeningKeys("Ann") + " <F2> <F2> \"d\"", At::Introduction},
      // LUNDAR's dictionary key works there; GASTEN's is off and answers no.
      {Program::Lundar, OpeningKeys("Ann") + " <F1> <F2> \"e\" \"d\"", At::Introduction},
      {Program::Gasten, OpeningKeys("Ann") + " <F2> <F1>", At::Ended},
      // A later pass: LUNDAR's both keys are on from its first screen.
      {Program::Lundar, OpeningKeys("Ann") + " <F1> \"d\" <F2> \"e\"", At::Introduction},
      {Program::Lundar, OpeningKeys("Ann") + " <F1> \"d\" <F2> \"e\" <Space>", At::Example},
      {Program::Lundar, OpeningKeys("Ann") + " <F1> \"d\" <Space> <F1>", At::Farewell},
      {Program::Lundar, OpeningKeys("Ann") + " <F1> \"d\" <Space> <Space> \"Bob\" <Enter> <F1>",
       At::Farewell},
      // GASTEN's dictionary key is an ordinary key again until question 1; its exit key is on.
      {Program::Gasten, OpeningKeys("Ann") + " <F2> \"d\" <F1>", At::Example},
      {Program::Gasten, OpeningKeys("Ann") + " <F2> \"d\" <Space> <F2>", At::Farewell},
      {Program::Gasten, OpeningKeys("Ann") + " <F2> \"d\" " + OpeningKeys("Bob") + " <F1>",
       At::Dictionary},
      // A key pressed while the name is typed acts once the line is entered.
      {Program::Lundar,
       OpeningKeys("Ann") + " <F1> \"d\" <Space> <Space> \"Bo\" <F1> \"b\" <Enter>", At::Farewell},
  };
  for (const auto& c : cases) {
    Replay run(c.p, c.keys, Fixture(c.p));
    const Settings& s = SettingsOf(c.p);
    const auto text = [&](const texts::PageLine& line) {
      return run.Text(line.row, s.pageColumn, static_cast<int>(run.m.Encode(line.text).size())) ==
             line.text;
    };
    bool where = false;
    switch (c.at) {
      case At::Example:
        where = text(s.example[1]);
        break;
      case At::Name:
        where = run.Text(s.nameQuestionRow, 12, 19) == s.nameQuestion;
        break;
      case At::Greeting:
        where = run.Text(c.p == Program::Lundar ? 18 : 20, c.p == Program::Lundar ? 15 : 14, 13) ==
                "press any key";
        break;
      case At::Question:
        where = run.Text(5, s.wrapColumn, 10) == std::string(Fixture(c.p)[0].text.substr(0, 10));
        break;
      case At::Dictionary:
        // The heading's box crosses its blanks at both ends.
        where = run.Text(2, 17, 7) == texts::gasten::kDictionaryHeading.substr(
                                          1, texts::gasten::kDictionaryHeading.size() - 2);
        break;
      case At::Farewell:
        where = run.Text(6, 1, 40).find("Dear") != std::string::npos;
        break;
      case At::Introduction:
        where = OnIntroduction(run);
        break;
      case At::Ended:
        where = !run.result.scriptEnded && run.result.status == 0;
        break;
    }
    EXPECT_TRUE(where) << c.keys << "\n" << host::ScreenText(run.m).All();
    if (c.at != At::Ended) {
      EXPECT_TRUE(run.result.scriptEnded) << c.keys;
    }
  }
}

TEST(LiveKeys, AThousandExitsAndRestartsKeepNothingOfTheAbandonedPasses) {
  constexpr int kCycles = 1000;
  for (const Program p : kBoth) {
    const std::string exit = p == Program::Lundar ? "<F1>" : "<F2>";
    std::string keys;
    for (int i = 0; i < kCycles; ++i) keys += OpeningKeys("Ann") + " " + exit + " \"d\" ";
    keys += OpeningKeys("Ann") + " " + exit + " \"n\"";
    Replay run(p, keys, Fixture(p));
    EXPECT_FALSE(run.result.scriptEnded);
    EXPECT_EQ(run.result.status, 0);
    // What a pass records starts afresh with each pass: the last holds what one pass holds.
    Replay once(p, OpeningKeys("Ann") + " " + exit + " \"n\"", Fixture(p));
    EXPECT_EQ(run.probe().prints().size(), once.probe().prints().size());
    EXPECT_EQ(run.probe().visited(), std::vector<int>{0});
  }
}

}  // namespace
}  // namespace conversation
