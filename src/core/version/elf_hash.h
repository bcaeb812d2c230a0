// The ELF (PJW) string hash, as GNU gettext MO files use it in their lookup table.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint32_t ElfHash(std::string_view text) {
  uint32_t hash = 0;
  for (unsigned char c : text) {
    hash = (hash << 4) + c;
    const uint32_t high = hash & 0xF0000000u;
    if (high != 0) {
      hash ^= high >> 24;
      hash ^= high;
    }
  }
  return hash;
}
