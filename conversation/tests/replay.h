// Runs LUNDAR or GASTEN from its start with a key script on the scripted host, with its own
// script or a fixture one, and reads the screen back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/machine/machine.h"
#include "conversation/gasten.h"
#include "conversation/lundar.h"
#include "conversation/tests/probe.h"
#include "host/key_script.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace conversation {

inline const Settings& SettingsOf(Program p) {
  return p == Program::Lundar ? kLundarSettings : kGastenSettings;
}

// The keys of a key script, as the headless runner reads them: "text" and <Named> keys.
inline std::vector<machine::HostKey> Keys(std::string_view script) {
  return host::ParseKeyScript(script);
}

struct Replay {
  Replay(Program p, std::string_view keys, Script script, host::ScriptedHost* prepared = nullptr)
      : own(GC_DATA_DIR),
        host(prepared != nullptr ? *prepared : own),
        m(host, SettingsOf(p).codePage),
        c(m, SettingsOf(p), std::move(script)) {
    host.Type(Keys(keys));
    result = machine::RunProgram(m, [this] { c.StartProgram(); });
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  int Pixel(int x, int y) const { return m.display().Pixel(x, y); }
  ConversationProbe probe() { return ConversationProbe{c}; }

  host::ScriptedHost own;
  host::ScriptedHost& host;
  machine::Machine m;
  Conversation c;
  machine::RunResult result;
};

// The keys from the start of a pass to the end of its greeting: the two pages, the name and
// Enter, and the greeting's key.
inline std::string OpeningKeys(std::string_view name) {
  return "<Space> <Space> \"" + std::string(name) + "\" <Enter> <Space>";
}

}  // namespace conversation
