#include "conversation/lundar.h"
#include "host/window_host.h"

int main() {
  const lesson::Lesson& l = conversation::kLundarLesson;
  return host::RunInWindow("LUNDAR", l.codePage, l.run);
}
