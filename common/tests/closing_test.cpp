// The closing question's yes keys and its one-key answer, in both code pages.
#include "common/lesson/closing.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/scripted_host.h"

namespace lesson {
namespace {

using machine::CodePage;
using machine::HostKey;
using machine::NamedKey;

struct Answered {
  bool restarts = false;  // the call returned
  machine::RunResult result;
};

Answered Answer(CodePage page, const std::vector<HostKey>& keys) {
  host::ScriptedHost host;
  machine::Machine m(host, page);
  host.Type(keys);
  Answered answered;
  answered.result = machine::RunProgram(m, [&] {
    AwaitOnceMoreAnswer(m);
    answered.restarts = true;
  });
  return answered;
}

TEST(ClosingQuestion, YesKeysRestartAndEveryOtherKeyEndsInBothCodePages) {
  const struct {
    HostKey key;
    bool yes;
  } cases[] = {
      {U'd', true},           {U'D', true},
      {U'l', true},           {U'L', true},
      {U'д', true},           {U'Д', true},
      {U'в', true},           {U'В', true},
      {U'B', false},          {U'b', false},
      {U'y', false},          {U'Y', false},
      {U'н', false},          {U'n', false},
      {U' ', false},          {NamedKey::Enter, false},
      {NamedKey::Up, false},  {NamedKey::F1, false},
      {NamedKey::F10, false},
  };
  for (const CodePage page : {CodePage::Koi8r, CodePage::Cp866}) {
    for (const auto& c : cases) {
      const Answered answered = Answer(page, {c.key});
      EXPECT_EQ(answered.restarts, c.yes) << static_cast<int>(page);
      EXPECT_EQ(answered.result.status, 0);
      EXPECT_FALSE(answered.result.scriptEnded);
      EXPECT_TRUE(answered.result.fatalMessage.empty());
    }
  }
}

TEST(ClosingQuestion, TheSetComparesCharactersNotBytes) {
  // The byte of Cyrillic В in one page is another letter in the other page.
  for (const CodePage page : {CodePage::Koi8r, CodePage::Cp866}) {
    const auto ve = machine::ByteForChar(page, U'В');
    ASSERT_TRUE(ve.has_value());
    EXPECT_TRUE(InYesKeySet(machine::Key::Char(*ve), page));
    const CodePage other = page == CodePage::Koi8r ? CodePage::Cp866 : CodePage::Koi8r;
    EXPECT_FALSE(InYesKeySet(machine::Key::Char(*ve), other));
    // An extended key whose scan code is the byte of a yes letter is no letter.
    EXPECT_FALSE(InYesKeySet(machine::Key::Extended('d'), page));
  }
}

}  // namespace
}  // namespace lesson
