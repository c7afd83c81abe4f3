// The headless runner as people and scripts call it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boskel/texts.h"
#include "conversation/texts.h"
#include "helmik/texts.h"
#include "nirdel/texts.h"
#include "sovant/texts.h"
#include "trevan/texts.h"

namespace {

namespace fs = std::filesystem;

struct Output {
  std::string text;
  int status = -1;
  std::string errors;  // what it wrote to standard error
};

// Runs the runner on the build's data folder; a --data among `arguments` overrides it.
Output RunRunner(const std::string& arguments) {
  const fs::path errors = fs::temp_directory_path() / ("runner_test_" + std::to_string(getpid()));
  const std::string command = std::string(RUN_HEADLESS) + " --data '" GC_DATA_DIR "' " + arguments +
                              " 2>'" + errors.string() + "'";
  Output out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
    out.text.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  out.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(errors);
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

TEST(Runner, RunsTrevanToItsResultsAndEndsItWithNo) {
  const Output task = RunRunner("trevan --keys '<Enter> <Down> <Down>'");
  EXPECT_EQ(task.status, 0);
  const auto rows = Lines(task.text);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[14].substr(0, 5), "   ->");
  EXPECT_NE(rows[23].find(trevan::texts::kKeyLine), std::string::npos);
  // The opening page first. At the runner's clock the first sentence is one of SHOULD's advice,
  // so line 2 is a wrong choice; F10 leaves its dialogue for the results.
  const Output results = RunRunner("trevan --keys '<Enter> <Down> <Enter> <F10>'");
  EXPECT_NE(Lines(results.text)[5].find(trevan::texts::kResultsHeading), std::string::npos);
  EXPECT_NE(Lines(results.text)[13].find(" 1 "), std::string::npos);  // the wrong choice
  EXPECT_EQ(RunRunner("trevan --keys '<Down> <Enter> <F10> \"н\"'").status, 0);
}

TEST(Runner, RunsNirdelToItsFirstChoiceAndEndsItWithNo) {
  const Output item = RunRunner("nirdel --keys '<Space> <Left>'");
  EXPECT_EQ(item.status, 0);
  const auto rows = Lines(item.text);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1].substr(10, 30), "It is never too late to learn.");
  EXPECT_NE(rows[24].find(nirdel::texts::kKeyLine), std::string::npos);
  const Output asked = RunRunner("nirdel --keys '<Space> <F1>'");
  EXPECT_NE(Lines(asked.text)[11].find(nirdel::texts::kOnceMore), std::string::npos);
  EXPECT_EQ(RunRunner("nirdel --keys '<Space> <F1> \"н\"'").status, 0);
}

TEST(Runner, RunsSovantThroughAPassAndEndsItWithEight) {
  const Output menu = RunRunner("sovant");
  EXPECT_EQ(menu.status, 0);
  const auto rows = Lines(menu.text);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[3].find(sovant::texts::kChooseTopic), std::string::npos);
  EXPECT_NE(rows[21].find(sovant::texts::kMenuLines[7]), std::string::npos);
  // At the default clock's second the right answer stands in the last slot of every exercise:
  // each is missed twice at the first slot, and Enter goes on.
  std::string pass = "\"5\"";
  for (int i = 0; i < 10; ++i) pass += " <Enter> <Enter> <Enter>";
  const Output results = RunRunner("sovant --keys '" + pass + "'");
  EXPECT_NE(Lines(results.text)[5].find(sovant::texts::kResultsHeading), std::string::npos);
  EXPECT_NE(Lines(results.text)[9].find(std::string(sovant::texts::kErrorCount) + " 10 "),
            std::string::npos);
  EXPECT_EQ(RunRunner("sovant --keys '" + pass + " <Space> \"8\"'").status, 0);
}

TEST(Runner, RunsBothConversationsToTheirFarewellAndEndsThemWithNo) {
  // LUNDAR's way through its seven questions: answers, the remarks' keys, the melody's key.
  const std::string lundarWay =
      " \"a\" \"a\" <Space> \"b\" <Space> \"b\" \"a\" <Space> \"a\" \"a\" <Space> \"b\" <Space>"
      " \"c\" <Space> \"a\" \"a\" <Space>";
  for (const char* program : {"lundar", "gasten"}) {
    // GASTEN's way: no to the first four questions and their follow-ups, yes to the fifth and
    // its "a horse" follow-up, then the closing melody's key.
    const std::string gastenWay =
        " \"n\" <Space> \"n\" \"n\" <Space> \"n\" <Space> \"n\" <Space> \"y\" \"y\" <Space>";
    const std::string keys = std::string("<Space> <Space> \"Ann\" <Enter> <Space>") +
                             (std::string(program) == "lundar" ? lundarWay : gastenWay);
    const Output farewell = RunRunner(std::string(program) + " --keys '" + keys + "'");
    EXPECT_EQ(farewell.status, 0) << program;
    const auto rows = Lines(farewell.text);
    ASSERT_EQ(rows.size(), 25u) << program;
    EXPECT_NE(rows[5].find("Dear Ann"), std::string::npos) << program;
    EXPECT_EQ(RunRunner(std::string(program) + " --keys '" + keys + " \"n\"'").status, 0);
  }
  const Output lundar =
      RunRunner("lundar --keys '<Space> <Space> \"Ann\" <Enter> <Space>" + lundarWay + "'");
  EXPECT_NE(Lines(lundar.text)[22].find(conversation::texts::lundar::kOnceMore), std::string::npos);
}

TEST(Runner, RunsHelmikThroughItsTasks) {
  // Past the two instruction pages, a task failed twice.
  const Output task = RunRunner("helmik --keys '<Space> <Space> <Enter> <Enter>'");
  EXPECT_EQ(task.status, 0);
  const auto rows = Lines(task.text);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[24].substr(1, helmik::texts::kKeyLine.size()), helmik::texts::kKeyLine);
  EXPECT_NE(rows[22].find(helmik::texts::kPressSpace), std::string::npos);
  EXPECT_NE(rows[2].find(" 0 0 1"), std::string::npos);
  std::string ten = "<Space> <Space> ";
  for (int i = 0; i < 10; ++i) ten += "<Enter> <Enter> <Space> ";
  const Output results = RunRunner("helmik --keys '" + ten + "'");
  EXPECT_EQ(results.status, 0);
  EXPECT_NE(Lines(results.text)[1].find(helmik::texts::kResultsHeading), std::string::npos);
  EXPECT_EQ(RunRunner("helmik --keys '" + ten + "\"n\"'").status, 0);
}

TEST(Runner, WritesAPngAndEndsWithTheProgramsStatus) {
  const auto png = std::filesystem::temp_directory_path() /
                   ("runner_test_screen_" + std::to_string(getpid()) + ".png");
  std::filesystem::remove(png);
  EXPECT_EQ(RunRunner("boskel --keys '<Up> <Enter>' --png '" + png.string() + "'").status, 0);
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  std::filesystem::remove(png);
}

TEST(Runner, RefusesWhatItCannotRun) {
  // Data folders with a fault: one without the font, one whose font is a gigabyte long (a sparse
  // file: no disk is spent on it, and the runner must not read it whole either).
  // Folders of this process's own: other runs of the tests may be going on at the same time.
  const std::string own = std::to_string(getpid());
  const fs::path empty = fs::temp_directory_path() / ("runner_test_empty_" + own);
  const fs::path huge = fs::temp_directory_path() / ("runner_test_huge_" + own);
  fs::create_directories(empty);
  fs::create_directories(huge);
  fs::copy_file(GC_DATA_DIR "/8x8.fon", huge / "8x8.fon", fs::copy_options::overwrite_existing);
  fs::resize_file(huge / "8x8.fon", std::uintmax_t{1} << 30);
  struct Case {
    std::string arguments;
    int status;
    std::string error;  // what standard error must say, if anything in particular
  } cases[] = {
      {"nosuch", 2, "no program 'nosuch'"},
      {"boskel --keys '<Sideways>'", 2, "unknown key name <sideways>"},
      {"boskel --keys '<F2147483648>'", 2, "unknown key name <f2147483648>"},
      {"boskel --keys '<F99999999999999999999>'", 2, "unknown key name"},
      {"boskel --keys '<F0> <F11>'", 2, "unknown key name <f0>"},
      {"boskel --keys-file .", 2, "cannot read ."},
      {"boskel --keys-file /nonexistent/keys", 2, "cannot read /nonexistent/keys"},
      {"boskel --clock 25:00:00", 2, "--clock wants HH:MM:SS"},
      {"boskel --clock 12:00:00junk", 2, "--clock wants HH:MM:SS, not 12:00:00junk"},
      {"boskel --clock 12:00", 2, "--clock wants HH:MM:SS"},
      {"boskel --clock 12:-1:00", 2, "--clock wants HH:MM:SS"},
      {"boskel --clock 012:00:00", 2, "--clock wants HH:MM:SS"},
      {"boskel --keys '\"open'", 2, "unclosed quote"},
      {"", 2, "which program?"},
      {"boskel --data '" + empty.string() + "'", 1, "File not found: 8x8.fon"},
      {"boskel --data '" + huge.string() + "'", 1, "Illegal function call: 8x8.fon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Output out = RunRunner(c.arguments);
    EXPECT_EQ(out.status, c.status);
    EXPECT_NE(out.errors.find(c.error), std::string::npos) << out.errors;
    EXPECT_EQ(out.errors.find("terminate"), std::string::npos) << out.errors;
  }
  // The screen keeps the platform's message; only standard error names the file.
  const auto rows = Lines(RunRunner("boskel --data '" + empty.string() + "'").text);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 14), "File not found");
  EXPECT_EQ(rows[0].find("8x8.fon"), std::string::npos);
  fs::remove_all(empty);
  fs::remove_all(huge);
}

}  // namespace
