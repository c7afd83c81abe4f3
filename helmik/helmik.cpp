#include "helmik/helmik.h"

#include "common/lesson/closing.h"
#include "common/lesson/data_text.h"
#include "common/lesson/draw.h"
#include "common/machine/control.h"
#include "helmik/texts.h"

namespace embedded {
extern const std::string_view helmik_questions;
}

namespace helmik {

using machine::BoxKind;
using machine::Jump;
using machine::Key;
using machine::Machine;
using machine::PasteAction;

namespace {

QuestionBank BuiltInBank(machine::CodePage page) {
  machine::DataList data = lesson::DataListFromText(embedded::helmik_questions, page);
  return ReadQuestionBank(data);
}

// `count` characters of `text` from position `from` (counted from 1); past the end, fewer or none.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from > text.size()) return {};
  return text.substr(from - 1, count);
}

// The characters the answer field takes, by their codes: letters, digits, the blank and , ' - ?
bool IsAnswerCharacter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == ',' || c == '\'' || c == '-' || c == '?';
}

constexpr int kFieldLength = 72;
constexpr int kLineStartX = 8, kLineEndX = 192;
constexpr int kFirstLineY = 55, kLastLineY = 71;

// The arrows of the instructions' second page: each a shaft and two strokes of its head, all three
// ending at the tip.
constexpr std::array<int, 4> kArrowLines[4][3] = {
    {{15, 99, 8, 99}, {11, 96, 8, 99}, {11, 102, 8, 99}},         // left
    {{20, 102, 20, 95}, {17, 98, 20, 95}, {23, 98, 20, 95}},      // up
    {{28, 96, 28, 103}, {25, 100, 28, 103}, {31, 100, 28, 103}},  // down
    {{33, 99, 40, 99}, {37, 96, 40, 99}, {37, 102, 40, 99}},      // right
};

}  // namespace

const lesson::Lesson kLesson{"helmik", "HELMIK", machine::CodePage::Cp866,
                             &lesson::RunKept<Helmik>};

Helmik::Helmik(Machine& machine) : m(machine), bank(BuiltInBank(m.codePage())) {}

void Helmik::StartProgram() {
  m.ResetProgramState();
  m.SetScreenMode(1);
  m.LoadBinaryImage("helmik.pic");
  m.PlayMelody(lesson::kTitleMelody150);
  // The melody has played to its end by now; the old program waited only while one note was
  // still queued, so nothing waits here.
  while (m.CountQueuedNotes() == 1) {
  }
  lesson::LoadGlyphTable(m, glyphTable, "8x8tb.fon");
  m.SetSoftKeyLine(false);
  m.SetScreenMode(1);
  lesson::InstallGlyphTable(m, glyphTable);
  m.ClearScreen();
  m.SetTextColors(0, 1);
  RunFrom(Entry::StartRound);
  m.EndProgram();
}

void Helmik::RunFrom(Entry first) {
  machine::RunFrom(first, [this](Entry entry) {
    for (;;) entry = Enter(entry);
  });
}

Helmik::Entry Helmik::Enter(Entry step) {
  switch (step) {
    case Entry::StartRound:
      return StartRound();
    case Entry::SetUpItem:
      return SetUpItem();
    case Entry::FetchItem:
      return FetchItem();
    case Entry::EditAnswer:
      return EditAnswer();
    case Entry::WaitEditKey:
      return WaitEditKey();
    case Entry::FinishTask:
      return FinishTask();
    case Entry::ShowResults:
      ShowResults();
  }
  ShowResults();
}

Helmik::Entry Helmik::StartRound() {
  taskIndex = 0;
  presentedCount = 0;
  rightFirstCount = 0;
  rightSecondCount = 0;
  attemptNumber = 1;
  m.ClearScreen();
  ShowInstructions();
  m.SetKeyTrapHandler(1, [this] { ShowInstructions(); });
  m.SetKeyTrapHandler(3, [this] { ShowQuestionWords(); });
  m.SetKeyTrapHandler(5, [] { Jump(Entry::ShowResults); });
  for (const int n : {1, 3, 5}) m.EnableKeyTrap(n);
  DrawFrame();
  m.MoveTextCursor(25, 2);
  m.DrawText(Text(texts::kKeyLine));
  acceptedQuestions.fill(std::string(kEmptySlotMark));
  return ShuffleGroups();
}

void Helmik::DrawFrame() {
  m.DrawLineOrBox(0, 50, 206, 81, 0, BoxKind::FilledBox);  // AnswerPane
  m.DrawLineOrBox(0, 50, 206, 81, 1, BoxKind::Box);
  m.DrawLineOrBox(0, 153, 261, 187, 0, BoxKind::FilledBox);  // MessagePane
  m.DrawLineOrBox(0, 153, 261, 187, 2, BoxKind::Box);
  m.DrawLineOrBox(0, 0, 261, 81, 1, BoxKind::Box);  // the upper frame
  // The ChartPane last, so that its edges are the ones seen where the boxes meet.
  m.DrawLineOrBox(206, 0, 261, 81, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(206, 0, 261, 81, 2, BoxKind::Box);
}

Helmik::Entry Helmik::ShuffleGroups() {
  // Reseeded from the seconds alone, second 0 too: the plan of a round depends on nothing else.
  lesson::DrawItemOrder(m, lesson::ClockSeconds(m), 0, 9, plan.groupOrder);
  for (int& v : plan.variantOf) v = lesson::DrawInRange(m.NextRandom(1), 0, 9);
  taskIndex = 0;
  // The slots were just reset and the panes just drawn: the first task clears nothing.
  return Entry::FetchItem;
}

Helmik::Entry Helmik::FinishTask() {
  m.MoveTextCursor(23, 8);
  m.DrawText(Text(texts::kPressSpace));
  m.MoveTextCursor(3, 27);
  m.DrawFormatted("##", {rightFirstCount, rightSecondCount, presentedCount}, true);
  lesson::WaitAnyKey(m);
  if (taskIndex >= 9) ShowResults();
  ++taskIndex;
  return Entry::SetUpItem;
}

Helmik::Entry Helmik::SetUpItem() {
  acceptedQuestions.fill(std::string(kEmptySlotMark));
  m.DrawLineOrBox(1, 1, 205, 49, 0, BoxKind::FilledBox);     // inside the SentencePane
  m.DrawLineOrBox(1, 51, 205, 80, 0, BoxKind::FilledBox);    // inside the AnswerPane
  m.DrawLineOrBox(1, 154, 260, 186, 0, BoxKind::FilledBox);  // inside the MessagePane
  m.DrawLineOrBox(1, 84, 260, 152, 0, BoxKind::FilledBox);   // the ListArea
  return Entry::FetchItem;
}

Helmik::Entry Helmik::FetchItem() {
  const auto t = static_cast<std::size_t>(taskIndex);
  const QuestionItem& item = bank[static_cast<std::size_t>(plan.groupOrder[t])]
                                 .items[static_cast<std::size_t>(plan.variantOf[t])];
  sentence = item.sentence;
  for (std::size_t i = 0; i < item.questions.size(); ++i) acceptedQuestions[i] = item.questions[i];
  for (int line = 0; line < 3; ++line) {
    m.MoveTextCursor(2 + line, 2);
    m.DrawTextLine(Slice(sentence, static_cast<std::size_t>(1 + 24 * line), 24));
  }
  AnswerBuffer.assign(72, ' ');
  editKey.clear();
  cursorPos = 1;
  cursorX = 8;
  cursorY = 55;
  return Entry::EditAnswer;
}

// --- The answer editor -------------------------------------------------------------------

Helmik::Entry Helmik::Edit(EditStep step) {
  for (;;) {
    if (step == EditStep::EditAnswer) ShowCursorMark();
    ReadEditKey();
    step = HandleEditKey();
    if (step == EditStep::CheckAnswer) return CheckAnswer();
  }
}

// The strip is taken before the mark covers it, so that EraseCursor gives back what was there.
void Helmik::ShowCursorMark() {
  const int y = cursorY + 8;
  m.CaptureScreenRegion(cursorX, y, cursorX + 6, y, CursorSave);
  m.DrawLineOrBox(cursorX, y, cursorX + 6, y, 2, BoxKind::Line);
}

// One key at a time: whatever was typed while it was read is lost.
void Helmik::ReadEditKey() {
  Key key;
  while ((key = m.PollKey()).empty()) {
  }
  editKey = key.Text();
  lesson::FlushKeyboard(m);
}

// The cursor's cell one step back or on, across the line ends.
void Helmik::CellBack() {
  if (cursorX == kLineStartX) {
    cursorX = kLineEndX;
    cursorY -= 8;
  } else {
    cursorX -= 8;
  }
}

void Helmik::CellForward() {
  if (cursorX == kLineEndX) {
    cursorX = kLineStartX;
    cursorY += 8;
  } else {
    cursorX += 8;
  }
}

void Helmik::EraseCursor() {
  m.PasteScreenRegion(cursorX, cursorY + 8, CursorSave, PasteAction::Store);
}

Helmik::EditStep Helmik::HandleEditKey() {
  if (editKey.size() == 2) {
    editKey.erase(0, 1);
    return HandleExtendedKey(static_cast<std::uint8_t>(editKey[0]));
  }
  const auto c = static_cast<std::uint8_t>(editKey[0]);
  if (c == machine::kEnterChar) return EditStep::CheckAnswer;
  if (c == machine::kBackspaceChar) {
    if (cursorPos == 1) return HandleExtendedKey(machine::scan::kDel);
    AnswerBuffer.erase(static_cast<std::size_t>(cursorPos - 2), 1);
    AnswerBuffer.push_back(' ');
    --cursorPos;
    EraseCursor();
    CellBack();
    return RedrawAnswer();
  }
  if (!IsAnswerCharacter(c)) return EditStep::WaitEditKey;
  return TypeCharacter(static_cast<char>(c));
}

Helmik::EditStep Helmik::HandleExtendedKey(std::uint8_t scanCode) {
  const auto at = static_cast<std::size_t>(cursorPos - 1);
  switch (scanCode) {
    case machine::scan::kHome:
      EraseCursor();
      cursorPos = 1;
      cursorX = kLineStartX;
      cursorY = kFirstLineY;
      return EditStep::EditAnswer;
    case machine::scan::kLeft:
      if (cursorPos == 1) return EditStep::WaitEditKey;
      --cursorPos;
      EraseCursor();
      CellBack();
      return EditStep::EditAnswer;
    case machine::scan::kRight:
      if (cursorPos == kFieldLength) return EditStep::WaitEditKey;
      ++cursorPos;
      EraseCursor();
      CellForward();
      return EditStep::EditAnswer;
    case machine::scan::kUp:
      if (cursorY == kFirstLineY) return EditStep::WaitEditKey;
      cursorPos -= 24;
      EraseCursor();
      cursorY -= 8;
      return EditStep::EditAnswer;
    case machine::scan::kDown:
      if (cursorY == kLastLineY) return EditStep::WaitEditKey;
      cursorPos += 24;
      EraseCursor();
      cursorY += 8;
      return EditStep::EditAnswer;
    case machine::scan::kIns:
      // The redraw covers the old mark with whole cells, so it is not erased first.
      AnswerBuffer.insert(at, 1, ' ');
      AnswerBuffer.pop_back();
      return RedrawAnswer();
    case machine::scan::kDel:
      AnswerBuffer.erase(at, 1);
      AnswerBuffer.push_back(' ');
      return RedrawAnswer();
    default:
      // Any other extended key would reach the typing as the character of its scan code (End as
      // O, F7 as A): it is ignored instead.
      return EditStep::WaitEditKey;
  }
}

Helmik::EditStep Helmik::RedrawAnswer() {
  for (int line = 0; line < 3; ++line) {
    m.MoveTextCursor(8 + line, 2);
    m.DrawTextLine(std::string_view(AnswerBuffer).substr(static_cast<std::size_t>(24 * line), 24));
  }
  return EditStep::EditAnswer;
}

Helmik::EditStep Helmik::TypeCharacter(char c) {
  AnswerBuffer[static_cast<std::size_t>(cursorPos - 1)] = c;
  EraseCursor();
  const machine::TextCell cell = Machine::CellFromPixel(cursorX, cursorY);
  m.MoveTextCursor(cell.row, cell.column);
  m.DrawTextLine(std::string(1, c));
  // The last position is overwritten again by the next character.
  if (cursorPos < kFieldLength) {
    ++cursorPos;
    CellForward();
  }
  return EditStep::EditAnswer;
}

// --- Judging and the chart ---------------------------------------------------------------

Helmik::Entry Helmik::CheckAnswer() {
  MakeAnswerKey();
  MakeAcceptedKeys();
  if (!AnswerIsRight()) return ShowWrongAnswer();
  if (attemptNumber == 1) {
    ++rightFirstCount;
    return PraiseFirstAttempt();
  }
  ++rightSecondCount;
  attemptNumber = 1;
  return PraiseSecondAttempt();
}

// The answer loses what the learner need not type (blanks, commas, question marks, hyphens) and
// its letter case; apostrophes and digits stay.
void Helmik::MakeAnswerKey() {
  answerKey.clear();
  for (const char c : AnswerBuffer) {
    if (c == ' ' || c == ',' || c == '?' || c == '-') continue;
    answerKey.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
}

// The stored questions are in capitals already; their blanks are there for the list only.
void Helmik::MakeAcceptedKeys() {
  for (std::size_t j = 0; j < acceptedKeys.size(); ++j) {
    acceptedKeys[j].clear();
    for (const char c : acceptedQuestions[j]) {
      if (c != ' ') acceptedKeys[j].push_back(c);
    }
  }
}

// Right when the answer begins with an accepted question: more may follow, nothing may come
// before. An empty slot, and an empty key, which every answer would begin with, never match.
bool Helmik::AnswerIsRight() const {
  for (const std::string& key : acceptedKeys) {
    if (key != kEmptySlotMark && !key.empty() && answerKey.starts_with(key)) return true;
  }
  return false;
}

Helmik::Entry Helmik::ShowWrongAnswer() {
  if (attemptNumber == 1) {
    m.MoveTextCursor(21, 2);
    m.DrawTextLine(Text(texts::kTryAgain));
    m.PlayMelody(texts::kWrongAnswerMelody);
    attemptNumber = 2;
    // The answer, the cursor and its mark stay as they are, and so does the message.
    return Entry::WaitEditKey;
  }
  ClearMessagePane();
  m.MoveTextCursor(21, 2);
  m.DrawTextLine(Text(texts::kFailedLine1));
  m.MoveTextCursor(22, 2);
  m.DrawTextLine(Text(texts::kFailedLine2));
  m.PlayMelody(texts::kWrongAnswerMelody);
  attemptNumber = 1;
  ListAcceptedQuestions();
  DrawChartBlock(ChartColumn::Presented, presentedCount + 1);
  ++presentedCount;
  return Entry::FinishTask;
}

// Each question as stored, a blank before it and "..." after it, in rows of 31 characters: a
// longer line goes on in the next row after a blank.
void Helmik::ListAcceptedQuestions() {
  constexpr std::size_t kRow = 31;
  m.MoveTextCursor(12, 1);
  for (const std::string& question : acceptedQuestions) {
    if (question == kEmptySlotMark) return;
    const std::string line = " " + question + "...";
    m.DrawTextLine(std::string_view(line).substr(0, kRow));
    if (line.size() > kRow) {
      m.DrawText(" ");
      m.DrawTextLine(std::string_view(line).substr(kRow));
    }
  }
}

Helmik::Entry Helmik::PraiseFirstAttempt() {
  m.MoveTextCursor(21, 10);
  m.DrawTextLine(Text(texts::kPraiseFirst));
  m.PlayMelody(texts::kRightAnswerMelody);
  DrawChartBlock(ChartColumn::Presented, presentedCount + 1);
  ++presentedCount;
  DrawChartBlock(ChartColumn::RightFirst, rightFirstCount);
  return Entry::FinishTask;
}

// The retry message of the first attempt goes first.
Helmik::Entry Helmik::PraiseSecondAttempt() {
  ClearMessagePane();
  m.MoveTextCursor(21, 13);
  m.DrawTextLine(Text(texts::kPraiseSecond));
  m.PlayMelody(texts::kRightAnswerMelody);
  DrawChartBlock(ChartColumn::Presented, presentedCount + 1);
  ++presentedCount;
  DrawChartBlock(ChartColumn::RightSecond, rightSecondCount);
  return Entry::FinishTask;
}

void Helmik::ClearMessagePane() {
  m.DrawLineOrBox(1, 154, 260, 186, 0, BoxKind::FilledBox);
}

// Block n of a column spans y 79 - 4n to 83 - 4n: neighbouring blocks share one pixel row.
void Helmik::DrawChartBlock(ChartColumn column, int n) {
  static constexpr int kLeft[] = {212, 229, 246};
  const int x = kLeft[static_cast<int>(column)];
  const int top = 79 - 4 * n;
  m.DrawLineOrBox(x, top, x + 10, top + 4, 2, BoxKind::FilledBox);
  m.DrawLineOrBox(x, top, x + 10, top + 4, 3, BoxKind::Box);
}

// --- The screens outside the task --------------------------------------------------------

// The prompt at the foot of a help page, without a line end; any key turns the page.
void Helmik::ClosePage(int row, int column, std::string_view prompt) {
  m.MoveTextCursor(row, column);
  m.DrawText(Text(prompt));
  lesson::WaitAnyKey(m);
}

void Helmik::DrawTexts(std::span<const texts::PlacedText> lines) {
  for (const texts::PlacedText& line : lines) {
    m.MoveTextCursor(line.row, line.column);
    m.DrawTextLine(Text(line.text));
  }
}

// The whole screen is kept: the ResultScreen reaches past the task screen's right edge.
template <class Pages>
void Helmik::ShowHelpScreen(int n, std::span<std::uint8_t> save, Pages&& pages) {
  m.DisableKeyTrap(n);
  m.CaptureScreenRegion(0, 0, 319, 199, save);
  try {
    pages();
  } catch (const machine::JumpTo<Entry>&) {
    // F5 abandons the screen. Its key is live again, or pressed at the closing question it would
    // reach the question and end the program.
    m.EnableKeyTrap(n);
    throw;
  }
  m.ClearScreen();
  m.PasteScreenRegion(0, 0, save, PasteAction::Store);
  m.EnableKeyTrap(n);
}

void Helmik::ShowInstructions() {
  ShowHelpScreen(1, instructionsSave, [this] {
    ShowInstructionsPage1();
    ShowInstructionsPage2();
  });
}

void Helmik::ShowInstructionsPage1() {
  m.ClearScreen();
  DrawTexts(texts::kInstructionsIntro);
  m.DrawLineOrBox(0, 50, 257, 198, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(0, 50, 258, 198, 1, BoxKind::Box);
  DrawTexts(texts::kInstructionsTask);
  m.DrawLineOrBox(24, 153, 39, 153, 1, BoxKind::Line);  // under the example's HE
  m.MoveTextCursor(21, 4);
  m.DrawTextLine(Text(texts::kExampleQuestion));
  m.DrawLineOrBox(14, 120, 241, 177, 2, BoxKind::Box);
  ClosePage(24, 7, texts::kPressSpacePage);
}

void Helmik::ShowInstructionsPage2() {
  m.ClearScreen();
  m.DrawLineOrBox(0, 0, 255, 65, 0, BoxKind::FilledBox);
  DrawTexts(texts::kInstructionsMay);
  m.DrawLineOrBox(0, 0, 263, 65, 2, BoxKind::Box);
  m.DrawLineOrBox(0, 65, 263, 190, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(0, 65, 263, 190, 2, BoxKind::Box);
  DrawTexts(texts::kInstructionsKeysHeading);
  for (const auto& arrow : kArrowLines) {
    for (const auto& [x1, y1, x2, y2] : arrow) m.DrawLineOrBox(x1, y1, x2, y2, 2, BoxKind::Line);
  }
  m.MoveTextCursor(13, 7);
  m.DrawTextLine(Text(texts::kArrowsLabel));
  DrawTexts(texts::kInstructionsKeys);
  ClosePage(23, 7, texts::kPressSpacePage);
}

void Helmik::ShowQuestionWords() {
  ShowHelpScreen(3, questionWordsSave, [this] {
    m.ClearScreen();
    for (std::size_t i = 0; i < texts::kQuestionWords.size(); ++i) {
      m.MoveTextCursor(2 + static_cast<int>(i), 1);
      m.DrawTextLine(Text(texts::kQuestionWords[i]));
    }
    m.DrawLineOrBox(0, 0, 258, 180, 2, BoxKind::Box);
    ClosePage(23, 8, texts::kPressSpaceWords);
  });
}

// The counts of the round so far: a task that F5 abandoned is not among them. No key trap is
// switched here, so F1 and F3 show their screens over the question.
void Helmik::ShowResults() {
  m.ClearScreen();
  m.MoveTextCursor(2, 13);
  m.DrawTextLine(Text(texts::kResultsHeading));
  const struct {
    std::string_view label;
    const int* count;
  } rows[] = {
      {texts::kPresentedLabel, &presentedCount},       {texts::kRightLabel, nullptr},
      {texts::kFirstAttemptLabel, &rightFirstCount},   {texts::kRightLabel, nullptr},
      {texts::kSecondAttemptLabel, &rightSecondCount},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    m.MoveTextCursor(3 + static_cast<int>(i), 9);
    if (rows[i].count == nullptr) {
      m.DrawTextLine(Text(rows[i].label));
    } else {
      m.DrawText(Text(rows[i].label));
      m.DrawNumber(*rows[i].count, true);
    }
  }
  m.DrawLineOrBox(49, 0, 270, 68, 1, BoxKind::Box);
  m.MoveTextCursor(15, 4);
  m.DrawText(Text(texts::kOnceMore));
  lesson::FlushKeyboard(m);
  lesson::AwaitOnceMoreAnswer(m);
  m.SetSoftKeyLine(false);
  // After F5 brought the learner here its trap is still held, and a press of it here would wait
  // for the new round to arm it and end that round at once. Switching it off forgets the press.
  m.DisableKeyTrap(5);
  m.EnableKeyTrap(5);
  Jump(Entry::StartRound);
}

}  // namespace helmik
