// LUNDAR: the conversation on conditional sentences of the second type.
#pragma once

#include "common/lesson/lesson.h"
#include "conversation/conversation.h"

namespace conversation {

// LUNDAR's script, node 0 its first main question.
Script LundarScript();

class Lundar : public Conversation {
 public:
  explicit Lundar(machine::Machine& machine)
      : Conversation(machine, kLundarSettings, LundarScript()) {}
};

extern const lesson::Lesson kLundarLesson;

}  // namespace conversation
