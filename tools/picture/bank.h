// Picture banks: fixed-size slots of 16-bit words, each holding one captured image, stored as a
// binary image file whose data are the words low byte first.
//
// A bank is described by a plain-text manifest, one statement a line; '#' starts a comment and
// blank lines are skipped:
//
//   words 5241          the bank's size in words
//   slot-words 580      the size of one slot in words; slots lie back to back from word 0
//   bits 2              bits a pixel: 2 (the 320x200 four-colour mode) or 1 (640x200 two-colour)
//   slot 580 owl.svg 60x56 at 210,34 on 320
//   slot 0 ill.svg 200x120 at 64,55 at 50,42 on 640
//
// A `slot` line gives the slot's first word (a multiple of the slot size), the SVG drawn into it
// (relative to the manifest's folder), the image's size in pixels, and the point or points and
// the screen width of the mode at which the program pastes it (320 for a bank of 2 bits a pixel,
// 640 for 1); the image must stay on the screen at every point.
// The three size lines come once each, before the slots; file names hold no blanks. Words that
// no slot covers are 0, and the file's header names address 0, as programs load a bank at their
// own buffer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/picture/picture.h"

namespace picture {

struct SlotEntry {
  int line = 0;          // in the manifest, for messages
  int first_word = 0;    // the slot's address in the bank
  std::string svg_path;  // as resolved against the manifest's folder
  int width = 0, height = 0;
  int x = 0, y = 0;                         // the first point it is pasted at
  std::vector<std::pair<int, int>> places;  // every point, the first one too
  int screen_width = 0;                     // 320 or 640
};

struct BankManifest {
  std::string path;  // for messages
  int words = 0;
  int slot_words = 0;
  int bits_per_pixel = 0;
  std::vector<SlotEntry> slots;
};

// Parses and checks a manifest; throws PictureError naming `path` and the line at fault.
BankManifest ParseManifest(const std::string& text, const std::string& path);
BankManifest ReadManifest(const std::string& path);

struct BuiltBank {
  std::vector<std::uint8_t> file;      // the binary image file
  std::vector<IndexedImage> pictures;  // the reduced picture of each slot, in manifest order
};

// Checks that every slot's image fits its slot and, pasted at its point, the screen; renders the
// pictures and packs the bank. Throws PictureError naming the manifest line (and SVG) at fault.
BuiltBank BuildBank(const BankManifest& manifest);

}  // namespace picture
