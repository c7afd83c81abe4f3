// Lets tests reach HELMIK's subroutines and state.
#pragma once

#include <string>

#include "helmik/helmik.h"

namespace helmik {

struct HelmikProbe {
  Helmik& h;

  // Sets up task 0 with item (group, variant) as the program does from the start of a task.
  void SetUpItem(int group, int variant) {
    h.plan.groupOrder[0] = group;
    h.plan.variantOf[0] = variant;
    h.taskIndex = 0;
    h.SetUpItem();
    h.FetchItem();
  }
  void ShuffleGroups() { h.ShuffleGroups(); }
  // Judges `answer` (padded to the field's 72 characters) against the item set up last.
  bool Judge(const std::string& answer) {
    h.AnswerBuffer = answer + std::string(72 - answer.size(), ' ');
    h.MakeAnswerKey();
    h.MakeAcceptedKeys();
    return h.AnswerIsRight();
  }
  void ListAcceptedQuestions() { h.ListAcceptedQuestions(); }
  void FinishTask() { h.FinishTask(); }

  const TaskPlan& plan() const { return h.plan; }
  const QuestionBank& bank() const { return h.bank; }
  int taskIndex() const { return h.taskIndex; }
  const std::string& sentence() const { return h.sentence; }
  const auto& acceptedQuestions() const { return h.acceptedQuestions; }
  const std::string& answerBuffer() const { return h.AnswerBuffer; }
  const std::string& editKey() const { return h.editKey; }
  int cursorPos() const { return h.cursorPos; }
  int cursorX() const { return h.cursorX; }
  int cursorY() const { return h.cursorY; }
  int attemptNumber() const { return h.attemptNumber; }
  const std::string& answerKey() const { return h.answerKey; }
  const auto& acceptedKeys() const { return h.acceptedKeys; }
  int& presentedCount() { return h.presentedCount; }
  int& rightFirstCount() { return h.rightFirstCount; }
  int& rightSecondCount() { return h.rightSecondCount; }
};

}  // namespace helmik
