// The break rule of the word-wrapping printers: where a text's rows end. The printers differ in
// where they put each row and how they draw it; where the rows break is the same for all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// The rows that a text of `width` columns breaks into, at most `maxLines` of them. A row ends
// before the last blank that fits, and that one blank is dropped; a row starts with a blank only
// where the text has two at the break. A word longer than the width gives an empty row and loses
// its first character, until the rest of it fits. An empty text is one empty row; what is left
// after `maxLines` rows is not shown.
std::vector<std::string> WrapRows(std::string_view text, int width, int maxLines);

}  // namespace lesson
