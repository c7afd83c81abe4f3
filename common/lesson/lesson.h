// A lesson program as the hosts and the headless runner start it.
#pragma once

#include <memory>
#include <string_view>

#include "common/machine/machine.h"

namespace lesson {

struct Lesson {
  std::string_view name;   // lower case, as the executable is named
  std::string_view title;  // as the window shows it
  machine::CodePage codePage;
  void (*run)(machine::Machine&);  // runs the program from its start; returns only by unwinding
};

// Runs a program from its start. The machine keeps drawing codes 128-255 from the program's own
// glyph table, also when the screen is read back after the run has ended; so the program object
// outlives its run, until the next run replaces it.
template <typename Program>
void RunKept(machine::Machine& machine) {
  static std::unique_ptr<Program> program;
  program = std::make_unique<Program>(machine);
  program->StartProgram();
}

}  // namespace lesson
