#include "common/machine/text_fields.h"

#include <limits>
#include <utility>

#include "common/machine/control.h"

namespace machine {
namespace {

constexpr std::uint8_t kEndOfText = 0x1A;  // Ctrl-Z: DOS editors end text files with it

bool IsBlank(std::uint8_t c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(std::uint8_t c) {
  return c == '\r' || c == '\n';
}

void TrimTrailingBlanks(std::string& text) {
  while (!text.empty() && IsBlank(static_cast<std::uint8_t>(text.back()))) text.pop_back();
}

}  // namespace

TextFieldReader::TextFieldReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

std::optional<std::string> TextFieldReader::NextField() {
  const auto atEnd = [this] { return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfText; };
  const auto atFieldEnd = [&] { return atEnd() || bytes_[pos_] == ',' || IsLineEnd(bytes_[pos_]); };
  const auto keep = [](std::string& field, std::uint8_t c) {
    if (field.size() < kMaxFieldLength) field.push_back(static_cast<char>(c));
  };

  // Line ends count as blanks here, so a record reads the same on one line or spread over many.
  while (!atEnd() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) ++pos_;
  if (atEnd()) return std::nullopt;

  std::string field;
  if (bytes_[pos_] == '"') {
    // A quote holds commas but not line ends: an unclosed one stops at the end of its line.
    ++pos_;
    while (!atEnd() && bytes_[pos_] != '"' && !IsLineEnd(bytes_[pos_])) keep(field, bytes_[pos_++]);
    if (!atEnd() && bytes_[pos_] == '"') ++pos_;
  } else {
    while (!atFieldEnd()) keep(field, bytes_[pos_++]);
    TrimTrailingBlanks(field);
  }
  // Text after a closing quote, or beyond the longest field, is dropped up to the separator.
  while (!atFieldEnd()) ++pos_;
  if (!atEnd() && bytes_[pos_] == ',') ++pos_;
  return field;
}

std::string FirstField(std::string_view line) {
  TextFieldReader reader(std::vector<std::uint8_t>(line.begin(), line.end()));
  return reader.NextField().value_or(std::string());
}

int ParseWholeNumber(std::string_view text) {
  const auto blank = [](char c) { return IsBlank(static_cast<std::uint8_t>(c)); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0;
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) Fail(kSyntaxError);
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') Fail(kSyntaxError);
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max() + 1LL) Fail(kSyntaxError);
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int>::max()) Fail(kSyntaxError);
  return static_cast<int>(value);
}

}  // namespace machine
