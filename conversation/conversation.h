// The conversation engine of LUNDAR and GASTEN: the start of the program and of each pass, the
// dialogue screen and its steps, the runner over a script's nodes, the farewell and once more.
// A program is this engine with its settings record and its script.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/lesson/lesson.h"
#include "common/lesson/picture_bank.h"
#include "common/lesson/startup.h"
#include "common/machine/machine.h"
#include "conversation/dictionary.h"
#include "conversation/script.h"
#include "conversation/settings.h"

namespace conversation {

// What a text print showed, for the branch walker of the tests: the rows drawn and the text's
// whole row count at its width.
struct PrintRecord {
  int firstRow = 0, column = 0, rowStep = 1, width = 0;
  std::vector<std::string> rows;  // as drawn, in the code page
  int wholeRows = 0;              // the rows the text needs, with no line limit
  bool emptied = false;           // a row left empty by a word longer than the width
};
struct PasteRecord {
  int bank = 0, slot = 0;
  lesson::PastePlace at;
};
struct LineRecord {
  int row = 0, column = 0, length = 0;
};
// A clearing of the text boxes or the comment box, after `prints` texts of the pass.
struct ClearRecord {
  std::size_t prints = 0;
  Rect area;
};

class Conversation {
 public:
  Conversation(machine::Machine& machine, const Settings& settings, Script script);
  virtual ~Conversation() = default;

  // The program's entry: title, banks and font, then passes until the learner declines another.
  [[noreturn]] void StartProgram();

 private:
  friend struct ConversationProbe;  // tests reach the subroutines

  // Where a jump that never returns carries on.
  enum class Entry { StartRound, ShowFarewell };
  void RunFrom(Entry first);

  // The start and the opening.
  void CheckPictureSlots();
  void WaitForTitleMelody();
  [[noreturn]] void StartRound();
  void ShowIntroduction();
  void ShowIntroductionPage();
  void ShowExamplePage();
  void AwaitPageKey();
  void AskLearnerName();
  void GreetLearner();
  void BindTraps();
  void FillPlate(const Plate& plate, int paint);

  // The dialogue screen and its steps.
  void DrawDialogueScreen();
  void ClearTextBoxes();
  void ClearCommentBox();
  void ClearPictureArea();
  void PrintWrapped();
  void PrintOptionWrapped();
  void PrintAt(int column);
  void ShowOption(int letter, std::string_view text);
  void ShowPicture(int bank, int slot, lesson::PastePlace at);
  void ShowPicture(const NodePicture& picture);
  void FlashLamp(int lamp);
  void PauseSteps(int steps);
  void ReadChoiceAB();
  void ReadChoiceABC();
  void ReadChoiceYN();
  // The reader of LUNDAR's a, b (and c) keys: true for the sets it takes.
  void ReadChoice(bool withC);
  void EnableFunctionKeys();
  void DisableFunctionKeys();
  void WaitAnyKey();

  // The script.
  [[noreturn]] void RunConversation();
  int RunNode(int index);
  void PrintNodeText(std::string_view text, bool asOption);
  int Answer() const;  // 0, 1 or 2: the flag of the last reader that is set
  void ReadAnswer(std::size_t options, bool enable);
  void ShowCommentTexts(const DialogueNode& node, int lundarRow);
  void DrawEndingLines(const DialogueNode& node);

  // The farewell.
  [[noreturn]] void PlayClosingMelody();
  [[noreturn]] void ShowFarewell();
  [[noreturn]] void AskOnceMore();
  // The dictionary key's handler: the program's dictionary over the screen, which it restores.
  void ShowDictionary();
  void ShowLundarDictionary();  // lundar_dictionary.cpp
  void ShowGastenDictionary();  // gasten_dictionary.cpp

  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }
  void Line(int row, int column, std::string_view utf8);
  bool lundar() const { return s.program == Program::Lundar; }

  machine::Machine& m;
  const Settings& s;
  Script script;

  std::vector<lesson::PictureBank> banks;
  ScreenSave screenSave;  // the screen under the dictionary
  lesson::GlyphTable glyphTable{};

  // The pass.
  std::string userName;  // in the code page, at most 10 characters
  int mainQuestion = 0;  // main questions begun in this pass
  int phrasingFlag = 0;

  // The printer's input.
  std::string printText;  // in the code page
  int textRow = 0;
  int wrapWidth = 0;
  int maxLines = 0;

  // The readers' flags.
  int chosenA = 0, chosenB = 0, chosenC = 0;
  int answeredYes = 0, answeredNo = 0;

  // What the texts and pictures of the pass showed, for the tests' branch walker.
  std::vector<PrintRecord> prints;
  std::vector<PasteRecord> pastes;
  std::vector<LineRecord> fixedLines;  // ending lines and "Okay."
  std::vector<ClearRecord> clears;
  std::vector<int> visited;
};

}  // namespace conversation
