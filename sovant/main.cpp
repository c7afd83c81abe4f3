#include "host/window_host.h"
#include "sovant/sovant.h"

int main() {
  return host::RunInWindow("SOVANT", sovant::kLesson.codePage, sovant::kLesson.run);
}
