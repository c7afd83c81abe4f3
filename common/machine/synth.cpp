#include "common/machine/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace machine {
namespace {

__extension__ using Wide = __int128;

constexpr double kAmplitude = 0.3 * 32767;  // loud enough to hear, soft enough for a square wave
constexpr double kRampSeconds = 0.0025;     // fade in and out so a tone starts and stops cleanly
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// The sample at which `time` falls, rounded half up; exact, so that consecutive notes neither
// drift nor overlap.
std::int64_t SampleAt(const Microfraction& time, int sampleRate) {
  Wide scaled = Wide{time.numerator} * sampleRate;
  Wide denominator = Wide{time.denominator} * kMicrosPerSecond;
  return static_cast<std::int64_t>((2 * scaled + denominator) / (2 * denominator));
}

// Smooths the naive square's step at phase 0 (and, mirrored, at 0.5) over one sample each side,
// which removes most of the aliasing a bare square wave would fold back.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double SquareSample(double phase, double step) {
  double naive = phase < 0.5 ? 1.0 : -1.0;
  double halfway = phase + 0.5;
  if (halfway >= 1) halfway -= 1;
  return naive + PolyBlep(phase, step) - PolyBlep(halfway, step);
}

// Writes a tone into samples [first, end), ramped at both ends.
void RenderTone(double frequency, std::int64_t first, std::int64_t end, int sampleRate,
                std::vector<std::int16_t>& samples) {
  std::int64_t count = end - first;
  double step = frequency / sampleRate;
  if (count <= 0 || step <= 0 || step >= 0.5) return;  // nothing to hear at or above Nyquist
  auto fullRamp = static_cast<std::int64_t>(std::lround(kRampSeconds * sampleRate));
  double ramp = static_cast<double>(std::max<std::int64_t>(1, std::min(fullRamp, count / 2)));
  double phase = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
    double gain = std::min(1.0, fromEdge / ramp);
    double value = std::round(kAmplitude * gain * SquareSample(phase, step));
    samples[static_cast<std::size_t>(first + i)] = static_cast<std::int16_t>(value);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

}  // namespace

std::vector<std::int16_t> RenderMelody(const Melody& melody, int sampleRate) {
  std::int64_t total = SampleAt(melody.duration, sampleRate);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<std::int64_t>(0, total)), 0);
  Microfraction start;
  for (const Note& note : melody.notes) {
    Microfraction toneEnd = start + note.sounding;
    if (note.frequency > 0) {
      std::int64_t last = std::min(SampleAt(toneEnd, sampleRate), total);
      RenderTone(note.frequency, SampleAt(start, sampleRate), last, sampleRate, samples);
    }
    start = toneEnd + note.silent;
  }
  return samples;
}

}  // namespace machine
