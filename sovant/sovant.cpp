#include "sovant/sovant.h"

#include <algorithm>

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
    ClearExerciseAreas();
    lineWidth = 61;
    ShowExerciseHeading(Record()[0]);
    printY = 24;
    PrintCutText(Record()[1]);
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

void Sovant::DrawExerciseFrame() {
  m.ClearScreen();
  DrawFrameOutlines();
  m.MoveTextCursor(25, 11);
  m.DrawText(Text(texts::kKeyLineSet));
  // The arrows are lines: the font has no arrow glyphs.
  m.DrawLineOrBox(284, 193, 284, 199, 1, BoxKind::Line);
  m.DrawLineOrBox(281, 196, 284, 193, 1, BoxKind::Line);
  m.DrawLineOrBox(287, 196, 284, 193, 1, BoxKind::Line);
  m.DrawLineOrBox(294, 193, 294, 199, 1, BoxKind::Line);
  m.DrawLineOrBox(291, 196, 294, 199, 1, BoxKind::Line);
  m.DrawLineOrBox(297, 196, 294, 199, 1, BoxKind::Line);
  m.MoveTextCursor(25, 39);
  m.DrawText(Text(texts::kKeyLineThen));
  m.MoveTextCursor(25, 61);
  m.DrawText(Text(texts::kKeyLineMenu));
  InvertBox({480, 191, 554, 199});
  // Bound here, switched on by the cycle: the trap is already on from the file's reading.
  m.SetKeyTrapHandler(1, [] { Jump(Entry::RunTopicCycle); });
}

// The outer frame, the answer box and the message box.
void Sovant::DrawFrameOutlines() {
  m.DrawLineOrBox(68, 41, 587, 182, 1, BoxKind::Box);
  m.DrawLineOrBox(72, 43, 583, 141, 1, BoxKind::Box);
  m.DrawLineOrBox(72, 143, 583, 180, 1, BoxKind::Box);
}

// Before each exercise: the inside of the answer and message boxes and the heading area. A
// prompt's third row or an answer's third row in the last slot may have covered frame lines,
// which these clears never reach, so the strips around those lines are cleared as well and the
// outlines drawn again; where nothing covered them, this changes no pixel.
void Sovant::ClearExerciseAreas() {
  m.DrawLineOrBox(74, 44, 582, 140, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(74, 144, 582, 179, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(0, 0, 639, 40, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(0, 41, 639, 47, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(0, 141, 639, 143, 0, BoxKind::FilledBox);
  DrawFrameOutlines();
}

void Sovant::InvertBox(Box box) {
  auto& buffer = inversionBuffers[0];
  m.CaptureScreenRegion(box.x1, box.y1, box.x2, box.y2, buffer);
  m.PasteScreenRegion(box.x1, box.y1, buffer, machine::PasteAction::InvertedStore);
}

void Sovant::InvertBoxes(Box first, Box second) {
  m.CaptureScreenRegion(first.x1, first.y1, first.x2, first.y2, inversionBuffers[0]);
  m.CaptureScreenRegion(second.x1, second.y1, second.x2, second.y2, inversionBuffers[1]);
  m.PasteScreenRegion(first.x1, first.y1, inversionBuffers[0], machine::PasteAction::InvertedStore);
  m.PasteScreenRegion(second.x1, second.y1, inversionBuffers[1],
                      machine::PasteAction::InvertedStore);
}

namespace {

// Characters from..from+count-1 of a text, or what of them there is.
std::string Cut(const std::string& text, int from, int count) {
  const auto start = static_cast<std::size_t>(from);
  return start < text.size() ? text.substr(start, static_cast<std::size_t>(count)) : std::string();
}

}  // namespace

// Three rows of 61 characters cut without regard to words; the first row, or the first two,
// inverted with a margin of 2 pixels before and 3 after the text. Row 4 is never inverted.
void Sovant::ShowExerciseHeading(const std::string& heading) {
  headingLength = static_cast<int>(heading.size());
  for (int k = 0; k < 3; ++k) {
    m.MoveTextCursor(2 + k, 12);
    m.DrawTextLine(Cut(heading, k * lineWidth, lineWidth));
  }
  if (headingLength <= 61) {
    InvertBox({86, 7, 8 * headingLength + 90, 16});
  } else {
    const int shown = std::min(headingLength, 122);
    InvertBoxes({86, 7, 578, 16}, {86, 16, 8 * shown - 398, 24});
  }
}

void Sovant::PrintCutText(const std::string& text) {
  const int row = Machine::CellFromPixel(0, printY).row;
  for (int k = 0; k < 3; ++k) {
    m.MoveTextCursor(row + k, 14);
    m.DrawTextLine(Cut(text, k * lineWidth, lineWidth));
  }
}

void Sovant::AskExercise() {
  ShuffleAnswers();
  printY = listTop;
  lineWidth = 59;
  lineStep = 24;
  attempts = 0;
  for (const int field : answerOrder) {
    PrintCutText(Record()[static_cast<std::size_t>(field)]);
    printY += lineStep;
  }
  printY = listTop;
  do {
    SelectAnswer();
  } while (!JudgeAnswer());
}

// A new order of the four answers at every exercise, reseeded from the clock's seconds.
void Sovant::ShuffleAnswers() {
  lesson::DrawItemOrder(m, lesson::ClockSeconds(m), 2, 5, answerOrder);
}

void Sovant::PrintPointer(std::string_view mark) {
  m.MoveTextCursor(Machine::CellFromPixel(0, printY).row, 11);
  m.DrawText(mark);
}

// Returns when Enter is pressed, with the pointer on the chosen slot. Up and Down are the arrow
// keys only: a typed "H" or "P" shares their codes but is a character, and does nothing.
void Sovant::SelectAnswer() {
  const int lastSlotY = listTop + 3 * lineStep;
  PrintPointer(texts::kPointer);
  FlushKeyboard();
  for (;;) {
    const machine::Key key = m.PollKey();
    if (key.IsChar(machine::kEnterChar)) return;
    int step = 0;
    if (key.IsExtended(machine::scan::kUp) && printY != listTop) step = -lineStep;
    if (key.IsExtended(machine::scan::kDown) && printY != lastSlotY) step = lineStep;
    if (step == 0) continue;
    PrintPointer(texts::kNoPointer);
    printY += step;
    PrintPointer(texts::kPointer);
  }
}

bool Sovant::JudgeAnswer() {
  answerSlot = (printY - listTop) / lineStep;
  if (answerOrder[static_cast<std::size_t>(answerSlot)] == 2) {
    m.MoveTextCursor(20, 27);
    m.DrawText(Text(texts::kRight));
    InvertBox({238, 151, 426, 160});
    m.PlayMelody(texts::kRightAnswerMelody);
    // No flush: an Enter typed while the melody played goes on at once.
    WaitEnter();
    return true;
  }
  if (attempts == 0) {
    m.PlayMelody(texts::kWrongAnswerMelody);
    m.MoveTextCursor(20, 27);
    m.DrawText(Text(texts::kThinkAgain));
    attempts = 1;
    FlushKeyboard();
    return false;
  }
  m.MoveTextCursor(20, 27);
  m.DrawText(Text(texts::kMissed));
  ++errorCount;
  m.MoveTextCursor(22, 20);
  m.DrawText(Text(texts::kSeeRightAnswer));
  ShowRightAnswer();
  FlushKeyboard();
  WaitEnter();
  return true;
}

// The right answer's first row, or its first two, inverted with a margin of 2 pixels before,
// 3 after, one above and one below; the third row is never inverted.
void Sovant::ShowRightAnswer() {
  const auto slot = std::find(answerOrder.begin(), answerOrder.end(), 2) - answerOrder.begin();
  printY = listTop + lineStep * static_cast<int>(slot);
  rightLength = static_cast<int>(Record()[2].size());
  if (rightLength <= 59) {
    InvertBox({102, printY - 1, 8 * rightLength + 106, printY + 8});
  } else {
    const int shown = std::min(rightLength, 118);
    InvertBoxes({102, printY - 1, 578, printY + 8},
                {102, printY + 8, 8 * shown - 366, printY + 17});
  }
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
