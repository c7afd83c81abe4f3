#include "nirdel/nirdel.h"

#include "common/lesson/closing.h"
#include "common/lesson/draw.h"
#include "common/lesson/rounding.h"
#include "common/lesson/wrap.h"
#include "common/machine/control.h"
#include "nirdel/items.h"
#include "nirdel/texts.h"

namespace nirdel {

using machine::BoxKind;
using machine::Jump;
using machine::Key;
using machine::Machine;
using machine::PasteAction;

namespace {

// The triangle's x under the left box, in the middle and under the right box; its top is at y 114.
constexpr int kPointerLeft = 165, kPointerMiddle = 305, kPointerRight = 445, kPointerTop = 114;

}  // namespace

const lesson::Lesson kLesson{"nirdel", "NIRDEL", machine::CodePage::Cp866,
                             &lesson::RunKept<Nirdel>};

Nirdel::Nirdel(Machine& machine) : m(machine) {}

void Nirdel::StartProgram() {
  m.ResetProgramState();
  lesson::LoadGlyphTable(m, glyphTable, "8x8tb.fon");
  m.SetScreenMode(1);
  m.LoadBinaryImage("nirdel.pic");
  m.PlayMelody(lesson::kTitleMelody155);
  while (m.CountQueuedNotes() != 0) {
  }
  // The glyph table is installed at the start of each pass, after its mode switch.
  RunFrom(Entry::StartRound);
  m.EndProgram();
}

void Nirdel::RunFrom(Entry first) {
  machine::RunFrom(first, [this](Entry entry) {
    switch (entry) {
      case Entry::StartRound:
        StartRound();
      case Entry::AskOnceMore:
        AskOnceMore();
    }
  });
}

// --- The pass -----------------------------------------------------------------------------

void Nirdel::StartRound() {
  frameDrawn = 0;
  m.SetScreenMode(1);
  lesson::InstallGlyphTable(m, glyphTable);
  m.ClearScreen();
  ShowIntroduction();
  // Bound only: on the first pass both keys stay off until the first choice, on later ones
  // they stand as the closing question left them.
  m.SetKeyTrapHandler(1, [] { Jump(Entry::AskOnceMore); });
  m.SetKeyTrapHandler(2, [this] { ShowDictionary(); });
  WaitAnyKey();
  m.SetScreenMode(2);
  lesson::InstallGlyphTable(m, glyphTable);
  RunAphorismSequence();
}

void Nirdel::ShowIntroduction() {
  m.MoveTextCursor(9, 4);
  m.DrawTextLine(Text(texts::kIntroduction1));
  m.MoveTextCursor(11, 4);
  m.DrawTextLine(Text(texts::kIntroduction2));
  m.MoveTextCursor(16, 1);
  m.DrawText(Text(texts::kPressSpace));
}

void Nirdel::RunAphorismSequence() {
  for (int n = 1; n <= static_cast<int>(kAphorisms.size()); ++n) {
    itemNumber = n;
    const AphorismItem& item = kAphorisms[static_cast<std::size_t>(n - 1)];
    PrepareAphorismLayout();
    printText = Text(item.aphorism);
    ShowAphorismText();
    DrawUnderlines(itemNumber);
    printText = Text(item.leftCandidate);
    ShowLeftSpeaker();
    printText = Text(item.rightCandidate);
    ShowSpeakerQuestion();
    ShowRightSpeakerAndChoose();
    ClearVerdictBox();
    ShowVerdict(itemNumber);
    SetTranslationLayout();
    printText = Text(item.translation);
    if (itemNumber == 1) frameDrawn = 1;
    ShowTranslation();
    // The last translation stays until the closing question clears the screen.
    if (itemNumber < static_cast<int>(kAphorisms.size())) ClearAphorismScreen();
  }
  AskOnceMore();
}

void Nirdel::ShowVerdict(int item) {
  const bool left = chosenSide == machine::scan::kLeft;
  switch (kAphorisms[static_cast<std::size_t>(item - 1)].rightSide) {
    case Side::Left:
      left ? PraiseAnswer() : BlameAnswer();
      break;
    case Side::Right:
      left ? BlameAnswer() : PraiseAnswer();
      break;
    case Side::Either:
      SayEitherFits();
      break;
  }
}

// --- The aphorism screen ------------------------------------------------------------------

void Nirdel::DrawAphorismScreen() {
  m.ClearScreen();
  // The two candidate boxes, each with doubled sides and a frame around it.
  for (const int dx : {0, 280}) {
    m.DrawLineOrBox(70 + dx, 50, 280 + dx, 100, 1, BoxKind::Box);
    m.DrawLineOrBox(69 + dx, 50, 69 + dx, 100, 1, BoxKind::Line);
    m.DrawLineOrBox(281 + dx, 50, 281 + dx, 100, 1, BoxKind::Line);
    m.DrawLineOrBox(64 + dx, 47, 286 + dx, 103, 1, BoxKind::Box);
  }
  m.DrawLineOrBox(305, 124, 325, 124, 1, BoxKind::Line);
  m.DrawLineOrBox(305, 124, 315, 114, 1, BoxKind::Line);
  m.DrawLineOrBox(315, 114, 325, 124, 1, BoxKind::Line);
  m.FloodFillArea(315, 119, 1, 1);
  m.MoveTextCursor(25, 26);
  m.DrawText(Text(texts::kKeyLine));
  m.DrawLineOrBox(59, 146, 566, 187, 1, BoxKind::Box);
  m.CaptureScreenRegion(kPointerMiddle, kPointerTop, 325, 124, trianglePointer);
}

// NIRDEL's placement: row printY / 8 and column (printX + 4) / 8 + 8, and a text shorter than 60
// characters that would start on row 7 starts on row 8: a candidate of up to three rows sits in
// the middle of its box. Rows are drawn without line end, so nothing scrolls.
void Nirdel::PrintWrapped() {
  if (printText.size() < 60 && printY == 56) printY = 64;
  for (const std::string& row : lesson::WrapRows(printText, wrapWidth, maxLines)) {
    m.MoveTextCursor(lesson::RoundHalfEven(printY / 8.0),
                     lesson::RoundHalfEven((printX + 4) / 8.0) + 8);
    m.DrawText(row);
    printY += 8;
  }
}

void Nirdel::SetLayout(int x, int y, int width, int lines) {
  printX = x;
  printY = y;
  wrapWidth = width;
  maxLines = lines;
}

void Nirdel::PrepareAphorismLayout() {
  if (frameDrawn == 0) DrawAphorismScreen();
  SetLayout(20, 16, 60, 3);
}

void Nirdel::ShowAphorismText() {
  PrintWrapped();
  SetLayout(printX, 56, 24, 4);
}

// After the text: its opaque cells would cover dots plotted before it.
void Nirdel::DrawUnderlines(int item) {
  const AphorismItem& aphorism = kAphorisms[static_cast<std::size_t>(item - 1)];
  for (int i = 0; i < aphorism.spanCount; ++i) {
    const UnderlineSpan& span = aphorism.spans[static_cast<std::size_t>(i)];
    for (int x = span.firstX; x <= span.lastX; x += 3) m.PlotPoint(x, span.y, 1);
  }
}

void Nirdel::ShowLeftSpeaker() {
  PrintWrapped();
  SetLayout(300, 56, wrapWidth, maxLines);
}

void Nirdel::ShowSpeakerQuestion() {
  m.MoveTextCursor(21, 18);
  m.DrawTextLine(Text(texts::kQuestion));
  m.MoveTextCursor(22, 13);
  m.DrawText(Text(texts::kInstruction));
  m.DrawLineOrBox(360, 172, 369, 169, 1, BoxKind::Line);
  m.DrawLineOrBox(360, 172, 369, 175, 1, BoxKind::Line);
  m.DrawLineOrBox(360, 172, 375, 172, 1, BoxKind::Line);
  m.DrawLineOrBox(394, 172, 408, 172, 1, BoxKind::Line);
  m.DrawLineOrBox(408, 172, 401, 169, 1, BoxKind::Line);
  m.DrawLineOrBox(408, 172, 401, 175, 1, BoxKind::Line);
}

void Nirdel::ShowRightSpeakerAndChoose() {
  PrintWrapped();
  EnableFunctionKeys();
  ChooseSpeaker();
  SetLayout(20, 176, 60, 3);
}

// The last arrow decides; Enter confirms only after an arrow. Arrows are taken one by one as
// they were typed, any other key discards what was typed after it.
void Nirdel::ChooseSpeaker() {
  pointerX = kPointerMiddle;
  chosenSide = 0;
  for (;;) {
    FlushKeyboard();
    for (;;) {
      Key key;
      while ((key = m.PollKey()).empty()) {
      }
      // K and M share their codes with the arrows' scan codes, but are characters.
      if (key.IsExtended(machine::scan::kLeft) || key.IsExtended(machine::scan::kRight)) {
        chosenSide = key.code;
        MovePointerTo(key.code == machine::scan::kLeft ? kPointerLeft : kPointerRight);
        continue;
      }
      if (key.IsChar(machine::kEnterChar) && pointerX != kPointerMiddle) {
        FlushKeyboard();
        return;
      }
      break;
    }
  }
}

// The pointer is pasted with exclusive or: once where it stands, which erases it, once where it
// goes. The same place twice leaves the screen as it was.
void Nirdel::MovePointerTo(int x) {
  m.PasteScreenRegion(pointerX, kPointerTop, trianglePointer, PasteAction::Xor);
  m.PasteScreenRegion(x, kPointerTop, trianglePointer, PasteAction::Xor);
  pointerX = x;
}

void Nirdel::ClearVerdictBox() {
  m.DrawLineOrBox(60, 147, 565, 186, 0, BoxKind::FilledBox);
}

// Reseeded from the clock's seconds at every verdict, so two verdicts within one second give the
// same phrase; the first and last phrase come half as often as the others.
void Nirdel::PraiseAnswer() {
  const double r = m.ReseedRandom(lesson::ClockSeconds(m));
  feedback = Text(texts::kPraisePhrases[static_cast<std::size_t>(lesson::DrawInRange(r, 0, 6))]);
  ShowFeedback();
}

void Nirdel::BlameAnswer() {
  const double r = m.ReseedRandom(lesson::ClockSeconds(m));
  feedback = Text(texts::kBlamePhrases[static_cast<std::size_t>(lesson::DrawInRange(r, 0, 4))]);
  ShowFeedback();
}

void Nirdel::ShowFeedback() {
  m.MoveTextCursor(20, 10);
  m.DrawText(feedback);
  m.DrawText(Text(texts::kLeadIn));
}

void Nirdel::SayEitherFits() {
  m.MoveTextCursor(20, 10);
  m.DrawText(Text(texts::kEitherFits));
}

void Nirdel::SetTranslationLayout() {
  SetLayout(20, 176, 60, 3);
}

void Nirdel::ShowTranslation() {
  DrawDottedRule();
  PrintWrapped();
  WaitAnyKey();
}

void Nirdel::DrawDottedRule() {
  for (int x = 67; x <= 553; x += 6) m.PlotPoint(x, 163, 1);
}

// The frames and the key line stay; the pointer is drawn again in the middle of its cleared band.
void Nirdel::ClearAphorismScreen() {
  m.DrawLineOrBox(70, 0, 561, 25, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(71, 51, 279, 99, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(351, 51, 559, 99, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(60, 113, 558, 144, 0, BoxKind::FilledBox);
  m.DrawLineOrBox(60, 147, 565, 186, 0, BoxKind::FilledBox);
  m.PasteScreenRegion(kPointerMiddle, kPointerTop, trianglePointer, PasteAction::Xor);
}

// --- Keys -----------------------------------------------------------------------------------

// Takes in whatever has been typed and discards it. Like every poll it is a step boundary, so a
// function key pressed meanwhile is acted on here; it never waits for a key.
void Nirdel::FlushKeyboard() {
  m.PollEvents();
  m.DiscardTypedAhead();
}

void Nirdel::WaitAnyKey() {
  FlushKeyboard();
  while (m.PollKey().empty()) {
  }
  FlushKeyboard();
}

void Nirdel::EnableFunctionKeys() {
  m.EnableKeyTrap(1);
  m.EnableKeyTrap(2);
}

void Nirdel::DisableFunctionKeys() {
  m.DisableKeyTrap(1);
  m.DisableKeyTrap(2);
}

// --- The dictionary and once more -----------------------------------------------------------

// An overlay: the two-colour screen is saved, the page is shown in the four-colour mode, and the
// screen comes back as it was. No print or pointer variable is touched, so the step it
// interrupted goes on where it stood. The keys are armed again before the screen is back; no
// wait lies between, so a press meanwhile is acted on only after the return.
void Nirdel::ShowDictionary() {
  m.CaptureScreenRegion(0, 0, 600, 199, screenSave);
  m.ClearScreen();
  m.SetScreenMode(1);
  lesson::InstallGlyphTable(m, glyphTable);
  DisableFunctionKeys();
  m.DrawLineOrBox(0, 0, 319, 199, 1, BoxKind::Box);
  m.DrawLineOrBox(1, 0, 1, 199, 1, BoxKind::Line);
  for (const texts::DictionaryEntry& entry : texts::kDictionary) {
    m.MoveTextCursor(entry.row, entry.column);
    m.DrawText(Text(entry.text));
  }
  m.MoveTextCursor(24, 10);
  m.DrawText(Text(texts::kDictionaryHint));
  WaitAnyKey();  // any key closes the page
  EnableFunctionKeys();
  m.SetScreenMode(2);
  lesson::InstallGlyphTable(m, glyphTable);
  m.PasteScreenRegion(0, 0, screenSave, PasteAction::Store);
}

// Reached after the last aphorism, or through F1 from anywhere in the pass; F1's trap is left as
// it stands, held when F1 brought the learner here.
void Nirdel::AskOnceMore() {
  m.ClearScreen();
  m.DisableKeyTrap(2);
  m.MoveTextCursor(12, 16);
  m.DrawText(Text(texts::kOnceMore));
  FlushKeyboard();
  lesson::AwaitOnceMoreAnswer(m);
  Jump(Entry::StartRound);
}

}  // namespace nirdel
