// HELMIK: the lesson on special questions.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/lesson/lesson.h"
#include "common/lesson/startup.h"
#include "common/machine/data_list.h"
#include "common/machine/machine.h"
#include "helmik/question_bank.h"

namespace helmik {

extern const lesson::Lesson kLesson;

// The tasks of a round: task t asks item (groupOrder[t], variantOf[t]).
struct TaskPlan {
  std::array<int, 10> groupOrder{};  // a permutation of 0..9
  std::array<int, 10> variantOf{};   // 0..9, repeats allowed
};

inline constexpr std::string_view kEmptySlotMark = "*";

class Helmik {
 public:
  explicit Helmik(machine::Machine& machine);

  // The program's entry: title and melody, font, then rounds of ten tasks. Ends only through
  // EndProgram or a fatal error.
  [[noreturn]] void StartProgram();

 private:
  friend struct HelmikProbe;  // tests reach the subroutines

  // The steps of a round. Each step that is entered, never called, returns the step it goes on
  // to, so that a round is one loop; F5 jumps to ShowResults, abandoning whatever runs.
  enum class Entry { StartRound, SetUpItem, FetchItem, EditAnswer, FinishTask, ShowResults };
  // Carries on at `first` and at every step it leads to; returns only by unwinding.
  void RunFrom(Entry first);
  Entry Enter(Entry step);

  Entry StartRound();
  void DrawFrame();
  Entry ShuffleGroups();
  Entry FinishTask();
  Entry SetUpItem();
  Entry FetchItem();
  Entry EditAnswer();

  // Not built yet: they only switch their keys, or end the program.
  void ShowInstructions();
  void ShowQuestionWords();
  [[noreturn]] void ShowResults();

  // Program text as code page 866 bytes.
  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }

  machine::Machine& m;
  lesson::GlyphTable glyphTable{};
  QuestionBank bank;

  int taskIndex = 0;
  int presentedCount = 0;
  int rightFirstCount = 0;
  int rightSecondCount = 0;
  int attemptNumber = 1;
  TaskPlan plan;

  // The current item.
  std::string sentence;
  std::array<std::string, kQuestionSlots> acceptedQuestions;

  // The answer editor's state, fresh for each task.
  std::string AnswerBuffer;
  std::string editKey;
  int cursorPos = 1;
  int cursorX = 8;
  int cursorY = 55;
};

}  // namespace helmik
