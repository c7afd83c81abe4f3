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
  // Carries on at the pointer, as the end of a dialogue does.
  void RunFromPointer() { t.RunFrom(Trevan::Entry::ResumePointer); }
  // The task on screen as the check of a choice sees it.
  void SetTask(int function, int flag) {
    t.expectedFunction = function;
    t.simpleFlag = flag;
  }

  // The dialogue's routines.
  void AskYesNo(std::string block) {
    t.textBlock = std::move(block);
    t.AskYesNo();
  }
  void ReadYesNo() { t.ReadYesNo(); }
  void ReadTenseKey() { t.ReadTenseKey(); }
  void SetReply(std::string reply) { t.reply = std::move(reply); }
  void PraiseReply() { t.PraiseReply(); }
  void BlameReply() { t.BlameReply(); }
  void ExpectYes() { t.ExpectYes(); }
  void ExpectNo() { t.ExpectNo(); }
  void SetChoice(int choice) { t.choice = choice; }
  void SetChoiceName() { t.SetChoiceName(); }
  void OpenReproach(int x, int y) {
    t.textX = x;
    t.textY = y;
    t.OpenReproach();
  }
  void ShowChoiceLine() { t.ShowChoiceLine(); }
  void ShowRequestLine() { t.ShowRequestLine(); }
  void SetTextPosition(int x, int y) {
    t.textX = x;
    t.textY = y;
  }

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
  int taskHadError() const { return t.taskHadError; }
  const std::string& reply() const { return t.reply; }
  const std::string& feedback() const { return t.feedback; }
  const std::string& choiceName() const { return t.choiceName; }

  // Help screens.
  void ShowInstructions() { t.ShowInstructions(); }
  void ShowExamples() { t.ShowExamples(); }
  void ShowTheory() { t.ShowTheory(); }
  int& choiceRef() { return t.choice; }
  int& menuDrawnRef() { return t.menuDrawn; }
  int textX() const { return t.textX; }
  void SetTextState(int x, int y, std::string block) {
    t.textX = x;
    t.textY = y;
    t.textBlock = std::move(block);
  }
  const std::vector<TheoryPage>& theoryPages() const { return t.theoryPages; }
  void LoadBanks() {
    t.firstBank.Load(t.m, "trevan1.mas");
    t.secondBank.Load(t.m, "trevan2.mas");
  }
  const lesson::PictureBank& bank(int number) const {
    return number == 1 ? t.firstBank : t.secondBank;
  }
};

}  // namespace trevan
