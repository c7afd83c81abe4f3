// The machine the lessons run on: screen, keyboard, speaker, files, clock and chance, under the
// names the lessons call them by. One Machine serves one program run; it reaches the world only
// through its Host.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine/chance.h"
#include "common/machine/code_page.h"
#include "common/machine/control.h"
#include "common/machine/display.h"
#include "common/machine/host.h"
#include "common/machine/keyboard.h"
#include "common/machine/music.h"
#include "common/machine/text_fields.h"

namespace machine {

enum class BoxKind { Line, Box, FilledBox };
enum class PasteAction { Store, Xor, InvertedStore };

struct TextCell {
  int row = 1, column = 1;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

class Machine {
 public:
  Machine(Host& host, CodePage codePage);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  CodePage codePage() const { return codePage_; }
  // Program text written in UTF-8, as bytes of the program's code page.
  std::string Encode(std::string_view utf8) const { return machine::Encode(codePage_, utf8); }

  // --- Screen and text -------------------------------------------------------------------
  void SetScreenMode(int mode);  // 1 = 320x200 four colours, 2 = 640x200 two colours
  void ClearScreen();
  // The cell of a pixel position: row y/8 + 1, column x/8 + 1, rounded half to even.
  static TextCell CellFromPixel(double x, double y);
  void MoveTextCursor(int row, int column);
  int TextRow() const { return cursor_.row; }
  int TextColumn() const { return cursor_.column; }
  // How often a line end on the last text row has scrolled rows 1-24 up.
  int scrollCount() const { return scrolls_; }
  void DrawText(std::string_view text);
  void DrawTextLine(std::string_view text);
  void DrawNumber(int n, bool lineEnd = false);
  void DrawFormatted(std::string_view numberSigns, std::initializer_list<int> numbers,
                     bool lineEnd = false);
  void SetTextColors(int background, int palette);
  void SetSoftKeyLine(bool on);
  // Codes 128-255 draw from 8 bytes a glyph of `glyphs`; rows beyond it draw blank.
  void SetHighGlyphTable(std::span<const std::uint8_t> glyphs);

  void DrawLineOrBox(int x1, int y1, int x2, int y2, int colour, BoxKind kind);
  void PlotPoint(int x, int y, int colour);
  void FloodFillArea(int x, int y, int paint, std::optional<int> border = std::nullopt);
  void CaptureScreenRegion(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image);
  void PasteScreenRegion(int x, int y, std::span<const std::uint8_t> image, PasteAction action);

  // --- Keyboard --------------------------------------------------------------------------
  Key PollKey();
  void DiscardTypedAhead() { typeAhead_.Clear(); }
  void SetKeyTrapHandler(int n, TrapHandler handler);
  void EnableKeyTrap(int n);
  void DisableKeyTrap(int n);
  // One step boundary: takes in what the host has and runs the handlers that are due.
  void PollEvents();
  // Lets `duration` pass, a step boundary at least at every input.
  void Pause(Microseconds duration);
  void InputFields(std::string_view prompt, std::string& field);
  void InputLine(std::string_view prompt, std::string& line);

  // --- Speaker ---------------------------------------------------------------------------
  void PlayMelody(std::string_view melody);
  int CountQueuedNotes() const { return 0; }
  const MusicSettings& musicSettings() const { return music_; }

  // --- Files and data --------------------------------------------------------------------
  void SetMemorySegment(std::span<std::uint8_t> area) { memorySegment_ = area; }
  // A binary image into the memory segment at `offset`; the header's address is ignored.
  void LoadBinaryImage(const std::string& name, std::size_t offset);
  // A binary image to its header's address, which must lie in the display memory.
  void LoadBinaryImage(const std::string& name);
  void OpenTextFile(const std::string& name, int number);
  template <class... Fields>
  void ReadFileFields(int number, Fields&... fields) {
    (ReadFileField(number, fields), ...);
  }
  void CloseFile();

  // --- Clock and chance ------------------------------------------------------------------
  std::string ReadClockText();
  double NextRandom(double x) { return random_.NextRandom(x); }
  // NextRandom(-seconds), negated zero included: reseeds and gives the first number.
  double ReseedRandom(int seconds) { return random_.NextRandom(-static_cast<double>(seconds)); }

  // --- Program control -------------------------------------------------------------------
  void ResetProgramState();
  [[noreturn]] void EndProgram();
  // Shows a fatal error the platform's way: the message and "Hit any key to return to system"
  // on the current screen, the message to the host's error report, a key awaited without any
  // handler; returns the exit status to end with.
  int ShowFatalError(const FatalError& error);

  // --- For hosts and tests ---------------------------------------------------------------
  const Display& display() const { return display_; }
  // The code last drawn into a cell by a text operation, or -1; the screen reader checks it
  // against the pixels, which alone are the truth.
  int DrawnCode(int row, int column) const;
  // The 8 pixel rows of a code as it draws now.
  std::array<std::uint8_t, 8> GlyphRows(std::uint8_t code) const;
  const KeyTraps& traps() const { return traps_; }

 private:
  // Takes what the host hands over.
  class Router final : public InputSink {
   public:
    explicit Router(Machine& machine) : machine_(machine) {}
    void KeyPressed(const HostKey& key) override { machine_.OnHostKey(key); }
    void CloseRequested() override { machine_.closeRequested_ = true; }

   private:
    Machine& machine_;
  };

  // The text cursor. After a cell in the last column the cursor waits there with a wrap
  // pending: the next cell, or a line end, moves it to the next row.
  struct Cursor {
    int row = 1, column = 1;
    bool wrapPending = false;
  };

  void OnHostKey(const HostKey& key);
  void CheckClosed();
  void RunDueHandlers();
  void DrawCell(std::uint8_t code);
  void PutGlyph(int row, int column, std::uint8_t code);
  void LineEnd();
  void NextRow();
  void ScrollTextRows();
  void ForgetDrawnText();
  Key WaitForKeyWithoutHandlers();
  void CheckRectangle(int x1, int y1, int x2, int y2) const;
  void ReadFileField(int number, std::string& field);
  void ReadFileField(int number, int& field);
  void ReadLine(std::string_view prompt, std::string& line);
  // The file's bytes; FatalError(tooLong) for one longer than `limit`.
  std::vector<std::uint8_t> ReadFileOrFail(const std::string& name, std::size_t limit,
                                           const char* tooLong);
  void RememberCapture(int x1, int y1, int x2, int y2, std::span<const std::uint8_t> image);
  void RecallCapture(int x, int y, std::span<const std::uint8_t> image);

  Host& host_;
  Router router_{*this};
  CodePage codePage_;
  Display display_;
  Cursor cursor_;
  int scrolls_ = 0;
  std::span<const std::uint8_t> highGlyphs_;
  std::array<std::int16_t, Display::kRows * 80> drawnCodes_{};

  // What a capture held as text, so that a paste of the same image puts the text record back.
  struct CaptureRecord {
    const std::uint8_t* image = nullptr;
    std::size_t size = 0;
    std::uint64_t checksum = 0;
    int firstRow = 0, firstColumn = 0, rows = 0, columns = 0, bitsPerPixel = 0;
    std::vector<std::int16_t> codes;
  };
  std::vector<CaptureRecord> captures_;

  TypeAheadBuffer typeAhead_;
  KeyTraps traps_;
  bool dispatching_ = true;
  bool closeRequested_ = false;

  MusicSettings music_;
  std::span<std::uint8_t> memorySegment_;
  struct OpenFile {
    std::string name;
    TextFieldReader reader;
  };
  std::map<int, OpenFile> files_;
  RandomGenerator random_;
};

// Runs a program's body on a machine: returns the exit status. EndProgram gives 0; a fatal
// error is shown and gives 1; a closed window gives 0; a test script that runs out stops the run
// where it stands (`scriptEnded` tells so). Nothing else leaves it: a fault of our own (no
// memory left, an exception that no operation turned into a platform error) is shown as a fatal
// error too.
struct RunResult {
  int status = 0;
  bool scriptEnded = false;
  std::string fatalMessage;  // as the screen shows it
  std::string fatalReport;   // as standard error gets it: with the file at fault, if any
};
RunResult RunProgram(Machine& machine, const std::function<void()>& body);

}  // namespace machine
