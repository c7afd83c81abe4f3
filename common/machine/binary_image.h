// The binary image file: a 7-byte header (type byte; segment, offset and length words, low byte
// first) and the data bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace machine {

inline constexpr std::uint8_t kBinaryImageType = 0xFD;
// Where the display memory lies in the old machine's address space; picture headers name it.
inline constexpr std::uint16_t kDisplaySegment = 0xB800;
inline constexpr std::uint32_t kDisplayAddress = std::uint32_t{kDisplaySegment} * 16;
// The header, the most data a length word can name, and the padding some savers leave after it
// (up to a 128-byte record). No image file is longer.
inline constexpr std::size_t kBinaryImageHeaderSize = 7;
inline constexpr std::size_t kMaxBinaryImageFileSize = kBinaryImageHeaderSize + 0xFFFF + 128;

struct BinaryImage {
  std::uint8_t type = 0;
  std::uint16_t segment = 0, offset = 0, length = 0;
  std::span<const std::uint8_t> data;  // exactly `length` bytes
  std::uint32_t LinearAddress() const { return std::uint32_t{segment} * 16 + offset; }
};

// Throws FatalError("Illegal function call") for a file shorter than its header or its data.
BinaryImage ParseBinaryImage(std::span<const std::uint8_t> file);

// A file as the matching saver writes it.
std::vector<std::uint8_t> MakeBinaryImage(std::uint16_t segment, std::uint16_t offset,
                                          std::span<const std::uint8_t> data);

}  // namespace machine
