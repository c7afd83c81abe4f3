// Exercise 4: build the English translation of a Russian sentence by picking its pieces in order.
#include <string>

#include "boskel/boskel.h"
#include "boskel/texts.h"

namespace boskel {

using machine::Key;

namespace {

constexpr std::string_view kWrongPieceMelody = "o3abcd";
constexpr std::string_view kRightPieceMelody = "o5c10e12f13";

constexpr int kLeftPieceX = 88, kRightPieceX = 344;
constexpr int kLeftPointerX = 64, kRightPointerX = 312;
constexpr int kTopPointerY = 80, kBottomPointerY = 136;

// The counts are 16-bit: wrong picks, which have no limit, stop at the largest.
constexpr int kMostCount = 32767;

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

void Boskel::RunPiecesExercise() {
  groupCount = 10;
  ShuffleGroups();
  ShowKeyLine();
  ReadGroupSizes();
  textX = 64;
  textY = -8;
  textBlock = Text(texts::kEx4Instruction);
  PrintTextBlock();

  for (;;) {
    PickNextItem();
    ReadPiecesItem();
    textX = 72;
    textY = 32;
    PrintTextBlock();
    ShowPieces();
    pointerPrevX = 0;
    pointerPrevY = kTopPointerY;
    pointerX = kLeftPointerX;
    pointerY = kTopPointerY;
    pointedPiece = 1;
    lesson::FlushKeyboard(m);
    builtTranslation.clear();
    pickedCode.clear();
    itemBuilt = false;

    while (!itemBuilt) {
      MoveToPixel(pointerPrevX, pointerPrevY);
      m.DrawTextLine("  ");
      MoveToPixel(pointerX, pointerY);
      m.DrawTextLine("->");
      pointerPrevX = pointerX;
      pointerPrevY = pointerY;
      lesson::FlushKeyboard(m);
      Key key;
      do {
        key = m.PollKey();
      } while (key.empty());
      if (key.kind == Key::Kind::Extended) {
        MovePiecePointer(key);
      } else if ((key.IsChar(' ') || key.IsChar(machine::kEnterChar)) &&
                 pointedPiece <= pieceCount) {
        PickPiece();
      }
    }
    PressEnterToContinue();
  }
}

// Odd pieces in the left column, even ones in the right, a row for each pair from row 11.
void Boskel::ShowPieces() {
  int x = kLeftPieceX;
  int y = kTopPointerY;
  for (int i = 0; i < pieceCount; ++i) {
    MoveToPixel(x, y);
    m.DrawTextLine(piece[i]);
    if (x == kLeftPieceX) {
      x = kRightPieceX;
    } else {
      x = kLeftPieceX;
      y += 8;
    }
  }
}

// The pointer moves only where its table allows; at an edge it stays.
void Boskel::MovePiecePointer(Key key) {
  if (key.IsExtended(machine::scan::kLeft) && pointerX == kRightPointerX) {
    pointerX = kLeftPointerX;
    pointedPiece -= 1;
  } else if (key.IsExtended(machine::scan::kRight) && pointerX == kLeftPointerX) {
    pointerX = kRightPointerX;
    pointedPiece += 1;
  } else if (key.IsExtended(machine::scan::kDown) && pointerY < kBottomPointerY) {
    pointerY += 8;
    pointedPiece += 2;
  } else if (key.IsExtended(machine::scan::kUp) && pointerY > kTopPointerY) {
    pointerY -= 8;
    pointedPiece -= 2;
  }
}

// A pick is right when some code of the item goes on with its digit after the digits picked so
// far. The digits are compared, not the texts, so of two pieces that read alike only the one the
// codes name is right.
void Boskel::PickPiece() {
  const std::string tried = pickedCode + kHexDigits[pointedPiece - 1];
  bool right = false;
  for (int i = 0; i < codeCount; ++i) right = right || pieceCode[i].starts_with(tried);
  if (!right) {
    int& failed = exerciseCounters[exercise][kFailed];
    if (failed < kMostCount) ++failed;
    m.PlayMelody(kWrongPieceMelody);
    return;
  }
  m.PlayMelody(kRightPieceMelody);
  builtTranslation += piece[pointedPiece - 1] + " ";
  // Past 80 characters the line runs on from column 1 of row 22.
  m.MoveTextCursor(21, 1);
  m.DrawTextLine(builtTranslation);
  pickedCode = tried;
  for (int i = 0; i < codeCount; ++i) itemBuilt = itemBuilt || pieceCode[i] == pickedCode;
  if (itemBuilt) {
    textX = 224;
    textY = 160;
    PraiseAnswer();
  }
}

}  // namespace boskel
