#include "boskel/boskel.h"

#include "boskel/texts.h"
#include "common/lesson/data_text.h"
#include "common/machine/control.h"

namespace embedded {
extern const std::string_view boskel_exercise1, boskel_exercise2, boskel_exercise3,
    boskel_exercise4, boskel_exercise5, boskel_exercise7;
}

namespace boskel {

using machine::BoxKind;
using machine::Jump;
using machine::Key;
using machine::Machine;

namespace {

constexpr int kPointerTop = 56;      // entry 1, row 8
constexpr int kPointerBottom = 120;  // entry 9, row 16

}  // namespace

const lesson::Lesson kLesson{"boskel", "BOSKEL", machine::CodePage::Koi8r,
                             &lesson::RunKept<Boskel>};

namespace {

// The banks, one text each, read as one item list.
std::string AllBanks() {
  std::string text;
  for (const std::string_view bank :
       {embedded::boskel_exercise1, embedded::boskel_exercise2, embedded::boskel_exercise3,
        embedded::boskel_exercise4, embedded::boskel_exercise5, embedded::boskel_exercise7}) {
    text += bank;
    if (!text.empty() && text.back() != '\n') text += '\n';
  }
  return text;
}

}  // namespace

Boskel::Boskel(Machine& machine)
    : m(machine), data(lesson::DataListFromText(AllBanks(), m.codePage())) {}

void Boskel::StartProgram() {
  m.ResetProgramState();
  lesson::LoadGlyphTable(m, glyphTable, "8x8.fon");
  m.SetScreenMode(1);
  m.LoadBinaryImage("boskel.pic");
  m.PlayMelody(lesson::kTitleMelody155);
  while (m.CountQueuedNotes() != 0) {
  }
  m.SetSoftKeyLine(false);
  m.SetScreenMode(2);
  lesson::InstallGlyphTable(m, glyphTable);
  m.ClearScreen();
  m.SetKeyTrapHandler(2, [this] { TheoryHotkey(); });
  m.SetKeyTrapHandler(3, [this] { StatisticsHotkey(); });
  m.SetKeyTrapHandler(4, [this] { MenuHotkey(); });
  m.EnableKeyTrap(2);
  m.EnableKeyTrap(3);
  m.EnableKeyTrap(4);
  machine::RunFrom(Entry::MainMenu, [this](Entry entry) {
    switch (entry) {
      case Entry::MainMenu:
        MainMenu();
      case Entry::Statistics:
        statsByHotkey = 0;
        ShowStatistics();
        return;
      case Entry::Theory:
        theoryByHotkey = 0;
        ShowTheory();
        return;
      case Entry::ChoiceExercise:
        RunChoiceExercise();
      case Entry::TranslationExercise:
        RunTranslationExercise();
      case Entry::VerbFormExercise:
        RunVerbFormExercise();
      case Entry::PiecesExercise:
        RunPiecesExercise();
      case Entry::PredicateExercise:
        RunPredicateExercise();
      case Entry::ConditionalSearchExercise:
        RunConditionalSearchExercise();
      case Entry::ParaphraseExercise:
        RunParaphraseExercise();
    }
  });
  m.EndProgram();
}

void Boskel::MoveToPixel(int x, int y) {
  const machine::TextCell cell = Machine::CellFromPixel(x, y);
  m.MoveTextCursor(cell.row, cell.column);
}

void Boskel::MainMenu() {
  exercise = 0;
  inExercise = false;
  m.DisableKeyTrap(1);
  m.DisableKeyTrap(4);
  m.ClearScreen();
  pointerX = 84;
  pointerY = kPointerTop;
  pointerPrevY = kPointerTop;
  m.MoveTextCursor(1, 22);
  m.DrawTextLine(Text(texts::kMenuPrompt1));
  m.MoveTextCursor(3, 27);
  m.DrawTextLine(Text(texts::kMenuPrompt2));
  m.DrawLineOrBox(0, 30, 639, 177, 1, BoxKind::Box);
  m.MoveTextCursor(6, 24);
  m.DrawTextLine(Text(texts::kMenuHeading));
  rowStep = 8;
  textX = 112;
  textY = 48;
  textBlock = Text(std::string(texts::kEntry1) + "\\" + std::string(texts::kEntry2) + "\\" +
                   std::string(texts::kEntry3) + "\\" + std::string(texts::kEntry4));
  PrintTextBlock();
  textY = 80;
  textBlock = Text(std::string(texts::kEntry5) + "\\" + std::string(texts::kEntry6) + "\\" +
                   std::string(texts::kEntry7) + "\\" + std::string(texts::kEntry8) + "\\" +
                   std::string(texts::kEntry9));
  PrintTextBlock();

  for (;;) {
    MoveToPixel(pointerX, pointerPrevY);
    m.DrawText("  ");
    MoveToPixel(pointerX, pointerY);
    m.DrawText("->");
    pointerPrevY = pointerY;
    exercise = (pointerY - 48) / rowStep;
    lesson::FlushKeyboard(m);
    Key key;
    for (;;) {
      key = m.PollKey();
      if (key.IsExtended(machine::scan::kDown) || key.IsExtended(machine::scan::kUp) ||
          key.IsChar(machine::kEnterChar)) {
        break;
      }
    }
    if (key.IsExtended(machine::scan::kDown)) {
      pointerY += 8;
      if (pointerY > kPointerBottom) pointerY = kPointerTop;
    } else if (key.IsExtended(machine::scan::kUp)) {
      pointerY -= 8;
      if (pointerY < kPointerTop) pointerY = kPointerBottom;
    } else {
      StartExercise();
    }
  }
}

void Boskel::StartExercise() {
  m.EnableKeyTrap(4);
  rowStep = 8;
  attempts = 0;
  itemsTaken = 0;
  m.ClearScreen();
  exerciseCounters[static_cast<std::size_t>(exercise)] = {0, 0, 0};
  switch (exercise) {
    case 1:
      inExercise = true;
      Jump(Entry::ChoiceExercise);
    case 2:
      inExercise = true;
      Jump(Entry::TranslationExercise);
    case 3:
      inExercise = true;
      Jump(Entry::VerbFormExercise);
    case 4:
      inExercise = true;
      Jump(Entry::PiecesExercise);
    case 5:
      inExercise = true;
      Jump(Entry::PredicateExercise);
    case 6:
      inExercise = true;
      Jump(Entry::ConditionalSearchExercise);
    case 7:
      inExercise = true;
      Jump(Entry::ParaphraseExercise);
    case 8:
      Jump(Entry::Theory);
    case 9:
      m.EndProgram();
    default:
      // Not built yet: back to the menu.
      Jump(Entry::MainMenu);
  }
}

void Boskel::MenuHotkey() {
  Jump(Entry::MainMenu);
}

void Boskel::PrintTextBlock() {
  for (;;) {
    textY += rowStep;
    MoveToPixel(textX, textY);
    const std::size_t slash = textBlock.find('\\');
    if (slash == std::string::npos) {
      m.DrawTextLine(textBlock);
      return;
    }
    if (slash == 0) {
      textBlock.erase(0, 1);
      continue;
    }
    m.DrawTextLine(std::string_view(textBlock).substr(0, slash));
    if (slash + 1 == textBlock.size()) {
      textY += rowStep;
      return;
    }
    textBlock.erase(0, slash + 1);
  }
}

void Boskel::PressEnterToContinue() {
  m.MoveTextCursor(23, 19);
  m.DrawTextLine(Text(texts::kPressEnter));
  lesson::WaitAnyKey(m);
  const int top = (exercise == 6 || exercise == 7) && !theoryShown ? 24 : 40;
  m.DrawLineOrBox(0, top, 639, 191, 0, BoxKind::FilledBox);
}

void Boskel::ShowKeyLine() {
  m.MoveTextCursor(25, 9);
  m.DrawText(Text(texts::kKeyLine));
}

}  // namespace boskel
