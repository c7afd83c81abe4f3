// The theory pages on F3: seventeen pages run step by step from their text, the screen and the
// text position of the interrupted step given back at the end.
#include "trevan/theory.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "trevan/help_texts.h"
#include "trevan/trevan.h"

namespace embedded {
extern const std::string_view trevan_theory;
}

namespace trevan {

using machine::BoxKind;

namespace {

[[noreturn]] void Fault(int line, const std::string& what) {
  throw std::invalid_argument("theory pages, line " + std::to_string(line) + ": " + what);
}

// "X,Y" as two whole numbers, or nothing.
bool ReadPoint(const std::string& word, int& x, int& y) {
  std::istringstream in(word);
  char comma = 0;
  return (in >> x >> comma >> y) && comma == ',' && in.peek() == EOF;
}

bool ReadNumber(const std::string& word, int& value) {
  std::istringstream in(word);
  return (in >> value) && in.peek() == EOF;
}

class TheoryReader {
 public:
  explicit TheoryReader(machine::CodePage codePage) : codePage_(codePage) {}

  void Read(std::string_view line, int number) {
    line_ = number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '"') return AddTextLine(line);
    EndText();
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return;
    if (words[0] == "page") return StartPage(words);
    if (pages_.empty()) Fault(line_, "a step before the first page");
    if (words[0] == "text") return AddText(words);
    if (words[0] == "line" || words[0] == "box") return AddShape(words);
    if (words[0] == "picture") return AddPicture(words);
    if (words[0] == "half" && words.size() == 1) return AddHalf();
    Fault(line_, "not a step: " + std::string(line));
  }

  std::vector<TheoryPage> Finish() {
    EndText();
    if (pages_.empty()) Fault(line_, "no pages");
    return std::move(pages_);
  }

 private:
  void StartPage(const std::vector<std::string>& words) {
    int page = 0;
    if (words.size() != 2 || !ReadNumber(words[1], page) ||
        page != static_cast<int>(pages_.size()) + 1) {
      Fault(line_, "page " + std::to_string(pages_.size() + 1) + " expected");
    }
    pages_.emplace_back();
    pictures_ = 0;
    halves_ = 0;
  }

  void AddText(const std::vector<std::string>& words) {
    TheoryStep step;
    step.kind = TheoryStep::Kind::Text;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::string& word = words[i];
      int value = 0;
      const std::size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      if (equals == std::string::npos || !ReadNumber(word.substr(equals + 1), value)) {
        Fault(line_, "text [x=X] [y=Y | up=8|16|24] expected");
      }
      if (name == "x" && !step.x) {
        step.x = value;
      } else if (name == "y" && !step.y && step.lower == 0) {
        step.y = value;
      } else if (name == "up" && !step.y && step.lower == 0 &&
                 (value == 8 || value == 16 || value == 24)) {
        step.lower = value;
      } else {
        Fault(line_, "text [x=X] [y=Y | up=8|16|24] expected");
      }
    }
    pages_.back().push_back(std::move(step));
    textOpen_ = true;
    textLines_ = 0;
    textStart_ = line_;
  }

  void AddTextLine(std::string_view line) {
    if (!textOpen_) Fault(line_, "a text line that follows no text step");
    const std::size_t last = line.rfind('"');
    if (last == 0) Fault(line_, "a text line must end with a double quote");
    const std::string_view text = line.substr(1, last - 1);
    if (text.find('\\') != std::string_view::npos) {
      Fault(line_, "a backslash inside a text line (give each row its own line)");
    }
    if (line.find_first_not_of(' ', last + 1) != std::string_view::npos) {
      Fault(line_, "text after the closing double quote");
    }
    std::string& block = pages_.back().back().block;
    if (textLines_ > 0) block += '\\';
    try {
      block += machine::Encode(codePage_, text);
    } catch (const std::invalid_argument& e) {
      Fault(line_, e.what());
    }
    ++textLines_;
  }

  void EndText() {
    if (textOpen_ && textLines_ == 0) Fault(textStart_, "a text step with no lines");
    textOpen_ = false;
  }

  // line X1,Y1 X2,Y2 and box X1,Y1 X2,Y2, on the screen.
  void AddShape(const std::vector<std::string>& words) {
    TheoryStep step;
    step.kind = words[0] == "line" ? TheoryStep::Kind::Line : TheoryStep::Kind::Box;
    int x1 = 0, y1 = 0;
    if (words.size() != 3 || !ReadPoint(words[1], x1, y1) ||
        !ReadPoint(words[2], step.x2, step.y2)) {
      Fault(line_, words[0] + " X1,Y1 X2,Y2 expected");
    }
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{step.x2, step.y2}}) {
      if (x < 0 || x > 639 || y < 0 || y > 199) Fault(line_, "a corner off the screen");
    }
    step.x = x1;
    step.y = y1;
    pages_.back().push_back(std::move(step));
  }

  // picture B SLOT X,Y: at most one a page, as each is pasted onto the cleared screen.
  void AddPicture(const std::vector<std::string>& words) {
    TheoryStep step;
    step.kind = TheoryStep::Kind::Picture;
    int x = 0, y = 0;
    if (words.size() != 4 || !ReadNumber(words[1], step.x2) || !ReadNumber(words[2], step.y2) ||
        !ReadPoint(words[3], x, y) || (step.x2 != 1 && step.x2 != 2)) {
      Fault(line_, "picture 1|2 SLOT X,Y expected");
    }
    if (++pictures_ > 1) Fault(line_, "a second picture on one page");
    step.x = x;
    step.y = y;
    pages_.back().push_back(std::move(step));
  }

  void AddHalf() {
    if (++halves_ > 1) Fault(line_, "a page has at most two halves");
    TheoryStep step;
    step.kind = TheoryStep::Kind::Half;
    pages_.back().push_back(std::move(step));
  }

  machine::CodePage codePage_;
  std::vector<TheoryPage> pages_;
  int line_ = 0;
  bool textOpen_ = false;
  int textLines_ = 0;
  int textStart_ = 0;
  int pictures_ = 0;
  int halves_ = 0;
};

}  // namespace

std::vector<TheoryPage> TheoryPagesFromText(std::string_view utf8, machine::CodePage page) {
  TheoryReader reader(page);
  int number = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t end = std::min(utf8.find('\n', pos), utf8.size());
    reader.Read(utf8.substr(pos, end - pos), ++number);
    pos = end + 1;
  }
  return reader.Finish();
}

std::vector<TheoryPage> BuiltInTheoryPages(machine::CodePage page) {
  return TheoryPagesFromText(embedded::trevan_theory, page);
}

void Trevan::ShowTheory() {
  for (const int n : {1, 2, 3, 10}) m.DisableKeyTrap(n);
  m.CaptureScreenRegion(0, 0, 639, 199, screenSave);
  const int keptTextX = textX;
  const int keptTextY = textY;
  const std::string keptTextBlock = textBlock;
  for (std::size_t page = 0; page < theoryPages.size(); ++page) {
    m.ClearScreen();
    RunTheorySteps(theoryPages[page]);
    // A page in two halves has had its prompt: its second half waits for a key alone.
    const bool halved = std::ranges::any_of(theoryPages[page], [](const TheoryStep& step) {
      return step.kind == TheoryStep::Kind::Half;
    });
    if (page + 1 == theoryPages.size()) break;
    if (halved) {
      WaitAnyKey();
    } else {
      PromptNextPage();
    }
  }
  // Plain statements, not clean-up: nothing abandons the pages, as every key that could is off.
  m.MoveTextCursor(22, 28);
  m.DrawText(Text(help_texts::kTheoryEnd));
  textX = keptTextX;
  textY = keptTextY;
  textBlock = keptTextBlock;
  PromptNextPage();
  m.PasteScreenRegion(0, 0, screenSave, machine::PasteAction::Store);
  for (const int n : {1, 2, 3, 10}) m.EnableKeyTrap(n);
}

void Trevan::RunTheorySteps(const TheoryPage& page) {
  for (const TheoryStep& step : page) {
    switch (step.kind) {
      case TheoryStep::Kind::Text:
        if (step.x) textX = *step.x;
        if (step.y) textY = *step.y;
        textY -= step.lower;
        textBlock = step.block;
        PrintTextBlock();
        break;
      case TheoryStep::Kind::Line:
      case TheoryStep::Kind::Box:
        m.DrawLineOrBox(*step.x, *step.y, step.x2, step.y2, 1,
                        step.kind == TheoryStep::Kind::Line ? BoxKind::Line : BoxKind::Box);
        break;
      case TheoryStep::Kind::Picture:
        (step.x2 == 1 ? firstBank : secondBank)
            .Paste(m, step.y2, {*step.x, *step.y}, machine::PasteAction::Xor);
        break;
      case TheoryStep::Kind::Half:
        PromptNextPage();
        break;
    }
  }
}

}  // namespace trevan
