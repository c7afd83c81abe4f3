#include "conversation/conversation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/lesson/closing.h"
#include "common/lesson/wrap.h"
#include "common/machine/control.h"

namespace conversation {

using machine::BoxKind;
using machine::Jump;
using machine::Key;
using machine::Machine;

namespace {

constexpr std::size_t kMaxNameLength = 10;

// One counted step of the old busy loops, so that LUNDAR's lamp (30101 steps) stays lit about
// half a second.
constexpr double kStepMicroseconds = 500000.0 / 30101;
// The pauses go by in slices of steps, each a step boundary: a handler that runs in one slice
// costs the pause at most that slice, and the rest of the pause follows its return.
constexpr int kStepsASlice = 60;

bool IsOneOf(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

}  // namespace

Conversation::Conversation(Machine& machine, const Settings& settings, Script nodes)
    : m(machine), s(settings), script(std::move(nodes)) {
  for (const BankFile& bank : s.banks) banks.emplace_back(bank.words, bank.slotWords);
}

void Conversation::StartProgram() {
  m.ResetProgramState();
  m.SetScreenMode(1);
  m.LoadBinaryImage(s.titlePicture);
  m.PlayMelody(lesson::kTitleMelody150);
  WaitForTitleMelody();
  for (std::size_t i = 0; i < banks.size(); ++i) banks[i].Load(m, s.banks[i].file);
  CheckPictureSlots();
  lesson::LoadGlyphTable(m, glyphTable, s.fontFile);
  if (!s.installGlyphsEachRound) lesson::InstallGlyphTable(m, glyphTable);
  RunFrom(Entry::StartRound);
  m.EndProgram();
}

void Conversation::WaitForTitleMelody() {
  if (s.waitWhileOneNote) {
    while (m.CountQueuedNotes() == 1) {
    }
  } else {
    while (m.CountQueuedNotes() != 0) {
    }
  }
}

void Conversation::RunFrom(Entry first) {
  machine::RunFrom(first, [this](Entry entry) {
    switch (entry) {
      case Entry::StartRound:
        StartRound();
      case Entry::ShowFarewell:
        ShowFarewell();
    }
  });
}

// Nothing in a bank file limits its pictures: one too big for its slot would be read from the
// next slot, one too big for its place would leave the screen. So every slot the script shows is
// checked at its paste point before the first pass.
void Conversation::CheckPictureSlots() {
  for (const DialogueNode& node : script) {
    const NodePicture& p = node.picture;
    if (p.bank < 0) continue;
    const lesson::PastePlace at = p.x < 0 ? s.picturePoint : lesson::PastePlace{p.x, p.y};
    const std::array places{at};
    banks.at(static_cast<std::size_t>(p.bank))
        .CheckSlot(p.slot * s.banks[static_cast<std::size_t>(p.bank)].slotWords, 2, places);
  }
}

void Conversation::Line(int row, int column, std::string_view utf8) {
  m.MoveTextCursor(row, column);
  m.DrawTextLine(Text(utf8));
}

// --- The start of a pass -------------------------------------------------------------------

void Conversation::StartRound() {
  mainQuestion = 0;
  prints.clear();
  pastes.clear();
  fixedLines.clear();
  clears.clear();
  visited.clear();
  if (s.installGlyphsEachRound) {
    m.SetScreenMode(1);
    lesson::InstallGlyphTable(m, glyphTable);
  }
  ShowIntroduction();
  AskLearnerName();
  GreetLearner();
  BindTraps();
  WaitAnyKey();
  if (!lundar()) DrawDialogueScreen();
  RunConversation();
}

void Conversation::BindTraps() {
  m.SetKeyTrapHandler(s.exitTrap, [] { Jump(Entry::ShowFarewell); });
  m.SetKeyTrapHandler(s.dictionaryTrap, [this] { ShowDictionary(); });
}

void Conversation::ShowIntroduction() {
  ShowIntroductionPage();
  ShowExamplePage();
}

void Conversation::AwaitPageKey() {
  lesson::FlushKeyboard(m);
  while (m.PollKey().empty()) {
  }
}

void Conversation::FillPlate(const Plate& plate, int paint) {
  for (const Point& seed : plate.seeds) m.FloodFillArea(seed.x, seed.y, paint, 3);
}

void Conversation::ShowIntroductionPage() {
  m.ClearScreen();
  if (!lundar()) {
    // The triple frame stays until the name screen.
    m.DrawLineOrBox(4, 2, 318, 198, 2, BoxKind::Box);
    m.DrawLineOrBox(6, 4, 316, 196, 3, BoxKind::Box);
    m.DrawLineOrBox(5, 3, 317, 197, 1, BoxKind::Box);
  }
  for (const texts::PageLine& line : s.introduction) Line(line.row, s.pageColumn, line.text);
  if (!lundar()) {
    m.DrawLineOrBox(s.introPlate.outline.x1, s.introPlate.outline.y1, s.introPlate.outline.x2,
                    s.introPlate.outline.y2, 3, BoxKind::Box);
    FillPlate(s.introPlate, 2);
  }
  AwaitPageKey();
}

void Conversation::ShowExamplePage() {
  if (lundar()) {
    m.ClearScreen();
  } else {
    m.DrawLineOrBox(7, 5, 315, 195, 0, BoxKind::FilledBox);
  }
  for (const texts::PageLine& line : s.example) Line(line.row, s.pageColumn, line.text);
  if (!lundar()) {
    Line(23, 6, texts::gasten::kExamplePrompt);
    m.DrawLineOrBox(36, 170, 285, 190, 2, BoxKind::Box);
  }
  AwaitPageKey();
}

void Conversation::AskLearnerName() {
  m.ClearScreen();
  Line(s.nameQuestionRow, 12, s.nameQuestion);
  Line(s.nameHintRow, s.nameHintColumn, s.nameHint);
  m.MoveTextCursor(s.nameInputRow, 12);
  std::string typed;
  if (lundar()) {
    m.InputFields(Text(s.namePrompt), typed);
  } else {
    m.InputLine(Text(s.namePrompt), typed);
  }
  m.ClearScreen();
  userName = typed.substr(0, std::min(typed.size(), kMaxNameLength));
  if (lundar()) lesson::FlushKeyboard(m);
}

void Conversation::GreetLearner() {
  if (lundar()) {
    m.MoveTextCursor(6, 15);
    m.DrawText(Text(texts::lundar::kHallo));
    m.DrawText(userName);
    m.DrawTextLine(Text(texts::lundar::kHalloEnd));
    Line(9, 16, texts::lundar::kLetsTalk);
    m.DrawLineOrBox(108, 82, 217, 124, 2, BoxKind::Box);
    Line(13, 19, texts::lundar::kAbout);
    Line(14, 17, texts::lundar::kYourself);
    Line(18, 15, texts::lundar::kPressAnyKey);
    return;
  }
  m.MoveTextCursor(4, 14);
  m.DrawText(Text(texts::gasten::kHallo));
  m.DrawText(userName);
  m.DrawTextLine(Text(texts::gasten::kHalloEnd));
  PauseSteps(251);
  Line(6, 13, texts::gasten::kLetsTalk);
  m.DrawLineOrBox(88, 70, 225, 140, 3, BoxKind::Box);
  m.DrawLineOrBox(86, 68, 227, 142, 3, BoxKind::Box);
  Line(12, 18, texts::gasten::kYour);
  Line(14, 15, texts::gasten::kFutureWife);
  FillPlate(s.greetingPlate, 2);
  Line(20, 14, texts::gasten::kPressAnyKey);
}

// --- The dialogue screen -------------------------------------------------------------------

void Conversation::DrawDialogueScreen() {
  m.ClearScreen();
  if (lundar()) {
    for (const Plate& lamp : s.lamps) {
      const Rect& r = lamp.outline;
      m.DrawLineOrBox(r.x1, r.y1, r.x2, r.y2, 3, BoxKind::Box);
    }
    const std::string_view letters = texts::lundar::kLampLetters;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      Line(2, 17 + 3 * static_cast<int>(i), letters.substr(i, 1));
    }
    m.DrawLineOrBox(23, 12, 119, 12, 3, BoxKind::Line);
    m.DrawLineOrBox(191, 12, 281, 12, 3, BoxKind::Line);
    m.DrawLineOrBox(23, 12, 23, 189, 3, BoxKind::Line);
    m.DrawLineOrBox(281, 12, 281, 189, 3, BoxKind::Line);
    m.DrawLineOrBox(23, 189, 281, 189, 3, BoxKind::Line);
    m.DrawLineOrBox(28, 25, 201, 98, 1, BoxKind::Box);
    m.DrawLineOrBox(29, 26, 200, 97, 1, BoxKind::Box);
    m.DrawLineOrBox(28, 106, 276, 187, 1, BoxKind::Box);
    m.DrawLineOrBox(29, 107, 275, 186, 1, BoxKind::Box);
    m.MoveTextCursor(25, 5);
    m.DrawText(Text(texts::lundar::kKeyLine));
    return;
  }
  m.DrawLineOrBox(10, 12, 317, 178, 3, BoxKind::Box);
  // Its opaque cells cover the frame's top edge where the lamp stands.
  m.MoveTextCursor(2, 16);
  m.DrawText(Text(texts::gasten::kLamp));
  m.DrawLineOrBox(120, 5, 192, 17, 3, BoxKind::Box);
  m.DrawLineOrBox(157, 5, 157, 17, 3, BoxKind::Line);
  m.MoveTextCursor(24, 3);
  m.DrawText(Text(texts::gasten::kKeyLine));
  for (const Plate& plate : s.keyPlates) {
    const Rect& r = plate.outline;
    m.DrawLineOrBox(r.x1, r.y1, r.x2, r.y2, 3, BoxKind::Box);
  }
  for (const Plate& plate : s.keyPlates) FillPlate(plate, 2);
  m.DrawLineOrBox(14, 21, 227, 85, 2, BoxKind::Box);
  m.DrawLineOrBox(14, 90, 313, 174, 2, BoxKind::Box);
}

void Conversation::ClearTextBoxes() {
  for (const Rect& r : {s.questionInside, s.commentInside}) {
    m.DrawLineOrBox(r.x1, r.y1, r.x2, r.y2, 0, BoxKind::FilledBox);
    clears.push_back({prints.size(), r});
  }
}

void Conversation::ClearCommentBox() {
  const Rect& r = s.commentClear;
  m.DrawLineOrBox(r.x1, r.y1, r.x2, r.y2, 0, BoxKind::FilledBox);
  clears.push_back({prints.size(), r});
}

void Conversation::ClearPictureArea() {
  const Rect& r = s.pictureArea;
  m.DrawLineOrBox(r.x1, r.y1, r.x2, r.y2, 0, BoxKind::FilledBox);
}

void Conversation::PrintWrapped() {
  PrintAt(s.wrapColumn);
}

void Conversation::PrintOptionWrapped() {
  wrapWidth = 27;
  PrintAt(s.optionColumn);
}

void Conversation::PrintAt(int column) {
  const std::vector<std::string> rows = lesson::WrapRows(printText, wrapWidth, maxLines);
  PrintRecord record{textRow, column, s.rowStep, wrapWidth, {}, 0, false};
  record.wholeRows = static_cast<int>(
      lesson::WrapRows(printText, wrapWidth, static_cast<int>(printText.size()) + 1).size());
  for (const std::string& row : rows) {
    m.MoveTextCursor(textRow, column);
    m.DrawTextLine(row);
    record.rows.push_back(row);
    if (row.empty() && !printText.empty()) record.emptied = true;
    textRow += s.rowStep;
  }
  prints.push_back(std::move(record));
}

void Conversation::ShowOption(int letter, std::string_view text) {
  m.MoveTextCursor(textRow, 5);
  const char label[] = {static_cast<char>('a' + letter), ')', ' '};
  m.DrawText(std::string_view(label, 3));
  printText = Text(text);
  PrintOptionWrapped();
}

void Conversation::ShowPicture(int bank, int slot, lesson::PastePlace at) {
  if (s.clearPictureFirst) ClearPictureArea();
  const std::size_t b = static_cast<std::size_t>(bank);
  banks.at(b).Paste(m, slot * s.banks.at(b).slotWords, at, machine::PasteAction::Store);
  pastes.push_back({bank, slot, at});
}

void Conversation::ShowPicture(const NodePicture& picture) {
  ShowPicture(picture.bank, picture.slot,
              picture.x < 0 ? s.picturePoint : lesson::PastePlace{picture.x, picture.y});
}

void Conversation::FlashLamp(int lamp) {
  const Plate& plate = s.lamps.at(static_cast<std::size_t>(lamp));
  FillPlate(plate, 2);
  PauseSteps(s.lampSteps);
  FillPlate(plate, 0);
}

void Conversation::PauseSteps(int steps) {
  for (int done = 0; done < steps; done += kStepsASlice) {
    const int n = std::min(kStepsASlice, steps - done);
    m.Pause(machine::Microseconds(std::llround(n * kStepMicroseconds)));
  }
}

void Conversation::ReadChoiceAB() {
  ReadChoice(false);
}
void Conversation::ReadChoiceABC() {
  ReadChoice(true);
}

void Conversation::ReadChoice(bool withC) {
  for (;;) {
    lesson::FlushKeyboard(m);
    chosenA = 0;
    chosenB = 0;
    if (withC) chosenC = 0;
    Key key;
    while ((key = m.PollKey()).empty()) {
    }
    if (key.kind != Key::Kind::Char) continue;
    const char32_t c = machine::CharForByte(m.codePage(), key.code);
    int* chosen = nullptr;
    if (IsOneOf(c, U"AaАа")) {
      chosen = &chosenA;
    } else if (IsOneOf(c, U"BbБбВв")) {
      chosen = &chosenB;
    } else if (withC && IsOneOf(c, U"CcЦцСс")) {
      chosen = &chosenC;
    }
    if (chosen == nullptr) continue;
    *chosen = 1;
    if (s.flushAfterAnswer) lesson::FlushKeyboard(m);
    return;
  }
}

void Conversation::ReadChoiceYN() {
  for (;;) {
    lesson::FlushKeyboard(m);
    answeredYes = 0;
    answeredNo = 0;
    Key key;
    while ((key = m.PollKey()).empty()) {
    }
    if (key.kind != Key::Kind::Char) continue;
    const char32_t c = machine::CharForByte(m.codePage(), key.code);
    if (IsOneOf(c, U"YyнНУуeE")) {
      answeredYes = 1;
      return;
    }
    if (IsOneOf(c, U"NnТт")) {
      answeredNo = 1;
      return;
    }
  }
}

void Conversation::EnableFunctionKeys() {
  m.EnableKeyTrap(1);
  m.EnableKeyTrap(2);
}

void Conversation::DisableFunctionKeys() {
  m.DisableKeyTrap(1);
  m.DisableKeyTrap(2);
}

void Conversation::WaitAnyKey() {
  lesson::WaitAnyKey(m);
}

// --- The script ----------------------------------------------------------------------------

void Conversation::RunConversation() {
  int node = script.empty() ? kClosingMelody : 0;
  while (node != kClosingMelody) node = RunNode(node);
  PlayClosingMelody();
}

int Conversation::Answer() const {
  if (lundar()) return chosenA != 0 ? 0 : chosenB != 0 ? 1 : 2;
  return answeredYes != 0 ? 0 : 1;
}

void Conversation::ReadAnswer(std::size_t options, bool enable) {
  if (enable) EnableFunctionKeys();
  if (!lundar()) {
    ReadChoiceYN();
  } else if (options > 2) {
    ReadChoiceABC();
  } else {
    ReadChoiceAB();
  }
  FlashLamp(Answer());
  if (lundar()) ClearCommentBox();
}

void Conversation::PrintNodeText(std::string_view text, bool asOption) {
  printText = Text(text);
  if (asOption) {
    PrintOptionWrapped();
  } else {
    PrintWrapped();
  }
}

// Carries out one node with the engine's steps and gives the node that follows it.
int Conversation::RunNode(int index) {
  const DialogueNode& node = script.at(static_cast<std::size_t>(index));
  visited.push_back(index);
  if (node.width != 0) wrapWidth = node.width;
  if (node.setFlag >= 0) phrasingFlag = node.setFlag;
  const auto showOptions = [&] {
    for (std::size_t i = 0; i < node.options.size(); ++i) {
      const Option& option = node.options[i];
      if (!option.directlyBelow) textRow += 1;
      ShowOption(static_cast<int>(i), option.text);
      if (!option.second.empty()) PrintNodeText(option.second, true);
    }
  };
  switch (node.kind) {
    case NodeKind::MainQuestion: {
      if (lundar() && mainQuestion == 0) {
        DrawDialogueScreen();
      } else if (mainQuestion > 0) {
        ClearTextBoxes();
      }
      ++mainQuestion;
      textRow = s.questionRow;
      wrapWidth = node.width != 0 ? node.width : s.questionWidth;
      maxLines = node.maxLines != 0 ? node.maxLines : s.questionMaxLines;
      const bool flagZeroWording = !node.flagZeroText.empty() && phrasingFlag == 0;
      PrintNodeText(flagZeroWording ? node.flagZeroText : node.text, false);
      ShowPicture(node.picture);
      if (lundar()) {
        // The first option stands on the comment box's first row.
        textRow = s.answerRow - 1;
        showOptions();
      }
      ReadAnswer(node.options.size(), true);
      if (!lundar()) {
        textRow = s.answerRow;
        wrapWidth = s.answerWidth;
        maxLines = s.answerMaxLines;
      }
      break;
    }
    case NodeKind::FollowUp:
      ShowCommentTexts(node, s.answerRow);
      showOptions();
      ReadAnswer(lundar() ? 2 : 0, false);
      if (node.setFlagAfterAnswer >= 0) phrasingFlag = node.setFlagAfterAnswer;
      break;
    case NodeKind::Remark:
      ShowCommentTexts(node, s.answerRow + 1);
      WaitAnyKey();
      return node.next[0];
    case NodeKind::Ending:
      if (!lundar()) {
        ClearCommentBox();
        if (node.clearFirst) textRow = s.answerRow;
      }
      if (node.picture.bank >= 0) ShowPicture(node.picture);
      if (!node.text.empty()) {
        textRow = s.answerRow;
        maxLines = node.maxLines != 0 ? node.maxLines : s.answerMaxLines;
        PrintNodeText(node.text, false);
      }
      DrawEndingLines(node);
      return kClosingMelody;
  }
  return node.next.at(static_cast<std::size_t>(Answer()));
}

// The texts of a follow-up or remark in the comment box, with the node's picture before or after
// them. LUNDAR starts them on `lundarRow`; GASTEN goes on below what the box holds.
void Conversation::ShowCommentTexts(const DialogueNode& node, int lundarRow) {
  if (lundar()) {
    textRow = lundarRow;
  } else {
    if (node.clearFirst) {
      ClearCommentBox();
      textRow = s.answerRow;
    }
    maxLines = node.maxLines != 0 ? node.maxLines : s.answerMaxLines;
  }
  if (node.picture.bank >= 0 && !node.picture.afterText) ShowPicture(node.picture);
  if (!node.text.empty()) PrintNodeText(node.text, node.asOption);
  if (!node.second.empty()) PrintNodeText(node.second, false);
  if (node.okay) {
    m.MoveTextCursor(textRow, s.wrapColumn);
    m.DrawTextLine(Text(texts::kOkay));
    fixedLines.push_back({textRow, s.wrapColumn, static_cast<int>(texts::kOkay.size())});
  }
  if (node.picture.bank >= 0 && node.picture.afterText) ShowPicture(node.picture);
}

void Conversation::DrawEndingLines(const DialogueNode& node) {
  for (const EndingLine& line : node.lines) {
    m.MoveTextCursor(line.row, line.column);
    std::string text =
        Text(!line.flagZero.empty() && phrasingFlag == 0 ? line.flagZero : line.before);
    if (line.name) text += userName;
    text += Text(line.after);
    if (line.lineEnd) {
      m.DrawTextLine(text);
    } else {
      m.DrawText(text);
    }
    fixedLines.push_back({line.row, line.column, static_cast<int>(text.size())});
  }
}

// --- The farewell --------------------------------------------------------------------------

void Conversation::PlayClosingMelody() {
  m.PlayMelody(texts::kClosingMelody);
  WaitAnyKey();
  ShowFarewell();
}

void Conversation::ShowFarewell() {
  // Entered from the exit key's handler too, which left its trap held: switching it off and on
  // lets the key draw the farewell afresh at once and forgets a press held over from before.
  m.DisableKeyTrap(s.exitTrap);
  m.EnableKeyTrap(s.exitTrap);
  m.ClearScreen();
  if (!lundar()) m.DisableKeyTrap(s.dictionaryTrap);
  m.MoveTextCursor(6, lundar() ? 9 : 16);
  m.DrawText(Text(s.dear));
  m.DrawText(userName);
  m.DrawTextLine(Text(s.dearEnd));
  for (std::size_t i = 0; i < s.farewell.size(); ++i) {
    const int row = lundar() ? 9 + 2 * static_cast<int>(i) : 8 + 2 * static_cast<int>(i);
    Line(row, lundar() ? 9 : 10, s.farewell[i]);
  }
  if (lundar()) {
    lesson::FlushKeyboard(m);
    Line(23, 4, s.onceMore);
  } else {
    m.MoveTextCursor(18, 4);
    m.DrawText(Text(s.onceMore));
    lesson::FlushKeyboard(m);
  }
  AskOnceMore();
}

void Conversation::AskOnceMore() {
  lesson::AwaitOnceMoreAnswer(m);
  if (!lundar()) m.SetSoftKeyLine(false);
  Jump(Entry::StartRound);
}

void Conversation::ShowDictionary() {
  if (lundar()) {
    ShowLundarDictionary();
  } else {
    ShowGastenDictionary();
  }
}

}  // namespace conversation
