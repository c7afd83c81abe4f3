#include "common/lesson/data_text.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lesson {

machine::DataList DataListFromText(std::string_view utf8, machine::CodePage page) {
  std::vector<machine::DataLine> lines;
  std::set<std::string> labels;
  std::string label;
  int number = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') continue;
    if (!line.empty() && line.front() == '@') {
      if (!label.empty()) {
        throw std::invalid_argument("line " + std::to_string(number) + ": two labels in a row");
      }
      label = std::string(line.substr(1));
      if (label.empty() || !labels.insert(label).second) {
        throw std::invalid_argument("line " + std::to_string(number) + ": label '" + label +
                                    "' is empty or used twice");
      }
      continue;
    }
    try {
      lines.push_back({std::move(label), machine::Encode(page, line)});
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + e.what());
    }
    label.clear();
  }
  if (!label.empty()) throw std::invalid_argument("label '" + label + "' ends the text");
  return machine::DataList(std::move(lines));
}

}  // namespace lesson
