#include "common/machine/data_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/machine/control.h"

namespace machine {
namespace {

using Items = std::vector<std::string>;

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.message;
  }
  return "no error";
}

// Reads every item and checks that the list is then out of items.
Items ReadAll(DataList& list) {
  Items items;
  for (;;) {
    std::string item;
    try {
      list.ReadDataItem(item);
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, kOutOfData);
      return items;
    }
    items.push_back(item);
  }
}

std::vector<DataLine> Unlabelled(const std::vector<std::string>& texts) {
  std::vector<DataLine> lines;
  for (const std::string& text : texts) lines.push_back({"", text});
  return lines;
}

struct ItemCase {
  const char* name;
  std::vector<std::string> lines;
  Items items;
};

const ItemCase kItemCases[] = {
    {"unquoted items lose outer blanks", {"HAD, THEN ,THE DOOR  "}, {"HAD", "THEN", "THE DOOR"}},
    {"quoted item keeps commas and blanks",
     {"\"I wish she  ...   at home,but I'm afraid she is not.\",were,\"  x \""},
     {"I wish she  ...   at home,but I'm afraid she is not.", "were", "  x "}},
    {"blanks after a closing quote", {"\"a\"   ,b"}, {"a", "b"}},
    {"empty items", {"a,,b, ,c"}, {"a", "", "b", "", "c"}},
    {"leading and trailing comma", {",a,"}, {"", "a", ""}},
    {"reading runs across lines", {"a,b", "c", "d,e"}, {"a", "b", "c", "d", "e"}},
    {"empty and blank lines hold no items", {"", "a", "", "   ", "b", ""}, {"a", "b"}},
    {"unclosed quote runs to the line end", {"\"ab,c", "d"}, {"ab,c", "d"}},
    {"no lines", {}, {}},
};

TEST(DataListTest, ItemRules) {
  for (const ItemCase& c : kItemCases) {
    DataList list(Unlabelled(c.lines));
    EXPECT_EQ(ReadAll(list), c.items) << c.name;
  }
}

TEST(DataListTest, TextAfterClosingQuoteIsSyntaxError) {
  DataList list(Unlabelled({"\"ab\"cd,e"}));
  std::string item;
  EXPECT_EQ(ErrorOf([&] { list.ReadDataItem(item); }), kSyntaxError);
}

TEST(DataListTest, WholeNumbers) {
  DataList list(Unlabelled({"4,-3,+7,  12  ,,\" 5 \"", "-2147483648,2147483647"}));
  std::vector<int> numbers;
  for (int i = 0; i < 8; ++i) {
    int n = -99;
    list.ReadDataItem(n);
    numbers.push_back(n);
  }
  EXPECT_EQ(numbers, (std::vector<int>{4, -3, 7, 12, 0, 5, -2147483648, 2147483647}));
  int n = 0;
  EXPECT_EQ(ErrorOf([&] { list.ReadDataItem(n); }), kOutOfData);
}

TEST(DataListTest, TextReadAsNumberIsSyntaxError) {
  for (const std::string text : {"abc", "1a", "-", "+", "1 2", "- 1", "1.5", "\"x\"", "2147483648",
                                 "99999999999999999999"}) {
    DataList list(Unlabelled({text}));
    int n = 0;
    EXPECT_EQ(ErrorOf([&] { list.ReadDataItem(n); }), kSyntaxError) << text;
  }
}

class RestartPointTest : public testing::Test {
 protected:
  DataList list_{{{"sizes", "4,3"},
                  {"group1", "a1,a2"},
                  {"", "a3"},
                  {"group2", "b1"},
                  {"gap", ""},
                  {"", "c1"},
                  {"last", ""}}};

  std::string Next() {
    std::string item;
    list_.ReadDataItem(item);
    return item;
  }
};

TEST_F(RestartPointTest, ReadsFromTheLabelledLineOnAnyOrder) {
  list_.RestoreDataPointer("group2");
  EXPECT_EQ(Next(), "b1");
  list_.RestoreDataPointer("group1");
  EXPECT_EQ(Next(), "a1");
  // A restore in mid-line starts the labelled line over.
  list_.RestoreDataPointer("group1");
  EXPECT_EQ(Next(), "a1");
  EXPECT_EQ(Next(), "a2");
  EXPECT_EQ(Next(), "a3");
  EXPECT_EQ(Next(), "b1");
}

TEST_F(RestartPointTest, LabelOnAnEmptyLinePassesToTheNextLine) {
  list_.RestoreDataPointer("gap");
  EXPECT_EQ(Next(), "c1");
  list_.RestoreDataPointer("last");
  EXPECT_EQ(ErrorOf([&] { Next(); }), kOutOfData);
}

TEST_F(RestartPointTest, EmptyLabelRestartsAtTheTop) {
  list_.RestoreDataPointer("group2");
  list_.RestoreDataPointer("");
  EXPECT_EQ(Next(), "4");
}

TEST_F(RestartPointTest, UnknownLabelIsFatal) {
  EXPECT_EQ(ErrorOf([&] { list_.RestoreDataPointer("group3"); }), "Undefined line number");
}

// A record of three texts, a beginning, a count K and K fragments; the second record spans two
// lines and the third three, so finding the fourth depends on reading on across lines.
TEST(DataListTest, RecordsSpanningLinesKeepTheirPlace) {
  DataList list({{"g", "\"t1\",\"s1\",\"a1\",B1,2,f11,f12"},
                 {"", "\"t2\",\"s2\",\"a2, too\",B2,4,f21,f22"},
                 {"", "f23,f24"},
                 {"", "\"t3\",\"s3\",\"a3\""},
                 {"", "B3,1"},
                 {"", "f31"},
                 {"", "\"t4\",\"s4\",\"a4\",B4,3,f41,f42,f43"}});
  list.RestoreDataPointer("g");
  std::vector<std::string> record;
  for (int k = 1; k <= 4; ++k) {
    record.assign(4, "");
    for (std::string& field : record) list.ReadDataItem(field);
    int count = 0;
    list.ReadDataItem(count);
    for (int i = 0; i < count; ++i) {
      record.emplace_back();
      list.ReadDataItem(record.back());
    }
  }
  EXPECT_EQ(record, (std::vector<std::string>{"t4", "s4", "a4", "B4", "f41", "f42", "f43"}));
}

}  // namespace
}  // namespace machine
