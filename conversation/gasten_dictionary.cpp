// GASTEN's dictionary: two pages of the conversation's words over the dialogue screen, which
// comes back exactly as it was.
#include <span>

#include "common/machine/code_page.h"
#include "conversation/conversation.h"
#include "conversation/gasten_texts.h"

namespace conversation {

using machine::BoxKind;
using machine::Key;

namespace {

// Page 1 is left by E or T, Latin or Cyrillic E; any other key turns to page 2.
constexpr std::u32string_view kLeaveKeys = U"EeTt\u0415\u0435";

}  // namespace

// F1's handler. Only F1's own trap is off while it is shown: F2 still leaves for the farewell,
// which never comes back, so the saved screen is then simply dropped. F1 is armed again only
// once the screen is back, so a press meanwhile cannot open the dictionary over itself.
void Conversation::ShowGastenDictionary() {
  screenSave.Capture(m);
  m.ClearScreen();
  m.DisableKeyTrap(s.dictionaryTrap);

  // The frame, heading and hint stay for both pages.
  m.DrawLineOrBox(10, 12, 310, 179, 3, BoxKind::Box);
  m.MoveTextCursor(2, 16);
  m.DrawText(Text(texts::gasten::kDictionaryHeading));
  m.DrawLineOrBox(120, 5, 192, 17, 3, BoxKind::Box);
  m.DrawLineOrBox(13, 21, 307, 176, 2, BoxKind::Box);
  m.MoveTextCursor(24, 7);
  m.DrawText(Text(texts::gasten::kDictionaryHint));

  const auto showPage = [this](std::span<const texts::PageLine> page) {
    for (const texts::PageLine& line : page) {
      m.MoveTextCursor(line.row, 4);
      m.DrawText(Text(line.text));
    }
    lesson::FlushKeyboard(m);
    Key key;
    while ((key = m.PollKey()).empty()) {
    }
    return key;
  };
  const Key key = showPage(texts::gasten::kDictionaryPage1);
  const bool leave =
      key.kind == Key::Kind::Char &&
      kLeaveKeys.find(machine::CharForByte(m.codePage(), key.code)) != std::u32string_view::npos;
  if (!leave) {
    m.DrawLineOrBox(14, 22, 306, 175, 0, BoxKind::FilledBox);
    showPage(texts::gasten::kDictionaryPage2);
  }

  m.ClearScreen();
  screenSave.PasteOnto(m);
  m.EnableKeyTrap(s.dictionaryTrap);
  lesson::FlushKeyboard(m);
}

}  // namespace conversation
