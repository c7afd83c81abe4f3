// Exercise 1: choose the missing predicate from four options.

#include "boskel/boskel.h"
#include "boskel/texts.h"
#include "common/lesson/rounding.h"

namespace boskel {

using machine::Key;

namespace {

constexpr int kPointerX = 200;
constexpr int kTopOptionY = 64;
constexpr int kBottomOptionY = 112;

}  // namespace

// Entry 0 repeats the draw PickItem made for `variant`, so record k of a group shows its option k
// at the top; entries 1 to 3 are drawn afresh, repeats rejected.
void Boskel::ChooseOptionOrder() {
  optionOrder[0] = lesson::RoundHalfEven(3 * m.NextRandom(0));
  for (int j = 1; j < 4; ++j) {
    bool repeated = true;
    while (repeated) {
      optionOrder[j] = lesson::RoundHalfEven(3 * m.NextRandom(1));
      repeated = false;
      for (int i = 0; i < j; ++i) repeated = repeated || optionOrder[i] == optionOrder[j];
    }
  }
}

void Boskel::RunChoiceExercise() {
  BeginExercise(10, 72, texts::kEx1Instruction);

  for (;;) {
    PickNextItem();
    ReadChoiceItem();
    textX = 72;
    textY = 32;
    PrintTextBlock();
    ChooseOptionOrder();
    for (int j = 0; j < 4; ++j) {
      if (optionOrder[j] == 0) rightPosition = j;
      if (optionOrder[j] == 1) secondPosition = j;
      MoveToPixel(224, kTopOptionY + 16 * j);
      m.DrawTextLine(option[optionOrder[j] + 1]);
    }
    pointerY = kTopOptionY;
    pointerPrevY = kTopOptionY;
    textX = 72;
    textY = 120;

    bool settled = false;
    while (!settled) {
      MoveToPixel(kPointerX, pointerPrevY);
      m.DrawTextLine("  ");
      MoveToPixel(kPointerX, pointerY);
      m.DrawTextLine("->");
      pointerPrevY = pointerY;
      pointedPosition = (pointerY - kTopOptionY) / 16;
      lesson::FlushKeyboard(m);
      Key key;
      do {
        key = m.PollKey();
      } while (!key.IsChar(machine::kEnterChar) && !key.IsExtended(machine::scan::kDown) &&
               !key.IsExtended(machine::scan::kUp));
      if (key.IsExtended(machine::scan::kDown)) {
        pointerY += 16;
        if (pointerY > kBottomOptionY) pointerY = kBottomOptionY;
        continue;
      }
      if (key.IsExtended(machine::scan::kUp)) {
        pointerY -= 16;
        if (pointerY < kTopOptionY) pointerY = kTopOptionY;
        continue;
      }
      const bool right = pointedPosition == rightPosition ||
                         (secondAlsoRight == 1 && pointedPosition == secondPosition);
      if (right) {
        PraiseAnswer();
        PressEnterToContinue();
        settled = true;
      } else if (attempts == 0) {
        attempts = 1;
        BlameAnswer();
        m.MoveTextCursor(17, 25);
        m.DrawTextLine(Text(texts::kTryAgain));
      } else {
        BlameAnswer();
        textBlock = Text(texts::kRightAnswer) + option[1];
        if (secondAlsoRight != 0) textBlock += Text(texts::kOr) + option[2];
        PrintTextBlock();
        PressEnterToContinue();
        settled = true;
      }
    }
  }
}

}  // namespace boskel
