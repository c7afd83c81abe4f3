#include "conversation/gasten.h"
#include "conversation/gasten_texts.h"

namespace conversation {

namespace {

namespace t = texts::gasten;

// The nodes by the answers that lead to them: Q3yn is reached by yes to question 3, then no.
// clang-format off
enum Id : int {
  Q1, Q1y, Q1yy, Q1yn, Q1n,
  Q2, Q2y, Q2yy, Q2n, Q2ny, Q2nn,
  Q3, Q3y, Q3yy, Q3yn, Q3n,
  Q4, Q4y, Q4yy, Q4yn, Q4n,
  Q5, Q5y, Q5yn, Q5ynn, Q5n, Q5ny, Q5nn, Q5nnn, Q5nnnn,
  HorseEnding, BravoEnding,
  kNodes
};
// clang-format on

constexpr int kFirstBank = 0, kSecondBank = 1;
// The interlocutor, at every main question.
constexpr NodePicture kInterlocutor{kFirstBank, 3};

DialogueNode Question(std::string_view text, int yes, int no) {
  DialogueNode node;
  node.kind = NodeKind::MainQuestion;
  node.text = text;
  node.picture = kInterlocutor;
  node.next = {yes, no, kClosingMelody};
  return node;
}

DialogueNode FollowUp(std::string_view text, int yes, int no, NodePicture picture = {}) {
  DialogueNode node;
  node.kind = NodeKind::FollowUp;
  node.text = text;
  node.picture = picture;
  node.next = {yes, no, kClosingMelody};
  return node;
}

DialogueNode Remark(std::string_view text, int next, NodePicture picture = {}) {
  DialogueNode node;
  node.kind = NodeKind::Remark;
  node.text = text;
  node.picture = picture;
  node.next = {next, kClosingMelody, kClosingMelody};
  return node;
}

// A remark that is the bare "Okay." below the text before it.
DialogueNode Okay(int next) {
  DialogueNode node = Remark("", next);
  node.okay = true;
  return node;
}

// The advice ending: the name in its first line, and its last words, "a horse..." or "a dog...",
// by the phrasing flag.
DialogueNode AdviceEnding(NodePicture picture) {
  DialogueNode node;
  node.kind = NodeKind::Ending;
  node.clearFirst = true;
  node.picture = picture;
  node.lines = {{13, 4, t::kAdvice, true, t::kAdviceEnd, "", true},
                {15, 4, t::kAdvice2, false, "", "", true},
                {17, 4, t::kAdvice3, false, "", "", false},
                {17, 9, t::kAdviceHorse, false, "", t::kAdviceDog, true}};
  return node;
}

}  // namespace

// Every branch of questions 1 to 4 ends in a remark and goes on to the next question; every
// branch of question 5 ends in an ending. The texts of a question stand below each other in the
// comment box; each question's texts are written to fit its five line slots.
Script GastenScript() {
  Script s(kNodes);

  s[Q1] = Question(t::kQuestion1, Q1y, Q1n);
  s[Q1].maxLines = 4;
  s[Q1y] = FollowUp(t::kQ1y, Q1yy, Q1yn, {kFirstBank, 4});
  s[Q1yy] = Remark(t::kQ1yy, Q2, {kFirstBank, 1});
  s[Q1yn] = Remark(t::kQ1yn, Q2);
  s[Q1n] = Remark(t::kQ1n, Q2);

  // Each branch chooses the wording of question 3.
  s[Q2] = Question(t::kQuestion2, Q2y, Q2n);
  s[Q2y] = FollowUp(t::kQ2y, Q2yy, Q2yy, {kFirstBank, 6});
  s[Q2yy] = Okay(Q3);
  s[Q2yy].setFlag = 1;
  s[Q2n] = FollowUp(t::kQ2n, Q2ny, Q2nn);
  s[Q2ny] = Remark(t::kQ2ny, Q3, {kFirstBank, 7});
  s[Q2ny].setFlag = 0;
  s[Q2nn] = Okay(Q3);
  s[Q2nn].setFlag = 1;

  // Each branch chooses the wording of question 4.
  s[Q3] = Question(t::kQuestion3, Q3y, Q3n);
  s[Q3].flagZeroText = t::kQuestion3FlagZero;
  s[Q3y] = FollowUp(t::kQ3y, Q3yy, Q3yn, {kFirstBank, 8});
  // A question left unanswered: any key goes on.
  s[Q3yy] = Remark(t::kQ3yy, Q4);
  s[Q3yy].setFlag = 1;
  s[Q3yn] = Remark(t::kQ3yn, Q4, {kFirstBank, 5});
  s[Q3yn].setFlag = 0;
  s[Q3n] = Remark(t::kQ3n, Q4, {kFirstBank, 2});
  s[Q3n].setFlag = 0;

  s[Q4] = Question(t::kQuestion4, Q4y, Q4n);
  s[Q4].flagZeroText = t::kQuestion4FlagZero;
  s[Q4y] = FollowUp(t::kQ4y, Q4yy, Q4yn, {kSecondBank, 0});
  for (const int remark : {Q4yy, Q4yn}) {
    s[remark] = Remark(remark == Q4yy ? t::kQ4yy : t::kQ4yn, Q5, {kSecondBank, 2, -1, -1, true});
    s[remark].maxLines = 7;
  }
  s[Q4n] = Remark(t::kQ4n, Q5, {kSecondBank, 3});

  // Its branches end in the endings, with no key between.
  s[Q5] = Question(t::kQuestion5, Q5y, Q5n);
  s[Q5y] = FollowUp(t::kQ5y, HorseEnding, Q5yn, {kSecondBank, 5});
  s[Q5y].second = t::kQ5yWorkLikeAHorse;
  s[Q5yn] = FollowUp(t::kQ5ynHelp, BravoEnding, Q5ynn);
  s[Q5yn].second = t::kQ5yn;
  s[Q5yn].clearFirst = true;
  s[Q5yn].maxLines = 7;
  // The cooking ending: a text from the top of the cleared box.
  s[Q5ynn].kind = NodeKind::Ending;
  s[Q5ynn].text = t::kQ5ynn;
  s[Q5ynn].clearFirst = true;
  s[Q5ynn].picture = {kFirstBank, 4};
  s[Q5n] = FollowUp(t::kQ5n, Q5ny, Q5nn, {kSecondBank, 6});
  // The advice ending straight after it says "a dog...".
  s[Q5n].setFlagAfterAnswer = 0;
  s[Q5ny] = AdviceEnding({kSecondBank, 4});
  s[Q5nn] = FollowUp(t::kQ5nn, BravoEnding, Q5nnn);
  s[Q5nnn] = FollowUp(t::kQ5nnn, BravoEnding, Q5nnnn);
  s[Q5nnn].clearFirst = true;
  s[Q5nnn].maxLines = 7;
  s[Q5nnnn] = AdviceEnding({kFirstBank, 0});
  s[Q5nnnn].setFlag = 1;

  s[HorseEnding].kind = NodeKind::Ending;
  s[HorseEnding].picture = {kFirstBank, 0};
  s[HorseEnding].lines = {{13, 4, t::kHorse1, false, "", "", true},
                          {15, 4, t::kHorse2, false, "", "", true}};
  s[BravoEnding].kind = NodeKind::Ending;
  s[BravoEnding].picture = {kSecondBank, 1};
  s[BravoEnding].lines = {{13, 14, t::kBravo, true, t::kBravoEnd, "", true},
                          {15, 4, t::kBravo2, false, "", "", true},
                          {17, 4, t::kBravo3, false, "", "", true}};
  return s;
}

}  // namespace conversation
