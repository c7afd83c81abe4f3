// Exercise 5: answer a question by typing the predicate into a prepared answer sentence.
#include <string>

#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

std::string Boskel::AnswerSentence() const {
  return subject + Text(texts::kGap) + answerRest + ".";
}

void Boskel::RunPredicateExercise() {
  BeginExercise(10, 72, texts::kEx5Instruction);

  // The opening question is always the first.
  textBlock = Text(texts::kOpeningQuestion);
  subject = Text(texts::kOpeningSubject);
  answerRest = Text(texts::kOpeningRest);
  predicateCount = 2;
  predicate = {std::string(texts::kOpeningPredicate1), std::string(texts::kOpeningPredicate2)};
  itemsTaken = 1;
  attempts = 0;
  AskPredicateQuestion();

  for (;;) {
    PickNextItem();
    ReadPredicateItem();
    AskPredicateQuestion();
  }
}

void Boskel::AskPredicateQuestion() {
  textX = 72;
  textY = 32;
  PrintTextBlock();
  textBlock = AnswerSentence();
  textY = 56;
  PrintTextBlock();
  textX = 80 + 8 * static_cast<int>(subject.size());
  ReadTypedAnswer();
  NormalizeAnswer();
  answerRight = 0;
  JudgePredicateAnswer();
}

void Boskel::JudgePredicateAnswer() {
  for (;;) {
    const auto holds = [this](const std::string& p) {
      return normalizedAnswer.find(p) != std::string::npos;
    };
    if (holds(predicate[0]) || (predicateCount == 2 && holds(predicate[1]))) answerRight = 1;
    ++attempts;
    if (answerRight == 1) {
      PraiseAnswer();
      PressEnterToContinue();
      return;
    }
    BlameAnswer();
    if (attempts == 1) {
      m.MoveTextCursor(13, 9);
      m.DrawTextLine(Text(texts::kCorrectYourAnswer));
      m.MoveTextCursor(15, 9);
      m.DrawTextLine(AnswerSentence());
      textX = acceptedX;
      textY = 110;
      ResumeTypedAnswer();
      NormalizeAnswer();
      continue;
    }
    textX = 72;
    textY = 128;
    textBlock = Text(texts::kRightAnswerLine) + subject + " " + predicate[0] + " " + answerRest;
    if (predicateCount == 2) {
      textBlock += "\\" + Text(texts::kOrLine) + subject + " " + predicate[1] + " " + answerRest;
    }
    PrintTextBlock();
    PressEnterToContinue();
    return;
  }
}

}  // namespace boskel
