// Everything in which the two conversation programs differ, one record a program; the engine
// reads its record and holds no program's value of its own.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/lesson/picture_bank.h"
#include "common/machine/code_page.h"
#include "conversation/texts.h"

namespace conversation {

enum class Program { Lundar, Gasten };

struct Point {
  int x = 0, y = 0;
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A plate or lamp filled up to its colour-3 outline, seed by seed in order: one seed fills its
// background, the others the closed counters of the letters on it, which that fill cannot reach.
struct Plate {
  Rect outline;
  std::vector<Point> seeds;
};

// The cells a box's text may take.
struct TextBox {
  int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
};

struct BankFile {
  const char* file;
  int words;
  int slotWords;
  int slots;
};

struct Settings {
  Program program;
  machine::CodePage codePage;
  const char* fontFile;
  const char* titlePicture;
  // After the title melody: LUNDAR waits while notes are queued, GASTEN while exactly one is,
  // which never holds once the melody has played.
  bool waitWhileOneNote;
  std::vector<BankFile> banks;
  bool installGlyphsEachRound;
  int exitTrap, dictionaryTrap;
  int mainQuestions;
  bool flushAfterAnswer;
  int lampSteps;  // the counted steps of a lamp flash
  // PrintWrapped: its column and rows a line; LUNDAR's options print from their own column.
  int wrapColumn, optionColumn, rowStep;
  lesson::PastePlace picturePoint;
  bool clearPictureFirst;
  Rect pictureArea;
  TextBox questionBox, commentBox;
  // The insides cleared by ClearTextBoxes, and the part of the comment box ClearCommentBox
  // clears.
  Rect questionInside, commentInside, commentClear;
  // The lamps: a, b, c in LUNDAR; yes, no in GASTEN.
  std::vector<Plate> lamps;
  // GASTEN's plates: the introduction's prompt, the greeting's box, the key line's key names.
  Plate introPlate, greetingPlate;
  std::vector<Plate> keyPlates;
  // The main questions' text row, width and lines; the first text after an answer.
  int questionRow, questionWidth, questionMaxLines;
  int answerRow, answerWidth, answerMaxLines;
  // The opening.
  std::span<const texts::PageLine> introduction, example;
  int pageColumn;
  std::string_view nameQuestion, nameHint, namePrompt;
  int nameQuestionRow, nameHintRow, nameHintColumn, nameInputRow;
  // The farewell.
  std::string_view dear, dearEnd, onceMore;
  std::span<const std::string_view> farewell;
};

extern const Settings kLundarSettings;
extern const Settings kGastenSettings;

}  // namespace conversation
