// A program's item list kept as readable UTF-8 text beside its code:
//   # a comment line
//   @label        the next line carries this restart point
//   item,item,"an item, with a comma",12
// Every other line is a line of the list, as it stands.
#pragma once

#include <string_view>

#include "common/machine/code_page.h"
#include "common/machine/data_list.h"

namespace lesson {

// Throws std::invalid_argument naming the line for a label with nothing after it, a label used
// twice, or a character the code page lacks.
machine::DataList DataListFromText(std::string_view utf8, machine::CodePage page);

}  // namespace lesson
