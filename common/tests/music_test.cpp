#include "common/machine/music.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine/control.h"

namespace machine {
namespace {

// The melodies the lessons play, exactly as they appear in the programs.
constexpr std::string_view kShortWrongAnswer = "T190 O4 D8 G8";
constexpr std::string_view kLegatoWrongAnswer = "mlt100l64o2A>CEC<A>CEC<A>CEC<A>CEC";
constexpr std::string_view kQuickRightAnswer = "mst100l64o3g>CGC<a>CAC<g>CGC<f>CFC<e>CEC<g>cgc";
constexpr std::string_view kTitleAt150 = "mst150l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2";
constexpr std::string_view kTitleAt155 = "mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2";
constexpr std::string_view kSlowRightAnswer = "mst95l64o3g>CGC<a>CAC<g>CGC<f>CFC<e>CEC<g>cgc";
constexpr std::string_view kWrongPiece = "o3abcd";
constexpr std::string_view kRightPiece = "o5c10e12f13";
constexpr std::string_view kClosing =
    "t150 o4g8.p64g32.p64 g4 d4 b8.p64 b32.p64 b4g4p64g8.b16 o5 d4.p64 d8 c8.o4 b16 a2p64";

constexpr int kStaccato = 6;
constexpr int kLegato = 8;

struct Step {
  std::string_view text;
  std::size_t slots;  // notes and pauses
  std::size_t pauses;
  Microfraction duration;
  std::int64_t roundedMicros;
  MusicSettings settingsAfter;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// Each program plays its title melody first; the melodies after it rely on what it leaves set.
const std::vector<Sequence> kSequences = {
    {"title at 155, wrong piece",
     {{kTitleAt155, 15, 1, {204000000, 31}, 6580645, {155, 4, 3, kStaccato}},
      {kWrongPiece, 4, 0, {48000000, 31}, 1548387, {155, 4, 3, kStaccato}}}},
    {"title at 155, right piece",
     {{kTitleAt155, 15, 1, {204000000, 31}, 6580645, {155, 4, 3, kStaccato}},
      {kRightPiece, 3, 0, {162400000, 403}, 402978, {155, 4, 5, kStaccato}}}},
    {"title at 150, quick right answer",
     {{kTitleAt150, 15, 1, {6800000, 1}, 6800000, {150, 4, 3, kStaccato}},
      {kQuickRightAnswer, 24, 0, {900000, 1}, 900000, {100, 64, 4, kStaccato}}}},
    {"title at 150, legato wrong answer",
     {{kTitleAt150, 15, 1, {6800000, 1}, 6800000, {150, 4, 3, kStaccato}},
      {kLegatoWrongAnswer, 16, 0, {600000, 1}, 600000, {100, 64, 3, kLegato}}}},
    {"title at 150, closing",
     {{kTitleAt150, 15, 1, {6800000, 1}, 6800000, {150, 4, 3, kStaccato}},
      {kClosing, 22, 7, {4925000, 1}, 4925000, {150, 4, 4, kStaccato}}}},
    {"title at 155, slow right answer, short wrong answer",
     {{kTitleAt155, 15, 1, {204000000, 31}, 6580645, {155, 4, 3, kStaccato}},
      {kSlowRightAnswer, 24, 0, {18000000, 19}, 947368, {95, 64, 4, kStaccato}},
      {kShortWrongAnswer, 2, 0, {6000000, 19}, 315789, {190, 64, 4, kStaccato}}}},
    {"title at 155, short wrong answer",
     {{kTitleAt155, 15, 1, {204000000, 31}, 6580645, {155, 4, 3, kStaccato}},
      {kShortWrongAnswer, 2, 0, {6000000, 19}, 315789, {190, 4, 4, kStaccato}}}},
};

TEST(ParseMelody, LessonMelodiesInTheOrderTheyArePlayed) {
  for (const Sequence& sequence : kSequences) {
    SCOPED_TRACE(sequence.name);
    MusicSettings settings;
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(std::string(step.text));
      Melody melody = ParseMelody(step.text, settings);
      EXPECT_EQ(melody.text, step.text);
      ASSERT_EQ(melody.notes.size(), step.slots);
      std::size_t pauses = 0;
      Microfraction sum;
      for (const Note& note : melody.notes) {
        if (note.frequency == 0) ++pauses;
        sum += note.sounding + note.silent;
      }
      EXPECT_EQ(pauses, step.pauses);
      EXPECT_EQ(sum, melody.duration);
      EXPECT_EQ(melody.duration, step.duration);
      EXPECT_EQ(melody.duration.RoundedMicros(), step.roundedMicros);
      EXPECT_EQ(settings, step.settingsAfter);
    }
  }
}

TEST(ParseMelody, SplitsEachSlotBySoundingFraction) {
  struct Case {
    std::string_view text;  // one note or pause, from the start settings (T120 L4, 7/8)
    Microfraction sounding;
    Microfraction silent;
  };
  const Case kCases[] = {
      {"c", {437500, 1}, {62500, 1}}, {"msc", {375000, 1}, {125000, 1}},
      {"mlc", {500000, 1}, {0, 1}},   {"mnc", {437500, 1}, {62500, 1}},
      {"p4", {0, 1}, {500000, 1}},    {"mlp4", {0, 1}, {500000, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    MusicSettings settings;
    Melody melody = ParseMelody(c.text, settings);
    ASSERT_EQ(melody.notes.size(), 1u);
    EXPECT_EQ(melody.notes[0].sounding, c.sounding);
    EXPECT_EQ(melody.notes[0].silent, c.silent);
  }

  MusicSettings settings;
  Melody title = ParseMelody(kTitleAt155, settings);
  const Note& first = title.notes[0];  // f4, staccato
  EXPECT_NEAR(first.frequency, 349.228, 0.01);
  EXPECT_EQ(first.sounding, (Microfraction{9000000, 31}));
  EXPECT_EQ(first.silent, (Microfraction{3000000, 31}));
  const Note& pause = title.notes[7];  // p4
  EXPECT_EQ(pause.frequency, 0);
  EXPECT_EQ(pause.sounding, (Microfraction{0, 1}));
  EXPECT_EQ(pause.silent, (Microfraction{12000000, 31}));
}

TEST(ParseMelody, LengthsAndDots) {
  struct Case {
    std::string_view text;  // from the start settings: a quarter lasts 500 ms
    Microfraction duration;
  };
  const Case kCases[] = {
      {"c4", {500000, 1}},    {"c4.", {750000, 1}},    {"c4..", {875000, 1}},
      {"c.", {750000, 1}},    {"l8c.", {375000, 1}},   {"p4.", {750000, 1}},
      {"p4..", {875000, 1}},  {"c1", {2000000, 1}},    {"c64", {31250, 1}},
      {"c13", {2000000, 13}}, {"t32c64", {234375, 2}}, {"t255l1c", {16000000, 17}},
      {"c+8.", {375000, 1}},  {"l64c2", {1000000, 1}}, {"c 4 .", {750000, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    MusicSettings settings;
    EXPECT_EQ(ParseMelody(c.text, settings).duration, c.duration);
  }
}

TEST(ParseMelody, PitchAndOctaveSteps) {
  struct Case {
    std::string_view text;
    double lastFrequency;
    int octaveAfter;
  };
  const Case kCases[] = {
      {"o3a", 440.0, 3},     {"O3A", 440.0, 3},     {"o3 a", 440.0, 3},    {"o4a", 880.0, 4},
      {"o3c", 261.6256, 3},  {"o2a>a", 440.0, 3},   {"o4a<", 880.0, 3},    {"o0<c", 32.7032, 0},
      {"o6>b", 3951.066, 6}, {"o3a+", 466.1638, 3}, {"o3a#", 466.1638, 3}, {"o3b-", 466.1638, 3},
      {"o3c-", 246.9417, 3}, {"o3b+", 523.2511, 3}, {"o5<<<a", 220.0, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    MusicSettings settings;
    Melody melody = ParseMelody(c.text, settings);
    ASSERT_FALSE(melody.notes.empty());
    EXPECT_NEAR(melody.notes.back().frequency, c.lastFrequency, c.lastFrequency * 1e-5);
    EXPECT_EQ(settings.octave, c.octaveAfter);
  }
}

TEST(ParseMelody, SettingsCommandsAtTheirLimits) {
  struct Case {
    std::string_view text;
    MusicSettings after;
  };
  const Case kCases[] = {
      {"t32", {32, 4, 4, 7}},   {"t255", {255, 4, 4, 7}}, {"l1", {120, 1, 4, 7}},
      {"l64", {120, 64, 4, 7}}, {"o0", {120, 4, 0, 7}},   {"o6", {120, 4, 6, 7}},
      {"ms", {120, 4, 4, 6}},   {"msmn", {120, 4, 4, 7}}, {"T200 L8 O2 ML", {200, 8, 2, 8}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    MusicSettings settings;
    Melody melody = ParseMelody(c.text, settings);
    EXPECT_TRUE(melody.notes.empty());
    EXPECT_EQ(settings, c.after);
  }
}

std::string Repeated(std::string_view start, std::string_view part, int times) {
  std::string text(start);
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// An hour of pauses at the slowest tempo is the longest melody; one more slot is too long, and
// so is one long enough to overflow its total.
const std::string kAnHour = Repeated("t32", "p1", 480);
const std::string kOverAnHour = kAnHour + "p64";
const std::string kOverflowing = Repeated("t32", "p1.", 1 << 20);

TEST(ParseMelody, AnHourIsTheLongestMelody) {
  MusicSettings settings;
  EXPECT_EQ(ParseMelody(kAnHour, settings).duration.RoundedMicros(), std::int64_t{3600'000'000});
}

TEST(ParseMelody, TextOutsideTheLanguageIsFatalAndChangesNothing) {
  const std::string_view kBad[] = {
      "x",         "n10",        "t",   "t31",  "t256", "t99999999999999999999",
      "l",         "l0",         "l65", "o",    "o7",   "c0",
      "c65",       "p",          "p0",  "p65",  "m",    "mb",
      "mf",        "mx",         "c+-", "c4.5", "o3h",  "t200o5l8mlc4x",
      kOverAnHour, kOverflowing,
  };
  for (std::string_view text : kBad) {
    SCOPED_TRACE(std::string(text.substr(0, 40)));
    MusicSettings settings;
    ParseMelody(kTitleAt155, settings);
    const MusicSettings before = settings;
    try {
      ParseMelody(text, settings);
      ADD_FAILURE() << "accepted";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, kIllegalFunctionCall);
    }
    EXPECT_EQ(settings, before);
  }
}

TEST(Microfraction, RoundsHalfUpAndAddsExactly) {
  struct Case {
    Microfraction value;
    std::int64_t rounded;
  };
  const Case kCases[] = {
      {{0, 1}, 0},
      {{1, 3}, 0},
      {{1, 2}, 1},
      {{3, 2}, 2},
      {{5, 4}, 1},
      {{7, 4}, 2},
      {{2000000, 13}, 153846},
      {{204000000, 31}, 6580645},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.value.RoundedMicros(), c.rounded)
        << c.value.numerator << "/" << c.value.denominator;
  }
  EXPECT_EQ((Microfraction{1, 6} + Microfraction{1, 3}), (Microfraction{1, 2}));
  EXPECT_EQ((Microfraction{48000000, 31} + Microfraction{162400000, 403}),
            (Microfraction{786400000, 403}));
}

// Every length at a different tempo makes a sum whose exact denominator outgrows 64 bits; the
// total must still come out right to well under a microsecond.
TEST(Microfraction, SumOfManyUnrelatedLengthsStaysAccurate) {
  std::string text;
  double expectedMicros = 0;
  for (int length = 1; length <= 64; ++length) {
    int tempo = 32 + 3 * length;
    text += "t" + std::to_string(tempo) + "c" + std::to_string(length);
    expectedMicros += 240e6 / (static_cast<double>(length) * tempo);
  }
  MusicSettings settings;
  Melody melody = ParseMelody(text, settings);
  EXPECT_GT(melody.duration.denominator, 0);
  EXPECT_NEAR(melody.duration.micros(), expectedMicros, 0.01);
}

TEST(NoteFrequency, EqualTemperamentFromA440InOctaveThree) {
  EXPECT_DOUBLE_EQ(NoteFrequency(3, 9), 440.0);
  EXPECT_DOUBLE_EQ(NoteFrequency(4, 9), 880.0);
  EXPECT_DOUBLE_EQ(NoteFrequency(0, 9), 55.0);
  EXPECT_NEAR(NoteFrequency(3, 0), 261.6256, 1e-3);  // middle C
  EXPECT_NEAR(NoteFrequency(3, 12), NoteFrequency(4, 0), 1e-9);
  EXPECT_NEAR(NoteFrequency(6, 11), 3951.066, 1e-2);
}

}  // namespace
}  // namespace machine
