// The headless runner as people and scripts call it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "boskel/texts.h"

namespace {

struct Output {
  std::string text;
  int status = -1;
};

Output RunRunner(const std::string& arguments) {
  const std::string command =
      std::string(RUN_HEADLESS) + " " + arguments + " --data '" GC_DATA_DIR "' 2>/dev/null";
  Output out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
    out.text.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(Runner, PrintsTheMenuScreenAsTwentyFiveRows) {
  const Output out = RunRunner("boskel --keys '<Down> <Up>'");
  EXPECT_EQ(out.status, 0);
  const auto rows = Lines(out.text);
  ASSERT_EQ(rows.size(), 25u);
  // Row 1 from column 22, row 3 from column 27, row 6 from column 24, entries from column 15.
  EXPECT_EQ(rows[0], std::string(21, ' ') + std::string(boskel::texts::kMenuPrompt1) +
                         std::string(80 - 21 - 42, ' '));
  EXPECT_EQ(rows[2].substr(26, boskel::texts::kMenuPrompt2.size()), boskel::texts::kMenuPrompt2);
  EXPECT_NE(rows[5].find(boskel::texts::kMenuHeading), std::string::npos);
  EXPECT_NE(rows[7].find(std::string("-> ") + std::string(boskel::texts::kEntry1)),
            std::string::npos);
  EXPECT_NE(rows[15].find(boskel::texts::kEntry9), std::string::npos);
}

TEST(Runner, WritesAPngAndEndsWithTheProgramsStatus) {
  const auto png = std::filesystem::temp_directory_path() / "runner_test_screen.png";
  std::filesystem::remove(png);
  EXPECT_EQ(RunRunner("boskel --keys '<Up> <Enter>' --png '" + png.string() + "'").status, 0);
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  std::filesystem::remove(png);
}

TEST(Runner, RefusesWhatItCannotRun) {
  for (const char* arguments : {"nosuch", "boskel --keys '<Sideways>'", "boskel --clock 25:00:00",
                                "boskel --keys '\"open'", ""}) {
    EXPECT_EQ(RunRunner(arguments).status, 2) << arguments;
  }
}

}  // namespace
