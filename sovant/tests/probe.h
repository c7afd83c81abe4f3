// Lets tests reach SOVANT's subroutines and state.
#pragma once

#include <string>

#include "sovant/sovant.h"

namespace sovant {

struct SovantProbe {
  Sovant& s;

  void ChooseTopic() { s.ChooseTopic(); }
  void LoadTopicFile(std::string choice) {
    s.topicChoice = std::move(choice);
    s.LoadTopicFile();
  }
  void PickExercises() { s.PickExercises(); }
  // Carries on from the results, as the program's own loop does.
  void RunFromResults() {
    LoadFont();
    s.listTop = 48;
    s.RunFrom(Sovant::Entry::ShowResults);
  }
  void LoadFont() { lesson::LoadGlyphTable(s.m, s.glyphTable, "8x8tb.fon"); }
  // The font loaded and the menu's mode set, as the cycle has them before the menu.
  void ShowMenuScreen() {
    LoadFont();
    s.SwitchMode(1);
  }

  // The exercise screen of a pass as the cycle first draws it.
  void ShowExerciseFrame() {
    LoadFont();
    s.listTop = 48;
    s.SwitchMode(2);
    s.DrawExerciseFrame();
  }
  void ShowExerciseHeading(const std::string& heading) {
    s.lineWidth = 61;
    s.ShowExerciseHeading(heading);
  }
  // An answer printed in its slot, as the exercise prints it.
  void PrintAnswer(int slot, const std::string& text) {
    s.lineWidth = 59;
    s.printY = 48 + 24 * slot;
    s.PrintCutText(text);
  }
  // The right answer `text` in `slot` of the exercise on screen, inverted after a second miss.
  void ShowRightAnswer(int slot, const std::string& text) {
    s.exerciseIndex = 0;
    s.exerciseOrder[0] = 0;
    s.records[0][2] = text;
    s.answerOrder = {3, 4, 5, 5};
    s.answerOrder[static_cast<std::size_t>(slot)] = 2;
    s.ShowRightAnswer();
  }
  const std::array<int, 4>& ShuffleAnswers() {
    s.ShuffleAnswers();
    return s.answerOrder;
  }

  int& errorCount() { return s.errorCount; }
  int printY() const { return s.printY; }
  int attempts() const { return s.attempts; }
  const auto& answerOrder() const { return s.answerOrder; }
  const std::string& topicChoice() const { return s.topicChoice; }
  int exerciseIndex() const { return s.exerciseIndex; }
  int listTop() const { return s.listTop; }
  const auto& records() const { return s.records; }
  const auto& exerciseOrder() const { return s.exerciseOrder; }
};

}  // namespace sovant
