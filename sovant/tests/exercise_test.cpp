// SOVANT's exercise screen: the frame and its key line, the inverted heading and right answer,
// the pointer, the judging with its messages and melodies, and the keys each wait takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sovant/sovant.h"
#include "sovant/tests/replay.h"
#include "sovant/texts.h"

namespace sovant {
namespace {

constexpr HostKey kEnter = NamedKey::Enter;

struct Box {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

std::vector<int> Pixels(const machine::Machine& m) {
  std::vector<int> pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < m.display().width(); ++x) pixels.push_back(m.display().Pixel(x, y));
  }
  return pixels;
}

// Every pixel of `after` is that of `before`, inverted inside the boxes and only there.
void ExpectInvertedExactly(const std::vector<int>& before, const machine::Machine& after,
                           const std::vector<Box>& boxes, const std::string& what) {
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside =
          std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Holds(x, y); });
      const int was = before[static_cast<std::size_t>(y * 640 + x)];
      if (after.display().Pixel(x, y) != (inside ? 1 - was : was) && ++wrong <= 3) {
        ADD_FAILURE() << what << ": pixel (" << x << "," << y << ")";
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

std::string Letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// A topic file of twenty records, each field a quoted text; `fields` gives the record's fields,
// `record` and `field` numbered from 0.
std::vector<std::uint8_t> TopicFile(
    const std::function<std::string(int record, int field)>& fields) {
  std::string text;
  for (int r = 0; r < kRecordCount; ++r) {
    for (int f = 0; f < kFieldCount; ++f) {
      text += '"' + fields(r, f) + '"';
      text += f + 1 == kFieldCount ? "\r\n" : ",";
    }
  }
  return {text.begin(), text.end()};
}

std::string ShortField(int record, int field) {
  return "r" + std::to_string(record) + "f" + std::to_string(field);
}

// The field shown in `slot` of the exercise on screen.
const std::string& SlotText(Replay& run, int slot) {
  auto probe = run.probe();
  const auto& record = probe.records()[static_cast<std::size_t>(
      probe.exerciseOrder()[static_cast<std::size_t>(probe.exerciseIndex())])];
  return record[static_cast<std::size_t>(probe.answerOrder()[static_cast<std::size_t>(slot)])];
}

TEST(Frame, OutlinesArrowsAndTheKeyLineWithItsLabelInverted) {
  Replay run;
  ASSERT_EQ(machine::RunProgram(run.m, [&] { run.probe().ShowExerciseFrame(); }).status, 0);
  const auto& d = run.m.display();
  // The three outlines: each corner set, a pixel just inside each clear.
  for (const Box& b : {Box{68, 41, 587, 182}, Box{72, 43, 583, 141}, Box{72, 143, 583, 180}}) {
    for (const auto& [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}}) {
      EXPECT_EQ(d.Pixel(x, y), 1) << x << "," << y;
    }
    EXPECT_EQ(d.Pixel(b.x1 + 1, b.y1 + 1), 0);
  }
  // The arrows: the shafts and the tips of their heads.
  for (const auto& [x, y] : {std::pair{284, 193},
                             {284, 199},
                             {281, 196},
                             {287, 196},
                             {294, 193},
                             {294, 199},
                             {291, 196},
                             {297, 196}}) {
    EXPECT_EQ(d.Pixel(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(d.Pixel(281, 199), 0);
  EXPECT_EQ(d.Pixel(291, 193), 0);
  EXPECT_EQ(run.Text(25, 11, 24), texts::kKeyLineSet);
  EXPECT_EQ(run.Text(25, 39, 20), texts::kKeyLineThen);
  EXPECT_EQ(run.Text(25, 61, 9), texts::kKeyLineMenu);
  for (int column = 61; column <= 69; ++column) {
    EXPECT_TRUE(host::ScreenText(run.m).At(25, column).inverted) << column;
  }
  EXPECT_FALSE(host::ScreenText(run.m).At(25, 58).inverted);
  // The label's box reaches one pixel row above row 25 and three pixels past its last cell.
  EXPECT_EQ(d.Pixel(480, 191), 1);
  EXPECT_EQ(d.Pixel(554, 191), 1);
  EXPECT_EQ(d.Pixel(554, 199), 1);
  EXPECT_EQ(d.Pixel(555, 199), 0);
  EXPECT_EQ(d.Pixel(479, 195), 0);
  EXPECT_EQ(d.Pixel(480, 190), 0);
  // F1 is bound, not switched on: the pass switches it on.
  EXPECT_NE(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
}

TEST(Heading, CutEvery61CharactersAndTheFirstOneOrTwoRowsInverted) {
  const struct {
    int length;
    std::vector<Box> boxes;
  } cases[] = {
      {0, {{86, 7, 90, 16}}},
      {1, {{86, 7, 98, 16}}},
      {61, {{86, 7, 578, 16}}},
      {62, {{86, 7, 578, 16}, {86, 16, 98, 24}}},
      {122, {{86, 7, 578, 16}, {86, 16, 578, 24}}},
      {123, {{86, 7, 578, 16}, {86, 16, 578, 24}}},
      {183, {{86, 7, 578, 16}, {86, 16, 578, 24}}},
      {200, {{86, 7, 578, 16}, {86, 16, 578, 24}}},
  };
  for (const auto& c : cases) {
    const std::string heading = Letters(c.length);
    // The same rows printed plainly.
    Replay plain;
    ASSERT_EQ(machine::RunProgram(plain.m,
                                  [&] {
                                    plain.probe().ShowExerciseFrame();
                                    for (int k = 0; k < 3; ++k) {
                                      plain.m.MoveTextCursor(2 + k, 12);
                                      plain.m.DrawTextLine(heading.substr(
                                          std::min(heading.size(), std::size_t{61} * k), 61));
                                    }
                                  })
                  .status,
              0);
    Replay run;
    ASSERT_EQ(machine::RunProgram(run.m,
                                  [&] {
                                    run.probe().ShowExerciseFrame();
                                    run.probe().ShowExerciseHeading(heading);
                                  })
                  .status,
              0);
    ExpectInvertedExactly(Pixels(plain.m), run.m, c.boxes, std::to_string(c.length));
  }
}

TEST(RightAnswer, ItsFirstOneOrTwoRowsInvertedAfterTheSecondMiss) {
  const struct {
    int length;
    int slot;
    std::vector<Box> boxes;
  } cases[] = {
      {1, 0, {{102, 47, 114, 56}}},
      {59, 0, {{102, 47, 578, 56}}},
      {60, 0, {{102, 47, 578, 56}, {102, 56, 114, 65}}},
      {118, 1, {{102, 71, 578, 80}, {102, 80, 578, 89}}},
      {177, 3, {{102, 119, 578, 128}, {102, 128, 578, 137}}},
      {177, 2, {{102, 95, 578, 104}, {102, 104, 578, 113}}},
  };
  for (const auto& c : cases) {
    const std::string answer = Letters(c.length);
    Replay run;
    std::vector<int> before;
    ASSERT_EQ(machine::RunProgram(run.m,
                                  [&] {
                                    run.probe().ShowExerciseFrame();
                                    run.probe().PrintAnswer(c.slot, answer);
                                    before = Pixels(run.m);
                                    run.probe().ShowRightAnswer(c.slot, answer);
                                  })
                  .fatalReport,
              "");
    ExpectInvertedExactly(before, run.m, c.boxes,
                          std::to_string(c.length) + " in slot " + std::to_string(c.slot));
  }
}

TEST(Answers, EverySecondGivesAPermutationOfTheFourFieldsAndTheSecondAloneDecides) {
  std::set<std::array<int, 4>> orders;
  for (int s = 0; s < 60; ++s) {
    Replay run(s);
    const auto order = run.probe().ShuffleAnswers();
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 4>{2, 3, 4, 5})) << s;
    run.m.NextRandom(1);
    EXPECT_EQ(run.probe().ShuffleAnswers(), order) << s;  // reseeded at every exercise
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 10u);
}

TEST(Answers, TheFourAnswersStandInTheirSlotsWithThePointerAtTheFirst) {
  Replay run(std::vector<HostKey>{U'4'});
  ASSERT_TRUE(run.result.scriptEnded);
  for (int slot = 0; slot < 4; ++slot) {
    const std::string& text = SlotText(run, slot);
    EXPECT_EQ(run.Text(7 + 3 * slot, 14, static_cast<int>(std::min<std::size_t>(text.size(), 59))),
              machine::Decode(machine::CodePage::Cp866, text.substr(0, 59)))
        << slot;
    EXPECT_EQ(run.Text(7 + 3 * slot, 11, 2), slot == 0 ? "->" : "  ") << slot;
  }
}

TEST(Pointer, OnlyTheArrowKeysMoveItAndItStopsAtTheEnds) {
  const HostKey nothing[] = {U'H',
                             U'P',
                             U'h',
                             U'p',
                             U'8',
                             U'2',
                             U'x',
                             U' ',
                             U'ж',
                             NamedKey::Escape,
                             NamedKey::Left,
                             NamedKey::Right,
                             NamedKey::Home,
                             NamedKey::End,
                             NamedKey::PageUp,
                             NamedKey::PageDown,
                             NamedKey::F2,
                             NamedKey::F10,
                             NamedKey::Backspace,
                             NamedKey::Tab};
  const HostKey up = NamedKey::Up, down = NamedKey::Down;
  struct Case {
    std::vector<HostKey> keys;
    int slot;
  };
  std::vector<Case> cases = {
      {{up}, 0},
      {{down}, 1},
      {{down, down, down}, 3},
      {{down, down, down, down, down}, 3},
      {{down, down, up}, 1},
      {{down, down, down, up, up, up, up}, 0},
  };
  for (const HostKey& key : nothing) {
    cases.push_back({{down, key}, 1});  // from slot 1, so that neither way goes unseen
  }
  for (const auto& c : cases) {
    Replay run(Keys({{U'1'}, c.keys}));
    ASSERT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(run.probe().printY(), 48 + 24 * c.slot) << c.keys.size();
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(run.Text(7 + 3 * slot, 11, 2), slot == c.slot ? "->" : "  ") << slot;
    }
    EXPECT_EQ(run.probe().attempts(), 0);
    EXPECT_TRUE(run.host.melodies().size() == 1u);  // nothing judged
  }
}

TEST(Judging, TheThreeOutcomesTheirMessagesAndTheErrorCount) {
  const int right = RightSlot(), wrong = WrongSlot();
  const struct {
    const char* what;
    std::vector<HostKey> keys;
    int errors;
    std::string_view row20;
    int row20Column;
    bool seeRightAnswer;
    std::vector<std::string_view> melodies;  // after the title's
  } cases[] = {
      {"right at once",
       Keys({Moves(0, right), {kEnter}}),
       0,
       "ПРАВИЛЬНО. Нажмите ВВОД",
       31,
       false,
       {texts::kRightAnswerMelody}},
      {"one miss",
       Keys({Moves(0, wrong), {kEnter}}),
       0,
       texts::kThinkAgain,
       27,
       false,
       {texts::kWrongAnswerMelody}},
      {"right at the second try",
       Keys({Moves(0, wrong), {kEnter}, Moves(wrong, right), {kEnter}}),
       0,
       "ПРАВИЛЬНО. Нажмите ВВОД",
       31,
       false,
       {texts::kWrongAnswerMelody, texts::kRightAnswerMelody}},
      {"two misses",
       Keys({Moves(0, wrong), {kEnter, kEnter}}),
       1,
       texts::kMissed,
       27,
       true,
       {texts::kWrongAnswerMelody}},
  };
  for (const auto& c : cases) {
    Replay run(Keys({{U'5'}, c.keys}));
    ASSERT_TRUE(run.result.scriptEnded) << c.what;
    EXPECT_EQ(run.probe().exerciseIndex(), 0) << c.what;  // waiting, not yet settled
    EXPECT_EQ(run.probe().errorCount(), c.errors) << c.what;
    const int length = static_cast<int>(run.m.Encode(c.row20).size());
    EXPECT_EQ(run.Text(20, c.row20Column, length), c.row20) << c.what;
    const bool praised = c.row20Column == 31;
    for (int column = 31; column <= 53; ++column) {
      EXPECT_EQ(host::ScreenText(run.m).At(20, column).inverted, praised) << c.what << column;
    }
    EXPECT_EQ(run.Text(22, 20, 38) == texts::kSeeRightAnswer, c.seeRightAnswer) << c.what;
    std::vector<std::string_view> played;
    for (std::size_t i = 1; i < run.host.melodies().size(); ++i) {
      played.push_back(run.host.melodies()[i].melody.text);
    }
    EXPECT_EQ(played, c.melodies) << c.what;
    // The right answer shows inverted after the second miss only.
    EXPECT_EQ(host::ScreenText(run.m).At(7 + 3 * right, 14).inverted, c.seeRightAnswer) << c.what;
  }
}

TEST(Judging, RowTwentyIsCoveredByEachLaterVerdict) {
  const int right = RightSlot(), wrong = WrongSlot();
  // The praise's inverted box cuts into the cells on either side: those read as no character.
  Replay praised(Keys({{U'5'}, Moves(0, wrong), {kEnter}, Moves(wrong, right), {kEnter}}));
  EXPECT_EQ(praised.Text(20, 27, 3), "   ");
  EXPECT_EQ(praised.Text(20, 31, 23), "ПРАВИЛЬНО. Нажмите ВВОД");
  EXPECT_EQ(praised.Text(20, 55, 10), std::string(10, ' '));
  Replay missed(Keys({{U'5'}, Moves(0, wrong), {kEnter, kEnter}}));
  EXPECT_EQ(missed.Text(20, 27, 33), texts::kMissed);
}

TEST(Melodies, AsRecordedAndTheWrongOneStaccatoFromTheTitle) {
  const int right = RightSlot(), wrong = WrongSlot();
  Replay run(Keys({{U'2'}, Moves(0, wrong), {kEnter}, Moves(wrong, right), {kEnter}}));
  ASSERT_EQ(run.host.melodies().size(), 3u);
  const auto& wrongMelody = run.host.melodies()[1].melody;
  EXPECT_EQ(wrongMelody.text, texts::kWrongAnswerMelody);
  EXPECT_EQ(run.host.melodies()[2].melody.text, texts::kRightAnswerMelody);
  ASSERT_EQ(wrongMelody.notes.size(), 2u);
  for (const auto& note : wrongMelody.notes) {
    const double slot = (note.sounding + note.silent).micros();
    EXPECT_NEAR(slot, 60e6 / 190 / 2, 1e-6);                 // eighths at tempo 190
    EXPECT_NEAR(note.sounding.micros() / slot, 0.75, 1e-9);  // staccato: 6/8 sounding
  }
  for (const auto& note : run.host.melodies()[2].melody.notes) {
    EXPECT_NEAR(note.sounding.micros() / (note.sounding + note.silent).micros(), 0.75, 1e-9);
  }
}

TEST(Keys, TypedDuringTheWrongAnswerMelodyTheyAreLost) {
  const std::vector<HostKey> miss = Keys({{U'3'}, Moves(0, WrongSlot()), {kEnter}});
  const auto start = Replay(miss).host.melodies().at(1).start;
  for (const HostKey key : {HostKey{kEnter}, HostKey{NamedKey::Down}, HostKey{NamedKey::Up}}) {
    Replay run;
    run.host.PressAt(start + machine::Microseconds{1000}, key);
    run.Run(miss);
    ASSERT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(run.host.melodies().size(), 2u);
    EXPECT_EQ(run.probe().attempts(), 1);
    EXPECT_EQ(run.probe().errorCount(), 0);
    EXPECT_EQ(run.probe().printY(), 48 + 24 * WrongSlot());
  }
}

TEST(Keys, AnEnterTypedDuringTheRightAnswerMelodyGoesOnAtOnce) {
  const std::vector<HostKey> right = Keys({{U'3'}, Moves(0, RightSlot()), {kEnter}});
  const auto start = Replay(right).host.melodies().at(1).start;
  Replay run;
  run.host.PressAt(start + machine::Microseconds{1000}, kEnter);
  run.Run(right);
  ASSERT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.probe().exerciseIndex(), 1);
  // Another key typed then stays until Enter's wait reads it, and is dropped.
  Replay other;
  other.host.PressAt(start + machine::Microseconds{1000}, HostKey{U'x'});
  other.Run(right);
  EXPECT_EQ(other.probe().exerciseIndex(), 0);
}

TEST(Keys, OnlyEnterGoesOnAfterAVerdict) {
  const std::vector<HostKey> others = {
      U'x',           U' ',         U'8',         NamedKey::Escape,
      NamedKey::Down, NamedKey::Up, NamedKey::F2, NamedKey::Backspace};
  const int right = RightSlot(), wrong = WrongSlot();
  for (const auto& settle :
       {Keys({Moves(0, right), {kEnter}}), Keys({Moves(0, wrong), {kEnter, kEnter}})}) {
    Replay waiting(Keys({{U'6'}, settle, others}));
    ASSERT_TRUE(waiting.result.scriptEnded);
    EXPECT_EQ(waiting.probe().exerciseIndex(), 0);
    Replay on(Keys({{U'6'}, settle, others, {kEnter}}));
    EXPECT_EQ(on.probe().exerciseIndex(), 1);
    EXPECT_EQ(on.Text(10, 11, 2), "  ");  // the next exercise's pointer at its first slot
    EXPECT_EQ(on.Text(7, 11, 2), "->");
  }
}

TEST(Frame, LongTextsOverTheFrameLeaveItWholeForTheNextExercise) {
  // The first exercise of the pass has a prompt of 183 characters and four answers of 177.
  const int first = [] {
    Replay pick;
    pick.probe().PickExercises();
    return pick.probe().exerciseOrder()[0];
  }();
  const auto file = TopicFile([&](int record, int field) {
    if (record != first || field == 0) return ShortField(record, field);
    return Letters(field == 1 ? 183 : 177);
  });
  Replay frame;
  ASSERT_EQ(machine::RunProgram(frame.m, [&] { frame.probe().ShowExerciseFrame(); }).status, 0);
  const auto drawn = Pixels(frame.m);

  Replay covered;
  covered.host.SetFile("sovant_A", file);
  covered.Run({U'1'});
  ASSERT_EQ(SlotText(covered, 3).size(), 177u);
  bool broken = false;  // the prompt's row 6 covers the outer frame's top line
  for (int x = 104; x < 584; ++x) broken |= covered.m.display().Pixel(x, 41) == 0;
  EXPECT_TRUE(broken);

  Replay next;
  next.host.SetFile("sovant_A", file);
  next.Run(Keys({{U'1'}, Answer(Outcome::Missed)}));
  ASSERT_EQ(next.probe().exerciseIndex(), 1);
  const auto now = Pixels(next.m);
  const Box answers{74, 44, 582, 140}, messages{74, 144, 582, 179};
  int wrong = 0;
  for (int y = 41; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (answers.Holds(x, y) || messages.Holds(x, y)) continue;
      const auto at = static_cast<std::size_t>(y * 640 + x);
      if (now[at] != drawn[at] && ++wrong <= 3) ADD_FAILURE() << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Pass, EachTopicCountsItsMissesAndF1StartsAfreshWithNoErrors) {
  for (char32_t topic = U'1'; topic <= U'7'; ++topic) {
    const auto pass = Keys({{HostKey{topic}},
                            Answers(Outcome::Missed, 3),
                            Answers(Outcome::RightSecond, 3),
                            Answers(Outcome::RightFirst, 4)});
    Replay run(pass);
    ASSERT_TRUE(run.result.scriptEnded);
    EXPECT_EQ(run.Text(10, 9, 23), std::string(texts::kErrorCount) + " 3 ") << char(topic);
    EXPECT_EQ(run.m.display().mode(), machine::ScreenMode::FourColour);

    Replay left(Keys({{HostKey{topic}}, Answers(Outcome::Missed, 4), {NamedKey::F1}}));
    ASSERT_TRUE(left.result.scriptEnded);
    EXPECT_EQ(left.Text(4, 10, 19), texts::kChooseTopic);
    Replay again(
        Keys({{HostKey{topic}}, Answers(Outcome::Missed, 4), {NamedKey::F1}, {HostKey{topic}}}));
    EXPECT_EQ(again.probe().exerciseIndex(), 0);
    EXPECT_EQ(again.probe().errorCount(), 0);
    EXPECT_EQ(again.Text(7, 11, 2), "->");
  }
}

TEST(Pass, AThousandF1PressesInARowLeaveTheSameState) {
  std::vector<HostKey> keys;
  for (int i = 0; i < 1000; ++i) {
    keys.insert(keys.end(), {U'1', NamedKey::Down, NamedKey::F1});
  }
  const auto presses = Repeat(NamedKey::F1, 1000);
  keys.insert(keys.end(), presses.begin(), presses.end());
  keys.push_back(U'1');
  Replay run(keys);
  ASSERT_TRUE(run.result.scriptEnded);
  EXPECT_EQ(run.probe().exerciseIndex(), 0);
  EXPECT_EQ(run.probe().printY(), 48);
  EXPECT_EQ(run.m.traps().mode(1), machine::KeyTraps::Mode::On);
}

}  // namespace
}  // namespace sovant
