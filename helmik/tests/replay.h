// Runs HELMIK from its start with a key script on the scripted host. With the clock standing
// still every run of the same keys takes the same course, so a test can look at where a run
// stopped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "helmik/tests/probe.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"

namespace helmik {

using machine::HostKey;
using machine::NamedKey;

// The two keys that turn the instruction pages at the start of a round.
inline const std::vector<HostKey> kPastInstructions = {char32_t{' '}, char32_t{' '}};

struct Replay {
  using Microseconds = machine::Microseconds;
  // Set-up of the host before the run: keys pressed at given moments, say.
  using Prepare = std::function<void(host::ScriptedHost&)>;

  // `keys` are typed from the first task on, past the round-start instructions. `missing`: a
  // data file taken away before the start.
  explicit Replay(const std::vector<HostKey>& keys = {}, int seconds = 7, int minute = 15,
                  const char* missing = nullptr)
      : Replay(FromTitle{}, With(kPastInstructions, keys), seconds, minute, missing) {}
  Replay(const std::vector<HostKey>& keys, const Prepare& prepare)
      : Replay(FromTitle{}, With(kPastInstructions, keys), 7, 15, nullptr, prepare) {}
  // `keys` are typed from the title on: the first ones reach the instructions.
  struct FromTitle {};
  Replay(FromTitle, const std::vector<HostKey>& keys, int seconds = 7, int minute = 15,
         const char* missing = nullptr, const Prepare& prepare = {})
      : host(GC_DATA_DIR), m(host, machine::CodePage::Cp866), helmik(m) {
    if (missing != nullptr) host.RemoveFile(missing);
    host.SetClock(10, minute, seconds);
    host.Type(keys);
    if (prepare) prepare(host);
    result = machine::RunProgram(m, [this] { helmik.StartProgram(); });
  }
  static std::vector<HostKey> With(std::vector<HostKey> first, const std::vector<HostKey>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  }
  std::string Text(int row, int column, int count) const {
    return host::ScreenText(m).Text(row, column, count);
  }
  std::string Row(int row) const { return host::ScreenText(m).Row(row); }
  int Pixel(int x, int y) const { return m.display().Pixel(x, y); }
  HelmikProbe probe() { return HelmikProbe{helmik}; }

  host::ScriptedHost host;
  machine::Machine m;
  Helmik helmik;
  machine::RunResult result;
};

// Keys that settle `tasks` tasks by failing each twice with an empty answer, then any key at the
// prompt.
inline std::vector<HostKey> Tasks(int tasks) {
  std::vector<HostKey> keys;
  for (int t = 0; t < tasks; ++t) {
    keys.insert(keys.end(), {NamedKey::Enter, NamedKey::Enter, char32_t{' '}});
  }
  return keys;
}

// The keys that type `text` into the answer field.
inline std::vector<HostKey> Typed(std::string_view text) {
  std::vector<HostKey> keys;
  for (const char c : text) keys.push_back(char32_t{static_cast<unsigned char>(c)});
  return keys;
}

// The first accepted question of each task's item, as the plan of a run at the default clock
// has it.
inline std::vector<std::string> FirstQuestions() {
  Replay plan;
  const TaskPlan& p = plan.probe().plan();
  std::vector<std::string> questions;
  for (std::size_t t = 0; t < 10; ++t) {
    questions.push_back(plan.probe()
                            .bank()[static_cast<std::size_t>(p.groupOrder[t])]
                            .items[static_cast<std::size_t>(p.variantOf[t])]
                            .questions[0]);
  }
  return questions;
}

// Keys that answer the first `tasks` tasks right at the first attempt, each followed by a key at
// the prompt; without the last one when `lastPrompt` is false.
inline std::vector<HostKey> RightAnswers(int tasks, bool lastPrompt = true) {
  const std::vector<std::string> questions = FirstQuestions();
  std::vector<HostKey> keys;
  for (int t = 0; t < tasks; ++t) {
    for (const HostKey& key : Typed(questions[static_cast<std::size_t>(t)])) keys.push_back(key);
    keys.push_back(NamedKey::Enter);
    if (lastPrompt || t + 1 < tasks) keys.push_back(char32_t{' '});
  }
  return keys;
}

// A moment in the middle of the last melody that `keys` lead to, on a run like theirs.
inline machine::Microseconds DuringLastMelody(const std::vector<HostKey>& keys) {
  Replay run(keys);
  const auto& played = run.host.melodies().back();
  return played.start + machine::Microseconds(played.melody.duration.RoundedMicros() / 2);
}

}  // namespace helmik
