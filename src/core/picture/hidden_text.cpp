// Unscrambles the hidden text: each stored byte, xor the mask, less a multiple of its position.
#include "core/picture/hidden_text.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<uint8_t, 12> kScrambledText = {0xE9, 0x2B, 0x1B, 0x2A, 0x53, 0x97,
                                                    0x5B, 0xF2, 0x2C, 0x66, 0x7E, 0xA7};
constexpr uint8_t kMask = 0xA5;
constexpr uint8_t kStepPerPosition = 37;

}  // namespace

void GetHiddenText(std::string& out) {
  out.clear();
  for (size_t position = 0; position < kScrambledText.size(); ++position) {
    // Unsigned 8-bit arithmetic wraps, which is the modulo 256 the scrambling relies on.
    const uint8_t step = static_cast<uint8_t>(kStepPerPosition * position);
    const uint8_t unmasked = kScrambledText[position] ^ kMask;
    out.push_back(static_cast<char>(static_cast<uint8_t>(unmasked - step)));
  }
}
