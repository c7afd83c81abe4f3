// HELMIK's judging: the answer's key against the accepted keys, the praises, the retry, the list
// of accepted questions after a second failure, and the score chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helmik/helmik.h"
#include "helmik/tests/replay.h"
#include "helmik/texts.h"

namespace helmik {
namespace {

TEST(Judging, AnAnswerIsRightWhenItBeginsWithAnAcceptedQuestion) {
  const struct {
    int group, variant;
    const char* answer;
    bool right;
  } cases[] = {
      {1, 1, "Who is working in the lab?", true},
      {1, 1, "who is working", true},
      {1, 1, "WHOISWORKING", true},
      {1, 1, " Who, is-working ? ", true},
      {1, 1, "Who's working in the lab?", false},
      {1, 1, "Tell me who is working", false},
      {1, 1, "Who is work", false},
      {1, 1, "", false},
      {1, 1, "Who is w0rking", false},
      // Every slot counts, the fifth too.
      {2, 4, "Who does my friend's mother help to read?", true},
      {2, 4, "Whom does my friend's mother help to read?", true},
      {2, 4, "Whom does she help to read?", true},
      {2, 4, "Who does your friend's mother help to read?", true},
      {2, 4, "Who does she help to read?", true},
      {2, 4, "Who does my friends mother help to read?", false},
      {2, 4, "Who does my FRIEND'S mother help to read?", true},
      {0, 9, "By what time will he have finished his work?", true},
      {0, 9, "When will he have finished his work?", true},
      {0, 9, "What will he have finished?", false},
      {7, 8, "What right are all citizens of our country guaranteed?", true},
      {7, 8, "What right are they guaranteed?", true},
  };
  Replay run;
  for (const auto& c : cases) {
    run.probe().SetUpItem(c.group, c.variant);
    EXPECT_EQ(run.probe().Judge(c.answer), c.right)
        << c.group << "," << c.variant << " " << c.answer;
  }
}

TEST(Judging, TheTwoSidesLoseDifferentCharacters) {
  Replay run;
  run.probe().SetUpItem(2, 4);
  run.probe().Judge("who, does-my friend's? 2");
  EXPECT_EQ(run.probe().answerKey(), "WHODOESMYFRIEND'S2");
  const auto& keys = run.probe().acceptedKeys();
  EXPECT_EQ(keys[0], "WHODOESMYFRIEND'SMOTHERHELPTOREAD");
  EXPECT_EQ(keys[4], "WHODOESSHEHELPTOREAD");
  run.probe().SetUpItem(1, 1);
  run.probe().Judge("x");
  EXPECT_EQ(run.probe().acceptedKeys()[1], "*");  // an empty slot, which never matches
}

TEST(Judging, RightAtTheFirstAttempt) {
  const std::string question = FirstQuestions()[0];
  Replay run(RightAnswers(1, false));
  EXPECT_EQ(run.Text(21, 10, 13), texts::kPraiseFirst);
  EXPECT_EQ(run.Text(23, 8, 17), texts::kPressSpace);
  EXPECT_EQ(run.Text(3, 27, 6), " 1 0 1");
  EXPECT_EQ(run.probe().attemptNumber(), 1);
  ASSERT_EQ(run.host.melodies().size(), 2u);
  EXPECT_EQ(run.host.melodies()[1].melody.text, texts::kRightAnswerMelody);
  // One block in the right-first column and one in the presented column.
  EXPECT_EQ(run.Pixel(217, 77), 2);
  EXPECT_EQ(run.Pixel(251, 77), 2);
  EXPECT_EQ(run.Pixel(234, 77), 0);
}

TEST(Judging, WrongThenRight) {
  const std::string question = FirstQuestions()[0];
  std::vector<HostKey> keys = Typed("zz");
  keys.insert(keys.end(), {NamedKey::Enter, NamedKey::Home, NamedKey::Delete, NamedKey::Delete});
  for (const HostKey& key : Typed(question)) keys.push_back(key);
  keys.push_back(NamedKey::Enter);
  Replay run(keys);
  // The retry message gave way to the second praise.
  EXPECT_EQ(run.Text(21, 2, 31),
            std::string(11, ' ') + std::string(texts::kPraiseSecond) + std::string(13, ' '));
  EXPECT_EQ(run.Text(3, 27, 6), " 0 1 1");
  EXPECT_EQ(run.probe().attemptNumber(), 1);
  ASSERT_EQ(run.host.melodies().size(), 3u);
  EXPECT_EQ(run.host.melodies()[1].melody.text, texts::kWrongAnswerMelody);
  EXPECT_EQ(run.host.melodies()[2].melody.text, texts::kRightAnswerMelody);
  EXPECT_EQ(run.Pixel(217, 77), 0);
  EXPECT_EQ(run.Pixel(234, 77), 2);
  EXPECT_EQ(run.Pixel(251, 77), 2);
}

TEST(Judging, TwoWrongAnswersShowTheAcceptedQuestions) {
  Replay run({NamedKey::Enter, NamedKey::Enter});
  EXPECT_EQ(run.Text(21, 2, 29), texts::kFailedLine1);
  EXPECT_EQ(run.Text(22, 2, 29), texts::kFailedLine2);
  EXPECT_EQ(run.Text(23, 8, 17), texts::kPressSpace);
  EXPECT_EQ(run.Text(3, 27, 6), " 0 0 1");
  EXPECT_EQ(run.probe().attemptNumber(), 1);
  ASSERT_EQ(run.host.melodies().size(), 3u);
  EXPECT_EQ(run.host.melodies()[2].melody.text, texts::kWrongAnswerMelody);
  std::string firstRow = (" " + run.probe().acceptedQuestions()[0] + "...").substr(0, 31);
  firstRow.resize(31, ' ');
  EXPECT_EQ(run.Text(12, 1, 31), firstRow);
  EXPECT_EQ(run.Pixel(217, 77), 0);
  EXPECT_EQ(run.Pixel(234, 77), 0);
  EXPECT_EQ(run.Pixel(251, 77), 2);
}

TEST(Judging, TheListInRowsOf31) {
  const struct {
    int group, variant;
    std::vector<const char*> rows;  // from row 12
  } cases[] = {
      {2,
       4,
       {" WHO DOES MY FRIEND'S  MOTHER  ", " HELP TO READ...", " WHOM DOES MY FRIEND'S  MOTHER ",
        " HELP TO READ...", " WHOM DOES SHE HELP TO READ...", " WHO DOES YOUR FRIEND'S  MOTHER",
        " HELP TO READ...", " WHO DOES SHE HELP TO READ..."}},
      // A question of 30 characters leaves its dots alone on a second row.
      {7,
       8,
       {" WHAT RIGHT ARE ALL CITIZENS OF", " OUR COUNTRY GUARANTEED...",
        " WHAT RIGHT ARE THEY GUARANTEED", " ...", " WHAT RIGHT ARE ALL CITIZENS   ",
        " GUARANTEED..."}},
      {1, 1, {" WHO IS WORKING..."}},
  };
  for (const auto& c : cases) {
    Replay run;
    run.probe().SetUpItem(c.group, c.variant);
    run.probe().ListAcceptedQuestions();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string row = c.rows[i];
      row += std::string(40 - row.size(), ' ');
      EXPECT_EQ(run.Text(12 + static_cast<int>(i), 1, 40), row) << c.group << "," << c.variant;
    }
    // Nothing below the list, and the MessagePane's edge untouched.
    const int below = 12 + static_cast<int>(c.rows.size());
    if (below < 20) {
      EXPECT_EQ(run.Text(below, 1, 32), std::string(32, ' '));
    }
    EXPECT_EQ(run.Pixel(100, 153), 2);
  }
}

TEST(Judging, TenRightFirstAnswersFillTheChart) {
  Replay run(RightAnswers(10, false));
  EXPECT_EQ(run.probe().taskIndex(), 9);
  EXPECT_EQ(run.Text(3, 27, 6), "10 010");
  // Block n spans y 79 - 4n to 83 - 4n: outline colour 3 over a filled box of colour 2, the
  // neighbours sharing a row.
  for (const int x : {212, 246}) {
    for (int n = 1; n <= 10; ++n) {
      const int top = 79 - 4 * n;
      EXPECT_EQ(run.Pixel(x, top), 3) << x << " block " << n;
      EXPECT_EQ(run.Pixel(x + 10, top + 4), 3) << x << " block " << n;
      for (int y = top + 1; y < top + 4; ++y) EXPECT_EQ(run.Pixel(x + 5, y), 2) << x << "," << y;
      EXPECT_EQ(run.Pixel(x + 5, top), 3) << x << " block " << n;
    }
    EXPECT_EQ(run.Pixel(x + 5, 38), 0);  // nothing above block 10
    EXPECT_EQ(run.Pixel(x + 11, 60), 0);
  }
  for (int y = 38; y <= 80; ++y) EXPECT_EQ(run.Pixel(234, y), 0) << y;
  // The frame of the ChartPane stays.
  EXPECT_EQ(run.Pixel(206, 40), 2);
  EXPECT_EQ(run.Pixel(261, 40), 2);
  // The results follow the tenth prompt.
  Replay done(RightAnswers(10));
  EXPECT_EQ(done.Text(2, 13, 14), texts::kResultsHeading);
  EXPECT_EQ(done.Text(3, 31, 3), " 10");
  EXPECT_EQ(done.Text(5, 31, 3), " 10");
  EXPECT_EQ(done.Text(7, 31, 3), " 0 ");
}

TEST(Judging, TheMelodiesPlayToTheirEnds) {
  const struct {
    std::vector<HostKey> keys;
    std::string_view melody;
    std::size_t notes;
    std::int64_t micros;  // a sixty-fourth at tempo 100 lasts 37.5 ms
  } cases[] = {
      {RightAnswers(1, false), texts::kRightAnswerMelody, 24, 900000},
      {{NamedKey::Enter}, texts::kWrongAnswerMelody, 16, 600000},
  };
  for (const auto& c : cases) {
    Replay run(c.keys);
    const auto& played = run.host.melodies().back();
    EXPECT_EQ(played.melody.text, c.melody);
    EXPECT_EQ(played.melody.notes.size(), c.notes);
    EXPECT_EQ(played.melody.duration.RoundedMicros(), c.micros);
  }
  // Staccato and legato.
  EXPECT_EQ(texts::kRightAnswerMelody.substr(0, 2), "ms");
  EXPECT_EQ(texts::kWrongAnswerMelody.substr(0, 2), "ml");
}

TEST(Judging, F5DuringThePraiseFindsTheTaskCounted) {
  // F5 is taken at the wait after the praise, when all three counts are settled.
  const Replay::Microseconds praise = DuringLastMelody(RightAnswers(1, false));
  // The key after it answers the closing question (a script that had run out would stop the run
  // before the wait could take F5).
  Replay run(Replay::With(RightAnswers(1, false), {U'x'}),
             [&](host::ScriptedHost& h) { h.PressAt(praise, NamedKey::F5); });
  EXPECT_EQ(run.result.status, 0);
  EXPECT_FALSE(run.result.scriptEnded);
  EXPECT_EQ(run.Text(2, 13, 14), texts::kResultsHeading);
  EXPECT_EQ(run.Text(3, 31, 3), " 1 ");
  EXPECT_EQ(run.Text(5, 31, 3), " 1 ");
  EXPECT_EQ(run.Text(7, 31, 3), " 0 ");
}

}  // namespace
}  // namespace helmik
