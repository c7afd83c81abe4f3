// The machine as a whole: control flow, fatal errors, line input, files and the clock.
#include "common/machine/machine.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/machine/binary_image.h"
#include "host/scripted_host.h"

namespace machine {
namespace {

std::string RowText(const Machine& m, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) text += static_cast<char>(m.DrawnCode(row, c));
  return text;
}

TEST(FatalError, ShowsTheMessageWaitsForAKeyAndEndsNonZero) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  int runs = 0;
  m.SetKeyTrapHandler(1, [&] { ++runs; });
  m.EnableKeyTrap(1);
  host.Type({NamedKey::F1});  // ends the wait; runs no handler
  const RunResult result = RunProgram(m, [&] {
    m.SetScreenMode(2);
    m.MoveTextCursor(3, 10);
    m.DrawText("busy");
    m.LoadBinaryImage("8x8.fon", 0);
  });
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(result.scriptEnded);
  EXPECT_EQ(result.fatalMessage, "File not found");
  // Standard error learns which file; the screen keeps the platform's message.
  EXPECT_EQ(result.fatalReport, "File not found: 8x8.fon");
  EXPECT_EQ(host.errors(), std::vector<std::string>{"File not found: 8x8.fon"});
  EXPECT_EQ(RowText(m, 4, 1, 14), "File not found");
  EXPECT_EQ(RowText(m, 5, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(host.scriptDone());
}

// Every fatal file error names its file for standard error; a file longer than its format allows
// is refused without being read whole.
TEST(FatalError, FileErrorsNameTheFile) {
  std::vector<std::uint8_t> font(7 + 1024, 0);
  font[0] = kBinaryImageType;
  font[6] = 0x04;  // 1024 data bytes
  std::vector<std::uint8_t> padded = font;
  padded.resize(kMaxBinaryImageFileSize + 1);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;  // empty: no such file
    bool text;                       // opened as a text file and read for two fields
    const char* message;
  } cases[] = {
      {"missing", {}, false, "File not found"},
      {"padded past any image", padded, false, "Illegal function call"},
      {"header cut short", {kBinaryImageType, 0, 0}, false, "Illegal function call"},
      {"longer than its destination", MakeBinaryImage(0, 0, std::vector<std::uint8_t>(2000)), false,
       "Illegal function call"},
      {"text past its end", {'a', '\r', '\n'}, true, "Input past end of file"},
      {"text beyond any lesson's", std::vector<std::uint8_t>((1u << 20) + 1, 'a'), true,
       "Out of memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::ScriptedHost host;
    if (!c.file.empty()) host.SetFile("data.x", c.file);
    Machine m(host, CodePage::Koi8r);
    std::array<std::uint8_t, 1024> table{};
    const RunResult result = RunProgram(m, [&] {
      if (c.text) {
        m.OpenTextFile("data.x", 1);
        std::string first, second;
        m.ReadFileFields(1, first, second);
      } else {
        m.SetMemorySegment(table);
        m.LoadBinaryImage("data.x", 0);
      }
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.fatalMessage, c.message);
    EXPECT_EQ(result.fatalReport, std::string(c.message) + ": data.x");
    EXPECT_EQ(RowText(m, 1, 1, static_cast<int>(std::string(c.message).size())), c.message);
  }
  host::ScriptedHost host;
  host.SetFile("data.x", font);
  Machine m(host, CodePage::Koi8r);
  std::array<std::uint8_t, 1024> table{};
  EXPECT_EQ(RunProgram(m,
                       [&] {
                         m.SetMemorySegment(table);
                         m.LoadBinaryImage("data.x", 0);
                       })
                .status,
            0);
}

// Nothing leaves RunProgram but a status: a fault of our own is shown like a fatal error.
TEST(FatalError, FaultsOfOurOwnEndNonZeroWithAMessage) {
  struct Case {
    std::function<void()> fault;
    const char* message;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "Out of memory"},
      {[] { throw std::invalid_argument("malformed UTF-8 in program text"); },
       "malformed UTF-8 in program text"},
      {[] { throw 42; }, "Internal error"},
  };
  for (const Case& c : cases) {
    host::ScriptedHost host;
    Machine m(host, CodePage::Koi8r);
    const RunResult result = RunProgram(m, c.fault);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_EQ(result.fatalMessage, c.message);
    EXPECT_EQ(host.errors(), std::vector<std::string>{c.message});
  }
}

TEST(Control, EndProgramExitsZeroAndARunOutScriptStopsTheRun) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  EXPECT_EQ(RunProgram(m, [&] { m.EndProgram(); }).status, 0);
  const RunResult stopped = RunProgram(m, [&] {
    while (m.PollKey().empty()) {
    }
  });
  EXPECT_TRUE(stopped.scriptEnded);
}

enum class Entry { Menu, Exercise };

// Allocated bytes in use now.
std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

TEST(Control, AThousandJumpsFromAHandlerGrowNoMemory) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  constexpr int kJumps = 1000;
  for (int i = 0; i < kJumps; ++i) host.Type({char32_t{'1'}, NamedKey::F4});
  std::vector<const void*> stackMarks;
  std::vector<std::size_t> heap;
  stackMarks.reserve(kJumps + 2);
  heap.reserve(kJumps + 2);
  m.SetKeyTrapHandler(4, [] { Jump(Entry::Menu); });
  const RunResult result = RunProgram(m, [&] {
    RunFrom(Entry::Menu, [&](Entry entry) {
      int mark = 0;
      stackMarks.push_back(&mark);
      switch (entry) {
        case Entry::Menu:
          heap.push_back(HeapInUse());
          m.DisableKeyTrap(4);
          while (!m.PollKey().IsChar('1')) {
          }
          Jump(Entry::Exercise);
        case Entry::Exercise:
          m.EnableKeyTrap(4);
          for (;;) m.PollKey();  // only F4 leaves
      }
    });
  });
  EXPECT_TRUE(result.scriptEnded);
  ASSERT_EQ(heap.size(), static_cast<std::size_t>(kJumps) + 1);
  for (const void* mark : stackMarks) EXPECT_EQ(mark, stackMarks.front());
  EXPECT_LE(heap.back(), heap[10] + 256);
}

TEST(LineInput, EchoesEditsAndKeepsTheFirstFieldOrTheWholeLine) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Cp866);
  m.SetScreenMode(1);
  host.Type({char32_t{'A'}, char32_t{'n'}, char32_t{'x'}, NamedKey::Backspace, char32_t{'n'},
             char32_t{','}, char32_t{' '}, char32_t{'B'}, NamedKey::Left, NamedKey::Enter});
  std::string name;
  m.MoveTextCursor(12, 12);
  m.InputFields("My name is ", name);
  EXPECT_EQ(name, "Ann");
  EXPECT_EQ(RowText(m, 12, 12, 20), "My name is ? Ann, B ");
  EXPECT_EQ(m.TextRow(), 13);
  EXPECT_EQ(m.TextColumn(), 1);

  host.Type({char32_t{'a'}, char32_t{','}, char32_t{'b'}, NamedKey::Enter});
  m.MoveTextCursor(14, 12);
  m.InputLine("My name is ", name);
  EXPECT_EQ(name, "a,b");
  EXPECT_EQ(RowText(m, 14, 12, 14), "My name is a,b");
}

TEST(LineInput, StopsTakingCharactersAt255AndBackspacesAcrossARowStart) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  m.SetScreenMode(1);
  std::vector<HostKey> keys(300, char32_t{'z'});
  keys.push_back(NamedKey::Enter);
  host.Type(keys);
  std::string line;
  m.MoveTextCursor(2, 1);
  m.InputLine("", line);
  EXPECT_EQ(line.size(), 255u);

  host.Type({char32_t{'a'}, char32_t{'b'}, char32_t{'c'}, NamedKey::Backspace, NamedKey::Backspace,
             NamedKey::Enter});
  m.MoveTextCursor(20, 39);
  m.InputLine("", line);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(m.DrawnCode(20, 39), 'a');
  EXPECT_EQ(m.DrawnCode(20, 40), ' ');
  EXPECT_EQ(m.DrawnCode(21, 1), ' ');
}

TEST(Files, BinaryImagesLandInsideTheirDestinationOrNowhere) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  std::vector<std::uint8_t> glyphs(1024, 0);
  const std::vector<std::uint8_t> data = {1, 2, 3};
  host.SetFile("small", MakeBinaryImage(0, 0, data));
  host.SetFile("big", MakeBinaryImage(0, 0, std::vector<std::uint8_t>(1025, 7)));
  m.SetMemorySegment(glyphs);
  m.LoadBinaryImage("small", 1021);
  EXPECT_EQ(glyphs[1023], 3);
  EXPECT_THROW(m.LoadBinaryImage("small", 1022), FatalError);
  EXPECT_THROW(m.LoadBinaryImage("big", 0), FatalError);
  EXPECT_EQ(glyphs[0], 0);

  // Without an offset: the header's address, which must lie inside the display memory.
  m.SetScreenMode(1);
  host.SetFile("pic", MakeBinaryImage(kDisplaySegment, 8192, std::vector<std::uint8_t>{0xC0}));
  m.LoadBinaryImage("pic");
  EXPECT_EQ(m.display().Pixel(0, 1), 3);  // odd rows start at 8192
  host.SetFile("wild", MakeBinaryImage(kDisplaySegment, 16383, std::vector<std::uint8_t>{1, 2}));
  EXPECT_THROW(m.LoadBinaryImage("wild"), FatalError);
  host.SetFile("low", MakeBinaryImage(0x1000, 0, std::vector<std::uint8_t>{1}));
  EXPECT_THROW(m.LoadBinaryImage("low"), FatalError);
}

TEST(Files, TextFileFieldsAndTheirErrors) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Cp866);
  const std::string text = "\"a, b\" , 12\r\nlast\r\n";
  host.SetFile("sovant_A", std::vector<std::uint8_t>(text.begin(), text.end()));
  m.OpenTextFile("sovant_A", 1);
  std::string first, last;
  int number = 0;
  m.ReadFileFields(1, first, number, last);
  EXPECT_EQ(first, "a, b");
  EXPECT_EQ(number, 12);
  EXPECT_EQ(last, "last");
  try {
    m.ReadFileFields(1, last);
    FAIL();
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message, "Input past end of file");
  }
  m.CloseFile();
  try {
    m.OpenTextFile("sovant_B", 1);
    FAIL();
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message, "File not found");
  }
}

TEST(Clock, TextHasTwoDigitsAndColons) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  host.SetClock(9, 5, 0);
  EXPECT_EQ(m.ReadClockText(), "09:05:00");
  host.SetClock(23, 59, 59, true);
  m.Pause(std::chrono::milliseconds(1500));
  EXPECT_EQ(m.ReadClockText(), "00:00:00");
}

TEST(Speaker, MelodiesCarryTheirSettingsOverAndAreRecorded) {
  host::ScriptedHost host;
  Machine m(host, CodePage::Koi8r);
  m.PlayMelody("mst155l4o3f4c8c4.f4.d4d8d2p4e4f8g4.e4.f8.a8.f2");
  m.PlayMelody("o3abcd");
  ASSERT_EQ(host.melodies().size(), 2u);
  EXPECT_EQ(m.musicSettings().tempo, 155);
  EXPECT_EQ(m.CountQueuedNotes(), 0);
  // Four quarter notes at tempo 155.
  EXPECT_EQ(host.melodies()[1].melody.duration.RoundedMicros(), 1548387);
  EXPECT_EQ(host.Now().count(), host.melodies()[0].melody.duration.RoundedMicros() + 1548387);
  EXPECT_THROW(m.PlayMelody("xyz"), FatalError);
}

}  // namespace
}  // namespace machine
