#include "boskel/boskel.h"
#include "host/window_host.h"

int main() {
  return host::RunInWindow("BOSKEL", boskel::kLesson.codePage, boskel::kLesson.run);
}
