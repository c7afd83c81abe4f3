// Runs SOVANT from its start with a key script on the scripted host, which records the names of
// the files the program reads. With the clock standing still every run of the same keys takes
// the same course, so a test can look at where a run stopped.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/screen_text.h"
#include "host/scripted_host.h"
#include "sovant/tests/probe.h"

namespace sovant {

using machine::HostKey;
using machine::NamedKey;

class RecordingHost : public host::ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& name,
                                                        std::size_t limit) override {
    reads.push_back(name);
    return ScriptedHost::ReadDataFile(name, limit);
  }
  std::vector<std::string> reads;
};

struct Replay {
  // The program is not started: a test sets files and keys first, then calls Run or a probe.
  explicit Replay(int seconds = 7)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), sovant(m) {
    host.SetClock(10, 15, seconds);
  }
  explicit Replay(const std::vector<HostKey>& keys, int seconds = 7) : Replay(seconds) {
    Run(keys);
  }
  void Run(const std::vector<HostKey>& keys) {
    host.Type(keys);
    result = machine::RunProgram(m, [this] { sovant.StartProgram(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  SovantProbe probe() { return SovantProbe{sovant}; }

  RecordingHost host;
  machine::Machine m;
  Sovant sovant;
  machine::RunResult result;
};

inline std::vector<HostKey> Keys(std::initializer_list<std::vector<HostKey>> parts) {
  std::vector<HostKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

inline std::vector<HostKey> Repeat(HostKey key, int times) {
  return std::vector<HostKey>(static_cast<std::size_t>(times), key);
}

// The slot of the right answer in every exercise of a run whose clock stands at `seconds`: the
// answers' order is drawn from the seconds alone.
inline int RightSlot(int seconds = 7) {
  Replay run(seconds);
  const auto& order = run.probe().ShuffleAnswers();
  return static_cast<int>(std::find(order.begin(), order.end(), 2) - order.begin());
}

// The pointer keys from one slot to another.
inline std::vector<HostKey> Moves(int from, int to) {
  return Repeat(to > from ? NamedKey::Down : NamedKey::Up, std::abs(to - from));
}

// A slot other than the right one.
inline int WrongSlot(int seconds = 7) {
  return RightSlot(seconds) == 0 ? 1 : 0;
}

// The keys of one exercise from the pointer at the first slot, with the Enter that goes on.
enum class Outcome { RightFirst, RightSecond, Missed };
inline std::vector<HostKey> Answer(Outcome outcome, int seconds = 7) {
  const int right = RightSlot(seconds), wrong = WrongSlot(seconds);
  const HostKey enter = NamedKey::Enter;
  switch (outcome) {
    case Outcome::RightFirst:
      return Keys({Moves(0, right), {enter, enter}});
    case Outcome::RightSecond:
      return Keys({Moves(0, wrong), {enter}, Moves(wrong, right), {enter, enter}});
    case Outcome::Missed:
      return Keys({Moves(0, wrong), {enter, enter, enter}});
  }
  return {};
}

inline std::vector<HostKey> Answers(Outcome outcome, int count, int seconds = 7) {
  std::vector<HostKey> keys;
  for (int i = 0; i < count; ++i) {
    const auto one = Answer(outcome, seconds);
    keys.insert(keys.end(), one.begin(), one.end());
  }
  return keys;
}

}  // namespace sovant
