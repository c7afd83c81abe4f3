#include "host/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/machine/binary_image.h"
#include "common/machine/control.h"
#include "common/machine/machine.h"

namespace host {
namespace {

using machine::CodePage;
using machine::Key;
using machine::Machine;

// Headless drivers, whatever the environment says: tests never open a real window or sound.
void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Software rendering throughout: the GL library the offscreen driver would load otherwise
  // leaves allocations behind that the leak checker of the sanitizer build reports.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

bool SdlCanStart() {
  UseHeadlessDrivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Quit();
  return true;
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// Whether SDL has any audio device open: an open device keeps a thread busy, paused or not.
bool AnyAudioDeviceOpen() {
  for (SDL_AudioDeviceID id = 1; id <= 64; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return true;
  }
  return false;
}

// Every key the machine has, in order, up to the first empty poll.
std::vector<Key> DrainKeys(Machine& m) {
  std::vector<Key> keys;
  for (Key key = m.PollKey(); !key.empty(); key = m.PollKey()) keys.push_back(key);
  return keys;
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SdlCanStart()) GTEST_SKIP() << "SDL cannot start: " << SDL_GetError();
    Open({});
  }

  void Open(WindowOptions options, CodePage page = CodePage::Koi8r) {
    machine_.reset();
    host_.reset();
    if (options.width == 0) {
      options.width = 640;
      options.height = 480;
    }
    options.keepFrames = true;
    host_.emplace("Lesson", options);
    machine_.emplace(*host_, page);
  }

  // Polls as a waiting program does until the host has presented once more.
  void PresentNow() {
    const int before = host_->PresentCount();
    for (int i = 0; i < 100 && host_->PresentCount() == before; ++i) machine_->PollKey();
    ASSERT_GT(host_->PresentCount(), before);
  }

  Machine& m() { return *machine_; }

  std::optional<WindowHost> host_;
  std::optional<Machine> machine_;
};

struct TextCase {
  CodePage page;
  const char* typed;
  std::vector<Key> expected;
};

TEST_F(WindowHostTest, TextInputArrivesAsBytesOfTheProgramsCodePage) {
  const TextCase cases[] = {
      {CodePage::Koi8r, "д", {Key::Char(0xC4)}},
      {CodePage::Cp866, "д", {Key::Char(0xA4)}},
      {CodePage::Koi8r, "Ё", {Key::Char(0xB3)}},
      {CodePage::Cp866, "Ё", {Key::Char(0xF0)}},
      {CodePage::Koi8r, "A", {Key::Char(65)}},
      {CodePage::Cp866, "K", {Key::Char('K')}},  // a letter, not the Left arrow's scan code
      {CodePage::Koi8r, "€", {}},
      {CodePage::Cp866, "€", {}},
      // One event may carry several characters (an input method's result).
      {CodePage::Cp866, "Aд€!", {Key::Char(65), Key::Char(0xA4), Key::Char('!')}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Open({}, c.page);
    PushText(c.typed);
    EXPECT_EQ(DrainKeys(m()), c.expected);
  }
}

struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  std::vector<Key> expected;
};

TEST_F(WindowHostTest, KeyPressesArriveAsThePlatformsKeys) {
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, {Key::Char(13)}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, {Key::Char(13)}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {Key::Char(8)}},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, {Key::Char(27)}},
      {"Tab", SDLK_TAB, KMOD_NONE, {Key::Char(9)}},
      {"Up", SDLK_UP, KMOD_NONE, {Key::Extended(72)}},
      {"Down", SDLK_DOWN, KMOD_NONE, {Key::Extended(80)}},
      {"Left", SDLK_LEFT, KMOD_NONE, {Key::Extended(75)}},
      {"Right", SDLK_RIGHT, KMOD_NONE, {Key::Extended(77)}},
      {"Shift+Up", SDLK_UP, KMOD_LSHIFT, {Key::Extended(72)}},
      {"Home", SDLK_HOME, KMOD_NONE, {Key::Extended(71)}},
      {"End", SDLK_END, KMOD_NONE, {Key::Extended(79)}},
      {"PageUp", SDLK_PAGEUP, KMOD_NONE, {Key::Extended(73)}},
      {"PageDown", SDLK_PAGEDOWN, KMOD_NONE, {Key::Extended(81)}},
      {"Insert", SDLK_INSERT, KMOD_NONE, {Key::Extended(82)}},
      {"Delete", SDLK_DELETE, KMOD_NONE, {Key::Extended(83)}},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, {Key::Extended(115)}},
      {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, {Key::Extended(116)}},
      {"F1", SDLK_F1, KMOD_NONE, {Key::Extended(59)}},
      {"F2", SDLK_F2, KMOD_NONE, {Key::Extended(60)}},
      {"F9", SDLK_F9, KMOD_NONE, {Key::Extended(67)}},
      {"F10", SDLK_F10, KMOD_NONE, {Key::Extended(68)}},
      {"F11 means nothing", SDLK_F11, KMOD_NONE, {}},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, {Key::Extended(72)}},
      {"keypad 8 with Num Lock types text instead", SDLK_KP_8, KMOD_NUM, {}},
      // A letter's press is not a key: its character comes as text input.
      {"letter a", SDLK_a, KMOD_NONE, {}},
      {"Alt+Enter toggles full screen only", SDLK_RETURN, KMOD_LALT, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    PushKey(c.sym, c.mod);
    EXPECT_EQ(DrainKeys(m()), c.expected);
  }
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheProgram) {
  PushQuit();
  EXPECT_THROW(m().PollKey(), machine::ProgramEnd);

  Open({});
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_THROW(m().PollKey(), machine::ProgramEnd);
}

TEST_F(WindowHostTest, MelodyOnTheDummyDeviceReturnsWithKeysTypedMeanwhileQueued) {
  EXPECT_TRUE(host_->hasAudio());
  PushText("x");
  m().PlayMelody("T255 L64 O4 C D");
  EXPECT_EQ(DrainKeys(m()), std::vector<Key>{Key::Char('x')});
}

// Polls as a program waiting for a key does while an audio device is open, a bounded number of
// times. Each poll first gets an event that is no key, so that the host never sleeps for good.
void PollWhileAnAudioDeviceIsOpen(Machine& m) {
  for (int i = 0; i < 200 && AnyAudioDeviceOpen(); ++i) {
    PushWindowEvent(SDL_WINDOWEVENT_MOVED);
    m.PollKey();
  }
}

TEST_F(WindowHostTest, AudioDeviceIsOpenFromAMelodyOnlyUntilTheProgramWaitsAfterIt) {
  EXPECT_FALSE(AnyAudioDeviceOpen());
  // Melody 2 follows at once, on the device still open; melody 3 comes after a wait closed it.
  for (int melody = 1; melody <= 3; ++melody) {
    SCOPED_TRACE(melody);
    if (melody == 3) {
      PollWhileAnAudioDeviceIsOpen(m());
      EXPECT_FALSE(AnyAudioDeviceOpen());
    }
    const machine::Microseconds start = host_->Now();
    m().PlayMelody("T255 L16 O4 C D");
    // The device took this melody's samples, not only the last one's.
    ASSERT_TRUE(host_->lastMelodySoundedAt().has_value());
    EXPECT_GE(*host_->lastMelodySoundedAt(), start);
  }
  PollWhileAnAudioDeviceIsOpen(m());
  EXPECT_FALSE(AnyAudioDeviceOpen());
  EXPECT_TRUE(host_->hasAudio());
}

TEST_F(WindowHostTest, ClosingDuringAMelodyEndsItAtOnce) {
  // A minute of notes: a host that sat the melody out would hold the test that long.
  PushQuit();
  EXPECT_THROW(m().PlayMelody("T32 L1 O3 C D E F G A B C"), machine::ProgramEnd);
  EXPECT_FALSE(AnyAudioDeviceOpen());
}

TEST_F(WindowHostTest, AKeyTypedLongAfterTheWaitBeganEndsIt) {
  // Typed once the host has long taken the program to be waiting and sleeps until an event.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    PushText("k");
  });
  Key key;
  while ((key = m().PollKey()).empty()) {
  }
  typist.join();
  EXPECT_EQ(key, Key::Char('k'));
}

TEST_F(WindowHostTest, PresentsOnlyWhenTheScreenChangedOrTheWindowWasExposed) {
  PresentNow();
  const int presented = host_->PresentCount();
  for (int i = 0; i < 5; ++i) {
    // Something happens, but nothing that needs the window drawn again.
    PushWindowEvent(SDL_WINDOWEVENT_MOVED);
    m().PollKey();
  }
  EXPECT_EQ(host_->PresentCount(), presented);

  m().DrawText("A");
  PresentNow();
  EXPECT_EQ(host_->PresentCount(), presented + 1);

  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PresentNow();
  EXPECT_EQ(host_->PresentCount(), presented + 2);
}

struct FrameCase {
  int mode;
  int windowWidth, windowHeight;
};

class WindowHostFrameTest : public WindowHostTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    if (IsSkipped()) return;
    // A folder of its own: the cases run at once in several processes, other checkouts' too.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("window_host_frame_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    WriteNoisePicture(folder_ / "NOISE.PIC");
    WindowOptions options;
    options.dataFolder = folder_;
    options.width = GetParam().windowWidth;
    options.height = GetParam().windowHeight;
    Open(options);
  }

  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // Display memory of pseudo-random bytes: every colour, no two neighbouring rows alike.
  static void WriteNoisePicture(const std::filesystem::path& path) {
    std::vector<std::uint8_t> memory(machine::Display::kMemorySize);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : memory) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 16);
    }
    const auto file = machine::MakeBinaryImage(machine::kDisplaySegment, 0, memory);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }

  std::filesystem::path folder_;
};

std::uint32_t RgbOf(const machine::Display& display, int x, int y) {
  const machine::Rgb c = display.ColourOf(display.Pixel(x, y));
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// Where an output pixel's centre falls in the screen, in screen pixels; nullopt when it falls so
// near a pixel border that rounding may pick either neighbour.
std::optional<int> SourcePixel(int output, int contentStart, int contentSize, int screenSize) {
  const double at = (output - contentStart + 0.5) * screenSize / contentSize;
  const double fraction = at - std::floor(at);
  if (fraction < 0.15 || fraction > 0.85) return std::nullopt;
  return static_cast<int>(at);
}

TEST_P(WindowHostFrameTest, FrameShowsTheScreenAt4To3ByNearestNeighbourWithBlackBars) {
  m().SetScreenMode(GetParam().mode);
  m().LoadBinaryImage("NOISE.PIC");
  PresentNow();

  const machine::Display& display = m().display();
  const PresentedFrame& frame = host_->LastFrame();
  ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(frame.width * frame.height));
  EXPECT_EQ(frame.width, GetParam().windowWidth);
  EXPECT_EQ(frame.height, GetParam().windowHeight);
  EXPECT_EQ(frame.contentWidth * 3, frame.contentHeight * 4);
  EXPECT_TRUE(frame.contentWidth == frame.width || frame.contentHeight == frame.height);
  EXPECT_EQ(frame.contentX, (frame.width - frame.contentWidth) / 2);
  EXPECT_EQ(frame.contentY, (frame.height - frame.contentHeight) / 2);

  int checked = 0, wrong = 0, litBars = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const bool inside = x >= frame.contentX && x < frame.contentX + frame.contentWidth &&
                          y >= frame.contentY && y < frame.contentY + frame.contentHeight;
      if (!inside) {
        litBars += frame.At(x, y) != 0;
        continue;
      }
      const auto sx = SourcePixel(x, frame.contentX, frame.contentWidth, display.width());
      const auto sy = SourcePixel(y, frame.contentY, frame.contentHeight, display.height());
      if (!sx || !sy) continue;
      ++checked;
      wrong += frame.At(x, y) != RgbOf(display, *sx, *sy);
    }
  }
  EXPECT_EQ(litBars, 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(checked, frame.contentWidth * frame.contentHeight / 3);
}

INSTANTIATE_TEST_SUITE_P(ModesAndWindowShapes, WindowHostFrameTest,
                         ::testing::Values(FrameCase{2, 640, 480}, FrameCase{1, 640, 480},
                                           FrameCase{2, 1200, 600}, FrameCase{1, 640, 720}),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                           return "Mode" + std::to_string(param.param.mode) + "In" +
                                  std::to_string(param.param.windowWidth) + "x" +
                                  std::to_string(param.param.windowHeight);
                         });

TEST(RunInWindowTest, ReturnsTheProgramsStatus) {
  if (!SdlCanStart()) GTEST_SKIP() << "SDL cannot start";
  WindowOptions small;
  small.width = 640;
  small.height = 480;

  EXPECT_EQ(RunInWindow(
                "Lesson", CodePage::Koi8r, [](Machine& m) { m.EndProgram(); }, small),
            0);

  EXPECT_EQ(RunInWindow(
                "Lesson", CodePage::Koi8r,
                [](Machine& m) {
                  PushQuit();
                  for (;;) m.PollKey();
                },
                small),
            0);

  ::testing::internal::CaptureStderr();
  const int status = RunInWindow(
      "Lesson", CodePage::Cp866,
      [](Machine&) {
        PushText(" ");  // the key that dismisses the error
        machine::Fail(machine::kIllegalFunctionCall);
      },
      small);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Lesson: Illegal function call\n");
  EXPECT_EQ(status, 1);
}

TEST(RunInWindowTest, RefusesAWindowlessDriverThatNobodyAskedFor) {
  if (!SdlCanStart()) GTEST_SKIP() << "SDL cannot start";
  WindowOptions small;
  small.width = 640;
  small.height = 480;
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    // What SDL does when it finds no display, without the user asking for the driver.
    unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    bool ran = false;
    ::testing::internal::CaptureStderr();
    const int status = RunInWindow(
        "Lesson", CodePage::Koi8r, [&ran](Machine&) { ran = true; }, small);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    UseHeadlessDrivers();
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(said.rfind("Lesson: cannot open a window: no display was found", 0), 0u) << said;
    EXPECT_NE(said.find(driver), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace host
