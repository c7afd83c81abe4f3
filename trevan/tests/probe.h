// Lets tests reach TREVAN's subroutines and state.
#pragma once

#include <string>
#include <utility>

#include "trevan/trevan.h"

namespace trevan {

struct TrevanProbe {
  Trevan& t;

  void PrintTextBlock(std::string block, int x, int y) {
    t.textBlock = std::move(block);
    t.textX = x;
    t.textY = y;
    t.PrintTextBlock();
  }
  void WaitAnyKey() { t.WaitAnyKey(); }
  void PressEnterToContinue() { t.PressEnterToContinue(); }
  void PromptNextPage() { t.PromptNextPage(); }
  void DrawTaskHeader() { t.DrawTaskHeader(); }
  void DrawFunctionMenu() { t.DrawFunctionMenu(); }
  // Carries on from the next task, or from the results, as the program's own loop does.
  void RunFromNextTask() { t.RunFrom(Trevan::Entry::NextTask); }
  void RunFromResults() { t.RunFrom(Trevan::Entry::ShowResults); }

  int textY() const { return t.textY; }
  const std::string& textBlock() const { return t.textBlock; }
  const auto& groupOrder() const { return t.groupOrder; }
  const auto& groupSize() const { return t.groupSize; }
  const auto& groupFunction() const { return t.groupFunction; }
  int taskNumber() const { return t.taskNumber; }
  int group() const { return t.groupOrder[t.taskNumber] + 1; }
  int expectedFunction() const { return t.expectedFunction; }
  int variant() const { return t.variant; }
  const std::string& sentenceText() const { return t.sentenceText; }
  int simpleFlag() const { return t.simpleFlag; }
  int menuDrawn() const { return t.menuDrawn; }
  int choice() const { return t.choice; }
  int pointerY() const { return t.pointerY; }
  int& tasksDone() { return t.tasksDone; }
  int& rightFirstCount() { return t.rightFirstCount; }
  int& failedAttempts() { return t.failedAttempts; }
};

}  // namespace trevan
