// Exercise 6: find, in a dialogue and then in a letter conversation, the sentences that Russian
// renders with ЕСЛИ БЫ, and type their numbers separated by commas.
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boskel/boskel.h"
#include "boskel/exercise6_texts.h"
#include "boskel/texts.h"

namespace embedded {
extern const std::string_view boskel_exercise6;
}

namespace boskel {

namespace {

constexpr int kDialogueSentences = 14;
constexpr int kLetterSentences = 11;

std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool Contains(std::string_view answer, std::string_view part) {
  return answer.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view answer, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    if (Contains(answer, part)) return true;
  }
  return false;
}

// A number that is part of longer numbers (1 of 10 to 14, 4 of 14) is taken only as a member of
// the comma-separated list: in the middle, at the start or at the end.
bool HasListMember(std::string_view answer, std::string_view number) {
  const std::string n(number);
  return Contains(answer, "," + n + ",") || answer.starts_with(n + ",") ||
         answer.ends_with("," + n);
}

// Whether an item of the list is a number of digits alone that names no sentence of a text of
// `sentences` sentences (0, or above the last): the substring tests would miss it, and 25 would
// even pass for 2 and 5.
bool NamesNoSentence(std::string_view answer, int sentences) {
  while (!answer.empty()) {
    const std::size_t comma = answer.find(',');
    std::string_view item = answer.substr(0, comma);
    answer.remove_prefix(comma == std::string_view::npos ? answer.size() : comma + 1);
    if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos) continue;
    item.remove_prefix(std::min(item.find_first_not_of('0'), item.size()));
    if (item.empty() || item.size() > 2 || std::stoi(std::string(item)) > sentences) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ConditionalTextBlocks(std::string_view name) {
  std::string_view text = embedded::boskel_exercise6;
  const std::string header = "[" + std::string(name) + "]";
  while (!text.empty() && NextLine(text) != header) {
  }
  std::vector<std::string> blocks;
  std::string block;
  bool open = false;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    if (line.starts_with('[')) break;
    if (line.starts_with('#')) continue;
    if (line == "=") {
      blocks.push_back(block);
      block.clear();
      open = false;
      continue;
    }
    if (open) block += '\\';
    block += line;
    open = true;
  }
  if (blocks.empty() || open) {
    throw std::invalid_argument("exercise 6 data: no closed blocks for " + std::string(name));
  }
  return blocks;
}

void Boskel::RunConditionalSearchExercise() {
  m.ClearScreen();
  textX = 72;
  textY = 0;
  textBlock = Text(texts::kEx6Instruction);
  PrintTextBlock();
  ShowKeyLine();

  const auto print = [this](const std::string& block, int x) {
    textX = x;
    textBlock = Text(block);
    PrintTextBlock();
  };
  const std::vector<std::string> dialogue = ConditionalTextBlocks("DialogueText");
  const std::vector<std::string> letter = ConditionalTextBlocks("LetterText");
  if (dialogue.size() != 4 || letter.size() != 4) {
    throw std::invalid_argument("exercise 6 data: each text has four blocks");
  }
  // The speaker column, then the sentences; the last block stands one column further left, so
  // that the full stops after one- and two-digit numbers line up.
  textY = 16;
  print(dialogue[0], 72);
  textY = 16;
  print(dialogue[1], 168);
  print(dialogue[2], 168);
  print(dialogue[3], 160);
  m.MoveTextCursor(19, 11);
  m.DrawTextLine(Text(texts::kYourNumbers));
  itemsTaken = 1;
  AskSentenceNumbers();
  PressEnterToContinue();

  textY = 16;
  for (const std::string& block : letter) print(block, 72);
  m.MoveTextCursor(19, 11);
  m.DrawTextLine(Text(texts::kYourNumbers));
  itemsTaken = 2;
  AskSentenceNumbers();
  PressEnterToContinue();

  m.ClearScreen();
  machine::Jump(Entry::Statistics);
}

// One text, `itemsTaken` 1 for the dialogue and 2 for the letter: up to three answers, each wrong
// one followed by a hint, then the right numbers.
void Boskel::AskSentenceNumbers() {
  const bool dialogue = itemsTaken == 1;
  textX = 200;
  textY = 144;
  ReadTypedAnswer();
  NormalizeAnswer();
  foundWrong = 0;
  foundAll = 0;
  foundSome = 0;
  attempts = 0;
  for (;;) {
    SetFoundFlags();
    if (foundAll == 1 && foundWrong == 0) {
      PraiseAnswer();
      return;
    }
    ++exerciseCounters[exercise][kFailed];
    if (attempts >= 2) {
      // One row below the last answer, at its column.
      textBlock = Text(dialogue ? texts::kDialogueRightNumbers : texts::kLetterRightNumbers);
      PrintTextBlock();
      exerciseCounters[exercise][kPresented] = itemsTaken;
      return;
    }
    // The hint one row below; the next answer stays on the hint's row.
    textX = 80;
    if (foundSome == 1 && foundAll == 0 && foundWrong == 0) {
      textBlock = Text(texts::kCompleteAnswer);
      PrintTextBlock();
      textX = dialogue ? 216 : 224;
      ResumeTypedAnswer();
    } else if (foundAll == 0) {
      textBlock = Text(dialogue ? texts::kAnswerAgain : texts::kAnswerAgainLetter);
      PrintTextBlock();
      textX = 224;
      ReadTypedAnswer();
    } else {
      textBlock = Text(texts::kRemoveExtra);
      PrintTextBlock();
      textX = 216;
      ReadTypedAnswer();
    }
    NextAttempt();
  }
}

void Boskel::SetFoundFlags() {
  const std::string_view a = normalizedAnswer;
  if (itemsTaken == 1) {
    if (ContainsAny(a, {"2", "3", "5", "6", "7", "8", "9", "10", "12", "13"}) ||
        HasListMember(a, "1")) {
      foundWrong = 1;
    }
    if (HasListMember(a, "4") && Contains(a, "11") && Contains(a, "14")) foundAll = 1;
    if (ContainsAny(a, {"4", "11", "14"})) foundSome = 1;
    if (NamesNoSentence(a, kDialogueSentences)) foundWrong = 1;
  } else {
    if (ContainsAny(a, {"3", "4", "6", "7", "8", "9"}) || HasListMember(a, "1")) foundWrong = 1;
    if (Contains(a, "2") && Contains(a, "5") && Contains(a, "10") && Contains(a, "11")) {
      foundAll = 1;
    }
    if (ContainsAny(a, {"2", "5", "10", "11"})) foundSome = 1;
    if (NamesNoSentence(a, kLetterSentences)) foundWrong = 1;
  }
}

void Boskel::NextAttempt() {
  NormalizeAnswer();
  foundWrong = 0;
  foundAll = 0;
  foundSome = 0;
  ++attempts;
}

}  // namespace boskel
