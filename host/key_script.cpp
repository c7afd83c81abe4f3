#include "host/key_script.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/machine/code_page.h"

namespace host {

using machine::NamedKey;

namespace {

const std::pair<std::string_view, NamedKey> kNames[] = {
    {"enter", NamedKey::Enter},
    {"backspace", NamedKey::Backspace},
    {"esc", NamedKey::Escape},
    {"escape", NamedKey::Escape},
    {"tab", NamedKey::Tab},
    {"up", NamedKey::Up},
    {"down", NamedKey::Down},
    {"left", NamedKey::Left},
    {"right", NamedKey::Right},
    {"home", NamedKey::Home},
    {"end", NamedKey::End},
    {"pgup", NamedKey::PageUp},
    {"pgdn", NamedKey::PageDown},
    {"ins", NamedKey::Insert},
    {"del", NamedKey::Delete},
    {"ctrlleft", NamedKey::CtrlLeft},
    {"ctrlright", NamedKey::CtrlRight},
};

machine::HostKey NamedFromText(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "space") return char32_t{' '};
  for (const auto& [text, key] : kNames) {
    if (name == text) return key;
  }
  // F1 to F10 by name: a long digit run is then an unknown name, never a number that overflows.
  for (int n = 1; n <= 10; ++n) {
    if (name == "f" + std::to_string(n)) {
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 1);
    }
  }
  throw std::invalid_argument("unknown key name <" + name + ">");
}

}  // namespace

std::vector<machine::HostKey> ParseKeyScript(std::string_view script) {
  std::vector<machine::HostKey> keys;
  std::size_t pos = 0;
  while (pos < script.size()) {
    const char c = script[pos];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos;
    } else if (c == '<') {
      const std::size_t close = script.find('>', pos);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed <");
      keys.push_back(NamedFromText(std::string(script.substr(pos + 1, close - pos - 1))));
      pos = close + 1;
    } else if (c == '"') {
      ++pos;
      for (;;) {
        if (pos >= script.size()) throw std::invalid_argument("unclosed quote");
        if (script[pos] == '"') {
          ++pos;
          break;
        }
        if (script[pos] == '\\' && pos + 1 < script.size())
          ++pos;  // \" and \\ stand for themselves
        const auto ch = machine::NextUtf8(script, pos);
        if (!ch) throw std::invalid_argument("malformed UTF-8 in key script");
        keys.push_back(*ch);
      }
    } else {
      throw std::invalid_argument(std::string("text outside quotes at: ") +
                                  std::string(script.substr(pos, 20)));
    }
  }
  return keys;
}

}  // namespace host
