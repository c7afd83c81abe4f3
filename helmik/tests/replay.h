// Runs HELMIK from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <string>
#include <vector>

#include "helmik/tests/probe.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace helmik {

using machine::HostKey;
using machine::NamedKey;

struct Replay {
  // `missing`: a data file taken away before the start.
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7, int minute = 15,
                  const char* missing = nullptr)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), helmik(m) {
    if (missing != nullptr) host.RemoveFile(missing);
    host.SetClock(10, minute, seconds);
    host.Type(keys);
    result = machine::RunProgram(m, [this] { helmik.StartProgram(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  int Pixel(int x, int y) const { return m.display().Pixel(x, y); }
  HelmikProbe probe() { return HelmikProbe{helmik}; }

  host::ScriptedHost host;
  machine::Machine m;
  Helmik helmik;
  machine::RunResult result;
};

// Keys that settle `tasks` tasks with the stand-in editor: Enter, then any key at the prompt.
inline std::vector<HostKey> Tasks(int tasks) {
  std::vector<HostKey> keys;
  for (int t = 0; t < tasks; ++t) {
    keys.push_back(NamedKey::Enter);
    keys.push_back(char32_t{' '});
  }
  return keys;
}

}  // namespace helmik
