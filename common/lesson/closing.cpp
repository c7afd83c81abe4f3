#include "common/lesson/closing.h"

#include <algorithm>

namespace lesson {

bool InYesKeySet(machine::Key key, machine::CodePage page) {
  if (key.kind != machine::Key::Kind::Char) return false;
  static constexpr char32_t kYes[] = {U'd', U'D', U'l', U'L', U'д', U'Д', U'в', U'В'};
  const char32_t c = machine::CharForByte(page, key.code);
  return std::find(std::begin(kYes), std::end(kYes), c) != std::end(kYes);
}

void AwaitOnceMoreAnswer(machine::Machine& m) {
  machine::Key key;
  while ((key = m.PollKey()).empty()) {
  }
  if (!InYesKeySet(key, m.codePage())) m.EndProgram();
}

}  // namespace lesson
