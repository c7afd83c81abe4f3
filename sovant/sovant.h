// SOVANT: practice on seven topics, ten multiple-choice exercises a pass from the topic's file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/lesson/lesson.h"
#include "common/lesson/startup.h"
#include "common/machine/machine.h"

namespace sovant {

extern const lesson::Lesson kLesson;

inline constexpr int kRecordCount = 20;
inline constexpr int kFieldCount = 6;  // heading, prompt, the right answer, three wrong ones
inline constexpr int kExercisesPerPass = 10;

// The file of a topic: "sovant_" and the topic's number as a capital letter (1 = A ... 7 = G).
std::string TopicFileName(char topicChoice);

class Sovant {
 public:
  explicit Sovant(machine::Machine& machine);

  // The program's entry: title, melody and font, then the topic cycle until "8" at the menu.
  // Ends only through EndProgram or a fatal error.
  [[noreturn]] void StartProgram();

 private:
  friend struct SovantProbe;  // tests reach the subroutines

  // Where a jump that never returns carries on: F1 and the end of a pass both go to the menu.
  enum class Entry { RunTopicCycle, ShowResults };
  void RunFrom(Entry first);

  // The topic cycle: menu, file, ten exercises, results.
  [[noreturn]] void RunTopicCycle();
  void ChooseTopic();
  [[noreturn]] void ShowResults();

  // The topic file and the exercises of a pass.
  void LoadTopicFile();
  void PickExercises();

  // The exercise screen. For now: the frame only binds F1, the heading and the prompt are
  // printed plainly, and an exercise waits for Enter and counts no error.
  void DrawExerciseFrame();
  void ShowExerciseHeading(const std::string& heading);
  void PrintCutText(const std::string& text);
  void AskExercise();
  void WaitEnter();

  // Drops every key typed ahead; a trap's held press is not a key and stays.
  void FlushKeyboard();

  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }
  void SwitchMode(int mode);

  machine::Machine& m;
  lesson::GlyphTable glyphTable{};

  int errorCount = 0;
  std::string topicChoice;
  int exerciseIndex = 0;
  int listTop = 0;
  int lineWidth = 0;
  int printY = 0;

  // The topic's exercises, in file order, read anew for every pass.
  std::array<std::array<std::string, kFieldCount>, kRecordCount> records{};
  std::array<int, kExercisesPerPass> exerciseOrder{};
};

}  // namespace sovant
