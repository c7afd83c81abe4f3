// Key scripts for the scripted host: named keys in angle brackets and quoted text, as in
//   <Down> <Down> <Enter> "My name" <F3> <Esc>
#pragma once

#include <string_view>
#include <vector>

#include "common/machine/host.h"

namespace host {

// Throws std::invalid_argument with a message naming the fault (an unknown key name, an
// unclosed quote, text outside quotes).
std::vector<machine::HostKey> ParseKeyScript(std::string_view script);

}  // namespace host
