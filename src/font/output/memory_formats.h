// A module's memory image in the formats firmware and scripts take: the positions with their
// addresses, or the bytes over the whole address range, ready to send as one block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/modules/memory_image.h"
#include "font/output/table_formats.h"

// What the image is of, for its first comment.
struct MemoryHeading {
  std::string name;       // the array's or list's name (C, Arduino, Python)
  std::string module;     // the module's name or file
  int position_bits = 8;  // the width of one position
};

// One image: hex gives a line "ADDRESS: WORD" for each position; c and arduino a uint8_t array
// and python a list over the whole address range, a byte a line with a comment naming its
// address and position (or "unused", a byte that is 0); json the array of bytes; bin the bytes.
std::string FormatMemoryImage(TableFormat format, const MemoryHeading& heading,
                              const MemoryImage& image);

// Frames of images over the same positions: a two-dimensional array [frames][bytes] (JSON an
// array of arrays, bin the frames one after the other), each frame's row with its label; hex
// the frames' "ADDRESS: WORD" lines, a blank line between frames.
std::string FormatMemoryFrames(TableFormat format, const MemoryHeading& heading,
                               const std::vector<MemoryImage>& images,
                               const std::vector<std::string>& labels);
