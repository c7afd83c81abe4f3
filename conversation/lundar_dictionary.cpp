#include "conversation/lundar_dictionary.h"

#include "common/lesson/startup.h"
#include "conversation/conversation.h"

namespace conversation {

namespace {

// A translation too long for its line goes on in the next row, from the translation's column.
// Page 1.
constexpr DictionaryRow kPage1[] = {
    {2, 3, "A  announce       - объявить"},
    {3, 3, "   annoy          - рассердиться"},
    {4, 3, "   argue          - спорить"},
    {5, 3, "   awful          - ужасный"},
    {7, 3, "B  be around      - быть поблизости"},
    {8, 3, "   beat           - бить, избивать"},
    {9, 3, "   break*(broke)  - *разбить"},
    {11, 3, "C  conversation   - разговор, беседа"},
    {12, 3, "   courageous     - мужественный"},
    {13, 3, "   coward         - трус"},
    {15, 3, "D  dishonest      - нечестный"},
    {16, 3, "   disturb        - мешать"},
    {17, 3, "   draw attention - привлечь внимание"},
    {18, 3, "   drop in        - заглянуть, зайти"},
    {22, 7, "Любая клавиша - продолжение"},
    {23, 11, "клавиша E - выход"},
};
// Page 2.
constexpr DictionaryRow kPage2[] = {
    {2, 3, "E  expensive       - дорогой"},          {4, 3, "F  forgive         - простить"},
    {5, 3, "   frankly         - честно говоря"},    {7, 3, "G  generous        - щедрый"},
    {8, 3, "   give a ring     - позвонить"},        {9, 3, "   gold watch      - золотые часы"},
    {10, 3, "   greedy          - жадный"},          {11, 3, "   groan           - стонать"},
    {12, 3, "   guest           - гость"},           {13, 3, "   guy             - парень,"},
    {14, 3, "                     молодой человек"}, {16, 3, "H  have a chat     - поболтать"},
    {17, 3, "   housewife       - домохозяйка"},     {19, 3, "I  immediately     - немедленно"},
    {20, 3, "   insult          - оскорбить"},       {21, 3, "   it's about time - пора"},
};
// Page 3.
constexpr DictionaryRow kPage3[] = {
    {2, 3, "L  lead                 - вести"},
    {3, 3, "   loudly               - громко"},
    {4, 3, "   lost property office - бюро"},
    {5, 3, "                          находок"},
    {7, 3, "N  neighbour            - сосед"},
    {8, 3, "   nevertheless         - тем не"},
    {9, 3, "                          менее"},
    {10, 3, "   not to trust an inch - не доверять"},
    {11, 3, "                          ни на грош"},
    {13, 3, "O  offend               - обидеть"},
    {15, 3, "P  patiently            - терпеливо"},
    {16, 3, "   performance          - представ-"},
    {17, 3, "                          ление"},
    {19, 3, "R  reasonable           - разумный"},
    {20, 3, "   remember             - передать"},
    {21, 3, "                          привет"},
    {22, 3, "   repair               - ремонти-"},
    {23, 3, "                          ровать"},
    {24, 3, "   ruin                 - испортить"},
};
// Page 4.
constexpr DictionaryRow kPage4[] = {
    {2, 3, "   rude fellow          - грубиян,"},
    {3, 3, "                          невежа"},
    {5, 3, "S  spend                - тратить"},
    {7, 3, "   celebrate the event  - отметить"},
    {8, 3, "                          событие"},
    {10, 3, "T  take into confidence - довериться"},
    {11, 3, "   thankful             - благодарный"},
    {12, 3, "   toothache            - зубная боль"},
    {13, 3, "   tough                - стойкий"},
    {15, 3, "   turn a blind eye     - закрыть"},
    {16, 3, "                          глаза на"},
    {18, 3, "U  umbrella             - зонтик"},
    {20, 3, "W  win (won)            - выиграть"},
    {21, 3, "   worry                - переживать,"},
    {22, 3, "                          волноваться"},
    {24, 10, "Нажмите любую клавишу"},
};

// The keys that leave the dictionary from pages 1 to 3: E and e, Latin or Cyrillic.
bool IsLeaveKey(const machine::Machine& m, const machine::Key& key) {
  if (key.kind != machine::Key::Kind::Char) return false;
  const char32_t c = machine::CharForByte(m.codePage(), key.code);
  return c == U'E' || c == U'e' || c == U'Е' || c == U'е';
}

}  // namespace

const std::array<std::span<const DictionaryRow>, 4> kLundarDictionary{kPage1, kPage2, kPage3,
                                                                      kPage4};

// The F2 handler: the pages over the dialogue screen, which comes back exactly as it was. Every
// key pressed meanwhile is the dictionary's, with both function keys off so that F1 and F2 only
// turn the page.
void Conversation::ShowLundarDictionary() {
  screenSave.Capture(m);
  m.ClearScreen();
  DisableFunctionKeys();
  const std::size_t last = kLundarDictionary.size() - 1;
  for (std::size_t page = 0;; ++page) {
    if (page > 0) {
      lesson::FlushKeyboard(m);
      m.ClearScreen();
    }
    m.DrawLineOrBox(0, 0, 319, 199, 1, machine::BoxKind::Box);
    DrawDictionaryRows(m, kLundarDictionary[page], false);
    if (page == 0) m.DrawLineOrBox(44, 164, 268, 188, 2, machine::BoxKind::Box);
    // Keys typed while page 3 was drawn are kept.
    if (page != 2) lesson::FlushKeyboard(m);
    machine::Key key;
    while ((key = m.PollKey()).empty()) {
    }
    if (page == last || IsLeaveKey(m, key)) break;
  }
  m.ClearScreen();
  EnableFunctionKeys();
  lesson::FlushKeyboard(m);
  screenSave.PasteOnto(m);
}

}  // namespace conversation
