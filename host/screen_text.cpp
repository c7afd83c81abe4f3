#include "host/screen_text.h"

#include <array>

namespace host {

namespace {

using Glyph = std::array<std::uint8_t, 8>;

Glyph Inverse(Glyph g) {
  for (auto& row : g) row = static_cast<std::uint8_t>(~row);
  return g;
}

// The order in which codes are tried when the cell's record does not match: letters and signs
// first, then the high half, then the control symbols.
std::vector<int> SearchOrder() {
  std::vector<int> order;
  for (int c = 32; c < 127; ++c) order.push_back(c);
  for (int c = 128; c < 256; ++c) order.push_back(c);
  for (int c = 0; c < 32; ++c) order.push_back(c);
  order.push_back(127);
  return order;
}

}  // namespace

ScreenText::ScreenText(const machine::Machine& machine)
    : codePage_(machine.codePage()), columns_(machine.display().columns()) {
  const machine::Display& display = machine.display();
  const int foreground = display.foreground();
  std::array<Glyph, 256> glyphs;
  for (int c = 0; c < 256; ++c) glyphs[c] = machine.GlyphRows(static_cast<std::uint8_t>(c));
  static const std::vector<int> order = SearchOrder();

  cells_.resize(static_cast<std::size_t>(machine::Display::kRows) * columns_);
  for (int row = 1; row <= machine::Display::kRows; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      CellReading& reading = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
      Glyph shown{};
      bool twoColoured = true;
      for (int dy = 0; dy < 8 && twoColoured; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const int p = display.Pixel((column - 1) * 8 + dx, (row - 1) * 8 + dy);
          if (p != 0 && p != foreground) {
            twoColoured = false;
            break;
          }
          if (p) shown[dy] = static_cast<std::uint8_t>(shown[dy] | (0x80 >> dx));
        }
      }
      if (!twoColoured) continue;
      const Glyph inverse = Inverse(shown);
      const int drawn = machine.DrawnCode(row, column);
      if (drawn >= 0) {
        if (glyphs[drawn] == shown) {
          reading = {drawn, false};
          continue;
        }
        if (glyphs[drawn] == inverse) {
          reading = {drawn, true};
          continue;
        }
      }
      for (const int c : order) {
        if (glyphs[c] == shown) {
          reading = {c, false};
          break;
        }
      }
      if (reading.code >= 0) continue;
      for (const int c : order) {
        if (glyphs[c] == inverse) {
          reading = {c, true};
          break;
        }
      }
    }
  }
}

CellReading ScreenText::At(int row, int column) const {
  if (row < 1 || row > machine::Display::kRows || column < 1 || column > columns_) return {};
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

std::string ScreenText::Text(int row, int column, int count) const {
  std::string out;
  for (int c = column; c < column + count && c <= columns_; ++c) {
    const CellReading cell = At(row, c);
    if (cell.code < 0) {
      machine::AppendUtf8(out, U'\uFFFD');
    } else {
      machine::AppendUtf8(out,
                          machine::CharForByte(codePage_, static_cast<std::uint8_t>(cell.code)));
    }
  }
  return out;
}

std::string ScreenText::Row(int row) const {
  std::string out;
  bool inInverse = false;
  for (int c = 1; c <= columns_; ++c) {
    const CellReading cell = At(row, c);
    if (cell.inverted != inInverse) {
      machine::AppendUtf8(out, cell.inverted ? U'«' : U'»');
      inInverse = cell.inverted;
    }
    out += Text(row, c, 1);
  }
  if (inInverse) machine::AppendUtf8(out, U'»');
  return out;
}

std::string ScreenText::All() const {
  std::string out;
  for (int row = 1; row <= machine::Display::kRows; ++row) {
    out += Row(row);
    out += '\n';
  }
  return out;
}

}  // namespace host
