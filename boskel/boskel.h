// BOSKEL: the lesson on the subjunctive mood and conditional sentences.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "boskel/theory.h"
#include "common/lesson/lesson.h"
#include "common/lesson/startup.h"
#include "common/machine/data_list.h"
#include "common/machine/machine.h"

namespace boskel {

extern const lesson::Lesson kLesson;

class Boskel {
 public:
  explicit Boskel(machine::Machine& machine);

  // The program's entry: title, glyph table, function keys, then the main menu. Ends only through
  // EndProgram or a fatal error.
  [[noreturn]] void StartProgram();

 private:
  friend struct BoskelProbe;  // tests reach the subroutines

  // Where a jump that never returns carries on.
  enum class Entry {
    MainMenu,
    Statistics,
    Theory,
    ChoiceExercise,
    TranslationExercise,
    VerbFormExercise,
    PiecesExercise,
    PredicateExercise,
    ConditionalSearchExercise,
    ParaphraseExercise,
  };

  [[noreturn]] void MainMenu();
  void TheoryHotkey();
  [[noreturn]] void MenuHotkey();
  [[noreturn]] void StartExercise();
  // Function keys as they stand when a theory or statistics screen goes back where it came from.
  void RearmAfterOverlay();

  // Item selection and the readers of the six record kinds.
  void ShuffleGroups();
  void PickItem();
  void ReadGroupSizes();
  void RestoreToGroup();
  void ReadChoiceItem();
  void ReadTranslationItem();
  void ReadVerbFormItem();
  void ReadPiecesItem();
  void ReadPredicateItem();
  void ReadParaphraseItem();
  int ClockSeconds();
  // A count read from the list that must fit its slots.
  int ReadCount(int most);

  // Verdicts and statistics.
  void PraiseAnswer();
  void BlameAnswer();
  void ShowVerdict();
  void StatisticsHotkey();
  void ShowStatistics();

  // The answer line editor.
  void ReadTypedAnswer();
  void ResumeTypedAnswer();
  void NormalizeAnswer();
  void FoldToLowerCase();
  void StartFreshAnswer();
  void EditTypedAnswer();
  void RedrawAnswer();

  // The exercises.
  // Orders the groups, reads their sizes, and shows the instruction and the key line.
  void BeginExercise(int groups, int instructionX, std::string_view instruction);
  // The next group's record, or, after the last group, the statistics screen.
  void PickNextItem();
  [[noreturn]] void RunChoiceExercise();
  void ChooseOptionOrder();
  [[noreturn]] void RunVerbFormExercise();
  [[noreturn]] void RunPiecesExercise();
  void ShowPieces();
  void MovePiecePointer(machine::Key key);
  void PickPiece();
  [[noreturn]] void RunPredicateExercise();
  void AskPredicateQuestion();
  void JudgePredicateAnswer();
  std::string AnswerSentence() const;
  // Exercise 7.
  [[noreturn]] void RunParaphraseExercise();
  void ShowParaphraseSample();
  void AskParaphraseItem();
  void JudgeParaphraseAnswer();
  void SqueezeAnswer();
  void ShowTranslationHint();

  // Screen and key routines every screen is built on.
  void PrintTextBlock();
  void PressEnterToContinue();
  void ShowKeyLine();

  // Program text as KOI8-R bytes.
  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }
  void MoveToPixel(int x, int y);

  machine::Machine& m;

  lesson::GlyphTable glyphTable{};

  std::string textBlock;
  int textX = 0;
  int textY = 0;
  int rowStep = 0;
  int exercise = 0;  // the entry under the menu pointer; the running exercise while one runs

  int pointerX = 0;
  int pointerY = 0;
  int pointerPrevX = 0;
  int pointerPrevY = 0;

  // Whether an exercise runs (rather than the menu waiting): decides which function keys a
  // returning overlay switches back on.
  bool inExercise = false;

  // Item selection.
  machine::DataList data;
  int groupCount = 0;                // N
  std::array<int, 11> groupOrder{};  // entries 0 to N-1
  std::array<int, 12> groupSize{};   // entries 1 to N
  int itemsTaken = 0;
  int variant = 0;
  int attempts = 0;

  // Fields of the current record, as the readers fill them.
  std::array<std::string, 5> option;  // ChoiceItem: options 1 to 4
  int secondAlsoRight = 0;
  std::string rightTranslation, wrongTranslation;  // TranslationItem
  int formCount = 0;                               // VerbFormItem: K
  std::array<std::string, 5> form;                 // slot 0 the infinitive, 1 to K the forms
  int pieceCount = 0;                              // PiecesItem: P
  std::array<std::string, 15> piece;
  int codeCount = 0;  // C
  std::array<std::string, 4> pieceCode;
  std::string subject, answerRest;  // PredicateItem
  int predicateCount = 0;
  std::array<std::string, 2> predicate;
  std::string translation, expectedAnswer, answerBeginning;  // ParaphraseItem
  int fragmentCount = 0;
  std::array<std::string, 5> fragment;

  // Verdicts and statistics.
  enum Count { kPresented, kCorrect, kFailed };
  // Three counts for each of the menu entries 1 to 9.
  std::array<std::array<int, 3>, 10> exerciseCounters{};
  std::string feedback;
  int statsByHotkey = 0;
  std::array<std::uint8_t, 2 * 8201> screenSave{};

  // The answer line editor.
  std::string typedAnswer;
  std::string normalizedAnswer;
  int acceptedX = 0;
  int acceptedY = 0;
  // Where the cursor mark was drawn last, so that Enter erases it there.
  machine::TextCell cursorMark;

  // Exercise 5.
  int answerRight = 0;

  // Exercise 4.
  int pointedPiece = 0;          // the slot under the pointer, 1 to 16
  std::string pickedCode;        // the digits of the pieces accepted so far
  std::string builtTranslation;  // those pieces, each followed by a blank
  bool itemBuilt = false;        // whether the picks have made up a whole code

  // Exercise 1.
  std::array<int, 4> optionOrder{};
  int rightPosition = 0;
  int secondPosition = 0;
  int pointedPosition = 0;

  // Exercise 2.
  [[noreturn]] void RunTranslationExercise();
  void MoveTrianglePointer();
  void JudgeTranslation();
  std::string conditionNote;
  int rightBox = 0;   // 1 left, 2 right
  int chosenBox = 0;  // 0 none yet, 1 left, 2 right
  // The triangle under the boxes as captured: 21 x 11 pixels of one bit, rows padded to 3 bytes.
  std::array<std::uint8_t, 4 + 11 * 3> trianglePointer{};

  // Whether a theory page is up: its press-key pause always clears from y 40.
  bool theoryShown = false;

  // Exercise 6.
  [[noreturn]] void RunConditionalSearchExercise();
  void AskSentenceNumbers();
  void SetFoundFlags();
  void NextAttempt();
  // The check flags of the current answer, 0 or 1.
  int foundWrong = 0;
  int foundAll = 0;
  int foundSome = 0;

  // Theory.
  void ShowTheory();
  void ShowTheoryPage(const TheoryPage& page);
  std::vector<TheoryPage> theoryPages = BuiltInTheoryPages(m.codePage());
  int theoryByHotkey = 0;
  // The interrupted step's text state, kept while the pages run for F2.
  std::string keptTextBlock;
  int keptTextX = 0;
  int keptTextY = 0;
};

}  // namespace boskel
