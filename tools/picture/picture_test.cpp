#include "tools/picture/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/picture/bank.h"

namespace picture {
namespace {

namespace fs = std::filesystem;

const std::string kTestData = GC_TEST_PICTURE_DATA;
constexpr std::size_t kHeader = 7;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for the files one test writes.
fs::path ScratchFolder() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // One folder a process as well: other runs of these tests may be going on at the same time.
  fs::path folder = fs::path(testing::TempDir()) / ("picture_test_" + std::to_string(getpid())) /
                    (std::string(test->test_suite_name()) + "." + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string Svg(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"200\" "
         "shape-rendering=\"crispEdges\">" +
         body + "</svg>";
}

IndexedImage TitleFromSvg(const std::string& svg_text) {
  const fs::path svg = ScratchFolder() / "title.svg";
  WriteText(svg, svg_text);
  return ReduceToFourColours(RenderSvg(svg.string(), kFourColourWidth, kScreenHeight));
}

TEST(TitlePicture, PixelsLandAtTheInterleavedBytes) {
  // White over x 4-7 of rows 0-2, and one cyan pixel at the bottom left corner.
  const IndexedImage screen =
      TitleFromSvg(Svg("<rect x=\"4\" y=\"0\" width=\"4\" height=\"3\" fill=\"#FFF\"/>"
                       "<rect x=\"0\" y=\"199\" width=\"1\" height=\"1\" fill=\"#55FFFF\"/>"));
  const std::vector<std::uint8_t> file = MakeTitlePicture(screen);

  ASSERT_EQ(file.size(), kHeader + 16384);
  const std::vector<std::uint8_t> header(file.begin(), file.begin() + kHeader);
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));

  std::vector<std::uint8_t> expected(16384, 0);
  expected[1] = 0xFF;               // row 0: even rows from 0
  expected[8192 + 1] = 0xFF;        // row 1: odd rows from 8192
  expected[80 + 1] = 0xFF;          // row 2: the second even row
  expected[8192 + 99 * 80] = 0x40;  // row 199, pixel 0 in the high bits, colour 1
  const std::vector<std::uint8_t> data(file.begin() + kHeader, file.end());
  EXPECT_EQ(data, expected);
}

TEST(TitlePicture, RejectsAnImageNotTheSizeOfTheScreen) {
  const IndexedImage small{319, 200, std::vector<std::uint8_t>(319 * 200, 0)};
  EXPECT_THROW(FourColourScreenMemory(small), PictureError);
}

TEST(ColourReduction, PicksTheNearestOfTheFourColours) {
  struct Case {
    Rgb colour;
    int expected;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00}, 0}, {{0x55, 0xFF, 0xFF}, 1},
      {{0xFF, 0x55, 0xFF}, 2}, {{0xFF, 0xFF, 0xFF}, 3},
      {{0x40, 0x40, 0x40}, 0}, {{0x50, 0xE0, 0xF0}, 1},
      {{0xE0, 0x60, 0xD0}, 2}, {{0xD0, 0xD0, 0xD0}, 3},
      {{0xFF, 0x00, 0x00}, 0},  // red is nearer black than magenta
      {{0xFF, 0xFF, 0x00}, 3},  // yellow is nearest white
      {{0xAA, 0xAA, 0xFF}, 1},  // equally near cyan, magenta and white: the lowest number
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestFourColour(c.colour), c.expected)
        << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
  }
}

TEST(ColourReduction, TwoColoursSplitAtHalfBrightness) {
  EXPECT_EQ(TwoColourThreshold({128, 128, 128}), 1);
  EXPECT_EQ(TwoColourThreshold({127, 127, 127}), 0);
  EXPECT_EQ(TwoColourThreshold({0, 0, 255}), 0);
  EXPECT_EQ(TwoColourThreshold({255, 255, 0}), 1);
}

TEST(ColourReduction, RenderedOffColoursAndTransparencyReduceToScreenColours) {
  // Four near-colours side by side from x 0; the rest is left transparent and must be black.
  const IndexedImage screen =
      TitleFromSvg(Svg("<rect x=\"0\" width=\"1\" height=\"1\" fill=\"#202020\"/>"
                       "<rect x=\"1\" width=\"1\" height=\"1\" fill=\"#40E0E0\"/>"
                       "<rect x=\"2\" width=\"1\" height=\"1\" fill=\"#E040E0\"/>"
                       "<rect x=\"3\" width=\"1\" height=\"1\" fill=\"#E0E0E0\"/>"));
  EXPECT_EQ(screen.At(0, 0), 0);
  EXPECT_EQ(screen.At(1, 0), 1);
  EXPECT_EQ(screen.At(2, 0), 2);
  EXPECT_EQ(screen.At(3, 0), 3);
  EXPECT_EQ(screen.At(4, 0), 0);
  EXPECT_EQ(screen.At(0, 1), 0);
}

std::vector<std::uint8_t> BankData(const std::string& manifest) {
  const BuiltBank bank = BuildBank(ReadManifest(kTestData + "/" + manifest));
  EXPECT_GE(bank.file.size(), kHeader);
  return {bank.file.begin() + kHeader, bank.file.end()};
}

TEST(PictureBank, SlotsLieAtTheirWordsLowByteFirst) {
  const BuiltBank bank = BuildBank(ReadManifest(kTestData + "/four-colour.txt"));
  ASSERT_EQ(bank.file.size(), kHeader + 120);
  EXPECT_EQ(bank.file[0], 0xFD);
  EXPECT_EQ(bank.file[5], 120);  // data length: the bank's 60 words
  EXPECT_EQ(bank.file[6], 0);

  const std::vector<std::uint8_t> data(bank.file.begin() + kHeader, bank.file.end());
  // Word 0: 4 pixels of 2 bits; word 1: 2 rows; then black-cyan-magenta-white and its reverse.
  const std::vector<std::uint8_t> stripes = {0x08, 0x00, 0x02, 0x00, 0x1B, 0xE4};
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 6), stripes);
  // The slot at word 40 starts at byte 80: 260 bits (0x0104) and 1 row, low bytes first.
  const std::vector<std::uint8_t> wide_header = {0x04, 0x01, 0x01, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 80, data.begin() + 84), wide_header);
  for (int i = 84; i < 84 + 32; ++i) EXPECT_EQ(data[i], 0xFF) << i;
  EXPECT_EQ(data[116], 0xF0);  // the last two pixels, the other half of the byte padding
  // The rest of the first slot and the whole unused middle slot stay zero.
  for (int i = 6; i < 80; ++i) EXPECT_EQ(data[i], 0) << i;
  for (int i = 117; i < 120; ++i) EXPECT_EQ(data[i], 0) << i;
}

TEST(PictureBank, TwoColourRowsArePaddedWithZeroBits) {
  const std::vector<std::uint8_t> data = BankData("two-colour.txt");
  ASSERT_EQ(data.size(), 16u);
  const std::vector<std::uint8_t> slot(data.begin() + 8, data.end());
  EXPECT_EQ(slot, (std::vector<std::uint8_t>{0x05, 0x00, 0x02, 0x00, 0xF8, 0xF8, 0x00, 0x00}));
}

// A two-colour bank of two 4-word (8-byte) slots with one slot line.
std::string OneSlotManifest(const std::string& slot_line) {
  return "words 8\nslot-words 4\nbits 1\n" + slot_line + "\n";
}

TEST(PictureBank, ChecksEachImageAgainstItsSlotAndTheScreen) {
  struct Case {
    const char* slot_line;
    const char* fault;  // empty: accepted
    int line = 4;       // of the manifest, named in the message
  };
  const Case cases[] = {
      {"slot 0 white.svg 8x4 at 0,0 on 640", ""},  // 4 + 4 rows of 1 byte: exactly 8
      {"slot 4 white.svg 9x2 at 0,0 on 640", ""},  // 4 + 2 rows of 2 bytes
      {"slot 0 white.svg 8x5 at 0,0 on 640", "takes 9 bytes, more than the slot's 8"},
      {"slot 0 white.svg 8x1 at 633,0 on 640", "leaves the 640x200 screen"},
      {"slot 0 white.svg 8x2 at 0,199 on 640", "leaves the 640x200 screen"},
      {"slot 0 white.svg 8x1 at -1,0 on 640", "leaves the 640x200 screen"},
      {"slot 0 white.svg 8x1 at 632,199 on 640", ""},  // the bottom right corner exactly
      {"slot 0 white.svg 8x2 at 0,0 at 632,198 on 640", ""},
      {"slot 0 white.svg 8x2 at 0,0 at 0,199 on 640", "pasted at 0,199 leaves the 640x200"},
      {"slot 0 white.svg 8x2 at 0,0 at 1 on 640", "screen point '1' is not <x>,<y>"},
      {"slot 0 white.svg 8x2 at 0,0 by 0,1 on 640", "a slot line reads"},
      {"slot 2 white.svg 8x1 at 0,0 on 640", "a slot starts at a multiple of 4"},
      {"slot 8 white.svg 8x1 at 0,0 on 640", "ends past the bank's 8 words"},
      {"slot 0 white.svg 8x1 at 0,0 on 320", "the bank 1"},
      {"slot 0 white.svg 8x1 at 0,0 on 400", "neither 320 nor 640"},
      {"slot 0 white.svg 8 at 0,0 on 640", "is not <width>x<height>"},
      {"slot 0 white.svg 8x1 0,0 on 640", "a slot line reads"},
      {"slot 0 white.svg 8x1 at 0,0 on 640\nslot 0 white.svg 8x1 at 0,0 on 640", "given twice", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot_line);
    const std::string path = kTestData + "/generated.txt";
    if (std::string(c.fault).empty()) {
      EXPECT_NO_THROW(BuildBank(ParseManifest(OneSlotManifest(c.slot_line), path)));
      continue;
    }
    try {
      ParseManifest(OneSlotManifest(c.slot_line), path);
      ADD_FAILURE() << "accepted";
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
      const std::string where = path + ":" + std::to_string(c.line) + ": ";
      EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
    }
  }
}

TEST(PictureBank, RefusesABadHeader) {
  const char* const manifests[] = {
      "slot-words 4\nbits 1\n",               // no size
      "words 8\nslot-words 4\nbits 3\n",      // no such mode
      "words 8\nslot-words 9\nbits 1\n",      // a slot bigger than the bank
      "words 40000\nslot-words 4\nbits 1\n",  // more than a binary image can hold
      "words 8\nwords 8\nslot-words 4\nbits 1\n",
      "slot 0 white.svg 8x1 at 0,0 on 640\nwords 8\nslot-words 4\nbits 1\n",
      "words 8\nslot-words 4\nbits 1\nframe 2\n",
      "words eight\nslot-words 4\nbits 1\n",
  };
  for (const char* manifest : manifests) {
    EXPECT_THROW(ParseManifest(manifest, "bad.txt"), PictureError) << manifest;
  }
}

// Runs the tool; returns its exit status and what it printed.
struct ToolRun {
  int status = 0;
  std::string output;
};

ToolRun RunTool(const std::string& arguments, const fs::path& folder) {
  const fs::path log = folder / "log.txt";
  const std::string command =
      std::string("'") + GC_TEST_MAKE_PICTURE + "' " + arguments + " > '" + log.string() + "' 2>&1";
  ToolRun run;
  run.status = std::system(command.c_str());
  std::ifstream in(log);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TEST(MakePicture, WritesATitlePictureAndItsPreview) {
  const fs::path folder = ScratchFolder();
  WriteText(folder / "in.svg", Svg("<rect width=\"320\" height=\"200\" fill=\"#FF55FF\"/>"));
  const ToolRun run =
      RunTool("title '" + (folder / "in.svg").string() + "' '" + (folder / "out.pic").string() +
                  "' --png '" + (folder / "view.png").string() + "'",
              folder);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::uint8_t> file = ReadBytes(folder / "out.pic");
  ASSERT_EQ(file.size(), kHeader + 16384);
  EXPECT_EQ(file[kHeader], 0xAA);         // four magenta pixels
  EXPECT_EQ(file[kHeader + 8000], 0x00);  // the gap after the even rows
  EXPECT_EQ(file[kHeader + 8192 + 7999], 0xAA);
  EXPECT_TRUE(fs::is_regular_file(folder / "view.png"));
}

TEST(MakePicture, FailsNamingTheFileAndWritesNothing) {
  const fs::path folder = ScratchFolder();
  WriteText(folder / "broken.svg", "this is not an SVG");
  WriteText(folder / "too-big.txt",
            OneSlotManifest("slot 0 " + kTestData + "/white.svg 8x5 at 0,0 on 640"));
  WriteText(folder / "off-screen.txt",
            OneSlotManifest("slot 0 " + kTestData + "/white.svg 8x1 at 0,200 on 640"));
  WriteText(folder / "bad-line.txt", "words 8\nslot-words 4\nbits 1\nslot zero\n");
  WriteText(folder / "no-svg.txt", OneSlotManifest("slot 0 missing.svg 8x1 at 0,0 on 640"));
  struct Case {
    std::string command, input, named;
  };
  const Case cases[] = {
      {"title", (folder / "missing.svg").string(), "missing.svg: no such file"},
      {"title", (folder / "broken.svg").string(), "broken.svg: not a readable SVG"},
      {"bank", (folder / "missing.txt").string(), "missing.txt: no such file"},
      {"bank", (folder / "too-big.txt").string(), "too-big.txt:4: slot 0: the 8x5 image"},
      {"bank", (folder / "off-screen.txt").string(), "off-screen.txt:4: slot 0"},
      {"bank", (folder / "bad-line.txt").string(), "bad-line.txt:4: a slot line reads"},
      {"bank", (folder / "no-svg.txt").string(), "missing.svg: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const fs::path output = folder / "out.bin";
    const ToolRun run = RunTool(c.command + " '" + c.input + "' '" + output.string() + "'", folder);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(output));
  }
  EXPECT_NE(RunTool("frame a b", folder).status, 0);
}

TEST(TitlePictures, EachProgramHasAFullScreen) {
  for (const char* name : {"boskel", "trevan", "helmik", "lundar", "gasten", "nirdel", "sovant"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> file =
        ReadBytes(fs::path(GC_DATA_DIR) / (std::string(name) + ".pic"));
    ASSERT_EQ(file.size(), 16391u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + kHeader),
              (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
    // The two gaps after each half of the rows hold no pixels.
    for (const std::size_t gap : {std::size_t{8000}, std::size_t{16192}}) {
      for (std::size_t i = gap; i < gap + 192; ++i) ASSERT_EQ(file[kHeader + i], 0) << i;
    }
    // Something is drawn: more than one colour shows.
    bool drawn = false;
    for (std::size_t i = kHeader; i < file.size() && !drawn; ++i) drawn = file[i] != 0;
    EXPECT_TRUE(drawn);
  }
}

// One slot of a built bank as the program reads it: the image's header words and its pixels.
struct BankSlot {
  int width = 0, height = 0;
  std::size_t row_bytes = 0;
  IndexedImage image;
};

BankSlot ReadFourColourSlot(const std::vector<std::uint8_t>& data, std::size_t first_byte) {
  BankSlot slot;
  const int width_bits = data[first_byte] | data[first_byte + 1] << 8;
  slot.width = width_bits / 2;
  slot.height = data[first_byte + 2] | data[first_byte + 3] << 8;
  slot.row_bytes = (static_cast<std::size_t>(width_bits) + 7) / 8;
  if (width_bits % 2 != 0 || first_byte + 4 + slot.height * slot.row_bytes > data.size()) {
    return {};
  }
  slot.image = {slot.width, slot.height, {}};
  for (int y = 0; y < slot.height; ++y) {
    for (int x = 0; x < slot.width; ++x) {
      const std::uint8_t byte = data[first_byte + 4 + y * slot.row_bytes + x / 4];
      slot.image.pixels.push_back(static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3));
    }
  }
  return slot;
}

bool ColumnIsBlank(const IndexedImage& image, int x) {
  for (int y = 0; y < image.height; ++y) {
    if (image.At(x, y) != 0) return false;
  }
  return true;
}

bool IsBlank(const IndexedImage& image) {
  return std::all_of(image.pixels.begin(), image.pixels.end(), [](int p) { return p == 0; });
}

TEST(ConversationBanks, EverySlotFitsItsSlotAndThePictureArea) {
  struct Bank {
    const char* file;
    int words, slot_words, slots;
    int most_width, most_height;  // the picture area
    std::size_t most_row_bytes;
    bool lundar;  // same-sized pictures with blank side columns, slot 0 blank
  };
  const Bank banks[] = {
      {"lundar.mas", 5241, 580, 9, 75, 74, 1156, true},
      {"gasten.mas", 6301, 700, 9, 83, 64, 1396, false},
      {"gasten1.mas", 4901, 700, 7, 83, 64, 1396, false},
  };
  for (const Bank& bank : banks) {
    SCOPED_TRACE(bank.file);
    const std::vector<std::uint8_t> file = ReadBytes(fs::path(GC_DATA_DIR) / bank.file);
    const std::size_t data_bytes = 2 * static_cast<std::size_t>(bank.words);
    ASSERT_EQ(file.size(), kHeader + data_bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + kHeader),
              (std::vector<std::uint8_t>{0xFD, 0, 0, 0, 0, static_cast<std::uint8_t>(data_bytes),
                                         static_cast<std::uint8_t>(data_bytes >> 8)}));
    const std::vector<std::uint8_t> data(file.begin() + kHeader, file.end());
    std::vector<BankSlot> slots;
    for (int s = 0; s < bank.slots; ++s) {
      SCOPED_TRACE("slot " + std::to_string(s));
      const BankSlot slot =
          ReadFourColourSlot(data, 2 * static_cast<std::size_t>(s) * bank.slot_words);
      ASSERT_GE(slot.width, 1);
      ASSERT_GE(slot.height, 1);
      EXPECT_LE(slot.width, bank.most_width);
      EXPECT_LE(slot.height, bank.most_height);
      EXPECT_LE(slot.height * slot.row_bytes, bank.most_row_bytes);
      EXPECT_LE(4 + slot.height * slot.row_bytes, 2 * static_cast<std::size_t>(bank.slot_words));
      // Slot 0 of the first conversation is never shown; every other slot shows a picture.
      EXPECT_EQ(IsBlank(slot.image), bank.lundar && s == 0);
      if (bank.lundar) {
        EXPECT_EQ(slot.width, slots.empty() ? slot.width : slots.front().width);
        EXPECT_EQ(slot.height, slots.empty() ? slot.height : slots.front().height);
        EXPECT_TRUE(ColumnIsBlank(slot.image, 0));
        EXPECT_TRUE(ColumnIsBlank(slot.image, slot.width - 1));
      }
      slots.push_back(slot);
    }
  }
}

}  // namespace
}  // namespace picture
