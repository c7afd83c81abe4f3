// TREVAN: the lesson on the functions of SHOULD and WOULD.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/lesson/lesson.h"
#include "common/lesson/picture_bank.h"
#include "common/lesson/startup.h"
#include "common/machine/data_list.h"
#include "common/machine/machine.h"
#include "trevan/dialogue.h"
#include "trevan/theory.h"

namespace trevan {

extern const lesson::Lesson kLesson;

class Trevan {
 public:
  explicit Trevan(machine::Machine& machine);

  // The program's entry: banks, font, title, then passes of twelve tasks until the learner
  // declines another. Ends only through EndProgram or a fatal error.
  [[noreturn]] void StartProgram();

 private:
  friend struct TrevanProbe;  // tests reach the subroutines

  // Where a jump that never returns carries on.
  enum class Entry { StartRound, NextTask, ResumePointer, ShowResults };
  // Carries on at `first` and at every entry jumped to from there; returns only by unwinding.
  void RunFrom(Entry first);

  // Program start, the pass and its tasks.
  void CheckPictureSlots(const lesson::PictureBank& bank, int number);
  [[noreturn]] void StartRound();
  void ShuffleGroups();
  [[noreturn]] void NextTask();

  // The task screen and the pointer.
  void DrawTaskHeader();
  void DrawFunctionMenu();
  [[noreturn]] void ResumePointer();
  [[noreturn]] void ShowPointer();
  // Up or Down moves the pointer (true for Down); Enter goes on to the check of the choice.
  bool ReadPointerKey();
  void MovePointer(bool down);

  // The check of a choice and the diagnosis dialogue.
  [[noreturn]] void CheckChoice();
  [[noreturn]] void RunBranch(dialogue::Branch branch);
  std::string StepText(const dialogue::Step& step) const;
  // A phrase drawn after reseeding from the clock's seconds, as program text.
  std::string DrawPhrase(std::span<const std::string_view> phrases);
  void ReadYesNo();
  void AskYesNo();
  void ReadTenseKey();
  void PraiseReply();
  void BlameReply();
  void GradedReply(std::span<const std::string_view> phrases);
  void ExpectYes();
  void ExpectNo();
  void OpenReproach();
  void SetChoiceName();
  void ShowChoiceLine();
  void ShowRequestLine();
  void ShowNameLine(std::string_view label, int blanks);
  void ShowWishHint();
  [[noreturn]] void RequestNewChoice();

  // Text and pauses of every TREVAN screen.
  void PrintTextBlock();
  void AdvanceTextLine();
  void WaitAnyKey();
  void PressEnterToContinue();
  void PromptNextPage();

  // Help screens.
  void ShowInstructions();
  void ShowExamples();
  void ShowTheory();
  void RunTheorySteps(const TheoryPage& page);
  // The screen, or the part below the sentence frame, that a help screen covers.
  std::array<std::uint8_t, 4 + 80 * 200> screenSave{};
  std::vector<TheoryPage> theoryPages;

  // Results and once more.
  [[noreturn]] void ShowResults();
  [[noreturn]] void AskOnceMore();

  // Program text as KOI8-R bytes.
  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }
  void MoveToPixel(int x, int y);

  machine::Machine& m;

  lesson::PictureBank firstBank{7001, 1400};
  lesson::PictureBank secondBank{4801, 1400};
  lesson::GlyphTable glyphTable{};
  machine::DataList data;  // the SentenceBank

  // The pass.
  int taskCount = 0;
  std::array<int, 14> groupOrder{};     // 1..12 used: a permutation of 0..11
  std::array<int, 14> groupSize{};      // 1..12 used
  std::array<int, 14> groupFunction{};  // 1..12 used
  int taskNumber = 0;
  int expectedFunction = 0;
  int variant = 0;
  std::string sentenceText;
  int simpleFlag = 0;
  int menuDrawn = 0;

  // Pass counters.
  int tasksDone = 0;
  int rightFirstCount = 0;
  int failedAttempts = 0;
  int taskHadError = 0;

  // The dialogue, its texts in KOI8-R.
  std::string reply;
  std::string feedback;
  std::string choiceName;

  // The pointer.
  int pointerX = 0;
  int pointerHomeY = 0;
  int pointerY = 0;
  int pointerPrevY = 0;
  int choice = 0;

  // PrintTextBlock's position and text.
  int textX = 0;
  int textY = 0;
  std::string textBlock;
};

}  // namespace trevan
