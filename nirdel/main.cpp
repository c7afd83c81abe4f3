#include "host/window_host.h"
#include "nirdel/nirdel.h"

int main() {
  return host::RunInWindow("NIRDEL", nirdel::kLesson.codePage, nirdel::kLesson.run);
}
