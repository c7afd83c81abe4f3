// A lesson program as the hosts and the headless runner start it.
#pragma once

#include <string_view>

#include "common/machine/machine.h"

namespace lesson {

struct Lesson {
  std::string_view name;   // lower case, as the executable is named
  std::string_view title;  // as the window shows it
  machine::CodePage codePage;
  void (*run)(machine::Machine&);  // runs the program from its start; returns only by unwinding
};

}  // namespace lesson
