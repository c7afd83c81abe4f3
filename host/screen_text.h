// Reads the screen back as text: each 8x8 cell matched against the glyphs it could show, plain
// or inverted. Where a look-alike pair (Latin A and Cyrillic А, say) draws the same pixels, the
// code last drawn into the cell decides, as long as the pixels still show it.
#pragma once

#include <string>
#include <vector>

#include "common/machine/machine.h"

namespace host {

struct CellReading {
  int code = -1;  // -1: the pixels show no glyph (graphics, or a glyph partly covered)
  bool inverted = false;
};

class ScreenText {
 public:
  explicit ScreenText(const machine::Machine& machine);

  int columns() const { return columns_; }
  CellReading At(int row, int column) const;
  // A row as UTF-8: unknown cells as U+FFFD, inverted runs between « and ».
  std::string Row(int row) const;
  // Row `row` from `column`, `count` cells, as plain UTF-8 (no marks).
  std::string Text(int row, int column, int count) const;
  // All 25 rows, one a line.
  std::string All() const;

 private:
  machine::CodePage codePage_;
  int columns_;
  std::vector<CellReading> cells_;
};

}  // namespace host
