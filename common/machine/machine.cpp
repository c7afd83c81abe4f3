#include "common/machine/machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "common/machine/binary_image.h"
#include "common/machine/builtin_font.h"

namespace machine {

namespace {

constexpr int kLastScrolledRow = 24;

std::optional<Key> KeyForNamed(NamedKey key) {
  switch (key) {
    case NamedKey::Enter:
      return Key::Char(kEnterChar);
    case NamedKey::Backspace:
      return Key::Char(kBackspaceChar);
    case NamedKey::Escape:
      return Key::Char(kEscChar);
    case NamedKey::Tab:
      return Key::Char(9);
    case NamedKey::Up:
      return Key::Extended(scan::kUp);
    case NamedKey::Down:
      return Key::Extended(scan::kDown);
    case NamedKey::Left:
      return Key::Extended(scan::kLeft);
    case NamedKey::Right:
      return Key::Extended(scan::kRight);
    case NamedKey::Home:
      return Key::Extended(scan::kHome);
    case NamedKey::End:
      return Key::Extended(scan::kEnd);
    case NamedKey::PageUp:
      return Key::Extended(scan::kPageUp);
    case NamedKey::PageDown:
      return Key::Extended(scan::kPageDown);
    case NamedKey::Insert:
      return Key::Extended(scan::kIns);
    case NamedKey::Delete:
      return Key::Extended(scan::kDel);
    case NamedKey::CtrlLeft:
      return Key::Extended(scan::kCtrlLeft);
    case NamedKey::CtrlRight:
      return Key::Extended(scan::kCtrlRight);
    default:
      return std::nullopt;  // function keys go through the traps
  }
}

int FunctionKeyNumber(NamedKey key) {
  return static_cast<int>(key) - static_cast<int>(NamedKey::F1) + 1;
}

std::size_t RowOffset(int pixelRow) {
  return static_cast<std::size_t>((pixelRow & 1) * 8192 + (pixelRow >> 1) * Display::kBytesPerRow);
}

}  // namespace

Machine::Machine(Host& host, CodePage codePage) : host_(host), codePage_(codePage) {
  drawnCodes_.fill(-1);
}

// --- Keyboard --------------------------------------------------------------------------

void Machine::OnHostKey(const HostKey& key) {
  if (const auto* c = std::get_if<char32_t>(&key)) {
    if (*c < 32 || *c == 127) return;  // control characters come as named keys
    if (const auto byte = ByteForChar(codePage_, *c)) typeAhead_.Push(Key::Char(*byte));
    return;
  }
  const NamedKey named = std::get<NamedKey>(key);
  if (const auto plain = KeyForNamed(named)) {
    typeAhead_.Push(*plain);
    return;
  }
  const int n = FunctionKeyNumber(named);
  if (!traps_.Press(n)) typeAhead_.Push(Key::Extended(scan::F(n)));
}

void Machine::CheckClosed() {
  if (closeRequested_) throw ProgramEnd{0};
}

void Machine::RunDueHandlers() {
  if (!dispatching_) return;
  traps_.Dispatch([this](const TrapHandler& handler) {
    const Cursor saved = cursor_;
    handler();
    cursor_ = saved;
  });
}

Key Machine::PollKey() {
  host_.Poll(display_, router_, typeAhead_.empty());
  CheckClosed();
  RunDueHandlers();
  return typeAhead_.Pop();
}

void Machine::PollEvents() {
  host_.Poll(display_, router_, false);
  CheckClosed();
  RunDueHandlers();
}

void Machine::Pause(Microseconds duration) {
  const Microseconds deadline = host_.Now() + duration;
  do {
    host_.WaitUntil(display_, router_, deadline);
    CheckClosed();
    RunDueHandlers();
  } while (host_.Now() < deadline);
}

void Machine::SetKeyTrapHandler(int n, TrapHandler handler) {
  if (n < 1 || n > 10) Fail(kIllegalFunctionCall);
  traps_.SetHandler(n, std::move(handler));
}

void Machine::EnableKeyTrap(int n) {
  if (n < 1 || n > 10) Fail(kIllegalFunctionCall);
  traps_.Enable(n);
}

void Machine::DisableKeyTrap(int n) {
  if (n < 1 || n > 10) Fail(kIllegalFunctionCall);
  traps_.Disable(n);
}

Key Machine::WaitForKeyWithoutHandlers() {
  for (;;) {
    host_.Poll(display_, router_, typeAhead_.empty());
    CheckClosed();
    if (const Key key = typeAhead_.Pop(); !key.empty()) return key;
  }
}

void Machine::ReadLine(std::string_view prompt, std::string& line) {
  DrawText(prompt);
  line.clear();
  // Where each typed character stands, so that Backspace can blank it, across a row start too.
  std::vector<Cursor> cells;
  const auto showMark = [this](std::uint8_t mark) {
    if (cursor_.wrapPending) return;
    PutGlyph(cursor_.row, cursor_.column, mark);
  };
  for (;;) {
    showMark('_');
    const Key key = WaitForKeyWithoutHandlers();
    showMark(' ');
    if (key.IsChar(kEnterChar)) break;
    if (key.IsChar(kBackspaceChar)) {
      if (line.empty()) continue;
      line.pop_back();
      cursor_ = cells.back();
      cells.pop_back();
      PutGlyph(cursor_.row, cursor_.column, ' ');
      continue;
    }
    if (key.kind != Key::Kind::Char || key.code < 32 || key.code == 127) continue;
    if (line.size() >= kMaxFieldLength) continue;
    if (cursor_.wrapPending) LineEnd();
    const Cursor at = cursor_;
    DrawCell(key.code);
    cells.push_back(at);
    line += static_cast<char>(key.code);
  }
  LineEnd();
  RunDueHandlers();
}

void Machine::InputFields(std::string_view prompt, std::string& field) {
  std::string line;
  ReadLine(std::string(prompt) + "? ", line);
  field = FirstField(line);
}

void Machine::InputLine(std::string_view prompt, std::string& line) {
  ReadLine(prompt, line);
}

// --- Screen and text -------------------------------------------------------------------

void Machine::SetScreenMode(int mode) {
  if (mode != 1 && mode != 2) Fail(kIllegalFunctionCall);
  display_.SetMode(mode == 1 ? ScreenMode::FourColour : ScreenMode::TwoColour);
  cursor_ = {};
  ForgetDrawnText();
}

void Machine::ClearScreen() {
  display_.Clear();
  cursor_ = {};
  ForgetDrawnText();
}

void Machine::ForgetDrawnText() {
  drawnCodes_.fill(-1);
}

TextCell Machine::CellFromPixel(double x, double y) {
  return {static_cast<int>(std::nearbyint(y / 8 + 1)), static_cast<int>(std::nearbyint(x / 8 + 1))};
}

void Machine::MoveTextCursor(int row, int column) {
  if (row < 1 || row > Display::kRows || column < 1 || column > display_.columns()) {
    Fail(kIllegalFunctionCall);
  }
  cursor_ = {row, column, false};
}

std::array<std::uint8_t, 8> Machine::GlyphRows(std::uint8_t code) const {
  if (code < 128) return kBuiltinFont[code];
  std::array<std::uint8_t, 8> rows{};
  const std::size_t first = std::size_t{8} * (code - 128);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (first + i < highGlyphs_.size()) rows[i] = highGlyphs_[first + i];
  }
  return rows;
}

void Machine::SetHighGlyphTable(std::span<const std::uint8_t> glyphs) {
  highGlyphs_ = glyphs;
}

void Machine::PutGlyph(int row, int column, std::uint8_t code) {
  const auto rows = GlyphRows(code);
  const int foreground = display_.foreground();
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool on = (rows[dy] >> (7 - dx)) & 1;
      display_.SetPixel(x0 + dx, y0 + dy, on ? foreground : 0);
    }
  }
  drawnCodes_[static_cast<std::size_t>((row - 1) * 80 + column - 1)] = code;
}

void Machine::DrawCell(std::uint8_t code) {
  if (cursor_.wrapPending) LineEnd();
  PutGlyph(cursor_.row, cursor_.column, code);
  if (cursor_.column == display_.columns()) {
    cursor_.wrapPending = true;
  } else {
    ++cursor_.column;
  }
}

void Machine::NextRow() {
  if (cursor_.row < kLastScrolledRow) {
    ++cursor_.row;
  } else {
    ScrollTextRows();
    cursor_.row = kLastScrolledRow;
  }
}

void Machine::LineEnd() {
  cursor_.wrapPending = false;
  NextRow();
  cursor_.column = 1;
}

void Machine::ScrollTextRows() {
  auto memory = display_.memory();
  constexpr int kLastPixelRow = kLastScrolledRow * 8 - 1;  // 191
  for (int y = 0; y + 8 <= kLastPixelRow; ++y) {
    std::memmove(&memory[RowOffset(y)], &memory[RowOffset(y + 8)], Display::kBytesPerRow);
  }
  for (int y = kLastPixelRow - 7; y <= kLastPixelRow; ++y) {
    std::memset(&memory[RowOffset(y)], 0, Display::kBytesPerRow);
  }
  display_.MarkChanged();
  std::move(drawnCodes_.begin() + 80, drawnCodes_.begin() + kLastScrolledRow * 80,
            drawnCodes_.begin());
  std::fill(drawnCodes_.begin() + (kLastScrolledRow - 1) * 80,
            drawnCodes_.begin() + kLastScrolledRow * 80, std::int16_t{-1});
  ++scrolls_;
}

void Machine::DrawText(std::string_view text) {
  if (text.empty()) return;
  const int room = cursor_.wrapPending ? 0 : display_.columns() - cursor_.column + 1;
  const bool atRowStart = cursor_.column == 1 && !cursor_.wrapPending;
  if (static_cast<int>(text.size()) > room && !atRowStart) LineEnd();
  for (const char c : text) DrawCell(static_cast<std::uint8_t>(c));
}

void Machine::DrawTextLine(std::string_view text) {
  DrawText(text);
  LineEnd();
}

void Machine::DrawNumber(int n, bool lineEnd) {
  std::string text = n < 0 ? "-" : " ";
  text += std::to_string(n < 0 ? -static_cast<long>(n) : static_cast<long>(n));
  text += ' ';
  DrawText(text);
  if (lineEnd) LineEnd();
}

void Machine::DrawFormatted(std::string_view numberSigns, std::initializer_list<int> numbers,
                            bool lineEnd) {
  const std::size_t first = numberSigns.find('#');
  const std::size_t last = numberSigns.find_last_of('#');
  if (first == std::string_view::npos) Fail(kIllegalFunctionCall);
  const std::size_t width = last - first + 1;
  std::string text;
  for (const int n : numbers) {
    const std::string digits = std::to_string(n);
    text += numberSigns.substr(0, first);
    // A number wider than its field is shown whole.
    if (digits.size() < width) text.append(width - digits.size(), ' ');
    text += digits;
    text += numberSigns.substr(last + 1);
  }
  DrawText(text);
  if (lineEnd) LineEnd();
}

void Machine::SetTextColors(int, int) {
  // The four-colour mode shows background 0 and palette 1 from the start; the lessons ask for
  // nothing else.
  if (display_.mode() != ScreenMode::FourColour) Fail(kIllegalFunctionCall);
}

void Machine::SetSoftKeyLine(bool) {
  // The caption line is never shown: row 25 stays an ordinary row.
}

int Machine::DrawnCode(int row, int column) const {
  if (row < 1 || row > Display::kRows || column < 1 || column > display_.columns()) return -1;
  return drawnCodes_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
}

void Machine::CheckRectangle(int x1, int y1, int x2, int y2) const {
  if (!display_.Contains(x1, y1) || !display_.Contains(x2, y2)) Fail(kIllegalFunctionCall);
}

// --- Speaker ---------------------------------------------------------------------------

void Machine::PlayMelody(std::string_view melody) {
  const Melody parsed = ParseMelody(melody, music_);
  host_.Play(display_, router_, parsed);
  CheckClosed();
}

// --- Files -----------------------------------------------------------------------------

namespace {

// Far more than the fields a lesson reads from a text file (a few hundred of at most 255
// characters), and little enough to hold.
constexpr std::size_t kMaxTextFileSize = std::size_t{1} << 20;

// Runs `load`, naming `file` in any fatal error it raises.
template <class Load>
auto BlamingFile(const std::string& file, Load&& load) {
  try {
    return load();
  } catch (FatalError& error) {
    if (error.file.empty()) error.file = file;
    throw;
  }
}

}  // namespace

std::vector<std::uint8_t> Machine::ReadFileOrFail(const std::string& name, std::size_t limit,
                                                  const char* tooLong) {
  auto bytes = host_.ReadDataFile(name, limit);
  if (!bytes) throw FatalError{kFileNotFound, name};
  // A file longer than its format allows is refused unread: a font padded to a gigabyte would
  // otherwise cost that much memory and time first.
  if (bytes->size() > limit) throw FatalError{tooLong, name};
  return std::move(*bytes);
}

void Machine::LoadBinaryImage(const std::string& name, std::size_t offset) {
  BlamingFile(name, [&] {
    const std::vector<std::uint8_t> file =
        ReadFileOrFail(name, kMaxBinaryImageFileSize, kIllegalFunctionCall);
    const BinaryImage image = ParseBinaryImage(file);
    if (offset > memorySegment_.size() || image.data.size() > memorySegment_.size() - offset) {
      Fail(kIllegalFunctionCall);
    }
    std::copy(image.data.begin(), image.data.end(), memorySegment_.begin() + offset);
  });
}

void Machine::LoadBinaryImage(const std::string& name) {
  BlamingFile(name, [&] {
    const std::vector<std::uint8_t> file =
        ReadFileOrFail(name, kMaxBinaryImageFileSize, kIllegalFunctionCall);
    const BinaryImage image = ParseBinaryImage(file);
    const std::uint32_t address = image.LinearAddress();
    if (address < kDisplayAddress ||
        address - kDisplayAddress + image.data.size() > Display::kMemorySize) {
      Fail(kIllegalFunctionCall);
    }
    std::copy(image.data.begin(), image.data.end(),
              display_.memory().begin() + (address - kDisplayAddress));
  });
  display_.MarkChanged();
  ForgetDrawnText();
}

void Machine::OpenTextFile(const std::string& name, int number) {
  files_[number] = {name, TextFieldReader(ReadFileOrFail(name, kMaxTextFileSize, kOutOfMemory))};
}

void Machine::ReadFileField(int number, std::string& field) {
  const auto file = files_.find(number);
  if (file == files_.end()) Fail("Bad file number");
  auto next = file->second.reader.NextField();
  if (!next) throw FatalError{kInputPastEnd, file->second.name};
  field = std::move(*next);
}

void Machine::ReadFileField(int number, int& field) {
  std::string text;
  ReadFileField(number, text);
  const auto file = files_.find(number);
  field = BlamingFile(file->second.name, [&] { return ParseWholeNumber(text); });
}

void Machine::CloseFile() {
  files_.clear();
}

// --- Clock and control -----------------------------------------------------------------

std::string Machine::ReadClockText() {
  const TimeOfDay t = host_.Clock();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hours % 100, t.minutes % 100,
                t.seconds % 100);
  return text;
}

void Machine::ResetProgramState() {
  traps_.Reset();
  typeAhead_.Clear();
  music_ = {};
  files_.clear();
  memorySegment_ = {};
}

void Machine::EndProgram() {
  files_.clear();
  throw ProgramEnd{0};
}

int Machine::ShowFatalError(const FatalError& error) {
  // No handler runs from here on, and function keys count as keys.
  dispatching_ = false;
  traps_.Reset();
  files_.clear();
  host_.ReportError(error.Report());
  if (cursor_.column != 1 || cursor_.wrapPending) LineEnd();
  DrawTextLine(error.message);
  DrawText("Hit any key to return to system");
  try {
    WaitForKeyWithoutHandlers();
  } catch (const InputExhausted&) {
  } catch (const ProgramEnd&) {
  }
  return 1;
}

namespace {

RunResult ShowFatal(Machine& machine, const FatalError& error) {
  try {
    return {machine.ShowFatalError(error), false, error.message, error.Report()};
  } catch (...) {
    // Showing it failed as well (no memory even for that): the status still tells.
    return {1, false, error.message, error.Report()};
  }
}

}  // namespace

RunResult RunProgram(Machine& machine, const std::function<void()>& body) {
  try {
    body();
    return {};
  } catch (const ProgramEnd& end) {
    return {end.status, false, {}, {}};
  } catch (const InputExhausted&) {
    return {0, true, {}, {}};
  } catch (const FatalError& error) {
    return ShowFatal(machine, error);
  } catch (const std::bad_alloc&) {
    return ShowFatal(machine, FatalError{kOutOfMemory, {}});
  } catch (const std::exception& fault) {
    // A fault of ours that no operation turned into a platform error, e.g. a malformed text.
    return ShowFatal(machine, FatalError{fault.what(), {}});
  } catch (...) {
    return ShowFatal(machine, FatalError{"Internal error", {}});
  }
}

}  // namespace machine
