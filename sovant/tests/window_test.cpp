// SOVANT in the window people use: its keys come through SDL's own events, one each time the
// program waits for a key, and the clock stands still so that every exercise's answers stand in
// a known order. The melodies are left silent here; the scripted host records them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <variant>

#include "common/machine/control.h"
#include "host/screen_text.h"
#include "host/window_host.h"
#include "sovant/sovant.h"
#include "sovant/tests/replay.h"
#include "sovant/texts.h"

namespace sovant {
namespace {

class KeyedWindow : public host::WindowHost {
 public:
  explicit KeyedWindow(const std::vector<HostKey>& keys)
      : WindowHost("SOVANT", Options()), keys_(keys.begin(), keys.end()) {}

  void Poll(const machine::Display& display, machine::InputSink& input, bool waiting) override {
    if (waiting) PushNext();
    WindowHost::Poll(display, input, waiting);
  }
  void Play(const machine::Display&, machine::InputSink&, const machine::Melody&) override {}
  machine::TimeOfDay Clock() override { return {10, 15, 7}; }

 private:
  static host::WindowOptions Options() {
    host::WindowOptions options;
    options.dataFolder = GC_DATA_DIR;
    options.width = 640;
    options.height = 480;
    return options;
  }

  // The next key as the keyboard would send it; the window closes once all are typed.
  void PushNext() {
    SDL_Event event{};
    if (keys_.empty()) {
      event.type = SDL_QUIT;
    } else if (const auto* c = std::get_if<char32_t>(&keys_.front())) {
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = static_cast<char>(*c);  // digits only
    } else {
      event.type = SDL_KEYDOWN;
      event.key.state = SDL_PRESSED;
      switch (std::get<NamedKey>(keys_.front())) {
        case NamedKey::Up:
          event.key.keysym.sym = SDLK_UP;
          break;
        case NamedKey::Down:
          event.key.keysym.sym = SDLK_DOWN;
          break;
        case NamedKey::F1:
          event.key.keysym.sym = SDLK_F1;
          break;
        default:
          event.key.keysym.sym = SDLK_RETURN;
          break;
      }
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    }
    if (!keys_.empty()) keys_.pop_front();
    SDL_PushEvent(&event);
  }

  std::deque<HostKey> keys_;
};

bool SdlCanStart() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Quit();
  return true;
}

std::string RunInWindow(const std::vector<HostKey>& keys, int row, int column, int count) {
  KeyedWindow window(keys);
  machine::Machine m(window, machine::CodePage::Cp866);
  Sovant sovant(m);
  const auto result = machine::RunProgram(m, [&] { sovant.StartProgram(); });
  EXPECT_EQ(result.status, 0) << result.fatalReport;
  return host::ScreenText(m).Text(row, column, count);
}

TEST(Window, APassCountsItsMissesAndF1InTheFifthExerciseLeadsToTheMenu) {
  if (!SdlCanStart()) GTEST_SKIP() << "SDL cannot start: " << SDL_GetError();
  const auto pass = Keys({{U'3'},
                          Answers(Outcome::Missed, 3),
                          Answers(Outcome::RightSecond, 3),
                          Answers(Outcome::RightFirst, 4)});
  EXPECT_EQ(RunInWindow(pass, 10, 9, 23), std::string(texts::kErrorCount) + " 3 ");
  const auto left = Keys({{U'3'}, Answers(Outcome::Missed, 4), {NamedKey::F1}});
  EXPECT_EQ(RunInWindow(left, 4, 10, 19), texts::kChooseTopic);
  // The same topic again starts afresh: one miss more shows one error at the end.
  const auto again =
      Keys({left, {U'3'}, Answers(Outcome::Missed, 1), Answers(Outcome::RightFirst, 9)});
  EXPECT_EQ(RunInWindow(again, 10, 9, 23), std::string(texts::kErrorCount) + " 1 ");
}

}  // namespace
}  // namespace sovant
