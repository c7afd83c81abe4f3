#include "conversation/lundar.h"

namespace conversation {

namespace {

// The nodes in the order of the conversation; Q3a is the node reached by answer a to question 3,
// Q3ab the one reached by a and then b.
// clang-format off
enum Id : int {
  Q1, Q1a, Q1aa, Q1ab, Q1b, Q1ba, Q1bb, Q1c, Q1ca, Q1cb, Q2, Q2a, Q2aa, Q2ab, Q2b, Q3, Q3a, Q3aa,
  Q3ab, Q3b, Q3ba, Q3bb, Q4, Q4a, Q4aa, Q4c, Q4ca, Q4cb, Q5, Q5a, Q5aa, Q5ab, Q5b, Q6, Q6a, Q6aa,
  Q6ab, Q6b, Q6ba, Q6bb, Q6c, Q7, Q7a, Q7b, End1, End2, End3, kNodes
};
// clang-format on

}  // namespace

Script LundarScript() {
  Script s(kNodes);

  // Question 1.
  s[Q1].kind = NodeKind::MainQuestion;
  s[Q1].text = "What WOULD you do if you SAW a man beating a child?";
  s[Q1].picture = {0, 3};
  s[Q1].options = {{"I would try to stop him.", "", false},
                   {"I would call a policeman if one were around.", "", false},
                   {"I would turn a blind eye.", "", false}};
  s[Q1].next = {Q1a, Q1b, Q1c};
  s[Q1a].kind = NodeKind::FollowUp;
  s[Q1a].text = "Good for you! But wouldn't you call a policeman to lead him away?";
  s[Q1a].width = 30;
  s[Q1a].options = {{"I wouldn't need one.", "", false},
                    {"I would, if the hooligan attacked me.", "", false}};
  s[Q1a].next = {Q1aa, Q1ab};
  s[Q1aa].kind = NodeKind::Remark;
  s[Q1aa].text = "You are a brave and strong guy! Okay.";
  s[Q1aa].width = 30;
  s[Q1aa].next = {Q2};
  s[Q1ab].kind = NodeKind::Remark;
  s[Q1ab].text = "That's quite reasonable. Okay.";
  s[Q1ab].width = 27;
  s[Q1ab].next = {Q2};
  s[Q1b].kind = NodeKind::FollowUp;
  s[Q1b].text = "And if he wasn't?";
  s[Q1b].width = 27;
  s[Q1b].options = {{"Then I would try to stop him myself.", "", false},
                    {"Then I would try to draw people's attention to him.", "", false}};
  s[Q1b].next = {Q1ba, Q1bb};
  s[Q1ba].kind = NodeKind::Remark;
  s[Q1ba].text = "Oh, you are a brave man! Okay.";
  s[Q1ba].width = 27;
  s[Q1ba].asOption = true;
  s[Q1ba].next = {Q2};
  s[Q1bb].kind = NodeKind::Remark;
  s[Q1bb].text = "Many people in your place would do the same. Okay.";
  s[Q1bb].width = 27;
  s[Q1bb].next = {Q2};
  s[Q1c].kind = NodeKind::FollowUp;
  s[Q1c].text = "Really? Wouldn't you even try to draw people's attention to the man?";
  s[Q1c].width = 30;
  s[Q1c].options = {{"Well, perhaps I would.", "", false},
                    {"No, the hooligan would attack me.", "", false}};
  s[Q1c].next = {Q1ca, Q1cb};
  s[Q1ca].kind = NodeKind::Remark;
  s[Q1ca].text = "I'm afraid you are not very brave. A young man could be more courageous. Okay.";
  s[Q1ca].width = 30;
  s[Q1ca].next = {Q2};
  s[Q1cb].kind = NodeKind::Remark;
  s[Q1cb].text = "You are a coward, and girls never love cowards. Okay.";
  s[Q1cb].width = 30;
  s[Q1cb].next = {Q2};

  // Question 2: one line more for every text of the question.
  s[Q2].kind = NodeKind::MainQuestion;
  s[Q2].text = "Now, what WOULD you do if you FOUND somebody's gold watch?";
  s[Q2].maxLines = 7;
  s[Q2].picture = {0, 6};
  s[Q2].options = {{"I would keep the watch for myself.", "", false},
                   {"I would take it to the lost property office.", "", false}};
  s[Q2].next = {Q2a, Q2b};
  s[Q2a].kind = NodeKind::FollowUp;
  s[Q2a].text = "But that would be dishonest! Wouldn't you try to find the man who lost it?";
  s[Q2a].width = 30;
  s[Q2a].options = {{"Maybe I would.", "", false}, {"No, I wouldn't.", "", false}};
  s[Q2a].next = {Q2aa, Q2ab};
  s[Q2aa].kind = NodeKind::Remark;
  s[Q2aa].text = "You are not a man to be taken into confidence, I see. But then hardly anyone is.";
  s[Q2aa].width = 30;
  s[Q2aa].next = {Q3};
  s[Q2ab].kind = NodeKind::Remark;
  s[Q2ab].text =
      "That's very bad! Nobody would trust you an inch. I hope you never find other people's "
      "things.";
  s[Q2ab].second = "Okay. Now, let's see how tough you are.";
  s[Q2ab].width = 30;
  s[Q2ab].next = {Q3};
  s[Q2b].kind = NodeKind::Remark;
  s[Q2b].text = "You are an honest man. A man like you could be taken into confidence.";
  s[Q2b].width = 27;
  s[Q2b].next = {Q3};

  // Question 3: its picture a pixel left of the others.
  s[Q3].kind = NodeKind::MainQuestion;
  s[Q3].text =
      "Now, what WOULD you do if at an opera performance you suddenly FELT an awful toothache?";
  s[Q3].picture = {0, 1, 205, 32};
  s[Q3].options = {{"I would go home immediately.", "", false},
                   {"I would sit on patiently to the end.", "", false}};
  s[Q3].next = {Q3a, Q3b};
  s[Q3a].kind = NodeKind::FollowUp;
  s[Q3a].text = "But you would disturb the performance, wouldn't you?";
  s[Q3a].width = 30;
  s[Q3a].options = {{"Oh,I would announce loudly:", "I've got a toothache! May I go home? ", true},
                    {"I would try to leave the auditorium as quietly as possible.", "", true}};
  s[Q3a].next = {Q3aa, Q3ab};
  s[Q3aa].kind = NodeKind::Remark;
  s[Q3aa].text =
      "You would ruin the performance! You had better leave as quietly as possible, so that nobody "
      "would notice you. Okay. Now my next question for you.";
  s[Q3aa].width = 30;
  s[Q3aa].next = {Q4};
  s[Q3ab].kind = NodeKind::Remark;
  s[Q3ab].text = "Don't worry, I hope your neighbours wouldn't be annoyed. Now my next question.";
  s[Q3ab].width = 30;
  s[Q3ab].next = {Q4};
  s[Q3b].kind = NodeKind::FollowUp;
  s[Q3b].text = "You wouldn't even groan?";
  s[Q3b].width = 30;
  s[Q3b].options = {{"No, I wouldn't.", "", false}, {"Maybe...a little.", "", false}};
  s[Q3b].next = {Q3ba, Q3bb};
  s[Q3ba].kind = NodeKind::Remark;
  s[Q3ba].text = "You are very tough! I wish I were as tough as you. Now my next question.";
  s[Q3ba].width = 30;
  s[Q3ba].next = {Q4};
  s[Q3bb].kind = NodeKind::Remark;
  s[Q3bb].text =
      "Nevertheless, you are very tough. I wish I were as tough as you. Now my next question.";
  s[Q3bb].width = 30;
  s[Q3bb].next = {Q4};

  // Question 4.
  s[Q4].kind = NodeKind::MainQuestion;
  s[Q4].text = "What places in London WOULD you visit if you HAD a chance to go there?";
  s[Q4].picture = {0, 5};
  s[Q4].options = {
      {"I would visit only shops.", "", false},
      {"I would visit museums.", "", false},
      {"I would drop into Buckingham Palace on my way to 10, Downing Street.", "", false}};
  s[Q4].next = {Q4a, Q4a, Q4c};
  s[Q4a].kind = NodeKind::FollowUp;
  s[Q4a].text =
      "Wouldn't you even visit the Queen and the Prime Minister? They would be much offended!";
  s[Q4a].width = 30;
  s[Q4a].options = {{"I would give them a ring.", "", false},
                    {"I would send them a post-card.", "", false}};
  s[Q4a].next = {Q4aa, Q4aa};
  s[Q4aa].kind = NodeKind::Remark;
  s[Q4aa].text = "I hope that would satisfy them. Now my next question.";
  s[Q4aa].width = 30;
  s[Q4aa].next = {Q5};
  s[Q4c].kind = NodeKind::FollowUp;
  s[Q4c].text = "I'm sure the Queen and the Prime Minister would be happy to have you as a guest.";
  s[Q4c].width = 30;
  s[Q4c].options = {{"Sure they would.", "", false}, {"At least I hope so.", "", false}};
  s[Q4c].next = {Q4ca, Q4cb};
  s[Q4ca].kind = NodeKind::Remark;
  s[Q4ca].text = "You are not very modest, are you?";
  s[Q4ca].second =
      "When you are in Buckingham Palace, remember me to Her Majesty. Now my next question.";
  s[Q4ca].width = 30;
  s[Q4ca].next = {Q5};
  s[Q4cb].kind = NodeKind::Remark;
  s[Q4cb].text =
      "So do I. When you are in Buckingham Palace, remember me to Her Majesty. Now my next "
      "question.";
  s[Q4cb].width = 30;
  s[Q4cb].next = {Q5};

  // Question 5.
  s[Q5].kind = NodeKind::MainQuestion;
  s[Q5].text = "What WOULD you do if you WON 10,000 roubles in a lottery?";
  s[Q5].picture = {0, 4};
  s[Q5].options = {{"I would spend it all on myself.", "", false},
                   {"I would buy presents for my friends.", "", false}};
  s[Q5].next = {Q5a, Q5b};
  s[Q5a].kind = NodeKind::FollowUp;
  s[Q5a].text = "Wouldn't you at least take your friends to a restaurant to celebrate the event?";
  s[Q5a].width = 30;
  s[Q5a].options = {{"Perhaps I would.", "", false},
                    {"Frankly, I don't think so.", "Restaurants are expensive nowadays.", false}};
  s[Q5a].next = {Q5aa, Q5ab};
  s[Q5aa].kind = NodeKind::Remark;
  s[Q5aa].text = "At least you would buy your friends a drink! But you could be more generous.";
  s[Q5aa].second = "Okay. Here is another question.";
  s[Q5aa].width = 30;
  s[Q5aa].next = {Q6};
  s[Q5ab].kind = NodeKind::Remark;
  s[Q5ab].text = "How greedy you are! I wish I had never had such a friend.";
  s[Q5ab].second = "Okay. Here is another question.";
  s[Q5ab].width = 30;
  s[Q5ab].next = {Q6};
  s[Q5b].kind = NodeKind::Remark;
  s[Q5b].text = "How generous you are! I wish I had such a friend.";
  s[Q5b].second = "Okay. Here is another question.";
  s[Q5b].width = 30;
  s[Q5b].next = {Q6};

  // Question 6.
  s[Q6].kind = NodeKind::MainQuestion;
  s[Q6].text = "What WOULD you do if your guest BROKE your favourite cup?";
  s[Q6].picture = {0, 7};
  s[Q6].options = {{"I would demand that the guest leave the house.", "", false},
                   {"I would ask him to buy a new cup.", "", false},
                   {"I would say that it was all right.", "", false}};
  s[Q6].next = {Q6a, Q6b, Q6c};
  s[Q6a].kind = NodeKind::FollowUp;
  s[Q6a].text = "But you would insult your guest! He would never come again.";
  s[Q6a].width = 30;
  s[Q6a].options = {{"Let him! I wouldn't want to see him again.", "", true},
                    {"I might forgive him if he bought me another cup.", "", false}};
  s[Q6a].next = {Q6aa, Q6ab};
  s[Q6aa].kind = NodeKind::Remark;
  s[Q6aa].text = "You are not a gentleman! No girl would marry such a rude fellow. Okay.";
  s[Q6aa].width = 30;
  s[Q6aa].next = {Q7};
  s[Q6ab].kind = NodeKind::FollowUp;
  s[Q6ab].text = "Then your guest would think you were greedy.";
  s[Q6ab].width = 30;
  s[Q6ab].options = {{"Let him! I would still want another cup.", "", false},
                     {"Hmm...I wouldn't like that. I would say nothing.", "", true}};
  s[Q6ab].next = {Q6ba, Q6bb};
  s[Q6b].kind = NodeKind::FollowUp;
  s[Q6b].text = "But your guest would think you were greedy!";
  s[Q6b].width = 30;
  s[Q6b].options = {{"Let him. I would still want another cup.", "", true},
                    {"Hmm... I wouldn't like that, so I wouldn't argue.", "", false}};
  s[Q6b].next = {Q6ba, Q6bb};
  s[Q6ba].kind = NodeKind::Remark;
  s[Q6ba].text = "You are not a gentleman! No girl would marry such a greedy man. Okay.";
  s[Q6ba].width = 30;
  s[Q6ba].next = {Q7};
  s[Q6bb].kind = NodeKind::Remark;
  s[Q6bb].text = "Right! You could be a gentleman!";
  s[Q6bb].width = 30;
  s[Q6bb].next = {Q7};
  s[Q6c].kind = NodeKind::Remark;
  s[Q6c].text = "Bravo! You are a gentleman. In your place I would do the same.";
  s[Q6c].width = 27;
  s[Q6c].next = {Q7};

  // Question 7: the endings follow.
  s[Q7].kind = NodeKind::MainQuestion;
  s[Q7].text = "Now what WOULD you do if you SAW a woman repairing her car in the rain?";
  s[Q7].picture = {0, 2};
  s[Q7].options = {{"I would hold an umbrella over her head.", "", false},
                   {"I would repair her car myself. It's no job for a housewife.", "", false}};
  s[Q7].next = {Q7a, Q7b};
  s[Q7a].kind = NodeKind::FollowUp;
  s[Q7a].text = "Do you think the woman would be thankful to you?";
  s[Q7a].width = 27;
  s[Q7a].options = {{"Sure she would.", "", false}, {"I hope she would kiss me.", "", false}};
  s[Q7a].next = {End1, End1};
  s[Q7b].kind = NodeKind::FollowUp;
  s[Q7b].text = "The woman would be so thankful that she might kiss you. Would you let her?";
  s[Q7b].width = 30;
  s[Q7b].options = {{"Sure I would!", "", false}, {"Never!", "", false}};
  s[Q7b].next = {End2, End3};

  // The endings: the learner's name as typed, nothing added around it.
  s[End1].kind = NodeKind::Ending;
  s[End1].picture = {0, 8};
  s[End1].lines = {{16, 5, "Hmm...It seems to me you know", false, "", "", true},
                   {17, 5, "little about woman, ", true, "", "", true}};
  s[End2].kind = NodeKind::Ending;
  s[End2].picture = {0, 8};
  s[End2].lines = {{17, 7, "Ha! Ha! Good luck", false, "", "", true},
                   {19, 7, "to you, ", true, "!", "", true}};
  s[End3].kind = NodeKind::Ending;
  s[End3].picture = {0, 8};
  s[End3].lines = {{15, 6, "    You wouldn't? ", false, "", "", true},
                   {17, 6, "Well, ", true, ", you are a", "", true},
                   {18, 6, "helpful man but you should", false, "", "", true},
                   {19, 6, "enjoy life more! Okay. ", false, "", "", true}};
  return s;
}

}  // namespace conversation
