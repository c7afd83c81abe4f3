#include "common/machine/keyboard.h"

#include <stdexcept>
#include <utility>

namespace machine {

std::string Key::Text() const {
  switch (kind) {
    case Kind::None:
      return {};
    case Kind::Char:
      return std::string(1, static_cast<char>(code));
    case Kind::Extended:
      return std::string{'\0', static_cast<char>(code)};
  }
  return {};
}

bool TypeAheadBuffer::Push(Key key) {
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

Key TypeAheadBuffer::Pop() {
  if (count_ == 0) return {};
  const Key key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

std::size_t KeyTraps::Index(int n) {
  if (n < 1 || n > 10) throw std::out_of_range("function key number");
  return static_cast<std::size_t>(n - 1);
}

void KeyTraps::SetHandler(int n, TrapHandler handler) {
  traps_[Index(n)].handler = std::move(handler);
}

void KeyTraps::Enable(int n) {
  traps_[Index(n)].mode = Mode::On;
}

void KeyTraps::Disable(int n) {
  Trap& trap = traps_[Index(n)];
  trap.mode = Mode::Off;
  trap.pending = false;
}

void KeyTraps::Reset() {
  for (Trap& trap : traps_) {
    // A running handler keeps its own record; only its trap settings go.
    trap.handler = nullptr;
    trap.mode = Mode::Off;
    trap.pending = false;
  }
}

bool KeyTraps::Press(int n) {
  Trap& trap = traps_[Index(n)];
  if (trap.mode == Mode::Off) return false;
  if (!trap.pending) trap.pressOrder = ++presses_;
  trap.pending = true;
  return true;
}

void KeyTraps::Dispatch(const std::function<void(const TrapHandler&)>& aroundHandler) {
  for (;;) {
    Trap* due = nullptr;
    for (Trap& trap : traps_) {
      if (trap.mode == Mode::On && trap.pending && !trap.active &&
          (due == nullptr || trap.pressOrder < due->pressOrder)) {
        due = &trap;
      }
    }
    if (due == nullptr) return;
    due->pending = false;
    if (!due->handler) continue;  // armed without a handler: the press is swallowed
    due->mode = Mode::Held;
    due->active = true;
    // Copy: the handler may rebind its own trap while it runs.
    const TrapHandler handler = due->handler;
    try {
      aroundHandler(handler);
    } catch (...) {
      // A jump away: the trap stays as the handler left it (held, unless it enabled or
      // disabled it).
      due->active = false;
      throw;
    }
    due->active = false;
    if (due->mode == Mode::Held) due->mode = Mode::On;
  }
}

}  // namespace machine
