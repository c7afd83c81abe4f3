#include "conversation/gasten.h"

namespace conversation {

// The conversation's nodes are still to be written: until then the greeting and the dialogue
// screen lead straight to the closing melody.
Script GastenScript() {
  return {};
}

}  // namespace conversation
