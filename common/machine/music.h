// The speaker's music-macro language: parsing melodies into timed notes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// A duration in microseconds kept as an exact fraction, so that a melody's total is exact before
// it is rounded once.
struct Microfraction {
  std::int64_t numerator = 0;    // microseconds times denominator
  std::int64_t denominator = 1;  // always positive, reduced

  double micros() const { return static_cast<double>(numerator) / denominator; }
  // Rounded to the nearest microsecond.
  std::int64_t RoundedMicros() const;
  Microfraction& operator+=(const Microfraction& other);
  friend Microfraction operator+(Microfraction a, const Microfraction& b) { return a += b; }
  friend bool operator==(const Microfraction&, const Microfraction&) = default;
};

// One slot of a melody: a tone (or silence, frequency 0) that sounds for `sounding` and is
// followed by `silent` of silence.
struct Note {
  double frequency = 0;  // Hz; 0 for a pause
  Microfraction sounding;
  Microfraction silent;
};

// Settings that carry over from one melody to the next.
struct MusicSettings {
  int tempo = 120;          // quarter notes a minute
  int length = 4;           // default note length
  int octave = 4;           // 0-6
  int soundingEighths = 7;  // MN 7/8, MS 6/8, ML 8/8
  friend bool operator==(const MusicSettings&, const MusicSettings&) = default;
};

struct Melody {
  std::string text;  // the melody string it was parsed from
  std::vector<Note> notes;
  Microfraction duration;  // sum of every slot
};

// Parses `text` starting from `settings`, which it leaves as the melody ends. Throws
// FatalError("Illegal function call") for a text outside the language or a melody longer than
// an hour.
Melody ParseMelody(std::string_view text, MusicSettings& settings);

// Equal temperament, A of octave 3 at 440 Hz; octave n runs from C to B (octave 3 starts at
// middle C).
double NoteFrequency(int octave, int semitoneFromC);

}  // namespace machine
