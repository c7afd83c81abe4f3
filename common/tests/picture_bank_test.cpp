// Picture banks: loading at word 0, the view of one slot, the check of a slot in use, pasting.
#include "common/lesson/picture_bank.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/machine/binary_image.h"
#include "host/scripted_host.h"

namespace lesson {
namespace {

// A bank file of `words` words with one two-colour image of w x h pixels at `firstWord`, its
// rows filled with `fill`.
std::vector<std::uint8_t> BankFile(int words, int firstWord, int w, int h, std::uint8_t fill = 0) {
  std::vector<std::uint8_t> data(2 * static_cast<std::size_t>(words), 0);
  const auto at = 2 * static_cast<std::size_t>(firstWord);
  data[at] = static_cast<std::uint8_t>(w);
  data[at + 1] = static_cast<std::uint8_t>(w >> 8);
  data[at + 2] = static_cast<std::uint8_t>(h);
  data[at + 3] = static_cast<std::uint8_t>(h >> 8);
  const std::size_t bytes = static_cast<std::size_t>((w + 7) / 8) * static_cast<std::size_t>(h);
  for (std::size_t i = 0; i < bytes && at + 4 + i < data.size(); ++i) data[at + 4 + i] = fill;
  return machine::MakeBinaryImage(0xB800, 0x1234, data);
}

class PictureBankTest : public ::testing::Test {
 protected:
  PictureBankTest() : m(host, machine::CodePage::Koi8r) {}
  machine::RunResult Load(PictureBank& bank, std::vector<std::uint8_t> file) {
    host.SetFile("bank.mas", std::move(file));
    return machine::RunProgram(m, [&] { bank.Load(m, "bank.mas"); });
  }
  // The check of slot 1400 at the places given; the fatal message, or "" when it passes.
  std::string Check(int w, int h, std::vector<PastePlace> places, int bits = 1) {
    PictureBank bank(7001, 1400);
    if (!Load(bank, BankFile(7001, 1400, w * bits, h)).fatalMessage.empty()) return "load";
    const auto result = machine::RunProgram(m, [&] { bank.CheckSlot(1400, bits, places); });
    if (!result.fatalReport.empty()) {
      EXPECT_EQ(result.fatalMessage, "Illegal function call");
    }
    return result.fatalReport;
  }
  host::ScriptedHost host;
  machine::Machine m;
};

TEST_F(PictureBankTest, LoadsAtWordZeroLowByteFirstWhateverTheHeaderNames) {
  PictureBank bank(4801, 1400);
  std::vector<std::uint8_t> data(9602, 0);
  data[0] = 0x34;
  data[1] = 0x12;
  data[9600] = 0xCD;
  data[9601] = 0xAB;
  ASSERT_TRUE(Load(bank, machine::MakeBinaryImage(0xB800, 0x0010, data)).fatalMessage.empty());
  EXPECT_EQ(bank.Word(0), 0x1234);
  EXPECT_EQ(bank.Word(4800), 0xABCD);
  // A shorter file fills the bank's start only.
  PictureBank small(4801, 1400);
  ASSERT_TRUE(Load(small, machine::MakeBinaryImage(0, 0, std::vector<std::uint8_t>(3, 7)))
                  .fatalMessage.empty());
  EXPECT_EQ(small.Word(0), 0x0707);
  EXPECT_EQ(small.Word(1), 0x0007);
}

TEST_F(PictureBankTest, AFileLongerThanTheBankOrMissingIsFatal) {
  PictureBank bank(7001, 1400);
  const auto over = Load(bank, machine::MakeBinaryImage(0, 0, std::vector<std::uint8_t>(14003)));
  EXPECT_EQ(over.fatalMessage, "Illegal function call");
  EXPECT_NE(over.status, 0);
  EXPECT_TRUE(Load(bank, machine::MakeBinaryImage(0, 0, std::vector<std::uint8_t>(14002)))
                  .fatalMessage.empty());
  host.RemoveFile("bank.mas");
  EXPECT_EQ(machine::RunProgram(m, [&] { bank.Load(m, "bank.mas"); }).fatalMessage,
            "File not found");
}

TEST_F(PictureBankTest, ASlotIsAViewEndingWhereTheSlotEnds) {
  PictureBank bank(7001, 1400);
  ASSERT_TRUE(Load(bank, BankFile(7001, 5600, 16, 2, 0xFF)).fatalMessage.empty());
  const auto slot = bank.Slot(5600);
  EXPECT_EQ(slot.size(), 2800u);
  EXPECT_EQ(slot[0], 16);
  EXPECT_EQ(slot[4], 0xFF);
  EXPECT_THROW(bank.Slot(5601), std::invalid_argument);
  EXPECT_THROW(bank.Slot(7000), std::invalid_argument);  // word 7000 is no slot's start
}

TEST_F(PictureBankTest, ASlotInUseMustFitItsSlotAndTheScreenAtEachPlace) {
  const struct {
    int w, h;
    std::vector<PastePlace> places;
    int bits;
    std::string fault;  // part of the message, "" when the slot passes
  } cases[] = {
      {0, 0, {{64, 55}, {50, 42}}, 1, ""},              // an empty slot
      {208, 105, {{99, 55}, {104, 39}}, 1, ""},         // 26 x 105 = 2730 bytes
      {89, 215, {{0, 0}}, 1, "leaves the screen"},      // 12 x 215 fits the slot
      {96, 233, {{0, 0}}, 1, "leaves the screen"},      // exactly 2796 bytes
      {8, 2797, {{0, 0}}, 1, "does not fit its slot"},  // one byte over
      {97, 216, {{0, 0}}, 1, "does not fit its slot"},  // rows padded to 13 bytes
      {640, 200, {{0, 0}}, 1, "does not fit its slot"},
      {200, 100, {{440, 55}, {0, 100}}, 1, ""},
      {200, 100, {{0, 0}, {441, 55}}, 1, "leaves the screen at 441,55"},
      {16, 145, {{10, 55}}, 1, ""},
      {16, 146, {{10, 55}}, 1, "leaves the screen at 10,55"},
      {100, 50, {{220, 0}}, 2, ""},  // four colours: 320 wide
      {100, 50, {{221, 0}}, 2, "leaves the screen"},
  };
  for (const auto& c : cases) {
    const std::string message = Check(c.w, c.h, c.places, c.bits);
    if (c.fault.empty()) {
      EXPECT_EQ(message, "") << c.w << "x" << c.h;
    } else {
      EXPECT_NE(message.find(c.fault), std::string::npos) << c.w << "x" << c.h << ": " << message;
      EXPECT_NE(message.find("bank.mas, slot 1400"), std::string::npos) << message;
    }
  }
}

TEST_F(PictureBankTest, AWidthNotWholeInTheModeIsFatal) {
  PictureBank bank(7001, 1400);
  ASSERT_TRUE(Load(bank, BankFile(7001, 0, 121, 10)).fatalMessage.empty());
  const std::vector<PastePlace> places{{0, 0}};
  const auto result = machine::RunProgram(m, [&] { bank.CheckSlot(0, 2, places); });
  EXPECT_NE(result.fatalReport.find("slot 0"), std::string::npos);
}

TEST_F(PictureBankTest, PastesTheSlotWithTheCallersAction) {
  m.SetScreenMode(2);
  PictureBank bank(4801, 1400);
  ASSERT_TRUE(Load(bank, BankFile(4801, 2800, 8, 2, 0x81)).fatalMessage.empty());
  bank.Paste(m, 2800, {16, 55}, machine::PasteAction::Xor);
  EXPECT_EQ(m.display().Pixel(16, 55), 1);
  EXPECT_EQ(m.display().Pixel(17, 55), 0);
  EXPECT_EQ(m.display().Pixel(23, 56), 1);
  bank.Paste(m, 2800, {16, 55}, machine::PasteAction::Xor);  // exclusive-or twice: gone
  EXPECT_EQ(m.display().Pixel(16, 55), 0);
  EXPECT_EQ(m.display().Pixel(23, 56), 0);
}

}  // namespace
}  // namespace lesson
