// Exercise 3: type the needed form of the given infinitive.
#include <string>

#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

using machine::BoxKind;

namespace {

// The underline under "to " and the infinitive on row 3.
void DrawInfinitiveUnderline(machine::Machine& m, std::size_t length, int colour) {
  m.DrawLineOrBox(425, 27, 448 + 8 * static_cast<int>(length), 27, colour, BoxKind::Line);
}

}  // namespace

void Boskel::RunVerbFormExercise() {
  BeginExercise(11, 96, texts::kEx3Instruction);

  for (;;) {
    PickNextItem();
    ReadVerbFormItem();
    m.MoveTextCursor(3, 54);
    m.DrawTextLine("to " + form[0]);
    DrawInfinitiveUnderline(m, form[0].size(), 1);
    textX = 72;
    textY = 32;
    PrintTextBlock();
    MoveToPixel(textX + 64, textY + 16);
    m.DrawTextLine(Text(texts::kResponse));
    textX += 144;

    for (;;) {
      textY += 16;
      ReadTypedAnswer();
      NormalizeAnswer();
      ++attempts;
      bool right = false;
      for (int i = 1; i <= formCount; ++i) right = right || normalizedAnswer == form[i];
      if (right) {
        PraiseAnswer();
        break;
      }
      BlameAnswer();
      textY += 16;
      if (attempts == 1) {
        MoveToPixel(textX, textY);
        m.DrawTextLine(Text(texts::kTryAgainTyped));
        continue;
      }
      MoveToPixel(textX, textY);
      m.DrawTextLine(Text(texts::kAcceptedForms));
      for (int i = 1; i <= formCount; ++i) {
        textY += 8;
        MoveToPixel(textX, textY);
        m.DrawTextLine(form[i]);
      }
      break;
    }

    PressEnterToContinue();
    m.MoveTextCursor(3, 54);
    m.DrawTextLine(std::string(25, ' '));
    DrawInfinitiveUnderline(m, form[0].size(), 0);
  }
}

}  // namespace boskel
