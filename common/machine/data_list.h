// A program's built-in item list, read field by field from restart points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// One line of the list: an optional label naming a restart point, and its items in the
// program's code page.
struct DataLine {
  std::string label;
  std::string text;
};

class DataList {
 public:
  DataList() = default;
  explicit DataList(std::vector<DataLine> lines);

  // Reading goes on from the first item of the first line at or after the label (an empty label:
  // the first line). A label no line has: FatalError("Undefined line number").
  void RestoreDataPointer(std::string_view label);
  // The next item, across lines: leading blanks skipped; an unquoted item ends at a comma or the
  // line end and loses its trailing blanks; a quoted item is all between the quotes. Past the
  // end: FatalError("Out of DATA"); a text read as a number: FatalError("Syntax error").
  // As in the old BASIC: a line of blanks holds no items, a comma at a line end is followed by
  // an empty item, an empty item reads as 0, and anything but blanks after a closing quote is a
  // "Syntax error".
  void ReadDataItem(std::string& item);
  void ReadDataItem(int& item);

  const std::vector<DataLine>& lines() const { return lines_; }

 private:
  std::vector<DataLine> lines_;
  std::size_t line_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace machine
