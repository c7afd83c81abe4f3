// What the conversations' dictionaries share: the screen kept while a dictionary covers it, and a
// page drawn as rows of fixed texts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/machine/machine.h"

namespace conversation {

// The whole four-colour screen, captured before a dictionary is shown and put back after it.
class ScreenSave {
 public:
  void Capture(machine::Machine& m);
  // XOR onto a cleared screen gives back exactly the screen that was captured.
  void PasteOnto(machine::Machine& m) const;

 private:
  // 320 x 200 pixels of 2 bits: 80 bytes a row, after the 4-byte size header.
  std::array<std::uint8_t, 4 + 80 * 200> image{};
};

// A line of a dictionary page: UTF-8 text drawn whole at a cell.
struct DictionaryRow {
  int row = 0, column = 0;
  std::string_view text;
};

// Draws the rows in order, each followed by a line end, except the last when `lastLineEnd` is
// false (a line end on the bottom row would scroll the screen).
void DrawDictionaryRows(machine::Machine& m, std::span<const DictionaryRow> rows, bool lastLineEnd);

}  // namespace conversation
