// GASTEN: the conversation on the complex object.
#pragma once

#include "common/lesson/lesson.h"
#include "conversation/conversation.h"

namespace conversation {

// GASTEN's script, node 0 its first main question.
Script GastenScript();

class Gasten : public Conversation {
 public:
  explicit Gasten(machine::Machine& machine)
      : Conversation(machine, kGastenSettings, GastenScript()) {}
};

extern const lesson::Lesson kGastenLesson;

}  // namespace conversation
