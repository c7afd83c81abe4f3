// NIRDEL: eighteen aphorisms with the infinitive; for each the learner guesses which of two
// speakers would more likely have said it, and sees the Russian translation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/lesson/lesson.h"
#include "common/lesson/startup.h"
#include "common/machine/machine.h"

namespace nirdel {

extern const lesson::Lesson kLesson;

class Nirdel {
 public:
  explicit Nirdel(machine::Machine& machine);

  // The program's entry: font, title and melody, then passes of the eighteen aphorisms until the
  // learner declines another. Ends only through EndProgram or a fatal error.
  [[noreturn]] void StartProgram();

 private:
  friend struct NirdelProbe;  // tests reach the subroutines

  // Where a jump that never returns carries on.
  enum class Entry { StartRound, AskOnceMore };
  // Carries on at `first` and at every entry jumped to from there; returns only by unwinding.
  void RunFrom(Entry first);

  // The pass.
  [[noreturn]] void StartRound();
  void ShowIntroduction();
  [[noreturn]] void RunAphorismSequence();
  void ShowVerdict(int item);

  // The aphorism screen and NIRDEL's own word-wrapping printer.
  void DrawAphorismScreen();
  void PrintWrapped();
  void PrepareAphorismLayout();
  void ShowAphorismText();
  void DrawUnderlines(int item);
  void ShowLeftSpeaker();
  void ShowSpeakerQuestion();
  void ShowRightSpeakerAndChoose();
  void ChooseSpeaker();
  void MovePointerTo(int x);
  void ClearVerdictBox();
  void PraiseAnswer();
  void BlameAnswer();
  void SayEitherFits();
  void ShowFeedback();
  void SetTranslationLayout();
  void ShowTranslation();
  void DrawDottedRule();
  void ClearAphorismScreen();
  void SetLayout(int x, int y, int width, int lines);

  // Keys.
  void FlushKeyboard();
  void WaitAnyKey();
  void EnableFunctionKeys();
  void DisableFunctionKeys();

  // F2 and F1, and the end of a pass.
  void ShowDictionary();
  [[noreturn]] void AskOnceMore();

  // Program text as code page 866 bytes.
  std::string Text(std::string_view utf8) const { return m.Encode(utf8); }

  machine::Machine& m;

  lesson::GlyphTable glyphTable{};
  // 601 x 200 pixels of the two-colour screen, at one bit a pixel, with room to spare.
  std::array<std::uint8_t, 2 * 8001> screenSave{};
  // The 21 x 11 pixels of the triangle: two size words, then 11 rows of 3 bytes.
  std::array<std::uint8_t, 4 + 11 * 3> trianglePointer{};

  int itemNumber = 0;  // 1-18: the aphorism being presented
  int frameDrawn = 0;
  int chosenSide = 0;  // 75 (Left) or 77 (Right), the scan code of the arrow; 0 while pending
  int pointerX = 305;
  std::string feedback;

  // PrintWrapped's text, place and limits.
  std::string printText;
  int printX = 0;
  int printY = 0;
  int wrapWidth = 0;
  int maxLines = 0;
};

}  // namespace nirdel
