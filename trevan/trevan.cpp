#include "trevan/trevan.h"

#include <memory>
#include <span>

#include "common/lesson/closing.h"
#include "common/lesson/data_text.h"
#include "common/lesson/draw.h"
#include "common/machine/control.h"
#include "trevan/texts.h"

namespace embedded {
extern const std::string_view trevan_sentences;
}

namespace trevan {

using machine::BoxKind;
using machine::Jump;
using machine::Key;
using machine::Machine;

namespace {

// A slot of a picture bank and every place the examples and theory pages paste it.
struct SlotUse {
  int firstWord;
  std::array<lesson::PastePlace, 2> places;
  int placeCount;
};

constexpr SlotUse kFirstBankSlots[] = {
    {0, {{{64, 55}, {50, 42}}}, 2},
    {1400, {{{219, 55}, {34, 63}}}, 2},
    {2800, {{{99, 55}, {104, 39}}}, 2},
    {5600, {{{64, 55}, {29, 50}}}, 2},
};
constexpr SlotUse kSecondBankSlots[] = {
    {0, {{{52, 55}}}, 1},
    {1400, {{{64, 55}, {50, 55}}}, 2},
    {2800, {{{164, 55}, {16, 55}}}, 2},
};

// Groups whose sentences carry a simpleFlag after the text.
bool HasSimpleFlag(int group) {
  return group == 5 || group == 6 || group >= 9;
}

std::string GroupLabel(int group) {
  return "group" + std::to_string(group);
}

constexpr int kMenuTop = 64;      // the first line, row 9
constexpr int kMenuBottom = 160;  // the sixth line, row 21

}  // namespace

const lesson::Lesson kLesson{"trevan", "TREVAN", machine::CodePage::Koi8r,
                             &lesson::RunKept<Trevan>};

Trevan::Trevan(Machine& machine)
    : m(machine), data(lesson::DataListFromText(embedded::trevan_sentences, m.codePage())) {
  theoryPages = BuiltInTheoryPages(m.codePage());
}

void Trevan::StartProgram() {
  m.ResetProgramState();
  firstBank.Load(m, "trevan1.mas");
  CheckPictureSlots(firstBank, 1);
  secondBank.Load(m, "trevan2.mas");
  CheckPictureSlots(secondBank, 2);
  lesson::LoadGlyphTable(m, glyphTable, "8x8.fon");
  m.SetScreenMode(1);
  m.LoadBinaryImage("trevan.pic");
  m.PlayMelody(lesson::kTitleMelody155);
  while (m.CountQueuedNotes() != 0) {
  }
  m.SetScreenMode(2);
  lesson::InstallGlyphTable(m, glyphTable);
  taskCount = 12;
  m.ClearScreen();
  RunFrom(Entry::StartRound);
  m.EndProgram();
}

void Trevan::RunFrom(Entry first) {
  machine::RunFrom(first, [this](Entry entry) {
    switch (entry) {
      case Entry::StartRound:
        StartRound();
      case Entry::NextTask:
        NextTask();
      case Entry::ResumePointer:
        ResumePointer();
      case Entry::ShowResults:
        ShowResults();
    }
  });
}

// Nothing in a bank file limits its pictures: a picture too big for its slot would be read from
// the next slot or past the bank, and one too big for its place would leave the screen. So every
// slot in use is checked once, before anything is shown.
void Trevan::CheckPictureSlots(const lesson::PictureBank& bank, int number) {
  const std::span<const SlotUse> slots =
      number == 1 ? std::span<const SlotUse>(kFirstBankSlots) : kSecondBankSlots;
  for (const SlotUse& slot : slots) {
    bank.CheckSlot(slot.firstWord, 1,
                   std::span(slot.places).first(static_cast<std::size_t>(slot.placeCount)));
  }
}

void Trevan::MoveToPixel(int x, int y) {
  const machine::TextCell cell = Machine::CellFromPixel(x, y);
  m.MoveTextCursor(cell.row, cell.column);
}

void Trevan::StartRound() {
  menuDrawn = 0;
  taskNumber = 0;
  tasksDone = 0;
  rightFirstCount = 0;
  failedAttempts = 0;
  taskHadError = 0;
  taskCount = 12;
  ShowInstructions();
  ShuffleGroups();
  data.RestoreDataPointer("header");
  for (int g = 1; g <= taskCount; ++g) {
    data.ReadDataItem(groupSize[g]);
    data.ReadDataItem(groupFunction[g]);
  }
  m.ClearScreen();
  m.SetKeyTrapHandler(1, [this] { ShowInstructions(); });
  m.SetKeyTrapHandler(2, [this] { ShowExamples(); });
  m.SetKeyTrapHandler(3, [this] { ShowTheory(); });
  m.SetKeyTrapHandler(10, [] { Jump(Entry::ShowResults); });
  // F4 to F9 are armed with no handler: their presses are swallowed.
  for (int n = 1; n <= 10; ++n) m.EnableKeyTrap(n);
  pointerX = 20;
  pointerHomeY = kMenuTop;
  pointerY = kMenuTop;
  pointerPrevY = kMenuTop;
  choice = 0;
  DrawTaskHeader();
  NextTask();
}

void Trevan::ShuffleGroups() {
  lesson::DrawItemOrder(m, lesson::ClockSeconds(m), 0, taskCount - 1,
                        std::span(groupOrder).subspan(1, static_cast<std::size_t>(taskCount)));
}

void Trevan::NextTask() {
  ++taskNumber;
  if (taskNumber > taskCount) ShowResults();
  const int g = groupOrder[taskNumber] + 1;
  expectedFunction = groupFunction[g];
  data.RestoreDataPointer(GroupLabel(g));
  // No reseeding here: the draw goes on from wherever the generator stands.
  variant = lesson::DrawInRange(m.NextRandom(1), 1, groupSize[g]);
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(sentenceText);
    if (HasSimpleFlag(g)) {
      data.ReadDataItem(simpleFlag);
    } else {
      simpleFlag = 0;
    }
  }
  m.DrawLineOrBox(65, 15, 574, 37, 0, BoxKind::FilledBox);
  textX = 72;
  textY = 8;
  textBlock = sentenceText;
  PrintTextBlock();
  if (menuDrawn == 0) {
    DrawFunctionMenu();
    menuDrawn = 1;
  }
  ResumePointer();
}

void Trevan::DrawTaskHeader() {
  m.MoveTextCursor(1, 9);
  m.DrawTextLine(Text(texts::kHeader));
  // The up and the down arrow, in the cells of columns 50 to 52.
  m.DrawLineOrBox(402, 1, 402, 7, 1, BoxKind::Line);
  m.DrawLineOrBox(399, 4, 402, 1, 1, BoxKind::Line);
  m.DrawLineOrBox(405, 4, 402, 1, 1, BoxKind::Line);
  m.DrawLineOrBox(409, 4, 412, 7, 1, BoxKind::Line);
  m.DrawLineOrBox(415, 4, 412, 7, 1, BoxKind::Line);
  m.DrawLineOrBox(412, 1, 412, 7, 1, BoxKind::Line);
  m.MoveTextCursor(1, 54);
  m.DrawText(Text(texts::kAndPress));
  m.DrawText(Text(texts::kEnterWord));
  m.DrawLineOrBox(60, 14, 575, 38, 1, BoxKind::Box);
  m.MoveTextCursor(24, 9);
  m.DrawText(Text(texts::kKeyLine));
}

void Trevan::DrawFunctionMenu() {
  // Everything below the sentence frame goes: a dialogue, the pointer, a prompt on row 24.
  if (menuDrawn != 0) m.DrawLineOrBox(0, 41, 639, 211, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(60, 46, 572, 177, 1, BoxKind::Box);
  const struct {
    int row, column;
    std::string_view text;
  } lines[] = {
      {8, 26, texts::kMenuHeading1},  {9, 15, texts::kMenuLine1},  {11, 15, texts::kMenuLine2},
      {14, 25, texts::kMenuHeading2}, {15, 15, texts::kMenuLine3}, {17, 15, texts::kMenuLine4},
      {19, 15, texts::kMenuLine5},
  };
  for (const auto& line : lines) {
    m.MoveTextCursor(line.row, line.column);
    m.DrawTextLine(Text(line.text));
  }
  m.MoveTextCursor(21, 15);
  m.DrawText(Text(texts::kMenuLine6));
}

void Trevan::ResumePointer() {
  DrawTaskHeader();
  lesson::FlushKeyboard(m);
  ShowPointer();
}

void Trevan::ShowPointer() {
  for (;;) {
    MoveToPixel(pointerX, pointerPrevY);
    m.DrawTextLine("  ");
    MoveToPixel(pointerX, pointerY);
    m.DrawTextLine("->");
    pointerPrevY = pointerY;
    // The gap row between the two groups of lines takes no number.
    choice = pointerY <= 96 ? (pointerY - 48) / 16 : (pointerY - 64) / 16;
    MovePointer(ReadPointerKey());
  }
}

bool Trevan::ReadPointerKey() {
  for (;;) {
    const Key key = m.PollKey();
    if (key.IsChar(machine::kEnterChar)) {
      textY = 40;
      textX = 2;
      CheckChoice();
    }
    // The letters P and H share their codes with the arrows' scan codes, but are characters.
    if (key.IsExtended(machine::scan::kDown)) return true;
    if (key.IsExtended(machine::scan::kUp)) return false;
  }
}

void Trevan::MovePointer(bool down) {
  // Each step works on what the steps before it left, so that the gap at y 96 is stepped over
  // and the pointer wraps at both ends.
  if (down && pointerY == 80) pointerY += 16;
  if (!down && pointerY == 112) pointerY -= 16;
  pointerY += down ? 16 : -16;
  if (down && pointerY == kMenuBottom + 16) pointerY = kMenuTop;
  if (!down && pointerY == kMenuTop - 16) pointerY = kMenuBottom;
}

void Trevan::PrintTextBlock() {
  for (;;) {
    AdvanceTextLine();
    const std::size_t slash = textBlock.find('\\');
    if (slash == std::string::npos) {
      m.DrawTextLine(textBlock);
      return;
    }
    m.DrawTextLine(std::string_view(textBlock).substr(0, slash));
    textBlock.erase(0, slash + 1);
  }
}

void Trevan::AdvanceTextLine() {
  textY += 8;
  MoveToPixel(textX, textY);
}

void Trevan::WaitAnyKey() {
  lesson::FlushKeyboard(m);
  while (m.PollKey().empty()) {
  }
}

void Trevan::PressEnterToContinue() {
  m.MoveTextCursor(24, 27);
  m.DrawText(Text(texts::kPressEnter));
  WaitAnyKey();
}

void Trevan::PromptNextPage() {
  m.MoveTextCursor(24, 24);
  m.DrawText(Text(texts::kNextPage));
  WaitAnyKey();
}

void Trevan::ShowResults() {
  m.ClearScreen();
  for (const int n : {1, 2, 3, 10}) m.DisableKeyTrap(n);
  m.MoveTextCursor(6, 29);
  m.DrawTextLine(Text(texts::kResultsHeading));
  const struct {
    int row;
    std::string_view label;
    int count;
  } counts[] = {
      {9, texts::kTasksDone, tasksDone},
      {11, texts::kRightFirst, rightFirstCount},
      {14, texts::kFailedAttempts, failedAttempts},
  };
  for (const auto& count : counts) {
    m.MoveTextCursor(count.row, 28);
    m.DrawText(Text(count.label));
    m.DrawNumber(count.count, true);
  }
  m.MoveTextCursor(20, 22);
  m.DrawText(Text(texts::kOnceMore));
  AskOnceMore();
}

void Trevan::AskOnceMore() {
  lesson::FlushKeyboard(m);
  lesson::AwaitOnceMoreAnswer(m);
  m.SetSoftKeyLine(false);
  m.ClearScreen();
  Jump(Entry::StartRound);
}

}  // namespace trevan
