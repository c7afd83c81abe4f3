// Runs SOVANT from its start with a key script on the scripted host, which records the names of
// the files the program reads. With the clock standing still every run of the same keys takes
// the same course, so a test can look at where a run stopped.
#pragma once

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

}  // namespace sovant
