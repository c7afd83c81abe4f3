#include "conversation/lundar.h"

namespace conversation {

// The conversation's nodes are still to be written: until then the greeting leads straight to
// the closing melody.
Script LundarScript() {
  return {};
}

}  // namespace conversation
