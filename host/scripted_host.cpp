#include "host/scripted_host.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/machine/control.h"
#include "host/data_folder.h"

namespace host {

ScriptedHost::ScriptedHost(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

void ScriptedHost::Type(const std::vector<HostKey>& keys) {
  typed_.insert(typed_.end(), keys.begin(), keys.end());
}

void ScriptedHost::TypeAhead(const std::vector<HostKey>& keys) {
  ahead_.insert(ahead_.end(), keys.begin(), keys.end());
}

void ScriptedHost::PressAt(Microseconds when, const HostKey& key) {
  timed_.emplace(when, key);
}

void ScriptedHost::SetClock(int hours, int minutes, int seconds, bool running) {
  clock_ = {hours, minutes, seconds};
  clockRunning_ = running;
  clockSetAt_ = now_;
}

void ScriptedHost::SetFile(const std::string& name, std::vector<std::uint8_t> bytes) {
  files_[name] = std::move(bytes);
}

void ScriptedHost::RemoveFile(const std::string& name) {
  files_[name] = std::nullopt;
}

void ScriptedHost::DeliverTimed(machine::InputSink& input) {
  while (!timed_.empty() && timed_.begin()->first <= now_) {
    const HostKey key = timed_.begin()->second;
    timed_.erase(timed_.begin());
    input.KeyPressed(key);
  }
}

void ScriptedHost::DeliverAhead(machine::InputSink& input) {
  while (!ahead_.empty()) {
    const HostKey key = ahead_.front();
    ahead_.pop_front();
    input.KeyPressed(key);
  }
}

void ScriptedHost::Poll(const machine::Display&, machine::InputSink& input, bool waiting) {
  const bool handedOver = !ahead_.empty() || (!timed_.empty() && timed_.begin()->first <= now_);
  DeliverAhead(input);
  DeliverTimed(input);
  if (!waiting || handedOver) {
    emptyPolls_ = 0;
    return;
  }
  ++emptyPolls_;
  if (emptyPolls_ >= 2 && !typed_.empty()) {
    const HostKey key = typed_.front();
    typed_.pop_front();
    emptyPolls_ = 0;
    input.KeyPressed(key);
    return;
  }
  if (typed_.empty() && timed_.empty()) throw machine::InputExhausted{};
  now_ += kPollQuantum;
}

void ScriptedHost::WaitUntil(const machine::Display&, machine::InputSink& input,
                             Microseconds deadline) {
  DeliverAhead(input);
  if (!timed_.empty() && timed_.begin()->first < deadline) {
    if (timed_.begin()->first > now_) now_ = timed_.begin()->first;
    DeliverTimed(input);
    return;
  }
  if (deadline > now_) now_ = deadline;
  DeliverTimed(input);
}

void ScriptedHost::Play(const machine::Display&, machine::InputSink& input,
                        const machine::Melody& melody) {
  melodies_.push_back({melody, now_});
  DeliverAhead(input);
  now_ += Microseconds(melody.duration.RoundedMicros());
  DeliverTimed(input);
}

machine::TimeOfDay ScriptedHost::Clock() {
  ++clockReads_;
  if (!clockRunning_) return clock_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now_ - clockSetAt_);
  long total = clock_.hours * 3600L + clock_.minutes * 60L + clock_.seconds + elapsed.count();
  total %= 86400;
  return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
          static_cast<int>(total % 60)};
}

std::optional<std::vector<std::uint8_t>> ScriptedHost::ReadDataFile(const std::string& name,
                                                                    std::size_t limit) {
  if (const auto set = files_.find(name); set != files_.end()) {
    if (!set->second) return std::nullopt;
    const std::vector<std::uint8_t>& bytes = *set->second;
    const std::size_t kept = std::min(bytes.size(), limit == SIZE_MAX ? limit : limit + 1);
    return std::vector<std::uint8_t>(bytes.begin(),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  if (dataFolder_.empty()) return std::nullopt;
  return ReadDataFileIn(dataFolder_, name, limit);
}

void ScriptedHost::ReportError(std::string_view message) {
  errors_.emplace_back(message);
}

}  // namespace host
