#include "conversation/dictionary.h"

namespace conversation {

void ScreenSave::Capture(machine::Machine& m) {
  m.CaptureScreenRegion(0, 0, 319, 199, image);
}

void ScreenSave::PasteOnto(machine::Machine& m) const {
  m.PasteScreenRegion(0, 0, image, machine::PasteAction::Xor);
}

void DrawDictionaryRows(machine::Machine& m, std::span<const DictionaryRow> rows,
                        bool lastLineEnd) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m.MoveTextCursor(rows[i].row, rows[i].column);
    const std::string text = m.Encode(rows[i].text);
    if (i + 1 < rows.size() || lastLineEnd) {
      m.DrawTextLine(text);
    } else {
      m.DrawText(text);
    }
  }
}

}  // namespace conversation
