// The memory image a module's chip takes for one frame of digits: the words at their
// addresses, and the bytes over the whole address range, ready to send as one block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/characters/digit_text.h"
#include "core/modules/display_module.h"

struct MemoryPosition {
  uint32_t address = 0;
  uint32_t word = 0;
  std::string label;  // "digit 2 (2:)", "segment A1", "colon"

  bool operator==(const MemoryPosition&) const = default;
};

struct MemoryImage {
  uint32_t first_address = 0;
  std::vector<uint8_t> bytes;             // from first_address on; a byte no position holds is 0
  std::vector<MemoryPosition> positions;  // in address order
};

// The image of `frame` (the digits from the left, as many as the module has, the colon not
// lit) on the module, with its colon lit when `colon_lit`. In the digits layout each digit's
// word is encoded under the wiring (its polarity too); in the other layouts a lit segment is a
// 1 bit, as the chip drives the lines.
MemoryImage ModuleImage(const DisplayModule& module, const Wiring& wiring,
                        const std::vector<DigitPattern>& frame, bool colon_lit);
