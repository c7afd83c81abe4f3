// The branch walker over the fixture scripts of both programs, and the faults it finds.
#include "conversation/tests/walker.h"

#include <gtest/gtest.h>

#include "common/machine/binary_image.h"
#include "conversation/tests/fixture.h"

namespace conversation {
namespace {

std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

TEST(Walker, EveryBranchOfTheFixturesPrintsWholeInsideItsBoxes) {
  for (const Program p : {Program::Lundar, Program::Gasten}) {
    const std::vector<std::string> faults = WalkBranches(p, Fixture(p));
    EXPECT_TRUE(faults.empty()) << Joined(faults);
  }
}

TEST(Walker, TheShippedScriptsWalkClean) {
  EXPECT_TRUE(WalkBranches(Program::Lundar, LundarScript()).empty());
  EXPECT_TRUE(WalkBranches(Program::Gasten, GastenScript()).empty());
}

// A LUNDAR bank whose slot 1 holds a picture of w x h pixels.
std::vector<std::uint8_t> LundarBank(int w, int h) {
  std::vector<std::uint8_t> data(10482, 0);
  data[1160] = static_cast<std::uint8_t>(2 * w);
  data[1162] = static_cast<std::uint8_t>(h);
  return machine::MakeBinaryImage(0x2000, 0, data);
}

TEST(Walker, FindsCutTextsLongWordsStrayLinesAndPicturesTooBig) {
  const struct {
    const char* what;
    void (*spoil)(Script&);
    const char* fault;
  } cases[] = {
      {"a question too long for its lines",
       [](Script& s) {
         s[0].text =
             "What WOULD you do if you FOUND a wallet full of money in the street on a "
             "rainy day, with nobody around you at all, and nobody at the windows of "
             "the houses either?";
       },
       "the text at row 5 is cut"},
      {"a word longer than the width",
       [](Script& s) { s[3].text = "Extraordinarily-clever-and-brave man!"; },
       "has a word longer than its width"},
      {"a follow-up whose options run below the box",
       [](Script& s) {
         s[1].text =
             "Would you open it to look for the owner's name, or his address, or a "
             "telephone number, or anything at all that would tell you who he was?";
         s[1].options[1].text =
             "No, I wouldn't, because it would not be right to look into "
             "another man's wallet.";
       },
       "leaves its box on row 24"},
      {"a picture pasted left of the picture area",
       [](Script& s) {
         s[5].picture = {0, 2, 100, 32};
       },
       "the picture of bank 0, slot 2 leaves the picture area"},
      {"an ending line past the box's right edge",
       [](Script& s) { s[6].lines[0].after = ", you are very kind."; },
       "the line at row 16 leaves the comment box"},
  };
  for (const auto& c : cases) {
    Script script = LundarFixture();
    c.spoil(script);
    const std::string faults = Joined(WalkBranches(Program::Lundar, script));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << "\n" << faults;
  }
  // Slot 1 fits its slot and the screen, but not the picture area.
  const std::string wide = Joined(
      WalkBranches(Program::Lundar, LundarFixture(), "Ann", {{"lundar.mas", LundarBank(76, 40)}}));
  EXPECT_NE(wide.find("the picture of bank 0, slot 1 leaves the picture area"), std::string::npos)
      << wide;
  EXPECT_TRUE(
      WalkBranches(Program::Lundar, LundarFixture(), "Ann", {{"lundar.mas", LundarBank(68, 68)}})
          .empty());
}

// GASTEN's comment box is cleared short of its last column: a full line before a clearing keeps
// pixels, one a character shorter does not.
TEST(Walker, FindsALineThatAClearingOfTheCommentBoxLeavesPartly) {
  const struct {
    std::string_view text;
    bool fault;
  } cases[] = {
      {"Do you want your friend to tell you the truth?", true},
      {"Do you want your friend to tell me the truth?", false},
  };
  for (const auto& c : cases) {
    Script script = GastenFixture();
    script[1].text = c.text;
    script[1].next = {7, 8};  // the endings, which clear the comment box
    const std::string faults = Joined(WalkBranches(Program::Gasten, script));
    EXPECT_EQ(
        faults.find("the text at row 13 keeps pixels past x 300 on row 13") != std::string::npos,
        c.fault)
        << c.text << "\n"
        << faults;
  }
}

}  // namespace
}  // namespace conversation
