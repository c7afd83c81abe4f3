// The answer line editor of the typed exercises, and the normalisation of a typed answer.
#include <algorithm>
#include <string>

#include "boskel/boskel.h"

namespace boskel {

using machine::Key;
using machine::Machine;

namespace {

constexpr int kLongLayoutEdge = 576;  // an answer line reaching column 73 takes two rows
constexpr std::size_t kTwoRowSplit = 62;

bool IsAnswerCharacter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' ||
         c == ' ';
}

}  // namespace

void Boskel::ReadTypedAnswer() {
  StartFreshAnswer();
  EditTypedAnswer();
}

void Boskel::ResumeTypedAnswer() {
  RedrawAnswer();
  EditTypedAnswer();
}

void Boskel::StartFreshAnswer() {
  typedAnswer.clear();
  MoveToPixel(textX, textY);
  cursorMark = {m.TextRow(), m.TextColumn()};
  m.DrawText("_");
  // Blanks the rest of the answer row's neighbours: by the fit rule they start on the next row.
  m.DrawTextLine(std::string(150, ' '));
}

void Boskel::EditTypedAnswer() {
  for (;;) {
    lesson::FlushKeyboard(m);
    Key key;
    while ((key = m.PollKey()).empty()) {
    }
    if (key.kind == Key::Kind::Extended) {
      if (key.IsExtended(machine::scan::kLeft) && !typedAnswer.empty()) {
        typedAnswer.pop_back();
        RedrawAnswer();
      }
      continue;
    }
    if (key.IsChar(machine::kEnterChar)) {
      m.MoveTextCursor(cursorMark.row, cursorMark.column);
      m.DrawText(" ");
      if (typedAnswer.find_first_not_of(' ') != std::string::npos) {
        acceptedX = textX;
        acceptedY = textY;
        return;
      }
      StartFreshAnswer();
      continue;
    }
    if (key.IsChar(machine::kBackspaceChar) && !typedAnswer.empty()) {
      typedAnswer.pop_back();
      RedrawAnswer();
      continue;
    }
    const std::size_t most = exercise == 7 ? 100 : 30;
    if (typedAnswer.size() > most) continue;
    if (IsAnswerCharacter(key.code)) typedAnswer += static_cast<char>(key.code);
    RedrawAnswer();
  }
}

void Boskel::RedrawAnswer() {
  MoveToPixel(textX, textY);
  const int length = static_cast<int>(typedAnswer.size());
  if (8 * (length + 2) + textX < kLongLayoutEdge) {
    cursorMark = {m.TextRow(), m.TextColumn() + length};
    m.DrawText(typedAnswer + "_ ");
    return;
  }
  const std::string line = answerBeginning + " " + typedAnswer + "_ ";
  const std::size_t mark = line.size() - 2;
  const int firstRow = Machine::CellFromPixel(textX, textY).row;
  const int secondRow = Machine::CellFromPixel(textX, textY + 8).row;
  m.MoveTextCursor(firstRow, 9);
  m.DrawText(std::string_view(line).substr(0, kTwoRowSplit));
  m.MoveTextCursor(secondRow, 9);
  m.DrawText(std::string_view(line).substr(std::min(kTwoRowSplit, line.size())));
  cursorMark = mark < kTwoRowSplit
                   ? machine::TextCell{firstRow, 9 + static_cast<int>(mark)}
                   : machine::TextCell{secondRow, 9 + static_cast<int>(mark - kTwoRowSplit)};
}

void Boskel::NormalizeAnswer() {
  std::string& s = normalizedAnswer;
  s = typedAnswer;
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    s.clear();
  } else {
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  }
  // A blank goes when a blank or a comma follows it.
  for (std::size_t pos = s.find(' '); pos != std::string::npos; pos = s.find(' ', pos)) {
    if (pos + 1 < s.size() && (s[pos + 1] == ' ' || s[pos + 1] == ',')) {
      s.erase(pos, 1);
    } else {
      ++pos;
    }
  }
  // A blank after a comma goes.
  for (std::size_t pos = s.find(','); pos != std::string::npos; pos = s.find(',', pos)) {
    if (pos + 1 < s.size() && s[pos + 1] == ' ') {
      s.erase(pos + 1, 1);
    } else {
      ++pos;
    }
  }
  FoldToLowerCase();
}

void Boskel::FoldToLowerCase() {
  for (char& c : normalizedAnswer) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

}  // namespace boskel
