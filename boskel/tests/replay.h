// Runs BOSKEL from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped and then run again with more keys.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boskel/tests/probe.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace boskel {

using machine::HostKey;
using machine::NamedKey;

struct Replay {
  explicit Replay(const std::vector<HostKey>& keys, int seconds = 7)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), boskel(m) {
    host.SetClock(10, 15, seconds);
    host.Type(keys);
    result = machine::RunProgram(m, [this] { boskel.StartProgram(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  std::string Decode(const std::string& bytes) const {
    return machine::Decode(machine::CodePage::Koi8r, bytes);
  }
  BoskelProbe probe() { return BoskelProbe{boskel}; }
  const std::array<int, 3>& counts(int exercise = 1) { return probe().counters()[exercise]; }

  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  machine::RunResult result;
};

inline void Add(std::vector<HostKey>& keys, NamedKey key, int times = 1) {
  for (int i = 0; i < times; ++i) keys.push_back(key);
}

inline void Type(std::vector<HostKey>& keys, std::u32string_view text) {
  keys.insert(keys.end(), text.begin(), text.end());
}

// Types a program-side text (ASCII) and Enter.
inline void Answer(std::vector<HostKey>& keys, const std::string& text) {
  for (const char c : text) keys.push_back(char32_t{static_cast<unsigned char>(c)});
  Add(keys, NamedKey::Enter);
}

}  // namespace boskel
