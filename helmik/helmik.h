// HELMIK: the lesson on special questions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/lesson/lesson.h"
#include "common/lesson/startup.h"
#include "common/machine/data_list.h"
#include "common/machine/machine.h"
#include "helmik/question_bank.h"
#include "helmik/texts.h"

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
  enum class Entry {
    StartRound,
    SetUpItem,
    FetchItem,
    EditAnswer,
    WaitEditKey,
    FinishTask,
    ShowResults
  };
  // Carries on at `first` and at every step it leads to; returns only by unwinding.
  void RunFrom(Entry first);
  Entry Enter(Entry step);

  Entry StartRound();
  void DrawFrame();
  Entry ShuffleGroups();
  Entry FinishTask();
  Entry SetUpItem();
  Entry FetchItem();

  // The answer editor: one loop from a fresh mark (EditAnswer) or from the wait for a key with
  // the mark already shown (WaitEditKey), until Enter hands the answer to the judging.
  enum class EditStep { EditAnswer, WaitEditKey, CheckAnswer };
  Entry EditAnswer() { return Edit(EditStep::EditAnswer); }
  Entry WaitEditKey() { return Edit(EditStep::WaitEditKey); }
  Entry Edit(EditStep step);
  void ShowCursorMark();
  void ReadEditKey();
  EditStep HandleEditKey();
  EditStep HandleExtendedKey(std::uint8_t scanCode);
  void EraseCursor();
  void CellBack();
  void CellForward();
  EditStep RedrawAnswer();
  EditStep TypeCharacter(char c);

  // Judging, the praises and the chart.
  Entry CheckAnswer();
  void MakeAnswerKey();
  void MakeAcceptedKeys();
  bool AnswerIsRight() const;
  Entry ShowWrongAnswer();
  void ListAcceptedQuestions();
  Entry PraiseFirstAttempt();
  Entry PraiseSecondAttempt();
  void ClearMessagePane();
  enum class ChartColumn { RightFirst, RightSecond, Presented };
  void DrawChartBlock(ChartColumn column, int n);

  // The screens outside the task.
  void ShowInstructions();
  void ShowInstructionsPage1();
  void ShowInstructionsPage2();
  void ShowQuestionWords();
  [[noreturn]] void ShowResults();
  // A help screen over whatever is shown, as the key `n` opens it: the key is off while it is
  // shown, and on again when it closes or when F5 abandons it.
  template <class Pages>
  void ShowHelpScreen(int n, std::span<std::uint8_t> save, Pages&& pages);
  void DrawTexts(std::span<const texts::PlacedText> lines);
  void ClosePage(int row, int column, std::string_view prompt);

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
  // The 7 x 1 strip under the cursor mark, taken before the mark is drawn: 4 words.
  std::array<std::uint8_t, 8> CursorSave{};

  // The judging keys.
  std::string answerKey;
  std::array<std::string, kQuestionSlots> acceptedKeys;

  // Each help screen keeps what it covers in a save of its own, so that one opened inside the
  // other gives back, when both close, the screen the first one covered. Each holds the whole
  // screen (16,004 bytes) in 8,199 words.
  using ScreenSave = std::array<std::uint8_t, 2 * 8199>;
  ScreenSave instructionsSave{};
  ScreenSave questionWordsSave{};
};

}  // namespace helmik
