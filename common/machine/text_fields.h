// Comma-separated fields as text files and typed lines hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

inline constexpr std::size_t kMaxFieldLength = 255;

// Reads fields one after another: leading blanks (and line ends) before a field are skipped; an
// unquoted field ends at a comma or a line end and loses its trailing blanks; a field opened by
// a double quote runs to the next one, may hold commas and loses the quotes, and what follows
// the closing quote up to the separator is dropped; CR LF and LF end a line; Ctrl-Z ends the
// text; a field is cut at 255 characters.
// As with the old BASIC's INPUT#, a line end after a comma is skipped like a blank, so a comma at
// the end of a line gives no empty field (write "" for one there); ",," does give one. An
// unclosed quote stops at the end of its line. A cut unquoted field loses trailing blanks too.
class TextFieldReader {
 public:
  TextFieldReader() = default;
  explicit TextFieldReader(std::vector<std::uint8_t> bytes);

  // The next field, or nothing when the text has no more.
  std::optional<std::string> NextField();

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// A field read as a whole number: an optional sign and digits, blanks around them; no digits at
// all is 0, as an empty item reads in the old BASIC. Anything else, or a number beyond int:
// FatalError("Syntax error").
int ParseWholeNumber(std::string_view text);

// The first field of a typed line, by the same rules (an empty line gives an empty field).
std::string FirstField(std::string_view line);

}  // namespace machine
