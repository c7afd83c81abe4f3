// Exercise 7: rewrite a sentence about a real situation as an unreal conditional, typed after a
// given beginning and judged by the key fragments the answer holds.
#include <string>

#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

void Boskel::RunParaphraseExercise() {
  groupCount = 10;
  ShuffleGroups();
  ReadGroupSizes();
  m.SetKeyTrapHandler(1, [this] { ShowTranslationHint(); });
  m.EnableKeyTrap(1);
  textX = 64;
  textY = 0;
  textBlock = Text(texts::kEx7Instruction);
  PrintTextBlock();
  // Its own key line, as this exercise has F1 as well.
  m.MoveTextCursor(25, 9);
  m.DrawText(Text(texts::kEx7KeyLine));
  attempts = 0;
  ShowParaphraseSample();

  for (;;) {
    PickNextItem();
    ReadParaphraseItem();
    AskParaphraseItem();
  }
}

void Boskel::ShowParaphraseSample() {
  m.MoveTextCursor(5, 27);
  m.DrawTextLine(Text(texts::kEx7SampleHeading));
  textX = 64;
  textY = 40;
  textBlock = Text(texts::kEx7Sample);
  PrintTextBlock();
  translation = Text(texts::kEx7SampleTranslation);
  m.MoveTextCursor(11, 18);
  m.DrawTextLine(Text(texts::kEx7YourAnswer));
  textY = 128;
  textBlock = Text(texts::kEx7TranslationOnF1);
  PrintTextBlock();
  PressEnterToContinue();
}

void Boskel::AskParaphraseItem() {
  textX = 64;
  textY = 24;
  PrintTextBlock();
  textY += 8;  // one empty row between the sentence and the answer
  textBlock = answerBeginning;
  PrintTextBlock();
  textX = 72 + 8 * static_cast<int>(answerBeginning.size());
  ReadTypedAnswer();
  SqueezeAnswer();
  answerRight = 0;
  for (;;) {
    JudgeParaphraseAnswer();
    ++attempts;
    textY += 8;  // the verdict leaves a row free for an answer that runs on to a second row
    if (answerRight == 1) {
      PraiseAnswer();
      PressEnterToContinue();
      return;
    }
    BlameAnswer();
    if (attempts == 1) {
      m.MoveTextCursor(11, 9);
      m.DrawTextLine(Text(texts::kEx7CorrectYourAnswer));
      m.MoveTextCursor(13, 9);
      m.DrawTextLine(answerBeginning);
      textX = acceptedX;
      textY = 96;
      ResumeTypedAnswer();
      SqueezeAnswer();
      continue;
    }
    textX = 64;
    textY = 120;
    textBlock = Text(texts::kEx7RightAnswer) + expectedAnswer;
    PrintTextBlock();
    PressEnterToContinue();
    return;
  }
}

// Right when the squeezed answer holds a fragment of each of the record's two groups; how the
// fragment count splits them is fixed. Only the record's own fragments are looked at.
void Boskel::JudgeParaphraseAnswer() {
  const auto holds = [this](int i) {
    return normalizedAnswer.find(fragment[static_cast<std::size_t>(i)]) != std::string::npos;
  };
  bool right = false;
  switch (fragmentCount) {
    case 2:
      right = holds(0) && holds(1);
      break;
    case 3:
      right = holds(0) && (holds(1) || holds(2));
      break;
    case 4:
      right = (holds(0) || holds(1)) && (holds(2) || holds(3));
      break;
    case 5:
      right = (holds(0) || holds(1)) && (holds(2) || holds(3) || holds(4));
      break;
    default:
      break;  // any other count is never right
  }
  if (right) answerRight = 1;
}

// Blanks go altogether, so that words run together or spread apart read the same.
void Boskel::SqueezeAnswer() {
  normalizedAnswer = typedAnswer;
  std::erase(normalizedAnswer, ' ');
  FoldToLowerCase();
}

// Prints the translation from row 20 and leaves the interrupted step's text where it was.
void Boskel::ShowTranslationHint() {
  const std::string keptBlock = textBlock;
  const int keptX = textX;
  const int keptY = textY;
  textX = 64;
  textY = 144;
  textBlock = translation;
  PrintTextBlock();
  textBlock = keptBlock;
  textX = keptX;
  textY = keptY;
}

}  // namespace boskel
