#include "common/machine/binary_image.h"

#include <cstddef>

#include "common/machine/control.h"

namespace machine {
namespace {

constexpr std::size_t kHeaderSize = kBinaryImageHeaderSize;

std::uint16_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

BinaryImage ParseBinaryImage(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderSize) Fail(kIllegalFunctionCall);
  BinaryImage image;
  image.type = file[0];
  image.segment = WordAt(file, 1);
  image.offset = WordAt(file, 3);
  image.length = WordAt(file, 5);
  if (file.size() - kHeaderSize < image.length) Fail(kIllegalFunctionCall);
  // Whatever follows the data (padding some savers leave) is not part of the image.
  image.data = file.subspan(kHeaderSize, image.length);
  return image;
}

std::vector<std::uint8_t> MakeBinaryImage(std::uint16_t segment, std::uint16_t offset,
                                          std::span<const std::uint8_t> data) {
  // The length field is one word: a bigger image cannot be described.
  if (data.size() > 0xFFFF) Fail(kIllegalFunctionCall);
  std::vector<std::uint8_t> file;
  file.reserve(kHeaderSize + data.size());
  file.push_back(kBinaryImageType);
  AppendWord(file, segment);
  AppendWord(file, offset);
  AppendWord(file, static_cast<std::uint16_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

}  // namespace machine
