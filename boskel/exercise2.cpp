// Exercise 2: choose the right Russian translation of a conditional sentence, with a triangle
// moved under one of two boxes.
#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

using machine::BoxKind;
using machine::Key;
using machine::PasteAction;

namespace {

constexpr int kTriangleMiddleX = 309;
constexpr int kTriangleLeftX = 188;
constexpr int kTriangleRightX = 452;
constexpr int kTriangleTop = 136;
constexpr int kTriangleBottom = 146;
constexpr int kLastUnrealGroup = 6;

}  // namespace

void Boskel::RunTranslationExercise() {
  groupCount = 10;
  ShuffleGroups();
  ReadGroupSizes();
  m.MoveTextCursor(1, 9);
  m.DrawTextLine(Text(texts::kEx2Instruction));
  ShowKeyLine();

  for (;;) {
    pointerX = kTriangleMiddleX;
    pointerPrevX = kTriangleMiddleX;
    chosenBox = 0;
    PickNextItem();
    ReadTranslationItem();
    // PickItem has counted the item already: the group just asked stands one place back.
    conditionNote = Text(groupOrder[itemsTaken - 1] <= kLastUnrealGroup ? texts::kUnrealNote
                                                                        : texts::kRealNote);
    textX = 72;
    textY = 16;
    PrintTextBlock();
    m.DrawLineOrBox(64, 64, 312, 128, 3, BoxKind::Box);
    m.DrawLineOrBox(328, 64, 575, 128, 3, BoxKind::Box);

    // The side repeats the draw PickItem made for `variant`: records 1 and 2 of a group show the
    // right translation on the left, records 3 and 4 on the right.
    rightBox = m.NextRandom(0) <= 0.5 ? 1 : 2;
    textX = 72;
    textY = 72;
    textBlock = rightBox == 1 ? rightTranslation : wrongTranslation;
    PrintTextBlock();
    textX = 336;
    textY = 72;
    textBlock = rightBox == 1 ? wrongTranslation : rightTranslation;
    PrintTextBlock();

    m.DrawLineOrBox(309, 146, 329, 146, 1, BoxKind::Line);
    m.DrawLineOrBox(329, 146, 319, 136, 1, BoxKind::Line);
    m.DrawLineOrBox(319, 136, 309, 146, 1, BoxKind::Line);
    m.FloodFillArea(319, 140, 1, 1);
    m.CaptureScreenRegion(309, kTriangleTop, 329, kTriangleBottom, trianglePointer);

    // Arrows typed ahead count here: this wait discards nothing.
    for (;;) {
      const Key key = m.PollKey();
      if (key.IsChar(machine::kEnterChar) && chosenBox != 0) break;
      if (key.IsExtended(machine::scan::kLeft)) {
        pointerX = kTriangleLeftX;
        chosenBox = 1;
        MoveTrianglePointer();
      } else if (key.IsExtended(machine::scan::kRight)) {
        pointerX = kTriangleRightX;
        chosenBox = 2;
        MoveTrianglePointer();
      }
    }
    JudgeTranslation();
  }
}

void Boskel::MoveTrianglePointer() {
  m.DrawLineOrBox(pointerPrevX, kTriangleTop, pointerPrevX + 20, kTriangleBottom, 0,
                  BoxKind::FilledBox);
  m.PasteScreenRegion(pointerX, kTriangleTop, trianglePointer, PasteAction::Xor);
  pointerPrevX = pointerX;
}

void Boskel::JudgeTranslation() {
  textX = 72;
  textY = 142;
  if (chosenBox == rightBox) {
    PraiseAnswer();
    conditionNote.clear();
  } else {
    BlameAnswer();
  }
  textBlock = conditionNote + Text(texts::kPressKeyLine);
  PrintTextBlock();
  lesson::FlushKeyboard(m);
  while (m.PollKey().empty()) {
  }
  m.DrawLineOrBox(0, 24, 639, 183, 0, BoxKind::FilledBox);
}

}  // namespace boskel
