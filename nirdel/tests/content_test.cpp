// The aphorisms as data: lengths, spans and the letters of the code page.
#include <gtest/gtest.h>

#include <string>

#include "common/lesson/wrap.h"
#include "common/machine/code_page.h"
#include "nirdel/items.h"
#include "nirdel/texts.h"

namespace nirdel {
namespace {

using machine::CodePage;

int Length(std::string_view utf8) {
  return static_cast<int>(machine::Encode(CodePage::Cp866, utf8).size());
}

TEST(Content, EveryTextHasItsLengthAndFitsItsRows) {
  const struct {
    const char* field;
    std::string_view AphorismItem::*text;
    int shortest, longest, width, rows;
  } fields[] = {
      {"aphorism", &AphorismItem::aphorism, 30, 93, 60, 2},
      {"left candidate", &AphorismItem::leftCandidate, 6, 55, 24, 3},
      {"right candidate", &AphorismItem::rightCandidate, 6, 55, 24, 3},
      {"translation", &AphorismItem::translation, 26, 87, 60, 2},
  };
  for (std::size_t i = 0; i < kAphorisms.size(); ++i) {
    for (const auto& f : fields) {
      const std::string_view text = kAphorisms[i].*f.text;
      const std::string what = "item " + std::to_string(i + 1) + " " + f.field;
      const int length = Length(text);  // throws for a letter the code page lacks
      EXPECT_GE(length, f.shortest) << what;
      EXPECT_LE(length, f.longest) << what;
      // Nothing left over after the rows it may take, no word lost to an empty row.
      const auto rows =
          lesson::WrapRows(machine::Encode(CodePage::Cp866, text), f.width, f.rows + 1);
      EXPECT_LE(static_cast<int>(rows.size()), f.rows) << what;
      for (const std::string& row : rows) EXPECT_FALSE(row.empty()) << what;
    }
  }
}

TEST(Content, EveryUnderlineLiesUnderARowOfItsAphorism) {
  for (std::size_t i = 0; i < kAphorisms.size(); ++i) {
    const AphorismItem& a = kAphorisms[i];
    const auto rows = lesson::WrapRows(a.aphorism, 60, 3);
    EXPECT_GE(a.spanCount, 1);
    EXPECT_LE(a.spanCount, 3);
    for (int s = 0; s < a.spanCount; ++s) {
      const UnderlineSpan& span = a.spans[static_cast<std::size_t>(s)];
      const std::size_t row = span.y == 17 ? 0 : 1;
      ASSERT_TRUE(span.y == 17 || span.y == 25) << i + 1;
      ASSERT_LT(row, rows.size()) << i + 1;
      // Within the cells the row's characters take, from x 80 on.
      const int rowEnd = 80 + 8 * static_cast<int>(rows[row].size()) - 1;
      EXPECT_GE(span.firstX, 80) << i + 1;
      EXPECT_LT(span.firstX, span.lastX) << i + 1;
      EXPECT_LE(span.lastX, rowEnd) << i + 1;
    }
  }
}

TEST(Content, TheAuthoredSpeakersAreNamesAndTheMendedTextsRead) {
  EXPECT_EQ(kAphorisms[2].leftCandidate, "Наполеон Бонапарт");
  EXPECT_EQ(kAphorisms[2].rightCandidate, "Лев Толстой");
  EXPECT_EQ(kAphorisms[2].rightSide, Side::Right);
  EXPECT_EQ(kAphorisms[7].rightCandidate, "барон Мюнхгаузен");
  EXPECT_EQ(kAphorisms[7].rightSide, Side::Left);
  EXPECT_EQ(kAphorisms[7].aphorism, "A liar ought to have a good memory.");
  EXPECT_NE(kAphorisms[4].translation.find("приходится"), std::string_view::npos);
  // Each dictionary dash in column 18: headwords padded to eight characters.
  for (const texts::DictionaryEntry& entry : texts::kDictionary) {
    const std::string bytes = machine::Encode(CodePage::Cp866, entry.text);
    EXPECT_EQ(bytes.find(" - "), static_cast<std::size_t>(17 - entry.column)) << entry.text;
  }
  EXPECT_EQ(Length(texts::kOnceMore), 49);
  EXPECT_EQ(Length(texts::kPressSpace), 40);
}

}  // namespace
}  // namespace nirdel
