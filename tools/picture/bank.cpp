#include "tools/picture/bank.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "common/machine/binary_image.h"

namespace picture {
namespace {

// The data length of a binary image is one word.
constexpr int kMostWords = 0xFFFF / 2;

class LineError {
 public:
  LineError(const std::string& path, int line) : where_(path + ":" + std::to_string(line) + ": ") {}
  [[noreturn]] void Fail(const std::string& message) const { throw PictureError(where_ + message); }

 private:
  std::string where_;
};

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "AxB" into its two numbers, for sizes ("60x56", separator 'x') and points ("210,34", ',').
std::optional<std::pair<int, int>> ParsePair(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto first = ParseInt(text.substr(0, at));
  const auto second = ParseInt(text.substr(at + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream words(line.substr(0, line.find('#')));
  std::vector<std::string> tokens;
  for (std::string token; words >> token;) tokens.push_back(token);
  return tokens;
}

int ParseSizeValue(const std::vector<std::string>& tokens, const LineError& error) {
  if (tokens.size() != 2) error.Fail("'" + tokens[0] + "' takes one number");
  const auto value = ParseInt(tokens[1]);
  if (!value) error.Fail("'" + tokens[1] + "' is not a whole number");
  return *value;
}

SlotEntry ParseSlot(const std::vector<std::string>& tokens, const std::filesystem::path& folder,
                    const LineError& error) {
  static const char* kShape =
      "a slot line reads: slot <first word> <svg> <w>x<h> at <x>,<y> [at <x>,<y>]... on <320|640>";
  if (tokens.size() < 8 || tokens.size() % 2 != 0 || tokens[tokens.size() - 2] != "on") {
    error.Fail(kShape);
  }
  SlotEntry slot;
  for (std::size_t i = 4; i + 2 < tokens.size(); i += 2) {
    if (tokens[i] != "at") error.Fail(kShape);
    const auto point = ParsePair(tokens[i + 1], ',');
    if (!point) error.Fail("screen point '" + tokens[i + 1] + "' is not <x>,<y>");
    slot.places.push_back(*point);
  }
  const auto first_word = ParseInt(tokens[1]);
  const auto size = ParsePair(tokens[3], 'x');
  const auto screen_width = ParseInt(tokens.back());
  if (!first_word) error.Fail("slot address '" + tokens[1] + "' is not a whole number");
  if (!size || size->first < 1 || size->second < 1) {
    error.Fail("image size '" + tokens[3] + "' is not <width>x<height> in pixels");
  }
  if (!screen_width || (*screen_width != kFourColourWidth && *screen_width != kTwoColourWidth)) {
    error.Fail("screen width '" + tokens.back() + "' is neither 320 nor 640");
  }
  slot.first_word = *first_word;
  const std::filesystem::path svg(tokens[2]);
  slot.svg_path = (svg.is_absolute() ? svg : folder / svg).string();
  slot.width = size->first;
  slot.height = size->second;
  slot.x = slot.places.front().first;
  slot.y = slot.places.front().second;
  slot.screen_width = *screen_width;
  return slot;
}

void CheckHeader(const BankManifest& manifest) {
  const auto fail = [&](const std::string& message) {
    throw PictureError(manifest.path + ": " + message);
  };
  if (manifest.words == 0) fail("no 'words' line");
  if (manifest.slot_words == 0) fail("no 'slot-words' line");
  if (manifest.bits_per_pixel == 0) fail("no 'bits' line");
}

void CheckSizeLine(const std::string& keyword, int value, int most, const LineError& error) {
  if (value < 1 || value > most) {
    error.Fail("'" + keyword + "' must lie from 1 to " + std::to_string(most));
  }
}

void CheckSlot(const BankManifest& manifest, const SlotEntry& slot, std::set<int>& used) {
  const LineError error(manifest.path, slot.line);
  const std::string at = "slot " + std::to_string(slot.first_word);
  if (slot.first_word < 0 || slot.first_word % manifest.slot_words != 0) {
    error.Fail(at + ": a slot starts at a multiple of " + std::to_string(manifest.slot_words));
  }
  if (slot.first_word + 0LL + manifest.slot_words > manifest.words) {
    error.Fail(at + ": the slot ends past the bank's " + std::to_string(manifest.words) + " words");
  }
  if (!used.insert(slot.first_word).second) error.Fail(at + ": the slot is given twice");
  const int mode_bits = slot.screen_width == kFourColourWidth ? 2 : 1;
  if (mode_bits != manifest.bits_per_pixel) {
    error.Fail(at + ": the " + std::to_string(slot.screen_width) + "-wide mode has " +
               std::to_string(mode_bits) + " bit(s) a pixel, the bank " +
               std::to_string(manifest.bits_per_pixel));
  }
  const std::size_t bytes = CapturedImageSize(slot.width, slot.height, manifest.bits_per_pixel);
  const std::size_t room = 2 * static_cast<std::size_t>(manifest.slot_words);
  const std::string size = std::to_string(slot.width) + "x" + std::to_string(slot.height);
  if (bytes > room) {
    error.Fail(at + ": the " + size + " image takes " + std::to_string(bytes) +
               " bytes, more than the slot's " + std::to_string(room));
  }
  for (const auto& [x, y] : slot.places) {
    if (x < 0 || y < 0 || x + 0LL + slot.width > slot.screen_width ||
        y + 0LL + slot.height > kScreenHeight) {
      error.Fail(at + ": the " + size + " image pasted at " + std::to_string(x) + "," +
                 std::to_string(y) + " leaves the " + std::to_string(slot.screen_width) +
                 "x200 screen");
    }
  }
}

}  // namespace

BankManifest ParseManifest(const std::string& text, const std::string& path) {
  BankManifest manifest;
  manifest.path = path;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const LineError error(path, number);
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) continue;
    const std::string& keyword = tokens[0];
    if (keyword == "slot") {
      if (!manifest.words || !manifest.slot_words || !manifest.bits_per_pixel) {
        error.Fail("'words', 'slot-words' and 'bits' come before the slots");
      }
      manifest.slots.push_back(ParseSlot(tokens, folder, error));
      manifest.slots.back().line = number;
      continue;
    }
    int* field = keyword == "words"        ? &manifest.words
                 : keyword == "slot-words" ? &manifest.slot_words
                 : keyword == "bits"       ? &manifest.bits_per_pixel
                                           : nullptr;
    if (!field) error.Fail("unknown statement '" + keyword + "'");
    if (*field) error.Fail("'" + keyword + "' is given twice");
    *field = ParseSizeValue(tokens, error);
    if (keyword == "bits" && *field != 1 && *field != 2) error.Fail("'bits' must be 1 or 2");
    CheckSizeLine(keyword, *field, kMostWords, error);
  }
  CheckHeader(manifest);
  if (manifest.slot_words > manifest.words) {
    throw PictureError(path + ": a slot of " + std::to_string(manifest.slot_words) +
                       " words does not fit the bank's " + std::to_string(manifest.words));
  }
  std::set<int> used;
  for (const SlotEntry& slot : manifest.slots) CheckSlot(manifest, slot, used);
  return manifest;
}

BankManifest ReadManifest(const std::string& path) {
  std::error_code error_code;
  if (!std::filesystem::is_regular_file(path, error_code)) {
    throw PictureError(path + ": no such file");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw PictureError(path + ": cannot read the manifest");
  return ParseManifest(text.str(), path);
}

BuiltBank BuildBank(const BankManifest& manifest) {
  BuiltBank bank;
  std::vector<std::uint8_t> data(2 * static_cast<std::size_t>(manifest.words), 0);
  for (const SlotEntry& slot : manifest.slots) {
    const RgbImage rendered = RenderSvg(slot.svg_path, slot.width, slot.height);
    IndexedImage reduced =
        manifest.bits_per_pixel == 2 ? ReduceToFourColours(rendered) : ReduceToTwoColours(rendered);
    const std::vector<std::uint8_t> image = PackCapturedImage(reduced, manifest.bits_per_pixel);
    // Word i of the bank is data bytes 2i (low) and 2i + 1 (high); the image's own words are
    // already low byte first, so its bytes go in as they are.
    std::copy(image.begin(), image.end(), data.begin() + 2 * slot.first_word);
    bank.pictures.push_back(std::move(reduced));
  }
  // Programs load a bank at their own buffer whatever the header names; it names address 0.
  bank.file = machine::MakeBinaryImage(0, 0, data);
  return bank;
}

}  // namespace picture
