// Verdicts and the statistics screen.
#include <span>

#include "boskel/boskel.h"
#include "boskel/texts.h"
#include "common/lesson/rounding.h"

namespace boskel {

using machine::PasteAction;

void Boskel::PraiseAnswer() {
  const int k = lesson::RoundHalfEven(m.NextRandom(1) * 3 + 1);
  ++exerciseCounters[exercise][kCorrect];
  static constexpr std::string_view kPhrases[] = {texts::kPraise1, texts::kPraise2, texts::kPraise3,
                                                  texts::kPraise4};
  feedback = Text(kPhrases[k - 1]);
  ShowVerdict();
}

void Boskel::BlameAnswer() {
  const int k = lesson::RoundHalfEven(m.NextRandom(1) + 1);
  ++exerciseCounters[exercise][kFailed];
  static constexpr std::string_view kPhrases[] = {texts::kBlame1, texts::kBlame2};
  feedback = Text(kPhrases[k - 1]);
  ShowVerdict();
}

void Boskel::ShowVerdict() {
  exerciseCounters[exercise][kPresented] = itemsTaken;
  textY += 8;
  MoveToPixel(textX, textY);
  m.DrawText("- ");
  m.DrawTextLine(feedback);
}

void Boskel::StatisticsHotkey() {
  statsByHotkey = 1;
  ShowStatistics();
}

void Boskel::ShowStatistics() {
  m.CaptureScreenRegion(0, 0, 639, 199, screenSave);
  m.ClearScreen();
  for (int key = 1; key <= 4; ++key) m.DisableKeyTrap(key);

  m.MoveTextCursor(6, 33);
  m.DrawText(Text(texts::kTask));
  m.DrawNumber(exercise, true);
  const auto& counts = exerciseCounters[exercise];
  const std::string_view labels[] = {texts::kPresented, texts::kStatCorrect, texts::kStatFailed};
  for (int i = 0; i < 3; ++i) {
    m.MoveTextCursor(7 + i, 28);
    m.DrawText(Text(labels[i]));
    m.DrawNumber(counts[i], true);
  }
  m.MoveTextCursor(12, 28);
  m.DrawTextLine(Text(texts::kAllResults));
  m.MoveTextCursor(14, 9);
  m.DrawTextLine(Text(texts::kExerciseNumbers));
  const std::string_view rows[] = {texts::kPresented, texts::kTableCorrect, texts::kTableFailed};
  for (int i = 0; i < 3; ++i) {
    m.MoveTextCursor(16 + i, 9);
    m.DrawText(Text(rows[i]));
    const auto count = [&](int e) { return exerciseCounters[e][i]; };
    m.DrawFormatted("#####", {count(1), count(2), count(3), count(4), count(5), count(6), count(7)},
                    true);
  }
  m.MoveTextCursor(19, 9);
  m.DrawTextLine(Text(texts::kAttemptsLabel));
  m.MoveTextCursor(20, 9);
  m.DrawText(Text(texts::kAttemptsRow));
  m.DrawTextLine(Text(texts::kAttemptsAllowed));

  PressEnterToContinue();
  m.ClearScreen();
  m.PasteScreenRegion(0, 0, screenSave, PasteAction::Xor);
  RearmAfterOverlay();
  if (statsByHotkey == 1) {
    statsByHotkey = 0;
    return;
  }
  machine::Jump(Entry::MainMenu);
}

void Boskel::RearmAfterOverlay() {
  m.EnableKeyTrap(2);
  m.EnableKeyTrap(3);
  if (!inExercise) return;
  m.EnableKeyTrap(4);
  if (exercise == 7) m.EnableKeyTrap(1);
}

}  // namespace boskel
