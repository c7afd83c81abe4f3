// The theory pages: on F2 from wherever it is armed, and from menu entry 8.
#include "boskel/theory.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "boskel/boskel.h"
#include "common/lesson/startup.h"

namespace embedded {
extern const std::string_view boskel_theory;
}

namespace boskel {

using machine::BoxKind;

namespace {

[[noreturn]] void Malformed(int line, const std::string& what) {
  throw std::invalid_argument("theory pages, line " + std::to_string(line) + ": " + what);
}

// The words of a step line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// A whole number that is all of `text`.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `word` read as name=number.
std::optional<int> Setting(std::string_view word, std::string_view name) {
  if (!word.starts_with(name) || word.size() <= name.size() || word[name.size()] != '=') {
    return std::nullopt;
  }
  return WholeNumber(word.substr(name.size() + 1));
}

TheoryStep Step(TheoryStep::Kind kind) {
  TheoryStep step;
  step.kind = kind;
  return step;
}

// Reads the file line by line; `open` is the print step whose lines may follow.
class PageReader {
 public:
  explicit PageReader(machine::CodePage codePage) : codePage_(codePage) {}

  void Read(std::string_view line, int number) {
    number_ = number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '"') return AddLine(line);
    CloseBlock();
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return;
    if (words[0] == "page") return StartPage(words);
    if (pages_.empty()) Malformed(number_, "a step before the first page");
    if (words[0] == "print") return AddPrint(words);
    if (words[0] == "rule") return AddRule(words);
    if (words[0] == "clear" && words.size() == 1) return Add(Step(TheoryStep::Kind::Clear));
    Malformed(number_, "not a step: " + std::string(line));
  }

  std::vector<TheoryPage> Finish() {
    CloseBlock();
    if (pages_.empty()) Malformed(number_, "no pages");
    return std::move(pages_);
  }

 private:
  void StartPage(const std::vector<std::string_view>& words) {
    const auto page = words.size() == 2 ? WholeNumber(words[1]) : std::nullopt;
    if (page != static_cast<int>(pages_.size()) + 1) {
      Malformed(number_, "page " + std::to_string(pages_.size() + 1) + " expected");
    }
    pages_.emplace_back();
  }

  void AddPrint(const std::vector<std::string_view>& words) {
    TheoryStep step = Step(TheoryStep::Kind::Print);
    const auto x = words.size() >= 2 ? Setting(words[1], "x") : std::nullopt;
    if (!x || words.size() > 3) Malformed(number_, "print x=X [y=Y] expected");
    step.x = *x;
    if (words.size() == 3) {
      step.y = Setting(words[2], "y");
      if (!step.y) Malformed(number_, "print x=X [y=Y] expected");
    }
    Add(std::move(step));
    blockOpen_ = true;
    blockLines_ = 0;
    blockStart_ = number_;
  }

  void AddRule(const std::vector<std::string_view>& words) {
    TheoryStep step = Step(TheoryStep::Kind::Rule);
    std::optional<int> x1, x2;
    if (words.size() == 3 && words[2].starts_with("x=")) {
      const std::string_view ends = words[2].substr(2);
      const std::size_t dots = ends.find("..");
      if (dots != std::string_view::npos) {
        x1 = WholeNumber(ends.substr(0, dots));
        x2 = WholeNumber(ends.substr(dots + 2));
      }
      step.y = Setting(words[1], "y");
    }
    if (!x1 || !x2 || !step.y) Malformed(number_, "rule y=Y x=X1..X2 expected");
    // The rule is drawn as given: it must lie on the screen, left end first.
    if (*x1 < 0 || *x1 > *x2 || *x2 > 639 || *step.y < 0 || *step.y > 199) {
      Malformed(number_, "the rule does not lie on the screen from left to right");
    }
    step.x = *x1;
    step.x2 = *x2;
    Add(std::move(step));
  }

  void AddLine(std::string_view line) {
    if (!blockOpen_) Malformed(number_, "a text line that follows no print step");
    const std::size_t last = line.rfind('"');
    if (last == 0) Malformed(number_, "a text line must end with a double quote");
    const std::string_view text = line.substr(1, last - 1);
    if (text.find('\\') != std::string_view::npos) {
      Malformed(number_, "a backslash inside a text line (give each row its own line)");
    }
    for (const char c : line.substr(last + 1)) {
      if (c != ' ') Malformed(number_, "text after the closing double quote");
    }
    std::string& block = pages_.back().back().block;
    if (blockLines_ > 0) block += '\\';
    try {
      block += machine::Encode(codePage_, text);
    } catch (const std::invalid_argument& e) {
      Malformed(number_, e.what());
    }
    ++blockLines_;
  }

  void CloseBlock() {
    if (blockOpen_ && blockLines_ == 0) Malformed(blockStart_, "a print step with no lines");
    blockOpen_ = false;
  }

  void Add(TheoryStep step) { pages_.back().push_back(std::move(step)); }

  machine::CodePage codePage_;
  std::vector<TheoryPage> pages_;
  int number_ = 0;
  bool blockOpen_ = false;
  int blockLines_ = 0;
  int blockStart_ = 0;
};

}  // namespace

std::vector<TheoryPage> TheoryPagesFromText(std::string_view utf8, machine::CodePage page) {
  PageReader reader(page);
  int number = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    reader.Read(utf8.substr(pos, end - pos), ++number);
    pos = end + 1;
  }
  return reader.Finish();
}

std::vector<TheoryPage> BuiltInTheoryPages(machine::CodePage page) {
  return TheoryPagesFromText(embedded::boskel_theory, page);
}

void Boskel::TheoryHotkey() {
  m.CaptureScreenRegion(0, 0, 639, 199, screenSave);
  theoryByHotkey = 1;
  keptTextBlock = textBlock;
  keptTextX = textX;
  keptTextY = textY;
  m.ClearScreen();
  ShowTheory();
}

void Boskel::ShowTheory() {
  m.ClearScreen();
  // Any key ends a page, a function key too.
  for (int key = 1; key <= 4; ++key) m.DisableKeyTrap(key);
  theoryShown = true;
  for (const TheoryPage& page : theoryPages) ShowTheoryPage(page);
  theoryShown = false;
  m.ClearScreen();
  RearmAfterOverlay();
  textBlock = keptTextBlock;
  textX = keptTextX;
  textY = keptTextY;
  lesson::FlushKeyboard(m);
  if (theoryByHotkey == 1) {
    m.PasteScreenRegion(0, 0, screenSave, machine::PasteAction::Xor);
    theoryByHotkey = 0;
    return;
  }
  machine::Jump(Entry::MainMenu);
}

void Boskel::ShowTheoryPage(const TheoryPage& page) {
  for (const TheoryStep& step : page) {
    switch (step.kind) {
      case TheoryStep::Kind::Print:
        textX = step.x;
        if (step.y) textY = *step.y;
        textBlock = step.block;
        PrintTextBlock();
        break;
      case TheoryStep::Kind::Rule:
        m.DrawLineOrBox(step.x, *step.y, step.x2, *step.y, 3, BoxKind::Box);
        break;
      case TheoryStep::Kind::Clear:
        m.ClearScreen();
        break;
    }
  }
  PressEnterToContinue();
}

}  // namespace boskel
