// Runs TREVAN from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "host/screen_text.h"
#include "host/scripted_host.h"
#include "trevan/tests/probe.h"

namespace trevan {

using machine::HostKey;
using machine::NamedKey;

// Whether a run's keys begin with the first pass's instruction page or after it (an Enter ends
// that page first).
enum class Opening { Passed, Kept };

struct Replay {
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7,
                  Opening opening = Opening::Passed)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), trevan(m) {
    host.SetClock(10, 15, seconds);
    if (opening == Opening::Passed) host.Type({NamedKey::Enter});
    host.Type(keys);
    result = machine::RunProgram(m, [this] { trevan.StartProgram(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  // The row of the task screen's pointer, or 0.
  int PointerRow() const {
    int found = 0;
    for (int row = 8; row <= 22; ++row) {
      if (Text(row, 4, 2) == "->") found = found == 0 ? row : -1;
    }
    return found;
  }
  TrevanProbe probe() { return TrevanProbe{trevan}; }

  host::ScriptedHost host;
  machine::Machine m;
  Trevan trevan;
  machine::RunResult result;
};

inline std::vector<HostKey> Repeat(HostKey key, int times) {
  return std::vector<HostKey>(static_cast<std::size_t>(times), key);
}

// How much the heap grew over a whole run of `keys` from the start, at clock second 7; `check`
// looks at the program where the run stopped.
inline long HeapGrowthOfRun(const std::vector<HostKey>& keys,
                            const std::function<void(TrevanProbe)>& check = {}) {
  host::ScriptedHost host(GC_DATA_DIR);
  machine::Machine m(host, machine::CodePage::Koi8r);
  Trevan trevan(m);
  host.SetClock(10, 15, 7);
  host.Type(keys);
  const auto before = static_cast<long>(mallinfo2().uordblks);
  machine::RunProgram(m, [&] { trevan.StartProgram(); });
  const long growth = static_cast<long>(mallinfo2().uordblks) - before;
  if (check) check(TrevanProbe{trevan});
  return growth;
}

// Down presses that take the pointer from menu line `from` to line `to`.
inline std::vector<HostKey> Downs(int from, int to) {
  return Repeat(NamedKey::Down, ((to - from) % 6 + 6) % 6);
}

inline void Append(std::vector<HostKey>& keys, const std::vector<HostKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

// Keys that choose the right line at once for the first `tasks` tasks of a pass, with a blank
// for each praise pause. The pass is the same whatever is typed (only the clock orders it), so
// each task's function is read from a run that stops there.
inline std::vector<HostKey> RightChoices(int tasks, int seconds = 7) {
  std::vector<HostKey> keys;
  for (int k = 0; k < tasks; ++k) {
    Replay run(keys, seconds);
    Append(keys, Downs(1, run.probe().expectedFunction()));
    Append(keys, {NamedKey::Enter, char32_t{' '}});
  }
  return keys;
}

}  // namespace trevan
