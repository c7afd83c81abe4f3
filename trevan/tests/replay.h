// Runs TREVAN from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <string>
#include <vector>

#include "host/screen_text.h"
#include "host/scripted_host.h"
#include "trevan/tests/probe.h"

namespace trevan {

using machine::HostKey;
using machine::NamedKey;

struct Replay {
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), trevan(m) {
    host.SetClock(10, 15, seconds);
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

}  // namespace trevan
