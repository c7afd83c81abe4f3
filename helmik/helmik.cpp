#include "helmik/helmik.h"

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
using machine::Machine;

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

// Until the editor and the judging are built, Enter settles nothing and counts nothing: the task
// simply ends.
Helmik::Entry Helmik::EditAnswer() {
  lesson::FlushKeyboard(m);
  while (!m.PollKey().IsChar(machine::kEnterChar)) {
  }
  return Entry::FinishTask;
}

// The instruction pages are not built yet: only F1 is switched as they would switch it.
void Helmik::ShowInstructions() {
  m.DisableKeyTrap(1);
  m.EnableKeyTrap(1);
}

// The question words are not built yet: only F3 is switched.
void Helmik::ShowQuestionWords() {
  m.DisableKeyTrap(3);
  m.EnableKeyTrap(3);
}

// The results are not built yet: the round, and the program, end here.
void Helmik::ShowResults() {
  m.EndProgram();
}

}  // namespace helmik
