#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "common/machine/synth.h"

namespace host {

namespace {

using machine::Microseconds;
using machine::NamedKey;

// The picture area every screen mode is stretched to: the old monitor's 4:3.
constexpr int kAspectWidth = 4, kAspectHeight = 3;
constexpr int kBaseWidth = 640, kBaseHeight = 480;
// At most about 60 presents a second.
constexpr Microseconds kFrameInterval{16'667};
// How long a poll that finds nothing typed may sleep on the event queue (a key wakes it at once):
// short enough that a program polling the buffer empty, or polling between bits of work, is not
// slowed much, long enough that it does not spin.
constexpr Microseconds kIdleWait{50'000};
// How long a program may go on polling with nothing typed, drawn or happening before the host
// takes it to be waiting for a key and sleeps until an event comes. A flush that polls the buffer
// empty takes one poll, a few flushes in a row a few; none of them must sleep for good.
constexpr Microseconds kSettleTime{250'000};
// The longest single sleep of a pause or melody; the loop around it goes on to the deadline.
constexpr Microseconds kLongestWait{250'000};
// How long past a melody's duration the audio device may take to ask for its last samples.
constexpr Microseconds kDrainLimit{200'000};
// Device buffers of silence handed over after a melody before the device may close: the device may
// still be sounding the melody's last samples from as many buffers.
constexpr std::size_t kTailBuffers = 2;
// How often a waiting program looks whether the device has sounded the last melody's end.
constexpr Microseconds kTailCheck{25'000};
constexpr int kAudioRate = 48'000;
constexpr int kAudioBufferSamples = 1024;

std::optional<NamedKey> FunctionKey(SDL_Keycode sym) {
  if (sym < SDLK_F1 || sym > SDLK_F10) return std::nullopt;
  return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (sym - SDLK_F1));
}

// The keypad's second meaning, which it has while Num Lock is off (it then types no text).
std::optional<NamedKey> KeypadNavigation(SDL_Keycode sym, bool ctrl) {
  switch (sym) {
    case SDLK_KP_8:
      return NamedKey::Up;
    case SDLK_KP_2:
      return NamedKey::Down;
    case SDLK_KP_4:
      return ctrl ? NamedKey::CtrlLeft : NamedKey::Left;
    case SDLK_KP_6:
      return ctrl ? NamedKey::CtrlRight : NamedKey::Right;
    case SDLK_KP_7:
      return NamedKey::Home;
    case SDLK_KP_1:
      return NamedKey::End;
    case SDLK_KP_9:
      return NamedKey::PageUp;
    case SDLK_KP_3:
      return NamedKey::PageDown;
    case SDLK_KP_0:
      return NamedKey::Insert;
    case SDLK_KP_PERIOD:
      return NamedKey::Delete;
    default:
      return std::nullopt;
  }
}

// The named key a key press means; characters come as text input instead.
std::optional<NamedKey> NamedKeyFor(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return NamedKey::Enter;
    case SDLK_BACKSPACE:
      return NamedKey::Backspace;
    case SDLK_ESCAPE:
      return NamedKey::Escape;
    case SDLK_TAB:
      return NamedKey::Tab;
    case SDLK_UP:
      return NamedKey::Up;
    case SDLK_DOWN:
      return NamedKey::Down;
    case SDLK_LEFT:
      return ctrl ? NamedKey::CtrlLeft : NamedKey::Left;
    case SDLK_RIGHT:
      return ctrl ? NamedKey::CtrlRight : NamedKey::Right;
    case SDLK_HOME:
      return NamedKey::Home;
    case SDLK_END:
      return NamedKey::End;
    case SDLK_PAGEUP:
      return NamedKey::PageUp;
    case SDLK_PAGEDOWN:
      return NamedKey::PageDown;
    case SDLK_INSERT:
      return NamedKey::Insert;
    case SDLK_DELETE:
      return NamedKey::Delete;
    default:
      break;
  }
  if (const auto f = FunctionKey(key.sym)) return f;
  if ((key.mod & KMOD_NUM) == 0) return KeypadNavigation(key.sym, ctrl);
  return std::nullopt;
}

bool IsAltEnter(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) != 0 && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
}

// The largest 4:3 rectangle centred in an output of that size.
SDL_Rect ContentRect(int outputWidth, int outputHeight) {
  SDL_Rect rect{0, 0, outputWidth, outputHeight};
  if (outputWidth * kAspectHeight > outputHeight * kAspectWidth) {
    rect.w = outputHeight * kAspectWidth / kAspectHeight;
    rect.x = (outputWidth - rect.w) / 2;
  } else {
    rect.h = outputWidth * kAspectHeight / kAspectWidth;
    rect.y = (outputHeight - rect.h) / 2;
  }
  return rect;
}

// A first window size: the largest whole multiple of 640x480 that fits the desktop, leaving room
// for the window's frame.
SDL_Point DefaultWindowSize() {
  constexpr int kFrameRoom = 64;
  SDL_Rect usable{0, 0, kBaseWidth, kBaseHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kBaseWidth, kBaseHeight};
  const int scale = std::max(
      1, std::min((usable.w - kFrameRoom) / kBaseWidth, (usable.h - kFrameRoom) / kBaseHeight));
  return {kBaseWidth * scale, kBaseHeight * scale};
}

std::uint32_t Xrgb(machine::Rgb c) {
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | std::uint32_t{c.b};
}

Microseconds SteadyNow() {
  return std::chrono::duration_cast<Microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

int WaitMillis(Microseconds wait) {
  // Rounded up, so that a wait never ends before its deadline and spins.
  return static_cast<int>(std::max<std::int64_t>(0, (wait.count() + 999) / 1000));
}

// SDL falls back to these when it finds no display; they show nothing.
bool IsWindowless(std::string_view videoDriver) {
  return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

// The audio thread's side of a melody: the samples in turn, silence after them.
void SDLCALL FeedAudio(void* userdata, Uint8* stream, int length) {
  auto& feed = *static_cast<AudioFeed*>(userdata);
  const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  const std::size_t taken = feed.taken.load();
  if (taken == 0) feed.firstTakenAt.store(SteadyNow().count());
  const std::size_t left = taken < feed.samples.size() ? feed.samples.size() - taken : 0;
  const std::size_t copied = std::min(wanted, left);
  if (copied > 0) std::memcpy(stream, feed.samples.data() + taken, copied * sizeof(std::int16_t));
  std::memset(stream + copied * sizeof(std::int16_t), 0,
              static_cast<std::size_t>(length) - copied * sizeof(std::int16_t));
  feed.taken.store(taken + wanted);
}

}  // namespace

WindowHost::WindowHost(std::string title, WindowOptions options)
    : title_(std::move(title)), options_(std::move(options)) {
  // A lesson left alone should not keep the monitor awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A few hundred thousand pixels a frame, a few frames a second: the software renderer draws
  // them at once, and leaves out the GL driver, which costs start-up time and tens of MiB.
  // The environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still overrides this.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw WindowError(SDL_GetError());
  try {
    // Without a display SDL starts a driver that shows nothing, and the lesson would run unseen
    // for ever; only someone who asked for such a driver gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && IsWindowless(driver) && (asked == nullptr || *asked == '\0')) {
      throw WindowError("no display was found (SDL could start only its windowless \"" +
                        std::string(driver) +
                        "\" video driver); is DISPLAY or WAYLAND_DISPLAY set?");
    }
    OpenWindow();
  } catch (...) {
    Close();
    throw;
  }
  SDL_StartTextInput();
}

WindowHost::~WindowHost() {
  Close();
}

void WindowHost::OpenWindow() {
  SDL_Point size{options_.width, options_.height};
  if (size.x <= 0 || size.y <= 0) size = DefaultWindowSize();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) throw WindowError(SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kBaseWidth / 2, kBaseHeight / 2);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) throw WindowError(SDL_GetError());
}

// SDL audio runs only from a melody's start until the device has sounded its end: an open device
// keeps its thread busy even while paused, and some drivers keep a thread of their own while SDL
// audio runs at all. Starting both again costs a few milliseconds.
bool WindowHost::StartSound(const machine::Melody& melody) {
  if (!audioWorks_ || melody.duration.RoundedMicros() <= 0) return false;
  if (audioDevice_ != 0) {
    // Still sounding the last melody's end: this one follows on the same device.
    std::vector<std::int16_t> samples = machine::RenderMelody(melody, audioRate_);
    SDL_LockAudioDevice(audioDevice_);
    feed_.samples.swap(samples);
    feed_.taken = 0;
    feed_.firstTakenAt = -1;
    SDL_UnlockAudioDevice(audioDevice_);
    return true;
  }
  // Without sound the program still runs: melodies then pass in silence. Audio that failed once
  // will fail again; it is not tried (and complained about) at every melody.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audioWorks_ = false;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = FeedAudio;
  wanted.userdata = &feed_;
  SDL_AudioSpec obtained{};
  // It opens paused: the audio thread does not touch the feed until it is set.
  audioDevice_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audioDevice_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioWorks_ = false;
    return false;
  }
  audioRate_ = obtained.freq;
  audioBufferSamples_ = obtained.samples;
  feed_.samples = machine::RenderMelody(melody, audioRate_);
  feed_.taken = 0;
  feed_.firstTakenAt = -1;
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

bool WindowHost::SoundedToTheEnd() const {
  return feed_.taken >=
         feed_.samples.size() + kTailBuffers * static_cast<std::size_t>(audioBufferSamples_);
}

void WindowHost::StopSound() {
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::vector<std::int16_t>().swap(feed_.samples);
}

void WindowHost::Close() {
  StopSound();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

// --- Events ----------------------------------------------------------------------------

bool WindowHost::PumpEvents(machine::InputSink& input) {
  bool gotInput = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) gotInput = HandleEvent(event, input) || gotInput;
  return gotInput;
}

bool WindowHost::HandleEvent(const SDL_Event& event, machine::InputSink& input) {
  ++events_;
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      input.CloseRequested();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closeRequested_ = true;
        input.CloseRequested();
        return true;
      }
      exposed_ = exposed_ || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED;
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      exposed_ = true;
      return false;
    case SDL_TEXTINPUT: {
      const std::string_view text(event.text.text);
      bool gotKey = false;
      for (std::size_t pos = 0; pos < text.size();) {
        if (const auto c = machine::NextUtf8(text, pos)) {
          input.KeyPressed(*c);
          gotKey = true;
        } else {
          ++pos;  // a broken sequence: skip its byte
        }
      }
      return gotKey;
    }
    case SDL_KEYDOWN:
      if (IsAltEnter(event.key.keysym)) {
        if (event.key.repeat == 0) ToggleFullScreen();
        return false;
      }
      if (const auto named = NamedKeyFor(event.key.keysym)) {
        input.KeyPressed(*named);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void WindowHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed_ = true;
}

bool WindowHost::WaitForEvents(const machine::Display& display, machine::InputSink& input,
                               std::optional<Microseconds> limit) {
  std::optional<Microseconds> wait = limit;
  const bool changed = exposed_ || presentedGeneration_ != display.generation();
  if (changed && presentedGeneration_) {
    const Microseconds frameDue = lastPresent_ + kFrameInterval - Now();
    wait = wait ? std::min(*wait, frameDue) : frameDue;
  }
  bool gotInput = false;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait ? WaitMillis(*wait) : -1) != 0) {
    gotInput = HandleEvent(event, input);
    gotInput = PumpEvents(input) || gotInput;
  }
  PresentIfDue(display);
  return gotInput;
}

// --- Host ------------------------------------------------------------------------------

void WindowHost::Poll(const machine::Display& display, machine::InputSink& input, bool waiting) {
  const bool gotInput = PumpEvents(input);
  PresentIfDue(display);
  if (!waiting || gotInput || closeRequested_) {
    idleSince_.reset();
    return;
  }
  // An event or a drawing since the last poll starts the idle time anew.
  const bool quiet =
      idleSince_ && idleEvents_ == events_ && idleGeneration_ == display.generation();
  if (!quiet) idleSince_ = Now();
  idleEvents_ = events_;
  idleGeneration_ = display.generation();
  // The program waits: a good moment to close the audio device (which takes a buffer or two).
  if (audioDevice_ != 0 && SoundedToTheEnd()) StopSound();
  std::optional<Microseconds> limit = kIdleWait;
  if (audioDevice_ != 0) {
    limit = kTailCheck;
  } else if (Now() - *idleSince_ >= kSettleTime) {
    limit.reset();
  }
  if (WaitForEvents(display, input, limit)) idleSince_.reset();
}

void WindowHost::WaitUntil(const machine::Display& display, machine::InputSink& input,
                           Microseconds deadline) {
  idleSince_.reset();  // a program that pauses between polls is timing something
  const bool gotInput = PumpEvents(input);
  PresentIfDue(display);
  if (gotInput) return;
  while (!closeRequested_) {
    const Microseconds remaining = deadline - Now();
    if (remaining <= Microseconds::zero()) return;
    if (WaitForEvents(display, input, std::min(remaining, kLongestWait))) return;
  }
}

void WindowHost::Play(const machine::Display& display, machine::InputSink& input,
                      const machine::Melody& melody) {
  idleSince_.reset();
  const Microseconds end = Now() + Microseconds(melody.duration.RoundedMicros());
  const bool sounding = StartSound(melody);
  PumpEvents(input);
  PresentIfDue(display);
  // Keys typed meanwhile go to the program's queue; the melody goes on.
  while (!closeRequested_ && Now() < end) {
    WaitForEvents(display, input, std::min(end - Now(), kLongestWait));
  }
  if (!sounding) return;
  // The device started a little after the clock did: let it take its last samples. It sounds them
  // while the program goes on, and closes when the program next waits for a key.
  const Microseconds drainEnd = Now() + kDrainLimit;
  while (!closeRequested_ && feed_.taken < feed_.samples.size() && Now() < drainEnd) {
    WaitForEvents(display, input, Microseconds{5'000});
  }
  const std::int64_t firstTakenAt = feed_.firstTakenAt;
  if (firstTakenAt >= 0) lastSoundedAt_ = Microseconds(firstTakenAt);
  if (closeRequested_) StopSound();
}

Microseconds WindowHost::Now() {
  return SteadyNow();
}

machine::TimeOfDay WindowHost::Clock() {
  idleSince_.reset();  // a program that reads the clock between polls is watching the time
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<std::vector<std::uint8_t>> WindowHost::ReadDataFile(const std::string& name,
                                                                  std::size_t limit) {
  return ReadDataFileIn(options_.dataFolder, name, limit);
}

void WindowHost::ReportError(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s\n", title_.c_str(), static_cast<int>(message.size()),
               message.data());
}

// --- Presenting ------------------------------------------------------------------------

bool WindowHost::PresentDue(const machine::Display& display) const {
  if (!presentedGeneration_) return true;
  if (!exposed_ && *presentedGeneration_ == display.generation()) return false;
  return SteadyNow() - lastPresent_ >= kFrameInterval;
}

void WindowHost::PresentIfDue(const machine::Display& display) {
  if (PresentDue(display)) Present(display);
}

void WindowHost::Present(const machine::Display& display) {
  UploadScreen(display);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const SDL_Rect content = ContentRect(outputWidth, outputHeight);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &content);
  if (options_.keepFrames) {
    PresentedFrame frame;
    frame.width = outputWidth;
    frame.height = outputHeight;
    frame.contentX = content.x;
    frame.contentY = content.y;
    frame.contentWidth = content.w;
    frame.contentHeight = content.h;
    KeepFrame(std::move(frame));
  }
  SDL_RenderPresent(renderer_);
  presentedGeneration_ = display.generation();
  exposed_ = false;
  lastPresent_ = Now();
  ++presents_;
}

void WindowHost::UploadScreen(const machine::Display& display) {
  if (texture_ == nullptr || textureWidth_ != display.width()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 display.width(), display.height());
    textureWidth_ = texture_ != nullptr ? display.width() : 0;
    if (texture_ == nullptr) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  std::array<std::uint32_t, 4> palette{};
  for (int pixel = 0; pixel <= display.maxColour(); ++pixel) {
    palette[static_cast<std::size_t>(pixel)] = Xrgb(display.ColourOf(pixel));
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < display.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < display.width(); ++x) {
      row[x] = palette[static_cast<std::size_t>(display.Pixel(x, y))];
    }
  }
  SDL_UnlockTexture(texture_);
}

void WindowHost::KeepFrame(PresentedFrame frame) {
  frame.pixels.resize(static_cast<std::size_t>(frame.width) *
                      static_cast<std::size_t>(frame.height));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(),
                           frame.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    frame.pixels.clear();
  }
  for (std::uint32_t& pixel : frame.pixels) pixel &= 0xFFFFFFu;
  lastFrame_ = std::move(frame);
}

// --- Entry -----------------------------------------------------------------------------

int RunInWindow(const char* title, machine::CodePage page,
                const std::function<void(machine::Machine&)>& program, WindowOptions options) {
  std::optional<WindowHost> host;
  try {
    host.emplace(title, std::move(options));
  } catch (const WindowError& error) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title, error.what());
    return 1;
  }
  machine::Machine machine(*host, page);
  return machine::RunProgram(machine, [&] { program(machine); }).status;
}

}  // namespace host
