// The diagnosis dialogue as data: which branch a wrong choice opens, and the steps of every
// branch and of the three tails that branches share. Trevan::RunBranch carries them out.
#pragma once

#include <span>
#include <string_view>

namespace trevan::dialogue {

enum class Branch {
  NotConditional,
  ComplexSentence,
  WishToTenses,
  SeeCondition,
  ComplexCondition,
  WishCondition,
  SimpleNoTenses,
  SimpleNoCondition,
  ShouldMeaning,
  WouldNotShould,
  OtherWould,
  ModalNotTenses,
  ModalNotCondition,
  // The shared tails.
  TenseAnalysisStep,
  ConditionDescribedStep,
  ModalShadeStep,
};
inline constexpr int kBranchCount = 16;

enum class StepKind {
  Reproach,       // OpenReproach: two rows
  WishHint,       // ShowWishHint, only when the learner chose the wishes line
  Say,            // the text, one row a line
  AskYesNo,       // the text, an answer, its graded echo
  AskTense,       // the text, a tense key, its graded echo
  PauseAndClear,  // the pause prompt, then the dialogue area is emptied and starts on row 7
  Request,        // RequestNewChoice: ends the branch
  BackToMenu,     // the pause prompt, the menu, the pointer: ends the branch without a request
  GoOn,           // carries on with the steps of `tail`
};

enum class Expect { None, Yes, No, Past, Future };

struct Step {
  StepKind kind;
  std::string_view text = {};  // UTF-8; for a named step, the part before the choice's name
  Expect expect = Expect::None;
  // A named step's text is `text` + the name of the function chosen + `afterName`.
  bool named = false;
  std::string_view afterName = {};
  Branch tail = Branch::NotConditional;  // for GoOn
};

// The branch that a wrong choice s opens for a sentence of function c with simpleFlag f: the
// first row of the selection table that holds. s = c never comes here.
Branch SelectBranch(int c, int s, int f);

std::span<const Step> StepsOf(Branch branch);
std::string_view NameOf(Branch branch);

}  // namespace trevan::dialogue
