// The host people use: an SDL2 window showing the screen at its true 4:3 shape, keys from the
// user's own keyboard layout, melodies through SDL audio, a real clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/machine/code_page.h"
#include "common/machine/host.h"
#include "common/machine/machine.h"
#include "host/data_folder.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace host {

// SDL or the window could not start, or it could start only without a window to show.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::filesystem::path dataFolder = DefaultDataFolder();
  // The window's first size; 0 picks the largest multiple of 640x480 that fits the desktop.
  int width = 0, height = 0;
  // Read every presented frame back (tests look at it; it costs time, so it is off by default).
  bool keepFrames = false;
};

// A presented frame as read back from the window: 0xRRGGBB pixels, row after row, and where in it
// the screen's picture lies (the rest is black bars).
struct PresentedFrame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  int contentX = 0, contentY = 0, contentWidth = 0, contentHeight = 0;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// What the audio thread plays while a melody sounds: its samples, then silence.
struct AudioFeed {
  std::vector<std::int16_t> samples;
  // Samples handed to the device so far, the silence after the melody counted too.
  std::atomic<std::size_t> taken{0};
  // When the device first took samples, in microseconds of the steady clock; -1 before.
  std::atomic<std::int64_t> firstTakenAt{-1};
};

class WindowHost : public machine::Host {
 public:
  // One WindowHost at a time: it starts SDL and quits it again. Throws WindowError.
  explicit WindowHost(std::string title, WindowOptions options = {});
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void Poll(const machine::Display& display, machine::InputSink& input, bool waiting) override;
  void WaitUntil(const machine::Display& display, machine::InputSink& input,
                 machine::Microseconds deadline) override;
  void Play(const machine::Display& display, machine::InputSink& input,
            const machine::Melody& melody) override;
  machine::Microseconds Now() override;
  machine::TimeOfDay Clock() override;
  std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& name,
                                                        std::size_t limit) override;
  void ReportError(std::string_view message) override;

  // The frame last presented; empty unless frames are kept.
  const PresentedFrame& LastFrame() const { return lastFrame_; }
  int PresentCount() const { return presents_; }
  // Whether melodies sound: neither SDL audio nor its device has failed to start.
  bool hasAudio() const { return audioWorks_; }
  // When (on the Now() clock) the audio device first took samples of the last melody played;
  // nothing when it sounded none.
  std::optional<machine::Microseconds> lastMelodySoundedAt() const { return lastSoundedAt_; }

 private:
  void OpenWindow();
  // Starts the melody on the audio device, opening it unless it is still open; false when the
  // melody cannot sound.
  bool StartSound(const machine::Melody& melody);
  // Whether the device has sounded the last melody to its end.
  bool SoundedToTheEnd() const;
  // Closes the device and SDL audio, so that no audio thread runs between melodies.
  void StopSound();
  void Close();
  // Hands over every pending event; true when one of them was input for the program.
  bool PumpEvents(machine::InputSink& input);
  bool HandleEvent(const SDL_Event& event, machine::InputSink& input);
  void ToggleFullScreen();
  bool PresentDue(const machine::Display& display) const;
  void PresentIfDue(const machine::Display& display);
  void Present(const machine::Display& display);
  void UploadScreen(const machine::Display& display);
  // Reads the frame drawn so far into `frame`, whose geometry is filled in, and keeps it.
  void KeepFrame(PresentedFrame frame);
  // Sleeps on the event queue for at most `limit` (with none, until an event comes), shorter when
  // a frame falls due first; true when input arrived.
  bool WaitForEvents(const machine::Display& display, machine::InputSink& input,
                     std::optional<machine::Microseconds> limit);

  std::string title_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  bool audioWorks_ = true;
  // Open from a melody's start until the program waits for a key after the melody has sounded.
  std::uint32_t audioDevice_ = 0;
  int audioRate_ = 0;
  int audioBufferSamples_ = 0;
  AudioFeed feed_;
  std::optional<machine::Microseconds> lastSoundedAt_;

  // Since when the program has polled with nothing typed and nothing else happening; the events
  // and the screen as the last of those polls saw them.
  std::optional<machine::Microseconds> idleSince_;
  std::uint64_t events_ = 0;
  std::uint64_t idleEvents_ = 0;
  std::uint64_t idleGeneration_ = 0;

  std::optional<std::uint64_t> presentedGeneration_;
  bool exposed_ = true;  // the window needs a present whatever the screen did
  machine::Microseconds lastPresent_{0};
  int presents_ = 0;
  bool closeRequested_ = false;
  PresentedFrame lastFrame_;
};

// What a lesson program's main() calls: runs `program` on a machine in a window titled `title`
// and returns the exit status; when no window can be opened it says so on stderr and returns 1.
int RunInWindow(const char* title, machine::CodePage page,
                const std::function<void(machine::Machine&)>& program, WindowOptions options = {});

}  // namespace host
