#include "host/scripted_host.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/machine/machine.h"
#include "host/data_folder.h"
#include "host/key_script.h"

namespace host {
namespace {

using machine::Key;
using machine::NamedKey;

TEST(ScriptedHost, TypedKeysSurviveAFlushThatPollsTheBufferEmpty) {
  ScriptedHost host;
  machine::Machine m(host, machine::CodePage::Koi8r);
  host.Type({char32_t{'a'}, char32_t{'b'}});
  host.TypeAhead({char32_t{'x'}});
  // A flush by polling: reads until nothing comes.
  while (!m.PollKey().empty()) {
  }
  // The flush's last, empty poll was the first of the wait: the typed key comes at the next.
  EXPECT_EQ(m.PollKey(), Key::Char('a'));
  m.DiscardTypedAhead();
  Key key;
  while ((key = m.PollKey()).empty()) {
  }
  EXPECT_EQ(key, Key::Char('b'));
  EXPECT_THROW(m.PollKey(), machine::InputExhausted);
}

TEST(ScriptedHost, KeysPressedDuringAMelodyWaitInTheBuffer) {
  ScriptedHost host;
  machine::Machine m(host, machine::CodePage::Koi8r);
  host.PressAt(Microseconds(400000), NamedKey::Enter);
  m.PlayMelody("t120l4o3cc");  // one second
  EXPECT_EQ(host.Now(), Microseconds(1000000));
  EXPECT_EQ(m.PollKey(), Key::Char(13));
}

TEST(ScriptedHost, PausesLetVirtualTimePassAndTheClockFollowsWhenRunning) {
  ScriptedHost host;
  machine::Machine m(host, machine::CodePage::Koi8r);
  host.SetClock(10, 0, 58);
  m.Pause(std::chrono::seconds(3));
  EXPECT_EQ(m.ReadClockText(), "10:00:58");
  host.SetClock(10, 0, 58, true);
  m.Pause(std::chrono::seconds(3));
  EXPECT_EQ(m.ReadClockText(), "10:01:01");
  EXPECT_EQ(host.clockReads(), 2);
}

TEST(ScriptedHost, FilesComeFromTheFolderUnlessSetOrRemoved) {
  const auto folder = std::filesystem::temp_directory_path() / "scripted_host_test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "8x8.fon") << "font";
  ScriptedHost host(folder);
  EXPECT_EQ(host.ReadDataFile("8x8.fon", 100)->size(), 4u);
  EXPECT_EQ(host.ReadDataFile("8x8.fon", 2)->size(), 3u);  // one past the limit, no more
  host.SetFile("8x8.fon", {1, 2});
  EXPECT_EQ(host.ReadDataFile("8x8.fon", 100)->size(), 2u);
  EXPECT_EQ(host.ReadDataFile("8x8.fon", 0)->size(), 1u);
  host.RemoveFile("8x8.fon");
  EXPECT_FALSE(host.ReadDataFile("8x8.fon", 100));
  std::filesystem::remove_all(folder);
}

TEST(DataFolder, OpensPlainFileNamesOnly) {
  const auto folder = std::filesystem::temp_directory_path() / "data_folder_test";
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "sub" / "x") << "x";
  std::ofstream(folder / "sovant_A") << "a";
  EXPECT_TRUE(ReadDataFileIn(folder, "sovant_A"));
  for (const char* name : {"sub/x", "../data_folder_test/sovant_A", "..", ".", "", "sub"}) {
    EXPECT_FALSE(ReadDataFileIn(folder, name)) << name;
  }
  std::filesystem::remove_all(folder);
}

TEST(KeyScript, NamedKeysAndQuotedTextInTheUsersLayout) {
  const auto keys = ParseKeyScript(R"(<Down> <enter> "Да, \"A\"" <F10> <Space>)");
  const std::vector<machine::HostKey> expected = {
      NamedKey::Down, NamedKey::Enter, char32_t{U'Д'}, char32_t{U'а'}, char32_t{','}, char32_t{' '},
      char32_t{'"'},  char32_t{'A'},   char32_t{'"'},  NamedKey::F10,  char32_t{' '}};
  EXPECT_EQ(keys, expected);
  for (const char* bad : {"<F11>", "<Enter", "\"open", "plain", "<Sideways>"}) {
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace host
