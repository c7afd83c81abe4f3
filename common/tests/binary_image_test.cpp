#include "common/machine/binary_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/machine/control.h"

namespace machine {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ParseError(const Bytes& file) {
  try {
    ParseBinaryImage(file);
  } catch (const FatalError& error) {
    return error.message;
  }
  return "no error";
}

TEST(BinaryImageTest, ReadsLittleEndianHeaderAndExactlyTheDataLength) {
  // Two bytes beyond the stated length must not become part of the data.
  const Bytes file = {0x00, 0x00, 0xB8, 0x10, 0x20, 0x03, 0x00, 7, 8, 9, 0xEE, 0xEE};
  const BinaryImage image = ParseBinaryImage(file);
  EXPECT_EQ(image.type, 0x00);  // not checked
  EXPECT_EQ(image.segment, 0xB800);
  EXPECT_EQ(image.offset, 0x2010);
  EXPECT_EQ(image.length, 3);
  EXPECT_EQ(Bytes(image.data.begin(), image.data.end()), (Bytes{7, 8, 9}));
  EXPECT_EQ(image.LinearAddress(), 0xB8000u + 0x2010u);
}

TEST(BinaryImageTest, EmptyDataIsValid) {
  const BinaryImage image = ParseBinaryImage(Bytes{0xFD, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(image.length, 0);
  EXPECT_TRUE(image.data.empty());
}

TEST(BinaryImageTest, FileShorterThanHeaderOrDataIsIllegal) {
  const std::vector<Bytes> files = {
      {},
      {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00},                 // header one byte short
      {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x04, 0x00, 1, 2, 3},  // one data byte short
      {0xFD, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},           // length 256, no data
  };
  for (const Bytes& file : files) {
    EXPECT_EQ(ParseError(file), kIllegalFunctionCall) << "file of " << file.size() << " bytes";
  }
}

TEST(BinaryImageTest, MakeWritesTheSaverHeaderAndParsesBack) {
  const Bytes data = {0x55, 0xAA};
  const Bytes file = MakeBinaryImage(0x1234, 0xABCD, data);
  EXPECT_EQ(file, (Bytes{0xFD, 0x34, 0x12, 0xCD, 0xAB, 0x02, 0x00, 0x55, 0xAA}));
  const BinaryImage image = ParseBinaryImage(file);
  EXPECT_EQ(image.segment, 0x1234);
  EXPECT_EQ(image.offset, 0xABCD);
  EXPECT_EQ(Bytes(image.data.begin(), image.data.end()), data);
}

TEST(BinaryImageTest, MakeRefusesDataTheLengthWordCannotHold) {
  const Bytes full(0xFFFF, 1);
  EXPECT_EQ(MakeBinaryImage(0, 0, full).size(), 7u + 0xFFFF);
  const Bytes tooBig(0x10000, 1);
  EXPECT_THROW(MakeBinaryImage(0, 0, tooBig), FatalError);
}

}  // namespace
}  // namespace machine
