// Runs a lesson on the scripted host: keys from a script, virtual time, a set clock; prints the
// final screen as text and, when asked, writes it as a PNG.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "boskel/boskel.h"
#include "conversation/gasten.h"
#include "conversation/lundar.h"
#include "helmik/helmik.h"
#include "host/data_folder.h"
#include "host/key_script.h"
#include "host/png.h"
#include "host/screen_text.h"
#include "host/scripted_host.h"
#include "nirdel/nirdel.h"
#include "sovant/sovant.h"
#include "trevan/trevan.h"

namespace {

const std::array kLessons = {&boskel::kLesson,         &trevan::kLesson,
                             &helmik::kLesson,         &conversation::kLundarLesson,
                             &conversation::kGastenLesson, &nirdel::kLesson,
                             &sovant::kLesson};

constexpr const char* kUsage =
    "usage: run_headless PROGRAM [options]\n"
    "  --keys SCRIPT     keys to type, e.g. '<Down> <Enter> \"text\" <F3>'\n"
    "  --keys-file FILE  the same, read from a file\n"
    "  --clock HH:MM:SS  the time of day (default 12:00:00, standing still)\n"
    "  --clock-running   let the clock follow virtual time\n"
    "  --png FILE        also write the final screen as a PNG (640x480)\n"
    "  --data DIR        the data folder (default: the one beside the programs)\n";

const lesson::Lesson* FindLesson(const std::string& name) {
  for (const lesson::Lesson* l : kLessons) {
    if (l->name == name) return l;
  }
  return nullptr;
}

struct Options {
  std::string program, keys, png, data;
  int hours = 12, minutes = 0, seconds = 0;
  bool clockRunning = false;
};

// A key script file, whole; a folder, a file that cannot be read or one too long for any script
// is an error rather than an empty script.
std::string ReadKeysFile(const std::string& path) {
  constexpr std::uintmax_t kMaxScript = 16u << 20;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::invalid_argument("cannot read " + path + ": not a file");
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxScript) throw std::invalid_argument("cannot read " + path + ": too long");
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    throw std::invalid_argument("cannot read " + path);
  }
  return text;
}

// "HH:MM:SS" with one or two digits a part and nothing else.
bool ParseClock(const std::string& text, Options& o) {
  int* parts[] = {&o.hours, &o.minutes, &o.seconds};
  const int limits[] = {23, 59, 59};
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (pos >= text.size() || text[pos++] != ':')) return false;
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < 2 &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
      value = value * 10 + (text[pos++] - '0');
    }
    if (pos == start || value > limits[i]) return false;
    *parts[i] = value;
  }
  return pos == text.size();
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--keys") {
      o.keys += " " + value();
    } else if (arg == "--keys-file") {
      o.keys += " " + ReadKeysFile(value());
    } else if (arg == "--clock") {
      const std::string t = value();
      if (!ParseClock(t, o)) throw std::invalid_argument("--clock wants HH:MM:SS, not " + t);
    } else if (arg == "--clock-running") {
      o.clockRunning = true;
    } else if (arg == "--png") {
      o.png = value();
    } else if (arg == "--data") {
      o.data = value();
    } else if (!arg.empty() && arg[0] == '-') {
      throw std::invalid_argument("unknown option " + arg);
    } else if (o.program.empty()) {
      o.program = arg;
    } else {
      throw std::invalid_argument("one program only");
    }
  }
  if (o.program.empty()) throw std::invalid_argument("which program?");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<machine::HostKey> keys;
  try {
    options = ParseOptions(argc, argv);
    keys = host::ParseKeyScript(options.keys);
  } catch (const std::invalid_argument& e) {
    std::cerr << "run_headless: " << e.what() << "\n" << kUsage;
    return 2;
  }
  const lesson::Lesson* lesson = FindLesson(options.program);
  if (lesson == nullptr) {
    std::cerr << "run_headless: no program '" << options.program << "'; there are:";
    for (const lesson::Lesson* l : kLessons) std::cerr << " " << l->name;
    std::cerr << "\n";
    return 2;
  }

  host::ScriptedHost host(options.data.empty() ? host::DefaultDataFolder()
                                               : std::filesystem::path(options.data));
  host.SetClock(options.hours, options.minutes, options.seconds, options.clockRunning);
  host.Type(keys);
  machine::Machine machine(host, lesson->codePage);
  const machine::RunResult result = machine::RunProgram(machine, [&] { lesson->run(machine); });

  std::cout << host::ScreenText(machine).All();
  if (!options.png.empty() && !host::WriteScreenPng(machine.display(), options.png)) {
    std::cerr << "run_headless: cannot write " << options.png << "\n";
    return 2;
  }
  if (result.scriptEnded) {
    std::cerr << "[the script ran out; the program waits for a key]\n";
  } else if (!result.fatalMessage.empty()) {
    std::cerr << "[ended with a fatal error: " << result.fatalReport << "]\n";
  } else {
    std::cerr << "[ended with status " << result.status << "]\n";
  }
  return result.status;
}
