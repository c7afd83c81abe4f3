// Runs HELMIK from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helmik/tests/probe.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace helmik {

using machine::HostKey;
using machine::NamedKey;

// The two keys that turn the instruction pages at the start of a round.
inline const std::vector<HostKey> kPastInstructions = {char32_t{' '}, char32_t{' '}};

struct Replay {
  using Microseconds = machine::Microseconds;
  // `keys` are typed from the first task on, past the round-start instructions. `missing`: a
  // data file taken away before the start.
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7, int minute = 15,
                  const char* missing = nullptr)
      : Replay(FromTitle{}, With(kPastInstructions, keys), seconds, minute, missing) {}
  // `keys` are typed from the title on: the first ones reach the instructions.
  struct FromTitle {};
  Replay(FromTitle, const std::vector<HostKey>& keys, int seconds = 7, int minute = 15,
         const char* missing = nullptr)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), helmik(m) {
    if (missing != nullptr) host.RemoveFile(missing);
    host.SetClock(10, minute, seconds);
    host.Type(keys);
    result = machine::RunProgram(m, [this] { helmik.StartProgram(); });
  }
  static std::vector<HostKey> With(std::vector<HostKey> first, const std::vector<HostKey>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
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

// Keys that settle `tasks` tasks by failing each twice with an empty answer, then any key at the
// prompt.
inline std::vector<HostKey> Tasks(int tasks) {
  std::vector<HostKey> keys;
  for (int t = 0; t < tasks; ++t) {
    keys.insert(keys.end(), {NamedKey::Enter, NamedKey::Enter, char32_t{' '}});
  }
  return keys;
}

// The keys that type `text` into the answer field.
inline std::vector<HostKey> Typed(std::string_view text) {
  std::vector<HostKey> keys;
  for (const char c : text) keys.push_back(char32_t{static_cast<unsigned char>(c)});
  return keys;
}

}  // namespace helmik
