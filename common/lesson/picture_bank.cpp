#include "common/lesson/picture_bank.h"

#include <stdexcept>

#include "common/machine/control.h"

namespace lesson {

namespace {

constexpr int kScreenHeight = 200;

}  // namespace

PictureBank::PictureBank(int words, int slotWords)
    : slotWords_(slotWords), bytes_(2 * static_cast<std::size_t>(words), 0) {
  if (words < 1 || slotWords < 3 || slotWords > words) {
    throw std::invalid_argument("a picture bank needs slots of at least 3 words within it");
  }
}

void PictureBank::Load(machine::Machine& m, const std::string& file) {
  file_ = file;
  m.SetMemorySegment(bytes_);
  m.LoadBinaryImage(file, 0);
}

int PictureBank::Word(int index) const {
  const auto at = 2 * static_cast<std::size_t>(index);
  return bytes_.at(at) | bytes_.at(at + 1) << 8;
}

std::span<const std::uint8_t> PictureBank::Slot(int firstWord) const {
  if (firstWord < 0 || firstWord % slotWords_ != 0 || firstWord + slotWords_ > words()) {
    throw std::invalid_argument("no slot starts at word " + std::to_string(firstWord));
  }
  return std::span<const std::uint8_t>(bytes_).subspan(2 * static_cast<std::size_t>(firstWord),
                                                       2 * static_cast<std::size_t>(slotWords_));
}

void PictureBank::Paste(machine::Machine& m, int firstWord, PastePlace at,
                        machine::PasteAction action) const {
  m.PasteScreenRegion(at.x, at.y, Slot(firstWord), action);
}

void PictureBank::CheckSlot(int firstWord, int bitsPerPixel,
                            std::span<const PastePlace> places) const {
  const std::span<const std::uint8_t> slot = Slot(firstWord);
  const int widthBits = slot[0] | slot[1] << 8;
  const int height = slot[2] | slot[3] << 8;
  const int width = widthBits / bitsPerPixel;
  const std::string picture = file_ + ", slot " + std::to_string(firstWord) + ": the picture of " +
                              std::to_string(width) + "x" + std::to_string(height) + " pixels";
  const long long rowBytes = (widthBits + 7) / 8;
  if (widthBits % bitsPerPixel != 0 || rowBytes * height > 2LL * slotWords_ - 4) {
    throw machine::FatalError{machine::kIllegalFunctionCall, picture + " does not fit its slot"};
  }
  const int screenWidth = bitsPerPixel == 1 ? 640 : 320;
  for (const PastePlace& place : places) {
    if (place.x + width > screenWidth || place.y + height > kScreenHeight) {
      throw machine::FatalError{machine::kIllegalFunctionCall, picture + " leaves the screen at " +
                                                                   std::to_string(place.x) + "," +
                                                                   std::to_string(place.y)};
    }
  }
}

}  // namespace lesson
