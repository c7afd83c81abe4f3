// The host of tests and of the headless runner: keys from a script, virtual time, a settable
// clock, melodies recorded instead of sounded, files from a data folder or set in memory.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/machine/host.h"

namespace host {

using machine::HostKey;
using machine::Microseconds;

class ScriptedHost : public machine::Host {
 public:
  explicit ScriptedHost(std::filesystem::path dataFolder = {});

  // Keys typed one by one, each when the program waits for a key: at the second poll in a row
  // that finds nothing typed ahead, so that a flush that polls the buffer empty does not eat it.
  void Type(const std::vector<HostKey>& keys);
  // Keys typed ahead at once: they reach the buffer at the next poll or pause.
  void TypeAhead(const std::vector<HostKey>& keys);
  // A key pressed at a moment of virtual time (during a pause or a melody, say).
  void PressAt(Microseconds when, const HostKey& key);
  bool scriptDone() const { return typed_.empty() && ahead_.empty() && timed_.empty(); }

  // The clock stands at the set time, unless set running, when it follows virtual time.
  void SetClock(int hours, int minutes, int seconds, bool running = false);

  void SetFile(const std::string& name, std::vector<std::uint8_t> bytes);
  void RemoveFile(const std::string& name);

  struct PlayedMelody {
    machine::Melody melody;
    Microseconds start;
  };
  const std::vector<PlayedMelody>& melodies() const { return melodies_; }
  const std::vector<std::string>& errors() const { return errors_; }
  int clockReads() const { return clockReads_; }

  // Each empty poll while the program waits lets this much virtual time pass.
  static constexpr Microseconds kPollQuantum{1000};

  void Poll(const machine::Display& display, machine::InputSink& input, bool waiting) override;
  void WaitUntil(const machine::Display& display, machine::InputSink& input,
                 Microseconds deadline) override;
  void Play(const machine::Display& display, machine::InputSink& input,
            const machine::Melody& melody) override;
  Microseconds Now() override { return now_; }
  machine::TimeOfDay Clock() override;
  std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& name,
                                                        std::size_t limit) override;
  void ReportError(std::string_view message) override;

 private:
  void DeliverTimed(machine::InputSink& input);
  void DeliverAhead(machine::InputSink& input);

  std::filesystem::path dataFolder_;
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> files_;
  std::deque<HostKey> typed_;
  std::deque<HostKey> ahead_;
  std::multimap<Microseconds, HostKey> timed_;
  int emptyPolls_ = 0;
  Microseconds now_{0};
  machine::TimeOfDay clock_{12, 0, 0};
  bool clockRunning_ = false;
  Microseconds clockSetAt_{0};
  int clockReads_ = 0;
  std::vector<PlayedMelody> melodies_;
  std::vector<std::string> errors_;
};

}  // namespace host
