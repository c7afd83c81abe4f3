// Runs NIRDEL from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <string>
#include <vector>

#include "host/screen_text.h"
#include "host/scripted_host.h"
#include "nirdel/tests/probe.h"

namespace nirdel {

using machine::HostKey;
using machine::NamedKey;

struct Replay {
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7)
      : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), nirdel(m) {
    host.SetClock(10, 15, seconds);
    host.Type(keys);
    result = machine::RunProgram(m, [this] { nirdel.StartProgram(); });
  }
  // Carries on with more keys from the closing question, as the program's own loop would.
  void OnceMore(const std::vector<HostKey>& keys) {
    host.Type(keys);
    result = machine::RunProgram(m, [this] { probe().RunFromOnceMore(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  int Pixel(int x, int y) const { return m.display().Pixel(x, y); }
  NirdelProbe probe() { return NirdelProbe{nirdel}; }
  // Whether nothing is left typed ahead: a key typed now is the next one polled.
  bool NothingTypedAhead() {
    host.Type({U'z'});
    machine::Key key;
    while ((key = m.PollKey()).empty()) {
    }
    return key == machine::Key::Char('z');
  }

  host::ScriptedHost host;
  machine::Machine m;
  Nirdel nirdel;
  machine::RunResult result;
};

// The keys that answer items 1 to `items` with `side` (Left or Right) and close each translation,
// after the key that ends the introduction.
inline std::vector<HostKey> Answers(int items, NamedKey side = NamedKey::Left) {
  std::vector<HostKey> keys{char32_t{U' '}};
  for (int i = 0; i < items; ++i) keys.insert(keys.end(), {side, NamedKey::Enter, U' '});
  return keys;
}

}  // namespace nirdel
