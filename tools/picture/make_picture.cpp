// Build-time picture maker.
//   make_picture title <in.svg> <out.pic> [--png <view.png>]
//       a title picture: the SVG drawn on the whole 320x200 four-colour screen
//   make_picture bank <manifest> <out.mas> [--png <folder>]
//       a picture bank from a manifest (format in bank.h)
// --png also writes the reduced pictures as PNGs at the real screen's shape, for looking at a
// design: the title as one file, a bank's slots as <folder>/slot-<first word>.png.
// On any fault the tool names the file, writes no output file and exits with 1.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/machine/control.h"
#include "tools/picture/bank.h"
#include "tools/picture/picture.h"

namespace {

using picture::PictureError;

constexpr const char* kUsage =
    "usage: make_picture title <in.svg> <out.pic> [--png <view.png>]\n"
    "       make_picture bank <manifest> <out.mas> [--png <folder>]\n";

struct Arguments {
  std::string command, input, output, png;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() != 3 && words.size() != 5) return false;
  if (words.size() == 5) {
    if (words[3] != "--png") return false;
    arguments.png = words[4];
  }
  arguments.command = words[0];
  arguments.input = words[1];
  arguments.output = words[2];
  return arguments.command == "title" || arguments.command == "bank";
}

void MakeTitle(const Arguments& arguments) {
  const picture::IndexedImage screen = picture::ReduceToFourColours(
      picture::RenderSvg(arguments.input, picture::kFourColourWidth, picture::kScreenHeight));
  const std::vector<std::uint8_t> file = picture::MakeTitlePicture(screen);
  if (!arguments.png.empty()) {
    picture::WritePreviewPng(screen, picture::kFourColourWidth, arguments.png);
  }
  picture::WriteFileOrThrow(arguments.output, file);
}

void MakeBank(const Arguments& arguments) {
  const picture::BankManifest manifest = picture::ReadManifest(arguments.input);
  const picture::BuiltBank bank = picture::BuildBank(manifest);
  if (!arguments.png.empty()) {
    std::filesystem::create_directories(arguments.png);
    for (std::size_t i = 0; i < manifest.slots.size(); ++i) {
      const picture::SlotEntry& slot = manifest.slots[i];
      const std::string name = "slot-" + std::to_string(slot.first_word) + ".png";
      picture::WritePreviewPng(bank.pictures[i], slot.screen_width,
                               (std::filesystem::path(arguments.png) / name).string());
    }
  }
  // Last, so that a fault anywhere before leaves no output file.
  picture::WriteFileOrThrow(arguments.output, bank.file);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!ParseArguments(argc, argv, arguments)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    if (arguments.command == "title") {
      MakeTitle(arguments);
    } else {
      MakeBank(arguments);
    }
  } catch (const PictureError& error) {
    std::cerr << "make_picture: " << error.what() << "\n";
    return 1;
  } catch (const machine::FatalError& error) {
    std::cerr << "make_picture: " << arguments.input << ": " << error.message << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << "make_picture: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
