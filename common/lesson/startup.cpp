#include "common/lesson/startup.h"

#include <span>

namespace lesson {

void LoadGlyphTable(machine::Machine& m, GlyphTable& table, const char* fontFile) {
  m.SetMemorySegment(table);
  m.LoadBinaryImage(fontFile, 0);
}

void InstallGlyphTable(machine::Machine& m, const GlyphTable& table) {
  m.SetHighGlyphTable(std::span<const std::uint8_t>(table).subspan(1));
}

void FlushKeyboard(machine::Machine& m) {
  m.DiscardTypedAhead();
}

void WaitAnyKey(machine::Machine& m) {
  FlushKeyboard(m);
  while (m.PollKey().empty()) {
  }
  FlushKeyboard(m);
}

}  // namespace lesson
