#include "common/machine/music.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "common/machine/control.h"

namespace machine {
namespace {

__extension__ using Wide = __int128;

constexpr std::int64_t kWholeNoteMicrosTimesTempo = 240'000'000;  // 4 quarters x 60 s
constexpr std::int64_t kMaxLength = 64;
constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
constexpr int kMaxOctave = 6;
// No lesson plays a melody of more than a minute; one of over an hour is refused, long before its
// total could overflow.
constexpr std::int64_t kMaxMelodyMicros = std::int64_t{3600} * 1'000'000;
// A sum whose exact terms no longer fit in 64 bits is kept to this many parts of a microsecond
// instead; only a melody mixing many unusual lengths and tempos ever gets there.
constexpr std::int64_t kFallbackDenominator = std::int64_t{1} << 20;

Wide WideGcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  while (b != 0) {
    Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

bool FitsInt64(Wide value) {
  return value >= std::numeric_limits<std::int64_t>::min() &&
         value <= std::numeric_limits<std::int64_t>::max();
}

// Reduces numerator/denominator (denominator > 0) into a Microfraction, approximating only when
// the reduced fraction does not fit.
Microfraction Reduce(Wide numerator, Wide denominator) {
  Wide divisor = WideGcd(numerator, denominator);
  if (divisor > 1) {
    numerator /= divisor;
    denominator /= divisor;
  }
  if (FitsInt64(numerator) && FitsInt64(denominator)) {
    return {static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator)};
  }
  long double micros = static_cast<long double>(numerator) / static_cast<long double>(denominator);
  auto scaled = std::llround(micros * kFallbackDenominator);
  return Reduce(scaled, kFallbackDenominator);
}

// value * factorNumerator / factorDenominator, exact where it fits.
Microfraction Scale(const Microfraction& value, std::int64_t factorNumerator,
                    std::int64_t factorDenominator) {
  return Reduce(Wide{value.numerator} * factorNumerator,
                Wide{value.denominator} * factorDenominator);
}

[[noreturn]] void Illegal() {
  Fail(kIllegalFunctionCall);
}

// Reads a melody with its blanks already removed; every method throws on text outside the
// language.
class MelodyReader {
 public:
  MelodyReader(std::string_view commands, MusicSettings settings)
      : commands_(commands), settings_(settings) {}

  void ReadAll(Melody& melody) {
    while (!AtEnd()) ReadCommand(melody);
  }
  const MusicSettings& settings() const { return settings_; }

 private:
  bool AtEnd() const { return position_ >= commands_.size(); }
  char Peek() const { return AtEnd() ? '\0' : commands_[position_]; }
  char Take() { return commands_[position_++]; }

  void ReadCommand(Melody& melody) {
    char command = Take();
    switch (command) {
      case 'T':
        settings_.tempo = static_cast<int>(RequiredNumber(kMinTempo, kMaxTempo));
        return;
      case 'L':
        settings_.length = static_cast<int>(RequiredNumber(1, kMaxLength));
        return;
      case 'O':
        settings_.octave = static_cast<int>(RequiredNumber(0, kMaxOctave));
        return;
      case '<':
        if (settings_.octave > 0) --settings_.octave;
        return;
      case '>':
        if (settings_.octave < kMaxOctave) ++settings_.octave;
        return;
      case 'M':
        ReadArticulation();
        return;
      case 'P':
        AddPause(melody);
        return;
      default:
        if (command >= 'A' && command <= 'G') {
          AddNote(command, melody);
          return;
        }
        Illegal();
    }
  }

  void ReadArticulation() {
    switch (AtEnd() ? '\0' : Take()) {
      case 'S':
        settings_.soundingEighths = 6;
        return;
      case 'N':
        settings_.soundingEighths = 7;
        return;
      case 'L':
        settings_.soundingEighths = 8;
        return;
      default:
        Illegal();
    }
  }

  void AddNote(char letter, Melody& melody) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    int semitone = kSemitoneOfLetter[letter - 'A'];
    if (Peek() == '+' || Peek() == '#') {
      Take();
      ++semitone;
    } else if (Peek() == '-') {
      Take();
      --semitone;
    }
    std::int64_t length = OptionalNumber(1, kMaxLength, settings_.length);
    Microfraction slot = Slot(length);
    Note note;
    note.frequency = NoteFrequency(settings_.octave, semitone);
    note.sounding = Scale(slot, settings_.soundingEighths, 8);
    note.silent = Scale(slot, 8 - settings_.soundingEighths, 8);
    Append(note, melody);
  }

  void AddPause(Melody& melody) {
    std::int64_t length = RequiredNumber(1, kMaxLength);
    Note pause;
    pause.silent = Slot(length);
    Append(pause, melody);
  }

  static void Append(const Note& note, Melody& melody) {
    melody.duration += note.sounding;
    melody.duration += note.silent;
    if (Wide{melody.duration.numerator} > Wide{kMaxMelodyMicros} * melody.duration.denominator) {
      Illegal();
    }
    melody.notes.push_back(note);
  }

  // The whole slot of a note or pause of `length`, with the dots that follow it: each dot adds
  // half of what the previous step added.
  Microfraction Slot(std::int64_t length) {
    Microfraction slot = Reduce(kWholeNoteMicrosTimesTempo, Wide{length} * settings_.tempo);
    Microfraction addition = slot;
    while (Peek() == '.') {
      Take();
      addition = Scale(addition, 1, 2);
      slot += addition;
    }
    return slot;
  }

  bool AtDigit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }

  std::int64_t RequiredNumber(std::int64_t low, std::int64_t high) {
    if (!AtDigit()) Illegal();
    return OptionalNumber(low, high, 0);
  }

  std::int64_t OptionalNumber(std::int64_t low, std::int64_t high, std::int64_t absent) {
    if (!AtDigit()) return absent;
    std::int64_t value = 0;
    while (AtDigit()) {
      // Saturating keeps a very long digit run an out-of-range number rather than an overflow.
      if (value <= high)
        value = value * 10 + (Take() - '0');
      else
        Take();
    }
    if (value < low || value > high) Illegal();
    return value;
  }

  std::string_view commands_;
  MusicSettings settings_;
  std::size_t position_ = 0;
};

std::string CommandsOf(std::string_view text) {
  std::string commands;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    commands += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return commands;
}

}  // namespace

std::int64_t Microfraction::RoundedMicros() const {
  // Halves round up (towards +infinity).
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  if (remainder < 0) {
    remainder += denominator;
    --quotient;
  }
  return remainder >= denominator - remainder ? quotient + 1 : quotient;
}

Microfraction& Microfraction::operator+=(const Microfraction& other) {
  std::int64_t common = std::gcd(denominator, other.denominator);
  Wide sum = Wide{numerator} * (other.denominator / common) +
             Wide{other.numerator} * (denominator / common);
  *this = Reduce(sum, Wide{denominator / common} * other.denominator);
  return *this;
}

Melody ParseMelody(std::string_view text, MusicSettings& settings) {
  Melody melody;
  melody.text = std::string(text);
  std::string commands = CommandsOf(text);
  MelodyReader reader(commands, settings);
  reader.ReadAll(melody);
  settings = reader.settings();  // only once the whole text has been accepted
  return melody;
}

double NoteFrequency(int octave, int semitoneFromC) {
  constexpr int kSemitoneOfA = 9;
  constexpr int kOctaveOfA440 = 3;
  int semitonesFromA440 = (octave - kOctaveOfA440) * 12 + (semitoneFromC - kSemitoneOfA);
  return 440.0 * std::exp2(semitonesFromA440 / 12.0);
}

}  // namespace machine
