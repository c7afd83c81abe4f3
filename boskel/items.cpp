// Item selection: the group order of an exercise, the record picked from each group, and the
// readers of the six record kinds.
#include <span>
#include <string>

#include "boskel/boskel.h"
#include "common/lesson/draw.h"

namespace boskel {

namespace {

std::string GroupLabel(int exercise, int group) {
  return "ex" + std::to_string(exercise) + "-g" + std::to_string(group);
}

}  // namespace

int Boskel::ClockSeconds() {
  return lesson::ClockSeconds(m);
}

void Boskel::ShuffleGroups() {
  lesson::DrawItemOrder(m, ClockSeconds(), 1, groupCount,
                        std::span(groupOrder).first(static_cast<std::size_t>(groupCount)));
}

void Boskel::ReadGroupSizes() {
  data.RestoreDataPointer("ex" + std::to_string(exercise) + "-sizes");
  for (int g = 1; g <= groupCount; ++g) data.ReadDataItem(groupSize[g]);
}

void Boskel::RestoreToGroup() {
  data.RestoreDataPointer(GroupLabel(exercise, groupOrder[itemsTaken]));
}

void Boskel::BeginExercise(int groups, int instructionX, std::string_view instruction) {
  groupCount = groups;
  ShuffleGroups();
  ReadGroupSizes();
  textX = instructionX;
  textY = 0;
  textBlock = Text(instruction);
  PrintTextBlock();
  ShowKeyLine();
}

void Boskel::PickNextItem() {
  if (itemsTaken > groupCount - 1) {
    m.ClearScreen();
    machine::Jump(Entry::Statistics);
  }
  RestoreToGroup();
  PickItem();
}

void Boskel::PickItem() {
  // Reseeded at every item: items picked within one clock second get the same draw.
  variant =
      lesson::DrawInRange(m.ReseedRandom(ClockSeconds()), 1, groupSize[groupOrder[itemsTaken]]);
  ++itemsTaken;
  attempts = 0;
}

int Boskel::ReadCount(int most) {
  int count = 0;
  data.ReadDataItem(count);
  if (count < 0 || count > most) machine::Fail("Subscript out of range");
  return count;
}

void Boskel::ReadChoiceItem() {
  std::string sentence;
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(sentence);
    for (int i = 1; i <= 4; ++i) data.ReadDataItem(option[i]);
    data.ReadDataItem(secondAlsoRight);
  }
  textBlock = sentence;
}

void Boskel::ReadTranslationItem() {
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(textBlock);
    data.ReadDataItem(rightTranslation);
    data.ReadDataItem(wrongTranslation);
  }
}

void Boskel::ReadVerbFormItem() {
  std::string sentence;
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(sentence);
    formCount = ReadCount(4);
    data.ReadDataItem(form[0]);
    for (int i = 1; i <= formCount; ++i) data.ReadDataItem(form[i]);
  }
  textBlock = sentence;
}

void Boskel::ReadPiecesItem() {
  std::string sentence;
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(sentence);
    pieceCount = ReadCount(15);
    for (int i = 0; i < pieceCount; ++i) data.ReadDataItem(piece[i]);
    codeCount = ReadCount(4);
    for (int i = 0; i < codeCount; ++i) data.ReadDataItem(pieceCode[i]);
  }
  textBlock = sentence;
}

void Boskel::ReadPredicateItem() {
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(textBlock);
    data.ReadDataItem(subject);
    data.ReadDataItem(answerRest);
    predicateCount = ReadCount(2);
    for (int i = 0; i < predicateCount; ++i) data.ReadDataItem(predicate[i]);
  }
}

void Boskel::ReadParaphraseItem() {
  for (int k = 1; k <= variant; ++k) {
    data.ReadDataItem(translation);
    data.ReadDataItem(textBlock);
    data.ReadDataItem(expectedAnswer);
    data.ReadDataItem(answerBeginning);
    fragmentCount = ReadCount(5);
    for (int i = 0; i < fragmentCount; ++i) data.ReadDataItem(fragment[i]);
  }
}

}  // namespace boskel
