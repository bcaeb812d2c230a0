// The icon every window of the program shows, taken from pixels embedded in the program.
#pragma once

#include <cstdint>
#include <span>

// Makes the picture the icon of every top-level window, open or opened later. The bytes are the
// width and the height as 32-bit big-endian numbers, then the rows of 8-bit red, green, blue and
// alpha values; they are read again for each new window, so they must last as long as the
// program (pixels embedded in it do). False, changing nothing, when the bytes are no such
// picture.
bool SetApplicationIcon(std::span<const uint8_t> pixel_bytes);
