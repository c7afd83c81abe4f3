// The instruction page on F1 and at the start of every pass, and the examples on F2.
#include <string>

#include "trevan/help_texts.h"
#include "trevan/trevan.h"

namespace trevan {

using machine::BoxKind;

void Trevan::ShowInstructions() {
  for (const int n : {1, 2, 3}) m.DisableKeyTrap(n);
  // Before the first task there is nothing on the screen to keep.
  if (menuDrawn != 0) m.CaptureScreenRegion(0, 0, 639, 199, screenSave);
  m.ClearScreen();
  // The frame first: the heading's cells cut its top line.
  m.DrawLineOrBox(55, 2, 573, 199, 2, BoxKind::Box);
  const auto& rows = help_texts::kInstructionRows;
  for (const help_texts::InstructionRow& row : rows) {
    m.MoveTextCursor(row.row, row.column);
    const bool last = &row == &rows[std::size(rows) - 1];
    if (row.second.empty()) {
      if (last) {
        m.DrawText(Text(row.first));
      } else {
        m.DrawTextLine(Text(row.first));
      }
      continue;
    }
    m.DrawText(Text(row.first));
    m.DrawTextLine(Text(row.second));
  }
  PromptNextPage();
  // Plain statements, not clean-up: F10 from this page leaves it for good.
  if (menuDrawn != 0) m.PasteScreenRegion(0, 0, screenSave, machine::PasteAction::Store);
  for (const int n : {1, 2, 3, 10}) m.EnableKeyTrap(n);
}

void Trevan::ShowExamples() {
  for (const int n : {1, 2, 3, 10}) m.DisableKeyTrap(n);
  m.CaptureScreenRegion(0, 41, 639, 199, screenSave);
  m.DrawLineOrBox(0, 41, 639, 199, 0, BoxKind::FilledBox);
  SetChoiceName();
  ShowRequestLine();
  if (choice >= 1 && choice <= 6) {
    const help_texts::Example& example = help_texts::kExamples[choice - 1];
    (example.bank == 1 ? firstBank : secondBank)
        .Paste(m, example.slot, {example.x, example.y}, machine::PasteAction::Xor);
    for (int i = 0; i < example.rowCount; ++i) {
      m.MoveTextCursor(example.rows[i].row, example.column);
      m.DrawTextLine(Text(example.rows[i].text));
    }
  }
  PressEnterToContinue();
  m.PasteScreenRegion(0, 41, screenSave, machine::PasteAction::Store);
  for (const int n : {1, 2, 3, 10}) m.EnableKeyTrap(n);
  DrawTaskHeader();
}

}  // namespace trevan
