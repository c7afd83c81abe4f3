// The answer line editor: what it takes, how it shows the answer, and how an answer is normalised.
#include <gtest/gtest.h>

#include "boskel/tests/probe.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace boskel {
namespace {

using machine::HostKey;
using machine::NamedKey;

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : host(GC_DATA_DIR), m(host, machine::CodePage::Koi8r), boskel(m) {
    m.SetScreenMode(2);
  }
  // Types `keys`, then Enter, into a fresh answer line of exercise 3 at row 8, column 28.
  std::string Typed(std::vector<HostKey> keys, int exercise = 3) {
    keys.push_back(NamedKey::Enter);
    host.Type(keys);
    probe.ReadTypedAnswer(exercise, 216, 56);
    return probe.typedAnswer();
  }
  std::vector<HostKey> Text(std::u32string_view text) { return {text.begin(), text.end()}; }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }

  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  BoskelProbe probe{boskel};
};

TEST_F(EditorTest, TakesLettersDigitsCommasAndBlanksOnly) {
  const struct {
    std::u32string keys;
    const char* typed;
  } cases[] = {
      {U"Would go, 42", "Would go, 42"},
      {U"wä.'-?\"!дЖ;:x", "wx"},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(Text(c.keys)), c.typed);
}

TEST_F(EditorTest, LeftAndBackspaceDeleteOtherExtendedKeysDoNothing) {
  std::vector<HostKey> keys = Text(U"abcd");
  for (const NamedKey k : {NamedKey::Left, NamedKey::Backspace, NamedKey::Right, NamedKey::Up,
                           NamedKey::Down, NamedKey::Home, NamedKey::Delete, NamedKey::F1}) {
    keys.push_back(k);
  }
  EXPECT_EQ(Typed(keys), "ab");
  EXPECT_EQ(Typed({NamedKey::Backspace, NamedKey::Left, char32_t{'z'}}), "z");
}

TEST_F(EditorTest, TheLineHoldsThirtyOneCharactersOrOneHundredAndOneInExerciseSeven) {
  EXPECT_EQ(Typed(std::vector<HostKey>(40, char32_t{'a'})).size(), 31u);
  probe.answerBeginning() = "If the bank";
  EXPECT_EQ(Typed(std::vector<HostKey>(120, char32_t{'b'}), 7).size(), 101u);
}

TEST_F(EditorTest, EnterOnAnEmptyOrBlankAnswerStartsAFreshLine) {
  EXPECT_EQ(Typed({NamedKey::Enter, char32_t{' '}, char32_t{' '}, NamedKey::Enter, char32_t{'a'}}),
            "a");
  EXPECT_EQ(probe.acceptedX(), 216);
  EXPECT_EQ(probe.acceptedY(), 56);
  // The mark is gone after Enter: the answer and blanks remain.
  EXPECT_EQ(host::ScreenText(m).Text(8, 28, 3), "a  ");
}

TEST_F(EditorTest, TheAnswerShowsWithItsCursorMarkAndTheRowsBelowAreBlanked) {
  m.MoveTextCursor(9, 1);
  m.DrawText(std::string(80, 'x'));
  m.MoveTextCursor(10, 1);
  m.DrawText(std::string(80, 'x'));
  host.Type(Text(U"go"));
  EXPECT_THROW(probe.ReadTypedAnswer(3, 216, 56), machine::InputExhausted);
  EXPECT_EQ(host::ScreenText(m).Text(8, 28, 4), "go_ ");
  EXPECT_EQ(host::ScreenText(m).Text(9, 1, 80), std::string(80, ' '));
  EXPECT_EQ(host::ScreenText(m).Text(10, 1, 71), std::string(70, ' ') + "x");
}

TEST_F(EditorTest, ExerciseSevensLongAnswerTakesTwoRows) {
  probe.answerBeginning() = "John";
  host.Type(std::vector<HostKey>(70, char32_t{'w'}));
  // textX after "John" and a blank, as exercise 7 places it.
  EXPECT_THROW(probe.ReadTypedAnswer(7, 72 + 8 * 5, 120), machine::InputExhausted);
  const auto screen = host::ScreenText(m);
  const std::string line = "John " + std::string(70, 'w') + "_ ";
  EXPECT_EQ(screen.Text(16, 9, 62), line.substr(0, 62));
  EXPECT_EQ(screen.Text(17, 9, static_cast<int>(line.size()) - 62), line.substr(62));
}

TEST_F(EditorTest, NormalisingTrimsCollapsesBlanksAndFoldsCapitals) {
  EXPECT_EQ(probe.Normalized("  WOULD   Go , " + std::string("  should  go ")),
            "would go,should go");
  EXPECT_EQ(probe.Normalized("4, 11 ,14"), "4,11,14");
  EXPECT_EQ(probe.Normalized("   "), "");
}

TEST_F(EditorTest, ResumingRedrawsTheKeptAnswerAtTheNewPlace) {
  Typed(Text(U"would"));
  host.Type({char32_t{' '}, char32_t{'g'}, char32_t{'o'}, NamedKey::Enter});
  probe.ResumeTypedAnswer(216, 110);
  EXPECT_EQ(probe.typedAnswer(), "would go");
  EXPECT_EQ(host::ScreenText(m).Text(15, 28, 9), "would go ");
}

}  // namespace
}  // namespace boskel
