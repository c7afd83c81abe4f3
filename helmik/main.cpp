#include "helmik/helmik.h"
#include "host/window_host.h"

int main() {
  return host::RunInWindow("HELMIK", helmik::kLesson.codePage, helmik::kLesson.run);
}
