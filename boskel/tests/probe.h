// Lets tests reach BOSKEL's subroutines and state.
#pragma once

#include <string>
#include <utility>

#include "boskel/boskel.h"
#include "common/lesson/startup.h"

namespace boskel {

struct BoskelProbe {
  Boskel& b;

  void PrintTextBlock(std::string block, int x, int y) {
    b.textBlock = std::move(block);
    b.textX = x;
    b.textY = y;
    b.rowStep = 8;
    b.PrintTextBlock();
  }
  void WaitAnyKey() { lesson::WaitAnyKey(b.m); }
  void ShuffleGroups(int n) {
    b.groupCount = n;
    b.ShuffleGroups();
  }
  void PickItem() { b.PickItem(); }
  void UseData(machine::DataList data) { b.data = std::move(data); }
  void ReadGroupSizes(int exercise, int n) {
    b.exercise = exercise;
    b.groupCount = n;
    b.ReadGroupSizes();
  }
  void RestoreToGroup() { b.RestoreToGroup(); }
  void Restore(const std::string& label) { b.data.RestoreDataPointer(label); }
  void ReadChoiceItem() { b.ReadChoiceItem(); }
  void ReadTranslationItem() { b.ReadTranslationItem(); }
  void ReadVerbFormItem() { b.ReadVerbFormItem(); }
  void ReadPiecesItem() { b.ReadPiecesItem(); }
  void ReadPredicateItem() { b.ReadPredicateItem(); }
  void ReadParaphraseItem() { b.ReadParaphraseItem(); }

  void ReadTypedAnswer(int exercise, int x, int y) {
    b.exercise = exercise;
    b.textX = x;
    b.textY = y;
    b.ReadTypedAnswer();
  }
  void ResumeTypedAnswer(int x, int y) {
    b.textX = x;
    b.textY = y;
    b.ResumeTypedAnswer();
  }
  std::string Normalized(std::string typed) {
    b.typedAnswer = std::move(typed);
    b.NormalizeAnswer();
    return b.normalizedAnswer;
  }
  std::string& typedAnswer() { return b.typedAnswer; }
  std::string& answerBeginning() { return b.answerBeginning; }
  int acceptedX() const { return b.acceptedX; }
  int acceptedY() const { return b.acceptedY; }
  int textY() const { return b.textY; }
  const std::string& textBlock() const { return b.textBlock; }
  int& variant() { return b.variant; }
  int& itemsTaken() { return b.itemsTaken; }
  int& exercise() { return b.exercise; }
  int attempts() const { return b.attempts; }
  const auto& groupOrder() const { return b.groupOrder; }
  auto& groupSize() { return b.groupSize; }
  const auto& counters() const { return b.exerciseCounters; }
  const auto& option() const { return b.option; }
  int secondAlsoRight() const { return b.secondAlsoRight; }
  const auto& optionOrder() const { return b.optionOrder; }
  int rightPosition() const { return b.rightPosition; }
  int secondPosition() const { return b.secondPosition; }
  int pointedPosition() const { return b.pointedPosition; }
  const Boskel& boskel() const { return b; }
  // Record fields of the other kinds.
  const std::string& rightTranslation() const { return b.rightTranslation; }
  const std::string& wrongTranslation() const { return b.wrongTranslation; }
  int formCount() const { return b.formCount; }
  const auto& form() const { return b.form; }
  int pieceCount() const { return b.pieceCount; }
  const auto& piece() const { return b.piece; }
  int codeCount() const { return b.codeCount; }
  const auto& pieceCode() const { return b.pieceCode; }
  const std::string& subject() const { return b.subject; }
  const std::string& answerRest() const { return b.answerRest; }
  int predicateCount() const { return b.predicateCount; }
  const auto& predicate() const { return b.predicate; }
  const std::string& translation() const { return b.translation; }
  const std::string& expectedAnswer() const { return b.expectedAnswer; }
  const std::string& answerBeginning() const { return b.answerBeginning; }
  int fragmentCount() const { return b.fragmentCount; }
  const auto& fragment() const { return b.fragment; }

  // Exercise 7: `typed` squeezed, and whether it is right for the current record.
  std::string Squeezed(std::string typed) {
    b.typedAnswer = std::move(typed);
    b.SqueezeAnswer();
    return b.normalizedAnswer;
  }
  bool ParaphraseRight(std::string typed) {
    Squeezed(std::move(typed));
    b.answerRight = 0;
    b.JudgeParaphraseAnswer();
    return b.answerRight == 1;
  }
  void ShowTranslationHint(std::string translation) {
    b.translation = std::move(translation);
    b.rowStep = 8;
    b.ShowTranslationHint();
  }
  int textX() const { return b.textX; }

  // Exercise 2.
  int rightBox() const { return b.rightBox; }
  int chosenBox() const { return b.chosenBox; }
  int pointerX() const { return b.pointerX; }
  const std::string& conditionNote() const { return b.conditionNote; }

  // Exercise 4.
  const std::string& pickedCode() const { return b.pickedCode; }
  const std::string& builtTranslation() const { return b.builtTranslation; }
  int pointedPiece() const { return b.pointedPiece; }
};

}  // namespace boskel
