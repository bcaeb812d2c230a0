// The code word that lights the picture's lit segments on the real display, and its text.
#pragma once

#include <cstdint>
#include <string>

#include "core/segments/segment_table.h"

// Number of hexadecimal digits shown for a display kind: 2, 4 or 6; 0 for a value that is no
// display kind.
int CodeWordDigitCount(TSegModel kind);

// The code word reduced to the shown width (0 for a value that is no display kind).
uint32_t CodeWordValue(const TSeg& seg);

// "0x" and `value` in upper-case hexadecimal, padded with zeros to `digits` digits; a value
// that needs more digits gets them.
std::string HexWordText(uint32_t value, int digits);

// "0x" followed by the shown digits in upper case, e.g. "0x80"; just "0x" for no display kind.
std::string CodeWordText(const TSeg& seg);
