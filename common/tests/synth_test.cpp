#include "common/machine/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine/music.h"

namespace machine {
namespace {

constexpr int kRate = 44100;
constexpr int kAmplitudeLimit = 9831;  // 30% of full scale, rounded up

std::vector<std::int16_t> Render(std::string_view text, int rate = kRate) {
  MusicSettings settings;
  return RenderMelody(ParseMelody(text, settings), rate);
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

// Index of the first sample of each tone that follows silence; its ramp starts at zero, so the
// tone begins one sample before its first non-zero one.
std::vector<std::size_t> Onsets(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t kGap = 16;  // longer than any zero a tone itself passes through
  std::vector<std::size_t> onsets;
  std::size_t zeros = kGap;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) {
      ++zeros;
      continue;
    }
    if (zeros >= kGap) onsets.push_back(i - 1);
    zeros = 0;
  }
  return onsets;
}

TEST(RenderMelody, SustainedNoteHasItsPitchAmplitudeAndRamps) {
  std::vector<std::int16_t> samples = Render("mlt120l1o3a");  // 440 Hz for 2 s
  ASSERT_EQ(samples.size(), 88200u);

  // Rising zero crossings over the steady middle second.
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 22050; i < 66150; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  ASSERT_GT(crossings, 1);
  double frequency = (crossings - 1) * static_cast<double>(kRate) / (last - first);
  EXPECT_NEAR(frequency, 440.0, 4.4);

  int peak = Peak(samples, 0, samples.size());
  EXPECT_LE(peak, kAmplitudeLimit);
  EXPECT_GE(peak, kAmplitudeLimit * 9 / 10);
  EXPECT_EQ(samples.front(), 0);
  EXPECT_EQ(samples.back(), 0);
  // The ramps take a couple of milliseconds, not the whole note.
  EXPECT_LT(Peak(samples, 0, 20), peak / 4);
  EXPECT_LT(Peak(samples, samples.size() - 20, samples.size()), peak / 4);
  EXPECT_GE(Peak(samples, 200, 400), peak * 9 / 10);
}

TEST(RenderMelody, SampleCountFollowsTheExactDuration) {
  struct Case {
    std::string_view text;
    int rate;
    std::size_t samples;
  };
  const Case kCases[] = {
      {"mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2", 44100, 290206},
      {"mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2", 48000, 315871},
      {"mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2", 8000, 52645},
      {"p4", 44100, 22050},
      {"", 44100, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.rate));
    EXPECT_EQ(Render(c.text, c.rate).size(), c.samples);
  }
}

TEST(RenderMelody, PausesAndTheUnsoundedPartOfANoteAreSilent) {
  std::vector<std::int16_t> pause = Render("p4");
  EXPECT_EQ(Peak(pause, 0, pause.size()), 0);

  std::vector<std::int16_t> staccato = Render("mso3a4");  // sounds 375 ms of 500 ms
  ASSERT_EQ(staccato.size(), 22050u);
  EXPECT_GT(Peak(staccato, 0, 16538), 0);
  EXPECT_EQ(Peak(staccato, 16538, staccato.size()), 0);
}

// A slot of 648.53 samples: rounding each slot on its own would push the last notes 15 samples
// late; placing them from the exact running time keeps every onset within one sample.
TEST(RenderMelody, NotesStartAtTheirExactTimeWithoutDrift) {
  std::string text = "mst255l64o4";
  for (int i = 0; i < 32; ++i) text += "c";
  std::vector<std::int16_t> samples = Render(text);
  EXPECT_EQ(samples.size(), 20753u);
  std::vector<std::size_t> onsets = Onsets(samples);
  ASSERT_EQ(onsets.size(), 32u);
  EXPECT_EQ(onsets.front(), 0u);
  EXPECT_EQ(onsets.back(), 20104u);
  EXPECT_EQ(Peak(samples, 20591, samples.size()), 0);
}

}  // namespace
}  // namespace machine
