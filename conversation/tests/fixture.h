// Small scripts with a node of every kind the engine carries out, one for each program.
#pragma once

#include "conversation/script.h"
#include "conversation/settings.h"

namespace conversation {

inline DialogueNode Node(NodeKind kind, std::string_view text) {
  DialogueNode node;
  node.kind = kind;
  node.text = text;
  return node;
}

// LUNDAR: a question of three options (one with two texts) leading to a follow-up and to two
// remarks, one printed like an option; then a question of two options leading to two endings.
inline Script LundarFixture() {
  Script s(8);
  s[0] = Node(NodeKind::MainQuestion, "What WOULD you do if you FOUND a wallet in the street?");
  s[0].picture = {0, 1};
  s[0].options = {{"I would take it to the police.", "", false},
                  {"I would keep it.", "Nobody would know.", false},
                  {"I would leave it where it was.", "", false}};
  s[0].next = {1, 3, 4};
  s[1] = Node(NodeKind::FollowUp, "Would you open it to look for the owner's name?");
  s[1].width = 30;
  s[1].options = {{"Yes, I would.", "", true}, {"No, I wouldn't.", "", false}};
  s[1].next = {2, 2};
  s[2] = Node(NodeKind::Remark, "That is very honest of you.");
  s[2].second = "Okay.";
  s[2].width = 30;
  s[2].next = {5};
  s[3] = Node(NodeKind::Remark, "Oh, you are a clever man! Okay.");
  s[3].asOption = true;
  s[3].next = {5};
  s[4] = Node(NodeKind::Remark, "Somebody else would take it, I am afraid. Okay.");
  s[4].width = 27;
  s[4].next = {5};
  s[5] = Node(NodeKind::MainQuestion, "What WOULD you say if a friend ASKED you for money?");
  s[5].picture = {0, 2, 205, 32};
  s[5].maxLines = 7;
  s[5].options = {{"I would give him some.", "", false}, {"I would say no.", "", false}};
  s[5].next = {6, 7};
  s[6] = Node(NodeKind::Ending, "");
  s[6].picture = {0, 8};
  s[6].lines = {{16, 5, "Well, ", true, ", thanks!", "", true}};
  s[7] = Node(NodeKind::Ending, "");
  s[7].picture = {0, 8};
  s[7].lines = {{17, 7, "Good luck", false, "", "", true},
                {19, 7, "to you, ", true, "!", "", true}};
  return s;
}

// GASTEN: a question leading to a follow-up of two texts with a picture, which sets the phrasing
// flag and is followed by a bare "Okay.", and to a remark with "Okay."; a question of two wordings
// leading to remarks, one that clears the box first and shows its picture after its text; a
// question leading to two endings, one of fixed lines with a flagged wording, one of a text.
inline Script GastenFixture() {
  Script s(10);
  s[0] = Node(NodeKind::MainQuestion, "Do you want your FRIEND TO BE honest?");
  s[0].maxLines = 4;
  s[0].picture = {0, 3};
  s[0].next = {1, 2};
  s[1] = Node(NodeKind::FollowUp, "Do you want him to tell you the truth?");
  s[1].second = "Even when it hurts?";
  s[1].picture = {0, 4};
  s[1].setFlagAfterAnswer = 1;
  s[1].next = {9, 9};
  s[2] = Node(NodeKind::Remark, "I see.");
  s[2].okay = true;
  s[2].setFlag = 0;
  s[2].next = {3};
  s[3] = Node(NodeKind::MainQuestion, "Do you want your FRIEND TO HELP you?");
  s[3].flagZeroText = "Well, do you want your friend to help you?";
  s[3].picture = {0, 3};
  s[3].next = {4, 5};
  s[4] = Node(NodeKind::Remark, "Good. Friends are there to help each other.");
  s[4].clearFirst = true;
  s[4].maxLines = 7;
  s[4].picture = {1, 2, -1, -1, true};
  s[4].next = {6};
  s[5] = Node(NodeKind::Remark, "Not everybody needs help.");
  s[5].picture = {1, 0};
  s[5].okay = true;
  s[5].next = {6};
  s[6] = Node(NodeKind::MainQuestion, "Do you want your FRIEND TO COME today?");
  s[6].picture = {0, 3};
  s[6].next = {7, 8};
  s[7] = Node(NodeKind::Ending, "");
  s[7].picture = {1, 1};
  s[7].lines = {{13, 14, "Bravo ", true, "!", "", true},
                {17, 4, "self ", false, "", "", false},
                {17, 9, "a horse...", false, "", "a dog...", true}};
  s[8] = Node(NodeKind::Ending, "Then you will spend the evening alone with a good book.");
  s[8].picture = {0, 4};
  s[9] = Node(NodeKind::Remark, "");
  s[9].okay = true;
  s[9].next = {3};
  return s;
}

inline Script Fixture(Program p) {
  return p == Program::Lundar ? LundarFixture() : GastenFixture();
}

}  // namespace conversation
