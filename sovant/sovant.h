// SOVANT: practice on seven topics, ten multiple-choice exercises a pass from the topic's file.
#pragma once

#include <array>
#include <cstdint>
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
  // The record of the exercise on screen.
  const std::array<std::string, kFieldCount>& Record() const {
    return records[static_cast<std::size_t>(
        exerciseOrder[static_cast<std::size_t>(exerciseIndex)])];
  }

  // The exercise screen: the frame, the heading and the prompt, and one exercise from its
  // answers to the settled verdict.
  void DrawExerciseFrame();
  void DrawFrameOutlines();
  void ClearExerciseAreas();
  void ShowExerciseHeading(const std::string& heading);
  void PrintCutText(const std::string& text);
  void AskExercise();
  void ShuffleAnswers();
  void SelectAnswer();
  // True when the exercise is settled, false when the learner tries again.
  bool JudgeAnswer();
  void ShowRightAnswer();
  void WaitEnter();
  void PrintPointer(std::string_view mark);

  // A box of pixels, corners included, to be shown inverted.
  struct Box {
    int x1, y1, x2, y2;
  };
  void InvertBox(Box box);
  // Two boxes sharing a pixel row: both are captured before either is pasted, so the shared row
  // is inverted once.
  void InvertBoxes(Box first, Box second);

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

  // The exercise on screen: the field number (2-5) shown in each slot from the top, the tries
  // so far and the slot chosen.
  std::array<int, 4> answerOrder{};
  int lineStep = 24;
  int attempts = 0;
  int answerSlot = 0;
  int headingLength = 0;
  int rightLength = 0;
  // Room for the widest box the screen inverts (a full text row of 493 x 10 pixels takes 624
  // bytes) with plenty to spare.
  using InversionBuffer = std::array<std::uint8_t, 2 * 1001>;
  std::array<InversionBuffer, 2> inversionBuffers{};
};

}  // namespace sovant
