// Draws every code of both font files as the programs show them, for a person to look at:
//   font_sheet <data folder> <out.png>
// Left the KOI8-R page ("8x8.fon"), right the code-page-866 page ("8x8tb.fon"); codes 0-127
// come from the built-in font. Row r, column c holds code 16 r + c.
#include <cstdio>
#include <string>

#include "common/lesson/startup.h"
#include "common/machine/machine.h"
#include "host/png.h"
#include "host/scripted_host.h"

namespace {

constexpr int kScale = 2;  // twice the true 4:3 shape, so that single pixels can be told apart
constexpr char kHex[] = "0123456789ABCDEF";

void DrawPage(machine::Machine& m, const lesson::GlyphTable& table, int firstColumn,
              const char* title) {
  lesson::InstallGlyphTable(m, table);
  m.MoveTextCursor(1, firstColumn);
  m.DrawText(title);
  m.MoveTextCursor(3, firstColumn + 2);
  for (int c = 0; c < 16; ++c) m.DrawText(std::string{kHex[c], ' '});
  for (int r = 0; r < 16; ++r) {
    m.MoveTextCursor(4 + r, firstColumn);
    m.DrawText(std::string{kHex[r], ' '});
    for (int c = 0; c < 16; ++c) {
      m.DrawText(std::string{static_cast<char>(16 * r + c), ' '});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_sheet <data folder> <out.png>\n");
    return 2;
  }
  host::ScriptedHost host(argv[1]);
  machine::Machine m(host, machine::CodePage::Koi8r);
  lesson::GlyphTable koi8r{}, cp866{};
  const machine::RunResult result = machine::RunProgram(m, [&] {
    lesson::LoadGlyphTable(m, koi8r, "8x8.fon");
    lesson::LoadGlyphTable(m, cp866, "8x8tb.fon");
    m.SetScreenMode(2);
    DrawPage(m, koi8r, 3, "KOI8-R  8x8.fon");
    DrawPage(m, cp866, 45, "CP866  8x8tb.fon");
  });
  if (result.status != 0) {
    std::fprintf(stderr, "font_sheet: %s\n", result.fatalMessage.c_str());
    return 1;
  }
  const auto png = host::EncodePng(host::ScreenRgb(m.display(), 640 * kScale, 480 * kScale),
                                   640 * kScale, 480 * kScale);
  FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(png.data(), 1, png.size(), out) != png.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "font_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
