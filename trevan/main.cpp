#include "host/window_host.h"
#include "trevan/trevan.h"

int main() {
  return host::RunInWindow("TREVAN", trevan::kLesson.codePage, trevan::kLesson.run);
}
