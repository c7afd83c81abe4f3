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

  int& errorCount() { return s.errorCount; }
  const std::string& topicChoice() const { return s.topicChoice; }
  int exerciseIndex() const { return s.exerciseIndex; }
  int listTop() const { return s.listTop; }
  const auto& records() const { return s.records; }
  const auto& exerciseOrder() const { return s.exerciseOrder; }
};

}  // namespace sovant
