// The check of a choice, the diagnosis dialogue that a wrong one opens, and the routines its
// branches are made of.
#include "trevan/dialogue.h"

#include <algorithm>

#include "common/lesson/closing.h"
#include "common/lesson/draw.h"
#include "common/machine/control.h"
#include "trevan/explanations.h"
#include "trevan/texts.h"
#include "trevan/trevan.h"

namespace trevan {

using machine::BoxKind;
using machine::Jump;
using machine::Key;

namespace dialogue {
namespace {

namespace ex = explanations;

constexpr Step Reproach() {
  return {StepKind::Reproach};
}
constexpr Step WishHint() {
  return {StepKind::WishHint};
}
constexpr Step Say(std::string_view text) {
  return {StepKind::Say, text};
}
constexpr Step Ask(std::string_view text, Expect expect) {
  return {StepKind::AskYesNo, text, expect};
}
constexpr Step AskTense(std::string_view text, Expect expect) {
  return {StepKind::AskTense, text, expect};
}
constexpr Step PauseAndClear() {
  return {StepKind::PauseAndClear};
}
constexpr Step Request() {
  return {StepKind::Request};
}
constexpr Step BackToMenu() {
  return {StepKind::BackToMenu};
}
constexpr Step GoOn(Branch tail) {
  return {.kind = StepKind::GoOn, .tail = tail};
}
constexpr Step Named(StepKind kind, std::string_view before, std::string_view after,
                     Expect expect = Expect::None) {
  return {kind, before, expect, true, after};
}

constexpr Step kNotConditional[] = {
    Ask(texts::kNotConditionalAsk, Expect::No),
    Say(ex::kNotConditional),
    Say(texts::kNotConditionalLast),
    Request(),
};
constexpr Step kComplexSentence[] = {
    Reproach(),
    Ask(texts::kIsItComplexAsk, Expect::Yes),
    GoOn(Branch::TenseAnalysisStep),
};
constexpr Step kWishToTenses[] = {
    WishHint(),
    GoOn(Branch::TenseAnalysisStep),
};
constexpr Step kTenseAnalysisStep[] = {
    PauseAndClear(),
    Ask(texts::kAnalyseAsk, Expect::No),
    AskTense(texts::kMainTenseAsk, Expect::Past),
    AskTense(texts::kSubordinateTenseAsk, Expect::Future),
    Say(ex::kSubordinateIsFuture),
    Say(texts::kWhichFunctionSay),
    BackToMenu(),  // the question just asked stands for the request
};
constexpr Step kSeeCondition[] = {
    Ask(texts::kSeeConditionAsk, Expect::Yes),
    Request(),
};
constexpr Step kComplexCondition[] = {
    Reproach(),
    Ask(texts::kIsItComplexShortAsk, Expect::Yes),
    GoOn(Branch::ConditionDescribedStep),
};
constexpr Step kWishCondition[] = {
    Reproach(),
    WishHint(),
    GoOn(Branch::ConditionDescribedStep),
};
constexpr Step kConditionDescribedStep[] = {
    Ask(texts::kConditionAsk, Expect::Yes),
    Say(ex::kConditionDescribed),
    Request(),
};
constexpr Step kSimpleNoTenses[] = {
    Reproach(),
    Ask(texts::kNotComplexAsk, Expect::No),
    Ask(texts::kSimpleTensesAsk, Expect::No),
    Say(ex::kSimpleNoTenses),
    Request(),
};
constexpr Step kSimpleNoCondition[] = {
    Reproach(),
    Ask(texts::kSimpleComplexAsk, Expect::No),
    Ask(texts::kSimpleConditionAsk, Expect::No),
    Say(ex::kSimpleNoCondition),
    Request(),
};
constexpr Step kShouldMeaning[] = {
    Reproach(),
    WishHint(),
    Named(StepKind::AskYesNo, texts::kRemindWould, texts::kRemindWouldTail, Expect::Yes),
    Say(ex::kShouldMeaning),
    Request(),
};
constexpr Step kWouldNotShould[] = {
    Named(StepKind::Say, texts::kRemindShould, texts::kRemindShouldTail),
    Request(),
};
constexpr Step kOtherWould[] = {
    Reproach(),
    WishHint(),
    Request(),
};
constexpr Step kModalNotTenses[] = {
    Reproach(),
    Say(ex::kModalNotTenses),
    GoOn(Branch::ModalShadeStep),
};
constexpr Step kModalNotCondition[] = {
    Reproach(),
    Say(ex::kModalNotCondition),
    GoOn(Branch::ModalShadeStep),
};
constexpr Step kModalShadeStep[] = {
    Say(ex::kModalShade),
    Request(),
};

struct BranchSteps {
  std::string_view name;
  std::span<const Step> steps;
};
// In the order of Branch.
constexpr BranchSteps kBranches[kBranchCount] = {
    {"NotConditionalBranch", kNotConditional},
    {"ComplexSentenceBranch", kComplexSentence},
    {"WishToTensesBranch", kWishToTenses},
    {"SeeConditionBranch", kSeeCondition},
    {"ComplexConditionBranch", kComplexCondition},
    {"WishConditionBranch", kWishCondition},
    {"SimpleNoTensesBranch", kSimpleNoTenses},
    {"SimpleNoConditionBranch", kSimpleNoCondition},
    {"ShouldMeaningBranch", kShouldMeaning},
    {"WouldNotShouldBranch", kWouldNotShould},
    {"OtherWouldBranch", kOtherWould},
    {"ModalNotTensesBranch", kModalNotTenses},
    {"ModalNotConditionBranch", kModalNotCondition},
    {"TenseAnalysisStep", kTenseAnalysisStep},
    {"ConditionDescribedStep", kConditionDescribedStep},
    {"ModalShadeStep", kModalShadeStep},
};

// One row of the selection table: c (expectedFunction) and s (choice) in their ranges, and f
// (simpleFlag) equal to `flag` unless that is -1.
struct Selection {
  int cFirst, cLast, sFirst, sLast, flag;
  Branch branch;
};
constexpr int kAny = -1;
constexpr Selection kSelectionTable[] = {
    {1, 1, 2, 2, kAny, Branch::NotConditional},    {1, 1, 3, 5, kAny, Branch::ComplexSentence},
    {1, 1, 6, 6, kAny, Branch::WishToTenses},      {2, 2, 1, 1, kAny, Branch::SeeCondition},
    {2, 2, 3, 5, kAny, Branch::ComplexCondition},  {2, 2, 6, 6, kAny, Branch::WishCondition},
    {3, 6, 1, 1, 1, Branch::SimpleNoTenses},       {3, 6, 2, 2, 1, Branch::SimpleNoCondition},
    {3, 3, 4, 6, kAny, Branch::ShouldMeaning},     {4, 6, 3, 3, kAny, Branch::WouldNotShould},
    {4, 6, 4, 6, kAny, Branch::OtherWould},        {3, 6, 1, 1, kAny, Branch::ModalNotTenses},
    {3, 6, 2, 2, kAny, Branch::ModalNotCondition},
};

// The keys of the answers, as characters: Latin and Cyrillic look-alikes are different keys.
// The yes keys are the closing question's.
constexpr char32_t kNoKeys[] = {U'n', U'N', U'H', U'h', U'y', U'Y', U'н', U'Н'};
constexpr char32_t kPresentKeys[] = {U'H', U'h', U'N', U'n', U'y', U'Y', U'н', U'Н'};
constexpr char32_t kFutureKeys[] = {U'<', U'.', U'B', U'b', U'б', U'Б'};
constexpr char32_t kPastKeys[] = {U'P', U'p', U'g', U'G', U'П', U'п'};

bool InKeySet(Key key, machine::CodePage page, std::span<const char32_t> keys) {
  if (key.kind != Key::Kind::Char) return false;
  return std::ranges::find(keys, machine::CharForByte(page, key.code)) != keys.end();
}

}  // namespace

Branch SelectBranch(int c, int s, int f) {
  for (const Selection& row : kSelectionTable) {
    if (c >= row.cFirst && c <= row.cLast && s >= row.sFirst && s <= row.sLast &&
        (row.flag == kAny || f == row.flag)) {
      return row.branch;
    }
  }
  // Only a right choice meets no row, and that never opens a dialogue; should one ever come,
  // the shortest branch (a reproach and the request) asks again.
  return Branch::OtherWould;
}

std::span<const Step> StepsOf(Branch branch) {
  return kBranches[static_cast<int>(branch)].steps;
}

std::string_view NameOf(Branch branch) {
  return kBranches[static_cast<int>(branch)].name;
}

}  // namespace dialogue

using dialogue::Branch;
using dialogue::Expect;
using dialogue::Step;
using dialogue::StepKind;

void Trevan::CheckChoice() {
  if (choice == expectedFunction) {
    m.MoveTextCursor(1, 9);
    m.DrawTextLine(std::string(60, ' '));
    feedback = DrawPhrase(texts::kPraisePhrases);
    m.MoveTextCursor(1, 14);
    m.DrawTextLine("- " + feedback + Text(texts::kPraiseTail));
    ++tasksDone;
    if (taskHadError == 0) {
      ++rightFirstCount;
    } else {
      taskHadError = 0;
    }
    WaitAnyKey();
    pointerY = pointerHomeY;
    Jump(Entry::NextTask);
  }
  m.DrawLineOrBox(0, 41, 575, 199, 0, BoxKind::FilledBox);
  SetChoiceName();
  ShowChoiceLine();
  taskHadError = 1;
  ++failedAttempts;
  textX = 64;
  RunBranch(dialogue::SelectBranch(expectedFunction, choice, simpleFlag));
}

void Trevan::RunBranch(Branch branch) {
  std::span<const Step> steps = dialogue::StepsOf(branch);
  for (std::size_t i = 0;;) {
    const Step& step = steps[i++];
    switch (step.kind) {
      case StepKind::Reproach:
        OpenReproach();
        break;
      case StepKind::WishHint:
        // In the two branches that open only for the wishes line the hint always shows.
        if (choice == 6) ShowWishHint();
        break;
      case StepKind::Say:
        textBlock = StepText(step);
        PrintTextBlock();
        break;
      case StepKind::AskYesNo:
        textBlock = StepText(step);
        AskYesNo();
        step.expect == Expect::Yes ? ExpectYes() : ExpectNo();
        break;
      case StepKind::AskTense:
        textBlock = StepText(step);
        PrintTextBlock();
        ReadTenseKey();
        // The tense words end in a blank, and the expected one is compared with it.
        if (reply == Text(step.expect == Expect::Past ? texts::kReplyPast : texts::kReplyFuture)) {
          PraiseReply();
        } else {
          BlameReply();
        }
        break;
      case StepKind::PauseAndClear:
        PressEnterToContinue();
        m.DrawLineOrBox(0, 41, 575, 199, 0, BoxKind::FilledBox);
        textY = 40;
        break;
      case StepKind::Request:
        RequestNewChoice();
      case StepKind::BackToMenu:
        PressEnterToContinue();
        DrawFunctionMenu();
        Jump(Entry::ResumePointer);
      case StepKind::GoOn:
        steps = dialogue::StepsOf(step.tail);
        i = 0;
        break;
    }
  }
}

std::string Trevan::StepText(const Step& step) const {
  std::string text = Text(step.text);
  if (step.named) text += choiceName + Text(step.afterName);
  return text;
}

std::string Trevan::DrawPhrase(std::span<const std::string_view> phrases) {
  // Every draw reseeds from the seconds of the clock, so draws within one second agree.
  const double r = m.ReseedRandom(lesson::ClockSeconds(m));
  return Text(phrases[static_cast<std::size_t>(
      lesson::DrawInRange(r, 0, static_cast<int>(phrases.size()) - 1))]);
}

void Trevan::ReadYesNo() {
  lesson::FlushKeyboard(m);
  for (;;) {
    const Key key = m.PollKey();
    if (key.empty()) continue;
    reply = key.Text();
    if (lesson::InYesKeySet(key, m.codePage())) {
      reply = Text(texts::kReplyYes);
      return;
    }
    if (dialogue::InKeySet(key, m.codePage(), dialogue::kNoKeys)) {
      reply = Text(texts::kReplyNo);
      return;
    }
  }
}

void Trevan::AskYesNo() {
  PrintTextBlock();
  ReadYesNo();
}

void Trevan::ReadTenseKey() {
  lesson::FlushKeyboard(m);
  const struct {
    std::span<const char32_t> keys;
    std::string_view reply;
  } tenses[] = {
      {dialogue::kPresentKeys, texts::kReplyPresent},
      {dialogue::kFutureKeys, texts::kReplyFuture},
      {dialogue::kPastKeys, texts::kReplyPast},
  };
  for (;;) {
    const Key key = m.PollKey();
    for (const auto& tense : tenses) {
      if (dialogue::InKeySet(key, m.codePage(), tense.keys)) {
        reply = Text(tense.reply);
        return;
      }
    }
  }
}

void Trevan::GradedReply(std::span<const std::string_view> phrases) {
  AdvanceTextLine();
  m.DrawText("- ");
  m.DrawText(reply);
  m.DrawText(std::string(9, ' '));
  feedback = DrawPhrase(phrases);
  m.DrawText("- ");
  m.DrawTextLine(feedback);
}

void Trevan::PraiseReply() {
  GradedReply(texts::kPraisePhrases);
}

void Trevan::BlameReply() {
  GradedReply(texts::kBlamePhrases);
}

void Trevan::ExpectYes() {
  reply == Text(texts::kReplyYes) ? PraiseReply() : BlameReply();
}

void Trevan::ExpectNo() {
  reply == Text(texts::kReplyNo) ? PraiseReply() : BlameReply();
}

void Trevan::OpenReproach() {
  const double r = m.ReseedRandom(lesson::ClockSeconds(m));
  const auto& reproach = texts::kReproaches[static_cast<std::size_t>(
      lesson::DrawInRange(r, 0, static_cast<int>(std::size(texts::kReproaches)) - 1))];
  textBlock = Text(reproach.opening) + choiceName + Text(reproach.ending);
  PrintTextBlock();
}

void Trevan::SetChoiceName() {
  // Before the pointer is first drawn choice is 0; it names the first function then.
  const int index = choice >= 1 && choice <= 6 ? choice - 1 : 0;
  choiceName = Text(texts::kChoiceNames[index]);
}

void Trevan::ShowChoiceLine() {
  ShowNameLine(texts::kYourChoice, 50);
}

void Trevan::ShowRequestLine() {
  ShowNameLine(texts::kYourRequest, 49);
}

// The label's blanks run to column 69; the name then stands from column 21 over them.
void Trevan::ShowNameLine(std::string_view label, int blanks) {
  m.MoveTextCursor(1, 10);
  m.DrawText(Text(label));
  m.DrawTextLine(std::string(static_cast<std::size_t>(blanks), ' '));
  m.MoveTextCursor(1, 21);
  m.DrawTextLine(choiceName);
}

void Trevan::ShowWishHint() {
  textBlock = Text(texts::kWishHint);
  PrintTextBlock();
}

void Trevan::RequestNewChoice() {
  textBlock = Text(texts::kAskAgain);
  PrintTextBlock();
  PressEnterToContinue();
  DrawFunctionMenu();
  Jump(Entry::ResumePointer);
}

}  // namespace trevan
