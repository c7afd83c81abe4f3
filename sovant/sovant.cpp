#include "sovant/sovant.h"

#include "common/lesson/draw.h"
#include "common/machine/control.h"
#include "sovant/texts.h"

namespace sovant {

using machine::BoxKind;
using machine::Jump;
using machine::Machine;

const lesson::Lesson kLesson{"sovant", "SOVANT", machine::CodePage::Cp866,
                             &lesson::RunKept<Sovant>};

std::string TopicFileName(char topicChoice) {
  // Only the menu's keys "1" to "7" name a file: the name is built from the key, so nothing
  // else may reach it.
  if (topicChoice < '1' || topicChoice > '7') machine::Fail(machine::kIllegalFunctionCall);
  return std::string("sovant_") + static_cast<char>(64 + (topicChoice - '0'));
}

Sovant::Sovant(Machine& machine) : m(machine) {}

void Sovant::StartProgram() {
  m.ResetProgramState();
  m.SetScreenMode(1);
  m.LoadBinaryImage("sovant.pic");
  m.PlayMelody(lesson::kTitleMelody155);
  while (m.CountQueuedNotes() != 0) {
  }
  // The font comes after the title here: the title shows with the built-in glyphs.
  lesson::LoadGlyphTable(m, glyphTable, "8x8tb.fon");
  listTop = 48;
  RunFrom(Entry::RunTopicCycle);
  m.EndProgram();
}

void Sovant::RunFrom(Entry first) {
  machine::RunFrom(first, [this](Entry entry) {
    switch (entry) {
      case Entry::RunTopicCycle:
        RunTopicCycle();
      case Entry::ShowResults:
        ShowResults();
    }
  });
}

// The glyph table goes back in after every mode switch, so that no screen of SOVANT ever draws
// codes 128-255 from another table.
void Sovant::SwitchMode(int mode) {
  m.SetScreenMode(mode);
  lesson::InstallGlyphTable(m, glyphTable);
}

void Sovant::RunTopicCycle() {
  errorCount = 0;
  m.ClearScreen();
  SwitchMode(1);
  ChooseTopic();
  LoadTopicFile();
  PickExercises();
  SwitchMode(2);
  DrawExerciseFrame();
  errorCount = 0;
  m.EnableKeyTrap(1);
  for (exerciseIndex = 0; exerciseIndex < kExercisesPerPass; ++exerciseIndex) {
    const auto& record = records[static_cast<std::size_t>(exerciseOrder[exerciseIndex])];
    m.DrawLineOrBox(74, 44, 582, 140, 0, BoxKind::FilledBox);
    m.DrawLineOrBox(74, 144, 582, 179, 0, BoxKind::FilledBox);
    m.DrawLineOrBox(0, 0, 639, 40, 0, BoxKind::FilledBox);
    lineWidth = 61;
    ShowExerciseHeading(record[0]);
    printY = 24;
    PrintCutText(record[1]);
    AskExercise();
  }
  ShowResults();
}

void Sovant::ChooseTopic() {
  m.DisableKeyTrap(1);
  m.MoveTextCursor(4, 10);
  m.DrawTextLine(Text(texts::kChooseTopic));
  for (std::size_t i = 0; i < texts::kMenuLines.size(); ++i) {
    m.MoveTextCursor(8 + 2 * static_cast<int>(i), 9);
    m.DrawTextLine(Text(texts::kMenuLines[i]));
  }
  // Keys typed during the title count: no flush. A key is taken by its text, so extended keys
  // (a zero byte first) fall below "1".
  for (;;) {
    const std::string key = m.PollKey().Text();
    if (key >= "1" && key <= "8") {
      topicChoice = key;
      break;
    }
  }
  if (topicChoice == "8") m.EndProgram();
  m.MoveTextCursor(24, 12);
  m.DrawText(Text(texts::kTopicWord));
  m.DrawText(topicChoice);
  m.DrawText(Text(texts::kWait));
}

void Sovant::ShowResults() {
  SwitchMode(1);
  m.ClearScreen();
  m.DrawLineOrBox(44, 30, 266, 140, 2, BoxKind::FilledBox);
  m.DrawLineOrBox(43, 29, 267, 141, 3, BoxKind::Box);
  m.MoveTextCursor(6, 13);
  m.DrawTextLine(Text(texts::kResultsHeading));
  m.MoveTextCursor(8, 9);
  m.DrawTextLine(Text(texts::kExerciseCount));
  m.MoveTextCursor(10, 9);
  m.DrawText(Text(texts::kErrorCount));
  m.DrawNumber(errorCount, true);
  m.MoveTextCursor(16, 10);
  m.DrawText(Text(texts::kPressAnyKey));
  FlushKeyboard();
  while (m.PollKey().empty()) {
  }
  Jump(Entry::RunTopicCycle);
}

void Sovant::LoadTopicFile() {
  m.OpenTextFile(TopicFileName(topicChoice[0]), 1);
  for (auto& record : records) {
    m.ReadFileFields(1, record[0], record[1], record[2], record[3], record[4], record[5]);
  }
  m.CloseFile();
  m.EnableKeyTrap(1);
  SwitchMode(2);
}

void Sovant::PickExercises() {
  lesson::DrawItemOrder(m, lesson::ClockSeconds(m), 0, kRecordCount - 1, exerciseOrder);
}

// Until the exercise screen is built, the frame only binds F1.
void Sovant::DrawExerciseFrame() {
  m.SetKeyTrapHandler(1, [] { Jump(Entry::RunTopicCycle); });
}

// Until the exercise screen is built, the heading is printed without its inversion.
void Sovant::ShowExerciseHeading(const std::string& heading) {
  for (int k = 0; k < 3; ++k) {
    m.MoveTextCursor(2 + k, 12);
    const std::size_t from = static_cast<std::size_t>(k * lineWidth);
    m.DrawTextLine(from < heading.size() ? heading.substr(from, static_cast<std::size_t>(lineWidth))
                                         : std::string());
  }
}

void Sovant::PrintCutText(const std::string& text) {
  const int row = Machine::CellFromPixel(0, printY).row;
  for (int k = 0; k < 3; ++k) {
    m.MoveTextCursor(row + k, 14);
    const std::size_t from = static_cast<std::size_t>(k * lineWidth);
    m.DrawTextLine(from < text.size() ? text.substr(from, static_cast<std::size_t>(lineWidth))
                                      : std::string());
  }
}

// Until the exercise screen is built, an exercise only waits for Enter and counts no error.
void Sovant::AskExercise() {
  FlushKeyboard();
  WaitEnter();
}

void Sovant::WaitEnter() {
  while (!m.PollKey().IsChar(machine::kEnterChar)) {
  }
  FlushKeyboard();
}

// Takes in at a step boundary whatever the keyboard holds, so that a trap's handler runs as at
// any poll, and drops every key: the same as polling until nothing is pending, without ever
// waiting for a key.
void Sovant::FlushKeyboard() {
  m.PollEvents();
  m.DiscardTypedAhead();
}

}  // namespace sovant
