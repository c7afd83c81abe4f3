// The two programs as the hosts and the headless runner start them.
#include "conversation/gasten.h"
#include "conversation/lundar.h"

namespace conversation {

const lesson::Lesson kLundarLesson{"lundar", "LUNDAR", machine::CodePage::Cp866,
                                   &lesson::RunKept<Lundar>};
const lesson::Lesson kGastenLesson{"gasten", "GASTEN", machine::CodePage::Koi8r,
                                   &lesson::RunKept<Gasten>};

}  // namespace conversation
