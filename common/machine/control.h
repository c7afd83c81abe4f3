// How a program's control leaves the straight line: jumps, the end, fatal errors.
#pragma once

#include <string>

namespace machine {

// Thrown by EndProgram and after a fatal error has been shown; RunProgram returns the status.
struct ProgramEnd {
  int status = 0;
};

// Thrown by an operation that cannot go on; RunProgram shows it the platform's way. `file` names
// the data file at fault, if any: the screen shows the platform's message alone, standard error
// gets the name too.
struct FatalError {
  std::string message;
  std::string file;

  std::string Report() const { return file.empty() ? message : message + ": " + file; }
};

// Thrown by a host that has no more input to give (a test script ran out): the run stops where
// it is, with the screen as it stands.
struct InputExhausted {};

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInputPastEnd = "Input past end of file";
inline constexpr const char* kOutOfData = "Out of DATA";
inline constexpr const char* kSyntaxError = "Syntax error";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kOutOfMemory = "Out of memory";

[[noreturn]] inline void Fail(const char* message) {
  throw FatalError{message, {}};
}

// A jump that never returns: it abandons all work under way and carries on at `entry`. The
// program's top-level loop (RunFrom) catches it, so nothing of the abandoned work stays on the
// stack however often it is taken.
template <class Entry>
struct JumpTo {
  Entry entry;
};

template <class Entry>
[[noreturn]] void Jump(Entry entry) {
  throw JumpTo<Entry>{entry};
}

// Runs dispatch(entry) and then every entry jumped to, until a dispatch returns.
template <class Entry, class Dispatch>
void RunFrom(Entry first, Dispatch&& dispatch) {
  Entry next = first;
  for (;;) {
    try {
      dispatch(next);
      return;
    } catch (const JumpTo<Entry>& jump) {
      next = jump.entry;
    }
  }
}

}  // namespace machine
