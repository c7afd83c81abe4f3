#include "common/machine/text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace machine {
namespace {

using Fields = std::vector<std::string>;

Fields ReadAll(const std::string& text) {
  TextFieldReader reader(std::vector<std::uint8_t>(text.begin(), text.end()));
  Fields fields;
  while (auto field = reader.NextField()) fields.push_back(*field);
  return fields;
}

struct FieldCase {
  const char* name;
  std::string text;
  Fields fields;
};

const std::string k300(300, 'x');
const std::string k255(255, 'x');

const FieldCase kFieldCases[] = {
    {"one line", "ab,cd,ef", {"ab", "cd", "ef"}},
    {"one field a line", "ab\ncd\nef\n", {"ab", "cd", "ef"}},
    {"CR LF", "ab,cd\r\nef\r\n", {"ab", "cd", "ef"}},
    {"mixed layout", "a,b\r\n c\r\n\r\n  d , e\n", {"a", "b", "c", "d", "e"}},
    {"trailing blanks dropped, inner kept", "  a b  c   ,x \t\r\n", {"a b  c", "x"}},
    {"empty fields between commas", "a,,b, ,c", {"a", "", "b", "", "c"}},
    {"leading comma", ",a", {"", "a"}},
    {"comma at line end gives no field", "a,\r\nb,\n", {"a", "b"}},
    {"comma then line end then comma", "a,\n,b", {"a", "", "b"}},
    {"quoted empty field at line end", "a,\"\"\nb", {"a", "", "b"}},
    {"quoted comma", "\"a, b\",c", {"a, b", "c"}},
    {"quoted blanks kept", " \"  a  \" ,b", {"  a  ", "b"}},
    {"text after closing quote dropped", "\"ab\"cd,e", {"ab", "e"}},
    {"unclosed quote stops at line end", "\"ab,c\r\nd", {"ab,c", "d"}},
    {"Ctrl-Z ends the text", "a,b\x1A,c\r\n", {"a", "b"}},
    {"Ctrl-Z inside a quote",
     "\"ab\x1A"
     "cd\",e",
     {"ab"}},
    {"only blanks, line ends and Ctrl-Z",
     "  \r\n\n \x1A"
     "a",
     {}},
    {"empty text", "", {}},
    {"cut at 255", k300 + ",y", {k255, "y"}},
    {"quoted cut at 255, its comma stays inside", "\"" + k300 + ",z\",y", {k255, "y"}},
    {"cut field loses trailing blanks",
     std::string(250, 'x') + std::string(10, ' ') + "z,y",
     {std::string(250, 'x'), "y"}},
    {"bytes kept as they are", "\x80\xE0\xFF,\xA0", {"\x80\xE0\xFF", "\xA0"}},
};

TEST(TextFieldReaderTest, FieldRules) {
  for (const FieldCase& c : kFieldCases) {
    EXPECT_EQ(ReadAll(c.text), c.fields) << c.name;
  }
}

TEST(TextFieldReaderTest, StaysAtTheEndOnceRunOut) {
  const std::string text = "a\r\n";
  TextFieldReader reader(std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(reader.NextField(), "a");
  EXPECT_EQ(reader.NextField(), std::nullopt);
  EXPECT_EQ(reader.NextField(), std::nullopt);
  EXPECT_EQ(TextFieldReader().NextField(), std::nullopt);
}

TEST(TextFieldReaderTest, SixFieldRecordsReadAlikeInEveryLayout) {
  const Fields expected = {"1", "two", "3,4", "", "five", "6", "a", "b", "c", "d", "e", "f"};
  EXPECT_EQ(ReadAll("1,two,\"3,4\",,five,6\r\na,b,c,d,e,f\r\n"), expected);
  EXPECT_EQ(ReadAll("1\r\ntwo\r\n\"3,4\"\r\n\"\"\r\nfive\r\n6\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"),
            expected);
}

TEST(FirstFieldTest, TypedLine) {
  const struct {
    std::string line, field;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"  yes  ", "yes"},
      {"one, two", "one"},
      {",two", ""},
      {"\"a,b\" c", "a,b"},
      {"\"open, quote", "open, quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstField(c.line), c.field) << '[' << c.line << ']';
}

}  // namespace
}  // namespace machine
