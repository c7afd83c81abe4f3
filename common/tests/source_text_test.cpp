// The lessons carry their texts in their sources and data files as UTF-8 and convert them to
// their code page when they start or first draw them. A malformed text, or a character the
// program's code page lacks, must show up here, before any learner sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/machine/code_page.h"

namespace {

namespace fs = std::filesystem;
using machine::CodePage;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first malformed byte's offset, if any.
std::optional<std::size_t> MalformedAt(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = pos;
    if (!machine::NextUtf8(text, pos)) return at;
  }
  return std::nullopt;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".txt" || ext == ".svg" || ext == ".bank";
}

// The program's own texts: its texts headers and its data files (the rest may quote the screen
// reader's marks, which no code page has).
bool HoldsProgramText(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with("texts.h") || path.parent_path().filename() == "data";
}

// The programs' folders and the code page each draws its texts in; the conversations' folder
// holds texts of both pages, so only their well-formedness is checked there.
const struct {
  const char* folder;
  std::optional<CodePage> page;
} kFolders[] = {
    {"boskel", CodePage::Koi8r}, {"trevan", CodePage::Koi8r}, {"helmik", CodePage::Cp866},
    {"nirdel", CodePage::Cp866}, {"sovant", CodePage::Cp866}, {"conversation", std::nullopt},
    {"common", std::nullopt},    {"host", std::nullopt},      {"tools", std::nullopt},
    {"data", std::nullopt},
};

TEST(SourceText, EveryFileIsWellFormedUtf8AndFitsItsProgramsCodePage) {
  int files = 0;
  for (const auto& folder : kFolders) {
    const fs::path root = fs::path(GC_SOURCE_DIR) / folder.folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      ++files;
      const std::string text = ReadWhole(entry.path());
      const auto bad = MalformedAt(text);
      EXPECT_FALSE(bad) << entry.path() << ": malformed UTF-8 at byte " << *bad;
      if (bad || !folder.page || !HoldsProgramText(entry.path())) continue;
      std::size_t pos = 0;
      while (pos < text.size()) {
        const char32_t c = *machine::NextUtf8(text, pos);
        if (c < 0x80) continue;
        EXPECT_TRUE(machine::ByteForChar(*folder.page, c))
            << entry.path() << ": U+" << std::hex << static_cast<unsigned>(c)
            << " is not in the program's code page";
      }
    }
  }
  EXPECT_GT(files, 20);
}

}  // namespace
