// SOVANT's start, the topic menu, the reading of a topic file, the draw of a pass's exercises,
// the result screen and F1.
#include "sovant/sovant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/lesson/draw.h"
#include "sovant/tests/replay.h"
#include "sovant/texts.h"

namespace sovant {
namespace {

// One pass answered right throughout: the topic key and ten right answers.
std::vector<HostKey> Pass(char32_t topic) {
  return Keys({{HostKey{topic}}, Answers(Outcome::RightFirst, kExercisesPerPass)});
}

std::vector<std::string> TopicReads(const Replay& run) {
  std::vector<std::string> reads;
  for (const auto& name : run.host.reads) {
    if (name.rfind("sovant_", 0) == 0) reads.push_back(name);
  }
  return reads;
}

bool ShowsMenu(const Replay& run) {
  if (run.Text(4, 10, 19) != texts::kChooseTopic) return false;
  for (int i = 0; i < 8; ++i) {
    const std::string_view line = texts::kMenuLines[static_cast<std::size_t>(i)];
    const int length = static_cast<int>(run.m.Encode(line).size());
    if (run.Text(8 + 2 * i, 9, length) != line) return false;
  }
  return true;
}

// A topic file of `count` fields named by their number: "f0", "f1", ...
std::vector<std::uint8_t> NumberedFields(int count, int perLine = kFieldCount) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "f" + std::to_string(i);
    text += (i + 1) % perLine == 0 || i + 1 == count ? "\r\n" : ",";
  }
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Start, TitleAndMelodyThenTheMenuWithF1Off) {
  Replay run(std::vector<HostKey>{});
  EXPECT_TRUE(run.result.scriptEnded);
  ASSERT_EQ(run.host.melodies().size(), 1u);
  EXPECT_EQ(run.host.melodies()[0].melody.text, lesson::kTitleMelody155);
  // The title before the font.
  const std::vector<std::string> start = {"sovant.pic", "8x8tb.fon"};
  EXPECT_EQ(run.host.reads, start);
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  EXPECT_TRUE(ShowsMenu(run));
  EXPECT_EQ(run.probe().listTop(), 48);
  EXPECT_NE(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
}

TEST(Menu, OnlyTheDigitsOneToEightAreTaken) {
  const HostKey ignored[] = {U'0',
                             U'9',
                             U'a',
                             U'Z',
                             U'ж',
                             U' ',
                             NamedKey::Enter,
                             NamedKey::Up,
                             NamedKey::Down,
                             NamedKey::Left,
                             NamedKey::Right,
                             NamedKey::Escape,
                             NamedKey::F1,
                             NamedKey::F8};
  for (const HostKey& key : ignored) {
    Replay run({key});
    EXPECT_TRUE(run.result.scriptEnded);
    EXPECT_TRUE(ShowsMenu(run));
    EXPECT_TRUE(TopicReads(run).empty());
    EXPECT_TRUE(run.Row(24).find_first_not_of(' ') == std::string::npos);
  }
  for (char32_t digit = U'1'; digit <= U'7'; ++digit) {
    Replay run({NamedKey::Up, U'x', digit});
    const std::vector<std::string> topic = {TopicFileName(static_cast<char>(digit))};
    EXPECT_EQ(TopicReads(run), topic);
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::TwoColour);
  }
}

TEST(Menu, EightEndsAtOnceWithStatusZero) {
  Replay run({U'9', U'8', U'1'});
  EXPECT_FALSE(run.result.scriptEnded);
  EXPECT_EQ(run.result.status, 0);
  EXPECT_TRUE(run.result.fatalMessage.empty());
  EXPECT_TRUE(TopicReads(run).empty());
  EXPECT_FALSE(run.host.scriptDone());  // the "1" is never read
}

TEST(Menu, ADigitTypedDuringTheTitleIsTaken) {
  Replay run;
  run.host.PressAt(machine::Microseconds{500000}, HostKey{U'5'});
  run.Run({});
  EXPECT_EQ(TopicReads(run), std::vector<std::string>{"sovant_E"});
}

TEST(Menu, TheWaitingLineNamesTheTopic) {
  Replay run;
  run.host.Type({U'6'});
  const auto result = machine::RunProgram(run.m, [&] {
    run.probe().ShowMenuScreen();
    run.probe().ChooseTopic();
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(run.probe().topicChoice(), "6");
  EXPECT_EQ(run.Text(24, 12, 14), "тема 6  ЖДИТЕ ");
}

TEST(TopicFile, TheNamesOfTheSevenTopics) {
  EXPECT_EQ(TopicFileName('1'), "sovant_A");
  EXPECT_EQ(TopicFileName('3'), "sovant_C");
  EXPECT_EQ(TopicFileName('7'), "sovant_G");
  for (const char key : {'0', '8', '9', 'A', '\0'}) {
    EXPECT_THROW(TopicFileName(key), machine::FatalError) << int{key};
  }
}

TEST(TopicFile, TopicThreeIsReadAgainOnEveryPass) {
  Replay run(Keys({Pass(U'3'), {U'x'}, Pass(U'3'), {U'x'}, {U'3'}}));
  EXPECT_TRUE(run.result.scriptEnded);
  const std::vector<std::string> reads = {"sovant_C", "sovant_C", "sovant_C"};
  EXPECT_EQ(TopicReads(run), reads);
}

TEST(TopicFile, TheFieldsFillTheRecordsInOrderWhateverTheirLines) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"six a line", NumberedFields(120)},           {"one a line", NumberedFields(120, 1)},
      {"all on one line", NumberedFields(120, 120)}, {"121 fields", NumberedFields(121)},
      {"200 fields", NumberedFields(200)},
  };
  for (const auto& c : cases) {
    Replay run;
    run.host.SetFile("sovant_B", c.file);
    const auto result = machine::RunProgram(run.m, [&] { run.probe().LoadTopicFile("2"); });
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.fatalReport;
    for (int r = 0; r < kRecordCount; ++r) {
      for (int f = 0; f < kFieldCount; ++f) {
        EXPECT_EQ(run.probe().records()[r][f], "f" + std::to_string(r * kFieldCount + f)) << c.what;
      }
    }
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::TwoColour);
    EXPECT_EQ(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
  }
}

TEST(TopicFile, QuotesKeepACommaAndAnUnquotedCommaMovesEveryLaterField) {
  const std::string rest = [] {
    std::string text;
    for (int i = 6; i < 120; ++i) text += "f" + std::to_string(i) + (i % 6 == 5 ? "\n" : ",");
    return text;
  }();
  {
    Replay run;
    run.host.SetFile("sovant_A",
                     Bytes("Head,\"If I were you, I would go.\",go,went,gone,goes\n" + rest));
    ASSERT_EQ(machine::RunProgram(run.m, [&] { run.probe().LoadTopicFile("1"); }).status, 0);
    EXPECT_EQ(run.probe().records()[0][1], "If I were you, I would go.");
    EXPECT_EQ(run.probe().records()[0][2], "go");
    EXPECT_EQ(run.probe().records()[1][0], "f6");
  }
  {
    Replay run;
    run.host.SetFile("sovant_A",
                     Bytes("Head,If I were you, I would go.,go,went,gone,goes\n" + rest));
    ASSERT_EQ(machine::RunProgram(run.m, [&] { run.probe().LoadTopicFile("1"); }).status, 0);
    EXPECT_EQ(run.probe().records()[0][1], "If I were you");
    EXPECT_EQ(run.probe().records()[0][2], "I would go.");  // the right answer is a prompt's half
    EXPECT_EQ(run.probe().records()[1][0], "goes");
    EXPECT_EQ(run.probe().records()[1][1], "f6");
  }
  {
    // An empty field in the middle of a line is read as an empty text.
    Replay run;
    run.host.SetFile("sovant_A", Bytes("Head,,go,went,gone,goes\n" + rest));
    ASSERT_EQ(machine::RunProgram(run.m, [&] { run.probe().LoadTopicFile("1"); }).status, 0);
    EXPECT_EQ(run.probe().records()[0][1], "");
    EXPECT_EQ(run.probe().records()[0][2], "go");
    EXPECT_EQ(run.probe().records()[1][0], "f6");
  }
}

TEST(TopicFile, AMissingOrShortFileEndsWithThePlatformsMessageAfterAKey) {
  const struct {
    bool present;
    int fields;
    const char* message;
  } cases[] = {
      {false, 0, "File not found"},
      {true, 119, "Input past end of file"},
      {true, 0, "Input past end of file"},
  };
  for (const auto& c : cases) {
    Replay run;
    if (c.present) {
      run.host.SetFile("sovant_D", NumberedFields(c.fields));
    } else {
      run.host.RemoveFile("sovant_D");
    }
    run.Run({U'4', U'x', U'y'});
    EXPECT_EQ(run.result.fatalMessage, c.message);
    EXPECT_NE(run.result.status, 0);
    EXPECT_FALSE(run.result.scriptEnded);
    EXPECT_FALSE(run.host.scriptDone());  // one key ended it: the "y" is left
    EXPECT_EQ(run.Row(23).substr(0, 22),
              std::string(c.message).append(22 - std::string(c.message).size(), ' '));
    EXPECT_EQ(run.Row(24).substr(0, 31), "Hit any key to return to system");
  }
}

TEST(Exercises, EverySecondDrawsTenDistinctRecordsAndTheSameSecondTheSameOrder) {
  for (int s = 0; s < 60; ++s) {
    Replay first(s);
    first.probe().PickExercises();
    const auto order = first.probe().exerciseOrder();
    const std::set<int> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), 10u) << s;
    EXPECT_GE(*distinct.begin(), 0) << s;
    EXPECT_LE(*distinct.rbegin(), 19) << s;
    Replay again(s);
    again.host.SetClock(23, 59, s);
    again.m.NextRandom(1);  // wherever the generator stood, the seconds reseed it
    again.probe().PickExercises();
    EXPECT_EQ(again.probe().exerciseOrder(), order) << s;
  }
}

TEST(Exercises, ADrawRoundsHalvesToEvenSoTheEndsComeHalfAsOften) {
  const struct {
    double r;
    int record;
  } cases[] = {
      {0.0, 0},
      {0.5 / 19, 0},
      {0.5 / 19 + 1e-9, 1},
      {1.5 / 19 - 1e-9, 1},
      {1.5 / 19, 2},
      {17.5 / 19, 18},
      {18.5 / 19 - 1e-9, 18},
      {18.5 / 19, 18},
      {18.5 / 19 + 1e-9, 19},
      {0.999999, 19},
  };
  for (const auto& c : cases) EXPECT_EQ(lesson::DrawInRange(c.r, 0, 19), c.record) << c.r;
}

TEST(Exercises, APassShowsTenExercisesOfTheFileInTheDrawnOrder) {
  for (int done = 0; done < kExercisesPerPass; ++done) {
    Replay run(Keys({{U'6'}, Answers(Outcome::RightFirst, done)}));
    EXPECT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(run.probe().exerciseIndex(), done);
    const auto& record = run.probe().records()[run.probe().exerciseOrder()[done]];
    EXPECT_EQ(run.Text(2, 12, static_cast<int>(record[0].size())),
              machine::Decode(machine::CodePage::Cp866, record[0]));
    EXPECT_EQ(run.Text(4, 14, static_cast<int>(record[1].size())),
              machine::Decode(machine::CodePage::Cp866, record[1]));
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::TwoColour);
  }
}

TEST(Exercises, KeysOtherThanEnterSettleNothing) {
  Replay run({U'1', U' ', U'x', NamedKey::Down, NamedKey::Escape});
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.probe().exerciseIndex(), 0);
}

TEST(Results, TheResultScreenAfterTheTenthExercise) {
  Replay run(Pass(U'2'));
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  EXPECT_EQ(run.Text(6, 13, 16), texts::kResultsHeading);
  EXPECT_EQ(run.Text(8, 9, 23), texts::kExerciseCount);
  EXPECT_EQ(run.Text(10, 9, 23), std::string(texts::kErrorCount) + " 0 ");
  EXPECT_EQ(run.Text(16, 10, 21), texts::kPressAnyKey);
  // The box in colour 2 inside its outline in colour 3; the text cells stand on colour 0.
  EXPECT_EQ(run.m.display().Pixel(44, 30), 2);
  EXPECT_EQ(run.m.display().Pixel(266, 140), 2);
  EXPECT_EQ(run.m.display().Pixel(43, 29), 3);
  EXPECT_EQ(run.m.display().Pixel(267, 141), 3);
  EXPECT_EQ(run.m.display().Pixel(12 * 8 + 7, 5 * 8 + 7), 0);  // row 6, column 13
  EXPECT_EQ(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
}

TEST(Results, TheErrorCountIsShownBetweenBlanks) {
  for (const int errors : {0, 3, 10}) {
    Replay run;
    run.host.Type({});
    const auto result = machine::RunProgram(run.m, [&] {
      run.probe().errorCount() = errors;
      run.probe().RunFromResults();
    });
    EXPECT_TRUE(result.scriptEnded);
    const std::string number = " " + std::to_string(errors) + " ";
    EXPECT_EQ(run.Text(10, 29, static_cast<int>(number.size())), number) << errors;
  }
}

TEST(Results, AnyKeyOrF1LeadsToTheMenuAndTheNextPassStartsWithNoErrors) {
  for (const HostKey key : {HostKey{U'q'}, HostKey{NamedKey::F1}, HostKey{NamedKey::Enter}}) {
    Replay run;
    run.host.Type({key});
    const auto result = machine::RunProgram(run.m, [&] {
      run.probe().errorCount() = 4;
      run.probe().RunFromResults();
    });
    EXPECT_TRUE(result.scriptEnded);
    EXPECT_TRUE(ShowsMenu(run));
    EXPECT_EQ(run.probe().errorCount(), 0);
    EXPECT_NE(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
  }
}

TEST(F1, AbandonsThePassForTheMenuAndTheTopicIsReadAgain) {
  Replay run(Keys({{U'7'}, Answers(Outcome::RightFirst, 4), {NamedKey::F1}}));
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_TRUE(ShowsMenu(run));
  EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);
  // F1 again at the menu does nothing; the same topic starts a new pass from its first exercise.
  Replay again(
      Keys({{U'7'}, Answers(Outcome::RightFirst, 4), {NamedKey::F1}, {NamedKey::F1}, {U'7'}}));
  EXPECT_TRUE(again.result.scriptEnded);
  const std::vector<std::string> reads = {"sovant_G", "sovant_G"};
  EXPECT_EQ(TopicReads(again), reads);
  EXPECT_EQ(again.probe().exerciseIndex(), 0);
  EXPECT_EQ(again.probe().errorCount(), 0);
}

TEST(F1, WorksFromTheFirstExerciseOfTheFirstPass) {
  // F1 is switched on while the file is read, before the frame gives it its handler; it takes
  // effect at the first wait for a key, when the handler is there.
  Replay run({U'2', NamedKey::F1});
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_TRUE(ShowsMenu(run));
  // An F1 typed before the topic came while F1 was off: it is a key like any other, and the
  // exercise drops it.
  Replay typedAhead;
  typedAhead.host.TypeAhead({U'2', NamedKey::F1});
  typedAhead.Run({});
  EXPECT_TRUE(typedAhead.result.scriptEnded);
  EXPECT_EQ(TopicReads(typedAhead), std::vector<std::string>{"sovant_B"});
  EXPECT_EQ(typedAhead.m.display().mode(), machine::ScreenMode::TwoColour);
  EXPECT_EQ(typedAhead.probe().exerciseIndex(), 0);
}

TEST(F1, ManyPressesOverManyPassesLeaveTheSameState) {
  std::vector<HostKey> keys;
  for (int pass = 0; pass < 30; ++pass) {
    keys.insert(keys.end(), {U'1', NamedKey::Down, NamedKey::F1, NamedKey::F1});
  }
  Replay run(keys);
  EXPECT_TRUE(run.result.scriptEnded);
  EXPECT_TRUE(ShowsMenu(run));
  EXPECT_EQ(TopicReads(run).size(), 30u);
}

}  // namespace
}  // namespace sovant
