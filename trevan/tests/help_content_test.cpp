// The content check of the theory pages and the examples: every piece where its page puts it,
// whole on its row, off every line, box and picture, and the examples as the pages give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/machine/code_page.h"
#include "trevan/help_texts.h"
#include "trevan/tests/replay.h"
#include "trevan/texts.h"
#include "trevan/theory.h"

namespace trevan {
namespace {

using Keys = std::vector<HostKey>;
using machine::CodePage;

// One row of a text piece as the page prints it.
struct PrintedRow {
  int screen;  // 0 for page 1, 1 and 2 for page 2's halves, then page N on screen N
  int page;
  int row, column;
  std::string text;  // KOI8-R
  // The cells from the first to the last printed character, or first > last for an empty row.
  int first() const { return column + static_cast<int>(text.find_first_not_of(' ')); }
  int last() const { return column + static_cast<int>(text.find_last_not_of(' ')); }
  bool empty() const { return text.find_first_not_of(' ') == std::string::npos; }
};

struct Picture {
  int screen, page, bank, slot, x, y;
};

struct Layout {
  std::vector<PrintedRow> rows;
  std::vector<Picture> pictures;
};

// Where each row of each piece goes, by the text position rules of the pages.
Layout LayOut(const std::vector<TheoryPage>& pages) {
  Layout layout;
  int screen = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    int x = 0, y = 0;
    const int page = static_cast<int>(p) + 1;
    for (const TheoryStep& step : pages[p]) {
      if (step.kind == TheoryStep::Kind::Half) ++screen;
      if (step.kind == TheoryStep::Kind::Picture) {
        layout.pictures.push_back({screen, page, step.x2, step.y2, *step.x, *step.y});
      }
      if (step.kind != TheoryStep::Kind::Text) continue;
      if (step.x) x = *step.x;
      if (step.y) y = *step.y;
      y -= step.lower;
      std::string block = step.block;
      for (;;) {
        y += 8;
        const machine::TextCell cell = machine::Machine::CellFromPixel(x, y);
        const std::size_t slash = block.find('\\');
        layout.rows.push_back({screen, page, cell.row, cell.column, block.substr(0, slash)});
        if (slash == std::string::npos) break;
        block.erase(0, slash + 1);
      }
    }
    ++screen;
  }
  return layout;
}

Keys TheoryScreen(int screen) {
  Keys keys = {NamedKey::Enter, NamedKey::F3};
  keys.insert(keys.end(), static_cast<std::size_t>(screen), NamedKey::Enter);
  return keys;
}

// The pixel rectangle a slot's picture covers at (x, y), from its two size words.
struct Rect {
  int x1, y1, x2, y2;
  bool Meets(int row, int first, int last) const {
    return first <= last && x1 <= 8 * last - 1 && x2 >= 8 * (first - 1) && y1 <= 8 * row - 1 &&
           y2 >= 8 * (row - 1);
  }
};
Rect PictureRect(const lesson::PictureBank& bank, int slot, int x, int y) {
  return {x, y, x + bank.Word(slot) - 1, y + bank.Word(slot + 1) - 1};
}

class HelpContent : public ::testing::Test {
 protected:
  HelpContent() : start(Keys{}) {}
  Replay start;  // the program's own banks and pages
};

TEST_F(HelpContent, EveryPiecePrintsWholeOnItsRowWithinItsScreen) {
  const std::vector<TheoryPage>& pages = start.probe().theoryPages();
  ASSERT_EQ(pages.size(), 17u);
  const Layout layout = LayOut(pages);
  ASSERT_EQ(layout.rows.back().screen, 17);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The first piece of a page sets its place: nothing carries over from what F3 interrupted.
    const auto first = std::ranges::find(pages[p], TheoryStep::Kind::Text, &TheoryStep::kind);
    ASSERT_NE(first, pages[p].end());
    EXPECT_TRUE(first->x && first->y) << "page " << p + 1;
  }
  for (int screen = 0; screen < 18; ++screen) {
    const Replay run(TheoryScreen(screen));
    for (const PrintedRow& row : layout.rows) {
      if (row.screen > screen || (row.page != 2 && row.screen != screen)) continue;
      if (row.page == 2 && screen > 2) continue;
      const std::string where = "page " + std::to_string(row.page) + " row " +
                                std::to_string(row.row) + " column " + std::to_string(row.column);
      EXPECT_GE(row.row, 1) << where;
      EXPECT_LE(row.row, 23) << where;
      EXPECT_LE(row.column + static_cast<int>(row.text.size()) - 1, 80) << where;
      // Read back from the screen: a run-on piece, or a line, box or picture in a text cell,
      // reads otherwise.
      EXPECT_EQ(run.Text(row.row, row.column, static_cast<int>(row.text.size())),
                machine::Decode(CodePage::Koi8r, row.text))
          << where;
    }
    EXPECT_EQ(run.Text(24, 1, 80),
              std::string(23, ' ') + std::string(texts::kNextPage) + std::string(25, ' '))
        << "screen " << screen;
    EXPECT_EQ(run.m.scrollCount(), 0) << "screen " << screen;
  }
}

TEST_F(HelpContent, PageTwoKeepsItsHalvesInsideTheirLinesAndPageSeventeenOffItsEndLine) {
  const Layout layout = LayOut(start.probe().theoryPages());
  for (const PrintedRow& row : layout.rows) {
    if (row.empty()) continue;
    if (row.page == 2 && row.row > 1) {
      const bool left = row.screen == 1;
      EXPECT_GE(row.row, 3);
      EXPECT_LE(row.row, 21);
      EXPECT_GE(row.first(), left ? 10 : 41) << row.row;
      EXPECT_LE(row.last(), left ? 39 : 72) << row.row;
    }
    if (row.page == 17) {
      EXPECT_NE(row.row, 22) << row.column;
    }
  }
}

TEST_F(HelpContent, PicturesStandWhereThePagesShowThemAndClearOfTheirText) {
  const Layout layout = LayOut(start.probe().theoryPages());
  const struct {
    int page, bank, slot, x, y;
  } expected[] = {
      {7, 1, 2800, 104, 39}, {10, 1, 0, 50, 42},    {11, 2, 0, 52, 55},    {12, 1, 5600, 29, 50},
      {13, 2, 1400, 50, 55}, {15, 2, 2800, 16, 55}, {17, 1, 1400, 34, 63},
  };
  ASSERT_EQ(layout.pictures.size(), std::size(expected));
  for (std::size_t i = 0; i < layout.pictures.size(); ++i) {
    const Picture& got = layout.pictures[i];
    EXPECT_EQ(got.page, expected[i].page);
    EXPECT_EQ(got.bank, expected[i].bank);
    EXPECT_EQ(got.slot, expected[i].slot);
    EXPECT_EQ(got.x, expected[i].x);
    EXPECT_EQ(got.y, expected[i].y);
    const Rect rect = PictureRect(start.probe().bank(got.bank), got.slot, got.x, got.y);
    EXPECT_LE(rect.x2, 639);
    EXPECT_LE(rect.y2, got.page == 17 ? 167 : 183) << got.page;  // above the end line, row 24
    for (const PrintedRow& row : layout.rows) {
      if (row.page != got.page || row.empty()) continue;
      EXPECT_FALSE(rect.Meets(row.row, row.first(), row.last()))
          << "page " << got.page << " row " << row.row;
    }
  }
  for (const help_texts::Example& example : help_texts::kExamples) {
    const Rect rect =
        PictureRect(start.probe().bank(example.bank), example.slot, example.x, example.y);
    EXPECT_LE(rect.x2, 639);
    EXPECT_LE(rect.y2, 8 * 23 - 1);  // above the prompt's row
    for (int i = 0; i < example.rowCount; ++i) {
      const std::string text = start.m.Encode(example.rows[i].text);
      EXPECT_LE(example.column + static_cast<int>(text.size()) - 1, 80) << text;
      const int first = example.column + static_cast<int>(text.find_first_not_of(' '));
      const int last = example.column + static_cast<int>(text.size()) - 1;
      EXPECT_FALSE(rect.Meets(example.rows[i].row, first, last)) << text;
    }
  }
}

TEST_F(HelpContent, EveryPictureIsDrawnAndTheSpareSlotIsEmpty) {
  const struct {
    int bank, slot;
  } used[] = {{1, 0}, {1, 1400}, {1, 2800}, {1, 5600}, {2, 0}, {2, 1400}, {2, 2800}};
  for (const auto& u : used) {
    const lesson::PictureBank& bank = start.probe().bank(u.bank);
    const int w = bank.Word(u.slot), h = bank.Word(u.slot + 1);
    EXPECT_LE((w + 7) / 8 * h, 2 * 1400 - 4) << u.bank << " " << u.slot;
    int lit = 0;
    for (const std::uint8_t byte : bank.Slot(u.slot).subspan(4, (w + 7) / 8 * h)) {
      lit += byte != 0;
    }
    EXPECT_GT(lit, 100) << u.bank << " " << u.slot;
  }
  for (const std::uint8_t byte : start.probe().bank(1).Slot(4200)) EXPECT_EQ(byte, 0);
  EXPECT_EQ(start.probe().bank(1).words(), 7001);
  EXPECT_EQ(start.probe().bank(2).words(), 4801);
}

// Blanks run together, so that rows broken elsewhere compare.
std::string Words(const std::string& text) {
  std::string words;
  for (const char c : text) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

TEST_F(HelpContent, ExamplesAreThoseOfTheirPages) {
  const Layout layout = LayOut(start.probe().theoryPages());
  const auto pageWords = [&](int page) {
    std::string all;
    for (const PrintedRow& row : layout.rows) {
      if (row.page == page) all += " " + row.text;
    }
    return Words(all);
  };
  // The conditional example is stored with its own spacing; the others read as on their page.
  const struct { int choice, page; } cases[] = {{1, 7}, {3, 12}, {4, 13}, {5, 15}, {6, 17}};
  for (const auto& c : cases) {
    const help_texts::Example& example = help_texts::kExamples[c.choice - 1];
    std::string english, russian;
    for (int i = 0; i < example.rowCount; ++i) {
      const std::string text = start.m.Encode(example.rows[i].text);
      const bool latin =
          std::ranges::all_of(text, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
      (latin ? english : russian) += " " + text;
    }
    const std::string page = pageWords(c.page);
    EXPECT_NE(page.find(Words(english).substr(1)), std::string::npos) << c.choice;
    EXPECT_NE(page.find(Words(russian).substr(1)), std::string::npos) << c.choice;
  }
}

TEST_F(HelpContent, HeadingsOfTheAuxiliaryPagesDifferOnlyInOneLatinLetter) {
  const Layout layout = LayOut(start.probe().theoryPages());
  const auto heading = [&](int page) {
    for (const PrintedRow& row : layout.rows) {
      if (row.page == page && row.row == 1) return row.text;
    }
    return std::string();
  };
  const std::string plain = heading(6);
  EXPECT_EQ(heading(10), plain);
  for (const int page : {7, 8, 9}) {
    const std::string latin = heading(page);
    ASSERT_EQ(latin.size(), plain.size());
    int differences = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (latin[i] == plain[i]) continue;
      ++differences;
      EXPECT_EQ(latin[i], 'o');
      EXPECT_EQ(machine::Decode(CodePage::Koi8r, plain.substr(i, 1)), "о");
    }
    EXPECT_EQ(differences, 1) << page;
  }
}

}  // namespace
}  // namespace trevan
