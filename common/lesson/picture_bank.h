// Picture banks: fixed-size slots of 16-bit words, each holding one captured image, loaded from a
// binary image file and pasted slot by slot. Each program gives its banks' sizes, the slots it
// uses, where it pastes them and with which action.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/machine/machine.h"

namespace lesson {

// A pixel point at which a program pastes a slot's image.
struct PastePlace {
  int x = 0, y = 0;
};

class PictureBank {
 public:
  PictureBank(int words, int slotWords);

  // The PictureBankFile `file` at word 0, whatever address its header names: data bytes 2i
  // and 2i + 1 are word i, low byte first. A file longer than the bank is a fatal error, and
  // one that is missing too.
  void Load(machine::Machine& m, const std::string& file);

  int words() const { return static_cast<int>(bytes_.size() / 2); }
  int Word(int index) const;

  // The image of the slot that starts at `firstWord`: a view from there to the slot's end, so
  // that nothing past the slot is ever read as part of it.
  std::span<const std::uint8_t> Slot(int firstWord) const;

  void Paste(machine::Machine& m, int firstWord, PastePlace at, machine::PasteAction action) const;

  // A slot the program uses: its image's rows (in the mode of `bitsPerPixel`: 1 for the
  // 640x200 mode, 2 for the 320x200 one) must fit the slot less its two size words, and the
  // image must stay on the screen at each place it is pasted. Anything else is a fatal error
  // naming the file and the slot.
  void CheckSlot(int firstWord, int bitsPerPixel, std::span<const PastePlace> places) const;

 private:
  int slotWords_;
  std::string file_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace lesson
