// melody_latency: opens the window host and plays melodies on it, reporting how long it took from
// PlayMelody to the audio device taking the first samples, and how long past the melody's
// duration PlayMelody took to return. The device opens for a melody and closes once the program
// waits for a key after it; a melody that follows at once plays on the device still open. Run by
// bench/boskel_start_idle.sh; SDL_AUDIODRIVER picks the device as for the programs.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/lesson/startup.h"
#include "common/machine/control.h"
#include "common/machine/machine.h"
#include "common/machine/music.h"
#include "host/window_host.h"

namespace {

struct Trial {
  const char* name;
  std::string_view melody;
  int times;
  bool waitBefore;  // the program waits for a key before it, so the device has closed
};

bool AnyAudioDeviceOpen() {
  for (SDL_AudioDeviceID id = 1; id <= 64; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return true;
  }
  return false;
}

// Polls as a program waiting for a key does, until the host has closed the audio device. Each
// poll first gets an event that is no key, so that the host never sleeps for good.
void WaitUntilTheDeviceCloses(machine::Machine& m) {
  while (AnyAudioDeviceOpen()) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    m.PollKey();
  }
}

void Report(const char* what, std::vector<double> millis) {
  std::sort(millis.begin(), millis.end());
  std::printf("  %s: min %.1f ms, median %.1f ms, max %.1f ms\n", what, millis.front(),
              millis[millis.size() / 2], millis.back());
}

}  // namespace

int main() {
  try {
    host::WindowOptions options;
    options.width = 640;
    options.height = 480;
    host::WindowHost host("melody latency", options);
    machine::Machine m(host, machine::CodePage::Koi8r);
    const Trial trials[] = {
        {"one short note, the device opened for it", "T255 L32 O4 C", 10, true},
        {"one short note right after another, on the device still open", "T255 L32 O4 C", 10,
         false},
        {"the title melody (6.6 s), the device opened for it", lesson::kTitleMelody155, 2, true},
    };
    std::string driver;
    for (const Trial& trial : trials) {
      std::vector<double> latency, overrun;
      int missed = 0;
      for (int i = 0; i < trial.times; ++i) {
        if (trial.waitBefore) WaitUntilTheDeviceCloses(m);
        machine::MusicSettings settings = m.musicSettings();
        const std::int64_t duration =
            machine::ParseMelody(trial.melody, settings).duration.RoundedMicros();
        const machine::Microseconds start = host.Now();
        m.PlayMelody(trial.melody);
        const machine::Microseconds took = host.Now() - start;
        const auto sounded = host.lastMelodySoundedAt();
        if (!host.hasAudio()) {
          std::fprintf(stderr, "melody_latency: no audio device\n");
          return 1;
        }
        if (const char* name = SDL_GetCurrentAudioDriver()) driver = name;
        overrun.push_back(static_cast<double>(took.count() - duration) / 1000.0);
        if (sounded && *sounded >= start) {
          latency.push_back(static_cast<double>((*sounded - start).count()) / 1000.0);
        } else {
          ++missed;
        }
      }
      std::printf("%s (%s driver, %d times):\n", trial.name, driver.c_str(), trial.times);
      if (!latency.empty()) {
        Report("first samples taken after PlayMelody (goal: within 50 ms)", latency);
      }
      if (missed > 0) {
        std::printf("  the device took no samples before PlayMelody returned: %d times\n", missed);
      }
      Report("PlayMelody returned after the melody's duration", overrun);
    }
    WaitUntilTheDeviceCloses(m);
    return 0;
  } catch (const host::WindowError& error) {
    std::fprintf(stderr, "melody_latency: %s\n", error.what());
    return 1;
  } catch (const machine::ProgramEnd&) {
    return 1;
  }
}
