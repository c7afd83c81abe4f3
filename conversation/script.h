// A conversation script as data: the nodes of its tree, each carried out by the engine's steps.
// The two programs' scripts fill these records; the engine reads them and nothing else.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace conversation {

enum class NodeKind { MainQuestion, FollowUp, Remark, Ending };

// Where a branch goes when it is done: the node of that index, or the closing melody.
inline constexpr int kClosingMelody = -1;

// A picture of a node: slot `slot` of bank `bank` (0 the first bank, 1 the second), pasted at
// the program's picture point unless the node names its own.
struct NodePicture {
  int bank = -1;  // -1: the node shows no picture
  int slot = 0;
  int x = -1, y = -1;  // -1: the program's picture point
  bool afterText = false;
};

// An option of a LUNDAR question: its text, and a second text shown directly below it without a
// letter. Options after the first stand one empty row lower unless `directlyBelow`.
struct Option {
  std::string_view text;
  std::string_view second;
  bool directlyBelow = false;
};

// A fixed line of an ending at a cell: `before`, then the learner's name where `name` is set,
// then `after`; GASTEN's advice ending takes `flagZero` in place of `before` when the phrasing
// flag is 0. Every line ends with a line end unless `lineEnd` is false.
struct EndingLine {
  int row = 0, column = 0;
  std::string_view before;
  bool name = false;
  std::string_view after;
  std::string_view flagZero;
  bool lineEnd = true;
};

struct DialogueNode {
  NodeKind kind = NodeKind::Remark;
  // The question, follow-up or remark text, and a second text printed directly below it. A
  // GASTEN ending may print `text` from the top of the comment box in place of fixed lines.
  std::string_view text;
  std::string_view second;
  // GASTEN's main questions 3 and 4: the wording shown while the phrasing flag is 0.
  std::string_view flagZeroText;
  int width = 0;                // the wrap width for the node's texts; 0 keeps the one in force
  int maxLines = 0;             // 0 keeps the one in force (main questions: the program's default)
  bool asOption = false;        // LUNDAR: the remark printed like an option, from column 7
  bool clearFirst = false;      // GASTEN: the comment box cleared first, texts again from its top
  bool okay = false;            // GASTEN: "Okay." in the line slot below the text
  int setFlag = -1;             // GASTEN: the phrasing flag set as the node starts (0 or 1)
  int setFlagAfterAnswer = -1;  // GASTEN: the phrasing flag set once the answer is read
  NodePicture picture;
  std::vector<Option> options;  // LUNDAR: two or three
  // The node after each answer (a, b, c in LUNDAR; yes, no in GASTEN); a remark goes on to
  // next[0] after its key.
  std::array<int, 3> next{kClosingMelody, kClosingMelody, kClosingMelody};
  std::vector<EndingLine> lines;
};

// The nodes of a script; node 0, if there is one, is the first main question.
using Script = std::vector<DialogueNode>;

}  // namespace conversation
