// Exercise 3: type the needed form of the given infinitive.
#include <string>

#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

using machine::BoxKind;

namespace {

// The infinitive as row 3 shows it: "to " goes before it, except where a negative field already
// holds its "to" ("not to fall"), which would otherwise read "to not to fall".
std::string InfinitiveCue(const std::string& infinitive) {
  if (infinitive.starts_with("not to ")) return infinitive;
  return "to " + infinitive;
}

// The underline under the cue on row 3, from the second pixel column of its first cell to one
// pixel past its last cell.
void DrawCueUnderline(machine::Machine& m, const std::string& cue, int colour) {
  m.DrawLineOrBox(425, 27, 424 + 8 * static_cast<int>(cue.size()), 27, colour, BoxKind::Line);
}

}  // namespace

void Boskel::RunVerbFormExercise() {
  BeginExercise(11, 96, texts::kEx3Instruction);

  for (;;) {
    PickNextItem();
    ReadVerbFormItem();
    const std::string cue = InfinitiveCue(form[0]);
    m.MoveTextCursor(3, 54);
    m.DrawTextLine(cue);
    DrawCueUnderline(m, cue, 1);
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
    DrawCueUnderline(m, cue, 0);
  }
}

}  // namespace boskel
