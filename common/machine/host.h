// What the machine needs of the outside world. The window host and the scripted host implement
// it; nothing else in the machine reaches outside.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/machine/display.h"
#include "common/machine/music.h"

namespace machine {

// Keys that are not characters.
enum class NamedKey {
  Enter,
  Backspace,
  Escape,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  CtrlLeft,
  CtrlRight,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

// A key as the user's layout produced it: a Unicode character or a named key.
using HostKey = std::variant<char32_t, NamedKey>;

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0;
};

using Microseconds = std::chrono::microseconds;

// Where the host hands over what the user did.
class InputSink {
 public:
  virtual void KeyPressed(const HostKey& key) = 0;
  // The user closed the window: the program ends.
  virtual void CloseRequested() = 0;

 protected:
  ~InputSink() = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // The program polled the keyboard. `waiting`: nothing is typed ahead, so the program is
  // waiting for a key. The host presents the screen if it changed, hands over any input, and
  // while the program waits it may block a little so that an idle program costs no CPU.
  virtual void Poll(const Display& display, InputSink& input, bool waiting) = 0;

  // Lets time pass until `deadline` (on the Now() clock), handing over input meanwhile. May
  // return earlier, after input arrived; the machine calls again.
  virtual void WaitUntil(const Display& display, InputSink& input, Microseconds deadline) = 0;

  // Sounds the melody and returns when it has sounded; keys pressed meanwhile are handed over.
  virtual void Play(const Display& display, InputSink& input, const Melody& melody) = 0;

  // A monotonic clock for pauses.
  virtual Microseconds Now() = 0;
  // The time of day.
  virtual TimeOfDay Clock() = 0;

  // The bytes of the data file of that exact name, or nothing when there is none. Reads at most
  // `limit` + 1 bytes: a caller sees that a file is longer than `limit` without holding it all.
  virtual std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& name,
                                                                std::size_t limit) = 0;

  // A fatal error's message for the person or log behind the host.
  virtual void ReportError(std::string_view message) = 0;
};

}  // namespace machine
