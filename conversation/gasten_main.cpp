#include "conversation/gasten.h"
#include "host/window_host.h"

int main() {
  const lesson::Lesson& l = conversation::kGastenLesson;
  return host::RunInWindow("GASTEN", l.codePage, l.run);
}
