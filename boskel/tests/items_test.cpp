// Item selection and the six record readers, on small lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "boskel/tests/probe.h"
#include "common/lesson/data_text.h"
#include "host/scripted_host.h"

namespace boskel {
namespace {

class ItemsTest : public ::testing::Test {
 protected:
  ItemsTest() : m(host, machine::CodePage::Koi8r), boskel(m) {}
  void Use(std::string_view text) {
    probe.UseData(lesson::DataListFromText(text, machine::CodePage::Koi8r));
  }
  host::ScriptedHost host;
  machine::Machine m;
  Boskel boskel;
  BoskelProbe probe{boskel};
};

TEST_F(ItemsTest, ShuffleGroupsGivesAPermutationAtEverySecond) {
  for (const int n : {10, 11}) {
    std::array<int, 12> firsts{};
    std::set<std::vector<int>> orders;
    for (int second = 0; second < 60; ++second) {
      host.SetClock(12, 30, second);
      probe.ShuffleGroups(n);
      std::vector<int> order(probe.groupOrder().begin(), probe.groupOrder().begin() + n);
      ++firsts[order[0]];
      orders.insert(order);
      std::sort(order.begin(), order.end());
      for (int i = 0; i < n; ++i) ASSERT_EQ(order[i], i + 1) << "n " << n << " second " << second;
    }
    EXPECT_GE(orders.size(), 50u);
    // The end groups lead half as often as the others: about 60/(2(n-1)) times each.
    const double inner = (60.0 - firsts[1] - firsts[n]) / (n - 2);
    EXPECT_LT(firsts[1] + firsts[n], 2 * inner + 3) << n;
  }
}

TEST_F(ItemsTest, PickItemWithinOneSecondGivesTheSameVariant) {
  probe.groupSize() = {0, 4, 4, 3, 1};
  host.SetClock(8, 0, 17);
  probe.ShuffleGroups(4);
  for (int i = 0; i < 4; ++i) {
    const int group = probe.groupOrder()[probe.itemsTaken()];
    probe.PickItem();
    const int first = probe.variant();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, probe.groupSize()[group]);
    if (probe.groupSize()[group] == 1) {
      EXPECT_EQ(first, 1);
    }
    --probe.itemsTaken();
    probe.PickItem();
    EXPECT_EQ(probe.variant(), first);
    EXPECT_EQ(probe.attempts(), 0);
  }
  EXPECT_EQ(probe.itemsTaken(), 4);
}

TEST_F(ItemsTest, ReadersKeepTheRecordNumberedVariantAcrossLines) {
  Use(R"list(@ex1-sizes
4,1
@ex1-g1
"One, first  ...   x.",a,b,c,d,1
Two  ...   y.\more
e,f,g,h,0
Three  ...   z.,i,j
k,l,0
Four  ...   w.,m,n,o,p,1
@ex1-g2
Only  ...   v.,q,r,s,t,0
)list");
  probe.ReadGroupSizes(1, 2);
  EXPECT_EQ(probe.groupSize()[1], 4);
  EXPECT_EQ(probe.groupSize()[2], 1);
  const struct {
    int variant;
    const char* sentence;
    const char* first;
    int flag;
  } cases[] = {{1, "One, first  ...   x.", "a", 1},
               {2, "Two  ...   y.\\more", "e", 0},
               {3, "Three  ...   z.", "i", 0},
               {4, "Four  ...   w.", "m", 1}};
  for (const auto& c : cases) {
    probe.Restore("ex1-g1");
    probe.variant() = c.variant;
    probe.ReadChoiceItem();
    EXPECT_EQ(probe.textBlock(), c.sentence);
    EXPECT_EQ(probe.option()[1], c.first);
    EXPECT_EQ(probe.secondAlsoRight(), c.flag);
  }
  probe.Restore("ex1-g2");
  probe.variant() = 1;
  probe.ReadChoiceItem();
  EXPECT_EQ(probe.option()[4], "t");
}

TEST_F(ItemsTest, EachRecordKindFillsItsFields) {
  Use(R"list(@t
"ENGLISH.","Правильно \так.","Неверно."
@v
"I wish Alec  ...   ill.",2,not to fall,had not fallen,"hadn't fallen"
@p
"Перевод.",11,YOU,WOULD ACCEPT,I,WAS,THIS OFFER,SHOULD ACCEPT,ACCEPTED,WILL ACCEPT,SHALL ACCEPT
IF,WERE,4,9230214,92A0254,92A0214,9230254
@q
"What would happen?\(win more games)",They,more games,1,would win
@r
"Перевод.","The bank is not open.","If the bank was/were open I could/would/\/should get it."
If the bank,5,wasopen,wereopen,couldget
wouldget,shouldget
)list");
  probe.variant() = 1;
  probe.Restore("t");
  probe.ReadTranslationItem();
  EXPECT_EQ(probe.textBlock(), "ENGLISH.");
  EXPECT_EQ(probe.rightTranslation(), m.Encode("Правильно \\так."));
  EXPECT_EQ(probe.wrongTranslation(), m.Encode("Неверно."));

  probe.Restore("v");
  probe.ReadVerbFormItem();
  EXPECT_EQ(probe.formCount(), 2);
  EXPECT_EQ(probe.form()[0], "not to fall");
  EXPECT_EQ(probe.form()[2], "hadn't fallen");

  probe.Restore("p");
  probe.ReadPiecesItem();
  EXPECT_EQ(probe.pieceCount(), 11);
  EXPECT_EQ(probe.piece()[9], "IF");
  EXPECT_EQ(probe.codeCount(), 4);
  EXPECT_EQ(probe.pieceCode()[3], "9230254");
  EXPECT_EQ(probe.textBlock(), m.Encode("Перевод."));

  probe.Restore("q");
  probe.ReadPredicateItem();
  EXPECT_EQ(probe.textBlock(), "What would happen?\\(win more games)");
  EXPECT_EQ(probe.subject(), "They");
  EXPECT_EQ(probe.answerRest(), "more games");
  EXPECT_EQ(probe.predicateCount(), 1);
  EXPECT_EQ(probe.predicate()[0], "would win");

  probe.Restore("r");
  probe.ReadParaphraseItem();
  EXPECT_EQ(probe.textBlock(), "The bank is not open.");
  EXPECT_EQ(probe.answerBeginning(), "If the bank");
  EXPECT_EQ(probe.fragmentCount(), 5);
  EXPECT_EQ(probe.fragment()[4], "shouldget");
}

TEST_F(ItemsTest, ACountBeyondItsSlotsIsFatal) {
  Use("@v\nx,5,a,b,c,d,e,f\n");
  probe.variant() = 1;
  probe.Restore("v");
  EXPECT_THROW(probe.ReadVerbFormItem(), machine::FatalError);
}

}  // namespace
}  // namespace boskel
