// Keys as the programs see them, the type-ahead buffer and the function-key traps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace machine {

namespace scan {
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
                              kEnd = 79, kDown = 80, kPageDown = 81, kIns = 82, kDel = 83,
                              kCtrlLeft = 115, kCtrlRight = 116;
// F1-F10 are 59-68.
constexpr std::uint8_t F(int n) {
  return static_cast<std::uint8_t>(58 + n);
}
}  // namespace scan

inline constexpr std::uint8_t kEnterChar = 13, kBackspaceChar = 8, kEscChar = 27;

// What PollKey gives: nothing, one character of the program's code page, or an extended key
// (a zero character followed by its scan code).
struct Key {
  enum class Kind : std::uint8_t { None, Char, Extended };
  Kind kind = Kind::None;
  std::uint8_t code = 0;

  static Key Char(std::uint8_t c) { return {Kind::Char, c}; }
  static Key Extended(std::uint8_t scanCode) { return {Kind::Extended, scanCode}; }

  bool empty() const { return kind == Kind::None; }
  bool IsChar(std::uint8_t c) const { return kind == Kind::Char && code == c; }
  bool IsExtended(std::uint8_t scanCode) const {
    return kind == Kind::Extended && code == scanCode;
  }
  // The key as text: "", one byte, or a zero byte and the scan code.
  std::string Text() const;
  friend bool operator==(const Key&, const Key&) = default;
};

// Keys typed ahead, first in first out; a key typed when it is full is lost.
class TypeAheadBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  bool Push(Key key);
  Key Pop();  // an empty Key when there is none
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  std::array<Key, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

using TrapHandler = std::function<void()>;

// The ten function-key traps. A press of an armed key is swallowed and remembered; Dispatch, at a
// step boundary, runs its handler like a subroutine while the trap is held. A handler's return
// re-arms a held trap, and a press made meanwhile then runs it again. A handler that leaves by an
// exception (a jump) leaves its trap held until it is next enabled or disabled. While a handler
// runs, its own trap is not dispatched again even if it re-enabled itself.
class KeyTraps {
 public:
  enum class Mode : std::uint8_t { Off, On, Held };

  void SetHandler(int n, TrapHandler handler);
  void Enable(int n);
  void Disable(int n);
  void Reset();

  // A press of F<n>: true when a trap takes it, false when the key goes to the program.
  bool Press(int n);

  // Runs every handler that is due, in the order of the presses. `aroundHandler` wraps each
  // call (the machine saves and restores the text cursor there).
  void Dispatch(const std::function<void(const TrapHandler&)>& aroundHandler);

  Mode mode(int n) const { return traps_.at(Index(n)).mode; }
  bool pending(int n) const { return traps_.at(Index(n)).pending; }
  bool running(int n) const { return traps_.at(Index(n)).active; }

 private:
  struct Trap {
    TrapHandler handler;
    Mode mode = Mode::Off;
    bool pending = false;
    bool active = false;
    std::uint64_t pressOrder = 0;
  };
  static std::size_t Index(int n);

  std::array<Trap, 10> traps_{};
  std::uint64_t presses_ = 0;
};

}  // namespace machine
