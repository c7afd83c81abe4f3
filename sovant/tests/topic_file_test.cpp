// The seven topic files as shipped: each one, read by the program's own reader, gives the 120
// fields of its source; and the rules that keep every exercise whole on the screen, checked on
// the files' bytes, with a fixture for each rule that shows the check catches its breach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/machine/code_page.h"
#include "common/machine/text_fields.h"
#include "sovant/sovant.h"
#include "sovant/tests/replay.h"

namespace sovant {
namespace {

constexpr std::size_t kMaxHeading = 122;  // two rows of 61: the prompt's first row is row 4
constexpr std::size_t kMaxPrompt = 122;   // a third row would cross the frame under it
constexpr std::size_t kMaxAnswer = 118;   // two rows of 59: a third would cross the frame

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A byte the screen shows as a letter, digit, sign or blank: ASCII, the Cyrillic letters and
// the signs after them; not the box pieces, not FFh, not a control code.
bool Printable(unsigned char c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0x80 && c < 0xB0) || (c >= 0xE0 && c < 0xFF);
}

// The fields of one line as the file stores them: a field opened by a double quote runs to the
// next one, which must end the field; any other field holds no double quote.
std::vector<std::string> SplitLine(const std::string& line, std::vector<std::string>& faults,
                                   const std::string& where) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  for (;;) {
    std::string field;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string::npos) {
        faults.push_back(where + ": a quote is not closed");
        return fields;
      }
      field = line.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      if (pos < line.size() && line[pos] != ',') {
        faults.push_back(where + ": text after a closing quote");
      }
      if (field.find(',') == std::string::npos) {
        faults.push_back(where + ": a field quoted without a comma in it");
      }
    } else {
      const std::size_t comma = line.find(',', pos);
      field = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
      pos = comma == std::string::npos ? line.size() : comma;
      if (field.find('"') != std::string::npos) {
        faults.push_back(where + ": a double quote inside a field");
      }
    }
    fields.push_back(field);
    if (pos >= line.size()) return fields;
    pos = line.find(',', pos) + 1;
  }
}

struct Checked {
  std::vector<std::vector<std::string>> records;  // the fields, as code-page bytes
  std::vector<std::string> faults;
};

// Every rule a topic file keeps, checked on its code-page bytes.
Checked CheckTopicFile(const std::string& bytes) {
  Checked out;
  auto fault = [&](const std::string& text) { out.faults.push_back(text); };
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) fault("a byte-order mark");
  if (bytes.empty() || bytes.back() != '\n') fault("the last line has no line end");
  std::istringstream in(bytes);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    const std::string where = "line " + std::to_string(++number);
    if (line.empty()) {
      fault(where + ": a blank line");
      continue;
    }
    for (const char c : line) {
      if (!Printable(static_cast<unsigned char>(c))) {
        fault(where + ": byte " + std::to_string(static_cast<unsigned char>(c)));
      }
    }
    const std::vector<std::string> fields = SplitLine(line, out.faults, where);
    if (fields.size() != kFieldCount) {
      fault(where + ": " + std::to_string(fields.size()) + " fields");
      continue;
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::string& text = fields[f];
      const std::string at = where + ", field " + std::to_string(f);
      if (text.empty()) {
        fault(at + ": empty");
      } else if (text.front() == ' ' || text.back() == ' ') {
        fault(at + ": a leading or trailing blank");
      }
      const std::size_t limit = f == 0 ? kMaxHeading : f == 1 ? kMaxPrompt : kMaxAnswer;
      if (text.size() > limit) fault(at + ": " + std::to_string(text.size()) + " characters");
      // The screen cuts a field into rows of 61 characters (heading and prompt) or 59 (answers)
      // with no word wrap: a cut must fall at a blank, or a word is split across two rows.
      const std::size_t row = f < 2 ? 61 : 59;
      for (std::size_t cut = row; cut < text.size(); cut += row) {
        if (text[cut - 1] != ' ' && text[cut] != ' ') {
          fault(at + ": a word split after character " + std::to_string(cut));
        }
      }
    }
    const std::set<std::string> answers(fields.begin() + 2, fields.end());
    if (answers.size() != 4) fault(where + ": two answers alike");
    out.records.push_back(fields);
  }
  if (number != kRecordCount) fault(std::to_string(number) + " records");
  return out;
}

std::string Source(char letter) {
  return ReadWhole(std::filesystem::path(SOVANT_TOPIC_SOURCES) /
                   (std::string("sovant_") + letter + ".txt"));
}

std::string Shipped(char letter) {
  return ReadWhole(std::filesystem::path(GC_DATA_DIR) / (std::string("sovant_") + letter));
}

TEST(TopicFiles, EachShippedFileKeepsEveryRule) {
  for (const char letter : std::string("ABCDEFG")) {
    const std::string source = Source(letter);
    ASSERT_FALSE(source.empty()) << letter;
    // The build writes the source in code page 866 and nothing else.
    EXPECT_EQ(Shipped(letter), machine::Encode(machine::CodePage::Cp866, source)) << letter;
    const Checked checked = CheckTopicFile(Shipped(letter));
    for (const std::string& f : checked.faults) ADD_FAILURE() << "sovant_" << letter << ": " << f;
  }
}

TEST(TopicFiles, TheProgramsReaderGivesExactlyTheFieldsOfTheSource) {
  for (char key = '1'; key <= '7'; ++key) {
    const std::string name = TopicFileName(key);
    const std::string bytes = Shipped(name.back());
    const Checked checked = CheckTopicFile(bytes);
    ASSERT_EQ(checked.records.size(), std::size_t{kRecordCount}) << name;
    // Exactly 120 fields: nothing is left over for a reader that read on.
    machine::TextFieldReader reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    int count = 0;
    while (reader.NextField()) ++count;
    EXPECT_EQ(count, kRecordCount * kFieldCount) << name;
    Replay run;
    const auto result = machine::RunProgram(run.m, [&] { run.probe().LoadTopicFile({key}); });
    ASSERT_EQ(result.status, 0) << name << ": " << result.fatalReport;
    for (int r = 0; r < kRecordCount; ++r) {
      for (int f = 0; f < kFieldCount; ++f) {
        EXPECT_EQ(run.probe().records()[r][f], checked.records[r][f]) << name << " " << r;
      }
    }
  }
}

TEST(TopicFiles, AGapTaskHasOneGapAndATranslationAPromptInRussian) {
  const std::string gapTask = machine::Encode(machine::CodePage::Cp866, "Вставьте");
  const std::string translation =
      machine::Encode(machine::CodePage::Cp866, "Выберите правильный перевод");
  for (const char letter : std::string("ABCDEFG")) {
    for (const auto& record : CheckTopicFile(Shipped(letter)).records) {
      const std::string& prompt = record[1];
      const std::size_t gap = prompt.find("___");
      if (record[0].rfind(gapTask, 0) == 0) {
        EXPECT_NE(gap, std::string::npos) << letter << ": " << prompt;
        EXPECT_EQ(prompt.find("___", gap + 3), std::string::npos) << letter << ": " << prompt;
        EXPECT_EQ(prompt.find("____"), std::string::npos) << letter << ": " << prompt;
      } else {
        EXPECT_EQ(gap, std::string::npos) << letter << ": " << prompt;
      }
      if (record[0].rfind(translation, 0) == 0) {
        EXPECT_GE(static_cast<unsigned char>(prompt[0]), 0x80) << letter << ": " << prompt;
      }
    }
  }
}

// A file of twenty good records, the first one replaced by `first` (UTF-8, then code page 866).
std::string Fixture(const std::string& first, const std::string& tail = "\n") {
  const std::string good = "Вставьте глагол в нужном времени.,She ___ here.,is,are,am,be";
  std::string text = first + tail;
  for (int i = 1; i < kRecordCount; ++i) text += good + "\n";
  return machine::Encode(machine::CodePage::Cp866, text);
}

TEST(TopicFiles, TheCheckCatchesEachBrokenRule) {
  const std::string heading = "Вставьте глагол в нужном времени.";
  const std::string good = heading + ",She ___ here.,is,are,am,be";
  ASSERT_TRUE(CheckTopicFile(Fixture(good)).faults.empty());
  ASSERT_TRUE(
      CheckTopicFile(Fixture(heading + ",\"If so, she ___ here.\",is,are,am,be")).faults.empty());
  const std::string answers = ",is,are,am,be";
  const struct {
    const char* rule;
    std::string file;
  } cases[] = {
      {"a heading of 123 characters", Fixture(std::string(123, 'h') + ",She ___ here." + answers)},
      {"a prompt of 123 characters", Fixture(heading + "," + std::string(123, 'p') + answers)},
      {"a word split by a row cut",
       Fixture(heading + "," + std::string(58, 'p') + " word." + answers)},
      {"an answer of 119 characters",
       Fixture(heading + ",She ___ here.,is,are,am," + std::string(119, 'a'))},
      {"seven fields on a line", Fixture(good + ",were")},
      {"five fields on a line", Fixture(heading + ",She ___ here.,is,are,am")},
      {"a double quote in a field", Fixture(heading + ",She ___ \"here\".,is,are,am,be")},
      {"an empty field", Fixture(heading + ",She ___ here.,is,,am,be")},
      {"an empty last field", Fixture(heading + ",She ___ here.,is,are,am,")},
      {"a leading blank", Fixture(heading + ", She ___ here.,is,are,am,be")},
      {"a trailing blank", Fixture(good + " ")},
      {"a field quoted without need", Fixture(heading + ",\"She ___ here.\",is,are,am,be")},
      {"an unclosed quote", Fixture(heading + ",\"If so, she ___ here.,is,are,am,be")},
      {"text after a closing quote", Fixture(heading + ",\"If so,\" she ___ here.,is,are,am,be")},
      {"the same answer twice", Fixture(heading + ",She ___ here.,is,are,am,are")},
      {"a line end CR LF", Fixture(good, "\r\n")},
      {"a blank line", Fixture(good, "\n\n")},
      {"a tab", Fixture(heading + ",She ___\there.,is,are,am,be")},
      {"a box piece", Fixture(heading + ",She ___ here ─,is,are,am,be")},
      {"twenty-one records", Fixture(good, "\n" + good + "\n")},
      {"nineteen records", Fixture(good).substr(Fixture(good).find('\n') + 1)},
      {"no line end at the end", Fixture(good).substr(0, Fixture(good).size() - 1)},
      {"a byte-order mark", "\xEF\xBB\xBF" + Fixture(good)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CheckTopicFile(c.file).faults.empty()) << c.rule;
  }
  // Byte FFh, which code page 866 draws as a blank but the glyph table reads past its end.
  std::string ff = Fixture(good);
  ff.insert(ff.find(" here"), "\xFF");
  EXPECT_FALSE(CheckTopicFile(ff).faults.empty()) << "byte FFh";
}

}  // namespace
}  // namespace sovant
