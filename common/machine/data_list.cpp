#include "common/machine/data_list.h"

#include <algorithm>
#include <utility>

#include "common/machine/control.h"
#include "common/machine/text_fields.h"

namespace machine {
namespace {

constexpr const char* kUndefinedLineNumber = "Undefined line number";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool HoldsItems(const DataLine& line) {
  return !std::all_of(line.text.begin(), line.text.end(), IsBlank);
}

// The first line from `line` on that holds items, or the end.
std::size_t LineWithItemsFrom(const std::vector<DataLine>& lines, std::size_t line) {
  while (line < lines.size() && !HoldsItems(lines[line])) ++line;
  return line;
}

// Reads the item of `text` that starts at `pos` and leaves `pos` at the comma after it or at
// the end of the text.
std::string ReadItemAt(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == '"') {
    const std::size_t open = pos + 1;
    const std::size_t close = std::min(text.find('"', open), text.size());
    std::string item(text.substr(open, close - open));
    pos = close < text.size() ? close + 1 : close;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos < text.size() && text[pos] != ',') Fail(kSyntaxError);
    return item;
  }
  const std::size_t end = std::min(text.find(',', pos), text.size());
  std::string item(text.substr(pos, end - pos));
  while (!item.empty() && IsBlank(item.back())) item.pop_back();
  pos = end;
  return item;
}

}  // namespace

DataList::DataList(std::vector<DataLine> lines)
    : lines_(std::move(lines)), line_(LineWithItemsFrom(lines_, 0)) {}

void DataList::RestoreDataPointer(std::string_view label) {
  std::size_t line = 0;
  if (!label.empty()) {
    const auto labelled = std::find_if(lines_.begin(), lines_.end(),
                                       [&](const DataLine& l) { return l.label == label; });
    if (labelled == lines_.end()) Fail(kUndefinedLineNumber);
    line = static_cast<std::size_t>(labelled - lines_.begin());
  }
  line_ = LineWithItemsFrom(lines_, line);
  pos_ = 0;
}

void DataList::ReadDataItem(std::string& item) {
  if (line_ >= lines_.size()) Fail(kOutOfData);
  const std::string& text = lines_[line_].text;
  item = ReadItemAt(text, pos_);
  if (pos_ < text.size()) {
    ++pos_;  // past the comma: another item follows on this line, if only an empty one
  } else {
    line_ = LineWithItemsFrom(lines_, line_ + 1);
    pos_ = 0;
  }
}

void DataList::ReadDataItem(int& item) {
  std::string text;
  ReadDataItem(text);
  item = ParseWholeNumber(text);
}

}  // namespace machine
