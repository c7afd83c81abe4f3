// Captured images: a rectangle of pixels packed row by row after a 4-byte header (width in bits,
// height, both 16-bit little-endian), each row padded to a whole byte.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/machine/machine.h"

namespace machine {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr int kCellSize = 8;
constexpr int kCodeStride = 80;  // drawnCodes_ keeps 80 cells a row in either mode
constexpr std::size_t kMaxCaptureRecords = 8;

std::size_t RowBytes(int widthBits) {
  return static_cast<std::size_t>(widthBits + 7) / 8;
}

std::size_t ImageSize(int widthBits, int height) {
  return kHeaderSize + static_cast<std::size_t>(height) * RowBytes(widthBits);
}

int ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

void WriteWord(std::span<std::uint8_t> bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// FNV-1a: tells a buffer that still holds its capture from one written over since.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

int PixelOfRow(const std::uint8_t* row, int index, int bitsPerPixel) {
  const int bit = index * bitsPerPixel;
  const int shift = 8 - bitsPerPixel - bit % 8;
  return (row[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1);
}

void PutPixelInRow(std::uint8_t* row, int index, int bitsPerPixel, int value) {
  const int bit = index * bitsPerPixel;
  const int shift = 8 - bitsPerPixel - bit % 8;
  row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (value << shift));
}

int Combine(PasteAction action, int screen, int image, int maxColour) {
  switch (action) {
    case PasteAction::Store:
      return image;
    case PasteAction::Xor:
      return screen ^ image;
    case PasteAction::InvertedStore:
      return maxColour - image;
  }
  return image;
}

}  // namespace

void Machine::CaptureScreenRegion(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image) {
  CheckRectangle(x1, y1, x2, y2);
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::max(x1, x2) - left + 1, height = std::max(y1, y2) - top + 1;
  const int bitsPerPixel = display_.bitsPerPixel();
  const int widthBits = width * bitsPerPixel;
  const std::size_t size = ImageSize(widthBits, height);
  if (image.size() < size) Fail(kIllegalFunctionCall);

  WriteWord(image, 0, widthBits);
  WriteWord(image, 2, height);
  const std::size_t rowBytes = RowBytes(widthBits);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.data() + kHeaderSize + static_cast<std::size_t>(y) * rowBytes;
    std::fill(row, row + rowBytes, std::uint8_t{0});
    for (int x = 0; x < width; ++x) {
      PutPixelInRow(row, x, bitsPerPixel, display_.Pixel(left + x, top + y));
    }
  }
  RememberCapture(left, top, left + width - 1, top + height - 1, image.first(size));
}

void Machine::PasteScreenRegion(int x, int y, std::span<const std::uint8_t> image,
                                PasteAction action) {
  // Images also come from picture banks read from files: nothing in the header is trusted.
  if (image.size() < kHeaderSize) Fail(kIllegalFunctionCall);
  const int widthBits = ReadWord(image, 0);
  const int height = ReadWord(image, 2);
  const std::size_t size = ImageSize(widthBits, height);
  const int bitsPerPixel = display_.bitsPerPixel();
  if (size > image.size() || widthBits % bitsPerPixel != 0) Fail(kIllegalFunctionCall);
  const int width = widthBits / bitsPerPixel;
  if (!display_.Contains(x, y)) Fail(kIllegalFunctionCall);
  if (x + static_cast<long long>(width) > display_.width() ||
      y + static_cast<long long>(height) > display_.height()) {
    Fail(kIllegalFunctionCall);
  }

  const std::size_t rowBytes = RowBytes(widthBits);
  const int maxColour = display_.maxColour();
  for (int dy = 0; dy < height; ++dy) {
    const std::uint8_t* row = image.data() + kHeaderSize + static_cast<std::size_t>(dy) * rowBytes;
    for (int dx = 0; dx < width; ++dx) {
      const int value = PixelOfRow(row, dx, bitsPerPixel);
      const int screen = display_.Pixel(x + dx, y + dy);
      display_.SetPixel(x + dx, y + dy, Combine(action, screen, value, maxColour));
    }
  }
  display_.MarkChanged();
  RecallCapture(x, y, image.first(size));
}

// Keeps the codes of the whole text cells a capture covers. Only a capture whose top left corner
// starts a cell can give them back, as only there cells map onto cells.
void Machine::RememberCapture(int x1, int y1, int x2, int y2, std::span<const std::uint8_t> image) {
  std::erase_if(captures_, [&](const CaptureRecord& r) { return r.image == image.data(); });
  if (x1 % kCellSize != 0 || y1 % kCellSize != 0) return;
  CaptureRecord record;
  record.image = image.data();
  record.size = image.size();
  record.checksum = Checksum(image);
  record.firstRow = y1 / kCellSize;
  record.firstColumn = x1 / kCellSize;
  record.rows = (y2 - y1 + 1) / kCellSize;
  record.columns = (x2 - x1 + 1) / kCellSize;
  record.bitsPerPixel = display_.bitsPerPixel();
  if (record.rows == 0 || record.columns == 0) return;
  for (int r = 0; r < record.rows; ++r) {
    const auto first =
        drawnCodes_.begin() + (record.firstRow + r) * kCodeStride + record.firstColumn;
    record.codes.insert(record.codes.end(), first, first + record.columns);
  }
  if (captures_.size() >= kMaxCaptureRecords) captures_.erase(captures_.begin());
  captures_.push_back(std::move(record));
}

// A paste of a remembered capture onto cell boundaries puts its text codes back; any other paste
// leaves the codes as they were, since the reader checks them against the pixels anyway.
void Machine::RecallCapture(int x, int y, std::span<const std::uint8_t> image) {
  if (x % kCellSize != 0 || y % kCellSize != 0) return;
  const std::uint64_t checksum = Checksum(image);
  const auto record = std::find_if(captures_.begin(), captures_.end(), [&](const CaptureRecord& r) {
    return r.image == image.data() && r.size == image.size() &&
           r.bitsPerPixel == display_.bitsPerPixel() && r.checksum == checksum;
  });
  if (record == captures_.end()) return;
  const int firstRow = y / kCellSize, firstColumn = x / kCellSize;
  for (int r = 0; r < record->rows; ++r) {
    std::copy_n(record->codes.begin() + r * record->columns, record->columns,
                drawnCodes_.begin() + (firstRow + r) * kCodeStride + firstColumn);
  }
}

}  // namespace machine
